/*
 * Parses fault specs into an ordered list of rules and hands out the next fault to apply. A spec
 * is checked in full before add takes the lock, so a bad one leaves the plan unchanged. Calls to
 * next use up counted rules in the order they were added.
 */
#include "server/FaultPlan.h"

#include <charconv>

namespace {

// The whole text must be a number in range: "12x", "+3" and an empty text fail.
bool parseInt(const std::string& text, int& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

} // namespace

bool FaultPlan::add(const std::string& spec, std::string& error) {
    Fault fault;
    std::string body = spec;
    if (std::size_t at = spec.rfind('@'); at != std::string::npos) {
        int count = 0;
        // Only a positive count after the last @ is cut off, so error=5:a@b keeps the text a@b,
        // while error=5:a@2 gives the text a, twice.
        if (parseInt(spec.substr(at + 1), count) && count > 0) {
            fault.remaining = count;
            body = spec.substr(0, at);
        }
    }
    std::size_t equals = body.find('=');
    std::string kind = body.substr(0, equals);
    std::string value = equals == std::string::npos ? "" : body.substr(equals + 1);
    bool ok = false;
    if (kind == "delay") {
        fault.kind = Fault::Delay;
        ok = parseInt(value, fault.delayMs) && fault.delayMs >= 0;
    } else if (kind == "drop" || kind == "truncate" || kind == "nomemory") {
        fault.kind = kind == "drop"       ? Fault::Drop
                     : kind == "truncate" ? Fault::Truncate
                                          : Fault::NoMemory;
        ok = equals == std::string::npos;
    } else if (kind == "error") {
        fault.kind = Fault::Error;
        std::size_t colon = value.find(':');
        fault.text = colon == std::string::npos ? "" : value.substr(colon + 1);
        ok = colon != std::string::npos && parseInt(value.substr(0, colon), fault.code) &&
             fault.code > 0;
    }
    if (!ok) {
        error = "bad fault '" + spec +
                "' (delay=MS, drop, truncate, nomemory or error=CODE:TEXT, then @N)";
        return false;
    }
    std::lock_guard lock(m_mutex);
    m_rules.push_back(std::move(fault));
    m_empty = false;
    return true;
}

std::optional<Fault> FaultPlan::next() {
    if (m_empty)
        return std::nullopt;
    std::lock_guard lock(m_mutex);
    for (Fault& rule : m_rules) {
        if (rule.remaining == 0)
            continue;
        // A negative count never runs down, so such a rule keeps firing and hides the rules after
        // it.
        if (rule.remaining > 0)
            --rule.remaining;
        return rule;
    }
    return std::nullopt;
}

bool FaultPlan::empty() const {
    return m_empty;
}
