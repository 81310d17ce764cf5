#include "shell/application.h"

#include "app_dir.h"
#include "history/Tf_bh.h"
#include "history/Tf_gxsjq.h"
#include "services/chinese_ui.h"
#include "services/message_box.h"
#include "shell/Tf_main.h"
#include "shell/Tf_runpic.h"
#include "shell/page_table.h"
#include "workspace.h"

#include <QApplication>
#include <QIcon>
#include <memory>

namespace rz {

int run_application(int argc, char** argv) {
    prefer_chinese_dates();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("rorirez"));
    QApplication::setOrganizationName(QStringLiteral("redavirozer"));
    load_chinese_ui();
    const QString program_dir = QApplication::applicationDirPath();
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("rorirez"),
                                                 QIcon(bundled_data_dir(program_dir) + QStringLiteral("rorirez.png"))));

    if (const QString problem = home_option_error(QApplication::arguments()); !problem.isEmpty()) {
        MessageBox::warning(nullptr, QStringLiteral("rorirez"), problem);
        return 2;
    }

    auto splash = std::make_unique<Tf_runpic>();
    splash->show();
    splash->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    QStringList copy_failures;
    const QString app_dir = prepare_app_dir(QApplication::arguments(), program_dir, copy_failures);
    if (!copy_failures.isEmpty())
        MessageBox::error(nullptr, QStringLiteral("rorirez"), copy_failures.join('\n'));
    Workspace ws;
    const std::unique_ptr<Tf_main> main_window = create_main_window(ws, app_dir, SettingsStore());

    splash.reset();
    main_window->show();
    return app.exec();
}

std::unique_ptr<Tf_main> create_main_window(Workspace& ws, const QString& app_dir, SettingsStore settings) {
    auto main_window = std::make_unique<Tf_main>(ws, app_dir, std::move(settings));
    // The main window owns its pages once they are embedded.
    install_pages(*main_window, ws);
    main_window->set_tool(Tf_main::Tool::gxsjq, new Tf_gxsjq(ws, main_window->settings(),
                                                             *main_window->informdownload(), main_window.get()));
    auto* bh = new Tf_bh(ws, main_window.get());
    bh->set_place(main_window->pagecontrol1());
    QObject::connect(bh, &Tf_bh::transform_applied, main_window.get(), &Tf_main::show_transform_state);
    main_window->set_tool(Tf_main::Tool::bh, bh);
    return main_window;
}

} // namespace rz
