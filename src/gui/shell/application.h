#pragma once

#include "settings_store.h"

#include <QString>
#include <memory>

namespace rz {

class Tf_main;
class Workspace;

// The program: splash picture, creation of the windows, the main window, the event loop.
int run_application(int argc, char** argv);

// The main window on the data folder app_dir with every page of the program embedded; ws must
// outlive it.
std::unique_ptr<Tf_main> create_main_window(Workspace& ws, const QString& app_dir, SettingsStore settings);

} // namespace rz
