// Formula evaluation: the operator rules, the operand tokens, the text routines of the rewriting
// evaluator and the formulas that cannot be evaluated soundly.
#include "engine/formula.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "figure_builder.h"

namespace ov {
namespace {

constexpr int kOut = 20;  // the formula's output number

// A figure of capacity 30 with numbers 1.. set to the given values and one "CALC" step.
Figure CalcFigure(const std::string& formula, const std::vector<double>& values) {
    Figure fig = testing::EmptyFigure();
    testing::FigureBuilder b(fig);
    for (std::size_t i = 0; i < values.size(); ++i)
        b.SetNumber(static_cast<int>(i + 1), values[i]);
    b.SetStep("CALC", {}, {testing::Num(kOut)});
    fig.Numbers[kOut].formula.Set(formula);
    return fig;
}

// count copies of N1 joined by the operators of ops in turn, then the tail as it is.
std::string Chain(int count, const std::string& ops, const std::string& tail = "") {
    std::string f = "N1";
    for (int i = 1; i < count; ++i)
        f.append(1, ops[(i - 1) % ops.size()]).append("N1");
    return f.append(tail);
}

TEST(ExecuteCalcStep, AppliesThePriorityAndLeftToRight) {
    struct Case {
        const char* formula;
        std::vector<double> values;
        double expected;
    };
    const Case cases[] = {
        {"N1+N2*N3", {1, 2, 3}, 7},
        {"N1-N2-N3", {10, 3, 2}, 5},
        {"N1/N2/N3", {8, 2, 2}, 2},
        {"N1^N2^N3", {2, 3, 2}, 64},         // (2^3)^2, not 2^9
        {"N1/N2^N3", {8, 2, 2}, 2},          // "^" before "/"
        {"N1-N2*N3", {1, 2, 3}, -5},         // "*" before "-"
        {"N1/N2*N3", {1, 1, 0.005}, 0.005},  // "/" first: 1 * 0.005, not 1 / 0.005
        {"N1+N2-N3", {1, 1e16, 1e16}, 1},    // "-" first: 1 + 0; left to right would lose the 1
        {"N1", {4.5}, 4.5},
        {"-N1", {4}, -4},          // the empty operand is number 0, which is 0
        {"N1*-N2", {3, 5}, -5},    // 3 * 0 - 5: no negation after an operator
        {"N1/N2", {5, 0.005}, 0},  // division by less than 0.01 gives 0
        {"N1/N2", {5, -0.005}, 0},
        {"N1/N2", {5, 0.01}, 500},
        {"N1/N2", {5, -0.01}, -500},
        {"N1 + N2", {1, 2}, 3},
        {"N1+", {6}, 6},           // the blank last operand is number 0 as well
        {"N1^N2", {-8, 3}, -512},  // a negative base with a whole exponent is fine
    };
    for (const Case& c : cases) {
        Figure fig = CalcFigure(c.formula, c.values);
        ExecuteCalcStep(fig, 1);
        EXPECT_DOUBLE_EQ(fig.Numbers[kOut].value, c.expected) << c.formula;
        EXPECT_EQ(fig.Numbers[kOut].chk, kTrue) << c.formula;
    }
}

TEST(ExecuteCalcStep, OperandsNameNumbersByMarkerAndIndex) {
    const char* formulas[] = {"N12",   " N12",  "   N12+N30", "A12",   "x12",   "Ｎ12",
                              "N 1 2", "N12.4", "N11.5",      "N12.5", "N12abc"};
    for (const char* f : formulas) {
        Figure fig = CalcFigure(f, {});
        fig.Numbers[11].value = 11;
        fig.Numbers[12].value = 9;
        ExecuteCalcStep(fig, 1);
        EXPECT_EQ(fig.Numbers[kOut].value, 9) << f;  // 11.5 and 12.5 both round to 12
    }
}

TEST(ExecuteCalcStep, IgnoresTheValidityOfTheOperands) {
    Figure fig = CalcFigure("N1+N2", {1, 2});
    fig.Numbers[2].chk = 0;
    ExecuteCalcStep(fig, 1);
    EXPECT_EQ(fig.Numbers[kOut].value, 3);
    EXPECT_EQ(fig.Numbers[kOut].chk, kTrue);
}

// Operands take two characters at least, so 24 operators fill the 70 characters of the field
// only when some operands are empty; the last one here is empty without any padding.
TEST(ExecuteCalcStep, TakesTwentyFourOperators) {
    Figure fig = CalcFigure(Chain(23, "+", "++"), {1});
    ASSERT_EQ(fig.Numbers[kOut].formula.View().size(), 70u);
    ExecuteCalcStep(fig, 1);
    EXPECT_EQ(fig.Numbers[kOut].value, 23);
    EXPECT_EQ(fig.Numbers[kOut].chk, kTrue);

    // (2*2) + (2*2) + ... eleven times, + 2 + 0 + 0.
    fig = CalcFigure(Chain(23, "*+", "++"), {2});
    ExecuteCalcStep(fig, 1);
    EXPECT_EQ(fig.Numbers[kOut].value, 11 * 4 + 2);
}

// Formulas that cannot be evaluated leave the old value and mark the number invalid.
TEST(ExecuteCalcStep, MarksUnsoundFormulasInvalidAndKeepsTheValue) {
    struct Case {
        std::string formula;
        std::vector<double> values;
    };
    const Case cases[] = {
        {Chain(1, "", std::string(25, '+')), {1}},  // more operators than variables
        {Chain(1, "", std::string(68, '*')), {1}},
        {"", {}},  // blanks only
        {"     ", {}},
        {"N31", {}},         // the table ends at 30
        {"N1+N99999", {1}},  // beyond 16 bits
        {"N1E9", {1}},
        {"N1^N2", {-8, 1.0 / 3}},    // negative base, fractional exponent
        {"N1*N1", {1e200}},          // overflow
        {"N1^N2", {0, -1}},          // 0 to a negative power
        {"N3/N1^N2", {10, 400, 1}},  // an infinite step, even though 1 / inf is finite
        {"N1+N2", {1, HUGE_VAL}},    // a non-finite operand
        {"N1*N2", {0, NAN}},
    };
    for (const Case& c : cases) {
        Figure fig = CalcFigure(c.formula, c.values);
        fig.Numbers[kOut].value = 42;
        fig.Numbers[kOut].chk = kTrue;
        ExecuteCalcStep(fig, 1);
        EXPECT_EQ(fig.Numbers[kOut].chk, 0) << c.formula;
        EXPECT_EQ(fig.Numbers[kOut].value, 42) << c.formula;
    }
}

TEST(ExecuteCalcStep, IgnoresAnOutputOutsideTheTable) {
    for (i16 out : {0, 31, -1}) {
        Figure fig = CalcFigure("N1", {5});
        fig.StepOutputs[1][1] = {KindNumber, out};
        ExecuteCalcStep(fig, 1);
        ExecuteCalcStep(fig, 99);
        EXPECT_EQ(fig.Numbers[0].value, 0);
    }
}

TEST(OperandIndex, ReadsTheNumberAfterTheMarker) {
    struct Case {
        const char* token;
        int index;
    };
    const Case cases[] = {
        {"N12", 12},    {"  N12", 12},   {"A12", 12},   {"x12", 12},       {"X3", 3},
        {"N12+", 12},   {"N12    ", 12}, {"N 1 2", 12}, {"N", 0},          {"", 0},
        {"   ", 0},     {"+", 0},        {"N.5", 0},    {"N1.5", 2},       {"N2.5", 2},
        {"N3.5", 4},    {"N2.51", 3},    {"N1e1", 10},  {"N1E+1", 10},     {"N1E", 1},
        {"N1E-", 1},    {"N1.2.3", 1},   {"Ｎ7", 7},    {"12", 2},         {"N+3", 3},
        {"N-2.5", -2},  {"N.6", 1},      {"N5.", 5},    {"N32767", 32767}, {"N32768", -1},
        {"N1e999", -1}, {"N1e-999", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OperandIndex(c.token), c.index) << c.token;

    // Far more digits than any buffer: the fraction is cut, the integer part is out of range.
    EXPECT_EQ(OperandIndex("N7." + std::string(500, '1')), 7);
    EXPECT_EQ(OperandIndex("N" + std::string(500, '1')), -1);
}

TEST(FormulaText, CountsAndFindsOccurrences) {
    EXPECT_EQ(CountOperators("N1+N2*N3-N4/N5^N6"), 5);
    EXPECT_EQ(CountOperators("N1"), 0);
    EXPECT_EQ(CountOccurrences("aaaa", "aa"), 2);  // non-overlapping
    EXPECT_EQ(CountOccurrences("N1+N2+N3", "+"), 2);
    EXPECT_EQ(CountOccurrences("N1", ""), 0);

    struct Case {
        const char* text;
        const char* t;
        int n;
        int pos;
    };
    const Case cases[] = {
        {"N1+N2+N3", "+", 1, 3}, {"N1+N2+N3", "+", 2, 6}, {"N1+N2+N3", "+", 3, 6},
        {"N1+N2+N3", "+", 0, 6}, {"N1+N2+N3", "*", 1, 0}, {"aaaaa", "aa", 2, 3},
        {"N1", "", 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NthOccurrence(c.text, c.t, c.n), c.pos) << c.text << " " << c.t << " " << c.n;
}

TEST(FormulaText, NextReductionTakesTheLeftmostOfTheHighestPriority) {
    struct Case {
        const char* text;
        const char* reduction;
    };
    const Case cases[] = {
        {"x1+x2*x3", "x2*x3"}, {"x1-x2-x3", "x1-x2"}, {"x1^x2^x3", "x1^x2"},
        {"x1*x2/x3", "x2/x3"}, {"x1+x2-x3", "x2-x3"}, {"x10+x11", "x10+x11"},
        {"x1", "x1"},          {"-x1", "-x1"},        {"x1*x2+x3^x4", "x3^x4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextReduction(c.text), c.reduction) << c.text;
}

TEST(FormulaText, EvaluatesRewrittenExpressions) {
    VarValues v{};
    v[1] = 8;
    v[2] = 2;
    v[3] = 0.005;
    EXPECT_EQ(ApplyOperator("x1/x2", v), 4);
    EXPECT_EQ(ApplyOperator("x1/x3", v), 0);
    EXPECT_EQ(ApplyOperator("x1^x2", v), 64);
    EXPECT_EQ(ApplyOperator("X1-x2", v), 6);
    EXPECT_TRUE(std::isnan(ApplyOperator("x51+x1", v)));

    VarValues w{};
    w[1] = 1;
    w[2] = 2;
    w[3] = 3;
    EXPECT_EQ(EvalExpression("x1+x2*x3", w), 7);
    EXPECT_EQ(w[4], 6);  // each result goes to the next free variable
    EXPECT_EQ(w[5], 7);
    EXPECT_EQ(EvalExpression("x2", w), 2);
    EXPECT_EQ(EvalExpression("", w), 0);

    // 26 operators need 53 variables.
    VarValues z{};
    std::string many = "x1";
    for (int i = 0; i < 26; ++i)
        many += "+x1";
    EXPECT_TRUE(std::isnan(EvalExpression(many, z)));
}

// The formula rewritten into x1, x2, ... exactly as the text-rewriting evaluator does it:
// operator positions collected per operator and sorted, each operand read together with its
// operator, the last one with the field's padding.
double EvaluateByRewriting(const Figure& fig) {
    std::string f = fig.Numbers[kOut].formula.Padded();
    int n = CountOperators(f);
    std::vector<int> p{0};
    for (char op : std::string("+-*/^"))
        for (int c = 1; c <= CountOccurrences(f, std::string(1, op)); ++c)
            p.push_back(NthOccurrence(f, std::string(1, op), c));
    std::sort(p.begin() + 1, p.end());
    VarValues vars{};
    std::string rewritten;
    for (int i = 1; i <= n; ++i) {
        vars[i] = fig.Numbers[OperandIndex(f.substr(p[i - 1], p[i] - p[i - 1]))].value;
        rewritten.append("x").append(std::to_string(i)).append(1, f[p[i] - 1]);
    }
    vars[n + 1] = fig.Numbers[OperandIndex(f.substr(p[n]))].value;
    rewritten.append("x").append(std::to_string(n + 1));
    return EvalExpression(rewritten, vars);
}

TEST(ExecuteCalcStep, AgreesWithTheRewritingEvaluator) {
    const char* formulas[] = {
        "N1+N2*N3",       "N1-N2+N3-N4",       "N1/N2*N3/N4",       "N1^N2-N3*N4+N5/N6",
        "-N1+N2",         "N1*-N2^N3",         "N5/N4/N3/N2/N1",    "N1-N2-N3-N4-N5-N6",
        " N1 + N2 * N3 ", "N6^N1*N2+N3/N4-N5", "N1+N2+N3*N4*N5^N6", "N1*N2/N3+N4-N5^N6+N1",
    };
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> value(-3, 3);
    for (int round = 0; round < 50; ++round) {
        std::vector<double> values;
        for (int i = 0; i < 6; ++i)
            values.push_back(round % 5 == 0 ? std::round(value(gen)) : value(gen));
        for (const char* f : formulas) {
            Figure fig = CalcFigure(f, values);
            double expected = EvaluateByRewriting(fig);
            ExecuteCalcStep(fig, 1);
            if (std::isfinite(expected)) {
                EXPECT_EQ(fig.Numbers[kOut].chk, kTrue) << f;
                EXPECT_EQ(fig.Numbers[kOut].value, expected) << f;
            } else {
                EXPECT_EQ(fig.Numbers[kOut].chk, 0) << f;
            }
        }
    }
}

}  // namespace
}  // namespace ov
