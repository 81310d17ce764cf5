#include "indicator_test_support.h"
#include "indicators/formula_core.h"
#include "indicators/formula_engine.h"
#include "indicators/formula_program.h"
#include "indicators/indicator_engine.h"
#include "indicators/tgs.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <random>
#include <set>

using namespace rz;
using rz::test::add_draw;
using rz::test::k_qlc_shape;

namespace {

// A short history: sums 81, 104, 81, 99.
class formula_engine : public ::testing::Test {
protected:
    void SetUp() override {
        add_draw(dm, {2026001, 1, 2, 3, 8, 15, 22, 30, 11});
        add_draw(dm, {2026002, 2, 4, 9, 16, 21, 23, 29, 5});
        add_draw(dm, {2026003, 1, 2, 3, 8, 15, 22, 30, 20});
        add_draw(dm, {2026004, 5, 6, 7, 12, 18, 24, 27, 9});
    }

    // Evaluates with both the scanner and the compiled program and requires them to agree.
    EvalOutcome eval(std::string_view text, int32_t rec) const {
        const EvalOutcome literal = LiteralFormulaEvaluator(engine, matrix).evaluate_at(text, rec);
        const EvalOutcome compiled = formulas.evaluate_at(text, rec);
        EXPECT_EQ(literal.ok, compiled.ok) << text;
        EXPECT_EQ(literal.value, compiled.value) << text;
        EXPECT_EQ(literal.error, compiled.error) << text;
        EXPECT_EQ(literal.aborted, compiled.aborted) << text;
        return compiled;
    }

    t_s_dm dm;
    ZoneTables zones = build_zone_tables(30);
    ColdHotSettings cold_hot;
    NumberMatrix matrix;
    IndicatorEngine engine{dm, k_qlc_shape, zones, cold_hot};
    FormulaEngine formulas{engine, matrix};
};

struct ValueCase {
    const char* text;
    int32_t value;
};

TEST_F(formula_engine, StrictlyLeftToRight) {
    const ValueCase cases[] = {
        {"1+2*3", 9},    {"(1+2)*3", 9},  {"1+(2*3)", 7},  {"2*3+1", 7},     {"7/2", 3},      {"0-7/2", -3},
        {"7%3", 1},      {"0-7%3", -1},   {"12!5", 2},     {"10!5", 5},      {"3!5", 3},      {"2>1#0", 1},
        {"0&5", 0},      {"(1)2", 1},     {"1 +2", 1},     {"007", 7},       {"3>2=1", 1},    {"2<1", 0},
        {"65536*65536&1", 0}, {"65537*65537", 131073}, {"2147483647+1", -2147483647 - 1},
        {"((((1+1)+1)+1)+1)", 5}, {"((((((1))))))", 0}, {"(2*(3+(4)))", 14}, {"5-(2", 2}, {"0!0", 0},
        {"5#0&0", 0},    {"100!7", 2},
    };
    for (const ValueCase& c : cases) {
        const EvalOutcome r = eval(c.text, 1);
        if (std::string_view(c.text) == "((((((1))))))") {
            EXPECT_FALSE(r.ok);
            continue;
        }
        EXPECT_TRUE(r.ok) << c.text << ": " << r.error;
        EXPECT_EQ(r.value, c.value) << c.text;
    }
}

TEST_F(formula_engine, MessagesAndValuesReachedOnFailure) {
    struct Case {
        const char* text;
        const char* error;
        int32_t value;
    } cases[] = {
        {"", "你还未输入公式", 0},
        {"1+-2", "运算符号后只能接指标或数据或括号", 1},
        {"1+", "运算符号后只能接指标或数据或括号", 1},
        {"3z", "数值型数据不能是字符，或者指标名开头不能是数字", 0},
        {"2+3z", "数值型数据不能是字符，或者指标名开头不能是数字", 2},
        {"1)", "括号不匹配或位置不当", 1},
        {"[-1a]z_hz", "＂[＂没有＂]＂匹配", 0},
        {"[-1", "＂[＂没有＂]＂匹配", 0},
        {"foo(1)", "foo函数不存在", 0},
        {"4*max(1,2", "函数体不正确,括号不匹配", 4},
        {"max(1,2)3", "函数体后只能接运算符或括号", 0},
        {"()", "\"(\"后应接数据或指标", 0},
        {"5+( 1)", "\"(\"后应接数据或指标", 0}, // the parenthesis started a fresh value
        {"((((((1))))))", "括号嵌套不能超过五层", 0},
        {"+1", "公式只能以数据、指标、括号或＂[＂开头", 0},
        {" 1", "公式只能以数据、指标、括号或＂[＂开头", 0},
        {"9+7/0", "除数不能为零", 16},
        {"7%(3-3)", "除数不能为零", 7},
        {"10!0", "截缩运算(!)右边的数必须大于0", 10},
        {"1+99999999999", "数值超出整数范围", 1},
        {"[--1]z_hz", "＂[＂与＂]＂之间应是一个整数", 0},
        {"[]z_hz", "＂[＂与＂]＂之间应是一个整数", 0},
        {"[1]5", "＂[ ]＂后只能接指标或函数", 0},
        {"0-2147483647-1/(0-1)", "数值超出整数范围", -2147483647 - 1},
    };
    for (const Case& c : cases) {
        const EvalOutcome r = eval(c.text, 1);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_EQ(r.error, c.error) << c.text;
        EXPECT_EQ(r.value, c.value) << c.text;
    }
}

TEST_F(formula_engine, FaultOfTheTextIsFoundWithoutEvaluating) {
    struct Case {
        const char* text;
        const char* fault; // nullptr: a sound text
    } cases[] = {
        {"abc+((", "\"(\"后应接数据或指标"},
        {"1+", "运算符号后只能接指标或数据或括号"},
        {"foo(1)", "foo函数不存在"},
        {"z_hz+1)", "括号不匹配或位置不当"},
        {"", "你还未输入公式"},
        {"z_hz+1", nullptr},
        {"abc+1", nullptr},       // an unknown name is a value, not a fault of the text
        {"9+7/0", nullptr},       // only the values meet this one
        {"max(1,2+)+1", nullptr}, // evaluation passes over faulty arguments
    };
    for (const Case& c : cases) {
        const std::optional<std::string> fault = formula_fault(c.text);
        if (c.fault) {
            ASSERT_TRUE(fault.has_value()) << c.text;
            EXPECT_EQ(*fault, c.fault) << c.text;
        } else {
            EXPECT_FALSE(fault.has_value()) << c.text << ": " << fault.value_or("");
        }
    }
}

TEST_F(formula_engine, NamesAndOffsets) {
    const ValueCase cases[] = {
        {"z_hz", 99},           {"z_hzz", -999},          {"[-1]z_hz", 81},       {"[-3]z_hz", 81},
        {"[-9]z_hz", 81},       {"[+5]z_hz", 99},         {"z_hz-[-1]z_hz", 18},  {"getzf(z_hz)", 18},
        {"[-1]getzf(z_hz)", 23}, {"z_num1%3", 2},         {"abs(z_num1-[-1]z_num1)", 4},
        {"(z_hz>100)&(z_jsgs=3)", 0}, {"getzb(z_num4)", 12}, {"test", 0},
    };
    for (const ValueCase& c : cases) {
        const EvalOutcome r = eval(c.text, 4);
        EXPECT_TRUE(r.ok) << c.text << ": " << r.error;
        EXPECT_EQ(r.value, c.value) << c.text;
    }
    // At the first record a move back stays on it.
    EXPECT_EQ(eval("[-1]z_hz", 1).value, 81);
    EXPECT_EQ(eval("z_hz-[-1]z_hz", 3).value, 81 - 104);
}

TEST_F(formula_engine, CompositeCodesAreNames) {
    // Record 1 is 1 2 3 8 15 22 30.
    const ValueCase cases[] = {
        {"c_cz_1", 2},
        {"c_hz_23+1", 3},
        {"c_2zbzh:z_num1|z_num2:0", 2},
        {"c_3zbzh:z_num1|z_num2|z_num3:15", 14},
        {"getzb(c_zhfx:z_num1|z_num2|z_num3:7)", 2},
        {"getzb(c_zhfx:z_num1+1|z_num2|z_num3:7)", 1},
        {"c_ys_1_3_0*2", 96},
    };
    for (const ValueCase& c : cases) {
        const EvalOutcome r = eval(c.text, 1);
        EXPECT_TRUE(r.ok) << c.text << ": " << r.error;
        EXPECT_EQ(r.value, c.value) << c.text;
    }
    // A malformed composite code fails the formula where it stands.
    const EvalOutcome bad = eval("5+c_cz_x", 1);
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.value, 5);
    EXPECT_NE(bad.error.find("c_cz_x"), std::string::npos);
}

TEST_F(formula_engine, Functions) {
    const ValueCase cases[] = {
        {"max(1,2,3)", 3}, {"max(0-5,0-7)", -1}, {"min(4,9)", 4},  {"min(1000000)", 999999}, {"mid(1,2,9)", 2},
        {"mid(1,3)", 1},   {"mid(2,4,6,9)", 6},  {"abs(0-3)", 3},  {"abs(0-3,5)", 5},        {"if(1,5,6)", 5},
        {"if(0,5,6)", 6},  {"if(0,5)", 5},       {"if(1,5)", 0},   {"max()", 0},             {"max(1,2+)", 2},
        {"max(3z,1)", 1},  {"2*max(1,4)+1", 9},  {"max(min(1,2),3)", 3},
    };
    for (const ValueCase& c : cases) {
        const EvalOutcome r = eval(c.text, 1);
        EXPECT_TRUE(r.ok) << c.text << ": " << r.error;
        EXPECT_EQ(r.value, c.value) << c.text;
    }
    // The mean 5.25 rounds to 5.2 (halves to even), nearer to 6 than to 4: mid(2,4,6,9) is 6.
    // The first argument of max(min(1,2),3) is the text "min(1": its failure is ignored and its
    // value reached is 0, so the nested form is not what it looks like.
    EXPECT_EQ(eval("max(min(1,5),0-3)", 1).value, 5);
}

// Division or remainder by zero, a number or offset beyond 32 bits and a malformed composite code end
// the whole formula, wherever they occur: in an argument, in the formula of a history operator or
// in a formula inside a composite code. The value is the one the outer formula had reached.
TEST_F(formula_engine, ErrorsInsideFunctionsEndTheWholeFormula) {
    const std::string not_integer = "“c_cz_x”的参数不是整数";
    struct Case {
        const char* text;
        int32_t rec;
        std::string error;
        int32_t value;
    } cases[] = {
        {"max(7/0,5)", 1, "除数不能为零", 0},
        {"3+max(7/0,5)", 1, "除数不能为零", 3},
        {"2*min(4,9%(z_num1-z_num1))", 1, "除数不能为零", 2},
        {"abs(99999999999)", 1, "数值超出整数范围", 0},
        {"mid(1,[1-]z_hz,3)", 1, "＂[＂与＂]＂之间应是一个整数", 0},
        {"if(1,5,0-2147483647-1/(0-1))", 1, "数值超出整数范围", 0},
        {"getylz(z_hz/0)", 4, "除数不能为零", 0},
        {"1+getzf(1/(z_num1-5))", 4, "除数不能为零", 1},
        // The walk back reaches record 2, where the first number is 2.
        {"getylz(1/(z_num1-2)*0)", 3, "除数不能为零", 0},
        {"getylzzf(1/(z_num1-2)*0)", 4, "除数不能为零", 0},
        {"getzfylz(1/(z_num1-2)*0)", 4, "除数不能为零", 0},
        {"7+getzb(c_2zbzh:z_num1/0|z_num2:0)", 1, "除数不能为零", 7},
        {"getzb(c_zhfx:z_num1|z_num2%0:27)", 1, "除数不能为零", 0},
        {"max(c_cz_x,5)", 1, not_integer, 0},
        {"getylz(c_cz_x)", 2, not_integer, 0},
        {"getzb(c_zhfx:99999999999|z_num1:27)", 1, "数值超出整数范围", 0},
    };
    for (const Case& c : cases) {
        const EvalOutcome r = eval(c.text, c.rec);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_EQ(r.error, c.error) << c.text;
        EXPECT_EQ(r.value, c.value) << c.text;
    }
}

// The scanner's own failures inside an argument are not reported: the argument counts with the value
// it reached.
TEST_F(formula_engine, SyntaxFailuresInsideFunctionsAreIgnored) {
    struct Case {
        const char* text;
        int32_t rec;
        int32_t value;
    } cases[] = {
        {"max(3z,1)", 1, 1},
        {"max(1,2+)", 1, 2},
        {"max(10!0,3)", 1, 10},
        {"getylz(1+)", 4, 0},
        {"getzb(c_2zbzh:z_num1+|z_num2:0)", 1, 0},
        {"getzb(c_zhfx:z_num1|z_num2+:27)", 1, -1},
        // The walk back stops at record 3, before the record that would divide by zero.
        {"getylz(1/(z_num1-2)*0)", 4, 0},
        {"1+getzf(1/(z_num1-5))", 3, 1},
    };
    for (const Case& c : cases) {
        const EvalOutcome r = eval(c.text, c.rec);
        EXPECT_TRUE(r.ok) << c.text << ": " << r.error;
        EXPECT_EQ(r.value, c.value) << c.text;
    }
}

TEST_F(formula_engine, HistoryOperatorsMatchTheDerivedCodes) {
    const t_s_dm& real = test::real_history();
    const IndicatorEngine e(real, k_qlc_shape, zones, cold_hot);
    const FormulaEngine f(e, matrix);
    const int32_t n = real.record_count();
    for (int32_t r : {1, 2, 3, 50, 777, n - 1, n}) {
        EXPECT_EQ(f.getylz("z_hz", r).value, e.getzb("z_hzyl", r)) << r;
        EXPECT_EQ(f.getzf("z_num3", r).value, e.getzb("z_num3zf", r)) << r;
        EXPECT_EQ(f.getylzzf("z_pd", r).value, e.getzb("z_pdylzf", r)) << r;
        EXPECT_EQ(f.getzfylz("z_num1", r).value, f.getylz("getzf(z_num1)", r).value) << r;
        EXPECT_EQ(f.evaluate_at("getylz(z_hz)", r).value, e.getzb("z_hzyl", r)) << r;
    }
    // A sum never seen before: every earlier draw is stepped over.
    EXPECT_EQ(formulas.getylz("z_hz", 2).value, 1);
    EXPECT_EQ(formulas.getylz("z_hz", 1).value, 0);
}

// Called directly, the history operators fail like the functions inside a formula: with the error
// met at the latest draw they read.
TEST_F(formula_engine, HistoryOperatorsFailOnErrorsOfTheirFormula) {
    // The first numbers are 1, 2, 1, 5: the formula divides by zero at record 2 only and is 1, 1, 5
    // at records 1, 3, 4.
    const std::string f = "1/(z_num1-2)*0+z_num1";
    struct Case {
        const char* op;
        int32_t rec;
        bool ok;
        int32_t value;
    } cases[] = {
        {"getylz", 1, true, 0},   {"getylz", 2, false, 0},   {"getylz", 3, false, 0},  {"getylz", 4, false, 0},
        {"getzf", 1, true, 1},    {"getzf", 2, false, 0},    {"getzf", 3, false, 0},   {"getzf", 4, true, 4},
        {"getylzzf", 1, true, 0}, {"getylzzf", 4, false, 0}, {"getzfylz", 1, true, 0}, {"getzfylz", 4, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " at " + std::to_string(c.rec));
        const std::string op(c.op);
        const EvalOutcome r = op == "getylz"     ? formulas.getylz(f, c.rec)
                              : op == "getzf"    ? formulas.getzf(f, c.rec)
                              : op == "getylzzf" ? formulas.getylzzf(f, c.rec)
                                                 : formulas.getzfylz(f, c.rec);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.error, c.ok ? "" : "除数不能为零");
        if (c.ok) {
            EXPECT_EQ(r.value, c.value);
        }
        // Inside a formula the same, and over the whole history at once.
        const EvalOutcome inside = eval(op + "(" + f + ")", c.rec);
        const EvalOutcome in_series = formulas.series(op + "(" + f + ")")[static_cast<size_t>(c.rec - 1)];
        for (const EvalOutcome& o : {inside, in_series}) {
            EXPECT_EQ(o.ok, c.ok);
            EXPECT_EQ(o.error, c.ok ? "" : "除数不能为零");
            if (c.ok) {
                EXPECT_EQ(o.value, c.value);
            }
        }
    }
}

TEST_F(formula_engine, SeriesEqualsPointEvaluationOverTheRealHistory) {
    const t_s_dm& real = test::real_history();
    const IndicatorEngine e(real, k_qlc_shape, zones, cold_hot);
    const FormulaEngine f(e, matrix);
    const char* texts[] = {
        "getylz(z_hz%10)",
        "z_num1%3",
        "abs(z_num1-[-1]z_num1)",
        "getzfylz(z_num2)",
        "getylzzf(z_hw+z_num7)",
        "max([-1]z_hz,[-2]z_hz)",
        "[-2]getylz(z_jsgs)",
        "z_hzyl+getzf(z_ac)*2",
        "1+",
        "7/(z_num1-1)",
        // Formulas that divide by zero at some draws, seen through the history operators.
        "getylz(10/(z_num1-2))",
        "5+getzf(7/(z_num1-1))",
        "getylzzf(1/(z_num1-2)*0)",
        "getzfylz(1/(z_num7-30)*0)",
        "max(7/(z_num1-1),2)",
        "getylz(getzf(1/(z_num1-2)*0))",
        "getylz(1/(z_num1-3)*0+z_num1%2)",
    };
    for (const char* text : texts) {
        const std::vector<EvalOutcome> series = f.series(text);
        ASSERT_EQ(series.size(), static_cast<size_t>(real.record_count()));
        for (int32_t r = real.record_count(); r > real.record_count() - 60; --r) {
            const EvalOutcome point = f.evaluate_at(text, r);
            const EvalOutcome& s = series[static_cast<size_t>(r - 1)];
            ASSERT_EQ(s.ok, point.ok) << text << " at " << r;
            ASSERT_EQ(s.value, point.value) << text << " at " << r;
            ASSERT_EQ(s.error, point.error) << text << " at " << r;
        }
    }
}

// Generates formulas from the language's pieces, valid ones and broken ones alike.
class FormulaGenerator {
public:
    // risky: operands that often end the whole formula (division by zero at some draws, malformed
    // composite codes, offsets and numbers beyond 32 bits) come up more often.
    explicit FormulaGenerator(uint32_t seed, bool risky = false) : rng_(seed), risky_(risky) {}

    // A call of one of the functions, its arguments generated formulas; the formulas of the history
    // operators and pattern codes hold no further calls, so that no walk back nests in another.
    std::string call() {
        static const char* funcs[] = {"max", "min", "mid", "abs", "if", "getylz", "getzf", "getylzzf", "getzfylz"};
        const int which = pick(10);
        if (which == 9)
            return "getzb(c_2zbzh:" + formula(3) + "|" + formula(3) + ":" + std::to_string(pick(14)) + ")";
        std::string args = formula(which < 5 ? 1 : 3);
        for (int i = which < 5 ? pick(3) : 0; i > 0; --i)
            args += "," + formula(1);
        return std::string(funcs[which]) + "(" + args + ")";
    }

    // History operators nested levels deep around a formula that may fail, each level with an
    // offset, an operator or nothing around it.
    std::string nested_history(int levels) {
        static const char* ops[] = {"getylz", "getzf", "getylzzf", "getzfylz"};
        static const char* inner[] = {"z_hz%10",        "z_num1%3", "z_jsgs",        "[-1]z_num2%4", "10/(z_num1-2)",
                                      "z_ac+[1]z_num7", "z_hz*100", "z_hz%7+c_cz_x", "1+",           "z_hz+z_num1*7"};
        std::string s = inner[pick(10)];
        for (int i = 0; i < levels; ++i) {
            s = std::string(ops[pick(4)]) + "(" + s + ")";
            switch (pick(4)) {
            case 0:
                s = "[-" + std::to_string(1 + pick(3)) + "]" + s;
                break;
            case 1:
                s += "%" + std::to_string(2 + pick(5));
                break;
            case 2:
                s = "z_num1%2+" + s;
                break;
            default:
                break;
            }
        }
        return s;
    }

    std::string formula(int depth = 0) {
        std::string s = operand(depth);
        const int n = pick(4);
        for (int i = 0; i < n; ++i) {
            s += pick_of(k_operators);
            s += operand(depth);
        }
        if (pick(12) == 0)
            s.insert(static_cast<size_t>(pick(static_cast<int>(s.size()) + 1)), 1, pick_of(k_noise));
        if (pick(15) == 0 && !s.empty())
            s.erase(static_cast<size_t>(pick(static_cast<int>(s.size()))), 1);
        return s;
    }

private:
    static constexpr const char* k_operators = "+-*/%!&#><=";
    static constexpr const char* k_noise = "+-()[] ,z9x!";

    int pick(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
    char pick_of(const char* chars) { return chars[pick(static_cast<int>(std::char_traits<char>::length(chars)))]; }

    std::string operand(int depth) {
        if (risky_ && pick(5) == 0) {
            static const char* risky[] = {"(7/0)",           "(z_num1%(z_num1-z_num1))",
                                          "(10/(z_num1-2))", "(1/(z_num7-30))",
                                          "c_cz_x",          "[1-]z_hz",
                                          "99999999999",     "getzb(c_2zbzh:z_num1/(z_num2-2)|z_num3:0)"};
            return risky[pick(8)];
        }
        static const char* names[] = {"z_hz", "z_num1", "z_num7", "z_jsgs", "z_hzyl", "f_num1", "z_ac", "nope",
                                      "z_num1_w", "xc71", "z_ylhz", "test", "c_cz_1", "c_ys_1_3_0"};
        static const char* offsets[] = {"[-1]", "[-2]", "[+1]", "[0]", "[-30]", "[1-]", "[x]"};
        switch (depth > 2 ? pick(3) : pick(8)) {
        case 0:
            return std::to_string(pick(40));
        case 1:
            return names[pick(14)];
        case 2:
            return std::string(offsets[pick(7)]) + names[pick(14)];
        case 3:
            return "(" + formula(depth + 1) + ")";
        case 4: {
            static const char* funcs[] = {"max", "min", "mid", "abs", "if", "foo"};
            std::string args = formula(depth + 1);
            for (int i = pick(3); i > 0; --i)
                args += "," + formula(depth + 1);
            return std::string(funcs[pick(6)]) + "(" + args + ")";
        }
        case 5: {
            static const char* ops[] = {"getylz", "getzf", "getylzzf", "getzfylz", "getzb"};
            const int which = pick(5);
            return std::string(ops[which]) + "(" + (which == 4 ? names[pick(14)] : formula(depth + 2)) + ")";
        }
        case 6:
            return std::to_string(pick(3)) + "!" + std::to_string(pick(3));
        default:
            return "99999999999";
        }
    }

    std::mt19937 rng_;
    bool risky_;
};

// Evaluates count texts of next_text() with the scanner and with the compiled program over history,
// mostly at late records (short walks back) and every tenth text at one of the first five (the
// clamping), and requires the same outcome. Returns the scanner's outcomes.
std::vector<EvalOutcome> scanner_and_program_agree(const t_s_dm& history, int count, int spread, uint32_t seed,
                                                   const std::function<std::string()>& next_text) {
    const ZoneTables zones = build_zone_tables(30);
    const ColdHotSettings cold_hot;
    const NumberMatrix matrix;
    const IndicatorEngine e(history, k_qlc_shape, zones, cold_hot);
    const FormulaEngine compiled(e, matrix);
    const LiteralFormulaEvaluator literal(e, matrix);
    std::mt19937 rng(seed);
    std::vector<EvalOutcome> outcomes;
    int failures = 0;
    for (int i = 0; i < count && failures < 5; ++i) {
        const std::string text = next_text();
        const int32_t rec = i % 10 == 0 ? 1 + static_cast<int32_t>(rng() % 5)
                                        : history.record_count() - static_cast<int32_t>(rng() % spread);
        const EvalOutcome a = literal.evaluate_at(text, rec);
        const EvalOutcome b = compiled.evaluate_at(text, rec);
        if (a.ok != b.ok || a.value != b.value || a.error != b.error || a.aborted != b.aborted) {
            ++failures;
            ADD_FAILURE() << text << " at " << rec << ": scanner " << a.ok << " " << a.value << " " << a.error << " "
                          << a.aborted << " / program " << b.ok << " " << b.value << " " << b.error << " " << b.aborted;
        }
        outcomes.push_back(a);
    }
    return outcomes;
}

TEST(formula_differential, ScannerAndProgramAgreeOnGeneratedFormulas) {
    FormulaGenerator gen(20261213);
    const std::vector<EvalOutcome> outcomes =
        scanner_and_program_agree(test::real_history(), 3000, 400, 7, [&] { return gen.formula(); });
    const auto faulty = std::count_if(outcomes.begin(), outcomes.end(), [](const EvalOutcome& o) { return !o.ok; });
    // The generator must exercise both sides.
    EXPECT_GT(faulty, 300);
    EXPECT_LT(faulty, 2700);
}

// History operators nested in each other, through offsets and failures: the scanner walking back
// level inside level, the program reading series of the inner levels, and the series of the whole
// formula give the same outcome.
TEST(formula_differential, ScannerProgramAndSeriesAgreeOnNestedHistoryOperators) {
    // A short history keeps the scanner's nested walks affordable, yet values never seen before
    // make walks longer than the program takes point by point.
    t_s_dm recent;
    const t_s_dm& all = test::real_history();
    for (int32_t r = all.record_count() - 89; r <= all.record_count(); ++r)
        recent.append_record(all.record(r));
    const ZoneTables zones = build_zone_tables(30);
    const ColdHotSettings cold_hot;
    const NumberMatrix matrix;
    const IndicatorEngine e(recent, k_qlc_shape, zones, cold_hot);
    const FormulaEngine compiled(e, matrix);
    const LiteralFormulaEvaluator literal(e, matrix);
    FormulaGenerator gen(20261301);
    std::mt19937 rng(3);
    int failures = 0;
    int faulty = 0;
    int checked = 0;
    for (int i = 0; i < 120 && failures < 5; ++i) {
        const std::string text = gen.nested_history(2 + i % 2);
        const std::vector<EvalOutcome> series = compiled.series(text);
        ASSERT_EQ(series.size(), size_t{90});
        for (int32_t rec : {int32_t{90}, 1 + static_cast<int32_t>(rng() % 90)}) {
            const EvalOutcome a = literal.evaluate_at(text, rec);
            const EvalOutcome& s = series[static_cast<size_t>(rec - 1)];
            ++checked;
            faulty += !a.ok;
            for (const EvalOutcome& b : {compiled.evaluate_at(text, rec), s}) {
                if (a.ok != b.ok || a.value != b.value || a.error != b.error || a.aborted != b.aborted) {
                    ++failures;
                    ADD_FAILURE() << text << " at " << rec << ": scanner " << a.ok << " " << a.value << " " << a.error
                                  << " " << a.aborted << " / program or series " << b.ok << " " << b.value << " "
                                  << b.error << " " << b.aborted;
                }
            }
        }
    }
    // The generator must exercise failures and values alike.
    EXPECT_GT(faulty, checked / 10);
    EXPECT_LT(faulty, checked * 9 / 10);
}

// Nested operators at the last draw of the whole history: each level is one pass, so this returns
// at once where walking back level inside level would take minutes; the values are the omissions
// of the omission series, found by hand.
TEST_F(formula_engine, NestedHistoryOperatorsAtTheLastDrawOfTheRealHistory) {
    const t_s_dm& real = test::real_history();
    const IndicatorEngine e(real, k_qlc_shape, zones, cold_hot);
    const FormulaEngine f(e, matrix);
    const int32_t last = real.record_count();
    const std::vector<EvalOutcome> omissions = f.series("getylz(z_hz)");
    for (int32_t r = last; r > last - 20; --r)
        EXPECT_EQ(omissions[static_cast<size_t>(r - 1)].value, e.getzb("z_hzyl", r)) << r;
    const std::vector<EvalOutcome> twice = f.series("getylz(getylz(z_hz))");
    for (int32_t r = last; r > last - 20; --r) {
        int32_t expected = r - 1;
        for (int32_t j = r - 1; j >= 1; --j)
            if (omissions[static_cast<size_t>(j - 1)].value == omissions[static_cast<size_t>(r - 1)].value) {
                expected = r - 1 - j;
                break;
            }
        EXPECT_EQ(twice[static_cast<size_t>(r - 1)].value, expected) << r;
        EXPECT_EQ(f.evaluate_at("getylz(getylz(z_hz))", r).value, expected) << r;
    }
    const EvalOutcome deep = f.evaluate_at("getylz(getylz(getylz(getylz(z_hz))))", last);
    EXPECT_TRUE(deep.ok);
    EXPECT_EQ(deep.value, f.series("getylz(getylz(getylz(getylz(z_hz))))").back().value);
}

// Calls whose arguments often fail in every way: the two evaluators must agree on which failures end
// the whole formula and which only end an argument.
TEST(formula_differential, ScannerAndProgramAgreeOnErrorsInsideFunctions) {
    // The last 300 draws keep the walks back short.
    t_s_dm recent;
    const t_s_dm& all = test::real_history();
    for (int32_t r = all.record_count() - 299; r <= all.record_count(); ++r)
        recent.append_record(all.record(r));
    FormulaGenerator gen(20260413, true);
    const std::vector<EvalOutcome> outcomes =
        scanner_and_program_agree(recent, 2000, 100, 11, [&] { return gen.call(); });
    // At the top of these texts stands a call, so these messages can only come from inside it.
    const std::set<std::string> ending = {"除数不能为零", "数值超出整数范围", "＂[＂与＂]＂之间应是一个整数",
                                          "“c_cz_x”的参数不是整数"};
    const auto ended = std::count_if(outcomes.begin(), outcomes.end(),
                                     [&](const EvalOutcome& o) { return !o.ok && ending.contains(o.error); });
    const auto kept = std::count_if(outcomes.begin(), outcomes.end(), [](const EvalOutcome& o) { return o.ok; });
    // The generator must exercise both sides.
    EXPECT_GT(ended, 300);
    EXPECT_GT(kept, 300);
}

} // namespace
