/*
 * Builds the hint dialog around a read-only plain-text memo whose text the palette paints red;
 * each time it is shown, it centres on its parent's top-level window and puts the caret at the
 * start.
 */
#include "shell/Tf_hint.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace rz {

Tf_hint::Tf_hint(QWidget* parent) : QDialog(parent), m_hint_(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("Tf_hint"));
    setWindowTitle(QStringLiteral("提示"));
    m_hint_->setObjectName(QStringLiteral("m_hint"));
    m_hint_->setReadOnly(true);
    QPalette p = m_hint_->palette();
    p.setColor(QPalette::Text, Qt::red);
    m_hint_->setPalette(p);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_hint_);
    resize(480, 360);
}

void Tf_hint::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
    m_hint_->setFocus();
    QTextCursor c = m_hint_->textCursor();
    c.movePosition(QTextCursor::Start);
    m_hint_->setTextCursor(c);
}

} // namespace rz
