// The construction choices: Japanese texts for every step code, in the words of a maths class.
#include "model/construction_choices.h"

#include <array>

namespace ov {
namespace {

using M = ChoiceMenu;
using O = StepOp;
using CC = ConstructionChoice;

// clang-format off
constexpr auto kChoices = std::to_array<CC>({
    // menu        op            text
    {M::Point,   O::Unknown,   "自由点(クリックした位置)"},
    {M::Point,   O::PBND,      "直線・円の上を動く点"},
    {M::Point,   O::PN,        "中点", LineFull, 1, 1},
    {M::Point,   O::PN,        "m:n に内分する点(符号が異なれば外分)"},
    {M::Point,   O::PEXT,      "線分ABの延長上の点(Bから AB の t 倍先)"},
    {M::Point,   O::P1,        "外心"},
    {M::Point,   O::P2,        "内心"},
    {M::Point,   O::P3,        "重心"},
    {M::Point,   O::P4,        "垂心"},
    {M::Point,   O::P5,        "傍心(1つ目の頂点の角の内部にあるもの)"},
    {M::Point,   O::P6,        "九点円の中心"},
    {M::Point,   O::L3,        "垂線の足(垂線も引く)"},
    {M::Point,   O::PC1,       "2直線の交点"},
    {M::Point,   O::PC2,       "直線と円の交点"},
    {M::Point,   O::PC3,       "2円の交点"},
    {M::Point,   O::PT1,       "回転移動した点(中心と角度)"},
    {M::Point,   O::PT2,       "直線について対称な点"},
    {M::Point,   O::PT3,       "点について対称な点"},
    {M::Point,   O::PT4,       "円について反転した点"},
    {M::Point,   O::PXY,       "座標 (x, y) の点"},
    {M::Line,    O::L1,        "2点を通る直線"},
    {M::Line,    O::L2,        "平行線(直線と通る点)"},
    {M::Line,    O::L3,        "垂線(直線と通る点)"},
    {M::Line,    O::L4,        "垂直二等分線"},
    {M::Line,    O::LH1,       "角の二等分線(点, 頂点, 点)"},
    {M::Line,    O::LH2,       "角の n 等分線(点, 頂点, 点, n, m番目 0ですべて)"},
    {M::Line,    O::L5,        "点から円への接線"},
    {M::Line,    O::L6,        "2円の共通外接線"},
    {M::Line,    O::L7,        "2円の共通内接線"},
    {M::Line,    O::L8,        "極線(点と円)"},
    {M::Segment, O::L1,        "2点を結ぶ線分", LineSegment},
    {M::Ray,     O::L1,        "点から点へ向かう半直線", LineRayFromP1},
    {M::Ray,     O::LH1,       "角の二等分線(頂点からの半直線)", LineRayFromP1},
    {M::Circle,  O::C2,        "中心と通る点で決まる円"},
    {M::Circle,  O::C1,        "中心と半径で決まる円"},
    {M::Circle,  O::C3,        "3点を通る円(外接円)"},
    {M::Circle,  O::C4,        "線分を直径とする円"},
    {M::Circle,  O::C5,        "内接円"},
    {M::Circle,  O::C6,        "傍接円(1つ目の頂点の角の内部にあるもの)"},
    {M::Circle,  O::C7,        "九点円"},
    {M::Complex, O::POAdd,     "和 z + w"},
    {M::Complex, O::POSub,     "差 z - w"},
    {M::Complex, O::POMul,     "積 z × w"},
    {M::Complex, O::PODiv,     "商 z ÷ w"},
    {M::Complex, O::POPow,     "累乗 z の n 乗"},
    {M::Complex, O::PORecip,   "逆数 1 / z"},
    {M::Measure, O::ND2P,      "2点間の距離"},
    {M::Measure, O::NDPL,      "点と直線の距離"},
    {M::Measure, O::NDPC,      "点と円の距離"},
    {M::Measure, O::ND2L,      "平行な2直線の距離"},
    {M::Measure, O::NDLC,      "直線と円の距離"},
    {M::Measure, O::ND2C,      "2円の距離"},
    {M::Measure, O::NA3P,      "角の大きさ ∠ABC(0°～180°)"},
    {M::Measure, O::NA3M,      "角の大きさ ∠ABC(0°～180°, 上と同じ値)"},
    {M::Measure, O::NA3Signed, "有向角 ∠ABC(左回りが正)"},
    {M::Measure, O::NA3Full,   "左回りの角 ∠ABC(0°～360°)"},
    {M::Measure, O::NA2L,      "2直線のなす角"},
    {M::Measure, O::NAR3,      "三角形の面積"},
    {M::Measure, O::NARSigned, "三角形の符号付き面積(左回りが正)"},
    {M::Measure, O::NLC,       "円周の長さ"},
    {M::Measure, O::NRC,       "円の半径"},
    {M::Measure, O::NSIN,      "sin(角度は度)"},
    {M::Measure, O::NCOS,      "cos(角度は度)"},
    {M::Measure, O::NTAN,      "tan(角度は度)"},
    {M::Calc,    O::CALC,      "式で計算する(例: N1*N2)"},
});
// clang-format on

struct Role {
    // The step whose slot has a role of its own; one op may have several rows, one per slot.
    StepOp op;
    int slot;  // 0-based
    // The word shown for the slot, as the teacher sees it.
    std::string_view text;
};

// clang-format off
constexpr auto kRoles = std::to_array<Role>({
    {O::NA3Signed, 1, "角の頂点"}, {O::NA3P, 1, "角の頂点"}, {O::NA3M, 1, "角の頂点"},
    {O::NA3Full, 1, "角の頂点"},   {O::LH1, 1, "角の頂点"},  {O::LH2, 1, "角の頂点"},
    {O::PT1, 0, "回す点"},         {O::PT1, 1, "回転の中心"}, {O::PT1, 2, "回す角度(度)"},
    {O::PT3, 0, "移す点"},         {O::PT3, 1, "対称の中心"},
    {O::C1, 0, "円の中心"},        {O::C1, 1, "半径"},
    {O::C2, 0, "円の中心"},        {O::C2, 1, "円が通る点"},
    {O::PEXT, 2, "延ばす割合 t"},  {O::PN, 2, "比の m"},      {O::PN, 3, "比の n"},
    {O::LH2, 3, "等分する数 n"},   {O::LH2, 4, "何番目の線か(0ですべて)"},
    {O::POPow, 1, "指数 n"},
});
// clang-format on

}  // namespace

// Searches kRoles from the start and returns the first row matching both op and slot. For example,
// PT1 with slot 2 finds "回す角度(度)". Slots count from 0, so the roles of PN at 2 and 3 are its third
// and fourth slots.
std::string_view SlotRole(StepOp op, int slot) {
    for (const Role& r : kRoles)
        if (r.op == op && r.slot == slot) return r.text;
    // No row matched, so the slot has no role word and the view is empty.
    return {};
}

// The span views a namespace-scope constexpr array, so it stays valid for the whole run. Rows come
// in table order, which is the menu grouping and display order.
std::span<const ConstructionChoice> ConstructionChoices() {
    return kChoices;
}

// Each enumerator has its own title.
std::string_view ChoiceMenuTitle(ChoiceMenu menu) {
    switch (menu) {
        case M::Point:
            return "点の作図";
        case M::Line:
            return "直線の作図";
        case M::Segment:
            return "線分の作図";
        case M::Ray:
            return "半直線の作図";
        case M::Circle:
            return "円の作図";
        case M::Complex:
            return "複素数としての点";
        case M::Measure:
            return "測定";
        case M::Calc:
            return "計算";
    }
    // Reached only for a value outside the enumerators, such as one cast from a stray number.
    return "";
}

// Each field that differs from the kNoFixed sentinel adds one, through bool-to-int conversion. The
// midpoint row sets both fields to 1, so it gives 2. A fixed value of 0 still counts, because only
// the sentinel means none.
int FixedSlots(const ConstructionChoice& c) {
    return (c.fixed1 != CC::kNoFixed) + (c.fixed2 != CC::kNoFixed);
}

// The step's input count less its fixed numbers. For example, if PN lists four inputs, the
// midpoint row leaves 4 - 2 = 2 points to pick.
int PickedSlots(const ConstructionChoice& c) {
    // A free point has no step, and PBND's input list does not include the click. Without this
    // early return, the general formula would give them 0 or less.
    if (c.op == O::Unknown || c.op == O::PBND) return 1;  // the click itself
    return static_cast<int>(InfoOf(c.op).inputs.size()) - FixedSlots(c);
}

}  // namespace ov
