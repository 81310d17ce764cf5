#include "combination/restore_ring.h"

#include "util/atomic_file.h"

#include <filesystem>

namespace rz {
namespace {

Status read_existing(ConditionFileImage& image, const std::string& path, const char* missing, const LotteryShape& shape,
                     ConditionSet& set) {
    if (!file_exists(path))
        return Status::error(missing);
    return image.read(path, shape, set);
}

} // namespace

std::string hfset_path(const std::string& app_dir, int d) {
    return app_dir + "hfset" + std::to_string(d) + ".zh";
}

std::string cgset_path(const std::string& app_dir) {
    return app_dir + "save/cgset.zh";
}

std::string exitset_path(const std::string& app_dir) {
    return app_dir + "exitset.zh";
}

void tjlq::push() {
    if (oldest_ == -1) {
        oldest_ = 0;
        newest_ = 0;
        return;
    }
    newest_ = (newest_ + 1) % k_ring_files;
    // The new set takes the oldest set's file, so the oldest moves on.
    if (newest_ == oldest_)
        oldest_ = (newest_ + 1) % k_ring_files;
    if (restorable_ < k_ring_files - 1)
        ++restorable_;
}

Status tjlq::push_set(ConditionFileImage& image, const std::string& app_dir, const ConditionSet& set,
                      const LotteryShape& shape) {
    push();
    return image.write(hfset_path(app_dir, newest_), set, shape);
}

Status tjlq::step_back(ConditionFileImage& image, const std::string& app_dir, const LotteryShape& shape,
                       ConditionSet& set) {
    if (restorable_ == 0)
        return Status::error(k_msg_nothing_to_restore);
    --restorable_;
    newest_ = newest_ == 0 ? k_ring_files - 1 : newest_ - 1;
    return read_existing(image, hfset_path(app_dir, newest_), k_msg_restore_file_missing, shape, set);
}

Status load_regular_set(ConditionFileImage& image, const std::string& app_dir, const LotteryShape& shape,
                        ConditionSet& set) {
    return read_existing(image, cgset_path(app_dir), k_msg_regular_set_missing, shape, set);
}

Status save_regular_set(ConditionFileImage& image, const std::string& app_dir, const ConditionSet& set,
                        const LotteryShape& shape) {
    const std::filesystem::path folder = std::filesystem::path(cgset_path(app_dir)).parent_path();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return Status::error("无法创建文件夹 " + folder.string() + "：" + ec.message());
    return image.write(cgset_path(app_dir), set, shape);
}

Status load_exit_set(ConditionFileImage& image, const std::string& app_dir, const LotteryShape& shape,
                     ConditionSet& set) {
    return read_existing(image, exitset_path(app_dir), k_msg_exit_set_missing, shape, set);
}

Status save_exit_set(ConditionFileImage& image, const std::string& app_dir, const ConditionSet& set,
                     const LotteryShape& shape) {
    return image.write(exitset_path(app_dir), set, shape);
}

} // namespace rz
