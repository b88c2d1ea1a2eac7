// orvanta-cli's numbers in arguments: the whole word, nothing before or after it.
#pragma once

#include <charconv>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "model/char_conv.h"

namespace ov {

template <class Number>
bool ParseNumber(std::string_view text, Number& value) {
    const char* end = text.data() + text.size();
    std::from_chars_result r;
    // Doubles through the one conversion header, which also serves C++ libraries without them.
    if constexpr (std::is_floating_point_v<Number>)
        r = FromChars(text.data(), end, value);
    else
        r = std::from_chars(text.data(), end, value);
    return r.ec == std::errc() && r.ptr == end;
}

}  // namespace ov
