#include "render/png_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace ov {

namespace {

void PutU32(std::string& out, std::uint32_t v) {
    out.push_back(char(v >> 24));
    out.push_back(char(v >> 16));
    out.push_back(char(v >> 8));
    out.push_back(char(v));
}

// A chunk: its length, its type and data, and the CRC of those two.
void PutChunk(std::string& out, const char (&type)[5], std::string_view data) {
    PutU32(out, std::uint32_t(data.size()));
    const std::size_t start = out.size();
    out.append(type, 4);
    out.append(data);
    const auto* typed = reinterpret_cast<const Bytef*>(out.data() + start);
    PutU32(out, std::uint32_t(crc32(0, typed, uInt(out.size() - start))));
}

int BitsFor(std::size_t colours) {
    if (colours <= 2) return 1;
    if (colours <= 4) return 2;
    if (colours <= 16) return 4;
    return 8;
}

// Packs one row of indexes at Bits a pixel, the leftmost pixel in the high bits.
template <int Bits>
void PackRow(const std::uint8_t* from, int width, std::uint8_t* to) {
    constexpr int kPerByte = 8 / Bits;
    int x = 0;
#ifdef __SSE2__
    // Sixteen bytes at a time: each step joins neighbouring values of a 16-bit lane into one
    // byte, the first into the high bits, and packs the lanes, until a byte holds 8 / Bits.
    constexpr int kPerBlock = 16 * kPerByte;
    const __m128i lowBytes = _mm_set1_epi16(0xff);
    auto join = [&](__m128i a, __m128i b, int shift) {
        auto pair = [&](__m128i v) {
            return _mm_and_si128(_mm_or_si128(_mm_slli_epi16(v, shift), _mm_srli_epi16(v, 8)),
                                 lowBytes);
        };
        return _mm_packus_epi16(pair(a), pair(b));
    };
    for (; x + kPerBlock <= width; x += kPerBlock, to += 16) {
        __m128i v[kPerByte];
        for (int i = 0; i < kPerByte; ++i)
            v[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x + 16 * i));
        for (int n = kPerByte, shift = Bits; n > 1; n /= 2, shift *= 2)
            for (int i = 0; i < n / 2; ++i)
                v[i] = join(v[2 * i], v[2 * i + 1], shift);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), v[0]);
    }
#endif
    for (; x + kPerByte <= width; x += kPerByte) {
        std::uint8_t byte = 0;
        for (int i = 0; i < kPerByte; ++i)
            byte = std::uint8_t(byte << Bits | from[x + i]);
        *to++ = byte;
    }
    if (x < width) {
        std::uint8_t byte = 0;
        for (int i = 0; i < kPerByte; ++i)
            byte = std::uint8_t(byte << Bits | (x + i < width ? from[x + i] : 0));
        *to = byte;
    }
}

// Bytes that are all written before they are read, so none are set first.
struct Buffer {
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t size = 0;
};

// The rows as the image data wants them: each led by its filter byte (0, none) and packed to
// bits per pixel.
Buffer FilteredRows(const IndexedPicture& p, int bits) {
    const std::size_t rowBytes = (std::size_t(p.width) * bits + 7) / 8;
    Buffer rows{nullptr, (rowBytes + 1) * std::size_t(p.height)};
    rows.bytes = std::make_unique_for_overwrite<std::uint8_t[]>(rows.size);
    const std::uint8_t* from = p.indices.data();
    std::uint8_t* to = rows.bytes.get();
    for (int y = 0; y < p.height; ++y, from += p.width, to += rowBytes + 1) {
        to[0] = 0;
        switch (bits) {
            case 1:
                PackRow<1>(from, p.width, to + 1);
                break;
            case 2:
                PackRow<2>(from, p.width, to + 1);
                break;
            case 4:
                PackRow<4>(from, p.width, to + 1);
                break;
            default:
                std::copy_n(from, p.width, to + 1);
                break;
        }
    }
    return rows;
}

// Bits into bytes, the first bit in the lowest place, as deflate packs them. Every put stores
// eight bytes at once and moves on by the whole bytes it holds, so that the writer needs eight
// bytes of room beyond its last.
class BitWriter {
  public:
    explicit BitWriter(std::uint8_t* to) : to_(to) {}
    // count at most 56, so that what is held stays inside 64 bits.
    void Put(std::uint64_t bits, int count) {
        pending_ |= bits << held_;
        held_ += count;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(to_, &pending_, 8);
        } else {
            for (int i = 0; i < 8; ++i)
                to_[i] = std::uint8_t(pending_ >> (8 * i));
        }
        to_ += held_ >> 3;
        pending_ >>= held_ & ~7;
        held_ &= 7;
    }
    // Where the next byte goes, once what is held is written.
    std::uint8_t* Flush() {
        if (held_ > 0) *to_++ = std::uint8_t(pending_);
        pending_ = 0;
        held_ = 0;
        return to_;
    }

  private:
    std::uint8_t* to_;
    std::uint64_t pending_ = 0;
    int held_ = 0;
};

constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                             15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                             67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
constexpr std::size_t kMaxDistance = 32768;
constexpr int kEndOfBlock = 256;
constexpr int kSymbols = 286;  // literals, the end, lengths
constexpr int kDistances = 30;
// The order in which the code lengths of the code-length code are sent.
constexpr std::array<int, 19> kLengthOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                              11, 4,  12, 3, 13, 2, 14, 1, 15};

// How many bytes from p on equal those from q on, at most max; 32, 16 or 8 at a time.
int MatchLength(const std::uint8_t* p, const std::uint8_t* q, int max) {
    int n = 0;
#ifdef __SSE2__
    auto same = [&](int at) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + at));
        return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b)));
    };
    for (; n + 32 <= max; n += 32) {
        const unsigned both = same(n) | same(n + 16) << 16;
        if (both != 0xffffffffu) return n + std::countr_one(both);
    }
    if (n + 16 <= max) {
        if (const unsigned one = same(n); one != 0xffffu) return n + std::countr_one(one);
        n += 16;
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        for (; n + 8 <= max; n += 8) {
            std::uint64_t a, b;
            std::memcpy(&a, p + n, 8);
            std::memcpy(&b, q + n, 8);
            if (a != b) return n + std::countr_zero(a ^ b) / 8;
        }
    }
    while (n < max && p[n] == q[n])
        ++n;
    return n;
}

template <std::size_t N>
int CodeOf(const std::array<int, N>& base, int value) {
    int c = 0;
    while (c + 1 < int(N) && base[c + 1] <= value)
        ++c;
    return c;
}

// A literal byte, or a match as its length's symbol with the extra bits and where it looks
// back to: the byte before or the row above, the only two places a match comes from.
enum class Back : std::uint8_t { None, Byte, Row };
struct Token {
    std::uint16_t symbol;      // the byte, or 257 and the length code
    std::uint8_t lengthExtra;  // the length less its code's base
    Back back;
};

// The length code of every match length.
const std::array<std::uint8_t, kMaxMatch + 1>& LengthCodes() {
    static const auto codes = [] {
        std::array<std::uint8_t, kMaxMatch + 1> c{};
        for (int l = kMinMatch; l <= kMaxMatch; ++l)
            c[std::size_t(l)] = std::uint8_t(CodeOf(kLengthBase, l));
        return c;
    }();
    return codes;
}

// The tokens, how often each symbol stands in them and how often each place is looked back to.
struct TokenList {
    std::vector<Token> tokens;
    std::array<std::uint32_t, kSymbols> symbolCounts{};
    std::array<std::uint32_t, 3> backCounts{};
};

// The picture's bytes as literals and matches. A picture's rows repeat the byte before (a run
// of one colour) or the row above (an edge across rows): each position takes the longer of
// those two matches, or else the byte itself, which finds nearly all a figure's picture holds
// at a fraction of a general compressor's search.
void Tokens(const Buffer& data, std::size_t rowStride, TokenList& list) {
    const std::uint8_t* d = data.bytes.get();
    const std::size_t size = data.size;
    const bool above = rowStride <= kMaxDistance;
    const auto& lengthCodes = LengthCodes();
    // A figure's picture holds about a token for every few dozen bytes.
    list.tokens.reserve(size / 32 + 64);
    auto literal = [&](std::size_t i) {
        list.tokens.push_back({d[i], 0, Back::None});
        ++list.symbolCounts[d[i]];
    };
    // The first three bytes from i on against those a byte and a row back, four bytes read at
    // once: a byte that starts neither match is a literal without a closer look.
    auto three = [d](std::size_t i, std::size_t back) {
        std::uint32_t a, b;
        std::memcpy(&a, d + i, 4);
        std::memcpy(&b, d + i - back, 4);
        return ((a ^ b) & 0xffffffu) == 0;
    };
    const bool wordsAtOnce = std::endian::native == std::endian::little;
    for (std::size_t i = 0; i < size;) {
        if (wordsAtOnce && i >= 1 && i + 4 <= size && !three(i, 1) &&
            !(above && i >= rowStride && three(i, rowStride))) {
            literal(i++);
            continue;
        }
        const int max = int(std::min<std::size_t>(kMaxMatch, size - i));
        // A first byte that differs ends a look at once: most bytes that are not in a run
        // differ from both.
        const int run = i >= 1 && d[i] == d[i - 1] ? MatchLength(d + i, d + i - 1, max) : 0;
        // A run as long as a match may be leaves the row above nothing to add.
        const int up = above && i >= rowStride && run < max && d[i] == d[i - rowStride]
                           ? MatchLength(d + i, d + i - rowStride, max)
                           : 0;
        const int length = std::max(run, up);
        if (length >= kMinMatch) {
            const int code = lengthCodes[std::size_t(length)];
            const Token t{std::uint16_t(257 + code), std::uint8_t(length - kLengthBase[code]),
                          up > run ? Back::Row : Back::Byte};
            list.tokens.push_back(t);
            ++list.symbolCounts[t.symbol];
            ++list.backCounts[std::size_t(t.back)];
            i += std::size_t(length);
        } else {
            literal(i++);
        }
    }
}

// The lengths of a Huffman code for the counts, none longer than limit: the counts are
// flattened until the tree is shallow enough. At least two symbols get a code, so that the
// code is complete whatever was used.
std::vector<int> CodeLengths(std::vector<std::uint32_t> counts, int limit) {
    int used = 0;
    for (std::uint32_t& c : counts)
        used += c > 0 ? 1 : 0;
    for (std::size_t i = 0; used < 2 && i < counts.size(); ++i)
        if (counts[i] == 0) counts[i] = 1, ++used;
    for (;;) {
        // Leaves and inner nodes by weight; parent[k] is the inner node above node k. The
        // leaves are sorted once, and the inner nodes arise in order of weight, so the lighter
        // of the two fronts is always the lightest node left, as a heap would give it.
        std::vector<int> parent(2 * counts.size(), -1);
        using Node = std::pair<std::uint64_t, int>;
        std::vector<Node> leaves, inner;
        for (std::size_t i = 0; i < counts.size(); ++i)
            if (counts[i] > 0) leaves.push_back({counts[i], int(i)});
        std::sort(leaves.begin(), leaves.end());
        inner.reserve(leaves.size());
        std::size_t leaf = 0, node = 0;
        auto lightest = [&] {
            if (node < inner.size() && (leaf == leaves.size() || inner[node] < leaves[leaf]))
                return inner[node++];
            return leaves[leaf++];
        };
        int next = int(counts.size());
        while (leaves.size() - leaf + inner.size() - node > 1) {
            const Node a = lightest();
            const Node b = lightest();
            parent[a.second] = parent[b.second] = next;
            inner.push_back({a.first + b.first, next++});
        }
        std::vector<int> depth(std::size_t(next), 0);
        for (int k = next - 1; k >= 0; --k)
            if (parent[k] >= 0) depth[k] = depth[parent[k]] + 1;
        std::vector<int> lengths(counts.size(), 0);
        int deepest = 0;
        for (std::size_t i = 0; i < counts.size(); ++i) {
            if (counts[i] > 0) lengths[i] = depth[i];
            deepest = std::max(deepest, lengths[i]);
        }
        if (deepest <= limit) return lengths;
        for (std::uint32_t& c : counts)
            if (c > 0) c = c / 2 + 1;
    }
}

// A code's bits for each symbol from its lengths, the canonical way, reversed so that the
// writer sends the first bit first.
struct Code {
    std::uint16_t bits = 0;
    std::uint8_t length = 0;
};
std::vector<Code> CanonicalCodes(const std::vector<int>& lengths) {
    std::array<int, 17> perLength{};
    for (int l : lengths)
        ++perLength[l];
    perLength[0] = 0;
    std::array<int, 17> next{};
    for (int l = 1, code = 0; l <= 16; ++l) {
        code = (code + perLength[l - 1]) << 1;
        next[l] = code;
    }
    std::vector<Code> codes(lengths.size());
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        const int l = lengths[i];
        if (l == 0) continue;
        const int code = next[l]++;
        std::uint32_t reversed = 0;
        for (int b = 0; b < l; ++b)
            reversed |= ((std::uint32_t(code) >> b) & 1u) << (l - 1 - b);
        codes[i] = {std::uint16_t(reversed), std::uint8_t(l)};
    }
    return codes;
}

// The code lengths of both codes as the code-length alphabet says them: runs of zeros (17,
// 18) and repeats of the length before (16) shortened, each with its extra bits.
struct LengthToken {
    int symbol, extra, extraBits;
};
std::vector<LengthToken> LengthTokens(const std::vector<int>& lengths) {
    std::vector<LengthToken> out;
    for (std::size_t i = 0; i < lengths.size();) {
        const int l = lengths[i];
        std::size_t n = 1;
        while (i + n < lengths.size() && lengths[i + n] == l)
            ++n;
        std::size_t left = n;
        if (l == 0) {
            while (left >= 11) {
                const std::size_t k = std::min<std::size_t>(left, 138);
                out.push_back({18, int(k - 11), 7});
                left -= k;
            }
            if (left >= 3) {
                out.push_back({17, int(left - 3), 3});
                left = 0;
            }
        } else {
            out.push_back({l, 0, 0});
            --left;
            while (left >= 3) {
                const std::size_t k = std::min<std::size_t>(left, 6);
                out.push_back({16, int(k - 3), 2});
                left -= k;
            }
        }
        for (; left > 0; --left)
            out.push_back({l, 0, 0});
        i += n;
    }
    return out;
}

// A zlib stream of data in one deflate block with codes made for it, appended to out.
void Deflate(const Buffer& data, std::size_t rowStride, std::string& out) {
    TokenList list;
    Tokens(data, rowStride, list);
    list.symbolCounts[kEndOfBlock] = 1;
    const int rowCode = CodeOf(kDistanceBase, int(std::min(rowStride, kMaxDistance)));
    std::array<std::uint32_t, kDistances> distanceCounts{};
    distanceCounts[0] = list.backCounts[std::size_t(Back::Byte)];
    distanceCounts[std::size_t(rowCode)] += list.backCounts[std::size_t(Back::Row)];
    const std::vector<int> symbolLengths = CodeLengths(
        std::vector<std::uint32_t>(list.symbolCounts.begin(), list.symbolCounts.end()), 15);
    const std::vector<int> distanceLengths =
        CodeLengths(std::vector<std::uint32_t>(distanceCounts.begin(), distanceCounts.end()), 15);
    const std::vector<Code> symbols = CanonicalCodes(symbolLengths);
    const std::vector<Code> distances = CanonicalCodes(distanceLengths);

    // Both codes' lengths, the unused ends of each left out, said in the code-length code.
    int symbolsSent = kSymbols, distancesSent = kDistances;
    while (symbolsSent > 257 && symbolLengths[symbolsSent - 1] == 0)
        --symbolsSent;
    while (distancesSent > 1 && distanceLengths[distancesSent - 1] == 0)
        --distancesSent;
    std::vector<int> allLengths(symbolLengths.begin(), symbolLengths.begin() + symbolsSent);
    allLengths.insert(allLengths.end(), distanceLengths.begin(),
                      distanceLengths.begin() + distancesSent);
    const std::vector<LengthToken> lengthTokens = LengthTokens(allLengths);
    std::vector<std::uint32_t> lengthCounts(19, 0);
    for (const LengthToken& t : lengthTokens)
        ++lengthCounts[std::size_t(t.symbol)];
    const std::vector<int> lengthLengths = CodeLengths(lengthCounts, 7);
    const std::vector<Code> lengthCodes = CanonicalCodes(lengthLengths);
    int lengthsSent = 19;
    while (lengthsSent > 4 && lengthLengths[std::size_t(kLengthOrder[lengthsSent - 1])] == 0)
        --lengthsSent;

    // The block's size in bits, known from the counts, so that its bytes have room at once.
    std::uint64_t blockBits = 3 + 5 + 5 + 4 + 3 * std::uint64_t(lengthsSent);
    for (const LengthToken& t : lengthTokens)
        blockBits += lengthCodes[std::size_t(t.symbol)].length + std::uint64_t(t.extraBits);
    for (int s = 0; s < kSymbols; ++s)
        blockBits += std::uint64_t(list.symbolCounts[std::size_t(s)]) *
                     (symbols[std::size_t(s)].length + (s > 256 ? kLengthExtra[s - 257] : 0));
    for (int d = 0; d < kDistances; ++d)
        blockBits += std::uint64_t(distanceCounts[std::size_t(d)]) *
                     (distances[std::size_t(d)].length + kDistanceExtra[std::size_t(d)]);
    const std::size_t start = out.size();
    const std::size_t size = 2 + (blockBits + 7) / 8 + 4;
    out.resize(start + size + 8);
    auto* to = reinterpret_cast<std::uint8_t*>(out.data() + start);

    to[0] = 0x78;  // deflate, 32 KiB window
    to[1] = 0x01;  // no dictionary, fastest; the two bytes are a multiple of 31
    BitWriter bits(to + 2);
    bits.Put(1, 1);  // the last block
    bits.Put(2, 2);  // codes of its own
    bits.Put(std::uint32_t(symbolsSent - 257), 5);
    bits.Put(std::uint32_t(distancesSent - 1), 5);
    bits.Put(std::uint32_t(lengthsSent - 4), 4);
    for (int i = 0; i < lengthsSent; ++i)
        bits.Put(std::uint32_t(lengthLengths[std::size_t(kLengthOrder[i])]), 3);
    for (const LengthToken& t : lengthTokens) {
        const Code& c = lengthCodes[std::size_t(t.symbol)];
        bits.Put(c.bits, c.length);
        if (t.extraBits > 0) bits.Put(std::uint32_t(t.extra), t.extraBits);
    }
    // Each token in one put: its symbol's code, the length's extra bits and the distance's code
    // with its extra bits, the last two none for a literal.
    struct Bits {
        std::uint32_t bits;
        std::uint8_t codeLength;  // where the length's extra bits go
        std::uint8_t count;
    };
    std::array<Bits, kSymbols> symbolBits{};
    for (int s = 0; s < kSymbols; ++s) {
        const Code& c = symbols[std::size_t(s)];
        symbolBits[std::size_t(s)] = {
            c.bits, c.length, std::uint8_t(c.length + (s > 256 ? kLengthExtra[s - 257] : 0))};
    }
    const Code& byteBack = distances[0];
    const Code& rowBack = distances[std::size_t(rowCode)];
    const std::array<Bits, 3> backBits = {
        Bits{0, 0, 0}, Bits{byteBack.bits, byteBack.length, byteBack.length},
        Bits{rowBack.bits | std::uint32_t(int(rowStride) - kDistanceBase[std::size_t(rowCode)])
                                << rowBack.length,
             rowBack.length, std::uint8_t(rowBack.length + kDistanceExtra[std::size_t(rowCode)])}};
    for (const Token& t : list.tokens) {
        const Bits& s = symbolBits[t.symbol];
        const Bits& b = backBits[std::size_t(t.back)];
        bits.Put(s.bits | std::uint64_t(t.lengthExtra) << s.codeLength |
                     std::uint64_t(b.bits) << s.count,
                 s.count + b.count);
    }
    bits.Put(symbols[kEndOfBlock].bits, symbols[kEndOfBlock].length);
    std::uint8_t* end = bits.Flush();
    const std::uint32_t sum = Adler32({data.bytes.get(), data.size});
    for (int shift = 24; shift >= 0; shift -= 8)
        *end++ = std::uint8_t(sum >> shift);
    out.resize(start + size);
}

}  // namespace

std::uint32_t Adler32(std::span<const std::uint8_t> data, std::uint32_t adler) {
    constexpr std::uint64_t kBase = 65521;
    // The sums are taken modulo kBase at least this often, as zlib does, which keeps every
    // partial sum far inside 32 bits.
    constexpr std::size_t kMostBetweenReductions = 5552;
    std::uint64_t a = adler & 0xffff, b = adler >> 16;
    const std::uint8_t* p = data.data();
    for (std::size_t left = data.size(); left > 0;) {
        std::size_t n = std::min(left, kMostBetweenReductions);
        left -= n;
#ifdef __SSE2__
        // Per 16 bytes: a grows by their sum and b by 16 a plus each byte weighted by how
        // many of the 16 sums it enters (16 for the first, 1 for the last).
        if (const std::size_t blocks = n / 16; blocks > 0) {
            const __m128i zero = _mm_setzero_si128();
            const __m128i firstWeights = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
            const __m128i lastWeights = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
            __m128i sums = zero, sumsBefore = zero, weighted = zero;
            for (std::size_t k = 0; k < blocks; ++k, p += 16) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
                sumsBefore = _mm_add_epi32(sumsBefore, sums);
                sums = _mm_add_epi32(sums, _mm_sad_epu8(v, zero));
                weighted = _mm_add_epi32(weighted,
                                         _mm_madd_epi16(_mm_unpacklo_epi8(v, zero), firstWeights));
                weighted = _mm_add_epi32(weighted,
                                         _mm_madd_epi16(_mm_unpackhi_epi8(v, zero), lastWeights));
            }
            auto total = [](__m128i v) {
                alignas(16) std::uint32_t lanes[4];
                _mm_store_si128(reinterpret_cast<__m128i*>(lanes), v);
                return std::uint64_t(lanes[0]) + lanes[1] + lanes[2] + lanes[3];
            };
            b += 16 * blocks * a + 16 * total(sumsBefore) + total(weighted);
            a += total(sums);
            n -= blocks * 16;
        }
#endif
        for (; n > 0; --n) {
            a += *p++;
            b += a;
        }
        a %= kBase;
        b %= kBase;
    }
    return std::uint32_t(b << 16 | a);
}

std::string EncodePng(const IndexedPicture& p) {
    const int bits = BitsFor(p.palette.size());
    const std::size_t rowStride = (std::size_t(p.width) * bits + 7) / 8 + 1;

    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutU32(header, std::uint32_t(p.width));
    PutU32(header, std::uint32_t(p.height));
    // bit depth, colour type 3 (palette), compression, filter method, no interlace
    header += {char(bits), 3, 0, 0, 0};
    PutChunk(bytes, "IHDR", header);
    std::string palette;
    for (const Rgb& c : p.palette)
        palette += {char(c.r), char(c.g), char(c.b)};
    PutChunk(bytes, "PLTE", palette);
    if (p.dotsPerMeter > 0) {
        std::string resolution;
        PutU32(resolution, std::uint32_t(p.dotsPerMeter));
        PutU32(resolution, std::uint32_t(p.dotsPerMeter));
        resolution.push_back(1);  // per metre
        PutChunk(bytes, "pHYs", resolution);
    }
    // The image data is compressed straight into its chunk, its length filled in after.
    const std::size_t lengthAt = bytes.size();
    PutU32(bytes, 0);
    bytes.append("IDAT", 4);
    Deflate(FilteredRows(p, bits), rowStride, bytes);
    const auto length = std::uint32_t(bytes.size() - lengthAt - 8);
    for (int i = 0; i < 4; ++i)
        bytes[lengthAt + std::size_t(i)] = char(length >> (24 - 8 * i));
    const auto* typed = reinterpret_cast<const Bytef*>(bytes.data() + lengthAt + 4);
    PutU32(bytes, std::uint32_t(crc32(0, typed, uInt(length + 4))));
    PutChunk(bytes, "IEND", {});
    return bytes;
}

}  // namespace ov
