// The computed figure as one JSON object, as orvanta-cli prints it.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/figure.h"
#include "model/settings.h"
#include "platform/alerts.h"

namespace ov {

nlohmann::ordered_json FigureToJson(const Figure& fig, const Settings& settings,
                                    const std::vector<std::string>& panel,
                                    const RecordingAlerts& alerts);

}  // namespace ov
