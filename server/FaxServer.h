// The serving side of tarn-faxd: listens on its address; one event loop accepts every
// connection and reads it as bytes arrive (IncomingCommand), and only a complete, parsed
// command goes to the bounded pool of workers, which answer it and send the answer
// themselves when the socket takes it whole (the loop sends the rest of a long answer to a
// slow client, and a failed login's answer once its wait is over). The loop reads and
// parses the first few KiB of a command itself (a small noop it answers at once); a longer
// one (a put with its images, an attack) is read on by a small pool of readers, so that
// no parse of a large command delays the loop. Answered connections are read until their
// clients close them by a ConnectionDrain of their own. A connection that sends nothing
// within 10 s, or no whole command within the read time-out, is dropped; when the
// connections reach their cap (the switch's, or fewer when descriptors are short), the
// incomplete one idle longest makes room for a new one, once it has been open a moment:
// until then the new one waits to be taken.
#pragma once

#include "client/obj_ptr.h"
#include "client/xml_parse.h"
#include "server/AnswerBytes.h"
#include "server/CommandHandler.h"
#include "server/ConnectionDrain.h"
#include "server/FaultPlan.h"
#include "server/IncomingCommand.h"
#include "server/LoginThrottle.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unordered_map>
#include <vector>

struct sockaddr_in;

class FaxServer {
public:
    FaxServer(FaxdState& state, FaultPlan& faults);
    ~FaxServer();

    // Binds and listens; false with error set. The port is known afterwards.
    bool listen(std::string& error);
    int port() const { return m_port; }

    // Serves until stop() is called, then finishes the commands in progress.
    void run();
    // Safe to call from a signal handler.
    void stop();

private:
    using Clock = IncomingCommand::Clock;

    // What the loop's epoll set waits for on a connection.
    enum class Watch { None, Readable, Writable };

    // A command for a worker: parsed, or with the answer its reading failed with.
    struct Job {
        int fd = -1;
        std::string address;
        xml_node* tree = nullptr;
        std::string scratch; // its received files; "" when none came
        int failureResult = 0;
        std::string failureText;
        // Set by prepare(): the command as an object (or the failure it gave), and whether
        // it is a login, whose password check is one of the few run at once, or a render,
        // likewise.
        bool prepared = false;
        obj_ptr command;
        bool login = false;
        bool render = false;
    };
    // An answer for the loop to send: once its time has come (a failed login waits), as
    // fast as the client takes it, within the read time-out.
    struct Outgoing {
        int fd = -1;
        std::string address;
        CommandOutcome outcome;
        const char* delivery = "answered";
        AnswerBytes bytes;
        Clock::time_point sendAt;
        Clock::time_point deadline; // set when sending starts
        bool sending = false;
        Watch watch = Watch::None;
    };

    void accept();
    void fitDescriptors(int inUse);
    void take(int fd, const sockaddr_in& address);
    void logShortOfDescriptors(const std::string& why);
    void refuseWaitingClient();
    enum class Room { Made, Later, None };
    Room makeRoom(const char* delivery);
    int turnWait() const;
    void read(IncomingCommand& incoming);
    void handToReader(IncomingCommand& incoming);
    void readDone(IncomingCommand& incoming, IncomingCommand::State state);
    void readOn();
    void dispatch(IncomingCommand& incoming, int failureResult, std::string failureText);
    void answerAtOnce(IncomingCommand& incoming);
    static Job jobOf(IncomingCommand& incoming, int failureResult, std::string failureText);
    void drop(IncomingCommand& incoming, const char* delivery);
    void sweep(Clock::time_point now);
    void takeFinished();
    void startSending(Outgoing& outgoing);
    void send(Outgoing& outgoing);
    void answered(Outgoing& outgoing, const char* delivery);
    void watch(int fd);
    void setWatch(Outgoing& outgoing, Watch watch);
    std::size_t openConnections() const;

    void work();
    bool sendAtOnce(Outgoing& outgoing);
    std::deque<Job>::iterator nextJob();
    int* costlyAtWork(const Job& job);
    bool startCostly(Job& job);
    void prepare(Job& job);
    Outgoing serve(Job& job, const std::string& scratch, AnswerBytes bytes);
    Outgoing answerCommand(Job& job, const std::string& scratch, AnswerBytes bytes);
    obj_t* login(Job& job, const std::string& scratch, Outgoing& outgoing);
    void finished(Outgoing outgoing);

    FaxdState& m_state;
    FaultPlan& m_faults;
    CommandHandler m_handler;
    int m_listenFd = -1;
    int m_wakePipe[2] = {-1, -1};   // stop() writes here
    int m_finishPipe[2] = {-1, -1}; // a worker's answered connection came back
    int m_epoll = -1;
    int m_spareFd = -1; // given up to accept and close a client when descriptors run out
    std::size_t m_connectionCap = 0; // the switch's, or fewer when descriptors are short
    rlim_t m_descriptorLimit = 0;    // the process's, when it sets the cap
    int m_port = 0;
    std::unique_ptr<char[]> m_buffer;

    // Owned by the loop's thread.
    std::unordered_map<int, std::unique_ptr<IncomingCommand>> m_incoming;
    std::list<IncomingCommand*> m_byIdleness; // the one idle longest first
    std::unordered_map<int, Outgoing> m_outgoing;
    std::atomic<std::size_t> m_atWorkers{0}; // the workers end theirs
    std::size_t m_atReaders = 0;
    bool m_dispatched = false; // commands queued in this turn of the loop
    Clock::time_point m_lastAcceptLog{};
    std::optional<Clock::time_point> m_acceptFrom; // the listener rests until then

    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<Job> m_queue;
    std::vector<Outgoing> m_finished; // answers handed back to the loop
    LoginThrottle m_logins;
    int m_checking = 0;  // logins at work
    int m_rendering = 0; // renders at work
    bool m_stopping = false;
    std::vector<std::thread> m_workers;

    // Long commands being read: the readers take a connection from m_toRead (the loop has
    // stopped watching it) and hand it back with the state it reached.
    std::mutex m_readMutex;
    std::condition_variable m_readReady;
    std::deque<IncomingCommand*> m_toRead;
    std::vector<std::pair<IncomingCommand*, IncomingCommand::State>> m_read;
    bool m_readersStopping = false;
    std::vector<std::thread> m_readers;

    ConnectionDrain m_drain; // answered connections, from the loop and the workers
};
