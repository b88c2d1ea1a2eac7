// Conversion between the CP932 (Shift-JIS) bytes of construction files and UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ov {

// The UTF-8 text of CP932 bytes; nothing when a byte sequence is invalid or cut short.
std::optional<std::string> DecodeCp932(std::string_view bytes);

// The CP932 bytes of a UTF-8 text; nothing when the text is not valid UTF-8 or holds a
// character CP932 cannot write.
std::optional<std::string> EncodeCp932(std::string_view utf8);

// Whether the bytes are well-formed UTF-8.
bool IsUtf8(std::string_view bytes);

// A UTF-8 text as its CP932 form decodes again, so that a text read from a UTF-8 file is the
// one its CP932 twin gives; nothing when a character has no CP932 form.
std::optional<std::string> AsCp932Text(std::string_view utf8);

}  // namespace ov
