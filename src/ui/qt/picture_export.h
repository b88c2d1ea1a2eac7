// "画像として保存": the picture of the drawing area as a file.
#pragma once

#include <string>

#include "render/picture_format.h"
#include "ui/app_state.h"

namespace ov {

// Draws the figure as a full redraw shows it, at the drawing area's size and in the classic
// style, and writes it to path in format; the figure itself is left as it is.
bool WriteAreaPicture(const AppState& app, const std::string& path, PictureFormat format,
                      std::string& why);

}  // namespace ov
