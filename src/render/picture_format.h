// The picture files the program writes, told apart by their names' extensions.
#pragma once

#include <optional>
#include <string_view>

namespace ov {

enum class PictureFormat { Png, Svg, Pdf, Gif };

// The format the extension of path names, in either case; none for any other name.
std::optional<PictureFormat> PictureFormatOf(std::string_view path);

}  // namespace ov
