// The step codes: one row per code with its family, slot kinds and caption rule.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace ov {

// Stable values; every family dispatches on these with one switch.
// clang-format off
enum class StepOp : std::uint8_t {
    Unknown = 0,
    // points
    P1, P2, P3, P4, P5, P6, PN, PEXT, PT1, PT2, PT3, PT4,
    POAdd, POSub, POMul, PODiv, POPow, PORecip, PXY, PBND,
    // intersections
    PC1, PC2, PC3,
    // lines
    L1, L2, L3, L4, L5, L6, L7, L8, LH1, LH2,
    // circles
    C1, C2, C3, C4, C5, C6, C7,
    // measurements
    ND2P, ND2L, ND2C, NDLC, NDPC, NDPL, NA3Signed, NA3P, NA3M, NA3Full,
    NAR3, NARSigned, NA2L, NLC, NRC, NSIN, NCOS, NTAN,
    // formula
    CALC,
};
// clang-format on

enum class StepFamily : std::uint8_t { None, Measure, Point, Line, Circle, Calc };

// How the value panel captions the first output of a step.
enum class CaptionRule : std::uint8_t {
    None,
    Join2,            // A B
    DistLines,        // 距離(直線l, 直線m)
    DistCircles,      // 距離(円c, 円d)
    DistLineCircle,   // 距離(直線l, 円c)
    DistPointCircle,  // 距離(P, 円c)
    DistPointLine,    // 距離(P, 直線l)
    Angle3,           // ∠ABC
    Area3,            // ΔABC
    AngleLines,       // 角度(直線l, 直線m)
    Circumference,    // 円cの円周
    Radius,           // 円cの半径
    Sin,
    Cos,
    Tan,
    Formula,  // built from the formula text
};

struct StepInfo {
    StepOp op;
    std::string_view code;
    StepFamily family;
    std::string_view inputs;  // one letter per slot: N number, P point, L line, C circle
    std::string_view outputs;
    CaptionRule caption;
};

// All known codes, in the order of StepOp.
std::span<const StepInfo> StepTable();

// The operation of a code as stored (trailing blanks are removed, the match is exact and
// case-sensitive); Unknown when no row matches.
StepOp ClassifyStepCode(std::string_view code);
const StepInfo& InfoOf(StepOp op);

}  // namespace ov
