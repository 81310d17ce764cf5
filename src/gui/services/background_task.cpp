#include "services/background_task.h"

#include <QMetaObject>

namespace rz {

BackgroundTask::BackgroundTask(QObject* parent) : QObject(parent) {}

BackgroundTask::~BackgroundTask() {
    stop();
}

bool BackgroundTask::start(Work work) {
    if (thread_.joinable())
        return false;
    stop_ = false;
    const uint64_t generation = ++generation_;
    thread_ = std::thread([this, work = std::move(work), generation] {
        work(stop_);
        // Back on the GUI thread; a stop() that already joined, or a newer start, wins.
        QMetaObject::invokeMethod(
            this,
            [this, generation] {
                if (generation != generation_ || !thread_.joinable())
                    return;
                thread_.join();
                emit finished();
            },
            Qt::QueuedConnection);
    });
    return true;
}

void BackgroundTask::stop() {
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
}

} // namespace rz
