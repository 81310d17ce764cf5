#include "views/cold_hot_window.h"

#include <gtest/gtest.h>

namespace rz {
namespace {

TEST(cold_hot_window, ReadsTrimmedIntegers) {
    ColdHotWindow w;
    ASSERT_TRUE(read_cold_hot_window(" 50 ", "3", "+12", w));
    EXPECT_EQ(w, (ColdHotWindow{50, 3, 12}));
    ASSERT_TRUE(read_cold_hot_window("1", "-1", "0", w));
    EXPECT_EQ(w, (ColdHotWindow{1, -1, 0}));
    ASSERT_TRUE(read_cold_hot_window("255", "0", "2", w));
    EXPECT_EQ(w.qs, 255);
}

TEST(cold_hot_window, BadTextsAreRefusedAndNothingIsWritten) {
    struct Case {
        const char* qs;
        const char* cold;
        const char* hot;
        const char* message;
    };
    const Case cases[] = {
        {"3O", "4", "10", "“3O”不是有效的整数"},
        {"30", "", "10", "“”不是有效的整数"},
        {"30", "4", " 1 0", "“1 0”不是有效的整数"},
        {"30", "4.5", "10", "“4.5”不是有效的整数"},
        {"99999999999", "4", "10", "“99999999999”不是有效的整数"},
        // The window is counted in one byte: 300 would count 44 draws, 256 none.
        {"300", "4", "10", "期数范围应在1到255之间"},
        {"256", "4", "10", "期数范围应在1到255之间"},
        {"0", "4", "10", "期数范围应在1到255之间"},
        {"-5", "4", "10", "期数范围应在1到255之间"},
    };
    for (const Case& c : cases) {
        ColdHotWindow w{7, 8, 9};
        const Status s = read_cold_hot_window(c.qs, c.cold, c.hot, w);
        EXPECT_EQ(s.message(), c.message) << c.qs << "|" << c.cold << "|" << c.hot;
        EXPECT_EQ(w, (ColdHotWindow{7, 8, 9}));
    }
}

TEST(cold_hot_window, MainAndSpecialWindowsAreSeparateFields) {
    ColdHotSettings s; // 30, 4, 10, 30, 0, 2
    EXPECT_EQ(window_of(s, false), (ColdHotWindow{30, 4, 10}));
    EXPECT_EQ(window_of(s, true), (ColdHotWindow{30, 0, 2}));
    set_window(s, true, ColdHotWindow{60, 1, 3});
    EXPECT_EQ(s, (ColdHotSettings{30, 4, 10, 60, 1, 3}));
    set_window(s, false, ColdHotWindow{20, 2, 5});
    EXPECT_EQ(s, (ColdHotSettings{20, 2, 5, 60, 1, 3}));
}

} // namespace
} // namespace rz
