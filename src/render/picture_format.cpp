// Picture formats by extension.
#include "render/picture_format.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace ov {

std::optional<PictureFormat> PictureFormatOf(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.find_last_of('/');
    // A dot before the last slash belongs to a directory, so "dir.x/file" has no extension, and
    // neither has a name without a dot.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return std::nullopt;
    // The text after the last dot, lowercased: "a.PNG" gives png and "b.tar.gif" gives gif, while
    // "a." gives an empty extension that matches nothing.
    std::string ext(path.substr(dot + 1));
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static const std::pair<std::string_view, PictureFormat> kFormats[] = {
        {"png", PictureFormat::Png},
        {"svg", PictureFormat::Svg},
        {"pdf", PictureFormat::Pdf},
        {"gif", PictureFormat::Gif},
    };
    for (const auto& [name, format] : kFormats)
        if (ext == name) return format;
    return std::nullopt;
}

}  // namespace ov
