/*
 * Loads and saves the per-member plan stores and the custom kill's file. Reading splits the bytes
 * into lines, and fill_store decodes them into plan-major positions. Short, long or damaged files
 * are reported in a notice, and keep_copy is set when lines would be lost. Writing rebuilds the
 * whole text from the store and, when keep_copy is set, first saves the old file beside it.
 */
#include "banker/plan_file.h"

#include "banker/formula_set_file.h"
#include "util/atomic_file.h"
#include "util/gbk.h"

#include <algorithm>
#include <filesystem>

namespace rz {
namespace {

bool decode_line(std::string_view gbk, std::string& utf8) {
    // A line holding a NUL byte is treated as damaged before any decoding.
    return gbk.find('\0') == std::string_view::npos && gbk_to_utf8_lossless(gbk, utf8);
}

// Fills the store from the lines starting at first and says what did not fit.
PlanFileRead fill_store(const std::string& path, const std::vector<std::string>& lines, size_t first,
                        PlanStore& store) {
    PlanFileRead read;
    const auto size = static_cast<size_t>(store.per_plan()) * k_plan_count;
    const size_t available = lines.size() - std::min(first, lines.size());
    std::vector<std::string> decoded;
    for (size_t i = 0; i < std::min(available, size); ++i) {
        std::string text;
        if (!decode_line(lines[first + i], text)) {
            read.notice = "方案文件" + path + "第" + std::to_string(first + i + 1) + "行已损坏，只读入了它前面的" +
                          std::to_string(i) + "条公式，其余公式为" + k_default_plan_formula;
            read.keep_copy = true;
            break;
        }
        decoded.push_back(std::move(text));
    }
    // Line i goes to plan i / per_plan, formula i % per_plan + 1: with per_plan 60, line index 61
    // lands in plan 1, formula 2.
    for (size_t i = 0; i < decoded.size(); ++i)
        store.set_formula(static_cast<int32_t>(i) / store.per_plan(), static_cast<int32_t>(i) % store.per_plan() + 1,
                          std::move(decoded[i]));
    if (read.keep_copy)
        return read;
    // Empty lines past the plans lose nothing.
    const auto beyond = std::find_if(lines.begin() + static_cast<std::ptrdiff_t>(std::min(first + size, lines.size())),
                                     lines.end(), [](const std::string& l) { return !l.empty(); });
    if (beyond != lines.end()) {
        read.notice = "方案文件" + path + "有" + std::to_string(available) + "条公式，多于" + std::to_string(size) +
                      "条，后面的公式没有读入";
        read.keep_copy = true;
    } else if (available < size) {
        read.notice = "方案文件" + path + "只有" + std::to_string(available) + "条公式，应有" + std::to_string(size) +
                      "条，其余公式为" + k_default_plan_formula;
    }
    return read;
}

std::string plan_text(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) {
        text += l;
        text += '\n';
    }
    return to_gbk_text_file(text);
}

// Writes text over path, keeping what is on disk in path + ".bak" first when asked.
Status replace_keeping_copy(const std::string& path, const std::string& bytes, bool& keep_copy, std::string& notice) {
    notice.clear();
    // The old bytes are copied verbatim, so the .bak file is exactly what was on disk.
    if (keep_copy && file_exists(path)) {
        std::string old;
        if (Status s = read_file(path, old); !s)
            return s;
        const std::string copy = path + ".bak";
        if (Status s = write_file_atomic(copy, old); !s)
            return s;
        notice = "原文件已另存为" + copy;
    }
    if (Status s = write_file_atomic(path, bytes); !s)
        return s;
    // keep_copy is cleared only after both writes succeeded, so a failed save asks for the copy
    // again next time.
    keep_copy = false;
    return Status::ok();
}

} // namespace

PlanStore::PlanStore(int32_t per_plan)
    : per_plan_(per_plan), lines_(static_cast<size_t>(std::max(per_plan, 0)) * k_plan_count, k_default_plan_formula) {}

const std::string& PlanStore::formula(int32_t plan, int32_t k) const {
    static const std::string none;
    if (plan < 0 || plan >= k_plan_count || k < 1 || k > per_plan_)
        return none;
    return lines_[static_cast<size_t>(plan * per_plan_ + k - 1)];
}

void PlanStore::set_formula(int32_t plan, int32_t k, std::string text) {
    if (plan < 0 || plan >= k_plan_count || k < 1 || k > per_plan_)
        return;
    lines_[static_cast<size_t>(plan * per_plan_ + k - 1)] = std::move(text);
}

std::vector<std::string> PlanStore::plan_formulas(int32_t plan, int32_t count) const {
    std::vector<std::string> out;
    for (int32_t k = 1; k <= std::min(count, per_plan_); ++k)
        out.push_back(formula(plan, k));
    return out;
}

std::string plan_file_path(const std::string& app_dir, BankerMember member, int32_t cur_type) {
    return app_dir + "save/" + member_info(member).name + std::to_string(cur_type) + ".txt";
}

PlanFileRead read_plan_file(const std::string& path, PlanStore& store) {
    if (!file_exists(path)) {
        PlanFileRead created;
        std::error_code ec;
        // A failure to create the folder is not reported here; the write below then fails, and its
        // message becomes the notice.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        if (Status s = write_file_atomic(path, plan_text(store.lines())); !s)
            created.notice = s.message();
        return created;
    }
    std::string bytes;
    if (Status s = read_file(path, bytes); !s)
        return PlanFileRead{s, s.message(), true};
    return fill_store(path, split_text_lines(bytes), 0, store);
}

Status write_plan_file(const std::string& path, const PlanStore& store, bool& keep_copy, std::string& notice) {
    return replace_keeping_copy(path, plan_text(store.lines()), keep_copy, notice);
}

PlanFileRead read_custom_kill_file(const std::string& path, CustomKillFile& file) {
    std::string bytes;
    if (Status s = read_file(path, bytes); !s)
        return PlanFileRead{s, {}, false};
    const std::vector<std::string> lines = split_text_lines(bytes);
    CustomKillFile read;
    std::string* header[] = {&read.indicator, &read.lower, &read.upper};
    // Each header line must exist and decode; the first that does not fails the read.
    for (size_t i = 0; i < 3; ++i)
        if (i >= lines.size() || !decode_line(lines[i], *header[i]))
            return PlanFileRead{Status::error("不是自定义杀号文件：" + path), {}, false};
    PlanFileRead result = fill_store(path, lines, 3, read.plans);
    // file is replaced once the header has decoded, even when fill_store reported a damaged or
    // long formula part.
    file = std::move(read);
    return result;
}

Status write_custom_kill_file(const std::string& path, const CustomKillFile& file, bool& keep_copy,
                              std::string& notice) {
    std::vector<std::string> lines = {file.indicator, file.lower, file.upper};
    // Header lines come first, then the plans' formulas, in the order read_custom_kill_file
    // expects.
    lines.insert(lines.end(), file.plans.lines().begin(), file.plans.lines().end());
    return replace_keeping_copy(path, plan_text(lines), keep_copy, notice);
}

} // namespace rz
