// The Japanese message that tells a teacher why a figure could not be saved.
#pragma once

#include <string>

#include "io/construction_file_writer.h"

namespace ov {

// The message for a figure that was not saved: the file, what went wrong and that the file
// there is unchanged. Empty when the figure was saved.
std::string SaveRefusalMessage(const WriteResult& result);

}  // namespace ov
