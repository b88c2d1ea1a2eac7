// CP932 conversion through the C library's iconv. "CP932" rather than "SHIFT_JIS": the
// latter maps 0x5C to the yen sign and rejects the NEC extensions that real files contain.
#include "io/cp932.h"

#include <iconv.h>

#include <cerrno>

namespace ov {

namespace {

// Converts the whole input or fails; an incomplete sequence at the end is a failure too.
std::optional<std::string> Convert(const char* to, const char* from, std::string_view in) {
    if (in.empty()) return std::string();
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;

    std::string out(in.size() * 3 + 16, '\0');
    char* src = const_cast<char*>(in.data());  // iconv does not write through it
    std::size_t srcLeft = in.size();
    std::size_t done = 0;
    bool ok = true;
    while (srcLeft > 0) {
        char* dst = out.data() + done;
        std::size_t dstLeft = out.size() - done;
        std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        done = out.size() - dstLeft;
        if (r != static_cast<std::size_t>(-1)) continue;
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        ok = false;  // EILSEQ: bad sequence, EINVAL: cut short
        break;
    }
    if (ok) {
        // Flush any shift state; neither side of these conversions has one, but be exact.
        char* dst = out.data() + done;
        std::size_t dstLeft = out.size() - done;
        if (iconv(cd, nullptr, nullptr, &dst, &dstLeft) == static_cast<std::size_t>(-1)) ok = false;
        done = out.size() - dstLeft;
    }
    iconv_close(cd);
    if (!ok) return std::nullopt;
    out.resize(done);
    return out;
}

// ASCII is the same in both, so the names most figures use need no conversion.
bool IsAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

std::optional<std::string> DecodeCp932(std::string_view bytes) {
    if (IsAscii(bytes)) return std::string(bytes);
    return Convert("UTF-8", "CP932", bytes);
}

std::optional<std::string> EncodeCp932(std::string_view utf8) {
    if (IsAscii(utf8)) return std::string(utf8);
    return Convert("CP932", "UTF-8", utf8);
}

bool IsUtf8(std::string_view bytes) {
    return Convert("UTF-16LE", "UTF-8", bytes).has_value();
}

std::optional<std::string> AsCp932Text(std::string_view utf8) {
    const std::optional<std::string> bytes = EncodeCp932(utf8);
    if (!bytes) return std::nullopt;
    return DecodeCp932(*bytes);
}

}  // namespace ov
