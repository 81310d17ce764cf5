#include "shell/application.h"

#include "app_dir.h"
#include "shell/Tf_main.h"
#include "shell/Tf_runpic.h"
#include "shell/page_table.h"
#include "workspace.h"

#include <QApplication>
#include <memory>

namespace rz {

int run_application(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("rorirez"));
    QApplication::setOrganizationName(QStringLiteral("redavirozer"));

    auto splash = std::make_unique<Tf_runpic>();
    splash->show();
    splash->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    const QString app_dir = resolve_app_dir(QApplication::arguments(), QApplication::applicationDirPath());
    Workspace ws;
    Tf_main main_window(ws, app_dir, SettingsStore());
    // The main window owns its pages once they are embedded.
    install_pages(main_window, ws);

    splash.reset();
    main_window.show();
    return app.exec();
}

} // namespace rz
