#pragma once

#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>

class QWidget;

namespace rz {

// Runs the search of an optimised wheel ("优化组合") on a worker thread while a modal window shows
// the size of the best wheel found so far and a button "停止" that ends the search, keeping that
// wheel. Returns once the work has returned; an exception of the work is thrown again here.
class WheelSearchRun {
public:
    // work reads stop and writes the size of each smaller wheel it finds into size.
    using Work = std::function<void(const std::atomic<bool>& stop, std::atomic<int64_t>& size)>;
    static void run(QWidget* parent, const Work& work);
};

} // namespace rz
