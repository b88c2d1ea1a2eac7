// Compile-time checks of the record layout against the records it describes.
#include "model/record_layout.h"

#include <type_traits>
#include <utility>

namespace ov {
namespace {

template <class T>
struct IsFixedText : std::false_type {};
template <int W>
struct IsFixedText<FixedText<W>> : std::true_type {};

template <class M>
constexpr FieldType TypeOf() {
    using V = std::remove_cvref_t<M>;
    if constexpr (std::is_same_v<V, double>) return FieldType::Real;
    if constexpr (std::is_same_v<V, Vec2>) return FieldType::Pair;
    if constexpr (std::is_same_v<V, i16>) return FieldType::Whole;
    if constexpr (IsFixedText<V>::value) return FieldType::Name;
    if constexpr (std::is_same_v<
                      V, std::tuple<FixedText<kNumberNameWidth>&, FixedText<kFormulaWidth>&>>)
        return FieldType::NameFormula;
    return static_cast<FieldType>(255);  // no type the file knows
}

template <class M>
constexpr int WidthOf() {
    using V = std::remove_cvref_t<M>;
    if constexpr (TypeOf<M>() == FieldType::Name) return V::kWidth;
    if constexpr (TypeOf<M>() == FieldType::NameFormula) return kNumberNameWidth;
    return 0;
}

// Every row's type and width are those of its member, the lines start at 1 and follow each
// other, and only whole numbers are left out of the older variant.
template <class Rec, class Fields>
constexpr bool Describes(const Fields& fields) {
    bool ok = true;
    int line = 1;
    std::apply(
        [&](const auto&... row) {
            ((ok = ok && row.spec.type == TypeOf<decltype(row.member(std::declval<Rec&>()))>() &&
                   row.spec.width == WidthOf<decltype(row.member(std::declval<Rec&>()))>() &&
                   (row.spec.line == line || row.spec.line == line + 1) &&
                   (!row.spec.newerOnly || row.spec.type == FieldType::Whole),
              line = row.spec.line),
             ...);
        },
        fields);
    return ok;
}

static_assert(Describes<NumberRec>(kNumberFields));
static_assert(Describes<PointRec>(kPointFields));
static_assert(Describes<LineRec>(kLineFields));
static_assert(Describes<CircleRec>(kCircleFields));

}  // namespace
}  // namespace ov
