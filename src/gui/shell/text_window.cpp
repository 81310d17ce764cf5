#include "shell/text_window.h"

#include "shell_open.h"
#include "util/gbk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace rz {

TextWindow::TextWindow(QWidget* parent) : QWidget(parent, Qt::Window), m_text_(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("TextWindow"));
    m_text_->setObjectName(QStringLiteral("m_text"));
    m_text_->setReadOnly(true);
    // The print file lines its columns up with blanks.
    m_text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_text_);
    resize(800, 600);
}

void TextWindow::open_file(QWidget* parent, const QString& path) {
    if (ShellOpen::open(QStringLiteral("notepad"), path))
        return;
    QWidget* owner = parent ? parent->window() : nullptr;
    TextWindow* window = owner ? owner->findChild<TextWindow*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!window)
        window = new TextWindow(owner);
    window->show_file(path);
}

void TextWindow::show_file(const QString& path) {
    setWindowTitle(QFileInfo(path).fileName());
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = f.readAll();
        m_text_->setPlainText(QString::fromStdString(
            gbk_to_utf8(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())))));
    } else {
        m_text_->setPlainText(QStringLiteral("无法打开文件 %1").arg(QDir::toNativeSeparators(path)));
    }
    show();
    raise();
    activateWindow();
}

} // namespace rz
