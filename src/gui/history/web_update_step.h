#pragma once

#include "web_update.h"

namespace rz {

class Tf_informdownload;
class Workspace;

// The web update as the program runs it, from the server in the settings, inside the busy notice
// its caller shows: the notice window appears when the text has arrived, and a draw line that
// stopped the update is named in the status panel.
WebUpdateResult run_program_web_update(Workspace& ws, const SettingsStore& settings, Tf_informdownload& notice);

} // namespace rz
