#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>

namespace rz {

// A fresh folder per test, removed afterwards, so no test sees another's files.
class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> serial{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("rorirez-") + info->test_suite_name() + "-" + info->name();
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-')
                c = '_';
        name += "-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
        dir_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(dir_);
        ASSERT_TRUE(std::filesystem::create_directories(dir_));
    }

    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // The folder as the program names data folders: with a trailing '/'.
    std::string dir_with_slash() const { return dir_.string() + "/"; }

    std::filesystem::path dir_;
};

inline std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << "cannot read " << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void write_bytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    ASSERT_TRUE(out.good()) << "cannot write " << path;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Little-endian bytes of a 32-bit value, spelled out here so the tests do not trust the code's own encoder.
inline std::string le32(int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    return {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff), static_cast<char>((v >> 16) & 0xff),
            static_cast<char>((v >> 24) & 0xff)};
}

// Where two record files first differ, as "record R offset O: got G, want W" (bytes in hex), or ""
// when they are equal; a whole-file comparison would print megabytes.
inline std::string first_record_difference(const std::string& got, const std::string& want, size_t record_size) {
    const auto hex = [](unsigned char c) {
        const char* digits = "0123456789abcdef";
        return std::string{digits[c >> 4], digits[c & 15]};
    };
    const size_t common = std::min(got.size(), want.size());
    for (size_t i = 0; i < common; ++i)
        if (got[i] != want[i])
            return "record " + std::to_string(i / record_size + 1) + " offset " + std::to_string(i % record_size) +
                   ": got " + hex(static_cast<unsigned char>(got[i])) + ", want " +
                   hex(static_cast<unsigned char>(want[i]));
    if (got.size() != want.size())
        return "size " + std::to_string(got.size()) + ", want " + std::to_string(want.size());
    return "";
}

// Entries of a folder, to catch temporary files left behind.
inline int entry_count(const std::filesystem::path& dir) {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir))
        ++n;
    return n;
}

} // namespace rz
