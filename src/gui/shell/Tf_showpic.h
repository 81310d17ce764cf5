#pragma once

#include <QWidget>

class QLabel;

namespace rz {

// The busy notice: a borderless aqua window centred on the screen with one line of text.
class Tf_showpic : public QWidget {
    Q_OBJECT
public:
    explicit Tf_showpic(QWidget* parent = nullptr);

    void set_text(const QString& text);
    QString text() const;
    QLabel* l_showpic() const { return l_showpic_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* l_showpic_;
};

} // namespace rz
