/*
 * Keeps one failure count per client id and one per peer, all in m_counts under m_mutex.
 * waitsUntil() tells when a login may be checked, and the outcome comes back through failed() or
 * succeeded(). The worse of the two counts sets the wait, and both keys then carry it.
 */
#include "server/LoginThrottle.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr auto forgetAfter = std::chrono::minutes(15);
constexpr auto longestWait = std::chrono::seconds(30);
// More keys than this and the old ones are looked for, so that a flood of made-up ids
// costs bounded memory.
constexpr std::size_t keysBeforeCleaning = 10000;

// Client ids are found by case, as the users file does.
std::string idKey(const std::string& clientId) {
    // The prefix keeps a client id and a peer of the same name on separate counts.
    std::string key = "id:" + clientId;
    for (char& c : key)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

} // namespace

LoginThrottle::Count& LoginThrottle::count(const std::string& key, Clock::time_point now) {
    Count& entry = m_counts[key];
    // Must come before last is set to now, or an old count would never lapse.
    if (now - entry.last > forgetAfter)
        entry.failures = 0;
    entry.last = now;
    ++entry.failures;
    return entry;
}

void LoginThrottle::forgetOld(Clock::time_point now) {
    if (m_counts.size() < keysBeforeCleaning)
        return;
    // No erased entry has a wait still to run: a wait ends at most 30 s after the last failure.
    std::erase_if(m_counts,
                  [&](const auto& entry) { return now - entry.second.last > forgetAfter; });
}

LoginThrottle::Clock::time_point LoginThrottle::waitsUntil(const std::string& clientId,
                                                           const std::string& peer) {
    std::lock_guard lock(m_mutex);
    auto until = [this](const std::string& key) {
        auto found = m_counts.find(key);
        // find() adds no entry for an unknown key; the clock's epoch stands for no wait.
        return found == m_counts.end() ? Clock::time_point() : found->second.until;
    };
    return std::max(until(idKey(clientId)), until("peer:" + peer));
}

LoginThrottle::Clock::time_point LoginThrottle::failed(const std::string& clientId,
                                                       const std::string& peer) {
    std::lock_guard lock(m_mutex);
    Clock::time_point now = Clock::now();
    forgetOld(now);
    Count& id = count(idKey(clientId), now); // stays valid while the other is added
    Count& address = count("peer:" + peer, now);
    int failures = std::max(id.failures, address.failures);
    Clock::duration wait = Clock::duration::zero();
    if (failures > freeFailures) {
        // The sixth failure gives 0 doublings and 1 s, the seventh 2 s, the tenth 16 s; from the
        // eleventh on, 32 s is cut to 30 s.
        int doublings = std::min(failures - freeFailures - 1, 5);
        wait = std::min<Clock::duration>(std::chrono::seconds(1) * (1 << doublings), longestWait);
    }
    // A peer held for 30 s by one id's count may fail next with a fresh id and a wait of 0; the
    // longer wait stands.
    id.until = std::max(id.until, now + wait);
    address.until = std::max(address.until, now + wait);
    return now + wait;
}

void LoginThrottle::succeeded(const std::string& clientId, const std::string& peer) {
    std::lock_guard lock(m_mutex);
    m_counts.erase(idKey(clientId));
    m_counts.erase("peer:" + peer);
}
