/*
 * Table-driven checks of select_by_helpers. Each case turns on some ChoiceHelpers switches and
 * fills their text bounds, then scans start..end, optionally around a last value. The test
 * compares the values selected and the message. A non-empty message means a bound was missing or
 * unreadable and the selection is incomplete. A second test shows that a stop keeps only what
 * passed every helper before it.
 */
#include "combination/choice_helpers.h"

#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>

namespace rz {
namespace {

// Builds a remainder helper that is switched on and passes exactly the listed remainders, each
// used as an index into allowed. An empty list gives a helper that is on with nothing ticked,
// which passes no value.
RemainderHelper remainders(std::initializer_list<int> allowed) {
    RemainderHelper r;
    r.on = true;
    for (int rest : allowed)
        r.allowed[static_cast<size_t>(rest)] = true;
    return r;
}

// One scenario. last feeds the amplitude and two-draw average helpers and is absent when no
// earlier value exists; message is the expected stop text, empty when the scan completes.
struct HelperCase {
    const char* name;
    int32_t start;
    int32_t end;
    std::optional<int32_t> last;
    std::function<void(ChoiceHelpers&)> set;
    ValueSet expected;
    std::string message;
};

const HelperCase k_cases[] = {
    {"nothing checked takes the whole range", 3, 7, std::nullopt, [](ChoiceHelpers&) {}, {3, 4, 5, 6, 7}, ""},
    {"odd",
     0,
     9,
     std::nullopt,
     [](ChoiceHelpers& h) {
         h.parity_on = true;
         h.odd = true;
     },
     {1, 3, 5, 7, 9},
     ""},
    {"even",
     0,
     9,
     std::nullopt,
     [](ChoiceHelpers& h) {
         h.parity_on = true;
         h.odd = false;
     },
     {0, 2, 4, 6, 8},
     ""},
    {"prime counts 1 and not 0",
     0,
     12,
     std::nullopt,
     [](ChoiceHelpers& h) {
         // With prime checked, 1 counts as prime and 0 does not, so 0..12 gives 1 2 3 5 7 11.
         h.prime_on = true;
         h.prime = true;
     },
     {1, 2, 3, 5, 7, 11},
     ""},
    {"composite is everything not prime",
     0,
     12,
     std::nullopt,
     [](ChoiceHelpers& h) {
         h.prime_on = true;
         h.prime = false;
     },
     {0, 4, 6, 8, 9, 10, 12},
     ""},
    {"remainders by 3",
     0,
     8,
     std::nullopt,
     [](ChoiceHelpers& h) {
         h.remainders[3] = remainders({0, 2});
     },
     {0, 2, 3, 5, 6, 8},
     ""},
    {"a remainder helper with no remainder ticked passes nothing",
     0,
     8,
     std::nullopt,
     [](ChoiceHelpers& h) { h.remainders[4] = remainders({}); },
     {},
     ""},
    {"remainders by 3 and 5 together",
     0,
     20,
     std::nullopt,
     [](ChoiceHelpers& h) {
         // Remainder 1 by both 3 and 5 means remainder 1 by 15, so within 0..20 only 1 and 16
         // pass.
         h.remainders[3] = remainders({1});
         h.remainders[5] = remainders({1});
     },
     {1, 16},
     ""},
    {"remainders by 6 and 7",
     0,
     50,
     std::nullopt,
     [](ChoiceHelpers& h) {
         // Remainder 0 by 6 and by 7 means a multiple of 42: within 0..50 that is 0 and 42.
         h.remainders[6] = remainders({0});
         h.remainders[7] = remainders({0});
     },
     {0, 42},
     ""},
    {"remainder 8 by 9",
     0,
     30,
     std::nullopt,
     [](ChoiceHelpers& h) { h.remainders[9] = remainders({8}); },
     {8, 17, 26},
     ""},
    {"a remainder helper that is off is ignored",
     0,
     3,
     std::nullopt,
     [](ChoiceHelpers& h) {
         h.remainders[3] = remainders({0});
         h.remainders[3].on = false;
     },
     {0, 1, 2, 3},
     ""},
    {"tail digits found in the text",
     0,
     25,
     std::nullopt,
     [](ChoiceHelpers& h) {
         h.tail_on = true;
         h.tail_digits = "1 3";
     },
     {1, 3, 11, 13, 21, 23},
     ""},
    {"an empty tail text passes nothing",
     0,
     9,
     std::nullopt,
     [](ChoiceHelpers& h) {
         h.tail_on = true;
         h.tail_digits.clear();
     },
     {},
     ""},
    {"amplitude around the last value",
     0,
     20,
     10,
     [](ChoiceHelpers& h) {
         // The distance from the last value 10 must be 2..3 either way: 7 and 8 below, 12 and 13
         // above.
         h.amplitude_on = true;
         h.amplitude_from = "2";
         h.amplitude_to = "3";
     },
     {7, 8, 12, 13},
     ""},
    {"amplitude without a last value passes nothing",
     0,
     20,
     std::nullopt,
     [](ChoiceHelpers& h) {
         h.amplitude_on = true;
         h.amplitude_from = "0";
         h.amplitude_to = "20";
     },
     {},
     ""},
    {"odd within the typed range, blanks and a plus sign read",
     0,
     20,
     std::nullopt,
     [](ChoiceHelpers& h) {
         h.parity_on = true;
         h.range_on = true;
         h.range_from = " 5 ";
         h.range_to = "+8";
     },
     {5, 7},
     ""},
    {"two-draw average with decimal bounds",
     0,
     20,
     2,
     [](ChoiceHelpers& h) {
         // With last 2, the average (2+n)/2 must lie in 3.5..4, so n is 5 or 6.
         h.average_on = true;
         h.average_from = "3.5";
         h.average_to = "4";
     },
     {5, 6},
     ""},
    {"a two-draw average equal to both bounds holds",
     0,
     40,
     2,
     [](ChoiceHelpers& h) {
         // (2+35)/2 is exactly 18.5, so a value equal to both bounds is kept.
         h.average_on = true;
         h.average_from = "18.5";
         h.average_to = "18.5";
     },
     {35},
     ""},
    {"two-draw average below a bound between halves",
     0,
     30,
     3,
     [](ChoiceHelpers& h) {
         // With last 3, (3+n)/2 in 10..10.4 allows n from 17 to 17.8, so only 17 passes; 18 gives
         // 10.5.
         h.average_on = true;
         h.average_from = "10";
         h.average_to = "10.4";
     },
     {17},
     ""},
    {"an empty range", 10, 5, std::nullopt, [](ChoiceHelpers&) {}, {}, ""},
    {"empty range bound stops the scan at the first value reaching it",
     0,
     9,
     std::nullopt,
     [](ChoiceHelpers& h) {
         // range_to stays empty. The odd helper passes no value before 3, and the scan then stops
         // with the range message.
         h.parity_on = true;
         h.range_on = true;
         h.range_from = "3";
     },
     {},
     "取值范围未输入数据"},
    {"an empty bound no value reaches gives no message",
     4,
     4,
     std::nullopt,
     [](ChoiceHelpers& h) {
         // The only value is 4, which the odd helper rejects, so the empty range bounds are never
         // read and no message appears.
         h.parity_on = true;
         h.odd = true;
         h.range_on = true;
     },
     {},
     ""},
    {"empty amplitude bound",
     0,
     9,
     4,
     [](ChoiceHelpers& h) {
         h.amplitude_on = true;
         h.amplitude_from = "1";
         h.range_on = true;
     },
     {},
     "变化量未输入数据"},
    {"empty average bound",
     0,
     9,
     4,
     [](ChoiceHelpers& h) {
         h.average_on = true;
         h.average_to = "3";
     },
     {},
     "二期均值未输入数据"},
    {"a range bound that is no number",
     0,
     9,
     std::nullopt,
     [](ChoiceHelpers& h) {
         h.range_on = true;
         h.range_from = "1";
         h.range_to = "9x";
     },
     {},
     "“9x”不是有效的整数"},
    {"an average bound that is no number",
     0,
     9,
     4,
     [](ChoiceHelpers& h) {
         h.average_on = true;
         h.average_from = "abc";
         h.average_to = "3";
     },
     {},
     "“abc”不是有效的数值"},
    {"bounds of helpers that are off are not read",
     0,
     4,
     std::nullopt,
     [](ChoiceHelpers& h) {
         // Garbage in the bounds of helpers that are off must not be parsed, so the whole range
         // 0..4 passes without a message.
         h.amplitude_from = "x";
         h.range_to = "";
         h.average_from = "?";
     },
     {0, 1, 2, 3, 4},
     ""},
};

TEST(ChoiceHelpers, SelectsByEveryCheckedHelper) {
    for (const HelperCase& c : k_cases) {
        SCOPED_TRACE(c.name);
        ChoiceHelpers h;
        c.set(h);
        const ChoiceSelection got = select_by_helpers(c.start, c.end, c.last, h);
        EXPECT_EQ(got.values, c.expected);
        EXPECT_EQ(got.message, c.message);
        // complete() must agree with an empty message in every case.
        EXPECT_EQ(got.complete(), c.message.empty());
    }
}

// A stop keeps what the scan had selected: the values scanned before it that passed every helper.
// The range helper needs both bounds before it can pass a value, so a stop there keeps exactly the
// selection of the values before the first one that reached it: none.
TEST(ChoiceHelpers, StopAtAnEmptyRangeBoundKeepsTheSelectionBeforeIt) {
    ChoiceHelpers h;
    // Only values with remainder 3 by 5 pass this helper, and range_to is left empty so the scan
    // stops.
    h.remainders[5] = remainders({3});
    h.range_on = true;
    h.range_from = "0";
    const ChoiceSelection stopped = select_by_helpers(0, 30, std::nullopt, h);
    EXPECT_EQ(stopped.message, "取值范围未输入数据");
    EXPECT_TRUE(stopped.values.empty());

    // The same scan with the bound filled passes the values the stop cut off.
    h.range_to = "30";
    const ChoiceSelection full = select_by_helpers(0, 30, std::nullopt, h);
    EXPECT_TRUE(full.complete());
    // With both bounds filled, the remainder helper alone decides: 3 8 13 18 23 28 within 0..30.
    EXPECT_EQ(full.values, (ValueSet{3, 8, 13, 18, 23, 28}));
}

} // namespace
} // namespace rz
