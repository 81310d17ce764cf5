#include "services/background_run.h"

#include "services/busy_notice.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <thread>

namespace rz {

void BackgroundRun::run(const QString& text, const std::function<void()>& work) {
    run(text, work, Progress{});
}

void BackgroundRun::run(const QString& text, const std::function<void()>& work, Progress progress) {
    BusyNotice::show(text, true);
    std::atomic<bool> finished{false};
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        finished = true;
    });
    QElapsedTimer clock;
    clock.start();
    while (!finished) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 30);
        if (!finished)
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        if (clock.elapsed() >= 1000 && progress.done && progress.total) {
            const int64_t total = progress.total->load();
            if (total > 0)
                BusyNotice::set_progress(static_cast<int>(100 * progress.done->load() / total));
        }
    }
    worker.join();
    BusyNotice::set_progress(-1);
    BusyNotice::hide();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace rz
