#include "history/t_s_dm.h"

#include "util/atomic_file.h"
#include "util/file_lock.h"
#include "util/le_bytes.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace rz {
namespace {

constexpr int32_t k_capacity_step = 1000;

const DrawRecord& zero_record() {
    static const DrawRecord zero{};
    return zero;
}

// FNV-1a over 64-bit words: enough to tell whether another writer changed the file, and cheap
// next to reading it.
uint64_t content_hash(std::string_view bytes) {
    uint64_t h = 14695981039346656037ULL;
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, 8);
        h = (h ^ word) * 1099511628211ULL;
    }
    for (; i < bytes.size(); ++i)
        h = (h ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ULL;
    return h;
}

} // namespace

t_s_dm::t_s_dm() = default;

DrawRecord t_s_dm::default_record() {
    DrawRecord r{};
    r[0] = 2008001;
    for (int i = 1; i <= 10; ++i)
        r[i] = i;
    return r;
}

void t_s_dm::resize_to(int32_t n) {
    int32_t cap = capacity();
    if (n >= cap)
        cap += k_capacity_step;
    else if (n < cap - k_capacity_step)
        cap -= k_capacity_step;
    if (cap != capacity())
        rows_.resize(static_cast<size_t>(cap));
    if (n < rec_no_) {
        if (n >= 1)
            go_to(n);
        else
            rec_no_ = 0;
    }
    record_count_ = n;
}

OpenResult t_s_dm::open() {
    OpenResult result;
    std::error_code exists_ec;
    if (!std::filesystem::exists(file_name_, exists_ec) && !exists_ec) {
        std::error_code ec;
        std::filesystem::path parent = std::filesystem::path(file_name_).parent_path();
        if (!parent.empty())
            std::filesystem::create_directories(parent, ec);
        // Another process may create the file and save draws into it meanwhile: look again under
        // the writers' lock, so the default file never replaces a history someone just saved.
        FileLock lock;
        if (Status locked = lock.acquire(file_name_); !locked) {
            result.notice = locked.message();
            return result;
        }
        if (std::filesystem::exists(file_name_, exists_ec) || exists_ec)
            return open();
        std::string bytes;
        for (int32_t v : default_record())
            append_le_i32(bytes, v);
        Status created = write_file_atomic(file_name_, bytes);
        if (!created) {
            result.notice = created.message();
            return result;
        }
    }
    std::string bytes;
    Status read = read_file(file_name_, bytes);
    if (!read) {
        // An empty store saved over a file that could not be read would destroy its draws.
        (void)empty(false);
        read_only_reason_ = "历史数据文件 " + file_name_ + " 无法读取（" + read.message() +
                            "），为免覆盖其中的开奖数据，不能保存、导入或修改开奖数据；请检查该文件后重新启动程序";
        result.notice = read_only_reason_;
        return result;
    }
    const size_t whole = bytes.size() / k_record_bytes;
    const size_t tail = bytes.size() % k_record_bytes;
    record_count_ = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    for (size_t r = 0; r < whole; ++r) {
        resize_to(record_count_ + 1);
        DrawRecord& row = rows_[static_cast<size_t>(record_count_)];
        for (int f = 0; f < k_field_count; ++f)
            row[f] = read_le_i32(p + (r * k_record_bytes + f * 4));
    }
    if (record_count_ > 0) {
        go_to(record_count_);
    } else {
        // An empty store has no current record, whatever the cursor was before.
        rec_no_ = 0;
        bof_ = eof_ = true;
    }
    disk_ = DiskState{true, bytes.size(), content_hash(bytes)};
    if (tail != 0)
        result.notice = "历史数据文件 " + file_name_ + " 末尾有 " + std::to_string(tail) + " 字节不足一条记录，未载入";
    result.ok = true;
    return result;
}

Status t_s_dm::check_writable() const {
    if (!read_only_reason_.empty())
        return Status::error(read_only_reason_);
    return Status::ok();
}

bool t_s_dm::changed_on_disk() const {
    if (!disk_.known)
        return false;
    std::error_code ec;
    if (!std::filesystem::exists(file_name_, ec) && !ec)
        return false;
    std::string bytes;
    if (!read_file(file_name_, bytes))
        return true;
    return bytes.size() != disk_.size || content_hash(bytes) != disk_.hash;
}

Status t_s_dm::save() {
    if (Status s = check_writable(); !s)
        return s;
    if (file_name_.empty())
        return Status::error("没有指定保存历史数据的文件");
    FileLock lock;
    if (Status s = lock.acquire(file_name_); !s)
        return s;
    if (changed_on_disk())
        return Status::error("历史数据文件 " + file_name_ +
                             " 已被另一个程序改写，为免丢失其中新的数据，没有保存；请重新启动程序后再修改");
    auto begin = rows_.begin() + 1;
    auto end = begin + record_count_;
    auto by_issue = [](const DrawRecord& a, const DrawRecord& b) { return a[0] < b[0]; };
    // A stable sort gives exactly the order of an exchange sort of neighbours: equal issues keep
    // their order. The usual case, a sorted file with new draws at the end, costs one pass.
    if (!std::is_sorted(begin, end, by_issue))
        std::stable_sort(begin, end, by_issue);
    std::string bytes;
    bytes.reserve(static_cast<size_t>(record_count_) * k_record_bytes);
    for (auto it = begin; it != end; ++it)
        for (int32_t v : *it)
            append_le_i32(bytes, v);
    Status written = write_file_atomic(file_name_, bytes);
    if (!written)
        return written;
    disk_ = DiskState{true, bytes.size(), content_hash(bytes)};
    mode_ = Mode::browse;
    return Status::ok();
}

int32_t t_s_dm::field(int index) const {
    if (rec_no_ < 1 || rec_no_ > record_count_ || index < 0 || index >= k_field_count)
        return 0;
    return rows_[static_cast<size_t>(rec_no_)][index];
}

Status t_s_dm::set_field(int index, int32_t value) {
    if (index < 0 || index >= k_field_count)
        return Status::error("字段序号 " + std::to_string(index) + " 超出范围");
    switch (mode_) {
    case Mode::browse:
        return Status::error("现在不是修改状态，不能修改字段值");
    case Mode::key:
        key_field_ = index;
        key_value_ = value;
        return Status::ok();
    case Mode::edit:
        if (rec_no_ < 1 || rec_no_ > record_count_)
            return Status::error("没有当前记录，不能修改字段值");
        rows_[static_cast<size_t>(rec_no_)][index] = value;
        return Status::ok();
    }
    return Status::ok();
}

int32_t t_s_dm::find_row(int key_field, int32_t value) const {
    int32_t low = 1;
    int32_t high = record_count_;
    while (low <= high) {
        int32_t mid = (low + high) / 2;
        int32_t v = rows_[static_cast<size_t>(mid)][key_field];
        if (v == value)
            return mid;
        if (v > value)
            high = mid - 1;
        else
            low = mid + 1;
    }
    return 0;
}

bool t_s_dm::goto_key() {
    if (mode_ != Mode::key)
        return false;
    int32_t row = find_row(key_field_, key_value_);
    if (row == 0)
        return false;
    go_to(row);
    return true;
}

bool t_s_dm::locate_issue(int32_t issue) {
    int32_t row = find_row(0, issue);
    if (row == 0)
        return false;
    go_to(row);
    return true;
}

void t_s_dm::go_to(int32_t n) {
    if (n < 1 || n > record_count_)
        return;
    rec_no_ = n;
    bof_ = eof_ = false;
}

void t_s_dm::first() {
    go_to(1);
    bof_ = true;
    eof_ = false;
}

void t_s_dm::last() {
    go_to(record_count_);
    eof_ = true;
    bof_ = false;
}

void t_s_dm::next() {
    if (rec_no_ < record_count_)
        go_to(rec_no_ + 1);
    else
        eof_ = true;
    bof_ = false;
}

void t_s_dm::prior() {
    if (rec_no_ < 2)
        bof_ = true;
    else
        go_to(rec_no_ - 1);
    eof_ = false;
}

int32_t t_s_dm::move_by(int32_t distance) {
    if (record_count_ == 0) {
        bof_ = eof_ = true;
        return 0;
    }
    bof_ = eof_ = false;
    const int32_t old = rec_no_;
    const int64_t target = int64_t(old) + distance;
    if (target > record_count_) {
        last();
        return record_count_ - old;
    }
    if (target >= 1) {
        go_to(static_cast<int32_t>(target));
        return distance;
    }
    go_to(1);
    bof_ = true;
    return 1 - old;
}

void t_s_dm::append() {
    resize_to(record_count_ + 1);
    rows_[static_cast<size_t>(record_count_)] = DrawRecord{};
    go_to(record_count_);
    mode_ = Mode::edit;
}

void t_s_dm::append_record(const DrawRecord& record) {
    append();
    rows_[static_cast<size_t>(record_count_)] = record;
}

Status t_s_dm::remove(bool save_after) {
    if (record_count_ == 0 || rec_no_ < 1)
        return Status::ok();
    if (save_after)
        if (Status s = check_writable(); !s)
            return s;
    if (record_count_ == 1) {
        resize_to(0);
        rec_no_ = 0;
        bof_ = eof_ = true;
    } else if (rec_no_ == record_count_) {
        resize_to(record_count_ - 1);
    } else {
        auto at = rows_.begin() + rec_no_;
        std::move(at + 1, rows_.begin() + record_count_ + 1, at);
        resize_to(record_count_ - 1);
    }
    return save_after ? save() : Status::ok();
}

Status t_s_dm::empty(bool save_after) {
    if (save_after)
        if (Status s = check_writable(); !s)
            return s;
    rows_.clear();
    rows_.shrink_to_fit();
    record_count_ = 0;
    rec_no_ = 0;
    bof_ = eof_ = true;
    mode_ = Mode::browse;
    return save_after ? save() : Status::ok();
}

const DrawRecord& t_s_dm::record(int32_t n) const {
    if (n < 1 || n > record_count_)
        return zero_record();
    return rows_[static_cast<size_t>(n)];
}

} // namespace rz
