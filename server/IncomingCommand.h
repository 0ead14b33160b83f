// One connection of tarn-faxd while its command arrives: the event loop hands it every
// byte that comes, and it parses them at once (xml_push), so that no worker waits on a
// client. Received files go into a scratch folder of its own, made at the first file and
// only once the command's session has been checked: an unauthenticated command stores
// nothing. What its parse holds in memory counts against a bound for all incomplete
// commands together, and stays small until its credentials (which come first) check out.
#pragma once

#include "client/xml_parse.h"

#include <chrono>
#include <cstddef>
#include <list>
#include <string>

struct FaxdState;

class IncomingCommand {
public:
    using Clock = std::chrono::steady_clock;

    enum class State { Reading, Complete, Failed };

    IncomingCommand(FaxdState& state, int fd, std::string address);
    ~IncomingCommand(); // closes the socket unless it was taken; removes the scratch folder
    IncomingCommand(const IncomingCommand&) = delete;
    IncomingCommand& operator=(const IncomingCommand&) = delete;

    // Reads what the socket holds, at most pieces reads of size bytes (so that one client
    // cannot hold the thread), and parses it. Complete: the tree is ready. Failed: result
    // and message say why (result 0: the client went away or sent nothing worth an answer).
    State readAvailable(char* buffer, std::size_t size, int pieces);

    // The command's bytes received so far.
    std::size_t received() const { return m_received; }

    // True once the client has exceeded its time: a first byte within firstByteSeconds of
    // the connection, the whole command within the read time-out.
    bool overdue(Clock::time_point now) const;

    int fd() const { return m_fd; }
    const std::string& address() const { return m_address; }
    Clock::time_point accepted() const { return m_accepted; }
    Clock::time_point lastActivity() const { return m_lastActivity; }
    int failureResult() const { return m_failureResult; }
    const std::string& failureText() const { return m_failureText; }

    // True for a complete cmd-noop of a few hundred bytes that brought no file: one so
    // cheap that the loop answers it itself rather than queue it behind the workers.
    bool isSmallNoop() const;

    // The parsed command, the scratch folder holding its files ("" when none came) and
    // the socket: all now the caller's.
    xml_node* takeTree();
    std::string takeScratch();
    int takeFd();

    // Where the loop keeps it among the connections by idleness.
    std::list<IncomingCommand*>::iterator m_idlePlace;

    static constexpr int firstByteSeconds = 10;
    // What a command's parse may hold before its sender is known to have logged in: a
    // login, a noop or a user lookup holds a few KiB.
    static constexpr std::size_t unauthenticatedBytes = 64 * 1024;

private:
    static const char* makeScratch(void* self, char* msg);
    bool authenticated() const;
    State fail(int result, std::string text);
    // Charges what the parse holds now against the bound of all incomplete commands; once
    // the parse outgrows an unauthenticated command, checks the sender and the bound.
    // Failed when either says no, else Reading.
    State charge();

    FaxdState& m_state;
    int m_fd;
    std::string m_address;
    Clock::time_point m_accepted;
    Clock::time_point m_lastActivity;
    bool m_gotByte = false;
    std::size_t m_received = 0;
    xml_push* m_push = nullptr;
    std::string m_scratch;
    bool m_refusedFile = false; // the scratch folder was refused: not logged in
    bool m_authenticated = false;
    std::size_t m_charged = 0; // of the state's pendingBytes
    int m_failureResult = 0;
    std::string m_failureText;
};
