// std::from_chars for double where the C++ library lacks it (libc++ of emscripten 3.1.6),
// forced into the sources that call it directly; the core itself calls ov::FromChars.
#pragma once

#include <charconv>

#include "model/char_conv.h"

namespace std {
#if !defined(__cpp_lib_to_chars)
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return ov::FromChars(first, last, value);
}
#endif
}  // namespace std
