// The logged-in sessions of tarn-faxd: session id → the client id and credential it was
// opened with, and the user's hash in the users file at that moment. Every command
// after login must name a live session and carry the same credentials. A session not used
// for its idle limit (8 hours unless set) ends. Safe to use from several threads.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>

class SessionTable {
public:
    using Clock = std::chrono::steady_clock;

    void setIdleLimit(Clock::duration limit) { m_idleLimit = limit; }
    // A fresh session id (never one in use, never unset) for the user, who logged in with
    // credential while the users file held userHash for them.
    int32_t open(const std::string& clientId, const std::string& credential,
                 const std::string& userHash);
    // The user's hash at the login when the session is live and was opened by that
    // client id with that credential (the session then counts as used); else nothing.
    std::optional<std::string> check(int32_t sessionId, const std::string& clientId,
                                     const std::string& credential);
    void close(int32_t sessionId);

private:
    struct Session {
        std::string clientId;
        std::string credential;
        std::string userHash;
        Clock::time_point lastUse;
    };
    void forgetIdle(Clock::time_point now);

    mutable std::mutex m_mutex;
    std::unordered_map<int32_t, Session> m_sessions;
    std::mt19937 m_random{std::random_device{}()};
    Clock::duration m_idleLimit = std::chrono::hours(8);
    Clock::time_point m_lastForget{};
};
