// The file fields of the four object records, written once: for each field the line of the
// record it stands on, its type and width, and the member that holds it. The construction file
// reader and writer, the JSON output and the tests' file writer all walk these tables.
#pragma once

#include <string_view>
#include <tuple>

#include "model/figure.h"

namespace ov {

// A field as the file stores it; names the field in messages about a file. Kind and Index are
// the two halves of a step slot, the others fields of the object records.
enum class RecordField : unsigned char {
    None,
    Value,
    Chk,
    Text,
    Attr,
    X,
    Y,
    Color,
    LocusColor,
    Attr1,
    Attr2,
    BindKind,
    BindIndex,
    Param,
    Name,
    P1X,
    P1Y,
    P2X,
    P2Y,
    LineKind,
    DirX,
    DirY,
    CenterX,
    CenterY,
    Radius,
    Kind,
    Index,
};

enum class FieldType : unsigned char {
    Real,         // a double
    Pair,         // two doubles, x then y on one line: the field and the one after it
    Whole,        // a 16-bit whole number
    Name,         // a quoted text of up to `width` characters
    NameFormula,  // a number's name and formula as one quoted text "name@formula"
};

struct FieldSpec {
    RecordField field;
    std::string_view key;  // the member's name, as the JSON output gives it
    int line;              // the line of the record the field stands on, from 1
    FieldType type;
    int width;       // characters of a text (of the name, for NameFormula); 0 for numbers
    bool newerOnly;  // only the newer variant of the format stores it
};

// One row: the field and how to reach it in any record with these member names, so that the
// tests' descriptions of files (whose whole numbers are wider than 16 bits) share the table.
template <class Member>
struct FieldRow {
    FieldSpec spec;
    Member member;  // member(record) is a reference to the field
};

template <class Member>
constexpr FieldRow<Member> Row(RecordField field, std::string_view key, int line, FieldType type,
                               int width, Member member, bool newerOnly = false) {
    return {{field, key, line, type, width, newerOnly}, member};
}

namespace layout {

using F = RecordField;
using T = FieldType;

// The number's name and formula, which the file joins into one text.
inline constexpr auto kNameAndFormula = [](auto& r) { return std::tie(r.name, r.formula); };
constexpr bool kNewerOnly = true;

// clang-format off
// A member of any record that has it.
#define OV_MEMBER(m) [](auto& r) -> auto& { return r.m; }

inline constexpr std::tuple kNumberFields{
    //  field          key           line type           width             member
    Row(F::Value,      "value",      1,  T::Real,        0,                OV_MEMBER(value)),
    Row(F::Chk,        "chk",        1,  T::Whole,       0,                OV_MEMBER(chk)),
    Row(F::Text,       "name",       1,  T::NameFormula, kNumberNameWidth, kNameAndFormula),
    Row(F::Attr,       "attr",       2,  T::Whole,       0,                OV_MEMBER(attr),
        kNewerOnly),
};

inline constexpr std::tuple kPointFields{
    Row(F::X,          "x",          1,  T::Real,        0,                OV_MEMBER(x)),
    Row(F::Y,          "y",          1,  T::Real,        0,                OV_MEMBER(y)),
    Row(F::Color,      "color",      2,  T::Whole,       0,                OV_MEMBER(color)),
    Row(F::LocusColor, "locusColor", 3,  T::Whole,       0,                OV_MEMBER(locusColor)),
    Row(F::Chk,        "chk",        4,  T::Whole,       0,                OV_MEMBER(chk)),
    Row(F::Attr1,      "attr1",      5,  T::Whole,       0,                OV_MEMBER(attr1)),
    Row(F::Attr2,      "attr2",      6,  T::Whole,       0,                OV_MEMBER(attr2)),
    Row(F::BindKind,   "bindKind",   7,  T::Whole,       0,                OV_MEMBER(bindKind)),
    Row(F::BindIndex,  "bindIndex",  7,  T::Whole,       0,                OV_MEMBER(bindIndex)),
    Row(F::Param,      "param",      8,  T::Real,        0,                OV_MEMBER(param)),
    Row(F::Name,       "name",       9,  T::Name,        kObjNameWidth,    OV_MEMBER(name)),
};

inline constexpr std::tuple kLineFields{
    Row(F::P1X,        "p1",         1,  T::Pair,        0,                OV_MEMBER(p1)),
    Row(F::P2X,        "p2",         2,  T::Pair,        0,                OV_MEMBER(p2)),
    Row(F::Chk,        "chk",        3,  T::Whole,       0,                OV_MEMBER(chk)),
    Row(F::LineKind,   "lineKind",   4,  T::Whole,       0,                OV_MEMBER(lineKind)),
    Row(F::DirX,       "dir",        5,  T::Pair,        0,                OV_MEMBER(dir)),
    Row(F::Color,      "color",      6,  T::Whole,       0,                OV_MEMBER(color)),
    Row(F::LocusColor, "locusColor", 7,  T::Whole,       0,                OV_MEMBER(locusColor)),
    Row(F::Name,       "name",       8,  T::Name,        kObjNameWidth,    OV_MEMBER(name)),
};

inline constexpr std::tuple kCircleFields{
    Row(F::CenterX,    "center",     1,  T::Pair,        0,                OV_MEMBER(center)),
    Row(F::Radius,     "radius",     2,  T::Real,        0,                OV_MEMBER(radius)),
    Row(F::Chk,        "chk",        3,  T::Whole,       0,                OV_MEMBER(chk)),
    Row(F::Color,      "color",      4,  T::Whole,       0,                OV_MEMBER(color)),
    Row(F::LocusColor, "locusColor", 5,  T::Whole,       0,                OV_MEMBER(locusColor)),
    Row(F::Name,       "name",       6,  T::Name,        kObjNameWidth,    OV_MEMBER(name)),
};
// clang-format on

#undef OV_MEMBER

}  // namespace layout

using layout::kCircleFields;
using layout::kLineFields;
using layout::kNumberFields;
using layout::kPointFields;

// The second field of a pair: "p1 y" after "p1 x".
constexpr RecordField PairSecond(RecordField first) {
    return static_cast<RecordField>(static_cast<unsigned char>(first) + 1);
}

// Calls visit(spec, member) for every field of rec in the file's order, until a call returns
// false; true when every call did. rec may be const.
template <class Fields, class Rec, class Visit>
constexpr bool ForEachField(const Fields& fields, Rec& rec, Visit&& visit) {
    return std::apply([&](const auto&... row) { return (visit(row.spec, row.member(rec)) && ...); },
                      fields);
}

// Calls visit(kind, table, fields) for the four object tables in the file's order, until a call
// returns false. fig may be const.
template <class Fig, class Visit>
constexpr bool ForEachObjectTable(Fig& fig, Visit&& visit) {
    return visit(KindNumber, fig.Numbers, kNumberFields) &&
           visit(KindPoint, fig.Points, kPointFields) && visit(KindLine, fig.Lines, kLineFields) &&
           visit(KindCircle, fig.Circles, kCircleFields);
}

}  // namespace ov
