// Text splitting shared by the reader, the formulas and the captions; the file title.
#pragma once

#include <string>
#include <string_view>

namespace ov {

// The n-th field (1-based) of text split at any character of set. A separator is seen only
// within the first 99 characters of the text searched at each level.
std::string NthField(std::string_view text, std::string_view set, int n);

// The number at the start of text, read leniently: blanks anywhere are skipped, an optional
// sign, digits, a fraction and an exponent; no number gives 0.
double LenientNumber(std::string_view text);

// The part of a path after its last "\", ":" or "/": the file name with its extension.
std::string FileTitle(std::string_view path);

}  // namespace ov
