#include "util/atomic_file.h"

#include "temp_dir.h"
#include "util/file_lock.h"
#include "util/file_port.h"

#include <gtest/gtest.h>

#include <chrono>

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

namespace fs = std::filesystem;

TEST_F(atomic_file, RewriteKeepsThePermissionBits) {
    for (const fs::perms mode : {fs::perms(0600), fs::perms(0640), fs::perms(0755), fs::perms(0664)}) {
        SCOPED_TRACE(static_cast<int>(mode));
        const std::string file = path("data.bin");
        write_bytes(file, "old");
        fs::permissions(file, mode);

        ASSERT_TRUE(write_file_atomic(file, "new"));

        EXPECT_EQ(read_bytes(file), "new");
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, mode);
    }
}

TEST_F(atomic_file, ReadOnlyFileIsRefusedAndKept) {
    const std::string file = path("data.bin");
    write_bytes(file, "old");
    fs::permissions(file, fs::perms(0444));

    Status s = write_file_atomic(file, "new");

    EXPECT_FALSE(s);
    EXPECT_NE(s.message().find(file), std::string::npos) << s.message();
    EXPECT_NE(s.message().find("只读"), std::string::npos) << s.message();
    EXPECT_EQ(read_bytes(file), "old");
    EXPECT_EQ(entry_count(dir_), 1);
}

TEST_F(atomic_file, SymbolicLinksAreWrittenThroughToTheirTarget) {
    fs::create_directories(dir_ / "real");
    fs::create_directories(dir_ / "links");
    const std::string target = path("real/data.bin");
    struct Case {
        const char* what;
        fs::path link_to; // what the link at links/data.bin holds
    };
    const Case cases[] = {
        {"relative link", "../real/data.bin"},
        {"absolute link", target},
        {"link to a link", "chain.bin"},
    };
    fs::create_symlink("../real/data.bin", dir_ / "links" / "chain.bin");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_bytes(target, "old");
        fs::permissions(target, fs::perms(0640));
        const fs::path link = dir_ / "links" / "data.bin";
        fs::remove(link);
        fs::create_symlink(c.link_to, link);

        ASSERT_TRUE(write_file_atomic(link.string(), "new"));

        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link), c.link_to);
        EXPECT_EQ(read_bytes(target), "new");
        EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms(0640));
        EXPECT_EQ(entry_count(dir_ / "real"), 1);
        EXPECT_EQ(entry_count(dir_ / "links"), 2);
    }
}

TEST_F(atomic_file, ALoopOfLinksFailsWithoutWriting) {
    fs::create_symlink("b", dir_ / "a");
    fs::create_symlink("a", dir_ / "b");

    Status s = write_file_atomic(path("a"), "new");

    EXPECT_FALSE(s);
    EXPECT_NE(s.message().find(path("a")), std::string::npos) << s.message();
    EXPECT_EQ(entry_count(dir_), 2);
}

TEST_F(atomic_file, ReadingAFolderIsAnErrorNotAnEmptyFile) {
    fs::create_directories(dir_ / "folder");
    std::string bytes = "unchanged";

    Status s = read_file(path("folder"), bytes);

    EXPECT_FALSE(s);
    EXPECT_NE(s.message().find(path("folder")), std::string::npos) << s.message();
    EXPECT_EQ(bytes, "unchanged");
}

TEST_F(atomic_file, ReadHeadTakesTheFirstBytesAndRefusesAShortFile) {
    const std::string file = path("records.bin");
    write_bytes(file, std::string("abc\0defgh", 9));
    std::string bytes = "unchanged";
    ASSERT_TRUE(read_file_head(file, 5, bytes));
    EXPECT_EQ(bytes, std::string("abc\0d", 5));
    ASSERT_TRUE(read_file_head(file, 9, bytes));
    EXPECT_EQ(bytes, std::string("abc\0defgh", 9));

    // Too short, missing, a folder: the message names the file and bytes keep what they held.
    fs::create_directories(dir_ / "folder");
    const struct {
        std::string path;
        const char* opening;
    } failures[] = {{file, "读取文件出错 "}, {path("absent"), "无法打开文件 "}, {path("folder"), "读取文件出错 "}};
    for (const auto& f : failures) {
        SCOPED_TRACE(f.path);
        bytes = "unchanged";
        const Status s = read_file_head(f.path, 10, bytes);
        EXPECT_FALSE(s);
        EXPECT_EQ(s.message().rfind(f.opening + f.path, 0), 0u) << s.message();
        EXPECT_EQ(bytes, "unchanged");
    }
}

TEST_F(atomic_file, AbandonedTemporaryAndLockFilesAreRemovedAndLiveOnesKept) {
    const std::string abandoned[] = {"basedata0.rec.0badf00d.rztmp", "cgset.zh.rzlock", "x.12345678.rztmp"};
    const std::string kept[] = {"notes.tmp", "notes.lock", "data.rztmp.txt", "rztmp", "data.rec"};
    for (const std::string& name : abandoned)
        write_bytes(path(name), "half a save");
    for (const std::string& name : kept)
        write_bytes(path(name), "mine");
    // A writer still at work holds its temporary file; another holds a lock.
    file_port::LockHandle writer;
    std::string error;
    ASSERT_EQ(file_port::try_lock(path("busy.rec.89abcdef.rztmp"), writer, error), file_port::LockOutcome::acquired);
    FileLock held;
    ASSERT_TRUE(held.acquire(path("data.rec")));

    remove_abandoned_temp_files(dir_.string());

    for (const std::string& name : abandoned)
        EXPECT_FALSE(fs::exists(path(name))) << name;
    for (const std::string& name : kept)
        EXPECT_EQ(read_bytes(path(name)), "mine") << name;
    EXPECT_TRUE(fs::exists(path("busy.rec.89abcdef.rztmp")));
    EXPECT_TRUE(fs::exists(path("data.rec.rzlock")));
    file_port::release(writer, path("busy.rec.89abcdef.rztmp"));
}

TEST_F(atomic_file, LockWaitsForAnotherHolderThenGivesUpWithAMessage) {
    const std::string file = path("basedata0.rec");
    write_bytes(file, "draws");
    // Another holder: a lock of its own on the lock file, as another process would take it.
    file_port::LockHandle other;
    std::string error;
    ASSERT_EQ(file_port::try_lock(file + ".rzlock", other, error), file_port::LockOutcome::acquired);

    FileLock lock;
    const auto start = std::chrono::steady_clock::now();
    Status s = lock.acquire(file, std::chrono::milliseconds(300));
    const auto waited = std::chrono::steady_clock::now() - start;

    EXPECT_FALSE(s);
    EXPECT_FALSE(lock.held());
    EXPECT_NE(s.message().find(file), std::string::npos) << s.message();
    EXPECT_NE(s.message().find("另一个程序"), std::string::npos) << s.message();
    EXPECT_GE(waited, std::chrono::milliseconds(300));
    EXPECT_EQ(read_bytes(file), "draws");

    file_port::release(other, file + ".rzlock");
    ASSERT_TRUE(lock.acquire(file, std::chrono::milliseconds(300)));
    EXPECT_TRUE(lock.held());
}

TEST_F(atomic_file, LocksOfOneFileNestInAProcessAndTheLockFileGoesWithTheLast) {
    const std::string file = path("set.zh");
    const std::string lock_file = file + ".rzlock";
    {
        FileLock outer;
        ASSERT_TRUE(outer.acquire(file, std::chrono::milliseconds(0)));
        {
            FileLock inner;
            ASSERT_TRUE(inner.acquire(file, std::chrono::milliseconds(0)));
            EXPECT_TRUE(fs::exists(lock_file));
        }
        EXPECT_TRUE(fs::exists(lock_file));
        // Still held against everybody else.
        file_port::LockHandle other;
        std::string error;
        EXPECT_EQ(file_port::try_lock(lock_file, other, error), file_port::LockOutcome::busy);
        ASSERT_TRUE(write_file_atomic_locked(file, "set"));
    }
    EXPECT_FALSE(fs::exists(lock_file));
    EXPECT_EQ(read_bytes(file), "set");
    EXPECT_EQ(entry_count(dir_), 1);
}

} // namespace
} // namespace rz
