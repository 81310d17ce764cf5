#pragma once

#include <QWidget>

namespace rz {

// The splash picture shown while the windows are created; a click closes it.
class Tf_runpic : public QWidget {
    Q_OBJECT
public:
    explicit Tf_runpic(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace rz
