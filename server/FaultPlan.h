// Faults tarn-faxd can be told to inject, so that a client's time-outs and error paths can
// be exercised end to end. Each --fault option adds one rule:
//   delay=MS        answer MS milliseconds late
//   drop            read the command, then close without answering
//   truncate        send the first half of the answer, then close
//   error=CODE:TEXT answer with result CODE and error text TEXT
//   nomemory        run out of memory while answering
// followed by "@N" to apply to the next N commands only (default: every command). Rules
// are used in the order given; a rule whose count is spent is skipped.
#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct Fault {
    enum Kind { Delay, Drop, Truncate, Error, NoMemory } kind = Delay;
    int delayMs = 0;
    int code = 0;
    std::string text;
    int remaining = -1; // -1: every command
};

class FaultPlan {
public:
    // Adds a rule from its option text; false with error set when malformed.
    bool add(const std::string& spec, std::string& error);
    // The fault for the next command, if any, counting it against its rule.
    std::optional<Fault> next();
    bool empty() const;

private:
    mutable std::mutex m_mutex;
    std::vector<Fault> m_rules;
    std::atomic<bool> m_empty{true}; // read by every command without the lock
};
