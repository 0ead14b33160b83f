#include "server/SessionTable.h"

#include <strings.h>

int32_t SessionTable::open(const std::string& clientId, const std::string& hash) {
    std::lock_guard lock(m_mutex);
    Clock::time_point now = Clock::now();
    forgetIdle(now);
    // Ids from 1000 up, so that they never look like the clock-made ids of a login.
    std::uniform_int_distribution<int32_t> ids(1000, 0x7ffffffe);
    int32_t id;
    do
        id = ids(m_random);
    while (m_sessions.count(id));
    m_sessions[id] = Session{clientId, hash, now};
    return id;
}

bool SessionTable::check(int32_t sessionId, const std::string& clientId,
                         const std::string& hash) {
    std::lock_guard lock(m_mutex);
    auto it = m_sessions.find(sessionId);
    if (it == m_sessions.end())
        return false;
    Clock::time_point now = Clock::now();
    if (now - it->second.lastUse > m_idleLimit) {
        m_sessions.erase(it);
        return false;
    }
    if (strcasecmp(it->second.clientId.c_str(), clientId.c_str()) != 0 || it->second.hash != hash)
        return false;
    it->second.lastUse = now;
    return true;
}

// Sessions never used again would stay for good: now and then the idle ones go.
void SessionTable::forgetIdle(Clock::time_point now) {
    if (now - m_lastForget < std::chrono::minutes(1))
        return;
    m_lastForget = now;
    std::erase_if(m_sessions, [&](const auto& entry) { return now - entry.second.lastUse > m_idleLimit; });
}

void SessionTable::close(int32_t sessionId) {
    std::lock_guard lock(m_mutex);
    m_sessions.erase(sessionId);
}
