#pragma once

#include "combination/result_table.h"
#include "combination/tickets.h"
#include "util/random.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTableView;

namespace rz {

class Tf_checkreward;
class Tf_xgzh;
class Workspace;
class ZhTicketModel;

// The "对奖" tab of the combination page: joins the main results with the special results into
// complete tickets (or takes the main results alone, or picks tickets at random), keeps them in a
// ticket list the user can edit, save and load, and checks them against a draw.
class Zh_ticket_tab : public QWidget {
    Q_OBJECT
public:
    // main_results and special_results give the page's current main and special result tables
    // whenever the tab needs them; the workspace must outlive the tab.
    Zh_ticket_tab(Workspace& ws, std::function<const ResultTable&()> main_results,
                  std::function<ResultTable()> special_results, QWidget* parent = nullptr);

    const std::vector<Ticket>& tickets() const { return tickets_; }

    QTableView* sg_sqzh() const { return sg_sqzh_; }
    QMenu* pm_sqgl() const { return pm_sqgl_; }
    Tf_checkreward* checkreward() const { return checkreward_; }

private:
    void build_menu();
    // Shows the tickets; prizes_shown adds the prize column (only a prize check does).
    void display(bool prizes_shown = false);
    void refuse(const QString& text); // the user can put it right: a warning
    void fail(const QString& text);   // a file failed: an error
    // Index of the selected ticket, or -1.
    int selected_ticket() const;
    // Asks for a ticket with the edit dialog; nothing on cancel or malformed input (told).
    bool ask_ticket(const QString& caption, Ticket& ticket);

    void match();
    void check();
    void print();
    void random_pick();
    void import_main_results();
    void add_to_forecast();
    void clear_forecast();
    void save_tickets_dialog();
    void load_tickets_dialog();
    void add_ticket();
    void delete_ticket();
    void modify_ticket();

    Workspace& ws_;
    std::function<const ResultTable&()> main_results_;
    std::function<ResultTable()> special_results_;
    std::vector<Ticket> tickets_;
    RandomGenerator random_ = RandomGenerator::from_clock();

    ZhTicketModel* model_ = nullptr;
    QTableView* sg_sqzh_ = nullptr;
    QPlainTextEdit* m_reward_ = nullptr;
    QLabel* l_sqzh_zs_ = nullptr;
    QComboBox* cb_sqzh_style_ = nullptr;
    QLineEdit* me_zh_jxzh_ = nullptr;
    QMenu* pm_sqgl_ = nullptr;
    Tf_checkreward* checkreward_ = nullptr;
    Tf_xgzh* xgzh_ = nullptr;
};

} // namespace rz
