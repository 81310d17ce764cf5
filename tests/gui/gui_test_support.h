#pragma once

#include "services/busy_notice.h"
#include "services/file_dialog.h"
#include "services/message_box.h"
#include "shell/Tf_main.h"
#include "shell/application.h"
#include "shell_open.h"
#include "widgets/grid_view.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace rz::test {

// A fresh data folder and settings file per test, and services that never block.
struct GuiFixture {
    std::unique_ptr<QTemporaryDir> dir = std::make_unique<QTemporaryDir>();
    QStringList opened; // "target|parameter" of each shell open

    GuiFixture() {
        MessageBox::set_test_mode(true);
        MessageBox::clear();
        FileDialog::set_test_mode(true);
        FileDialog::clear();
        BusyNotice::clear();
        ShellOpen::set_handler([this](const QString& target, const QString& parameter) {
            opened << target + '|' + parameter;
            return true;
        });
    }
    ~GuiFixture() { ShellOpen::set_handler({}); }

    QString app_dir() const { return dir->path() + '/'; }
    QString settings_file() const { return dir->path() + "/settings.ini"; }

    // Copies a file of the bundled data folder (next to the built program) into the data folder.
    bool copy_bundled(const QString& relative) const {
        QDir().mkpath(QFileInfo(app_dir() + relative).path());
        return QFile::copy(QStringLiteral(RORIREZ_BIN_DIR "/") + relative, app_dir() + relative);
    }

    // The whole bundled data folder: type table, history and ball pictures.
    bool copy_bundle() const {
        bool ok = copy_bundled("database/cps.typ") && copy_bundled("database/basedata0.rec");
        for (int n = 1; n <= 4; ++n)
            ok = copy_bundled(QStringLiteral("pic/pic%1.bmp").arg(n)) && ok;
        return ok;
    }
};

// The main window on the fixture's data folder, shown and exposed at the given size; null when it
// never became exposed.
inline std::unique_ptr<Tf_main> show_main_window(Workspace& ws, const GuiFixture& fx, int width = 1400,
                                                 int height = 900) {
    std::unique_ptr<Tf_main> main = create_main_window(ws, fx.app_dir(), SettingsStore(fx.settings_file()));
    main->resize(width, height);
    main->show();
    if (!QTest::qWaitForWindowExposed(main.get()))
        main.reset();
    return main;
}

// Runs `act` on the next modal dialog the code under test opens. When a check fails inside act (or
// failed before), a dialog act left open is closed, so the test fails instead of waiting on it.
inline void on_next_dialog(std::function<void(QWidget*)> act) {
    QTimer::singleShot(0, [act] {
        const QPointer<QWidget> dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        act(dialog);
        if (!QTest::currentTestFailed() || !dialog || !dialog->isVisible())
            return;
        if (auto* d = qobject_cast<QDialog*>(dialog.data()))
            d->reject();
        else
            dialog->close();
    });
}

inline void accept_dialog(QWidget* dialog) {
    QMetaObject::invokeMethod(dialog, "accept");
}

// The bytes of a file, or "<missing>".
inline QByteArray file_bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline void write_file_bytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Clicks the cell of a grid view at (column, row) with the mouse, where the grid draws it; the
// check fails when the cell is not on screen.
inline void click_grid_cell(GridView* view, int column, int row, Qt::MouseButton button) {
    QApplication::processEvents();
    const t_s_grid& g = view->grid();
    const t_s_cell& cell = g.cell(column, row);
    const int x = g.bounds.left + cell.x + cell.width / 2 - (column >= g.fixed_columns ? g.h_offset : 0);
    const int y = g.bounds.top + cell.y + cell.height / 2;
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx)
            if (g.hit_test(Point{x + dx, y + dy}) == std::pair<int32_t, int32_t>{column, row}) {
                QTest::mouseClick(view->image(), button, {}, QPoint(x + dx, y + dy));
                return;
            }
    QFAIL(qPrintable(QStringLiteral("cell %1,%2 is not on screen").arg(column).arg(row)));
}

// With RORIREZ_SCREENSHOTS set to a folder, the window as the user sees it now goes there as
// <name>.png (the pictures of the user guide and the README).
inline void save_screenshot(QWidget* window, const QString& name) {
    const QString dir = qEnvironmentVariable("RORIREZ_SCREENSHOTS");
    if (dir.isEmpty())
        return;
    QApplication::processEvents();
    QVERIFY(window->grab().save(dir + '/' + name + QStringLiteral(".png")));
}

// The control of parent named name, or null with a warning that names it.
template <typename T = QWidget> T* find_child(const QObject* parent, const QString& name) {
    T* c = parent->findChild<T*>(name);
    if (!c)
        qWarning("missing control %s", qPrintable(name));
    return c;
}

// Clicks the named button with the mouse; the check fails when there is no such button.
inline void click_button(const QObject* parent, const QString& name) {
    auto* b = find_child<QAbstractButton>(parent, name);
    QVERIFY2(b, qPrintable(name));
    QTest::mouseClick(b, Qt::LeftButton);
}

// The same for a button the user must be able to press: a disabled one fails the check.
inline void click_enabled(const QObject* parent, const QString& name) {
    auto* b = find_child<QAbstractButton>(parent, name);
    QVERIFY2(b, qPrintable(name));
    QVERIFY2(b->isEnabled(), qPrintable(name));
    QTest::mouseClick(b, Qt::LeftButton);
}

// Triggers the action of menu named name.
inline void trigger_action(const QObject* menu, const QString& name) {
    auto* a = menu->findChild<QAction*>(name);
    QVERIFY2(a, qPrintable(name));
    a->trigger();
}

// Runs f once the next modal dialog's event loop is running.
inline void when_modal(std::function<void()> f) {
    QTimer::singleShot(0, std::move(f));
}

// The texts of a list box, top to bottom.
inline QStringList list_texts(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace rz::test
