// Character counting and trimming for the fixed-width text fields.
#include "model/fixed_text.h"

namespace ov {

namespace {
// UTF-8 continuation bytes have the form 10xxxxxx. Counting only the other bytes counts code
// points.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
}  // namespace

std::size_t CharCount(std::string_view s) {
    std::size_t n = 0;
    for (char c : s)
        if (!IsContinuation(c)) ++n;
    return n;
}

// Returns the byte offset where character n + 1 starts. For "aあb" with n = 2, the result is 4: one
// byte for "a" and three for "あ". n = 0 gives 0.
std::size_t CharPrefixBytes(std::string_view s, std::size_t n) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!IsContinuation(s[i])) {
            if (chars == n) return i;
            ++chars;
        }
    }
    return s.size();
}

std::string_view TrimLeft(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    return s.substr(i);
}

std::string_view TrimRight(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ')
        --n;
    return s.substr(0, n);
}

std::string_view Trim(std::string_view s) {
    return TrimRight(TrimLeft(s));
}

// The text is cut first, then the count is taken on the cut text, so the padding never makes it
// longer than width.
std::string PadRight(std::string_view s, std::size_t width) {
    std::string out(s.substr(0, CharPrefixBytes(s, width)));
    std::size_t chars = CharCount(out);
    if (chars < width) out.append(width - chars, ' ');
    return out;
}

}  // namespace ov
