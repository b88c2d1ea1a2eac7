// Formula evaluation: the rewriting evaluator and the in-place one used on every step.
#include "engine/formula.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "model/fields.h"
#include "model/fixed_text.h"
#include "model/numeric.h"

namespace ov {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMinDivisor = 0.01;

// Half to even, -1 outside the 16-bit range.
i16 RoundIndex(double v) {
    const double r = RoundHalfEven(v);
    // The negated test also refuses NaN. Rounding is half to even, so 2.5 gives 2 and 3.5 gives 4.
    if (!(r >= std::numeric_limits<i16>::min() && r <= std::numeric_limits<i16>::max())) return -1;
    return static_cast<i16>(r);
}

// Position of the operator the next reduction applies, npos when there is none.
std::size_t ChosenOperator(std::string_view text) {
    std::size_t chosen = std::string_view::npos;
    // Each later operator in the list overrides the earlier find, so the leftmost '^' wins, else
    // '/', '*', '-', '+'; in "x1+x2*x3" this picks the '*' at 5.
    for (char op : {'+', '-', '*', '/', '^'}) {
        std::size_t p = text.find(op);
        if (p != std::string_view::npos) chosen = p;
    }
    return chosen;
}

double VarAt(const VarValues& values, std::string_view token) {
    i16 k = OperandIndex(token);
    // Indexes outside x0..x50 give NaN, which then carries through the result.
    return (k >= 0 && k < kVarCount) ? values[k] : kNaN;
}

}  // namespace

i16 OperandIndex(std::string_view token) {
    token = TrimLeft(token);
    // A blank operand names index 0 without any number being read.
    if (token.empty()) return 0;
    return RoundIndex(LenientNumber(token.substr(CharPrefixBytes(token, 1))));
}

double ApplyFormulaOperator(double a, char op, double b) {
    switch (op) {
        case '+':
            return a + b;
        case '-':
            return a - b;
        case '*':
            return a * b;
        case '/':
            // Division by a small divisor gives 0: 5 / 0.005 gives 0, not 1000.
            return std::fabs(b) < kMinDivisor ? 0 : a / b;
        case '^':
            return std::pow(a, b);
        default:
            return kNaN;
    }
}

int CountOperators(std::string_view text) {
    int n = 0;
    for (char c : text)
        n += IsFormulaOperator(c) ? 1 : 0;
    return n;
}

int CountOccurrences(std::string_view text, std::string_view t) {
    if (t.empty()) return 0;
    int n = 0;
    // The search resumes past each match, so "aa" occurs once in "aaa".
    for (std::size_t p = text.find(t); p != std::string_view::npos; p = text.find(t, p + t.size()))
        ++n;
    return n;
}

int NthOccurrence(std::string_view text, std::string_view t, int n) {
    if (t.empty()) return 0;
    int found = 0;
    int seen = 0;
    for (std::size_t p = text.find(t); p != std::string_view::npos;
         p = text.find(t, p + t.size())) {
        // found keeps the latest match, so running out before n leaves the last one; "x" in
        // "x1+x2" with n 2 gives 4.
        found = static_cast<int>(p) + 1;
        if (++seen == n) break;
    }
    return found;
}

std::string NextReduction(std::string_view text) {
    std::size_t p = ChosenOperator(text);
    if (p == std::string_view::npos) return std::string(text);
    // The operands reach to the nearest operator on either side, so "x1+x2*x3" gives "x2*x3".
    std::size_t leftEnd = text.substr(0, p).find_last_of(kFormulaOperators);
    std::size_t left = leftEnd == std::string_view::npos ? 0 : leftEnd + 1;
    std::size_t right = text.find_first_of(kFormulaOperators, p + 1);
    if (right == std::string_view::npos) right = text.size();
    return std::string(text.substr(left, right - left));
}

double ApplyOperator(std::string_view reduction, const VarValues& values) {
    std::string left = NthField(reduction, kFormulaOperators, 1);
    std::string right = NthField(reduction, kFormulaOperators, 2);
    double a = VarAt(values, left);
    // The left field covers the whole text only when no operator follows it.
    if (left.size() >= reduction.size()) return a;  // no operator
    return ApplyFormulaOperator(a, reduction[left.size()], VarAt(values, right));
}

double EvalExpression(std::string_view text, VarValues& values) {
    // v starts at the count of variables already present, so results take the next indexes:
    // "x1+x2*x3" gives v 3, x2*x3 goes to x4, the text becomes "x1+x4", and x5 holds the sum that
    // is returned.
    int v = CountOccurrences(text, "x") + CountOccurrences(text, "X");
    // Without operators, text with no x gives 0, and any other text reads its variable.
    if (CountOperators(text) == 0) return v == 0 ? 0 : VarAt(values, text);
    std::string s(text);
    while (CountOperators(s) > 0) {
        std::string red = NextReduction(s);
        double r = ApplyOperator(red, values);
        std::size_t at = s.find(red);
        // The check comes before the write, so values is never written past x50.
        if (++v >= kVarCount) return kNaN;
        values[v] = r;
        s = s.substr(0, at) + "x" + std::to_string(v) + s.substr(at + red.size());
    }
    return values[v];
}

std::optional<double> EvaluateFormula(const Figure& fig, std::string_view formula) {
    if (Trim(formula).empty()) return std::nullopt;

    // Operands and operators in text order; each operand is the text between operators.
    std::array<double, kMaxFormulaOperators + 1> vals;
    std::array<char, kMaxFormulaOperators> ops;
    int k = 0;  // operators so far
    const int tableEnd = static_cast<int>(fig.Numbers.size());
    std::size_t start = 0;
    for (std::size_t i = 0;; ++i) {
        bool end = i == formula.size();
        // Characters inside an operand are skipped; an operator or the end closes the operand that
        // begins at start.
        if (!end && !IsFormulaOperator(formula[i])) continue;
        i16 index = OperandIndex(formula.substr(start, i - start));
        if (index < 0 || index >= tableEnd) return std::nullopt;
        vals[k] = fig.Numbers[index].value;
        if (!std::isfinite(vals[k])) return std::nullopt;
        if (end) break;
        // A 25th operator is refused before it would write past the end of ops.
        if (k == kMaxFormulaOperators) return std::nullopt;
        ops[k++] = formula[i];
        start = i + 1;
    }

    // Reduce in place, one operator class at a time, each from the left.
    for (char op : kFormulaPriority) {
        // The classes run '^', '/', '*', '-', '+', so with values 5, 2 and 1, "N1-N2+N3" gives
        // (5-2)+1 = 4.
        int i = 0;
        while (i < k) {
            if (ops[i] != op) {
                ++i;
                continue;
            }
            // i is not advanced after a reduction, so the merged value meets the next operator of
            // the class; 2^3^2 gives (2^3)^2 = 64.
            vals[i] = ApplyFormulaOperator(vals[i], op, vals[i + 1]);
            if (!std::isfinite(vals[i])) return std::nullopt;
            // Shifting closes the gap left by vals[i + 1] and ops[i].
            for (int j = i + 1; j < k; ++j) {
                vals[j] = vals[j + 1];
                ops[j - 1] = ops[j];
            }
            --k;
        }
    }
    return vals[0];
}

void ExecuteCalcStep(Figure& fig, int step) {
    if (step < 0 || step >= static_cast<int>(fig.StepOutputs.size())) return;
    int out = fig.StepOutputs[step][1].index;
    // Output index 0 and indexes past Numbers leave the figure unchanged.
    if (out < 1 || out >= static_cast<int>(fig.Numbers.size())) return;
    std::optional<double> r = EvaluateFormula(fig, fig.Numbers[out].formula.View());
    NumberRec& rec = fig.Numbers[out];
    if (r) {
        rec.value = *r;
        rec.chk = kTrue;
    } else {
        rec.chk = kFalse;
    }
}

}  // namespace ov
