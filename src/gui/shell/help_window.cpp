#include "shell/help_window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace rz {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), tb_help_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("rorirez 帮助"));
    tb_help_->setObjectName(QStringLiteral("tb_help"));
    // Pages of the guide open here; an address on the web goes to the browser.
    tb_help_->setOpenExternalLinks(true);

    auto make_button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    QPushButton* home = make_button("b_home", QStringLiteral("目录"));
    QPushButton* back = make_button("b_back", QStringLiteral("后退"));
    QPushButton* forward = make_button("b_forward", QStringLiteral("前进"));
    QPushButton* close = make_button("b_close", QStringLiteral("关闭"));
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(home, &QPushButton::clicked, tb_help_, &QTextBrowser::home);
    connect(back, &QPushButton::clicked, tb_help_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, tb_help_, &QTextBrowser::forward);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(tb_help_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(tb_help_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    connect(tb_help_, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = tb_help_->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("rorirez 帮助") : QStringLiteral("rorirez 帮助 - ") + title);
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(home);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(tb_help_, 1);
    resize(900, 700);
}

void HelpWindow::show_guide(const QString& index_file) {
    const QUrl url = QUrl::fromLocalFile(index_file);
    if (tb_help_->source() != url) {
        tb_help_->clearHistory();
        tb_help_->setSource(url);
    }
    show();
    raise();
    activateWindow();
}

} // namespace rz
