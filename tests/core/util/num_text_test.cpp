#include "util/num_text.h"

#include <gtest/gtest.h>

namespace rz {
namespace {

TEST(num_text, TwoDigitPadsOnlySingleCharacters) {
    struct Case {
        int n;
        const char* text;
    };
    const Case cases[] = {{0, "00"}, {7, "07"}, {9, "09"}, {10, "10"}, {99, "99"}, {123, "123"}, {-5, "-5"}};
    for (const Case& c : cases)
        EXPECT_EQ(two_digit(c.n), c.text) << c.n;
}

} // namespace
} // namespace rz
