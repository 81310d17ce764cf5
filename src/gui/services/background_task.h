#pragma once

#include <QObject>
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

namespace rz {

// Runs work on a worker thread while every window stays usable (unlike BackgroundRun, which holds
// the program until the work is done). The work reads the stop flag it is given and returns soon
// after it is set.
class BackgroundTask : public QObject {
    Q_OBJECT
public:
    using Work = std::function<void(const std::atomic<bool>& stop)>;

    explicit BackgroundTask(QObject* parent = nullptr);
    // Stops the work and waits for it.
    ~BackgroundTask() override;

    // Starts work; false, nothing started, while earlier work is still running.
    bool start(Work work);
    // Asks the work to stop and waits until it has returned; finished() is not sent for it.
    void stop();
    bool running() const { return thread_.joinable(); }

signals:
    // On the GUI thread, once work has returned by itself.
    void finished();

private:
    std::thread thread_;
    std::atomic<bool> stop_{false};
    uint64_t generation_ = 0;
};

} // namespace rz
