#include "views/fxd_files.h"

#include "temp_dir.h"
#include "util/atomic_file.h"
#include "util/gbk.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace rz {
namespace {

using fxd_files = TempDirTest;

TEST_F(fxd_files, MissingFilesAreCreatedWithTheirDefaults) {
    const std::string home = dir_with_slash();
    const FxdFiles f = load_fxd_files(home);
    EXPECT_TRUE(f.problems.empty());
    EXPECT_TRUE(f.zbzhfx.empty());
    EXPECT_TRUE(f.zbzh.empty());
    ASSERT_EQ(f.hnssort.size(), 11u);
    EXPECT_EQ(f.hnssort[0], "常规行列式");
    EXPECT_EQ(f.hnssort[10], "内置行列式10");
    std::string bytes;
    ASSERT_TRUE(read_file(home + "save/zbzhfx.txt", bytes));
    EXPECT_EQ(bytes, "");
    ASSERT_TRUE(read_file(home + "save/zbzhxt.txt", bytes));
    EXPECT_EQ(bytes, "");
    ASSERT_TRUE(read_file(home + "save/hnssort.txt", bytes));
    std::string want = utf8_to_gbk("常规行列式") + "\r\n";
    for (int n = 1; n <= 10; ++n)
        want += utf8_to_gbk("内置行列式" + std::to_string(n)) + "\r\n";
    EXPECT_EQ(bytes, want);
    EXPECT_FALSE(file_exists(home + "database/zbzh.zbz"));
}

TEST_F(fxd_files, ExistingFilesAreReadAsGbkAndKept) {
    const std::string home = dir_with_slash();
    std::filesystem::create_directories(dir_ / "save");
    std::filesystem::create_directories(dir_ / "database");
    write_bytes(home + "save/hnssort.txt", utf8_to_gbk("我的\r\n第二"));
    write_bytes(home + "database/zbzh.zbz", utf8_to_gbk("z_hz\nz_ac\n"));
    const FxdFiles f = load_fxd_files(home);
    EXPECT_EQ(f.hnssort, (std::vector<std::string>{"我的", "第二"}));
    EXPECT_EQ(f.zbzh, (std::vector<std::string>{"z_hz", "z_ac"}));
    std::string bytes;
    ASSERT_TRUE(read_file(home + "save/hnssort.txt", bytes));
    EXPECT_EQ(bytes, utf8_to_gbk("我的\r\n第二"));
}

} // namespace
} // namespace rz
