// CP932 conversion through the tables generated from glibc's iconv ("CP932", not "SHIFT_JIS":
// the latter maps 0x5C to the yen sign and rejects the NEC extensions that real files
// contain). The tables make every build read the same files, whatever its C library offers.
#include "io/cp932.h"

#include <cstdint>
#include <vector>

#include "io/cp932_table.h"

namespace ov {

namespace {

constexpr std::uint32_t kNoCharacter = 0xFFFFFFFF;

// ASCII is the same in both, so the names most figures use need no conversion.
bool IsAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The next code point of well-formed UTF-8 at s[i], advancing i; kNoCharacter for an
// overlong form, a surrogate, a value beyond U+10FFFF or a sequence cut short.
std::uint32_t NextUtf8(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    int extra = 0;
    std::uint32_t cp = 0;
    std::uint32_t least = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1, cp = b0 & 0x1F, least = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, cp = b0 & 0x0F, least = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, cp = b0 & 0x07, least = 0x10000;
    } else {
        return kNoCharacter;
    }
    if (s.size() - i <= static_cast<std::size_t>(extra)) return kNoCharacter;
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return kNoCharacter;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) return kNoCharacter;
    i += extra + 1;
    return cp;
}

// The CP932 bytes of each code point of the Basic Multilingual Plane, big-endian; 0 for none
// (U+0000 is handled before the lookup).
const std::vector<std::uint16_t>& EncodeTable() {
    static const std::vector<std::uint16_t> table = [] {
        std::vector<std::uint16_t> t(0x10000, 0);
        for (int b = 1; b < 256; ++b)
            if (cp932::kSingle[b] != cp932::kNotSingle && t[cp932::kSingle[b]] == 0)
                t[cp932::kSingle[b]] = static_cast<std::uint16_t>(b);
        for (int lead = 0; lead < 256; ++lead) {
            const int row = cp932::kLeadRow[lead];
            if (row == cp932::kNoRow) continue;
            for (int k = 0; k < cp932::kTrailCount; ++k) {
                const std::uint16_t cp = cp932::kDouble[row * cp932::kTrailCount + k];
                if (cp != 0 && t[cp] == 0)
                    t[cp] = static_cast<std::uint16_t>(lead << 8 | (cp932::kTrailFirst + k));
            }
        }
        for (const cp932::EncodeException& e : cp932::kEncodeExceptions)
            t[e.codePoint] = e.bytes;
        return t;
    }();
    return table;
}

}  // namespace

std::optional<std::string> DecodeCp932(std::string_view bytes) {
    if (IsAscii(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() * 3 / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (cp932::kSingle[b] != cp932::kNotSingle) {
            AppendUtf8(out, cp932::kSingle[b]);
            continue;
        }
        const int row = cp932::kLeadRow[b];
        if (row == cp932::kNoRow || i + 1 == bytes.size()) return std::nullopt;  // cut short
        const int trail = static_cast<unsigned char>(bytes[++i]) - cp932::kTrailFirst;
        if (trail < 0 || trail >= cp932::kTrailCount) return std::nullopt;
        const std::uint16_t cp = cp932::kDouble[row * cp932::kTrailCount + trail];
        if (cp == 0) return std::nullopt;
        AppendUtf8(out, cp);
    }
    return out;
}

std::optional<std::string> EncodeCp932(std::string_view utf8) {
    if (IsAscii(utf8)) return std::string(utf8);
    const std::vector<std::uint16_t>& table = EncodeTable();
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::uint32_t cp = NextUtf8(utf8, i);
        if (cp == 0) {
            out += '\0';
            continue;
        }
        if (cp > 0xFFFF || table[cp] == 0) return std::nullopt;
        if (table[cp] > 0xFF) out += static_cast<char>(table[cp] >> 8);
        out += static_cast<char>(table[cp] & 0xFF);
    }
    return out;
}

bool IsUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();)
        if (NextUtf8(bytes, i) == kNoCharacter) return false;
    return true;
}

std::optional<std::string> AsCp932Text(std::string_view utf8) {
    const std::optional<std::string> bytes = EncodeCp932(utf8);
    if (!bytes) return std::nullopt;
    return DecodeCp932(*bytes);
}

}  // namespace ov
