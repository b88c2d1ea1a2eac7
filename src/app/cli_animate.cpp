// orvanta-cli animate: its options.
#include "app/cli_animate.h"

#include <algorithm>

#include "app/cli_numbers.h"

namespace ov {

namespace {

// Parses the whole word as an int and accepts it only within low..high inclusive. Trailing
// characters or an out-of-range value give false, though value may already hold the parsed number.
bool ParseWhole(std::string_view text, int low, int high, int& value) {
    return ParseNumber(text, value) && value >= low && value <= high;
}

}  // namespace

// --point, --frames and --delay take one word after the name, or none when the name is the last
// word. --path takes every following word that parses as a number, so "--path 1 2 3 --frames"
// gives 4.
std::size_t AnimateOptionLength(std::span<const std::string> args) {
    if (args.empty()) return 0;
    if (args[0] == "--point" || args[0] == "--frames" || args[0] == "--delay")
        return std::min<std::size_t>(2, args.size());
    if (args[0] != "--path") return 0;
    std::size_t n = 1;
    double v = 0;
    while (n < args.size() && ParseNumber(args[n], v))
        ++n;
    return n;
}

bool ParseAnimateOptions(std::span<const std::string> options, AnimateOptions& o,
                         std::string& why) {
    for (std::size_t i = 0; i < options.size();) {
        // Every position reached must start a recognised option, so n is at least 1 and each step
        // moves past one whole option.
        const std::size_t n = AnimateOptionLength(options.subspan(i));
        const std::string& name = options[i];
        const std::span<const std::string> args = options.subspan(i + 1, n - 1);
        int whole = 0;
        if (name == "--path") {
            // Coordinates come in X Y pairs, at least one pair: "--path 1 2 3" is refused.
            if (args.size() < 2 || args.size() % 2 != 0) {
                why = "--path needs world coordinates X1 Y1 [X2 Y2 ...] in pairs";
                return false;
            }
            // A later --path replaces the path of an earlier one.
            o.path.clear();
            for (std::size_t k = 0; k < args.size(); k += 2) {
                Vec2 v;
                // AnimateOptionLength has already accepted each of these words as a number, so
                // these results are not checked.
                ParseNumber(args[k], v.x);
                ParseNumber(args[k + 1], v.y);
                o.path.push_back(v);
            }
        } else if (args.size() != 1) {
            why = name + " needs an argument";
            return false;
        } else if (name == "--point") {
            // The upper bound is the largest i16, so the cast below keeps the value.
            if (!ParseWhole(args[0], 1, 32767, whole)) {
                why = "--point needs a point index from 1";
                return false;
            }
            o.point = static_cast<i16>(whole);
        } else if (name == "--frames") {
            if (!ParseWhole(args[0], 1, 10000, whole)) {
                why = "--frames needs a number of frames from 1 to 10000";
                return false;
            }
            o.frames = whole;
        } else if (!ParseWhole(args[0], 0, 65535, o.delayCs)) {
            why = "--delay needs hundredths of a second from 0 to 65535";
            return false;
        }
        i += n;
    }
    // A point of 0 means --point was never given. Repeated options keep the last value.
    if (o.point == 0) {
        why = "animate needs --point I, the point to move";
        return false;
    }
    return true;
}

// MotionRefusal::None falls through the switch to the empty string.
std::string MotionRefusalText(MotionRefusal refusal, i16 point) {
    const std::string which = "point " + std::to_string(point);
    switch (refusal) {
        case MotionRefusal::None:
            break;
        case MotionRefusal::NoSuchPoint:
            return which + " is not a point of the figure";
        case MotionRefusal::NeedsPath:
            return which + " is free: --path X1 Y1 X2 Y2 ... says where it goes";
        case MotionRefusal::CannotMove:
            return which + " cannot move: it is bound to a point or to an undefined object";
    }
    return {};
}

}  // namespace ov
