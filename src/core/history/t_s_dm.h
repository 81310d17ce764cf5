#pragma once

#include "util/status.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace rz {

constexpr int k_field_count = 51;
constexpr int k_record_bytes = k_field_count * 4;
constexpr int32_t k_forecast_issue = 9999999;  // "预测区": numbers picked for the coming draw, never saved
constexpr int32_t k_candidate_issue = 9999998; // the combination being tested as if it were the next draw

using DrawRecord = std::array<int32_t, k_field_count>;

// Outcome of opening a store's backing file.
struct OpenResult {
    bool ok = false;    // false only when the file is missing and could not be created
    std::string notice; // what the user should know even when ok (a damaged tail, a failed creation)
};

// The draw history in memory with a dataset-like cursor, backed by a file of 204-byte records.
// Records are numbered 1..record_count(); rec_no() is 0 when the store is empty.
class t_s_dm {
public:
    enum class Mode : uint8_t { browse, edit, key };

    t_s_dm();

    // What the store knew of its old file's content is dropped with the name.
    void set_file_name(std::string path) {
        file_name_ = std::move(path);
        disk_ = DiskState{};
    }
    const std::string& file_name() const { return file_name_; }

    // Loads the backing file, creating it with the default draw (2008001, numbers 1..10) when it
    // is missing. A trailing partial record is not loaded and is named in the notice. A file that
    // exists but cannot be read leaves the store empty and read-only (read_only_reason()), so that
    // no save can write the empty store over the draws the file still holds.
    OpenResult open();

    // Sorts the records by issue (stable) and rewrites the backing file atomically under the
    // file's FileLock; mode becomes browse. Refused, changing nothing, while the store is read-only,
    // when another writer holds the lock too long, or when the file changed on disk since this
    // store last read or wrote it (another copy of the program wrote it). On a write failure the
    // old file is kept, the records stay sorted in memory and the message is returned.
    Status save();

    // Marks the store read-only: every save, and remove or empty with save, is refused with reason.
    // An empty reason makes it writable again.
    void set_read_only(std::string reason) { read_only_reason_ = std::move(reason); }
    const std::string& read_only_reason() const { return read_only_reason_; }
    // Ok, or the read-only reason.
    Status check_writable() const;

    // Whether the backing file holds something else than what this store last read or wrote.
    // False when the store never read or wrote it, or when the file is gone; a file that cannot be
    // read counts as changed.
    bool changed_on_disk() const;

    int32_t record_count() const { return record_count_; }
    int32_t rec_no() const { return rec_no_; }
    int32_t capacity() const { return static_cast<int32_t>(rows_.size()); }
    bool is_empty() const { return record_count_ == 0; }
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    Mode mode() const { return mode_; }

    // Field 0..50 of the current record; 0 when there is none or the index is out of range.
    int32_t field(int index) const;

    // Edit mode: writes the field of the current record. Key mode: remembers the pending lookup.
    // Browse mode: refused with "现在不是修改状态，不能修改字段值". An index outside 0..50 or an
    // edit without a current record is refused too.
    Status set_field(int index, int32_t value);

    void edit() { mode_ = Mode::edit; }
    void set_key() { mode_ = Mode::key; }

    // Key mode only: binary search for the pending lookup; on a hit the record becomes current and
    // both flags are cleared.
    bool goto_key();

    // Positions on the record of an issue, without changing the mode or the pending lookup.
    bool locate_issue(int32_t issue);
    // The record number of an issue (binary search over field 0), or 0.
    int32_t find_issue(int32_t issue) const { return find_row(0, issue); }

    void go_to(int32_t n);
    void first();
    void last();
    void next();
    void prior();
    int32_t move_by(int32_t distance);

    // Adds a record of zeros at the end, makes it current, mode edit.
    void append();
    // Adds a copy of a record at the end, the same way.
    void append_record(const DrawRecord& record);
    // Deletes the current record; with save, the file is rewritten. Nothing happens when empty.
    // With save on a read-only store nothing is removed.
    Status remove(bool save_after);
    // Drops every record; with save, an empty file is written. With save on a read-only store
    // nothing is dropped.
    Status empty(bool save_after);

    // Direct read access for code that walks the history without moving the cursor.
    const DrawRecord& record(int32_t n) const;

    static DrawRecord default_record();

private:
    int32_t find_row(int field, int32_t value) const;
    void resize_to(int32_t n);

    std::vector<DrawRecord> rows_; // rows_[0] is never a record; its size is the capacity
    Mode mode_ = Mode::browse;
    bool eof_ = true;
    bool bof_ = true;
    std::string file_name_;
    std::string read_only_reason_;
    // What the backing file held when this store last read or wrote it.
    struct DiskState {
        bool known = false;
        uint64_t size = 0;
        uint64_t hash = 0;
    };
    DiskState disk_;
    int32_t record_count_ = 0;
    int32_t rec_no_ = 0;
    int key_field_ = 0;
    int32_t key_value_ = 0;
};

} // namespace rz
