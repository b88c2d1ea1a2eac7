// orvanta-cli animate: a point moving by itself, written as an animated GIF.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "model/figure.h"
#include "ui/auto_motion.h"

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

// What orvanta-cli says when point cannot move as asked; empty for none.
std::string MotionRefusalText(MotionRefusal refusal, i16 point);

}  // namespace ov
