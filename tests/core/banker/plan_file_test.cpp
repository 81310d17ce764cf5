/*
 * Checks the banker plan files. PlanStore holds ten plans of a fixed number of formulas each, in
 * plan-major order, with [-1]z_hw until a formula is set. read_plan_file fills a store from a file
 * and creates a missing file with the defaults. It reports short, long or damaged files through a
 * notice and a keep_copy flag, and write_plan_file then saves the original as .bak once before
 * overwriting it. The custom kill file adds three header lines ahead of ten plans of 100 formulas.
 */
#include "banker/plan_file.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rz {
namespace {

// n lines of text, each ended by CR LF.
std::string crlf_lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines)
        out += l + "\r\n";
    return out;
}

std::vector<std::string> repeated(const std::string& line, size_t n) {
    return std::vector<std::string>(n, line);
}

class plan_files : public TempDirTest {};

TEST(plan_store, PlansArePlanMajor) {
    PlanStore store(3);
    EXPECT_EQ(store.lines(), repeated("[-1]z_hw", 30));
    store.set_formula(0, 1, "a");
    store.set_formula(1, 3, "b");
    store.set_formula(9, 3, "c");
    store.set_formula(10, 1, "ignored");
    store.set_formula(0, 4, "ignored");
    store.set_formula(0, 0, "ignored");
    EXPECT_EQ(store.lines()[0], "a");
    EXPECT_EQ(store.lines()[5], "b");
    EXPECT_EQ(store.lines()[29], "c");
    EXPECT_EQ(store.formula(1, 3), "b");
    // A place outside the plan reads as an empty text.
    EXPECT_EQ(store.formula(1, 4), "");
    // plan_formulas gives the first n places of a plan, cut at its three places, so asking for 9
    // returns three.
    EXPECT_EQ(store.plan_formulas(1, 2), (std::vector<std::string>{"[-1]z_hw", "[-1]z_hw"}));
    EXPECT_EQ(store.plan_formulas(1, 9), (std::vector<std::string>{"[-1]z_hw", "[-1]z_hw", "b"}));
}

TEST(plan_store, MembersAndPaths) {
    const struct {
        BankerMember member;
        int32_t per_plan;
        int32_t default_count;
        const char* path;
    } cases[] = {
        {BankerMember::hmsh, 60, 10, "/d/save/hmsh0.txt"}, {BankerMember::lmsh, 60, 10, "/d/save/lmsh0.txt"},
        {BankerMember::hmtd, 15, 5, "/d/save/hmtd0.txt"},  {BankerMember::fqtd, 10, 2, "/d/save/fqtd0.txt"},
        {BankerMember::hmsw, 30, 5, "/d/save/hmsw0.txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(member_info(c.member).per_plan, c.per_plan);
        EXPECT_EQ(member_info(c.member).default_count, c.default_count);
        EXPECT_EQ(plan_file_path("/d/", c.member, 0), c.path);
    }
    EXPECT_EQ(plan_file_path("/d/", BankerMember::hmtd, 3), "/d/save/hmtd3.txt");
    EXPECT_EQ(member_info(BankerMember::selfsh).per_plan, 100);
}

// A store of 2 per plan has 20 lines, so the created file holds 20 default lines and the store
// stays as new.
TEST_F(plan_files, MissingFileIsCreatedWithTheDefaultFormula) {
    const std::string file = path("hmsh0.txt");
    PlanStore store(2);
    const PlanFileRead read = read_plan_file(file, store);
    EXPECT_TRUE(read.status);
    EXPECT_EQ(read.notice, "");
    EXPECT_FALSE(read.keep_copy);
    EXPECT_EQ(read_bytes(file), crlf_lines(repeated("[-1]z_hw", 20)));
    EXPECT_EQ(store, PlanStore(2));
}

TEST_F(plan_files, WrittenPlansReadBackUnchanged) {
    const std::string file = path("hmtd0.txt");
    PlanStore store(1);
    store.set_formula(0, 1, "z_hz%30+1");
    store.set_formula(4, 1, "定胆");
    store.set_formula(9, 1, "");
    bool keep_copy = false;
    std::string notice;
    ASSERT_TRUE(write_plan_file(file, store, keep_copy, notice));
    EXPECT_EQ(notice, "");
    EXPECT_EQ(read_bytes(file), "z_hz%30+1\r\n[-1]z_hw\r\n[-1]z_hw\r\n[-1]z_hw\r\n\xB6\xA8\xB5\xA8\r\n"
                                "[-1]z_hw\r\n[-1]z_hw\r\n[-1]z_hw\r\n[-1]z_hw\r\n\r\n");
    PlanStore back(1);
    const PlanFileRead read = read_plan_file(file, back);
    EXPECT_TRUE(read.status);
    EXPECT_EQ(read.notice, "");
    EXPECT_EQ(back, store);
    EXPECT_EQ(entry_count(dir_), 1);
}

// The three lines, ended by LF, CRLF and nothing, fill places (0,1), (0,2) and (1,1) in order. The
// other 17 lines keep the default, and the notice gives both counts, 3 and 20.
TEST_F(plan_files, ShortFileFillsTheFirstPlacesAndSaysSo) {
    const std::string file = path("hmsw0.txt");
    write_bytes(file, "a\nb\r\nc");
    PlanStore store(2);
    const PlanFileRead read = read_plan_file(file, store);
    EXPECT_TRUE(read.status);
    EXPECT_EQ(read.notice, "方案文件" + file + "只有3条公式，应有20条，其余公式为[-1]z_hw");
    EXPECT_FALSE(read.keep_copy);
    EXPECT_EQ(store.formula(0, 1), "a");
    EXPECT_EQ(store.formula(0, 2), "b");
    EXPECT_EQ(store.formula(1, 1), "c");
    EXPECT_EQ(store.formula(1, 2), "[-1]z_hw");

    // Nothing was lost, so the next write needs no copy and keeps the three formulas.
    bool keep_copy = read.keep_copy;
    std::string notice;
    ASSERT_TRUE(write_plan_file(file, store, keep_copy, notice));
    EXPECT_EQ(notice, "");
    EXPECT_EQ(read_bytes(file), crlf_lines({"a", "b", "c"}) + crlf_lines(repeated("[-1]z_hw", 17)));
    EXPECT_EQ(entry_count(dir_), 1);
}

// Each case gives a file the reader cannot take whole: 12 lines for a store of 10, a line of bytes
// that is no text, and a line holding a zero byte. Reading stops at a damaged line, so the later
// line "5" is never read. keep_copy is set so that the next write first saves the original bytes.
TEST_F(plan_files, LongOrDamagedFileIsCopiedBeforeTheNextWrite) {
    const struct {
        const char* what;
        std::string bytes;
        std::vector<std::string> first; // what the store's first formulas become
        std::string notice;             // after the file name
    } cases[] = {
        {"long",
         crlf_lines({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}),
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
         "有12条公式，多于10条，后面的公式没有读入"},
        {"bad bytes",
         "1\r\n2\r\n3\r\n\xFF\xFE\x80 x\r\n5\r\n",
         {"1", "2", "3", "[-1]z_hw"},
         "第4行已损坏，只读入了它前面的3条公式，其余公式为[-1]z_hw"},
        {"zero byte",
         std::string("1\r\n2\0x\r\n", 8),
         {"1", "[-1]z_hw"},
         "第2行已损坏，只读入了它前面的1条公式，其余公式为[-1]z_hw"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = path("plan.txt");
        // Removes the copy a previous case made, so the .bak checked below holds this case's
        // bytes.
        std::filesystem::remove(file + ".bak");
        write_bytes(file, c.bytes);
        PlanStore store(1);
        const PlanFileRead read = read_plan_file(file, store);
        EXPECT_TRUE(read.status);
        EXPECT_EQ(read.notice, "方案文件" + file + c.notice);
        EXPECT_TRUE(read.keep_copy);
        for (size_t i = 0; i < c.first.size(); ++i)
            EXPECT_EQ(store.formula(static_cast<int32_t>(i), 1), c.first[i]) << i;

        bool keep_copy = read.keep_copy;
        std::string notice;
        store.set_formula(0, 1, "new");
        // With keep_copy set, the write first copies the file to .bak, names the copy in the
        // notice and clears the flag.
        ASSERT_TRUE(write_plan_file(file, store, keep_copy, notice));
        EXPECT_EQ(notice, "原文件已另存为" + file + ".bak");
        EXPECT_FALSE(keep_copy);
        EXPECT_EQ(read_bytes(file + ".bak"), c.bytes);
        EXPECT_EQ(read_bytes(file), crlf_lines(store.lines()));

        // Only the first write keeps a copy.
        store.set_formula(0, 1, "newer");
        ASSERT_TRUE(write_plan_file(file, store, keep_copy, notice));
        EXPECT_EQ(notice, "");
        EXPECT_EQ(read_bytes(file + ".bak"), c.bytes);
    }
}

// Two empty lines after the ten formulas are not counted as extra formulas, so no notice and no
// copy follow.
TEST_F(plan_files, EmptyLinesPastThePlansAreNoLoss) {
    const std::string file = path("plan.txt");
    write_bytes(file, crlf_lines(repeated("x", 10)) + "\r\n\r\n");
    PlanStore store(1);
    const PlanFileRead read = read_plan_file(file, store);
    EXPECT_EQ(read.notice, "");
    EXPECT_FALSE(read.keep_copy);
    EXPECT_EQ(store.lines(), repeated("x", 10));
}

TEST_F(plan_files, FailuresLeaveTheFileAsItWas) {
    // A folder where the file should be: it cannot be created, the store keeps its defaults and
    // the user is told.
    const std::string folder = path("plan.txt");
    std::filesystem::create_directory(folder);
    PlanStore store(1);
    store.set_formula(0, 1, "mine");
    // Reading a folder still returns a good status; the trouble shows only in the notice, and the
    // formula set before the read stays.
    const PlanFileRead read = read_plan_file(folder, store);
    EXPECT_TRUE(read.status);
    EXPECT_NE(read.notice.find(folder), std::string::npos) << read.notice;
    EXPECT_EQ(store.formula(0, 1), "mine");

    const std::string nowhere = path("no/such/plan.txt");
    bool keep_copy = false;
    std::string notice;
    const Status s = write_plan_file(nowhere, store, keep_copy, notice);
    EXPECT_FALSE(s);
    EXPECT_NE(s.message().find(nowhere), std::string::npos) << s.message();

    // A copy that cannot be made stops the write.
    const std::string file = path("kept.txt");
    write_bytes(file, "old\r\n");
    std::filesystem::create_directory(file + ".bak");
    keep_copy = true;
    // The .bak path is a folder, so the copy fails; the write stops before touching the file, and
    // keep_copy stays set for the next try.
    EXPECT_FALSE(write_plan_file(file, store, keep_copy, notice));
    EXPECT_TRUE(keep_copy);
    EXPECT_EQ(read_bytes(file), "old\r\n");
}

// The custom kill file starts with indicator, lower and upper lines, then holds 1000 formulas, 100
// per plan. This file has five lines, so two formulas are read, and the notice counts only those.
TEST_F(plan_files, CustomKillFileRoundTrip) {
    const std::string file = path("my.scs");
    write_bytes(file, "z_hz%10\r\n0\r\n9\r\n(z_hz+1)%10\n[-1]z_hz%10\r\n");
    CustomKillFile scs;
    const PlanFileRead read = read_custom_kill_file(file, scs);
    EXPECT_TRUE(read.status);
    EXPECT_EQ(read.notice, "方案文件" + file + "只有2条公式，应有1000条，其余公式为[-1]z_hw");
    EXPECT_EQ(scs.indicator, "z_hz%10");
    EXPECT_EQ(scs.lower, "0");
    EXPECT_EQ(scs.upper, "9");
    EXPECT_EQ(scs.plans.formula(0, 1), "(z_hz+1)%10");
    EXPECT_EQ(scs.plans.formula(0, 2), "[-1]z_hz%10");
    EXPECT_EQ(scs.plans.formula(0, 3), "[-1]z_hw");

    // Plan 1, place 1 is formula 100, written after the three header lines and the hundred lines
    // of plan 0.
    scs.plans.set_formula(1, 1, "z_hz%7");
    scs.upper = "8";
    bool keep_copy = false;
    std::string notice;
    ASSERT_TRUE(write_custom_kill_file(file, scs, keep_copy, notice));
    std::vector<std::string> lines = {"z_hz%10", "0", "8", "(z_hz+1)%10", "[-1]z_hz%10"};
    for (int i = 2; i < 100; ++i)
        lines.push_back("[-1]z_hw");
    lines.push_back("z_hz%7");
    for (int i = 101; i < 1000; ++i)
        lines.push_back("[-1]z_hw");
    EXPECT_EQ(read_bytes(file), crlf_lines(lines));

    CustomKillFile back;
    const PlanFileRead again = read_custom_kill_file(file, back);
    EXPECT_EQ(again.notice, "");
    EXPECT_EQ(back.indicator, scs.indicator);
    EXPECT_EQ(back.upper, "8");
    EXPECT_EQ(back.plans, scs.plans);
}

// The header needs three lines that read as text. An empty file, a file of two lines and a file
// whose second line does not decode are all refused with one message, and the CustomKillFile read
// into keeps its old indicator.
TEST_F(plan_files, CustomKillFileNeedsItsHeader) {
    CustomKillFile scs;
    scs.indicator = "kept";
    for (const std::string& bytes :
         {std::string(), std::string("z_hz\r\n1\r\n"), std::string("z_hz\r\n\xFF\r\n9\r\n")}) {
        const std::string file = path("bad.scs");
        write_bytes(file, bytes);
        const PlanFileRead read = read_custom_kill_file(file, scs);
        EXPECT_FALSE(read.status);
        EXPECT_EQ(read.status.message(), "不是自定义杀号文件：" + file);
        EXPECT_EQ(scs.indicator, "kept");
    }
    // A missing custom kill file is a failed read, and the struct is left unchanged.
    EXPECT_FALSE(read_custom_kill_file(path("missing.scs"), scs).status);
    EXPECT_EQ(scs.indicator, "kept");
}

} // namespace
} // namespace rz
