// The Japanese messages that tell a teacher why a file could not be loaded, and the load of a
// file named when the program starts.
#pragma once

#include <string>
#include <string_view>

#include "io/construction_reader.h"

namespace ov {

class AppState;

// The message for a file that was not loaded: its name and what is wrong with it. Empty when
// the file was read.
std::string LoadRefusalMessage(const ReadResult& result);

// 「name」が見つかりません。
std::string MissingFileMessage(std::string_view fileName);

// The Japanese name of a field: "3番目の点のx座標", "手順の数".
std::string PlaceText(const ReadPlace& place);

// Loads a file named on the command line as the load command would. A file that does not
// exist is only reported: the window stays at "untitled" with its empty figure, since a
// mistyped name is no figure to work on. A blank path does nothing.
void LoadStartFile(AppState& app, const std::string& path);

}  // namespace ov
