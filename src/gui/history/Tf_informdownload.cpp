#include "history/Tf_informdownload.h"

#include "history/web_notice.h"
#include "shell_open.h"
#include "workspace.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace rz {
namespace {
constexpr int k_close_after_ms = 8000;
}

Tf_informdownload::Tf_informdownload(Workspace& ws, SettingsStore settings, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), ws_(ws),
      settings_(std::move(settings)), button1_(new QPushButton(this)), text_(new QLabel(button1_)),
      timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("Tf_informdownload"));
    setWindowTitle(QStringLiteral("提示"));
    button1_->setObjectName(QStringLiteral("Button1"));
    button1_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The notice comes from the web: shown as it is, never as markup.
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignCenter);
    text_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* inner = new QVBoxLayout(button1_);
    inner->setContentsMargins(4, 4, 4, 4);
    inner->addWidget(text_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(button1_);
    connect(button1_, &QPushButton::clicked, this, &Tf_informdownload::Button1Click);
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &Tf_informdownload::timer_tick);
}

void Tf_informdownload::show_notice() {
    shown_.start();
    notice_ = QString::fromStdString(ws_.web_notice.notice);
    address_list_ = QString::fromStdString(ws_.web_notice.address_list);
    if (const auto stored = settings_.newer_notice()) {
        notice_ = stored->notice;
        address_list_ = stored->address_list;
    }
    if (notice_.isEmpty())
        notice_ = QStringLiteral("欢迎使用。");
    text_->setText(notice_);

    const QFontMetrics fm(text_->font());
    const int lines = fm.horizontalAdvance(notice_) / k_width + 4;
    // The height of a line of text, as a text "a" takes it.
    const int height = lines * fm.height();
    setFixedSize(k_width, height);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move(s.right() + 1 - k_width, s.bottom() + 1 - 30 - height);
    }
    show();
    raise();
    timer_->start();
}

void Tf_informdownload::timer_tick() {
    if (shown_.elapsed() > k_close_after_ms) {
        timer_->stop();
        close();
    }
}

void Tf_informdownload::Button1Click() {
    timer_->stop();
    close();
    for (const std::string& address : web_addresses(address_list_.toStdString()))
        ShellOpen::open(QStringLiteral("explorer"), QString::fromStdString(address));
}

} // namespace rz
