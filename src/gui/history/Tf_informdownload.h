#pragma once

#include "settings_store.h"

#include <QElapsedTimer>
#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

namespace rz {

class Workspace;

// The notice of the last web update: a small window in the bottom right corner of the screen,
// always on top, that closes itself after eight seconds. A click on it closes it and opens the
// notice's web addresses.
class Tf_informdownload : public QWidget {
    Q_OBJECT
public:
    Tf_informdownload(Workspace& ws, SettingsStore settings, QWidget* parent = nullptr);

    // Takes the notice and address list (the stored ones when the settings hold a newer version),
    // sizes and places the window and shows it.
    void show_notice();

    QPushButton* button1() const { return button1_; }
    QString notice() const { return notice_; }
    QString address_list() const { return address_list_; }

    // The client width the window keeps; its height follows the notice.
    static constexpr int k_width = 260;

private:
    void Button1Click();
    void timer_tick();

    Workspace& ws_;
    SettingsStore settings_;
    QPushButton* button1_;
    QLabel* text_;
    QTimer* timer_;
    QElapsedTimer shown_;
    QString notice_;
    QString address_list_;
};

} // namespace rz
