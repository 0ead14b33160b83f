#include "client/alloc_state.h"
#include "client/dbg.h"

#include <cctype>
#include <cstdarg>
#include <cstdint>

namespace alloc_internal {

namespace {

constexpr int kDumpBytesPerLine = 16;

unsigned long addressOf(const void* p) {
    return static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(p));
}

bool trailerPointerSound(const BlockHeader* block) {
    return block->trailer == reinterpret_cast<const std::uint32_t*>(
                                 static_cast<const char*>(block->data) + block->size);
}

// Accepts the released mark as well, because listBlock also describes released blocks. checkChain
// wants live blocks only and makes its own test.
bool headerSound(const BlockHeader* block) {
    return (block->state == kLiveMark || block->state == kReleasedMark) && block->data == block + 1;
}

void dumpBytes(AllocState& s, std::FILE* out, const BlockHeader* block, int dumpLength) {
    const auto* bytes = static_cast<const unsigned char*>(block->data);
    int count = static_cast<int>(block->size);
    // For a block of 40 bytes, a length of 16 dumps 16, while 100 or 0 dumps all 40.
    if (dumpLength > 0 && dumpLength < count)
        count = dumpLength;
    for (int offset = 0; offset < count; offset += kDumpBytesPerLine) {
        std::string line = format("      %06x ", offset);
        std::string text;
        for (int i = 0; i < kDumpBytesPerLine; ++i) {
            if (offset + i < count) {
                // Unsigned, since isprint is undefined for negative values other than EOF.
                const unsigned char c = bytes[offset + i];
                line += format("%02x", c);
                text.push_back(std::isprint(c) ? static_cast<char>(c) : '.');
            } else {
                // Blanks stand in for the absent bytes and keep the text column aligned: a block
                // of 20 bytes has 4 on its second row, followed by 12 such pairs.
                line += "  ";
            }
            if (i % 4 == 3)
                line.push_back(' ');
        }
        emit(s, out, line + text);
    }
}

} // namespace

// The links live in the header itself, so a block can be on one chain at a time and must leave
// live before it joins released.
void Chain::append(BlockHeader* block) {
    block->next = nullptr;
    block->prev = tail;
    if (tail)
        tail->next = block;
    else
        head = block;
    tail = block;
    ++count;
}

// The block must be on this chain, because a null link moves head or tail. For a sole block both
// links are null and the chain ends up empty.
void Chain::unlink(BlockHeader* block) {
    if (block->prev)
        block->prev->next = block->next;
    else
        head = block->next;
    if (block->next)
        block->next->prev = block->prev;
    else
        tail = block->prev;
    block->next = block->prev = nullptr;
    --count;
}

std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list again;
    // The first vsnprintf uses up args while it measures, so the second pass needs its own copy. A
    // negative length, which means a format error, gives an empty string.
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, fmt, args);
    va_end(args);
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0)
        std::vsnprintf(text.data(), text.size() + 1, fmt, again);
    va_end(again);
    return text;
}

void message(AllocState& s, const std::string& text) {
    if (s.out) {
        std::fprintf(s.out, "%d: %s\n", s.pid, text.c_str());
        // Flushed at once, so the line is not lost when report ends the program with _exit.
        std::fflush(s.out);
    } else {
        dbg_trace("%d: %s", s.pid, text.c_str());
    }
}

void emit(AllocState& s, std::FILE* out, const std::string& line) {
    // A given stream gets the bare line, without the process number that message puts in front.
    if (out)
        std::fprintf(out, "%s\n", line.c_str());
    else
        message(s, line);
}

const char* blockDamage(const BlockHeader* block) {
    if (!headerSound(block))
        return "  *** HEAD CORRUPTED";
    if (!trailerPointerSound(block))
        return "  *** TAIL PTR CORRUPTED";
    if (*block->trailer != kTrailerMark)
        return "  *** TAIL CORRUPTED";
    return nullptr;
}

void listBlock(AllocState& s, std::FILE* out, const BlockHeader* block, int index, bool dump,
               int dumpLength) {
    // A damaged header may hold any pointer, so its source is not trusted.
    const bool sourceKnown = block->file && headerSound(block);
    std::string line = sourceKnown ? format("%6d: %6d  %6d  %08lx  alloc at %5d  %s", index,
                                            block->serial, static_cast<int>(block->size),
                                            addressOf(block->data), block->line, block->file)
                                   : format("%6d: %6d  %6d  %08lx", index, block->serial,
                                            static_cast<int>(block->size), addressOf(block->data));
    const char* damage = blockDamage(block);
    if (damage)
        line += damage;
    emit(s, out, line);
    if (block->state == kReleasedMark)
        emit(s, out,
             sourceKnown && block->freeFile
                 ? format("        %6d                    freed at %5d  %s", block->freeSerial,
                          block->freeLine, block->freeFile)
                 : format("        %6d", block->freeSerial));
    // A damaged block is not dumped, as its size or data pointer may be wrong.
    if (dump && !damage)
        dumpBytes(s, out, block, dumpLength);
}

int checkChain(AllocState& s, std::string& why) {
    if (s.mallocs < s.frees) {
        why = format("malloc count (%d) < free count (%d)", s.mallocs, s.frees);
        return -1;
    }
    // With 5 allocations and 2 releases, the walk below must find 3 blocks.
    const int outstanding = s.mallocs - s.frees;
    if (outstanding > 0 && !s.live.head) {
        why = format("empty chain with malloc count = %d", s.mallocs);
        return -1;
    }
    int position = 0;
    // A block that passes all the tests goes on through continue; reaching the return means that
    // one failed, and position is then its place counted from 1.
    for (const BlockHeader* block = s.live.head; block; block = block->next) {
        ++position;
        if (block->state != kLiveMark || block->data != block + 1)
            why = "invalid header";
        else if (!trailerPointerSound(block))
            why = "invalid trailer pointer";
        else if (*block->trailer != kTrailerMark)
            why = "invalid trailer";
        else if (block->serial <= 0 || block->serial > s.mallocs)
            why = format("invalid entry count %d", block->serial);
        else
            continue;
        return position;
    }
    // Compares the number of blocks actually walked, not live.count, so a chain that was cut short
    // shows up here.
    if (position != outstanding) {
        why = format("counters: malloc (%d) free (%d) outstanding (%d) chain (%d)", s.mallocs,
                     s.frees, outstanding, position);
        return -1;
    }
    why.clear();
    return 0;
}

void listChain(AllocState& s, std::FILE* out, bool dump, int dumpLength, int lowest) {
    emit(s, out, "=====================");
    emit(s, out, format("number of entries: %d", s.live.count));
    if (!s.live.head)
        emit(s, out, "no blocks allocated");
    int index = 0;
    for (const BlockHeader* block = s.live.head; block; block = block->next) {
        // Counted before the serial test, so the index is the place in the whole chain: serials 3,
        // 7 and 9 with lowest 7 are listed as 2 and 3.
        ++index;
        if (block->serial < lowest)
            continue;
        listBlock(s, out, block, index, dump, dumpLength);
        if (blockDamage(block)) {
            emit(s, out, "*** break");
            break;
        }
    }
    emit(s, out, "=====================");
}

} // namespace alloc_internal
