#include "views/fxd/fxd_trend_tab.h"

#include "dialogs/Tf_zsdset.h"
#include "indicators/assist_lists.h"
#include "indicators/custom_indicators.h"
#include "indicators/formula_engine.h"
#include "indicators/indicator_engine.h"
#include "services/message_box.h"
#include "shell/Tf_largerset.h"
#include "shell/filter_assistant.h"
#include "widgets/drawing_painter.h"
#include "widgets/trend_chart_view.h"
#include "workspace.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace rz {
namespace {

constexpr const char* k_title = "指标走势";

// The tree's groups and the assist list each is filled from (nullptr: the saved custom indicators).
struct TreeGroup {
    const char* caption;
    const char* assist_caption;
};
constexpr TreeGroup k_groups[] = {
    {"常规系列", "常规"},          {"和值系列", "和值系列"}, {"振幅系列", "振幅系列"}, {"遗漏系列", "遗漏系列"},
    {"遗漏振幅", "遗漏振幅"},      {"振幅遗漏", "振幅遗漏"}, {"线和线差", "线和线差"}, {"尾数系列", "尾数系列"},
    {nullptr, "特别号系列"}, // captioned with the special number's label
    {"保存的自定义指标", nullptr},
};

template <typename W> W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A list line is an expression, blanks and a name: the node shows the name and keeps the expression.
void add_line(QTreeWidgetItem* group, const std::string& line) {
    const QString text = QString::fromStdString(line).trimmed();
    if (text.isEmpty())
        return;
    const qsizetype blank = text.indexOf(QRegularExpression(QStringLiteral("\\s")));
    const QString expression = blank < 0 ? text : text.left(blank);
    const QString name = blank < 0 ? text : text.mid(blank).trimmed();
    auto* node = new QTreeWidgetItem(group, QStringList{name.isEmpty() ? expression : name});
    node->setData(0, Qt::UserRole, expression);
}

} // namespace

FxdTrendTab::FxdTrendTab(FxdShared& shared, QWidget* parent)
    : FxdTab(shared, parent), tv_zbzs_(named(new QTreeWidget(this), "tv_zbzs")),
      i_zbzs_(named(new TrendChartView(this), "i_zbzs")),
      sb_zbzs_h_(named(new QScrollBar(Qt::Horizontal, this), "sb_zbzs_h")),
      m_zbzs_tj_(named(new QPlainTextEdit(this), "m_zbzs_tj")),
      cb_zbzs_showzbtz_(named(new QComboBox(this), "cb_zbzs_showzbtz")),
      rb_zbzs_tz_(named(new QRadioButton(QStringLiteral("特征"), this), "rb_zbzs_tz")),
      cb_zbzs_tz_(named(new QComboBox(this), "cb_zbzs_tz")),
      rb_zbzs_dx_(named(new QRadioButton(QStringLiteral("大小"), this), "rb_zbzs_dx")),
      cb_zbzs_zjz_(named(new QComboBox(this), "cb_zbzs_zjz")),
      rb_zbzs_c_(named(new QRadioButton(QStringLiteral("除"), this), "rb_zbzs_c")),
      cb_zbzs_ys_(named(new QComboBox(this), "cb_zbzs_ys")), e_zbzs_self_(named(new QLineEdit(this), "e_zbzs_self")),
      b_zbzs_self_(named(new QPushButton(QStringLiteral("画自定义公式"), this), "b_zbzs_self")),
      panel_(new QWidget(this)), zsdset_(new Tf_zsdset(this)) {
    tv_zbzs_->setHeaderHidden(true);
    tv_zbzs_->setMinimumWidth(170);
    m_zbzs_tj_->setReadOnly(true);
    m_zbzs_tj_->setMaximumHeight(72);
    for (const char* item : {"显示指标及特征图", "只显示指标走势图", "只显示特征走势图"})
        cb_zbzs_showzbtz_->addItem(QString::fromUtf8(item));
    for (const char* item : k_trend_feature_items)
        cb_zbzs_tz_->addItem(QString::fromUtf8(item));
    cb_zbzs_zjz_->setEditable(true);
    for (int n = 1; n <= 1000; ++n)
        cb_zbzs_zjz_->addItem(QString::number(n));
    cb_zbzs_zjz_->setInsertPolicy(QComboBox::NoInsert);
    cb_zbzs_zjz_->setCurrentIndex(cb_zbzs_zjz_->findText(QStringLiteral("17")));
    for (int n = 4; n <= 20; ++n)
        cb_zbzs_ys_->addItem(QString::number(n));
    auto* features = new QButtonGroup(this);
    features->addButton(rb_zbzs_tz_);
    features->addButton(rb_zbzs_dx_);
    features->addButton(rb_zbzs_c_);
    rb_zbzs_tz_->setChecked(true);
    e_zbzs_self_->setPlaceholderText(QStringLiteral("自定义公式，如 z_num1+z_num2"));
    sb_zbzs_h_->setPageStep(10);
    sb_zbzs_h_->setRange(1, 1);

    upper_.line_colour = k_blue;
    lower_.line_colour = k_red;
    lower_.point_colour = k_red;
    i_zbzs_->set_renderer([this](QPainter& painter, const QSize& size) { render(painter, size); });

    auto* zoom_in = named(new QPushButton(QStringLiteral("放大"), panel_), "b_zbzs_fd");
    auto* zoom_out = named(new QPushButton(QStringLiteral("缩小"), panel_), "b_zbzs_sx");
    auto* extend = named(new QPushButton(QStringLiteral("扩至"), panel_), "b_zbzs_kz");
    auto* settings = named(new QPushButton(QStringLiteral("设置"), panel_), "b_zbzs_set");
    auto* dissect = named(new QPushButton(QStringLiteral("剖析"), panel_), "b_zbzs_px");
    auto* settings_menu = new QMenu(settings);
    QAction* properties = settings_menu->addAction(QStringLiteral("图表属性"));
    properties->setObjectName(QStringLiteral("mi_zbzs_properties"));
    QAction* update = settings_menu->addAction(QStringLiteral("更新"));
    update->setObjectName(QStringLiteral("mi_zbzs_update"));
    settings->setMenu(settings_menu);
    auto* toggle = named(new QPushButton(QStringLiteral("<<"), this), "b_zbzs_panel");
    toggle->setFixedWidth(32);

    auto* p = new QGridLayout(panel_);
    p->setContentsMargins(0, 0, 0, 0);
    p->addWidget(cb_zbzs_showzbtz_, 0, 0, 1, 2);
    p->addWidget(rb_zbzs_tz_, 1, 0);
    p->addWidget(cb_zbzs_tz_, 1, 1);
    p->addWidget(rb_zbzs_dx_, 2, 0);
    p->addWidget(cb_zbzs_zjz_, 2, 1);
    p->addWidget(rb_zbzs_c_, 3, 0);
    p->addWidget(cb_zbzs_ys_, 3, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {zoom_in, zoom_out, extend, settings, dissect})
        buttons->addWidget(b);
    p->addLayout(buttons, 4, 0, 1, 2);
    p->addWidget(e_zbzs_self_, 5, 0, 1, 2);
    p->addWidget(b_zbzs_self_, 6, 0, 1, 2);

    auto* left = new QWidget(this);
    auto* left_layout = new QVBoxLayout(left);
    left_layout->setContentsMargins(0, 0, 0, 0);
    left_layout->addWidget(tv_zbzs_, 1);
    left_layout->addWidget(panel_);

    auto* right = new QWidget(this);
    auto* right_layout = new QVBoxLayout(right);
    right_layout->setContentsMargins(0, 0, 0, 0);
    right_layout->addWidget(i_zbzs_, 1);
    right_layout->addWidget(sb_zbzs_h_);
    right_layout->addWidget(m_zbzs_tj_);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(left);
    layout->addWidget(toggle, 0, Qt::AlignTop);
    layout->addWidget(right, 1);

    connect(tv_zbzs_, &QTreeWidget::currentItemChanged, this, [this] { tv_zbzsChange(); });
    connect(sb_zbzs_h_, &QScrollBar::valueChanged, this, &FxdTrendTab::sb_zbzs_hChange);
    connect(cb_zbzs_showzbtz_, &QComboBox::currentIndexChanged, this, &FxdTrendTab::show_tab);
    connect(cb_zbzs_tz_, &QComboBox::currentIndexChanged, this, &FxdTrendTab::show_tab);
    connect(cb_zbzs_ys_, &QComboBox::currentIndexChanged, this, &FxdTrendTab::show_tab);
    connect(cb_zbzs_zjz_, &QComboBox::currentIndexChanged, this, &FxdTrendTab::show_tab);
    // A typed middle value counts once it is confirmed, not at every key.
    connect(cb_zbzs_zjz_->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (cb_zbzs_zjz_->currentText() != cb_zbzs_zjz_->itemText(cb_zbzs_zjz_->currentIndex()))
            show_tab();
    });
    for (QRadioButton* rb : {rb_zbzs_tz_, rb_zbzs_dx_, rb_zbzs_c_})
        connect(rb, &QRadioButton::clicked, this, &FxdTrendTab::show_tab);
    connect(zoom_in, &QPushButton::clicked, this, &FxdTrendTab::b_zoom_inClick);
    connect(dissect, &QPushButton::clicked, this, &FxdTrendTab::b_dissectClick);
    connect(zoom_out, &QPushButton::clicked, this, &FxdTrendTab::b_zoom_outClick);
    connect(extend, &QPushButton::clicked, this, &FxdTrendTab::b_extendClick);
    connect(properties, &QAction::triggered, this, &FxdTrendTab::mi_propertiesClick);
    connect(update, &QAction::triggered, this, [this] {
        rebuild_tree();
        show_tab();
    });
    connect(b_zbzs_self_, &QPushButton::clicked, this, &FxdTrendTab::b_self_drawClick);
    connect(e_zbzs_self_, &QLineEdit::returnPressed, this, &FxdTrendTab::b_self_drawClick);
    connect(toggle, &QPushButton::clicked, this, [this, toggle, left] {
        left->setVisible(!left->isVisible());
        toggle->setText(left->isVisible() ? QStringLiteral("<<") : QStringLiteral(">>"));
    });
    rebuild_tree();
}

void FxdTrendTab::rebuild_tree() {
    const QSignalBlocker block(tv_zbzs_);
    QString selected_group, selected_name;
    if (QTreeWidgetItem* current = tv_zbzs_->currentItem(); current && current->parent()) {
        selected_group = current->parent()->text(0);
        selected_name = current->text(0);
    }
    tv_zbzs_->clear();
    const Workspace& ws = shared_.ws;
    const std::vector<AssistTab> tabs = assist_tabs(ws.spec_label);
    for (const TreeGroup& g : k_groups) {
        const QString caption =
            g.caption ? QString::fromUtf8(g.caption) : QString::fromStdString(ws.spec_label) + QStringLiteral("系列");
        auto* group = new QTreeWidgetItem(tv_zbzs_, QStringList{caption});
        if (!g.assist_caption) {
            std::vector<std::string> lines;
            // An unreadable file leaves its group empty here; the management page reports it.
            if (load_saved_formulas(ws.app_dir, lines))
                for (const std::string& line : lines)
                    add_line(group, line);
            continue;
        }
        const auto tab = std::find_if(tabs.begin(), tabs.end(), [&](const AssistTab& t) {
            return t.caption == g.assist_caption || (!g.caption && t.caption == ws.spec_label + "系列");
        });
        if (tab == tabs.end())
            continue;
        const size_t column = assist_column(tab->items);
        for (const AssistItem& item : tab->items)
            if (!item.code.empty())
                add_line(group, assist_item_text(item, column));
    }
    // The chosen indicator stays chosen across a rebuild.
    if (!selected_name.isEmpty())
        for (int g = 0; g < tv_zbzs_->topLevelItemCount(); ++g) {
            QTreeWidgetItem* group = tv_zbzs_->topLevelItem(g);
            if (group->text(0) != selected_group)
                continue;
            for (int c = 0; c < group->childCount(); ++c)
                if (group->child(c)->text(0) == selected_name)
                    tv_zbzs_->setCurrentItem(group->child(c));
        }
}

void FxdTrendTab::tv_zbzsChange() {
    show_tab();
}

void FxdTrendTab::show_tab() {
    QTreeWidgetItem* node = tv_zbzs_->currentItem();
    if (!node && expression_.isEmpty()) {
        const QSignalBlocker block(tv_zbzs_);
        for (int g = 0; g < tv_zbzs_->topLevelItemCount() && !node; ++g)
            if (tv_zbzs_->topLevelItem(g)->childCount() > 0)
                node = tv_zbzs_->topLevelItem(g)->child(0);
        if (!node)
            return;
        tv_zbzs_->setCurrentItem(node);
    }
    if (node && !node->parent())
        return; // a group node charts nothing
    if (node) {
        expression_ = node->data(0, Qt::UserRole).toString();
        name_ = node->text(0);
    }
    if (!fill_charts())
        return;
    update_bar();
    i_zbzs_->refresh();
    if (upper_.range_mode != 1)
        show_statistics();
}

void FxdTrendTab::chart_formula(const QString& formula, const QString& name) {
    {
        const QSignalBlocker block(tv_zbzs_);
        tv_zbzs_->setCurrentItem(nullptr);
    }
    const QString old_expression = expression_, old_name = name_;
    expression_ = formula.trimmed();
    name_ = name;
    if (!fill_charts()) {
        expression_ = old_expression;
        name_ = old_name;
        return;
    }
    update_bar();
    i_zbzs_->refresh();
    if (upper_.range_mode != 1)
        show_statistics();
}

void FxdTrendTab::b_self_drawClick() {
    const QString formula = e_zbzs_self_->text().trimmed();
    if (formula.isEmpty()) {
        MessageBox::warning(this, QString::fromUtf8(k_title), QStringLiteral("你还未输入公式"));
        return;
    }
    chart_formula(formula, formula);
}

bool FxdTrendTab::feature_choice(TrendFeatureChoice& choice) {
    if (rb_zbzs_dx_->isChecked()) {
        bool ok = false;
        const QString text = cb_zbzs_zjz_->currentText().trimmed();
        choice.feature = TrendFeature::big_small;
        choice.middle = text.toInt(&ok);
        if (!ok)
            MessageBox::warning(this, QString::fromUtf8(k_title), QStringLiteral("“%1”不是有效的整数").arg(text));
        return ok;
    }
    if (rb_zbzs_c_->isChecked()) {
        choice.feature = TrendFeature::remainder;
        choice.divisor = cb_zbzs_ys_->currentText().toInt();
        return true;
    }
    choice.feature = static_cast<TrendFeature>(std::max(cb_zbzs_tz_->currentIndex(), 0));
    return true;
}

bool FxdTrendTab::fill_charts() {
    const Workspace& ws = shared_.ws;
    if (expression_.isEmpty())
        return false;
    TrendFeatureChoice choice;
    if (!feature_choice(choice))
        return false;
    const IndicatorEngine engine = ws.indicators();
    const FormulaEngine formulas(engine, ws.number_matrix);
    t_s_zsd upper = upper_;
    if (const Status s =
            fill_indicator_chart(formulas, ws.hist_dm, expression_.toStdString(), name_.toStdString(), upper);
        !s) {
        MessageBox::warning(this, QString::fromUtf8(k_title), QString::fromStdString(s.message()));
        return false;
    }
    t_s_zsd lower = lower_;
    if (const Status s = fill_feature_chart(upper, choice, lower); !s) {
        MessageBox::warning(this, QString::fromUtf8(k_title), QString::fromStdString(s.message()));
        return false;
    }
    upper_ = std::move(upper);
    lower_ = std::move(lower);
    const int mode = cb_zbzs_showzbtz_->currentIndex();
    upper_.shown = mode != 2;
    lower_.shown = mode != 1;
    for (QWidget* w :
         std::initializer_list<QWidget*>{rb_zbzs_tz_, cb_zbzs_tz_, rb_zbzs_dx_, cb_zbzs_zjz_, rb_zbzs_c_, cb_zbzs_ys_})
        w->setEnabled(mode != 1);
    upper_.place_window();
    upper_.fit_value_range(ws.shape.main_count);
    // 999 is the evaluator's mark for a value it cannot compute.
    unreadable_ = upper_.y_min == 999 && upper_.y_max == 999;
    if (unreadable_) {
        upper_.y_min = 0;
        MessageBox::warning(this, QString::fromUtf8(k_title), QStringLiteral("该指标不能访问"));
    }
    filled_ = true;
    return true;
}

void FxdTrendTab::lay_out_charts(const QSize& size) {
    const QtTextMeasure measure;
    const int32_t text_height = measure.height(t_s_font());
    const int w = size.width();
    const int h = size.height();
    const bool both = upper_.shown && lower_.shown;
    const Rect whole{10, 10, w - 20, h - 20};
    upper_.canvas = both ? Rect{10, 10, w - 20, h / 2 - 20} : whole;
    lower_.canvas = both ? Rect{10, h / 2 + 10, w - 20, h - 20} : whole;
    for (t_s_zsd* z : {&upper_, &lower_}) {
        const int32_t top = z->x_label_place == 2 ? 2 * text_height + 15 : text_height + 10;
        z->plot = Rect{30, top, z->canvas.width() - 10, z->canvas.height() - text_height - 10};
    }
    upper_.place_window();
    // The lower chart scrolls and zooms with the upper one.
    lower_.first = upper_.first;
    lower_.visible_count = upper_.visible_count;
    for (t_s_zsd* z : {&upper_, &lower_})
        z->fit_value_range(shared_.ws.shape.main_count);
    if (unreadable_ && upper_.y_min == 999)
        upper_.y_min = 0;
    upper_.layout();
    lower_.layout();
}

void FxdTrendTab::render(QPainter& painter, const QSize& size) {
    if (!filled_)
        return;
    lay_out_charts(size);
    TrendChartView::paint_charts(painter, {&upper_, &lower_});
    if (upper_.range_mode == 1)
        show_statistics();
}

void FxdTrendTab::show_statistics() {
    const std::vector<std::string> lines = trend_statistics(upper_, lower_.shown ? &lower_ : nullptr);
    QStringList text;
    for (const std::string& l : lines)
        if (!l.empty())
            text << QString::fromStdString(l);
    m_zbzs_tj_->setPlainText(text.join('\n'));
}

void FxdTrendTab::update_bar() {
    updating_bar_ = true;
    sb_zbzs_h_->setRange(1, std::max(upper_.count(), 1));
    sb_zbzs_h_->setValue(std::max(upper_.first, 1));
    updating_bar_ = false;
}

bool FxdTrendTab::scroll_by(int step) {
    sb_zbzs_h_->setValue(sb_zbzs_h_->value() + step);
    return true;
}

void FxdTrendTab::sb_zbzs_hChange(int position) {
    if (updating_bar_ || !filled_)
        return;
    upper_.first = position;
    lower_.first = position;
    i_zbzs_->refresh();
}

void FxdTrendTab::b_zoom_inClick() {
    if (upper_.first + 5 <= upper_.count() && upper_.visible_count - 5 > 1) {
        upper_.visible_count -= 5;
        upper_.first += 5;
        update_bar();
        i_zbzs_->refresh();
    }
}

void FxdTrendTab::b_zoom_outClick() {
    if (upper_.first - 5 > 1) {
        upper_.visible_count += 5;
        upper_.first -= 5;
        update_bar();
        i_zbzs_->refresh();
    }
}

void FxdTrendTab::b_extendClick() {
    Tf_largerset* ask = shared_.largerset;
    if (!ask || ask->exec() != QDialog::Accepted)
        return;
    const int n = ask->page_size();
    if (n > 1 && upper_.count() >= n) {
        // The window keeps its right end.
        upper_.first += upper_.visible_count - n;
        upper_.first = std::max(upper_.first, 1);
        upper_.visible_count = n;
        update_bar();
        i_zbzs_->refresh();
    }
}

void FxdTrendTab::mi_propertiesClick() {
    if (!filled_)
        return;
    if (zsdset_->edit(upper_, lower_))
        show_tab();
}

void FxdTrendTab::b_dissectClick() {
    if (expression_.isEmpty())
        return;
    const Status s = FilterAssistant::show_in_tab(shared_.ws, expression_.toStdString(), name_.toStdString());
    if (!s)
        MessageBox::warning(this, QString::fromUtf8(k_title), QString::fromStdString(s.message()));
}

} // namespace rz
