#include "util/atomic_file.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

namespace rz {
namespace {

class atomic_file : public TempDirTest {};

TEST_F(atomic_file, WriteReplacesTheWholeFileAndLeavesNothingBeside) {
    const std::string file = path("data.bin");
    write_bytes(file, std::string(1000, 'x'));

    ASSERT_TRUE(write_file_atomic(file, std::string("a\0b", 3)));

    EXPECT_EQ(read_bytes(file), std::string("a\0b", 3));
    EXPECT_EQ(entry_count(dir_), 1);
    ASSERT_TRUE(write_file_atomic(file, ""));
    EXPECT_EQ(read_bytes(file), "");
}

TEST_F(atomic_file, FailedWriteNamesTheFileAndKeepsTheTarget) {
    // A folder in the way: the rename over it fails after the data was written.
    std::filesystem::create_directories(dir_ / "taken" / "inner");
    const std::string cases[] = {path("missing/data.bin"), path("taken")};
    for (const std::string& target : cases) {
        SCOPED_TRACE(target);
        Status s = write_file_atomic(target, "data");
        EXPECT_FALSE(s);
        EXPECT_NE(s.message().find(target), std::string::npos) << s.message();
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "taken" / "inner"));
    EXPECT_FALSE(std::filesystem::exists(path("missing")));
    EXPECT_EQ(entry_count(dir_), 1) << "no temporary file may be left behind";
}

TEST_F(atomic_file, ReadReportsAMissingFile) {
    std::string bytes = "unchanged";
    Status s = read_file(path("absent"), bytes);
    EXPECT_FALSE(s);
    EXPECT_FALSE(s.message().empty());
    EXPECT_FALSE(file_exists(path("absent")));
    EXPECT_FALSE(file_exists(dir_.string()));
}

} // namespace
} // namespace rz
