// orvanta-cli animate: a point moving by itself, written as an animated GIF.
#pragma once

#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "app/cli_render.h"
#include "model/figure.h"
#include "ui/headless_app.h"

namespace ov {

// The options of animate besides the actions: the point, the number of frames, the time each
// frame shows and the path a free point walks.
struct AnimateOptions {
    i16 point = 0;
    int frames = 60;
    int delayCs = 5;
    std::vector<Vec2> path;
};

// How many of the arguments from args[0] on are one option of animate, its name included:
// 0 when args[0] is none. --path takes the numbers that follow it.
std::size_t AnimateOptionLength(std::span<const std::string> args);

// Reads the options AnimateOptionLength found, in order; false with the reason otherwise.
bool ParseAnimateOptions(std::span<const std::string> options, AnimateOptions& o, std::string& why);

// Loads the figure with load onto a picture the size of the drawing area, then moves the
// point one drag step per frame and writes every frame to path as a looping GIF in the 16
// colours of the style's palette. Exit status 0 written, 1 not loaded or not written, 2 when
// the point cannot move as asked (usage is then the reason).
int AnimateGif(const std::string& path, PictureStyle style, const AnimateOptions& o,
               std::ostream& err, std::string& usage,
               const std::function<bool(HeadlessApp&)>& load);

}  // namespace ov
