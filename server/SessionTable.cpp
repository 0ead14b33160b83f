/*
 * Holds the open sessions in one map under m_mutex. open() stores the login's details under a
 * random id, check() compares a later command against them and renews the session, and close()
 * drops it. Idle sessions go in two ways: check() refuses and erases the one it meets, and
 * forgetIdle(), run from open(), sweeps out the rest.
 */
#include "server/SessionTable.h"

#include "server/CredentialHash.h"

#include <strings.h>

int32_t SessionTable::open(const std::string& clientId, const std::string& credential,
                           const std::string& userHash) {
    std::lock_guard lock(m_mutex);
    Clock::time_point now = Clock::now();
    forgetIdle(now);
    // Ids from 1000 up, so that they never look like the clock-made ids of a login.
    std::uniform_int_distribution<int32_t> ids(1000, 0x7ffffffe);
    int32_t id;
    do
        id = ids(m_random);
    while (m_sessions.count(id));
    m_sessions[id] = Session{clientId, credential, userHash, now};
    return id;
}

std::optional<std::string> SessionTable::check(int32_t sessionId, const std::string& clientId,
                                               const std::string& credential) {
    std::lock_guard lock(m_mutex);
    auto it = m_sessions.find(sessionId);
    if (it == m_sessions.end())
        return std::nullopt;
    Clock::time_point now = Clock::now();
    // Tested here as well because the sweep may not have run since the session went idle.
    if (now - it->second.lastUse > m_idleLimit) {
        m_sessions.erase(it);
        return std::nullopt;
    }
    // A mismatch neither ends the session nor renews it. The client id is compared without regard
    // to case.
    if (strcasecmp(it->second.clientId.c_str(), clientId.c_str()) != 0 ||
        !sameSecret(it->second.credential, credential))
        return std::nullopt;
    it->second.lastUse = now;
    return it->second.userHash;
}

// Sessions never used again would stay for good: now and then the idle ones go.
void SessionTable::forgetIdle(Clock::time_point now) {
    // Called with m_mutex held, so it must not lock. A sweep visits the whole map, hence at most
    // one a minute.
    if (now - m_lastForget < std::chrono::minutes(1))
        return;
    m_lastForget = now;
    std::erase_if(m_sessions,
                  [&](const auto& entry) { return now - entry.second.lastUse > m_idleLimit; });
}

void SessionTable::close(int32_t sessionId) {
    std::lock_guard lock(m_mutex);
    m_sessions.erase(sessionId);
}
