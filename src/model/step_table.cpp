// The table of step codes.
#include "model/step_table.h"

#include <array>

namespace ov {

namespace {

using F = StepFamily;
using C = CaptionRule;

// clang-format off
constexpr std::array kSteps{
    //        op                 code    family      inputs   outputs  caption
    StepInfo{StepOp::Unknown,   "",      F::None,    "",      "",      C::None},
    StepInfo{StepOp::P1,        "P1",    F::Point,   "PPP",   "P",     C::None},
    StepInfo{StepOp::P2,        "P2",    F::Point,   "PPP",   "P",     C::None},
    StepInfo{StepOp::P3,        "P3",    F::Point,   "PPP",   "P",     C::None},
    StepInfo{StepOp::P4,        "P4",    F::Point,   "PPP",   "P",     C::None},
    StepInfo{StepOp::P5,        "P5",    F::Point,   "PPP",   "P",     C::None},
    StepInfo{StepOp::P6,        "P6",    F::Point,   "PPP",   "P",     C::None},
    StepInfo{StepOp::PN,        "PN",    F::Point,   "PPNN",  "P",     C::None},
    StepInfo{StepOp::PEXT,      "PEXT",  F::Point,   "PPN",   "P",     C::None},
    StepInfo{StepOp::PT1,       "PT1",   F::Point,   "PPN",   "P",     C::None},
    StepInfo{StepOp::PT2,       "PT2",   F::Point,   "PL",    "P",     C::None},
    StepInfo{StepOp::PT3,       "PT3",   F::Point,   "PP",    "P",     C::None},
    StepInfo{StepOp::PT4,       "PT4",   F::Point,   "PC",    "P",     C::None},
    StepInfo{StepOp::POAdd,     "PO+",   F::Point,   "PP",    "P",     C::None},
    StepInfo{StepOp::POSub,     "PO-",   F::Point,   "PP",    "P",     C::None},
    StepInfo{StepOp::POMul,     "PO*",   F::Point,   "PP",    "P",     C::None},
    StepInfo{StepOp::PODiv,     "PO/",   F::Point,   "PP",    "P",     C::None},
    StepInfo{StepOp::POPow,     "PO^",   F::Point,   "PN",    "P",     C::None},
    StepInfo{StepOp::PORecip,   "PO-1",  F::Point,   "P",     "P",     C::None},
    StepInfo{StepOp::PXY,       "PXY",   F::Point,   "NN",    "P",     C::None},
    StepInfo{StepOp::PBND,      "PBND",  F::Point,   "",      "P",     C::None},
    StepInfo{StepOp::PC1,       "PC1",   F::Point,   "LL",    "P",     C::None},
    StepInfo{StepOp::PC2,       "PC2",   F::Point,   "LC",    "PP",    C::None},
    StepInfo{StepOp::PC3,       "PC3",   F::Point,   "CC",    "PP",    C::None},
    StepInfo{StepOp::L1,        "L1",    F::Line,    "PP",    "L",     C::Join2},
    StepInfo{StepOp::L2,        "L2",    F::Line,    "LP",    "L",     C::None},
    StepInfo{StepOp::L3,        "L3",    F::Line,    "LP",    "LP",    C::None},
    StepInfo{StepOp::L4,        "L4",    F::Line,    "L",     "L",     C::None},
    StepInfo{StepOp::L5,        "L5",    F::Line,    "PC",    "LL",    C::None},
    StepInfo{StepOp::L6,        "L6",    F::Line,    "CC",    "LL",    C::None},
    StepInfo{StepOp::L7,        "L7",    F::Line,    "CC",    "LL",    C::None},
    StepInfo{StepOp::L8,        "L8",    F::Line,    "PC",    "L",     C::None},
    StepInfo{StepOp::LH1,       "LH1",   F::Line,    "PPP",   "L",     C::None},
    StepInfo{StepOp::LH2,       "LH2",   F::Line,    "PPPNN", "L",     C::None},
    StepInfo{StepOp::C1,        "C1",    F::Circle,  "PN",    "C",     C::None},
    StepInfo{StepOp::C2,        "C2",    F::Circle,  "PP",    "C",     C::None},
    StepInfo{StepOp::C3,        "C3",    F::Circle,  "PPP",   "C",     C::None},
    StepInfo{StepOp::C4,        "C4",    F::Circle,  "L",     "C",     C::None},
    StepInfo{StepOp::C5,        "C5",    F::Circle,  "PPP",   "C",     C::None},
    StepInfo{StepOp::C6,        "C6",    F::Circle,  "PPP",   "C",     C::None},
    StepInfo{StepOp::C7,        "C7",    F::Circle,  "PPP",   "C",     C::None},
    StepInfo{StepOp::ND2P,      "ND2P",  F::Measure, "PP",    "N",     C::Join2},
    StepInfo{StepOp::ND2L,      "ND2L",  F::Measure, "LL",    "N",     C::DistLines},
    StepInfo{StepOp::ND2C,      "ND2C",  F::Measure, "CC",    "N",     C::DistCircles},
    StepInfo{StepOp::NDLC,      "NDLC",  F::Measure, "LC",    "N",     C::DistLineCircle},
    StepInfo{StepOp::NDPC,      "NDPC",  F::Measure, "PC",    "N",     C::DistPointCircle},
    StepInfo{StepOp::NDPL,      "NDPL",  F::Measure, "PL",    "N",     C::DistPointLine},
    StepInfo{StepOp::NA3Signed, "NA3+",  F::Measure, "PPP",   "N",     C::Angle3},
    StepInfo{StepOp::NA3P,      "NA3P",  F::Measure, "PPP",   "N",     C::Angle3},
    StepInfo{StepOp::NA3M,      "NA3M",  F::Measure, "PPP",   "N",     C::Angle3},
    StepInfo{StepOp::NA3Full,   "NA3*",  F::Measure, "PPP",   "N",     C::Angle3},
    StepInfo{StepOp::NAR3,      "NAR3",  F::Measure, "PPP",   "N",     C::Area3},
    StepInfo{StepOp::NARSigned, "NAR+",  F::Measure, "PPP",   "N",     C::Area3},
    StepInfo{StepOp::NA2L,      "NA2L",  F::Measure, "LL",    "N",     C::AngleLines},
    StepInfo{StepOp::NLC,       "NLC",   F::Measure, "C",     "N",     C::Circumference},
    StepInfo{StepOp::NRC,       "NRC",   F::Measure, "C",     "N",     C::Radius},
    StepInfo{StepOp::NSIN,      "NSIN",  F::Measure, "N",     "N",     C::Sin},
    StepInfo{StepOp::NCOS,      "NCOS",  F::Measure, "N",     "N",     C::Cos},
    StepInfo{StepOp::NTAN,      "NTAN",  F::Measure, "N",     "N",     C::Tan},
    StepInfo{StepOp::CALC,      "CALC",  F::Calc,    "",      "N",     C::Formula},
};
// clang-format on

constexpr bool RowsInEnumOrder() {
    // Walks every row and compares its op's enum value with its position. Row 0 must be Unknown
    // (value 0) and row 1 P1 (value 1), so a row inserted or moved out of order breaks the check.
    for (std::size_t i = 0; i < kSteps.size(); ++i)
        if (static_cast<std::size_t>(kSteps[i].op) != i) return false;
    return true;
}
// The table is constexpr, so the check runs at compile time and a misordered row stops the build
// instead of making InfoOf return another op's row.
static_assert(RowsInEnumOrder(), "InfoOf indexes the table by the enum value");

}  // namespace

// Leaves out row 0, the Unknown entry with its empty code, so callers only ever see real codes.
std::span<const StepInfo> StepTable() {
    // The span starts at the P1 row and holds size - 1 rows, still in enum order, so
    // StepTable()[i] is the row of the op whose value is i + 1.
    return {kSteps.data() + 1, kSteps.size() - 1};
}

StepOp ClassifyStepCode(std::string_view code) {
    // Trailing blanks are cut by moving n back, so "P1  " becomes "P1"; leading blanks stay, and "
    // P1" then matches nothing.
    std::size_t n = code.size();
    while (n > 0 && code[n - 1] == ' ')
        --n;
    code = code.substr(0, n);
    // An empty or all-blank code gives Unknown here, before the scan, since StepTable no longer
    // holds the empty Unknown row.
    if (code.empty()) return StepOp::Unknown;
    // A linear scan with an exact, case-sensitive comparison of the whole text, so "p1" gives
    // Unknown and "PO-" never matches the row "PO-1".
    for (const StepInfo& info : StepTable())
        if (info.code == code) return info.op;
    // No row matched, for example an unknown code such as "P7".
    return StepOp::Unknown;
}

// The table lists every enumerator from Unknown through CALC, and the static_assert keeps row i on
// op i.
const StepInfo& InfoOf(StepOp op) {
    // Direct indexing with no search and no bounds check. InfoOf(StepOp::Unknown) returns the
    // empty row, whose family is None.
    return kSteps[static_cast<std::size_t>(op)];
}

}  // namespace ov
