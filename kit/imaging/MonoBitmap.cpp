#include "kit/imaging/MonoBitmap.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {

constexpr uchar kBit[8] = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};

// dst[i] &= src[i] for n bytes, eight at a time.
void andBytes(uchar* dst, const uchar* src, size_t n) {
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t a, b;
        std::memcpy(&a, dst + i, 8);
        std::memcpy(&b, src + i, 8);
        a &= b;
        std::memcpy(dst + i, &a, 8);
    }
    for (; i < n; ++i)
        dst[i] &= src[i];
}

// The eight grey pixels as one byte of bits, the first pixel the most significant, set
// where a pixel is not pure white.
uchar blackOfEight(const uchar* grey) {
    constexpr uint64_t kLow7 = 0x7f7f7f7f7f7f7f7fULL;
    uint64_t eight;
    std::memcpy(&eight, grey, 8);
    const uint64_t dark = ~eight; // non-zero bytes are the pixels that are not white
    const uint64_t high = (((dark & kLow7) + kLow7) | dark) & ~kLow7;
    if constexpr (std::endian::native == std::endian::little)
        // Byte i's high bit moves to bit 63 - i; every other product lands elsewhere.
        return uchar(((high >> 7) * 0x8040201008040201ULL) >> 56);
    uchar bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= grey[i] != 255 ? kBit[i] : 0;
    return bits;
}

bool allWhite32(const uchar* grey) {
    uint64_t eight[4];
    std::memcpy(eight, grey, sizeof eight);
    return (eight[0] & eight[1] & eight[2] & eight[3]) == ~uint64_t(0);
}

uint64_t loadBigEndian(const uchar* bytes) {
    uint64_t value;
    std::memcpy(&value, bytes, 8);
    return std::endian::native == std::endian::little ? __builtin_bswap64(value) : value;
}

void storeBigEndian(uchar* bytes, uint64_t value) {
    if constexpr (std::endian::native == std::endian::little)
        value = __builtin_bswap64(value);
    std::memcpy(bytes, &value, 8);
}

// out[j] = the eight bits of row starting at bit `offset` (0..7) of row[first + j], for
// j < n, where the bytes outside row[0, rowBytes) read white. out holds n rounded up to
// whole words. Words are read straight from the row where they lie inside it (copying
// the row to a padded buffer first would make every read wait for the copy's stores).
void shiftRow(const uchar* row, int rowBytes, int first, int offset, uchar* out, size_t n) {
    const auto byteAt = [row, rowBytes](int i) -> uint64_t {
        return i < 0 || i >= rowBytes ? 0xff : row[i];
    };
    for (size_t j = 0; j < n; j += 8) {
        const int start = first + int(j);
        uint64_t word, next;
        if (start >= 0 && start + 9 <= rowBytes) {
            word = loadBigEndian(row + start);
            next = row[start + 8];
        } else {
            word = 0;
            for (int i = 0; i < 8; ++i)
                word = word << 8 | byteAt(start + i);
            next = byteAt(start + 8);
        }
        if (offset)
            word = word << offset | next >> (8 - offset);
        storeBigEndian(out + j, word);
    }
}

// Sixteen bytes at a time, as the compiler's vector extension spells it (one register
// where the machine has them, plain words where it does not).
constexpr size_t kBlock = 16;
using Block = uint64_t __attribute__((vector_size(kBlock)));

Block loadBlock(const uchar* bytes) {
    Block block;
    std::memcpy(&block, bytes, kBlock);
    return block;
}

void storeBlock(uchar* bytes, Block block) {
    std::memcpy(bytes, &block, kBlock);
}

Block everyByte(unsigned byte) {
    const uint64_t word = 0x0101010101010101u * (byte & 0xff);
    return Block{word, word};
}

// How source rows are ANDed onto destination rows: dst[j] &= the eight bits starting at
// bit `offset` (0..7) of src[first + j], for j < n, where the bytes outside
// src[0, srcBytes) read white; only the bits of dst[0] inside headMask and those of
// dst[n - 1] inside lastMask change. first is -1 or more, and -1 only with a non-zero
// offset (the first destination byte starts before the source's first pixel).
struct RowAnd {
    RowAnd(int sourceBytes, int firstByte, int bitOffset, size_t count, uchar head, uchar last)
        : srcBytes(sourceBytes), first(firstByte), offset(bitOffset), n(count), headMask(head),
          lastMask(last) {
        // [begin, end): the destination bytes whose source bytes all lie inside the row
        // and that change whole; the first and last destination bytes may be left to the
        // edges.
        const qint64 lastByte = qint64(n) - 1;
        const qint64 inside = qint64(srcBytes) - first - (offset ? 1 : 0);
        begin = size_t(std::min<qint64>(first < 0 || headMask != 0xff ? 1 : 0, lastByte));
        end = size_t(std::max<qint64>(qint64(begin), std::min(inside, lastByte)));
    }

    int srcBytes, first, offset;
    size_t n;
    uchar headMask, lastMask;
    size_t begin, end;
};

// ANDs `rows` source rows onto destination rows as `plan` says. The bytes whose source
// lies wholly inside the row are done sixteen at a time, the last block overlapping the
// one before it where the count is not a multiple of 16 (ANDing a byte twice with the same
// bits changes nothing); only the edges go byte by byte. Each byte of a block is shifted
// within its word lane and the bits that cross into the next byte are masked off, so the
// lanes' byte order does not matter.
template <bool Shifted>
void andRows(uchar* dst, qsizetype dstStride, const uchar* src, qsizetype srcStride, int rows,
             const RowAnd plan) {
    const int srcBytes = plan.srcBytes, first = plan.first, offset = plan.offset;
    const size_t n = plan.n, begin = plan.begin, end = plan.end, count = end - begin;
    const auto byteAt = [srcBytes](const uchar* row, int i) -> unsigned {
        return i < 0 || i >= srcBytes ? 0xffu : row[i];
    };
    // Destination byte j, its bits outside mask white.
    const auto edgeByte = [=](const uchar* row, size_t j, uchar mask) {
        const int i = first + int(j);
        const uchar bits =
            Shifted ? uchar(byteAt(row, i) << offset | byteAt(row, i + 1) >> (8 - offset))
                    : uchar(byteAt(row, i));
        return uchar(bits | ~mask);
    };
    const Block high = everyByte(0xffu << offset), low = everyByte(0xffu >> (8 - offset));
    // The destination bits of from[0, 16); from[16] is still inside the row when the bits
    // are shifted.
    const auto sourceBlock = [=](const uchar* from) {
        const Block bytes = loadBlock(from);
        if constexpr (Shifted)
            return (bytes << offset & high) | (loadBlock(from + 1) >> (8 - offset) & low);
        return bytes;
    };
    const auto sourceByte = [=](const uchar* from, size_t k) {
        return Shifted ? uchar(from[k] << offset | from[k + 1] >> (8 - offset)) : from[k];
    };
    // dst[0, count) &= the destination bits of from[0, count).
    const auto andMiddle = [=](uchar* to, const uchar* from) {
        if (count >= kBlock) {
            // The last block is read before the others are stored: a read of bytes just
            // stored in part would wait for the store to finish.
            const size_t lastBlock = count - kBlock;
            const Block lastTarget = loadBlock(to + lastBlock);
            for (size_t k = 0; k < lastBlock; k += kBlock)
                storeBlock(to + k, loadBlock(to + k) & sourceBlock(from + k));
            storeBlock(to + lastBlock, lastTarget & sourceBlock(from + lastBlock));
        } else {
            for (size_t k = 0; k < count; ++k)
                to[k] &= sourceByte(from, k);
        }
    };
    // Where the source bytes of every destination byte lie inside the row (all but the
    // ends of a row), the edges are read without bounds, and only the last byte is an
    // edge after the middle.
    const bool inside = first >= 0 && first + qint64(n) - (Shifted ? 0 : 1) < srcBytes;
    const uchar lastEdge = uchar(plan.lastMask & (n == 1 ? plan.headMask : 0xff));
    for (int y = 0; y < rows; ++y, dst += dstStride, src += srcStride) {
        if (inside) {
            const uchar* from = src + first;
            if (begin) // then there are two bytes or more
                dst[0] &= uchar(sourceByte(from, 0) | ~plan.headMask);
            andMiddle(dst + begin, from + begin);
            dst[n - 1] &= uchar(sourceByte(from, n - 1) | ~lastEdge);
            continue;
        }
        if (begin)
            dst[0] &= edgeByte(src, 0, plan.headMask);
        andMiddle(dst + begin, src + (first + qint64(begin)));
        for (size_t j = end; j < n; ++j) // a single byte is first and last
            dst[j] &= edgeByte(
                src, j,
                uchar((j == n - 1 ? plan.lastMask : 0xff) & (j == 0 ? plan.headMask : 0xff)));
    }
}

void andRows(uchar* dst, qsizetype dstStride, const uchar* src, qsizetype srcStride, int rows,
             const RowAnd& plan) {
    if (plan.offset)
        andRows<true>(dst, dstStride, src, srcStride, rows, plan);
    else
        andRows<false>(dst, dstStride, src, srcStride, rows, plan);
}

// n bytes rounded up to whole words of 8: the buffer shiftRow writes.
size_t wholeWords(size_t n) {
    return (n + 7) / 8 * 8;
}

// How one destination row of a horizontal stretch is built from a source row, a whole
// byte at a time. Each destination byte ANDs one lookup per source byte it covers: the
// table turns that source byte into the destination bits it keeps (bits it does not
// reach read white). Tables depend only on which bits map where, so a regular scale
// needs only a handful of them, and a row costs one lookup per byte read.
class StretchPlan {
public:
    // Destination pixels left..right (inclusive, absolute) of a stretch of sourceLength
    // pixels onto destLength pixels starting at targetLeft. A destination pixel covers
    // the source pixels [d·S/D, (d+1)·S/D), at least one: when shrinking, any black one
    // makes it black; when enlarging, pixels repeat.
    StretchPlan(int sourceLength, qint64 destLength, int targetLeft, int left, int right) {
        struct Term {
            int sourceByte;
            int table; // the table's offset in m_tables
        };
        std::vector<Term> terms;
        std::vector<size_t> termCounts; // per destination byte
        // masks[i][j]: the bits of the destination byte that source bit j (from the most
        // significant) of the i-th source byte it covers takes part in.
        std::vector<std::array<uchar, 8>> masks;
        const auto firstOf = [&](qint64 d) { return int(d * sourceLength / destLength); };
        int next = firstOf(qint64(left) - targetLeft);
        size_t widest = 1;
        for (int b = left >> 3; b <= right >> 3; ++b) {
            masks.clear();
            int base = -1;
            for (int k = 0; k < 8; ++k) {
                const int x = b * 8 + k;
                if (x < left || x > right)
                    continue;
                const int first = next;
                next = firstOf(qint64(x) + 1 - targetLeft);
                const int last = std::max(first + 1, next);
                if (base < 0)
                    base = first >> 3;
                for (int s = first; s < last; ++s) {
                    const size_t i = size_t((s >> 3) - base);
                    if (i >= masks.size())
                        masks.resize(i + 1, std::array<uchar, 8>{});
                    masks[i][s & 7] |= kBit[k];
                }
            }
            for (size_t i = 0; i < masks.size(); ++i)
                terms.push_back({base + int(i), tableFor(masks[i])});
            termCounts.push_back(masks.size());
            widest = std::max(widest, masks.size());
        }
        // Every byte gets the same number of lookups, so that packing runs a fixed inner
        // loop; the extra ones read the byte's first source byte through an all-white table.
        m_sourceFirst = terms.front().sourceByte;
        m_sourceBytes = terms.back().sourceByte - m_sourceFirst + 1;
        m_lookupsPerByte = widest;
        const int white = tableFor({});
        m_lookups.reserve(termCounts.size() * widest);
        size_t at = 0;
        for (const size_t count : termCounts) {
            for (size_t k = 0; k < widest; ++k) {
                const Term term = k < count ? terms[at + k] : Term{terms[at].sourceByte, white};
                m_lookups.push_back(
                    {m_tables.data() + term.table, term.sourceByte - m_sourceFirst});
            }
            at += count;
        }
    }

    // The source bytes every row read lies in: [firstSourceByte, + sourceBytes).
    int firstSourceByte() const { return m_sourceFirst; }
    int sourceBytes() const { return m_sourceBytes; }

    // Builds the destination bytes from a source row's bytes from firstSourceByte on.
    void pack(const uchar* row, uchar* out) const {
        const Lookup* lookup = m_lookups.data();
        const size_t bytes = m_lookups.size() / m_lookupsPerByte;
        // The common widths spelled out: one source byte (enlarging twice or more) and two
        // (near one to one, each way).
        if (m_lookupsPerByte == 1) {
            for (size_t b = 0; b < bytes; ++b, ++lookup)
                out[b] = lookup->table[row[lookup->sourceByte]];
            return;
        }
        if (m_lookupsPerByte == 2) {
            for (size_t b = 0; b < bytes; ++b, lookup += 2)
                out[b] = lookup[0].table[row[lookup[0].sourceByte]] &
                         lookup[1].table[row[lookup[1].sourceByte]];
            return;
        }
        for (size_t b = 0; b < bytes; ++b) {
            uchar value = 0xff;
            for (size_t k = 0; k < m_lookupsPerByte; ++k, ++lookup)
                value &= lookup->table[row[lookup->sourceByte]];
            out[b] = value;
        }
    }

private:
    // The offset of the 256-entry table for one source byte's masks, made on first use.
    int tableFor(const std::array<uchar, 8>& masks) {
        const uint64_t key = std::bit_cast<uint64_t>(masks);
        const auto found = m_tableOf.find(key);
        if (found != m_tableOf.end())
            return found->second;
        const int offset = int(m_tables.size());
        m_tables.resize(m_tables.size() + 256);
        // darkened[u]: the destination bits made black when the source bits in u are black.
        uchar darkened[256] = {0};
        for (int u = 1; u < 256; ++u)
            darkened[u] = darkened[u & (u - 1)] | masks[size_t(7 - std::countr_zero(unsigned(u)))];
        for (int v = 0; v < 256; ++v)
            m_tables[size_t(offset + v)] = uchar(~darkened[~v & 0xff]);
        m_tableOf.emplace(key, offset);
        return offset;
    }

    // One source byte read for a destination byte, and the table it is read through.
    struct Lookup {
        const uchar* table;
        int sourceByte; // counted from firstSourceByte
    };

    int m_sourceFirst = 0;
    int m_sourceBytes = 0;
    size_t m_lookupsPerByte = 1;
    std::vector<Lookup> m_lookups; // m_lookupsPerByte for each destination byte
    std::vector<uchar> m_tables;
    std::unordered_map<uint64_t, int> m_tableOf;
};

// A horizontal stretch onto exactly k times the source width (k up to 8): destination
// pixel d of the target repeats source pixel d / k. A table turns each source byte into
// its 8k destination bits, and the destination words are put together from those in
// registers at the destination's bit alignment, so a row costs one lookup per source
// byte and one store per 8 destination bytes.
class ExactEnlargement {
public:
    static constexpr int kLargest = 8;

    // As StretchPlan: destination pixels left..right (inclusive, absolute, inside the
    // target) of a target starting at targetLeft, `times` (1..kLargest) pixels per source
    // pixel.
    ExactEnlargement(int times, int targetLeft, int left, int right) : m_times(times) {
        m_sourceFirst = ((left - targetLeft) / times) >> 3;
        m_sourceBytes = (((right - targetLeft) / times) >> 3) - m_sourceFirst + 1;
        m_bytes = size_t((right >> 3) - (left >> 3) + 1);
        m_headMask = uchar(0xff >> (left & 7));
        m_tailMask = uchar(0xff << (7 - (right & 7)));
        // Bit 0 of the expanded row is the first pixel of source byte m_sourceFirst; the
        // first destination byte starts up to 7 bits before it (those bits read white).
        m_startBit = (left >> 3) * 8 - (targetLeft + m_sourceFirst * 8 * times);
        const int bits = 8 * times;
        m_white = bits == 64 ? ~uint64_t(0) : (uint64_t(1) << bits) - 1;
        for (int v = 0; v < 256; ++v) {
            uint64_t expanded = 0;
            const uint64_t pixels = (uint64_t(1) << times) - 1;
            for (const int mask : kBit)
                expanded = expanded << times | (v & mask ? pixels : 0);
            m_table[size_t(v)] = expanded;
        }
    }

    int firstSourceByte() const { return m_sourceFirst; }
    int sourceBytes() const { return m_sourceBytes; }

    // Builds the destination bytes (left >> 3 .. right >> 3, the bits outside left..right
    // white) from a source row's bytes from firstSourceByte on. out holds
    // wholeWords(destination bytes).
    void pack(const uchar* row, uchar* out) const {
        switch (m_times) {
        case 1: // only moved to the destination's bit alignment
            shiftRow(row, m_sourceBytes, m_startBit >> 3, m_startBit & 7, out, m_bytes);
            break;
        case 2:
            packAs<2>(row, out);
            break;
        case 3:
            packAs<3>(row, out);
            break;
        case 4:
            packAs<4>(row, out);
            break;
        case 5:
            packAs<5>(row, out);
            break;
        case 6:
            packAs<6>(row, out);
            break;
        case 7:
            packAs<7>(row, out);
            break;
        default:
            packAs<8>(row, out);
            break;
        }
        out[0] |= uchar(~m_headMask);
        out[m_bytes - 1] |= uchar(~m_tailMask);
    }

private:
    template <int Times> void packAs(const uchar* row, uchar* out) const {
        // Word -1 and the words past the row's end read white.
        int word = m_startBit < 0 ? -1 : m_startBit >> 6;
        const int shift = m_startBit & 63;
        uint64_t current = expandedWord<Times>(row, word);
        // Words that lie wholly inside the row need no check of the row's end.
        const int inside = m_sourceBytes * 8 * Times / 64 - 1;
        for (size_t j = 0; j < m_bytes; j += 8) {
            ++word;
            const uint64_t next = word < inside ? expandedWord<Times, false>(row, word)
                                                : expandedWord<Times>(row, word);
            storeBigEndian(out + j, shift ? current << shift | next >> (64 - shift) : current);
            current = next;
        }
    }

    // Bits [64 word, 64 word + 64) of the expanded row, the first pixel highest.
    template <int Times, bool checked = true>
    uint64_t expandedWord(const uchar* row, int word) const {
        constexpr int bits = 8 * Times;
        const auto entry = [this, row](int i) {
            return !checked || i < m_sourceBytes ? m_table[row[i]] : m_white;
        };
        if (word < 0)
            return ~uint64_t(0);
        if constexpr (64 % bits == 0) { // whole entries fill the word
            constexpr int entries = 64 / bits;
            const int first = word * entries;
            uint64_t value = 0; // shifted in place, so the lookups do not wait on each other
            for (int k = 0; k < entries; ++k)
                value |= entry(first + k) << (bits * (entries - 1 - k));
            return value;
        } else { // the word starts inside an entry: gather entries past its end
            const int first = word * 64 / bits;
            const int skip = word * 64 - first * bits; // bits of `first` before the word
            unsigned __int128 gathered = 0;
            int have = -skip;
            for (int i = first; have < 64; ++i, have += bits)
                gathered = gathered << bits | entry(i);
            return uint64_t(gathered >> (have - 64));
        }
    }

    int m_times;
    int m_sourceFirst = 0;
    int m_sourceBytes = 0;
    size_t m_bytes = 0; // destination bytes per row
    uchar m_headMask = 0xff;
    uchar m_tailMask = 0xff;
    int m_startBit = 0;   // in the expanded row, -7 or more
    uint64_t m_white = 0; // an entry of white pixels
    std::array<uint64_t, 256> m_table{};
};

// A horizontal stretch near one to one, as of a picture written a few pixels wider than
// its place: the destination row is a few runs, each a straight copy of source pixels at
// a bit shift of its own. Where a destination pixel covers two source pixels (shrinking),
// the run that ends on it and the one that starts on it share it, and the AND gives it
// the black of either; where a source pixel repeats (enlarging), a new run starts on the
// repeat. Far from one to one the runs get short, and the plan is not made.
class RunPlan {
public:
    // As StretchPlan's; null when the runs would be shorter than kShortest on average.
    static std::optional<RunPlan> make(int sourceLength, qint64 destLength, int targetLeft,
                                       int left, int right) {
        constexpr int kShortest = 32;
        struct Run {
            int dest, source, length; // absolute destination and source pixels
        };
        std::vector<Run> runs;
        const size_t most = size_t(right - left + 1) / kShortest;
        // Destination pixel d covers source pixels from d·S/D: the quotient and remainder
        // are carried from pixel to pixel rather than divided out for each.
        const qint64 firstD = qint64(left) - targetLeft;
        qint64 quotient = firstD * sourceLength / destLength;
        qint64 remainder = firstD * sourceLength % destLength;
        for (int x = left; x <= right; ++x) {
            const int first = int(quotient);
            remainder += sourceLength;
            while (remainder >= destLength)
                remainder -= destLength, ++quotient;
            const int last = std::max(first + 1, int(quotient));
            for (int s = first; s < last; ++s) {
                Run* run = runs.empty() ? nullptr : &runs.back();
                if (s == first && run && run->dest + run->length == x &&
                    run->source + run->length == s) {
                    ++run->length;
                    continue;
                }
                if (runs.size() == most)
                    return std::nullopt;
                runs.push_back({x, s, 1});
            }
        }
        RunPlan plan;
        plan.m_sourceFirst = runs.front().source >> 3;
        int lastSource = 0;
        for (const Run& run : runs)
            lastSource = std::max(lastSource, run.source + run.length - 1);
        plan.m_sourceBytes = (lastSource >> 3) - plan.m_sourceFirst + 1;
        plan.m_bytes = size_t((right >> 3) - (left >> 3) + 1);
        const int destOrigin = (left >> 3) * 8, sourceOrigin = plan.m_sourceFirst * 8;
        for (const Run& run : runs) {
            const int at = run.dest - destOrigin, end = at + run.length - 1;
            // The source pixel under bit 0 of the run's first destination byte.
            const int firstBit = run.source - sourceOrigin - (at & 7);
            plan.m_runs.push_back(
                {size_t(at >> 3), RowAnd(plan.m_sourceBytes, firstBit >> 3, firstBit & 7,
                                         size_t((end >> 3) - (at >> 3) + 1),
                                         uchar(0xff >> (at & 7)), uchar(0xff << (7 - (end & 7))))});
        }
        return plan;
    }

    int firstSourceByte() const { return m_sourceFirst; }
    int sourceBytes() const { return m_sourceBytes; }

    // As StretchPlan's.
    void pack(const uchar* row, uchar* out) const { andInto(out, 0, row, 0, 1, true); }

    // ANDs the runs of `rows` source rows (from firstSourceByte on) onto as many
    // destination rows (from the byte of the plan's first pixel on), as when the height is
    // kept, the destination bytes first made white when `whiten`: a band of rows at a
    // time, each run down the band before the next, so that the band stays in the cache
    // while its runs go over it.
    void andInto(uchar* dest, qsizetype destStride, const uchar* source, qsizetype sourceStride,
                 int rows, bool whiten) const {
        constexpr int kBandRows = 16;
        for (int top = 0; top < rows; top += kBandRows) {
            const int band = std::min(kBandRows, rows - top);
            uchar* const bandDest = dest + top * destStride;
            if (whiten)
                for (int y = 0; y < band; ++y)
                    std::memset(bandDest + y * destStride, 0xff, m_bytes);
            for (const PlacedRun& run : m_runs)
                andRows(bandDest + run.firstByte, destStride, source + top * sourceStride,
                        sourceStride, band, run.bits);
        }
    }

private:
    RunPlan() = default;

    struct PlacedRun {
        size_t firstByte; // in the destination bytes pack writes
        RowAnd bits;
    };

    int m_sourceFirst = 0;
    int m_sourceBytes = 0;
    size_t m_bytes = 0;
    std::vector<PlacedRun> m_runs;
};

// How a built row meets the destination.
enum class RowStore {
    And,       // ANDed onto what the destination holds
    OntoWhite, // the destination is white, so the AND is the built row itself
    Replace,   // put in place of what the destination holds (the part covers whole rows)
};

// ANDs the rows of source stretched into target onto the part r of dest, each row's bytes
// built by the horizontal plan; a run of destination rows from the same source rows
// reuses the built bytes.
template <class Plan>
void stretchRows(CMonoBitmap& dest, const CMonoBitmap& source, const QRect& target, const QRect& r,
                 const Plan& plan, RowStore store) {
    const int firstByte = r.left() >> 3;
    const int lastByte = r.right() >> 3;
    const int sourceFirst = plan.firstSourceByte();
    std::vector<uchar> merged(static_cast<size_t>(plan.sourceBytes()));
    const size_t bytes = size_t(lastByte - firstByte + 1);
    std::vector<uchar> packed(wholeWords(bytes));
    int packedFirst = -1, packedLast = -1; // the source rows `packed` was built from
    // Destination row ty covers the source rows [ty·S/D, (ty+1)·S/D), at least one; the
    // quotient and remainder are carried from row to row, as a division per row would
    // cost more than building a row of an enlargement.
    const qint64 sourceHeight = source.height(), targetHeight = target.height();
    const qint64 firstTy = r.top() - target.top();
    qint64 quotient = firstTy * sourceHeight / targetHeight;
    qint64 remainder = firstTy * sourceHeight % targetHeight;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const int rowFirst = int(quotient);
        remainder += sourceHeight;
        while (remainder >= targetHeight)
            remainder -= targetHeight, ++quotient;
        const int rowLast = std::max(rowFirst + 1, int(quotient));
        if (rowFirst != packedFirst || rowLast != packedLast) {
            // A black pixel in any covered row darkens the merged row.
            const uchar* row = source.scanLine(rowFirst) + sourceFirst;
            if (rowLast - rowFirst > 1) {
                std::memcpy(merged.data(), row, merged.size());
                for (int sy = rowFirst + 1; sy < rowLast; ++sy)
                    andBytes(merged.data(), source.scanLine(sy) + sourceFirst, merged.size());
                row = merged.data();
            }
            plan.pack(row, packed.data());
            packedFirst = rowFirst, packedLast = rowLast;
        }
        if (store != RowStore::And) // the bytes the part touches are written whole
            std::memcpy(dest.scanLine(y) + firstByte, packed.data(), bytes);
        else
            andBytes(dest.scanLine(y) + firstByte, packed.data(), bytes);
    }
}

// Stretches source into target onto the part r of dest (inside target and dest), the
// sizes differing: exact enlargements of the width through ExactEnlargement, widths near
// one to one through a RunPlan, any other width through a StretchPlan.
void stretchPart(CMonoBitmap& dest, const CMonoBitmap& source, const QRect& target, const QRect& r,
                 RowStore store) {
    const int times = target.width() / source.width();
    if (target.width() % source.width() == 0 && times <= ExactEnlargement::kLargest) {
        const ExactEnlargement plan(times, target.left(), r.left(), r.right());
        stretchRows(dest, source, target, r, plan, store);
        return;
    }
    if (const std::optional<RunPlan> plan =
            RunPlan::make(source.width(), target.width(), target.left(), r.left(), r.right())) {
        if (source.height() != target.height()) {
            stretchRows(dest, source, target, r, *plan, store);
            return;
        }
        // Row for row: the runs go down bands of the part.
        plan->andInto(dest.scanLine(r.top()) + (r.left() >> 3), dest.bytesPerLine(),
                      source.scanLine(r.top() - target.top()) + plan->firstSourceByte(),
                      source.bytesPerLine(), r.height(), store == RowStore::Replace);
        return;
    }
    const StretchPlan plan(source.width(), target.width(), target.left(), r.left(), r.right());
    stretchRows(dest, source, target, r, plan, store);
}

} // namespace

CMonoBitmap::CMonoBitmap(int width, int height) {
    if (width <= 0 || height <= 0 || qint64(width) * height > kMaxPixels)
        return;
    m_bits = QImage(width, height, QImage::Format_Mono);
    if (m_bits.isNull())
        return;
    m_bits.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    std::memset(m_bits.bits(), 0xff, size_t(m_bits.sizeInBytes()));
    m_width = width;
    m_height = height;
    m_bytesPerLine = int(m_bits.bytesPerLine());
}

uchar* CMonoBitmap::scanLine(int y) {
    return m_bits.scanLine(y);
}

bool CMonoBitmap::hasBitmapLayout(const QImage& image) {
    if (image.format() != QImage::Format_Mono || image.colorCount() != 2 ||
        image.color(0) != qRgb(0, 0, 0) || image.color(1) != qRgb(255, 255, 255) ||
        image.bytesPerLine() != (image.width() + 31) / 32 * 4)
        return false;
    // Every bit past the width must be white, as in every bitmap the kit makes.
    const qsizetype full = image.width() / 8, bytesPerLine = image.bytesPerLine();
    const uchar partial = image.width() & 7 ? uchar(0xff >> (image.width() & 7)) : 0;
    const uchar* row = image.constBits();
    for (int y = image.height(); y > 0; --y, row += bytesPerLine) {
        if ((partial && (row[full] & partial) != partial))
            return false;
        for (qsizetype i = full + (partial ? 1 : 0); i < bytesPerLine; ++i)
            if (row[i] != 0xff)
                return false;
    }
    return true;
}

bool CMonoBitmap::isBlack(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return false;
    return !(scanLine(y)[x >> 3] & kBit[x & 7]);
}

void CMonoBitmap::setBlack(int x, int y, bool black) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    uchar& byte = scanLine(y)[x >> 3];
    byte = black ? (byte & ~kBit[x & 7]) : (byte | kBit[x & 7]);
}

void CMonoBitmap::fillRect(const QRect& area, bool black) {
    QRect r = area.intersected(rect());
    if (r.isEmpty())
        return;
    if (!black && r.left() == 0 && r.width() == m_width) { // whole rows, padding included
        std::memset(scanLine(r.top()), 0xff, size_t(m_bytesPerLine) * size_t(r.height()));
        return;
    }
    const int x0 = r.left(), x1 = r.right() + 1; // [x0, x1)
    const int firstByte = x0 >> 3, lastByte = (x1 - 1) >> 3;
    const uchar headMask = uchar(0xff >> (x0 & 7));
    const uchar tailMask = uchar(0xff << (7 - ((x1 - 1) & 7)));
    for (int y = r.top(); y <= r.bottom(); ++y) {
        uchar* line = scanLine(y);
        auto apply = [black](uchar& byte, uchar mask) {
            byte = black ? (byte & ~mask) : (byte | mask);
        };
        if (firstByte == lastByte) {
            apply(line[firstByte], headMask & tailMask);
            continue;
        }
        apply(line[firstByte], headMask);
        if (lastByte - firstByte > 1)
            std::memset(line + firstByte + 1, black ? 0x00 : 0xff, lastByte - firstByte - 1);
        apply(line[lastByte], tailMask);
    }
}

void CMonoBitmap::assign(const CMonoBitmap& source) {
    if (source.size() != size() || source.m_bytesPerLine != m_bytesPerLine || isNull() ||
        !m_bits.isDetached()) {
        *this = source;
        return;
    }
    std::memcpy(m_bits.bits(), source.bits(), size_t(m_bits.sizeInBytes()));
}

CMonoBitmap CMonoBitmap::copy(const QRect& area) const {
    CMonoBitmap result(area.width(), area.height());
    if (result.isNull())
        return result;
    result.andStamp(*this, -area.topLeft());
    return result;
}

void CMonoBitmap::andStamp(const CMonoBitmap& source, QPoint at) {
    QRect r = QRect(at, source.size()).intersected(rect());
    if (r.isEmpty())
        return;
    // Each row ANDs the source bits at the destination's bit alignment, the bits past r in
    // the last byte (row padding of the source, or past this bitmap) left as they are.
    const int dx0 = r.left(), dx1 = r.right();
    const int firstByte = dx0 >> 3, lastByte = dx1 >> 3;
    const size_t bytes = size_t(lastByte - firstByte + 1);
    const uchar tailMask = uchar(0xff << (7 - (dx1 & 7)));
    // Source pixel under bit 0 of the first destination byte; each further byte moves on
    // by 8, so the bit offset is the same for every byte of every row.
    const int firstBit = firstByte * 8 - at.x();
    const int firstIndex = firstBit >> 3, offset = firstBit & 7;
    // firstIndex is at least -1, and the bits of the first byte before r read white from
    // before the row (r starts at the source's first pixel or at pixel 0).
    andRows(scanLine(r.top()) + firstByte, m_bytesPerLine, source.scanLine(r.top() - at.y()),
            source.m_bytesPerLine, r.height(),
            RowAnd(source.m_bytesPerLine, firstIndex, offset, bytes, 0xff, tailMask));
}

void CMonoBitmap::andStampGrey(const QImage& grey, const QRect& area, QPoint at) {
    if (grey.format() != QImage::Format_Grayscale8)
        return;
    const QRect source = area.intersected(grey.rect());
    const QPoint shift = at - area.topLeft();
    const QRect r = source.translated(shift).intersected(rect());
    if (r.isEmpty())
        return;
    const uchar* from = grey.constScanLine(r.top() - shift.y()) + (r.left() - shift.x());
    uchar* to = scanLine(r.top());
    const int firstWhole = (r.left() + 7) & ~7; // first pixel of a whole destination byte
    for (int y = r.top(); y <= r.bottom(); ++y) {
        int x = r.left();
        const uchar* pixel = from;
        for (; x < firstWhole && x <= r.right(); ++x, ++pixel)
            if (*pixel != 255)
                to[x >> 3] &= uchar(~kBit[x & 7]);
        for (; x + 8 <= r.right() + 1; x += 8, pixel += 8) {
            // Text leaves most of its extent white: whole runs of it are passed over.
            if (x + 32 <= r.right() + 1 && allWhite32(pixel)) {
                x += 24;
                pixel += 24;
                continue;
            }
            if (const uchar black = blackOfEight(pixel))
                to[x >> 3] &= uchar(~black);
        }
        for (; x <= r.right(); ++x, ++pixel)
            if (*pixel != 255)
                to[x >> 3] &= uchar(~kBit[x & 7]);
        from += grey.bytesPerLine();
        to += m_bytesPerLine;
    }
}

void CMonoBitmap::stretchAnd(const CMonoBitmap& source, const QRect& target, const QRect& clip) {
    if (source.isNull() || target.isEmpty())
        return;
    if (target.size() == source.size()) {
        // One to one: stamp the part of the source that lands inside the clip.
        const QRect part = target.intersected(clip).intersected(rect());
        if (part == target)
            andStamp(source, target.topLeft());
        else if (!part.isEmpty())
            andStamp(source.copy(part.translated(-target.topLeft())), part.topLeft());
        return;
    }
    const QRect r = target.intersected(clip).intersected(rect());
    if (r.isEmpty())
        return;
    stretchPart(*this, source, target, r, RowStore::And);
}

CMonoBitmap CMonoBitmap::scaled(int width, int height) const {
    CMonoBitmap result(width, height);
    if (result.isNull() || isNull())
        return result;
    if (result.size() == size())
        result.andStamp(*this, QPoint(0, 0));
    else
        stretchPart(result, *this, result.rect(), result.rect(), RowStore::OntoWhite);
    return result;
}

void CMonoBitmap::assignScaled(const CMonoBitmap& source) {
    if (isNull())
        return;
    if (source.isNull()) {
        fillWhite();
    } else if (source.size() == size()) {
        assign(source);
    } else if (!m_bits.isDetached()) {
        *this = source.scaled(m_width, m_height);
    } else {
        stretchPart(*this, source, rect(), rect(), RowStore::Replace);
    }
}

bool CMonoBitmap::operator==(const CMonoBitmap& other) const {
    if (size() != other.size())
        return false;
    const int fullBytes = m_width >> 3;
    const uchar tailMask = uchar(0xff << (8 - (m_width & 7)));
    for (int y = 0; y < m_height; ++y) {
        const uchar* a = scanLine(y);
        const uchar* b = other.scanLine(y);
        if (std::memcmp(a, b, fullBytes) != 0)
            return false;
        if ((m_width & 7) && ((a[fullBytes] ^ b[fullBytes]) & tailMask))
            return false;
    }
    return true;
}

QImage CMonoBitmap::toImage() const {
    return m_bits;
}

CMonoBitmap CMonoBitmap::fromImage(const QImage& image) {
    if (!image.isNull() && qint64(image.width()) * image.height() <= kMaxPixels &&
        hasBitmapLayout(image)) {
        CMonoBitmap shared;
        shared.m_bits = image;
        shared.m_width = image.width();
        shared.m_height = image.height();
        shared.m_bytesPerLine = int(image.bytesPerLine());
        return shared;
    }
    CMonoBitmap result(image.width(), image.height());
    if (result.isNull() || image.isNull())
        return {};
    const auto isWhite = [](QRgb c) { return (c & 0xffffff) == 0xffffff; };
    if (image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB ||
        image.format() == QImage::Format_Indexed8) {
        // Decide per colour table entry once; an index without an entry is black.
        const QList<QRgb> table = image.colorTable();
        std::vector<bool> white(256, false);
        for (int i = 0; i < std::min<int>(256, int(table.size())); ++i)
            white[i] = isWhite(table[i]);
        // A picture in the bitmap's own layout (a decoded bilevel TIFF, say): whole rows.
        if (image.format() == QImage::Format_Mono && !white[0] && white[1]) {
            const int bytes = (image.width() + 7) / 8;
            // The bits past the width stay white, as in every bitmap the kit makes.
            const uchar padding = image.width() & 7 ? uchar(0xff >> (image.width() & 7)) : 0;
            for (int y = 0; y < image.height(); ++y) {
                uchar* row = result.scanLine(y);
                std::memcpy(row, image.constScanLine(y), size_t(bytes));
                row[bytes - 1] |= padding;
            }
            return result;
        }
        for (int y = 0; y < image.height(); ++y) {
            const uchar* line = image.constScanLine(y);
            for (int x = 0; x < image.width(); ++x) {
                int index;
                if (image.format() == QImage::Format_Mono)
                    index = (line[x >> 3] >> (7 - (x & 7))) & 1;
                else if (image.format() == QImage::Format_MonoLSB)
                    index = (line[x >> 3] >> (x & 7)) & 1;
                else
                    index = line[x];
                if (!white[index])
                    result.setBlack(x, y, true);
            }
        }
        return result;
    }
    // Any other format is read as premultiplied ARGB (RGB32 already is, with alpha 255):
    // a pixel is white when, composed over white, it is pure white, which is when every
    // colour value equals its alpha.
    const QImage argb = image.format() == QImage::Format_RGB32 ||
                                image.format() == QImage::Format_ARGB32_Premultiplied
                            ? image
                            : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (argb.isNull())
        return {};
    const int width = argb.width();
    // RGB32 promises 0xff in the top byte; treat it so even where a writer did not.
    const QRgb opaque = argb.format() == QImage::Format_RGB32 ? 0xff000000u : 0u;
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        uchar* out = result.scanLine(y);
        const auto white = [line, opaque](int x) {
            const QRgb p = line[x] | opaque;
            return unsigned(p == (p >> 24) * 0x01010101u);
        };
        int x0 = 0;
        for (; x0 + 8 <= width; x0 += 8) {
            // Most of a page's text layer is white: eight opaque white pixels at once.
            QRgb all = 0xffffffffu;
            for (int x = x0; x < x0 + 8; ++x)
                all &= line[x] | opaque;
            if (all == 0xffffffffu) {
                out[x0 >> 3] = 0xff;
                continue;
            }
            unsigned value = 0;
            for (int x = x0; x < x0 + 8; ++x)
                value = value << 1 | white(x);
            out[x0 >> 3] = uchar(value);
        }
        if (x0 < width) { // the last, partial byte; its padding bits stay white
            unsigned value = 0;
            for (int x = x0; x < x0 + 8; ++x)
                value = value << 1 | (x < width ? white(x) : 1u);
            out[x0 >> 3] = uchar(value);
        }
    }
    return result;
}
