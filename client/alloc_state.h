// Inside the tracing allocator: the block layout, the allocator's state and the chain
// walkers shared by the entry points (alloc.cpp) and the check and listing
// (alloc_chain.cpp). Everything here is guarded by AllocState::lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace alloc_internal {

constexpr std::uint32_t kLiveMark = 11111111;
constexpr std::uint32_t kReleasedMark = 33333333;
constexpr std::uint32_t kTrailerMark = 22222222;

// Sits in front of the caller's bytes; sized so that those bytes keep malloc's alignment.
struct alignas(std::max_align_t) BlockHeader {
    std::uint32_t state;
    std::uint32_t size; // the request rounded up to a multiple of 4
    int serial;         // of the allocation
    int freeSerial;     // of the release, 0 while live
    const char* file;
    int line;
    const char* freeFile;
    int freeLine;
    BlockHeader* next;
    BlockHeader* prev;
    void* data;
    std::uint32_t* trailer;
};

struct Chain {
    BlockHeader* head = nullptr;
    BlockHeader* tail = nullptr;
    int count = 0;
    void append(BlockHeader* block);
    void unlink(BlockHeader* block);
};

// The allocator's one lock; with V_NO_THREADS a mere depth counter.
class AllocLock {
public:
    void lock() {
        if (threads)
            mutex.lock();
        else
            ++depth;
    }
    void unlock() {
        if (threads)
            mutex.unlock();
        else
            --depth;
    }
    bool threads = true;

private:
    std::recursive_mutex mutex;
    int depth = 0;
};

struct Switches {
    bool tracing = false; // any V_MALLOC_ variable set
    bool noFree = false;
    bool checkAlloc = false;
    bool checkFree = false;
    bool dumpAlloc = false;
    bool dumpFree = false;
    bool chain = false;
    bool dump = false;
    int dumpLength = 0;
    bool abortOnError = false;
    bool noStderr = false;
    bool nullCheck = false;
    bool atExit = false;
    std::optional<std::string> debugFile; // the value of V_MALLOC_DBGFILE, when it is set
};

// What the allocator knows of an address it handed out.
enum class BlockFate { Live, Kept, Returned };

struct AllocState {
    Switches switches;
    AllocLock lock;
    int pid = 0;
    std::FILE* out = nullptr; // null: messages go to the debug trace
    Chain live;
    Chain released;
    int mallocs = 0;
    int frees = 0;
    long current = 0;
    long highest = 0;
    // Every address handed out, so that a release never reads memory that went back to
    // the system: a second release of such a block, or a pointer that never came from
    // here, is told apart without touching it.
    std::unordered_map<const void*, BlockFate> fates;
};

// The one state, set up on first use.
AllocState& state();

// Writes one message line ("<pid>: <text>").
void message(AllocState& s, const std::string& text);

// printf into a std::string.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// The damage of a block as the listing marks it, or null when it is sound.
const char* blockDamage(const BlockHeader* block);

// The listing lines of one block (index from 1; 0 in error reports).
void listBlock(AllocState& s, std::FILE* out, const BlockHeader* block, int index, bool dump,
               int dumpLength);

// Writes a line to out, or as a message when out is null.
void emit(AllocState& s, std::FILE* out, const std::string& line);

// The whole check: 0, the position of the first bad block, or -1; the reason in why.
int checkChain(AllocState& s, std::string& why);

// The whole listing of the live chain, from serial lowest on.
void listChain(AllocState& s, std::FILE* out, bool dump, int dumpLength, int lowest);

} // namespace alloc_internal
