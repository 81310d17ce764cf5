#include "history/type_table.h"

#include "util/atomic_file.h"
#include "util/gbk.h"

#include <algorithm>
#include <filesystem>

namespace rz {
namespace {

// Offsets within one 162-byte record.
constexpr int k_off_startup = 0;
constexpr int k_off_name = 1;
constexpr int k_off_numbers = 52;
constexpr int k_off_main_label = 60;
constexpr int k_off_spec_label = 111;

void put_short_string(std::string& rec, int offset, const std::string& utf8) {
    std::string gbk = utf8_to_gbk(utf8);
    gbk.resize(gbk_prefix_length(gbk, TypeTable::k_short_string_max));
    rec[offset] = static_cast<char>(gbk.size());
    std::copy(gbk.begin(), gbk.end(), rec.begin() + offset + 1);
}

std::string get_short_string(std::string_view rec, int offset) {
    size_t len = std::min<size_t>(static_cast<unsigned char>(rec[offset]), TypeTable::k_short_string_max);
    return gbk_to_utf8(rec.substr(offset + 1, len));
}

std::string join_indices(const std::vector<int>& v) {
    std::string s;
    for (int i : v)
        s += (s.empty() ? "" : "、") + std::to_string(i);
    return s;
}

} // namespace

tcpstyle TypeTable::default_type(int i) {
    tcpstyle t;
    t.name = "自定义彩种" + std::to_string(i);
    return t;
}

TypeTable TypeTable::defaults() {
    TypeTable table;
    for (int i = 0; i < k_type_count; ++i)
        table.types[i] = default_type(i);
    return table;
}

std::string TypeTable::to_bytes() const {
    std::string out;
    out.reserve(k_file_size);
    for (const tcpstyle& t : types) {
        std::string rec(k_record_size, '\0');
        rec[k_off_startup] = static_cast<char>(startup_type);
        put_short_string(rec, k_off_name, t.name);
        const uint8_t numbers[8] = {t.main_count, t.main_min, t.main_max, t.spec_count,
                                    t.spec_min,   t.spec_max, t.has_spec, t.is_lotto};
        for (int k = 0; k < 8; ++k)
            rec[k_off_numbers + k] = static_cast<char>(numbers[k]);
        put_short_string(rec, k_off_main_label, t.main_label);
        put_short_string(rec, k_off_spec_label, t.spec_label);
        out += rec;
    }
    return out;
}

bool TypeTable::shape_is_possible(const tcpstyle& t) {
    return t.main_count >= 1 && t.main_count <= 7 && t.main_max <= 49 && t.main_count <= t.main_max &&
           t.spec_count <= 2;
}

TypeTable TypeTable::from_bytes(std::string_view bytes, std::vector<std::string>& notices) {
    TypeTable table = defaults();
    const int complete = static_cast<int>(std::min<size_t>(bytes.size() / k_record_size, k_type_count));
    std::vector<int> impossible;
    for (int i = 0; i < complete; ++i) {
        std::string_view rec = bytes.substr(static_cast<size_t>(i) * k_record_size, k_record_size);
        tcpstyle t;
        t.name = get_short_string(rec, k_off_name);
        auto num = [&](int k) { return static_cast<uint8_t>(rec[k_off_numbers + k]); };
        t.main_count = num(0);
        t.main_min = num(1);
        t.main_max = num(2);
        t.spec_count = num(3);
        t.spec_min = num(4);
        t.spec_max = num(5);
        t.has_spec = num(6);
        t.is_lotto = num(7);
        t.main_label = get_short_string(rec, k_off_main_label);
        t.spec_label = get_short_string(rec, k_off_spec_label);
        if (i == 0)
            table.startup_type = static_cast<uint8_t>(rec[k_off_startup]);
        if (shape_is_possible(t))
            table.types[i] = std::move(t);
        else
            impossible.push_back(i);
    }
    for (int i = complete; i < k_type_count; ++i)
        table.fallback[static_cast<size_t>(i)] = true;
    for (int i : impossible)
        table.fallback[static_cast<size_t>(i)] = true;
    if (complete < k_type_count)
        notices.push_back("彩种文件 cps.typ 只有 " + std::to_string(complete) +
                          " 个完整的彩种记录，其余彩种使用默认设置");
    if (!impossible.empty())
        notices.push_back("彩种文件 cps.typ 中彩种 " + join_indices(impossible) +
                          " 的号码设置无法使用，已改用默认设置");
    return table;
}

TypeTable TypeTable::load(const std::string& app_dir, std::vector<std::string>& notices) {
    const std::string dir = app_dir + "database";
    const std::string path = dir + "/cps.typ";
    // Only a file that is not there at all is created; one that cannot be read is not replaced.
    std::error_code exists_ec;
    if (!std::filesystem::exists(path, exists_ec) && !exists_ec) {
        TypeTable table = defaults();
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        Status written = write_file_atomic(path, table.to_bytes());
        if (!written)
            notices.push_back(written.message());
        return table;
    }
    std::string bytes;
    Status read = read_file(path, bytes);
    if (!read) {
        notices.push_back(read.message() + "，使用默认彩种设置");
        TypeTable table = defaults();
        table.fallback.fill(true);
        return table;
    }
    return from_bytes(bytes, notices);
}

void set_ball_labels(tcpstyle& t) {
    if (t.name == "双色球") {
        t.main_label = "红号";
        t.spec_label = "蓝号";
        return;
    }
    t.main_label = "主号";
    t.spec_label = t.name == "超级大乐透" ? "副号" : "特别号";
}

} // namespace rz
