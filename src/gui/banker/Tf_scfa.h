#pragma once

#include "banker/plan_search.h"
#include "services/background_task.h"

#include <QDialog>
#include <QStringList>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;

namespace rz {

class Workspace;

// What the banker page hands the optimizer before showing it.
struct ScfaRequest {
    QString kind; // "hmsh" .. "hmsw", or the custom kill's indicator formula
    bool plan_mode = true;
    int wanted = 1; // plan mode: how many formulas the plan takes
    QString accuracy_from = QStringLiteral("80");
    QString lo = QStringLiteral("1");
    QString hi = QStringLiteral("10");
};

// The plan optimizer ("优化方案") and single-formula search ("单个公式搜索"): tries random
// weighted-sum formulas on a worker thread, back-tests each over a range of draws and keeps those
// within the target accuracy and the limits, until it has as many as wanted. The window stays
// usable throughout and "停止生成" or closing stops the search at once.
class Tf_scfa : public QDialog {
    Q_OBJECT
public:
    explicit Tf_scfa(Workspace& ws, QWidget* parent = nullptr);
    ~Tf_scfa() override;

    // Sets the inputs and shows the dialog modally. True after "应用", with the collected formulas
    // in formulas; false after "取消" or closing, formulas untouched.
    bool ask(const ScfaRequest& request, QStringList& formulas);
    // The show step alone (ask() does it first).
    void prepare(const ScfaRequest& request);

    // Tests fix the generator's seed; otherwise each run seeds from the clock.
    void set_seed(std::optional<uint64_t> seed) { seed_ = seed; }

    bool searching() const { return task_.running(); }
    QStringList collected() const { return collected_; }
    int64_t tried() const { return tried_.load(); }
    int kept() const { return kept_.load(); }

public slots:
    void reject() override;

private:
    void b_beginscClick();
    void b_applyClick();
    void start_search();
    void stop_search();
    void poll();
    void search_finished();
    void set_running(bool running);
    void show_mode();
    bool read_settings(PlanSearchSettings& s);

    Workspace& ws_;
    ScfaRequest request_;
    std::optional<uint64_t> seed_;

    QComboBox* cb_gszb_;
    QLineEdit* e_hsqs_;
    QLineEdit* e_qzfrom_;
    QLineEdit* e_qzto_;
    QComboBox* cb_ssfw_from_;
    QComboBox* cb_ssfw_to_;
    QRadioButton* rb_randsc_;
    QRadioButton* rb_sssc_;
    QLineEdit* e_mbzqlfrom_;
    QLineEdit* e_mbzqlto_;
    QCheckBox* cb_quick_;
    QCheckBox* cb_contwrong_;
    QComboBox* combo_contwrong_;
    QCheckBox* cb_fa_contwrong_;
    QComboBox* combo_fa_contwrong_;
    QLabel* l_gsgs_;
    QComboBox* cb_gsgs_;
    QCheckBox* cb_fags_lastlc_;
    QComboBox* combo_fags_lastlc_;
    QLabel* l_fags_lastlc_gsgs_;
    QComboBox* combo_fags_lastlc_gsgs_;
    QCheckBox* cb_wronggs_per_qs_;
    QComboBox* combo_wronggs_per_qs_;
    QLabel* l_wronggs_gsgs_;
    QComboBox* combo_wronggs_gsgs_;
    QPushButton* b_beginsc_;
    QPushButton* b_apply_;
    QPushButton* b_cancel_;
    QProgressBar* pb1_;
    QPlainTextEdit* m_result_;
    QLabel* l_count_;
    QWidget* inputs_;
    QTimer* poll_timer_;

    BackgroundTask task_;
    std::unique_ptr<PlanSearch> search_;
    std::optional<RandomGenerator> random_;
    std::atomic<int64_t> tried_{0};
    std::atomic<int> kept_{0};
    std::mutex pending_mutex_;
    QStringList pending_; // kept by the worker, not yet shown
    QStringList collected_;
};

} // namespace rz
