// The chooser of the edit mode: one item of a list, with colour swatches or mark pictures.
#pragma once

#include <QWidget>
#include <optional>

#include "platform/alerts.h"

namespace ov {

// Runs the chooser over parent; Enter or a double click chooses, Escape cancels.
std::optional<int> ShowChooser(QWidget* parent, const ChoiceList& list);

}  // namespace ov
