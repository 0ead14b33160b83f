// The logged-in sessions of tarn-faxd: session id → the client id and password hash it was
// opened with. Every command after login must name a live session and carry the same
// credentials. A session not used for its idle limit (8 hours unless set) ends. Safe to
// use from several threads.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <random>
#include <string>
#include <unordered_map>

class SessionTable {
public:
    using Clock = std::chrono::steady_clock;

    void setIdleLimit(Clock::duration limit) { m_idleLimit = limit; }
    // A fresh session id (never one in use, never unset) for the user.
    int32_t open(const std::string& clientId, const std::string& hash);
    // True when the session is live and was opened by that client id with that hash; the
    // session counts as used.
    bool check(int32_t sessionId, const std::string& clientId, const std::string& hash);
    void close(int32_t sessionId);

private:
    struct Session {
        std::string clientId;
        std::string hash;
        Clock::time_point lastUse;
    };
    void forgetIdle(Clock::time_point now);

    mutable std::mutex m_mutex;
    std::unordered_map<int32_t, Session> m_sessions;
    std::mt19937 m_random{std::random_device{}()};
    Clock::duration m_idleLimit = std::chrono::hours(8);
    Clock::time_point m_lastForget{};
};
