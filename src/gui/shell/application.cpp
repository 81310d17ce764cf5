#include "shell/application.h"

#include "app_dir.h"
#include "banker/Tf_collectgs.h"
#include "banker/Tf_tdsh.h"
#include "combination/Tf_zh.h"
#include "indicator_pages/Tf_addselfzb.h"
#include "indicator_pages/Tf_fzsr.h"
#include "indicator_pages/Tf_zbpx.h"
#include "services/message_box.h"
#include "shell/Tf_main.h"
#include "shell/Tf_runpic.h"
#include "shell/Tf_set.h"
#include "workspace.h"

#include <QApplication>
#include <memory>

namespace rz {

int run_application(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("rorirez"));
    QApplication::setOrganizationName(QStringLiteral("redavirozer"));

    if (const QString problem = home_option_error(QApplication::arguments()); !problem.isEmpty()) {
        MessageBox::warning(nullptr, QStringLiteral("rorirez"), problem);
        return 2;
    }

    auto splash = std::make_unique<Tf_runpic>();
    splash->show();
    splash->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    const QString app_dir = resolve_app_dir(QApplication::arguments(), QApplication::applicationDirPath());
    Workspace ws;
    Tf_main main_window(ws, app_dir, SettingsStore());
    // The main window owns its pages once they are embedded.
    // Shared by every formula box.
    auto* fzsr = new Tf_fzsr(ws, &main_window);
    auto* zh = new Tf_zh(ws, *fzsr);
    main_window.set_page(Tf_main::Page::zh, zh);
    QObject::connect(&main_window, &Tf_main::closing, zh, &Tf_zh::write_exit_set);
    auto* addselfzb = new Tf_addselfzb(ws, *fzsr, &main_window);
    auto* zbpx = new Tf_zbpx(ws, *fzsr, *addselfzb);
    main_window.set_page(Tf_main::Page::zbpx, zbpx);
    QObject::connect(zbpx, &Tf_zbpx::close_requested, &main_window,
                     [&main_window] { main_window.close_page(Tf_main::Page::zbpx); });
    auto* collectgs = new Tf_collectgs(ws, &main_window);
    main_window.set_page(Tf_main::Page::tdsh, new Tf_tdsh(ws, *fzsr, *collectgs));
    main_window.set_page(Tf_main::Page::set, new Tf_set(ws));

    splash.reset();
    main_window.show();
    return app.exec();
}

} // namespace rz
