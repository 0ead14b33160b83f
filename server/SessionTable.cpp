#include "server/SessionTable.h"

#include <strings.h>

int32_t SessionTable::open(const std::string& clientId, const std::string& hash) {
    std::lock_guard lock(m_mutex);
    // Ids from 1000 up, so that they never look like the clock-made ids of a login.
    std::uniform_int_distribution<int32_t> ids(1000, 0x7ffffffe);
    int32_t id;
    do
        id = ids(m_random);
    while (m_sessions.count(id));
    m_sessions[id] = Session{clientId, hash};
    return id;
}

bool SessionTable::check(int32_t sessionId, const std::string& clientId,
                         const std::string& hash) const {
    std::lock_guard lock(m_mutex);
    auto it = m_sessions.find(sessionId);
    return it != m_sessions.end() &&
           strcasecmp(it->second.clientId.c_str(), clientId.c_str()) == 0 &&
           it->second.hash == hash;
}

void SessionTable::close(int32_t sessionId) {
    std::lock_guard lock(m_mutex);
    m_sessions.erase(sessionId);
}
