/*
 * Serves each allocation and release either straight from the system allocator or, with tracing
 * on, through a path that wraps the caller's bytes in a header and trailer and accounts for them.
 * The first call to state() builds the one AllocState from the environment, and the entry points
 * then branch on its tracing switch. A traced release looks the address up in the fates map before
 * it reads a header, verifies header and trailer next, and only then changes the chain and the
 * counters. The traced work runs under one lock that the same thread may take again.
 */
#include "client/alloc.h"

#include "client/alloc_state.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <new>
#include <unistd.h>

extern char** environ;

using namespace alloc_internal;

namespace {

constexpr std::size_t kHeaderSize = sizeof(BlockHeader);
constexpr std::size_t kTrailerSize = sizeof(std::uint32_t);

// Presence alone counts: a variable set to 0 or to nothing still turns its switch on.
bool isSet(const char* name) {
    return std::getenv(name) != nullptr;
}

bool anyTracingSwitch() {
    // environ ends with a null entry. The nine characters compared are the whole prefix, so a
    // V_MALLOC_ name that readSwitches does not look up also turns tracing on, while V_NO_THREADS
    // does not.
    for (char** entry = environ; entry && *entry; ++entry)
        if (std::strncmp(*entry, "V_MALLOC_", 9) == 0)
            return true;
    return false;
}

Switches readSwitches() {
    Switches w;
    w.tracing = anyTracingSwitch();
    w.noFree = isSet("V_MALLOC_NOFREE");
    w.checkAlloc = isSet("V_MALLOC_CHKALLOC");
    w.checkFree = isSet("V_MALLOC_CHKFREE");
    w.dumpAlloc = isSet("V_MALLOC_DMPALLOC");
    w.dumpFree = isSet("V_MALLOC_DMPFREE");
    w.chain = isSet("V_MALLOC_CHAIN");
    if (const char* dump = std::getenv("V_MALLOC_DUMP")) {
        w.dump = true;
        // Text that is not a number gives 0, which dumpBytes takes as the whole block.
        w.dumpLength = std::atoi(dump);
    }
    w.abortOnError = isSet("V_MALLOC_ABORT");
    w.noStderr = isSet("V_MALLOC_NOSTDERR");
    w.nullCheck = isSet("V_MALLOC_NULLCHK");
    w.atExit = isSet("V_MALLOC_ATEXIT");
    if (const char* file = std::getenv("V_MALLOC_DBGFILE"))
        w.debugFile = file;
    return w;
}

bool beingDebugged() {
    std::ifstream status("/proc/self/status");
    std::string line;
    // The prefix is ten characters long and atoi skips the tab after it, so "TracerPid:", a tab
    // and 4321 gives 4321. Without a tracer the number is 0, and where the file cannot be opened
    // the loop never runs.
    while (std::getline(status, line))
        if (line.rfind("TracerPid:", 0) == 0)
            return std::atoi(line.c_str() + 10) != 0;
    return false;
}

std::string localTime() {
    std::time_t now = std::time(nullptr);
    std::tm t{};
    ::localtime_r(&now, &t);
    return format("%04d/%02d/%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
}

void reportAtExit() {
    AllocState& s = state();
    std::lock_guard guard(s.lock);
    // lib_alloc_stats takes the lock a second time here, which works only because the mutex is
    // recursive.
    message(s, lib_alloc_stats());
    if (s.switches.chain)
        listChain(s, nullptr, s.switches.dump, s.switches.dumpLength, 0);
}

AllocState* initialise() {
    // Never deleted, so releases that run while the program shuts down, and reportAtExit, still
    // find it.
    auto* s = new AllocState;
    s->pid = static_cast<int>(::getpid());
    s->switches = readSwitches();
    // Set before the first lock is taken: a change while the lock is held would make unlock take
    // the other branch.
    s->lock.threads = !isSet("V_NO_THREADS");
    // F_GETFD fails on a closed descriptor, so stderr is used only when it is open.
    if (!s->switches.noStderr && ::fcntl(STDERR_FILENO, F_GETFD) != -1)
        s->out = stderr;
    // A file that cannot be opened (an empty name included) leaves no output file, so the
    // messages go to the debug trace.
    if (s->switches.debugFile)
        s->out = std::fopen(s->switches.debugFile->c_str(), "a");
    // The state is passed on directly, because calling state() here would re-enter the
    // initialisation of its own static.
    if (s->switches.noStderr || s->switches.debugFile)
        message(*s, "MALLOC interface initialized at " + localTime());
    if (s->switches.atExit)
        std::atexit(reportAtExit);
    return s;
}

// An error report: where, what, the block concerned, the chain, then the abort action.
void report(AllocState& s, const void* address, const BlockHeader* block, const char* file,
            int line, const std::string& text) {
    const unsigned long where =
        static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(address));
    message(s, file ? format("address %08lx: file %s: line %d: %s", where, file, line, text.c_str())
                    : format("address %08lx: %s", where, text.c_str()));
    if (block)
        listBlock(s, nullptr, block, 0, s.switches.dump, s.switches.dumpLength);
    if (s.switches.chain)
        listChain(s, nullptr, s.switches.dump, s.switches.dumpLength, 0);
    if (s.switches.abortOnError) {
        // Under a debugger the signal stops the program at the error. Otherwise _exit ends it
        // without running the atexit handlers, so reportAtExit writes nothing.
        if (beingDebugged())
            std::raise(SIGTRAP);
        ::_exit(1);
    }
}

void logBlock(AllocState& s, const char* what, const BlockHeader* block, const char* file,
              int line) {
    const unsigned long where =
        static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(block->data));
    message(s, file ? format("%s\t%6d\t%6d\t%08lx  at %5d  %s", what, block->serial,
                             static_cast<int>(block->size), where, line, file)
                    : format("%s\t%6d\t%6d\t%08lx", what, block->serial,
                             static_cast<int>(block->size), where));
}

// Why a block cannot be released, or null when it can.
const char* releaseFault(const BlockHeader* block) {
    // Tested first, so that a kept block released twice is not reported as a damaged header.
    if (block->state == kReleasedMark)
        return "attempt to free already freed data";
    if (block->state != kLiveMark || block->data != block + 1)
        return "corrupted data header";
    // The pointer is compared with the address worked out from data and size before the next test
    // reads through it.
    if (block->trailer !=
        reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(block->data) + block->size))
        return "corrupted trailer pointer";
    if (*block->trailer != kTrailerMark)
        return "corrupted data trailer";
    return nullptr;
}

void* tracedMalloc(AllocState& s, std::size_t size, const char* file, int line) {
    std::lock_guard guard(s.lock);
    if (s.switches.checkAlloc) {
        std::string why;
        if (int entry = checkChain(s, why))
            report(s, nullptr, nullptr, file, line,
                   format("check at malloc failed at entry %d: %s", entry, why.c_str()));
    }
    // The limit keeps the rounded size within the header's 32-bit field and within the int the
    // messages print.
    if (size == 0 || size > 0x7ffffff0u) {
        report(s, nullptr, nullptr, file, line,
               format("malloc called with size %d", static_cast<int>(size)));
        return nullptr;
    }
    // Rounds up to a multiple of 4, which also aligns the trailer: 10 gives 13 and then 12, while
    // 12 stays 12.
    const std::uint32_t rounded = static_cast<std::uint32_t>((size + 3) & ~std::size_t{3});
    void* raw = std::malloc(kHeaderSize + rounded + kTrailerSize);
    if (!raw)
        return nullptr;
    auto* block = static_cast<BlockHeader*>(raw);
    char* data = static_cast<char*>(raw) + kHeaderSize;
    auto* trailer = reinterpret_cast<std::uint32_t*>(data + rounded);
    // Noted before anything is counted, so that running out of memory here leaves the
    // counters matching the chain.
    try {
        // malloc may hand out an address that went back earlier; the assignment then replaces its
        // Returned entry.
        s.fates[data] = BlockFate::Live;
    } catch (const std::bad_alloc&) {
        std::free(raw);
        return nullptr;
    }
    *block = {kLiveMark, rounded, ++s.mallocs, 0,       file, line,
              nullptr,   0,       nullptr,     nullptr, data, trailer};
    *trailer = kTrailerMark;
    s.live.append(block);
    // Counts the rounded bytes without header and trailer, so a request for 10 adds 12.
    s.current += rounded;
    if (s.current > s.highest)
        s.highest = s.current;
    if (s.switches.dumpAlloc)
        logBlock(s, "alloc:", block, file, line);
    return data;
}

void tracedFree(AllocState& s, void* data, const char* file, int line) {
    std::lock_guard guard(s.lock);
    if (!data) {
        if (s.switches.nullCheck)
            report(s, nullptr, nullptr, file, line, "free called with NULL pointer");
        return;
    }
    // This comes before the lookup, so with no live blocks a second release gets this message too.
    if (s.live.count == 0) {
        report(s, data, nullptr, file, line, "free called with no mallocs pending");
        return;
    }
    if (s.switches.checkFree) {
        std::string why;
        if (int entry = checkChain(s, why))
            report(s, data, nullptr, file, line,
                   format("check at free failed at entry %d: %s", entry, why.c_str()));
    }
    // A Kept address passes this test, since its header is still there to read; releaseFault then
    // finds the released mark and the report can list where the block was first freed.
    const auto fate = s.fates.find(data);
    if (fate == s.fates.end() || fate->second == BlockFate::Returned) {
        report(s, data, nullptr, file, line,
               fate == s.fates.end() ? "corrupted data header"
                                     : "attempt to free already freed data");
        return;
    }
    auto* block = reinterpret_cast<BlockHeader*>(static_cast<char*>(data) - kHeaderSize);
    if (const char* fault = releaseFault(block)) {
        report(s, data, block, file, line, fault);
        return;
    }
    block->state = kReleasedMark;
    block->freeSerial = ++s.frees;
    block->freeFile = file;
    block->freeLine = line;
    s.live.unlink(block);
    s.current -= block->size;
    // Logged before std::free, because logBlock reads the header.
    if (s.switches.dumpFree)
        logBlock(s, "free:", block, file, line);
    if (s.switches.noFree) {
        s.released.append(block);
        // The iterator is still valid, as nothing was inserted into fates since the lookup.
        fate->second = BlockFate::Kept;
    } else {
        std::free(block);
        fate->second = BlockFate::Returned;
    }
}

} // namespace

namespace alloc_internal {

AllocState& state() {
    static AllocState* const s = initialise();
    return *s;
}

} // namespace alloc_internal

void* lib_malloc(std::size_t size, const char* file, int line) {
    AllocState& s = state();
    // The switch does not change after initialisation, so lib_malloc and lib_free agree on whether
    // a block has a header. Zero bytes become one, so that null means failure alone.
    if (!s.switches.tracing)
        return std::malloc(size ? size : 1);
    return tracedMalloc(s, size, file, line);
}

void lib_free(void* block, const char* file, int line) {
    AllocState& s = state();
    if (!s.switches.tracing) {
        std::free(block);
        return;
    }
    tracedFree(s, block, file, line);
}

int lib_alloc_check(char* message, std::size_t size) {
    AllocState& s = state();
    std::lock_guard guard(s.lock);
    std::string why;
    const int result = checkChain(s, why);
    // strncpy leaves no terminator when it cuts the text, hence the explicit one. A sound chain
    // gives an empty message.
    if (message && size > 0) {
        std::strncpy(message, why.c_str(), size - 1);
        message[size - 1] = '\0';
    }
    return result;
}

const char* lib_alloc_stats() {
    // Each thread has its own buffer, so the text stays intact after the lock is released.
    thread_local char text[128];
    AllocState& s = state();
    std::lock_guard guard(s.lock);
    std::snprintf(text, sizeof text, "mallocs = %d  frees = %d  cur = %d  max = %d", s.mallocs,
                  s.frees, static_cast<int>(s.current), static_cast<int>(s.highest));
    return text;
}

void lib_alloc_list(std::FILE* out, int dump, int dump_length, int lowest_serial) {
    AllocState& s = state();
    std::lock_guard guard(s.lock);
    // With tracing off the chain is empty, and the listing says that no blocks are allocated.
    listChain(s, out, dump != 0, dump_length, lowest_serial);
}
