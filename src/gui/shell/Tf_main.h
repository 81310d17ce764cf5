#pragma once

#include "settings_store.h"
#include "widgets/ball_pictures.h"

#include <QMainWindow>
#include <array>
#include <cstdint>

class QAction;
class QDialog;
class QLabel;
class QMenu;
class QTabWidget;

namespace rz {

class Workspace;
class Tf_coldhotset;
class Tf_hint;
class Tf_informdownload;
class Tf_largerset;
class Tf_showpic;
class Tf_zj1;
class HelpWindow;
class ConditionReceiver;
class IndicatorReceiver;

// The main window: the page tabs, the main menu, the status panel and the shared small windows.
// Pages are embedded into their tabs once and then only shown and hidden.
class Tf_main : public QMainWindow {
    Q_OBJECT
public:
    // The tabs in design order.
    enum class Page { tjq, zh, fxd, moredb, zbpx, zbpxz, tdsh, set };
    static constexpr int k_page_count = 8;
    // The two modal tools that put every page away first.
    enum class Tool { gxsjq, bh };

    // Runs the creation steps: loads the type table, the history and the settings below app_dir.
    Tf_main(Workspace& ws, const QString& app_dir, SettingsStore settings, QWidget* parent = nullptr);
    ~Tf_main() override;

    // Embeds a page window into its tab (it becomes the tab's child and fills it) and enables the
    // menu entries that open it.
    void set_page(Page page, QWidget* window);
    QWidget* page(Page page) const { return pages_[index(page)]; }
    void set_tool(Tool tool, QDialog* window);

    // Shows a page and its tab (appended after the open tabs when it was hidden) and makes it active.
    // A page that left its tab to be a window of its own is embedded again.
    void open_page(Page page);
    // The caption of a page's tab from now on (the analysis page reads "蓝号分析" for "蓝号").
    void set_page_caption(Page page, const QString& caption);
    // The hand-overs between pages: the ticket page's custom conditions and the indicator analysis
    // page; nullptr while the page is not part of the build.
    ConditionReceiver* condition_receiver() const;
    IndicatorReceiver* indicator_receiver() const;
    // Takes a page's tab out of the tab bar (its own close button); the later tabs move up.
    void close_page(Page page);
    // Puts every page away, hides every tab and shows the tool modally.
    void run_modal_tool(Tool tool);

    // The caption and the 数据更新 entry follow the data transform in force (0: none): while the
    // history holds relabelled numbers it must not be maintained.
    void show_transform_state(int state);

    // The user guide that 帮助主题 shows; by default help/index.html of the bundled data.
    void set_help_file(const QString& path) { help_file_ = path; }
    HelpWindow* help_window() const { return help_; }

    int open_tab_count() const { return open_tab_count_; }
    QTabWidget* pagecontrol1() const { return pagecontrol1_; }
    QWidget* tab(Page page) const { return tabs_[index(page)]; }
    QString status_text() const;
    // The standing warning of the status bar (a read-only history, numbers outside the ranges), or
    // an empty text.
    QString status_warning() const;

    const BallPictures& ball_pictures() const { return balls_; }
    Tf_showpic* showpic() const { return showpic_; }
    Tf_hint* hint() const { return hint_; }
    Tf_largerset* largerset() const { return largerset_; }
    Tf_zj1* zj1() const { return zj1_; }
    Tf_informdownload* informdownload() const { return informdownload_; }
    Tf_coldhotset* coldhotset() const { return coldhotset_; }
    Workspace& workspace() const { return ws_; }
    const SettingsStore& settings() const { return settings_; }

signals:
    // The window is closing: pages save what they keep for the next start.
    void closing();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static size_t index(Page page) { return static_cast<size_t>(page); }
    void build_menu();
    void build_pages();
    void form_show();
    void update_actions();
    void remove_tab(int at);
    QString history_summary() const;

    void n_bluefxdClick();
    void n_jsqClick();
    void n_jsbClick();
    void n_helpClick();
    void n_exitClick();
    void mi_closeClick();
    void pagecontrol1Change(int index);

    Workspace& ws_;
    SettingsStore settings_;
    QString app_dir_;
    QString help_file_;
    int open_tab_count_ = 0;
    bool shown_once_ = false;

    QTabWidget* pagecontrol1_ = nullptr;
    QLabel* status_panel_ = nullptr;
    QLabel* status_warning_ = nullptr;
    QMenu* pm1_ = nullptr;
    std::array<QWidget*, k_page_count> tabs_{};
    std::array<QWidget*, k_page_count> pages_{};
    std::array<QString, k_page_count> captions_{};
    std::array<bool, k_page_count> page_shown_{};
    std::array<QAction*, k_page_count> open_actions_{};
    std::array<QDialog*, 2> tools_{};
    QAction* n_bluefxd_ = nullptr;
    QAction* n_gxsjq_ = nullptr;
    QAction* n_sjbh_ = nullptr;

    BallPictures balls_;
    Tf_showpic* showpic_ = nullptr;
    Tf_hint* hint_ = nullptr;
    Tf_largerset* largerset_ = nullptr;
    Tf_zj1* zj1_ = nullptr;
    Tf_informdownload* informdownload_ = nullptr;
    HelpWindow* help_ = nullptr;
    Tf_coldhotset* coldhotset_ = nullptr;
};

} // namespace rz
