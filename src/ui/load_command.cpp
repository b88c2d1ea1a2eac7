// The load command's work between the dialog and the drawing.
#include "ui/load_command.h"

#include "engine/captions.h"

namespace ov {

ReadResult LoadConstructionFile(Figure& fig, Settings& settings, const std::string& path,
                                Alerts& alerts) {
    if (fig.MaxOfObj != settings.MaxOfObj) ResetFigure(fig, settings.MaxOfObj);
    ReadResult result = LoadConstructionInto(fig, path, alerts);
    if (result.status == ReadResult::Status::Failed) return result;
    settings.CurrentFile = path;
    NameMeasuredObjects(fig);
    return result;
}

}  // namespace ov
