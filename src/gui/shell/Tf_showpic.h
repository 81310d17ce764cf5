#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace rz {

// The busy notice: a borderless aqua window centred on the screen with one line of text.
class Tf_showpic : public QWidget {
    Q_OBJECT
public:
    explicit Tf_showpic(QWidget* parent = nullptr);

    void set_text(const QString& text);
    QString text() const;
    // A bar under the text for runs that know how far they are; -1 hides it.
    void set_progress(int percent);
    QLabel* l_showpic() const { return l_showpic_; }
    QProgressBar* progress_bar() const { return bar_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fit();

    QLabel* l_showpic_;
    QProgressBar* bar_;
};

} // namespace rz
