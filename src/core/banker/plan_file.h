#pragma once

#include "banker/banker_members.h"
#include "util/status.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rz {

inline constexpr int32_t k_plan_count = 10;
// Every formula of a new plan file.
inline constexpr const char* k_default_plan_formula = "[-1]z_hw";

// The ten plans of one member: plan p (0..9) holds formulas 1..per_plan(). Positions past what a
// file held keep the default formula.
class PlanStore {
public:
    explicit PlanStore(int32_t per_plan = 0);

    int32_t per_plan() const { return per_plan_; }
    // Formula k (1-based) of plan p; an empty text for a position outside the store.
    const std::string& formula(int32_t plan, int32_t k) const;
    // Ignored for a position outside the store.
    void set_formula(int32_t plan, int32_t k, std::string text);
    // Formulas 1..count of plan p (count is clamped to the plan's size).
    std::vector<std::string> plan_formulas(int32_t plan, int32_t count) const;
    // All formulas, plan-major: plan 0's formulas 1..per_plan, then plan 1's ...
    const std::vector<std::string>& lines() const { return lines_; }

    bool operator==(const PlanStore&) const = default;

private:
    int32_t per_plan_ = 0;
    std::vector<std::string> lines_;
};

// The plan file of a member below the data folder (app_dir ends in '/'): "save/hmsh0.txt" for
// hmsh of lottery type 0.
std::string plan_file_path(const std::string& app_dir, BankerMember member, int32_t cur_type);

// What reading a plan file found.
struct PlanFileRead {
    Status status = Status::ok(); // ok unless nothing could be read (the store keeps the default formulas)
    std::string notice;           // what the user should know: a short, long or damaged file, a failed creation
    // The file holds something the store could not keep (lines past the plans, undecodable bytes):
    // the next write keeps a copy of it first.
    bool keep_copy = false;
};

// Reads a plan file (GBK text, one formula a line, plan-major) into store, which must be sized for
// the member. A missing file is created with every line the default formula. A file with fewer
// lines than the store gives them to the first positions; a file with more gives only what fits;
// a line that is not GBK text ends the reading. Each of these is named in the notice.
PlanFileRead read_plan_file(const std::string& path, PlanStore& store);

// Rewrites a plan file in full from store (GBK, CR LF). When keep_copy is set, the file as it is
// on disk is first copied to path + ".bak", and notice names the copy; keep_copy is then cleared.
// On failure the file is left as it was.
Status write_plan_file(const std::string& path, const PlanStore& store, bool& keep_copy, std::string& notice);

// The custom kill's file (".scs"): the indicator formula, the lower and upper end of its value
// range, then 10 x 100 formulas plan-major, one item a line.
struct CustomKillFile {
    std::string indicator;
    std::string lower;
    std::string upper;
    PlanStore plans{member_info(BankerMember::selfsh).per_plan};
};

// Reads a ".scs" file. Fails, leaving file untouched, when it cannot be read or holds fewer than
// the three header lines or is not GBK text there. Fewer formulas than the plans hold, more, or a
// line that is not GBK text are reported as read_plan_file does.
PlanFileRead read_custom_kill_file(const std::string& path, CustomKillFile& file);

// Rewrites a ".scs" file in full, with keep_copy as for write_plan_file.
Status write_custom_kill_file(const std::string& path, const CustomKillFile& file, bool& keep_copy,
                              std::string& notice);

} // namespace rz
