/*
 * Shows two read-only text tabs: the zone explanation built from the workspace's zones, with a
 * refresh button, and the pattern value explanation. The text is rebuilt whenever a tab becomes
 * current, whenever the page is shown (which always returns it to the first tab), and on refresh.
 */
#include "shell/Tf_set.h"

#include "views/settings_text.h"
#include "widgets/controls.h"
#include "workspace.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace rz {
namespace {

// Makes the named read-only memo with a caret moved by mouse and keyboard, no wrapping, and a font
// 15% larger, so 10 pt becomes 11.5 pt.
QPlainTextEdit* make_memo(const char* name, QWidget* parent) {
    QPlainTextEdit* memo = read_only_memo(QString::fromLatin1(name), parent);
    // Read-only, yet with a visible caret the user can move, as the page puts it at the start.
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Each table is one line; wrapping would break it inside a Chinese word.
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font = memo->font();
    font.setPointSizeF(font.pointSizeF() * 1.15);
    memo->setFont(font);
    return memo;
}

// Joins the lines with newlines and replaces the memo's whole text; an empty vector leaves the
// memo empty.
void fill(QPlainTextEdit* memo, const std::vector<std::string>& lines) {
    QStringList text;
    text.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines)
        text << QString::fromStdString(line);
    memo->setPlainText(text.join('\n'));
}

} // namespace

// The memos and the button take ts_fqsm_ and TabSheet1_ as parents, so those members must already
// hold their widgets when these are built.
Tf_set::Tf_set(Workspace& ws, QWidget* parent)
    : QWidget(parent), ws_(ws), PageControl1_(new QTabWidget(this)), ts_fqsm_(new QWidget), TabSheet1_(new QWidget),
      Memo1_(make_memo("Memo1", ts_fqsm_)), m_xtsm_(make_memo("m_xtsm", TabSheet1_)),
      Button1_(new QPushButton(QStringLiteral("刷新"), ts_fqsm_)) {
    setObjectName(QStringLiteral("Tf_set"));
    setWindowTitle(QStringLiteral("设置"));

    PageControl1_->setObjectName(QStringLiteral("PageControl1"));
    ts_fqsm_->setObjectName(QStringLiteral("ts_fqsm"));
    TabSheet1_->setObjectName(QStringLiteral("TabSheet1"));
    Button1_->setObjectName(QStringLiteral("Button1"));

    auto* fqsm = new QVBoxLayout(ts_fqsm_);
    fqsm->addWidget(Memo1_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1_);
    fqsm->addLayout(buttons);

    auto* xtsm = new QVBoxLayout(TabSheet1_);
    xtsm->addWidget(m_xtsm_);

    PageControl1_->addTab(ts_fqsm_, QStringLiteral("分区说明"));
    PageControl1_->addTab(TabSheet1_, QStringLiteral("形态取值说明"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageControl1_);

    connect(Button1_, &QPushButton::clicked, this, &Tf_set::Button1Click);
    connect(PageControl1_, &QTabWidget::currentChanged, this, &Tf_set::PageControl1Change);
}

// When tab 0 is already current, no change signal fires, so the first tab is filled directly.
void Tf_set::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (PageControl1_->currentIndex() != 0)
        PageControl1_->setCurrentIndex(0); // fills the memo through the tab change
    else
        ts_fqsmShow();
}

void Tf_set::PageControl1Change(int index) {
    // Compares against indexOf rather than fixed numbers, so the mapping holds in whatever order
    // the tabs sit.
    if (index == PageControl1_->indexOf(ts_fqsm_))
        ts_fqsmShow();
    else if (index == PageControl1_->indexOf(TabSheet1_))
        TabSheet1Show();
}

void Tf_set::ts_fqsmShow() {
    // Rebuilt from ws_.zones each time, so a change to the zones shows at the next show, tab
    // switch or refresh.
    fill(Memo1_, zone_explanation_lines(ws_.zones));
    Memo1_->setFocus();
    Memo1_->moveCursor(QTextCursor::Start);
}

void Tf_set::TabSheet1Show() {
    fill(m_xtsm_, pattern_explanation_lines());
}

void Tf_set::Button1Click() {
    ts_fqsmShow();
}

} // namespace rz
