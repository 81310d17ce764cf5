#include "combination/wheel_search_run.h"

#include "services/background_task.h"

#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

namespace rz {

void WheelSearchRun::run(QWidget* parent, const Work& work) {
    QDialog window(parent);
    window.setObjectName(QStringLiteral("f_yhzh"));
    window.setWindowTitle(QStringLiteral("优化组合"));
    window.setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(&window);
    auto* note = new QLabel(QStringLiteral("正在寻找注数更少的旋转矩阵，请稍候..."), &window);
    auto* pb_yhzh = new QProgressBar(&window);
    pb_yhzh->setObjectName(QStringLiteral("pb_yhzh"));
    pb_yhzh->setRange(0, 0);
    pb_yhzh->setMinimumWidth(320);
    auto* b_yhstop = new QPushButton(QStringLiteral("停止"), &window);
    b_yhstop->setObjectName(QStringLiteral("b_yhstop"));
    layout->addWidget(note);
    layout->addWidget(pb_yhzh);
    layout->addWidget(b_yhstop, 0, Qt::AlignRight);

    std::atomic<int64_t> size{0};
    std::exception_ptr failure;
    BackgroundTask task;
    QEventLoop loop;
    QObject::connect(&task, &BackgroundTask::finished, &loop, &QEventLoop::quit);
    // The search ends within a few moves of the flag; stop() waits for it.
    const auto stop = [&] {
        task.stop();
        loop.quit();
    };
    QObject::connect(b_yhstop, &QPushButton::clicked, &loop, stop);
    QObject::connect(&window, &QDialog::rejected, &loop, stop);

    // The bar runs from the first wheel's size down to the current one.
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &window, [&] {
        const int64_t now = size.load();
        if (now <= 0)
            return;
        if (pb_yhzh->maximum() == 0)
            pb_yhzh->setRange(0, static_cast<int>(now));
        pb_yhzh->setValue(static_cast<int>(now));
        pb_yhzh->setFormat(QStringLiteral("当前%1注").arg(now));
    });
    timer.start(100);

    task.start([&](const std::atomic<bool>& stopping) {
        try {
            work(stopping, size);
        } catch (...) {
            failure = std::current_exception();
        }
    });
    window.show();
    if (task.running())
        loop.exec();
    timer.stop();
    window.hide();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace rz
