/*
 * Builds the "取值选择" dialog: 181 clickable value labels made once, of which each call places and
 * shows only its range, plus the "按条件选择" helper group that fills the selection from conditions.
 * Callers go through choose, directly or via choose_numbers and choose_counts. choose runs
 * prepare, which clears every flag, lays the shown labels out in rows of 20, presets values and
 * enables helpers, then exec; on "确定" selection reads the flags over start_..end_. Label clicks
 * reach eventFilter, and every change goes through set_selected, which keeps the selected_ flag
 * and the label colour in step.
 */
#include "combination/Tf_getchoiceextend.h"

#include "services/message_box.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace rz {
namespace {

constexpr const char* k_title = "rorirez";
constexpr const char* k_hint = "设置好条件后,请点击'按条件选择'按钮";
// Grid geometry: 20 labels per row, 30 px apart, 5 px margin and 25 px labels, which leaves a 5 px
// gap between neighbours.
constexpr int k_per_row = 20;
constexpr int k_pitch = 30;
constexpr int k_margin = 5;
constexpr int k_label_size = 25;

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Every condition box gets the same hint, because checking one changes nothing until the select
// button reads the group.
QCheckBox* hinted_box(const QString& name, const char* caption, QWidget* parent) {
    auto* box = new QCheckBox(text(caption), parent);
    box->setObjectName(name);
    box->setToolTip(text(k_hint));
    return box;
}

QLineEdit* hinted_edit(const QString& name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setToolTip(text(k_hint));
    return edit;
}

QRadioButton* radio(const char* name, const char* caption, QWidget* parent) {
    auto* b = new QRadioButton(text(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

// Rows go down a four-column grid: column 0 holds the check box, columns 1 to 3 hold its options,
// digits or bounds; extended adds the higher moduli and the "尾数" row.
ChoiceHelperGroup::ChoiceHelperGroup(bool extended, QWidget* parent)
    : QGroupBox(parent), b_atjxz_(new QPushButton(text("按条件选择"), this)) {
    setObjectName(QStringLiteral("gb_helpers"));
    auto* grid = new QGridLayout(this);
    int row = 0;

    // Each pair of options needs its own group, or all four buttons in the box would exclude each
    // other.
    const auto options = [&](QCheckBox* box, QRadioButton* first, QRadioButton* second) {
        auto* group = new QButtonGroup(this);
        group->addButton(first);
        group->addButton(second);
        // The first button of each pair starts checked so exactly one is on; helpers reads only
        // the first, so the second being checked means false.
        first->setChecked(true);
        auto* line = new QHBoxLayout;
        line->addWidget(first);
        line->addWidget(second);
        line->addStretch();
        grid->addWidget(box, row, 0);
        grid->addLayout(line, row, 1, 1, 3);
        ++row;
    };
    cb_jo_ = hinted_box(QStringLiteral("cb_jo"), "奇偶", this);
    rb_js_ = radio("rb_js", "奇数", this);
    options(cb_jo_, rb_js_, radio("rb_os", "偶数", this));
    cb_zh_ = hinted_box(QStringLiteral("cb_zh"), "质合", this);
    rb_zs_ = radio("rb_zs", "质数", this);
    options(cb_zh_, rb_zs_, radio("rb_hs", "合数", this));

    // The basic group stops at modulus 5; the extended group runs on to k_max_helper_modulus.
    const int last_modulus = extended ? k_max_helper_modulus : 5;
    for (int m = k_min_helper_modulus; m <= last_modulus; ++m) {
        Remainder r;
        r.modulus = m;
        const QString stem = QStringLiteral("cb_mod%1").arg(m);
        r.box = new QCheckBox(QStringLiteral("除%1余数").arg(m), this);
        r.box->setObjectName(stem);
        r.box->setToolTip(text(k_hint));
        auto* line = new QHBoxLayout;
        // One box per possible remainder 0..m-1, named by modulus and remainder, e.g. cb_mod3_0 to
        // cb_mod3_2 for m = 3.
        for (int rest = 0; rest < m; ++rest) {
            auto* b = new QCheckBox(QString::number(rest), this);
            b->setObjectName(stem + QStringLiteral("_%1").arg(rest));
            b->setToolTip(text(k_hint));
            line->addWidget(b);
            r.rests.push_back(b);
        }
        line->addStretch();
        grid->addWidget(r.box, row, 0);
        grid->addLayout(line, row, 1, 1, 3);
        ++row;
        remainders_.push_back(std::move(r));
    }
    if (extended) {
        cb_ws_ = hinted_box(QStringLiteral("cb_ws"), "尾数", this);
        e_ws_ = hinted_edit(QStringLiteral("e_ws"), this);
        e_ws_->setText(QStringLiteral("0 1 2 3 4 5 6 7 8 9"));
        grid->addWidget(cb_ws_, row, 0);
        grid->addWidget(e_ws_, row, 1, 1, 3);
        ++row;
    }
    // row++ hands add_bounds the current row and moves on, so the three bounds rows stack above
    // the select button.
    zf_ = add_bounds(grid, row++, "zf", "振幅");
    qzfw_ = add_bounds(grid, row++, "qzfw", "取值范围");
    eqjz_ = add_bounds(grid, row++, "eqjz", "二期均值");

    b_atjxz_->setObjectName(QStringLiteral("b_atjxz"));
    b_atjxz_->setAutoDefault(false);
    grid->addWidget(b_atjxz_, row, 0, 1, 4, Qt::AlignLeft);
}

// Names follow the stem, e.g. "zf" gives cb_zf, e_zffrom and e_zfto; the "至" label sits between
// the two edits.
ChoiceHelperGroup::Bounds ChoiceHelperGroup::add_bounds(QGridLayout* grid, int row, const char* stem,
                                                        const char* caption) {
    const QString name = QString::fromLatin1(stem);
    Bounds b;
    b.box = hinted_box(QStringLiteral("cb_") + name, caption, this);
    b.from = hinted_edit(QStringLiteral("e_") + name + QStringLiteral("from"), this);
    b.to = hinted_edit(QStringLiteral("e_") + name + QStringLiteral("to"), this);
    grid->addWidget(b.box, row, 0);
    grid->addWidget(b.from, row, 1);
    grid->addWidget(new QLabel(text("至"), this), row, 2);
    grid->addWidget(b.to, row, 3);
    return b;
}

// Copies the widget state into a ChoiceHelpers value; the bound texts are passed exactly as typed,
// even when their box is off.
ChoiceHelpers ChoiceHelperGroup::helpers() const {
    ChoiceHelpers h;
    h.parity_on = cb_jo_->isChecked();
    h.odd = rb_js_->isChecked();
    h.prime_on = cb_zh_->isChecked();
    h.prime = rb_zs_->isChecked();
    for (const Remainder& r : remainders_) {
        // Indexed by the modulus itself, not by the position in remainders_, and allowed[rest]
        // covers remainders 0..modulus-1.
        RemainderHelper& out = h.remainders[static_cast<size_t>(r.modulus)];
        out.on = r.box->isChecked();
        for (size_t rest = 0; rest < r.rests.size(); ++rest)
            out.allowed[rest] = r.rests[rest]->isChecked();
    }
    if (cb_ws_) {
        h.tail_on = cb_ws_->isChecked();
        h.tail_digits = e_ws_->text().toStdString();
    }
    // A disabled helper cannot have been meant.
    h.amplitude_on = zf_.box->isEnabled() && zf_.box->isChecked();
    h.amplitude_from = zf_.from->text().toStdString();
    h.amplitude_to = zf_.to->text().toStdString();
    // No enabled test here: set_last_value_helpers never disables the "取值范围" row.
    h.range_on = qzfw_.box->isChecked();
    h.range_from = qzfw_.from->text().toStdString();
    h.range_to = qzfw_.to->text().toStdString();
    h.average_on = eqjz_.box->isEnabled() && eqjz_.box->isChecked();
    h.average_from = eqjz_.from->text().toStdString();
    h.average_to = eqjz_.to->text().toStdString();
    return h;
}

// Only the master boxes are cleared; the radio choices, remainder digits, tail digits and typed
// bounds keep their values.
void ChoiceHelperGroup::uncheck_all() {
    cb_jo_->setChecked(false);
    cb_zh_->setChecked(false);
    for (const Remainder& r : remainders_)
        r.box->setChecked(false);
    if (cb_ws_)
        cb_ws_->setChecked(false);
    for (const Bounds* b : {&zf_, &qzfw_, &eqjz_})
        b->box->setChecked(false);
}

// "取值范围" is left out because it needs no last value.
void ChoiceHelperGroup::set_last_value_helpers(bool enabled) {
    for (const Bounds* b : {&zf_, &eqjz_}) {
        b->box->setEnabled(enabled);
        b->from->setEnabled(enabled);
        b->to->setEnabled(enabled);
    }
}

// frameGeometry includes the window frame, so the whole window is centred; with no screen the
// dialog stays where it is.
void centre_on_screen(QWidget* dialog) {
    QScreen* screen = dialog->screen();
    if (!screen)
        return;
    QRect frame = dialog->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    dialog->move(frame.topLeft());
}

// All labels exist from the start, hidden; prepare only moves, shows and hides them.
Tf_getchoiceextend::Tf_getchoiceextend(QWidget* parent)
    : QDialog(parent), panel_(new QWidget(this)), helpers_(new ChoiceHelperGroup(false, this)),
      b_glzs_(new QPushButton(text("过滤助手"), this)) {
    setObjectName(QStringLiteral("Tf_getchoiceextend"));
    setWindowTitle(text("取值选择"));
    panel_->setObjectName(QStringLiteral("Panel1"));

    for (int v = k_first_value; v <= k_last_value; ++v) {
        auto* label = new QLabel(QString::number(v), panel_);
        label->setObjectName(QStringLiteral("lbl_%1").arg(v));
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
        label->resize(k_label_size, k_label_size);
        // QLabel has no click signal, so clicks are caught by this dialog's eventFilter.
        label->installEventFilter(this);
        label->hide();
        labels_[static_cast<size_t>(v)] = label;
        // Must follow storing the label in labels_, since set_selected paints the label it finds
        // there.
        set_selected(v, false);
    }

    b_glzs_->setObjectName(QStringLiteral("b_glzs"));
    // Stays disabled until prepare receives an assist callback outside number mode.
    b_glzs_->setEnabled(false);
    b_glzs_->setAutoDefault(false);
    // The analysis page opens modally over this dialog and the choice goes on afterwards.
    connect(b_glzs_, &QPushButton::clicked, this, [this] {
        if (assist_)
            assist_();
    });

    auto* buttons = new QHBoxLayout;
    struct ButtonInfo {
        const char* name;
        const char* caption;
        void (Tf_getchoiceextend::*handler)();
    };
    const ButtonInfo table[] = {
        {"b_qx", "全选", &Tf_getchoiceextend::b_qxClick},
        {"b_qbx", "全不选", &Tf_getchoiceextend::b_qbxClick},
        {"b_fx", "反选", &Tf_getchoiceextend::b_fxClick},
        {"b_cz", "重置", &Tf_getchoiceextend::b_czClick},
    };
    for (const ButtonInfo& b : table) {
        auto* button = new QPushButton(text(b.caption), this);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, b.handler);
        buttons->addWidget(button);
    }
    buttons->addWidget(b_glzs_);
    buttons->addStretch();
    auto* ok = new QPushButton(text("确定"), this);
    ok->setObjectName(QStringLiteral("b_ok"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = new QPushButton(text("取消"), this);
    cancel->setObjectName(QStringLiteral("b_cancel"));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    connect(helpers_->select_button(), &QPushButton::clicked, this, &Tf_getchoiceextend::b_atjxzClick);

    auto* layout = new QVBoxLayout(this);
    // The dialog takes the size of its contents, so it grows or shrinks with the panel size
    // prepare sets.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(panel_);
    layout->addWidget(helpers_);
    layout->addLayout(buttons);

    // Leaves the dialog consistent before any call: only value 0 shown, nothing selected.
    prepare({});
}

QColor Tf_getchoiceextend::normal_colour() {
    return QColor(53, 191, 202);
}

QColor Tf_getchoiceextend::selected_colour() {
    return QColor(227, 28, 199);
}

// Callers keep v within 0..180; the Window role is what an auto-filled label paints as its
// background.
void Tf_getchoiceextend::set_selected(int v, bool on) {
    selected_[static_cast<size_t>(v)] = on;
    QLabel* label = labels_[static_cast<size_t>(v)];
    QPalette p = label->palette();
    p.setColor(QPalette::Window, on ? selected_colour() : normal_colour());
    label->setPalette(p);
}

// Clamps the range, e.g. start -3 and end 200 become 0..180; with start_ 10, value 33 sits at
// offset 23, column 3, row 1, at (95, 35).
void Tf_getchoiceextend::prepare(const ChoiceRequest& request) {
    start_ = std::max(request.start, k_first_value);
    end_ = std::min(request.end, k_last_value);
    last_value_ = request.last_value;
    assist_ = request.assist;
    b_glzs_->setEnabled(static_cast<bool>(assist_) && !request.number_mode);
    for (int v = k_first_value; v <= k_last_value; ++v) {
        QLabel* label = labels_[static_cast<size_t>(v)];
        set_selected(v, false);
        if (shown(v)) {
            const int at = v - start_;
            label->move((at % k_per_row) * k_pitch + k_margin, (at / k_per_row) * k_pitch + k_margin);
            label->show();
        } else {
            label->hide();
        }
    }
    // Preselected values outside the shown range are ignored, so their flags stay cleared.
    for (int32_t v : request.selected)
        if (shown(v))
            set_selected(v, true);

    // 33 values give (33 + 19) / 20 = 2 rows and a 605 × 65 panel; an empty range gives 0 rows and
    // a margin-only panel.
    const int count = std::max(end_ - start_ + 1, 0);
    const int rows = (count + k_per_row - 1) / k_per_row;
    panel_->setFixedSize(k_per_row * k_pitch + k_margin, rows * k_pitch + k_margin);

    helpers_->uncheck_all();
    helpers_->set_last_value_helpers(!request.number_mode && request.last_value.has_value());
    helpers_->setVisible(request.helpers);
    // Recomputes the fixed-size layout at once, after the panel size and helper visibility
    // changed.
    layout()->activate();
}

// Ascending because the scan runs upward; prepare cleared every flag outside the range, so none
// are missed.
ValueSet Tf_getchoiceextend::selection() const {
    ValueSet out;
    for (int v = start_; v <= end_; ++v)
        if (selected_[static_cast<size_t>(v)])
            out.push_back(v);
    return out;
}

// On cancel out is left as it was.
bool Tf_getchoiceextend::choose(const ChoiceRequest& request, ValueSet& out) {
    prepare(request);
    if (exec() != QDialog::Accepted)
        return false;
    out = selection();
    return true;
}

QLabel* Tf_getchoiceextend::value_label(int v) const {
    if (v < k_first_value || v > k_last_value)
        return nullptr;
    return labels_[static_cast<size_t>(v)];
}

bool Tf_getchoiceextend::is_selected(int v) const {
    return v >= k_first_value && v <= k_last_value && selected_[static_cast<size_t>(v)];
}

// A release inside the label counts as a click, so pressing and dragging off cancels it; the
// release is consumed even when the label is hidden, and other events pass on.
bool Tf_getchoiceextend::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        auto* label = qobject_cast<QLabel*>(watched);
        if (label && mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
            const auto it = std::find(labels_.begin(), labels_.end(), label);
            if (it != labels_.end()) {
                const int v = static_cast<int>(it - labels_.begin());
                if (shown(v))
                    set_selected(v, !selected_[static_cast<size_t>(v)]);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Centred after the base class has shown the dialog, when its frame geometry is known.
void Tf_getchoiceextend::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centre_on_screen(this);
}

// "全选", "全不选" and "反选" act on the shown range only.
void Tf_getchoiceextend::b_qxClick() {
    for (int v = start_; v <= end_; ++v)
        set_selected(v, true);
}

void Tf_getchoiceextend::b_qbxClick() {
    for (int v = start_; v <= end_; ++v)
        set_selected(v, false);
}

void Tf_getchoiceextend::b_fxClick() {
    for (int v = start_; v <= end_; ++v)
        set_selected(v, !selected_[static_cast<size_t>(v)]);
}

// Clears the selection and the helper boxes; typed bounds and digit choices remain.
void Tf_getchoiceextend::b_czClick() {
    b_qbxClick();
    helpers_->uncheck_all();
}

// The result replaces the whole selection; when it is incomplete the values found still stay
// selected and the message explains the rest.
void Tf_getchoiceextend::b_atjxzClick() {
    const ChoiceSelection picked = select_by_helpers(start_, end_, last_value_, helpers_->helpers());
    b_qbxClick();
    for (int32_t v : picked.values)
        set_selected(v, true);
    if (!picked.complete())
        MessageBox::warning(this, text(k_title), QString::fromStdString(picked.message));
}

// A reversed range shows only first; flags are read by number, only for 0..49, e.g. first 1 and
// last 35 read flags[1..35]; with no last value or assist, "过滤助手", "振幅" and "二期均值" stay off.
bool choose_numbers(Tf_getchoiceextend& dialog, int first, int last, const std::array<bool, 50>& flags,
                    ValueSet& chosen) {
    ChoiceRequest request;
    request.start = first;
    request.end = std::max(first, last);
    request.helpers = true;
    request.number_mode = true;
    for (int n = std::max(first, 0); n <= last && n < static_cast<int>(flags.size()); ++n)
        if (flags[static_cast<size_t>(n)])
            request.selected.push_back(n);
    return dialog.choose(request, chosen);
}

// counts is both the preset and the result; the helper group stays hidden, and main_count 6 shows
// 0..6 on one row.
bool choose_counts(Tf_getchoiceextend& dialog, int main_count, ValueSet& counts) {
    ChoiceRequest request;
    request.start = 0;
    request.end = main_count;
    request.number_mode = true;
    request.selected = counts;
    return dialog.choose(request, counts);
}

} // namespace rz
