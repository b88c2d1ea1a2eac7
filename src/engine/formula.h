// Formulas of "CALC" steps: operands by marker and index, five binary operators, no brackets.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/figure.h"

namespace ov {

// Variables x0..x50 of the rewritten expression. A formula of n operators uses 2n + 1 of
// them, so 24 operators is the most a formula can have.
constexpr int kVarCount = 51;
constexpr int kMaxFormulaOperators = 24;
using VarValues = std::array<double, kVarCount>;

// Every occurrence of one of these characters is a binary operator.
constexpr std::string_view kFormulaOperators = "+-*/^";
// Applied in this order, each from left to right.
constexpr std::string_view kFormulaPriority = "^/*-+";

constexpr bool IsFormulaOperator(char c) {
    return kFormulaOperators.find(c) != std::string_view::npos;
}

// The index an operand names: leading blanks and the marker character are dropped, the
// number that follows is read leniently (blanks skipped, reading stops at the first character
// that cannot continue it, none gives 0) and rounded half to even. -1 when the number does
// not fit 16 bits, so that it lies outside every table.
i16 OperandIndex(std::string_view token);

// One operation: "/" by less than 0.01 in magnitude gives 0.
double ApplyFormulaOperator(double a, char op, double b);

// Text routines of the rewriting evaluator.
int CountOperators(std::string_view text);
// Non-overlapping occurrences of t, scanning left to right.
int CountOccurrences(std::string_view text, std::string_view t);
// 1-based position of the n-th occurrence of t; the last one when there are fewer than n or
// n is 0; 0 when there is none.
int NthOccurrence(std::string_view text, std::string_view t, int n);

// The next operation of a rewritten expression: left operand, operator, right operand. The
// operator is the leftmost of the highest priority present.
std::string NextReduction(std::string_view text);
// The value of one reduction over the variables; NaN when an operand names no variable.
double ApplyOperator(std::string_view reduction, const VarValues& values);
// Evaluates an expression over variables "x1", "x2", ... by rewriting it one operation at a
// time, each result going to the next free variable. NaN when the variables run out.
double EvalExpression(std::string_view text, VarValues& values);

// The value of a formula over the numbers of the figure, evaluated in place without touching
// the heap. Empty when it cannot be evaluated soundly: blanks only, more than 24 operators, an
// operand index outside Numbers, or a non-finite operand or intermediate result.
std::optional<double> EvaluateFormula(const Figure& fig, std::string_view formula);

// Evaluates the formula of the step's first output number into it: chk -1 with the value, or
// chk 0 with the old value kept when the formula cannot be evaluated. The validity of the
// operands is not consulted.
void ExecuteCalcStep(Figure& fig, int step);

}  // namespace ov
