#include "util/gbk.h"

#include <gtest/gtest.h>

namespace rz {
namespace {

TEST(gbk, EncodesAndDecodesChineseText) {
    struct Case {
        const char* utf8;
        std::string gbk;
    };
    const Case cases[] = {
        {"自定义彩种0", "\xD7\xD4\xB6\xA8\xD2\xE5\xB2\xCA\xD6\xD6"
                        "0"},
        {"双色球", "\xCB\xAB\xC9\xAB\xC7\xF2"},
        {"现在不是修改状态，不能修改字段值", "\xCF\xD6\xD4\xDA\xB2\xBB\xCA\xC7\xD0\xDE\xB8\xC4\xD7\xB4\xCC\xAC\xA3\xAC"
                                             "\xB2\xBB\xC4\xDC\xD0\xDE\xB8\xC4\xD7\xD6\xB6\xCE\xD6\xB5"},
        {"2026001 01", "2026001 01"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(utf8_to_gbk(c.utf8), c.gbk);
        EXPECT_EQ(gbk_to_utf8(c.gbk), c.utf8);
    }
}

TEST(gbk, UnconvertibleInputBecomesQuestionMarks) {
    EXPECT_EQ(utf8_to_gbk("a\xF0\x9F\x98\x80"
                          "b"),
              "a?b");
    EXPECT_EQ(gbk_to_utf8("a\xFF"
                          "b"),
              "a?b");
    EXPECT_EQ(gbk_to_utf8("\xD7\xD4\xD7"), "自?");
}

TEST(gbk, TextFilesGetCrLfLineEnds) {
    EXPECT_EQ(to_gbk_text_file("双\nb\r\nc\n"), "\xCB\xAB\r\nb\r\nc\r\n");
    EXPECT_EQ(to_gbk_text_file("\n\n"), "\r\n\r\n");
}

} // namespace
} // namespace rz
