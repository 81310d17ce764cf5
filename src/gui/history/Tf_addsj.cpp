#include "history/Tf_addsj.h"

#include "history/draw_maintenance.h"
#include "services/message_box.h"
#include "util/num_text.h"
#include "workspace.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace rz {

const QColor Tf_addsj::k_normal(53, 191, 202);
const QColor Tf_addsj::k_picked(227, 28, 199);
const QColor Tf_addsj::k_hover(2, 253, 108);
const QColor Tf_addsj::k_main_slot(255, 219, 247);
const QColor Tf_addsj::k_spec_slot(231, 239, 255);

namespace {

constexpr int k_pitch = 35;
constexpr int k_size = 30;

QLabel* make_label(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    label->resize(k_size, k_size);
    label->hide();
    return label;
}

} // namespace

Tf_addsj::Tf_addsj(Workspace& ws, QWidget* parent)
    : QDialog(parent), ws_(ws), picker_(std::make_unique<DrawPicker>(ws.shape)), panel1_(new QWidget(this)),
      panel2_(new QWidget(this)), e_qs_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("Tf_addsj"));
    setWindowTitle(QStringLiteral("添加开奖数据"));
    panel1_->setObjectName(QStringLiteral("Panel1"));
    panel1_->setFixedSize(349, 139);
    panel2_->setObjectName(QStringLiteral("Panel2"));
    panel2_->setFixedSize(349, 36);
    for (int i = 1; i <= DrawPicker::k_offered; ++i) {
        QLabel* n = make_label(panel1_, QStringLiteral("number%1").arg(i));
        n->setText(QString::fromStdString(two_digit(i)));
        n->setCursor(Qt::PointingHandCursor);
        n->installEventFilter(this);
        numbers_.push_back(n);
        slots_.push_back(make_label(panel2_, QStringLiteral("slot%1").arg(i)));
    }

    auto* l_selnum = new QLabel(QStringLiteral("请在下面的数字中选择开奖号"), this);
    l_selnum->setObjectName(QStringLiteral("l_selnum"));
    auto* label2 = new QLabel(QStringLiteral("已选择好的号码"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    auto* l_qs = new QLabel(QStringLiteral("期数:"), this);
    l_qs->setObjectName(QStringLiteral("l_qs"));
    e_qs_->setObjectName(QStringLiteral("e_qs"));
    e_qs_->setInputMask(QStringLiteral("0000000;_"));
    auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* add = button("b_add", QStringLiteral("添加"));
    QPushButton* reset = button("b_reset", QStringLiteral("重置"));
    QPushButton* cancel = button("b_cancel", QStringLiteral("取消"));
    connect(add, &QPushButton::clicked, this, &Tf_addsj::b_addClick);
    connect(reset, &QPushButton::clicked, this, &Tf_addsj::b_resetClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* issue = new QHBoxLayout;
    issue->addWidget(l_qs);
    issue->addWidget(e_qs_);
    issue->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(add);
    buttons->addWidget(reset);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(l_selnum);
    layout->addWidget(panel1_);
    layout->addWidget(label2);
    layout->addWidget(panel2_);
    layout->addLayout(issue);
    layout->addLayout(buttons);
}

Tf_addsj::~Tf_addsj() = default;

void Tf_addsj::paint(QLabel* label, const QColor& colour) {
    QPalette p = label->palette();
    p.setColor(QPalette::Window, colour);
    label->setPalette(p);
}

void Tf_addsj::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 10; ++c) {
            QLabel* n = numbers_[static_cast<size_t>((r - 1) * 10 + c - 1)];
            n->move(k_pitch * c - 33, k_pitch * r - 33);
            n->show();
        }
    b_resetClick();
}

void Tf_addsj::b_resetClick() {
    picker_ = std::make_unique<DrawPicker>(ws_.shape);
    for (QLabel* n : numbers_)
        paint(n, k_normal);
    const int count = std::min(picker_->slot_count(), DrawPicker::k_offered);
    for (int s = 1; s <= DrawPicker::k_offered; ++s) {
        QLabel* slot = slots_[static_cast<size_t>(s - 1)];
        slot->clear();
        paint(slot, s <= ws_.shape.main_count ? k_main_slot : k_spec_slot);
        slot->move(k_pitch * s - 33, 3);
        slot->setVisible(s <= count);
    }
}

bool Tf_addsj::eventFilter(QObject* watched, QEvent* event) {
    auto* label = qobject_cast<QLabel*>(watched);
    const auto at = std::find(numbers_.begin(), numbers_.end(), label);
    if (at == numbers_.end())
        return QDialog::eventFilter(watched, event);
    const QColor now = label->palette().color(QPalette::Window);
    switch (event->type()) {
    case QEvent::Enter:
        if (now == k_normal)
            paint(label, k_hover);
        break;
    case QEvent::Leave:
        if (now == k_hover)
            paint(label, k_normal);
        break;
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            number_clicked(static_cast<int>(at - numbers_.begin()) + 1);
        return true;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void Tf_addsj::number_clicked(int v) {
    // A refused number keeps the colour it had.
    if (picker_->click(v) == DrawPicker::Click::taken)
        paint(number_label(v), k_picked);
    show_slots();
}

void Tf_addsj::show_slots() {
    const std::vector<int32_t>& picked = picker_->slot_numbers();
    for (size_t s = 0; s < picked.size() && s < slots_.size(); ++s)
        slots_[s]->setText(picked[s] == 0 ? QString() : QString::fromStdString(two_digit(picked[s])));
}

void Tf_addsj::b_addClick() {
    const QString issue = e_qs_->text().trimmed();
    if (issue.size() != 7) {
        MessageBox::information(this, QStringLiteral("rorirez"), QStringLiteral("期数必须是七位比如2009001"));
        return;
    }
    if (!picker_->full()) {
        MessageBox::information(this, QStringLiteral("rorirez"),
                                QStringLiteral("本彩票中，添加的开奖数据不能少于%1个").arg(picker_->slot_count()));
        return;
    }
    const DrawLine draw{issue.toInt(), picker_->slot_numbers()};
    if (const Status s = add_draw(ws_.hist_dm, ws_.shape, draw); !s) {
        MessageBox::information(this, QStringLiteral("rorirez"), QString::fromStdString(s.message()));
        return;
    }
    accept();
}

} // namespace rz
