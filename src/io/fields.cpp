// NthField and FileTitle.
#include "io/fields.h"

#include "model/fixed_text.h"

namespace ov {

namespace {
constexpr std::size_t kSeparatorWindow = 99;  // separators at character 100 or later are not seen
}

std::string NthField(std::string_view text, std::string_view set, int n) {
    while (true) {
        // The window counts characters, so cut it at a character boundary.
        std::string_view window = text.substr(0, CharPrefixBytes(text, kSeparatorWindow));
        std::size_t p = window.find_first_of(set);
        if (p == std::string_view::npos) return n == 1 ? std::string(text) : std::string();
        if (n == 1) return std::string(text.substr(0, p));
        text = text.substr(p + 1);
        --n;
    }
}

std::string FileTitle(std::string_view path) {
    std::size_t p = path.find_last_of("\\:");
    return std::string(p == std::string_view::npos ? path : path.substr(p + 1));
}

}  // namespace ov
