/*
 * Tests the two text renderings of a ConditionSet. shown_conditions lists the settings themselves,
 * and checked_conditions puts a right or wrong verdict before each set condition, judged against
 * one history record, with a mode that keeps all lines, only the right ones or only the wrong
 * ones. The fixture builds a FilterContext from the real history with the qlc shape and 30-number
 * zone tables, plus a reset condition set that each test fills in. Expected verdicts are worked
 * out from the history's own draws, so they hold whatever numbers the data holds. The last test
 * writes the lines to database/showcond.txt as GBK with CR LF.
 */
#include "combination/shown_conditions.h"
#include "indicators/indicator_test_support.h"
#include "temp_dir.h"
#include "util/atomic_file.h"
#include "util/gbk.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace rz;

namespace {

using Lines = std::vector<std::string>;

class shown_conditions_fixture : public ::testing::Test {
protected:
    // hist is not const because one test moves its current record and then checks that the
    // verdicts left it where it was.
    t_s_dm hist = test::real_history();
    t_s_dm held;
    LotteryShape shape = test::k_qlc_shape;
    ZoneTables zones = build_zone_tables(30);
    ColdHotSettings cold_hot;
    NumberMatrix matrix;
    // Members are initialised in declaration order, so ctx must stay declared after every member
    // it is built from.
    FilterContext ctx{hist, held, shape, zones, cold_hot, matrix};
    ConditionSet set = ConditionSet::reset(shape);

    // Slot 0 of a record holds the issue number, so the main numbers are slots 1 through
    // main_count.
    std::vector<int32_t> main_numbers(int32_t rec) const {
        const DrawRecord& r = hist.record(rec);
        return {r.begin() + 1, r.begin() + 1 + shape.main_count};
    }

    // Builds the candidate line as printed when candidates 1 to to are all on, each number
    // followed by a full-width comma.
    static std::string all_candidates(int32_t to) {
        std::string s = "可选红号：";
        for (int32_t n = 1; n <= to; ++n)
            s += std::to_string(n) + "，";
        return s;
    }

    // Needs a whole-line match; a line that only starts with text does not count.
    static bool has_line(const Lines& lines, const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
};

TEST_F(shown_conditions_fixture, NoConditionGivesNumberLinesHeadersAndEmptyLines) {
    // A reset set has every candidate on and nothing else, so only the number lines, the indicator
    // header and blank lines are printed, six lines in all.
    const Lines expected{all_candidates(30), "胆码：", "", "指标过滤设置：", "", ""};
    EXPECT_EQ(shown_conditions(set, shape), expected);
}

TEST_F(shown_conditions_fixture, EveryBlockInOrder) {
    set.candidate.fill(false);
    for (int32_t n : {3, 7, 12, 30})
        set.candidate[static_cast<size_t>(n)] = true;
    set.banker[7] = true;
    set.banker[12] = true;
    // The third field puts the tolerance suffix after the values; values print in the order given.
    set.indicators[1] = {true, {0, 1, 2}, true};
    // A checked indicator with no values still prints its name with nothing after it.
    set.indicators[14] = {true, {}, false};
    set.indicators[25] = {true, {100, 120}, false};
    // In the expected lines indicator 133 comes after the standard-deviation and
    // coefficient-of-variation lines, while indicators 1, 14 and 25 come before them.
    set.indicators[133] = {true, {5}, true};
    set.indicators[2] = {false, {3}, false}; // values of an unchecked condition are not listed
    set.sd = {true, 5, 9, true};
    set.cv = {true, 20, 40, false};
    set.custom_enabled = true;
    // Custom entries print their expression in brackets, and the second one's true flag adds the
    // tolerance suffix.
    set.custom = {{"z_hz+1", false, {101, 102}}, {"z_ac", true, {}}};
    set.self_enabled = true;
    // Self entries print their number group and hit counts; the third field set on the first adds
    // the tolerance word.
    set.self = {{{1, 2, 3}, {0, 1}, true, false}, {{30}, {1}, false, false}};
    set.tails_enabled = true;
    // On tails, the fourth field of the first entry adds the note on counting a tail only once,
    // and the third field of the second adds tolerance.
    set.tails = {{{0, 5}, {2}, false, true}, {{9}, {0, 1}, true, false}};
    set.not_history = true;
    set.not_equal_distance = true;
    set.no_special_runs = true;
    set.total_tolerance = true;
    set.tolerance_from = 1;
    // Each flag adds one line to the closing block, and the tolerance range prints as from <= name
    // <= to.
    set.tolerance_to = 4;

    const Lines expected{
        "可选红号：3，7，12，30，",
        "胆码：7，12，",
        "",
        "指标过滤设置：",
        "",
        "大数个数：0，1，2，（容错）",
        "不同间距个数：",
        "和值：100，120，",
        "标准差：5<=取值范围<=9（容错）",
        "离散系数：20<=取值范围<=40",
        "尾和遗漏：5，（容错）",
        "",
        "自定义指标过滤设置：",
        "",
        "自定义指标1（z_hz+1）：101，102，",
        "自定义指标2（z_ac）：（容错）",
        "",
        "自设条件过滤设置：",
        "",
        "自设条件1：（号码组：1，2，3，出号个数：0，1，）容错",
        "自设条件2：（号码组：30，出号个数：1，）",
        "",
        "尾数过滤设置：",
        "",
        "尾数设置1：（尾号组：0，5，出号个数：2，）(相同尾数仅计算一次)",
        "尾数设置2：（尾号组：9，出号个数：0，1，）容错",
        "",
        "不允许和历史数据相同",
        "去除等间距组合",
        "去除特殊连号",
        "已设定了容错个数",
        "1<=总容错<=4",
    };
    EXPECT_EQ(shown_conditions(set, shape), expected);
}

// Entries exist but their group box is unchecked: the header is written, the entries are not.
TEST_F(shown_conditions_fixture, BlockHeaderWithoutEntryLinesWhenGroupUnchecked) {
    struct Case {
        const char* header;
        const char* entry_prefix;
        void (*fill)(ConditionSet&);
    };
    // Each case fills one group with an entry but leaves its enabled flag false, as
    // ConditionSet::reset set it.
    const Case cases[] = {
        {"自定义指标过滤设置：", "自定义指标1",
         [](ConditionSet& s) {
             s.custom = {{"z_hz", false, {100}}};
         }},
        {"自设条件过滤设置：", "自设条件1",
         [](ConditionSet& s) {
             s.self = {{{1, 2}, {1}, false, false}};
         }},
        {"尾数过滤设置：", "尾数设置1",
         [](ConditionSet& s) {
             s.tails = {{{1}, {1}, false, false}};
         }},
    };
    for (const Case& c : cases) {
        ConditionSet s = ConditionSet::reset(shape);
        c.fill(s);
        // Both renderings must behave alike; mode 1 keeps every line, so the count matches
        // shown_conditions.
        for (const Lines& lines : {shown_conditions(s, shape), checked_conditions(s, ctx, hist.record_count(), 1)}) {
            // The six lines of an empty set plus the group header and one blank line give nine.
            ASSERT_EQ(lines.size(), 9u) << c.header;
            EXPECT_EQ(lines[5], "") << c.header;
            EXPECT_EQ(lines[6], c.header);
            EXPECT_EQ(lines[7], "") << c.header;
            EXPECT_EQ(lines[8], "") << c.header;
            for (const std::string& l : lines)
                EXPECT_EQ(l.find(c.entry_prefix), std::string::npos) << l;
        }
    }
}

// The verdict of the repeat count, computed here from the draw and the one before it, on draws
// spread over the whole history.
TEST_F(shown_conditions_fixture, IndicatorVerdictMatchesTheDraw) {
    // Starts at 2 so every record has a previous draw; a step of 97 spreads the checks over the
    // whole history.
    for (int32_t rec = 2; rec <= hist.record_count(); rec += 97) {
        const std::vector<int32_t> now = main_numbers(rec);
        const std::vector<int32_t> before = main_numbers(rec - 1);
        int32_t repeats = 0;
        int32_t sum = 0;
        for (int32_t n : now) {
            // Each number of this draw that also came in the previous draw counts once.
            repeats += std::count(before.begin(), before.end(), n) > 0;
            sum += n;
        }
        ConditionSet s = ConditionSet::reset(shape);
        s.indicators[6] = {true, {repeats}, false};
        // Neither sum - 1 nor sum + 1 equals the sum, so this line must read wrong while the
        // repeat count reads right.
        s.indicators[25] = {true, {sum - 1, sum + 1}, false};
        const Lines lines = checked_conditions(s, ctx, rec, 1);
        EXPECT_TRUE(has_line(lines, "正确 重号个数：" + std::to_string(repeats) + "，")) << rec;
        EXPECT_TRUE(has_line(lines, "错误 和值：" + std::to_string(sum - 1) + "，" + std::to_string(sum + 1) + "，"))
            << rec;

        // Swapping the values turns both verdicts the other way, showing each verdict follows the
        // draw.
        s.indicators[6].values = {repeats + 1};
        s.indicators[25].values = {sum};
        const Lines flipped = checked_conditions(s, ctx, rec, 1);
        EXPECT_TRUE(has_line(flipped, "错误 重号个数：" + std::to_string(repeats + 1) + "，")) << rec;
        EXPECT_TRUE(has_line(flipped, "正确 和值：" + std::to_string(sum) + "，")) << rec;
    }
}

TEST_F(shown_conditions_fixture, VerdictsOfEveryKindOfSetting) {
    // Three records from the end leaves history before and after the judged draw.
    const int32_t rec = hist.record_count() - 3;
    std::vector<int32_t> d = main_numbers(rec);
    std::sort(d.begin(), d.end());
    int32_t sum = 0;
    for (int32_t n : d)
        sum += n;
    const double mean = double(sum) / 7;
    double var = 0;
    for (int32_t n : d)
        var += (n - mean) * (n - mean);
    // Population standard deviation over seven, floored, so the true value lies in [sd, sd + 1)
    // and [sd + 2, sd + 6] misses it.
    const auto sd = static_cast<int32_t>(std::floor(std::sqrt(var / 7)));
    std::vector<int32_t> gaps;
    for (size_t i = 1; i < d.size(); ++i)
        gaps.push_back(d[i] - d[i - 1]);
    std::sort(gaps.begin(), gaps.end());
    // Counts the distinct values among the six gaps between neighbouring sorted numbers.
    const auto distinct = static_cast<int32_t>(std::unique(gaps.begin(), gaps.end()) - gaps.begin());
    // The smallest number the draw lacks, used to make a banker or group condition fail.
    int32_t outside = 1; // a number the draw lacks
    while (std::find(d.begin(), d.end(), outside) != d.end())
        ++outside;
    // How many draw numbers share the last digit of the smallest one, the right count for a tail
    // entry on that digit.
    const int32_t tails_of_first =
        static_cast<int32_t>(std::count_if(d.begin(), d.end(), [&](int32_t n) { return n % 10 == d[0] % 10; }));

    struct Case {
        const char* name;
        void (*set_right)(ConditionSet&, const std::vector<int32_t>&, int32_t sum, int32_t sd, int32_t distinct,
                          int32_t outside, int32_t tails);
        void (*set_wrong)(ConditionSet&, const std::vector<int32_t>&, int32_t sum, int32_t sd, int32_t distinct,
                          int32_t outside, int32_t tails);
        const char* line_start;
    };
    const Case cases[] = {
        {"candidates", [](ConditionSet&, const std::vector<int32_t>&, int32_t, int32_t, int32_t, int32_t, int32_t) {},
         [](ConditionSet& s, const std::vector<int32_t>& d, int32_t, int32_t, int32_t, int32_t, int32_t) {
             // Turning off d[3], a number the draw has, makes the candidate line wrong.
             s.candidate[static_cast<size_t>(d[3])] = false;
         },
         "可选红号："},
        {"bankers",
         [](ConditionSet& s, const std::vector<int32_t>& d, int32_t, int32_t, int32_t, int32_t, int32_t) {
             s.banker[static_cast<size_t>(d[0])] = s.banker[static_cast<size_t>(d[6])] = true;
         },
         [](ConditionSet& s, const std::vector<int32_t>& d, int32_t, int32_t, int32_t, int32_t outside, int32_t) {
             s.banker[static_cast<size_t>(d[0])] = s.banker[static_cast<size_t>(outside)] = true;
         },
         "胆码："},
        {"distinct gaps",
         [](ConditionSet& s, const std::vector<int32_t>&, int32_t, int32_t, int32_t distinct, int32_t, int32_t) {
             s.indicators[14] = {true, {distinct}, false};
         },
         [](ConditionSet& s, const std::vector<int32_t>&, int32_t, int32_t, int32_t distinct, int32_t, int32_t) {
             s.indicators[14] = {true, {distinct + 1}, false};
         },
         "不同间距个数："},
        {"standard deviation",
         [](ConditionSet& s, const std::vector<int32_t>&, int32_t, int32_t sd, int32_t, int32_t, int32_t) {
             s.sd = {true, sd, sd + 1, false};
         },
         [](ConditionSet& s, const std::vector<int32_t>&, int32_t, int32_t sd, int32_t, int32_t, int32_t) {
             s.sd = {true, sd + 2, sd + 6, false};
         },
         "标准差："},
        {"custom",
         [](ConditionSet& s, const std::vector<int32_t>&, int32_t sum, int32_t, int32_t, int32_t, int32_t) {
             s.custom_enabled = true;
             // The cases expect z_hz+1 to be right with sum + 1 listed and wrong with sum listed.
             s.custom = {{"z_hz+1", false, {sum + 1}}};
         },
         [](ConditionSet& s, const std::vector<int32_t>&, int32_t sum, int32_t, int32_t, int32_t, int32_t) {
             s.custom_enabled = true;
             s.custom = {{"z_hz+1", false, {sum}}};
         },
         "自定义指标1"},
        {"self",
         [](ConditionSet& s, const std::vector<int32_t>& d, int32_t, int32_t, int32_t, int32_t outside, int32_t) {
             s.self_enabled = true;
             // Exactly two of d[1], d[5] and outside are in the draw, so a hit count of 2 is right
             // and 3 wrong.
             s.self = {{{d[1], d[5], outside}, {2}, false, false}};
         },
         [](ConditionSet& s, const std::vector<int32_t>& d, int32_t, int32_t, int32_t, int32_t outside, int32_t) {
             s.self_enabled = true;
             s.self = {{{d[1], d[5], outside}, {3}, false, false}};
         },
         "自设条件1"},
        {"tail",
         [](ConditionSet& s, const std::vector<int32_t>& d, int32_t, int32_t, int32_t, int32_t, int32_t tails) {
             s.tails_enabled = true;
             s.tails = {{{d[0] % 10}, {tails}, false, false}};
         },
         [](ConditionSet& s, const std::vector<int32_t>& d, int32_t, int32_t, int32_t, int32_t, int32_t tails) {
             s.tails_enabled = true;
             s.tails = {{{d[0] % 10}, {tails + 1}, false, false}};
         },
         "尾数设置1"},
    };
    // Saves the record, count and a moved cursor so that after judging it can be checked that
    // checked_conditions changed none of them.
    const DrawRecord before = hist.record(rec);
    const int32_t count = hist.record_count();
    hist.go_to(40);
    for (const Case& c : cases) {
        for (const bool right : {true, false}) {
            ConditionSet s = ConditionSet::reset(shape);
            (right ? c.set_right : c.set_wrong)(s, d, sum, sd, distinct, outside, tails_of_first);
            // Only the start of a line is compared, since the values that follow differ from case
            // to case.
            const Lines lines = checked_conditions(s, ctx, rec, 1);
            const std::string prefix = std::string(right ? "正确 " : "错误 ") + c.line_start;
            EXPECT_TRUE(
                std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(prefix); }))
                << c.name << (right ? " right" : " wrong");
        }
    }
    EXPECT_EQ(hist.record_count(), count);
    EXPECT_EQ(hist.rec_no(), 40);
    EXPECT_EQ(hist.record(rec), before);
}

TEST_F(shown_conditions_fixture, ModesChooseTheLines) {
    const int32_t rec = hist.record_count();
    int32_t sum = 0;
    for (int32_t n : main_numbers(rec))
        sum += n;
    set.indicators[25] = {true, {sum}, false}; // right
    // An empty value set can never match, so it is judged wrong.
    set.indicators[6] = {true, {}, false};     // an empty value set is wrong
    set.indicators[15] = {true, {-5}, false};  // wrong
    set.not_equal_distance = true;
    set.total_tolerance = true;
    const std::string sum_line = "和值：" + std::to_string(sum) + "，";
    // Lines follow indicator order 6, 15, 25, not the order they were set in; the closing lines
    // and default tolerance 0 to 3 come from reset.
    const Lines all{"正确 " + all_candidates(30),
                    "正确 胆码：",
                    "",
                    "指标过滤设置：",
                    "",
                    "错误 重号个数：",
                    "错误 ac值：-5，",
                    "正确 " + sum_line,
                    "",
                    "去除等间距组合",
                    "已设定了容错个数",
                    "0<=总容错<=3"};
    // Mode 2 drops only the wrong lines; headers, blank lines and the closing block stay.
    const Lines right{
        "正确 " + all_candidates(30), "正确 胆码：", "", "指标过滤设置：", "", "正确 " + sum_line, "", "去除等间距组合",
        "已设定了容错个数",           "0<=总容错<=3"};
    // Mode 3 also drops the candidate and banker lines, which are right here.
    const Lines wrong{"",
                      "指标过滤设置：",
                      "",
                      "错误 重号个数：",
                      "错误 ac值：-5，",
                      "",
                      "去除等间距组合",
                      "已设定了容错个数",
                      "0<=总容错<=3"};
    EXPECT_EQ(checked_conditions(set, ctx, rec, 1), all);
    EXPECT_EQ(checked_conditions(set, ctx, rec, 2), right);
    EXPECT_EQ(checked_conditions(set, ctx, rec, 3), wrong);
    EXPECT_EQ(checked_conditions(set, ctx, rec, 0), wrong) << "a closed choice writes the wrong lines";
}

TEST_F(shown_conditions_fixture, OutsideTheHistoryEveryVerdictIsWrong) {
    set.indicators[25] = {true, {0}, false};
    // Records 0, -1 and one past the end have no draw to judge, so no line may read right.
    for (int32_t rec : {0, -1, hist.record_count() + 1})
        for (const std::string& l : checked_conditions(set, ctx, rec, 1))
            EXPECT_FALSE(l.starts_with("正确 ")) << rec << ' ' << l;
}

class shown_conditions_file : public TempDirTest {};

TEST_F(shown_conditions_file, WritesGbkWithCrLf) {
    // The file goes into a database folder, which must exist before the write.
    std::filesystem::create_directories(dir_ / "database");
    const Lines lines{"可选红号：1，2，", "", "指标过滤设置："};
    std::string path;
    ASSERT_TRUE(write_shown_conditions(dir_with_slash(), lines, &path));
    EXPECT_EQ(path, dir_with_slash() + "database/showcond.txt");
    const std::string bytes = read_bytes(path);
    // Each line becomes GBK followed by CR LF, and the empty line becomes CR LF alone.
    EXPECT_EQ(bytes, utf8_to_gbk("可选红号：1，2，") + "\r\n\r\n" + utf8_to_gbk("指标过滤设置：") + "\r\n");
    EXPECT_NE(bytes.find("\xa3\xac"), std::string::npos) << "the full-width comma in GBK";

    // Without the folder the write fails; this call passes no path pointer, so that argument is
    // optional.
    std::filesystem::remove_all(dir_ / "database");
    EXPECT_FALSE(write_shown_conditions(dir_with_slash(), lines));
}

} // namespace
