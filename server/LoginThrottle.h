// Slows down password guessing: after 5 failed logins of one client id, or from one peer,
// each further failure is answered later, the wait doubling from 1 s up to 30 s, and until
// its answer the client id and peer get no other login checked (parallel guesses are
// refused unchecked). A successful login clears its client id and peer; a count is
// forgotten 15 minutes after its last failure. Safe to use from several threads.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

class LoginThrottle {
public:
    using Clock = std::chrono::steady_clock;

    // Until when the client id or peer waits out a failure: a time past when a login of
    // theirs may be checked now.
    Clock::time_point waitsUntil(const std::string& clientId, const std::string& peer);
    // Counts a failure; when its answer goes, and the wait of both ends.
    Clock::time_point failed(const std::string& clientId, const std::string& peer);
    void succeeded(const std::string& clientId, const std::string& peer);

    static constexpr int freeFailures = 5;

private:
    struct Count {
        int failures = 0;
        Clock::time_point last;
        Clock::time_point until; // no login is checked before
    };
    Count& count(const std::string& key, Clock::time_point now);
    void forgetOld(Clock::time_point now);

    std::mutex m_mutex;
    std::unordered_map<std::string, Count> m_counts; // "id:" or "peer:" and the name
};
