// Feeds damaged condition-set files (".zh", ".lzh", ".fzh") to their readers. An input of at least
// one record is read as a whole file, so the sample files of the tests serve as seeds. A shorter
// input is a list of patches laid over those samples, so small inputs reach deep into well-formed
// files: each patch is a record number (2 bytes), an offset in the record (2 bytes), a length
// (1 byte) and that many bytes.
#include "combination/condition_file.h"
#include "combination/special_condition_files.h"
#include "util/atomic_file.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

const rz::LotteryShape k_qlc{7, 1, 30, 1, 1, 30, true};
const rz::LotteryShape k_pairs{5, 1, 35, 2, 1, 12, true};

std::string sample(const char* name, int64_t size) {
    std::string bytes;
    if (!rz::read_file(std::string(RORIREZ_TEST_DATA "/") + name, bytes) || static_cast<int64_t>(bytes.size()) != size)
        bytes.assign(static_cast<size_t>(size), '\0');
    return bytes;
}

std::string patched(std::string bytes, std::string_view patches) {
    const size_t records = bytes.size() / rz::k_zh_record_size;
    while (patches.size() >= 5) {
        const auto byte = [&](size_t i) { return static_cast<size_t>(static_cast<unsigned char>(patches[i])); };
        const size_t record = (byte(0) | byte(1) << 8) % records;
        const size_t offset = (byte(2) | byte(3) << 8) % rz::k_zh_record_size;
        const size_t length = std::min({byte(4), patches.size() - 5, rz::k_zh_record_size - offset});
        bytes.replace(record * rz::k_zh_record_size + offset, length, patches.substr(5, length));
        patches.remove_prefix(5 + length);
    }
    return bytes;
}

enum Kind { zh, lzh, fzh };

void read_as(Kind kind, const std::string& bytes) {
    const auto temp_path = [](const char* extension) {
        return (std::filesystem::temp_directory_path() / ("rorirez_fuzz_" + std::to_string(getpid()) + extension))
            .string();
    };
    static const std::string paths[] = {temp_path(".zh"), temp_path(".lzh"), temp_path(".fzh")};
    const std::string& path = paths[kind];
    // A plain write: the atomic one syncs to disk, which would make every run slow.
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            return;
    }
    switch (kind) {
    case zh: {
        rz::ConditionFileImage image;
        rz::ConditionSet set;
        (void)image.read(path, k_qlc, set);
        break;
    }
    case lzh: {
        rz::SpecialNumberSettings settings;
        (void)rz::read_lzh_file(path, settings);
        break;
    }
    case fzh: {
        rz::SpecialPairSettings settings;
        (void)rz::read_fzh_file(path, k_pairs, settings);
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string samples[] = {sample("conditions.zh", rz::k_zh_file_size),
                                          sample("special_number.lzh", rz::k_special_file_size),
                                          sample("special_pairs.fzh", rz::k_special_file_size)};
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (Kind kind : {zh, lzh, fzh})
        read_as(kind,
                size >= static_cast<size_t>(rz::k_zh_record_size) ? std::string(input) : patched(samples[kind], input));
    return 0;
}
