#pragma once

#include "history/draw_picker.h"

#include <QDialog>
#include <QLabel>
#include <memory>
#include <vector>

class QLineEdit;
class QWidget;

namespace rz {

class Workspace;

// "添加开奖数据": the draw picker. The user clicks the numbers of a draw into its slots (main numbers
// first, then special numbers), types the issue and adds the draw to the history.
class Tf_addsj : public QDialog {
    Q_OBJECT
public:
    static const QColor k_normal;
    static const QColor k_picked;
    static const QColor k_hover;
    static const QColor k_main_slot;
    static const QColor k_spec_slot;

    explicit Tf_addsj(Workspace& ws, QWidget* parent = nullptr);
    ~Tf_addsj() override;

    // The label of number v (1..40) and slot s (1..40).
    QLabel* number_label(int v) const { return numbers_[static_cast<size_t>(v - 1)]; }
    QLabel* slot_label(int s) const { return slots_[static_cast<size_t>(s - 1)]; }
    QLineEdit* e_qs() const { return e_qs_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void b_resetClick();
    void b_addClick();
    void number_clicked(int v);
    void show_slots();
    static void paint(QLabel* label, const QColor& colour);

    Workspace& ws_;
    std::unique_ptr<DrawPicker> picker_;
    std::vector<QLabel*> numbers_;
    std::vector<QLabel*> slots_;
    QWidget* panel1_;
    QWidget* panel2_;
    QLineEdit* e_qs_;
};

} // namespace rz
