// Loading a construction file the way the load command does, without the dialog.
#pragma once

#include <string>

#include "io/construction_reader.h"
#include "model/figure.h"
#include "model/settings.h"
#include "platform/alerts.h"

namespace ov {

// Reads path into a fresh figure and captions the measured objects; the full redraw follows. A
// missing file leaves the empty, freshly reset figure; any other failure leaves the figure and
// CurrentFile as they were, so a bad file never costs the teacher the figure on screen.
ReadResult LoadConstructionFile(Figure& fig, Settings& settings, const std::string& path,
                                Alerts& alerts);

}  // namespace ov
