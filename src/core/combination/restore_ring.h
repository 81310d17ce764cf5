#pragma once

#include "combination/condition_file.h"
#include "combination/condition_set.h"
#include "history/tcpstyle.h"
#include "util/status.h"

#include <cstdint>
#include <string>

namespace rz {

inline constexpr int k_ring_files = 5;

inline constexpr const char* k_msg_nothing_to_restore = "没有过滤条件可供恢复";
inline constexpr const char* k_msg_restore_file_missing = "恢复上一次过滤条件的相关文件不存在";
inline constexpr const char* k_msg_regular_set_missing =
    "常规过滤条件的文件不存在，请先设置好常用的过滤条件，再覆盖常规过滤条件";
inline constexpr const char* k_msg_exit_set_missing = "你是第一次使用，上次退出前的过滤条件的文件并不存在";

// The fixed condition-set files below app_dir, which ends in '/': the ring's app_dir + "hfset" + d +
// ".zh" (d = 0..4), the regular set app_dir + "save/cgset.zh" and the set in force at the last
// close, app_dir + "exitset.zh".
std::string hfset_path(const std::string& app_dir, int d);
std::string cgset_path(const std::string& app_dir);
std::string exitset_path(const std::string& app_dir);

// The restore ring of the last five filter runs' condition sets. Positions are file numbers 0..4;
// the first run fills position 0 and leaves nothing to restore, each later run adds one restorable
// set up to four.
class tjlq {
public:
    int32_t oldest() const { return oldest_; }         // -1 while empty
    int32_t newest() const { return newest_; }         // -1 while empty
    int32_t restorable() const { return restorable_; } // 0..4

    // Advances the ring for a new run; the run's set belongs in hfset_path(app_dir, newest()).
    void push();

    // push(), then writes set to the newest position's file through the page's image. A failed
    // write leaves the ring advanced, as the run did happen.
    Status push_set(ConditionFileImage& image, const std::string& app_dir, const ConditionSet& set,
                    const LotteryShape& shape);

    // Steps back to the set of the run before the newest one and reads it into set. Fails with
    // k_msg_nothing_to_restore, changing nothing, when nothing is restorable. Otherwise the ring
    // steps back first; then a missing file fails with k_msg_restore_file_missing and a damaged one
    // with the reader's message, and set is left as it was.
    Status step_back(ConditionFileImage& image, const std::string& app_dir, const LotteryShape& shape,
                     ConditionSet& set);

private:
    int32_t oldest_ = -1;
    int32_t newest_ = -1;
    int32_t restorable_ = 0;
};

// "载入常规过滤条件": reads cgset_path into set; a missing file fails with k_msg_regular_set_missing.
// set changes only on success.
Status load_regular_set(ConditionFileImage& image, const std::string& app_dir, const LotteryShape& shape,
                        ConditionSet& set);

// "覆盖常规过滤条件": writes set to cgset_path, creating the "save" folder when it is missing.
Status save_regular_set(ConditionFileImage& image, const std::string& app_dir, const ConditionSet& set,
                        const LotteryShape& shape);

// "载入上次退出前的过滤条件": reads exitset_path into set; a missing file fails with
// k_msg_exit_set_missing. set changes only on success.
Status load_exit_set(ConditionFileImage& image, const std::string& app_dir, const LotteryShape& shape,
                     ConditionSet& set);

// Writes the set in force when the program closes to exitset_path.
Status save_exit_set(ConditionFileImage& image, const std::string& app_dir, const ConditionSet& set,
                     const LotteryShape& shape);

} // namespace rz
