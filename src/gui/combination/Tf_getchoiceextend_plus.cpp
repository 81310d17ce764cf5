/*
 * A dialog offering a list of values 0..2000 as check boxes, for picking a set of values within a
 * range that each call gives. The 2001 items are built once in the constructor; each call to
 * choose runs prepare, which clamps the request's range, shows and enables only the items inside
 * it, clears every check and checks the requested values. After exec, selection reads the checked
 * items of that range back in ascending order. The side buttons and the helper group's select
 * button change checks only inside start_..end_, and "过滤助手" runs the request's assist callback.
 */
#include "combination/Tf_getchoiceextend_plus.h"

#include "services/message_box.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace rz {
namespace {

constexpr const char* k_title = "rorirez";

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace

// Items are appended in value order and k_first_value is 0, so row v of the list holds value v;
// set_checked, checked and prepare all rely on item(v) being the value v.
Tf_getchoiceextend_plus::Tf_getchoiceextend_plus(QWidget* parent)
    : QDialog(parent), clb_value_(new QListWidget(this)), helpers_(new ChoiceHelperGroup(true, this)),
      b_glzs_(new QPushButton(text("过滤助手"), this)) {
    setObjectName(QStringLiteral("Tf_getchoiceextend_plus"));
    setWindowTitle(text("取值选择"));

    clb_value_->setObjectName(QStringLiteral("clb_value"));
    // With no selection, a click only toggles an item's check box and never leaves a highlighted
    // row that could be mistaken for a choice.
    clb_value_->setSelectionMode(QAbstractItemView::NoSelection);
    // Uniform sizes let the view lay out the 2001 rows without measuring each one.
    clb_value_->setUniformItemSizes(true);
    for (int v = k_first_value; v <= k_last_value; ++v) {
        auto* item = new QListWidgetItem(QString::number(v), clb_value_);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Unchecked);
    }

    b_glzs_->setObjectName(QStringLiteral("b_glzs"));
    // Disabled until prepare sees a request with an assist callback.
    b_glzs_->setEnabled(false);
    b_glzs_->setAutoDefault(false);
    // The analysis page opens modally over this dialog and the choice goes on afterwards.
    connect(b_glzs_, &QPushButton::clicked, this, [this] {
        if (assist_)
            assist_();
    });

    // Each entry pairs an object name and caption with the member function its button's clicked
    // signal calls.
    struct ButtonInfo {
        const char* name;
        const char* caption;
        void (Tf_getchoiceextend_plus::*handler)();
    };
    const ButtonInfo table[] = {
        {"b_qx", "全选", &Tf_getchoiceextend_plus::b_qxClick},
        {"b_qbx", "全不选", &Tf_getchoiceextend_plus::b_qbxClick},
        {"b_fx", "反选", &Tf_getchoiceextend_plus::b_fxClick},
        {"b_cz", "重置", &Tf_getchoiceextend_plus::b_czClick},
    };
    auto* side = new QVBoxLayout;
    for (const ButtonInfo& b : table) {
        auto* button = new QPushButton(text(b.caption), this);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, b.handler);
        side->addWidget(button);
    }
    // The assist button sits below the four selection buttons, and a stretch pushes 确定 and 取消 to
    // the bottom.
    side->addWidget(b_glzs_);
    side->addStretch();
    auto* ok = new QPushButton(text("确定"), this);
    ok->setObjectName(QStringLiteral("b_ok"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = new QPushButton(text("取消"), this);
    cancel->setObjectName(QStringLiteral("b_cancel"));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    side->addWidget(ok);
    side->addWidget(cancel);

    // The helper group's own button applies its checked helpers to the list through b_atjxzClick.
    connect(helpers_->select_button(), &QPushButton::clicked, this, &Tf_getchoiceextend_plus::b_atjxzClick);

    auto* top = new QHBoxLayout;
    top->addWidget(clb_value_, 1);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(helpers_);
    resize(480, 640);

    // A default request brings the list, the assist button and the helper group into the same
    // state a later prepare would leave them in.
    prepare({});
}

// v must be a row of the list (0..2000), since item(v) is used without a check; the state is
// written only when it differs.
void Tf_getchoiceextend_plus::set_checked(int v, bool on) {
    QListWidgetItem* item = clb_value_->item(v);
    const Qt::CheckState state = on ? Qt::Checked : Qt::Unchecked;
    if (item->checkState() != state)
        item->setCheckState(state);
}

bool Tf_getchoiceextend_plus::checked(int v) const {
    return clb_value_->item(v)->checkState() == Qt::Checked;
}

void Tf_getchoiceextend_plus::prepare(const ChoiceRequest& request) {
    // The request's range is cut to the list's range: a request of -5..2500 becomes 0..2000, and
    // one lying wholly outside leaves start_ > end_, so nothing is offered.
    start_ = std::max(request.start, k_first_value);
    end_ = std::min(request.end, k_last_value);
    last_value_ = request.last_value;
    assist_ = request.assist;
    b_glzs_->setEnabled(static_cast<bool>(assist_) && !request.number_mode);

    // Only items whose state changes are touched: most calls differ from the last one in a few.
    clb_value_->setUpdatesEnabled(false);
    for (int v = k_first_value; v <= k_last_value; ++v) {
        QListWidgetItem* item = clb_value_->item(v);
        const bool offered = v >= start_ && v <= end_;
        // Items outside the range lose ItemIsEnabled, so even if shown they cannot be toggled.
        const Qt::ItemFlags flags = offered ? Qt::ItemIsUserCheckable | Qt::ItemIsEnabled : Qt::ItemIsUserCheckable;
        if (item->flags() != flags)
            item->setFlags(flags);
        // isHidden() equal to offered means the item's visibility is wrong: an offered item that
        // is hidden, or an unoffered one that is shown.
        if (item->isHidden() == offered)
            item->setHidden(!offered);
        // Hidden items are cleared too, so no check from an earlier call can survive outside the
        // new range.
        set_checked(v, false);
    }
    // Requested values outside the clamped range are dropped; a repeated value just checks the
    // same item again.
    for (int32_t v : request.selected)
        if (v >= start_ && v <= end_)
            set_checked(v, true);
    clb_value_->setUpdatesEnabled(true);
    // The scroll happens only when the range is non-empty, so item(start_) is a real row.
    if (start_ <= end_)
        clb_value_->scrollToItem(clb_value_->item(start_), QAbstractItemView::PositionAtTop);

    helpers_->uncheck_all();
    // The helpers based on the last value are offered only when a last value exists and the
    // request is not in number mode.
    helpers_->set_last_value_helpers(!request.number_mode && request.last_value.has_value());
    helpers_->setVisible(request.helpers);
}

// Only the offered range is read, in ascending order, so the result is sorted; values outside it
// were cleared by prepare and cannot be checked.
ValueSet Tf_getchoiceextend_plus::selection() const {
    ValueSet out;
    for (int v = start_; v <= end_; ++v)
        if (checked(v))
            out.push_back(v);
    return out;
}

bool Tf_getchoiceextend_plus::choose(const ChoiceRequest& request, ValueSet& out) {
    prepare(request);
    // On cancel, out keeps whatever the caller had.
    if (exec() != QDialog::Accepted)
        return false;
    out = selection();
    return true;
}

void Tf_getchoiceextend_plus::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centering after the base show event places the dialog by the size it is actually shown at.
    centre_on_screen(this);
}

void Tf_getchoiceextend_plus::b_qxClick() {
    for (int v = start_; v <= end_; ++v)
        set_checked(v, true);
}

void Tf_getchoiceextend_plus::b_qbxClick() {
    for (int v = start_; v <= end_; ++v)
        set_checked(v, false);
}

void Tf_getchoiceextend_plus::b_fxClick() {
    // Inverts only the offered range; items outside it stay unchecked.
    for (int v = start_; v <= end_; ++v)
        set_checked(v, !checked(v));
}

// Resetting clears both the range's checks and the helper check boxes, leaving the values the
// request asked for unchecked as well.
void Tf_getchoiceextend_plus::b_czClick() {
    b_qbxClick();
    helpers_->uncheck_all();
}

void Tf_getchoiceextend_plus::b_atjxzClick() {
    // select_by_helpers gets the offered range, the last value and the checked helpers; its values
    // replace every check in the range, and its message is shown as a warning when the result is
    // not complete.
    const ChoiceSelection picked = select_by_helpers(start_, end_, last_value_, helpers_->helpers());
    b_qbxClick();
    for (int32_t v : picked.values)
        set_checked(v, true);
    if (!picked.complete())
        MessageBox::warning(this, text(k_title), QString::fromStdString(picked.message));
}

} // namespace rz
