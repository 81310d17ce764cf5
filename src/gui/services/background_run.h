#pragma once

#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>

namespace rz {

// Runs long work on a worker thread while the busy notice shows text and, once the work has taken
// a second, how far it is. The notice blocks input to every other window, so nothing can touch the
// data the work uses, yet the windows keep painting. Returns when the work has finished.
class BackgroundRun {
public:
    // done/total are read while the work goes on (total 0: unknown).
    struct Progress {
        const std::atomic<int64_t>* done = nullptr;
        const std::atomic<int64_t>* total = nullptr;
    };
    static void run(const QString& text, const std::function<void()>& work);
    static void run(const QString& text, const std::function<void()>& work, Progress progress);
};

} // namespace rz
