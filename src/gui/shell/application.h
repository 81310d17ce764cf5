#pragma once

namespace rz {

// The program: splash picture, creation of the windows, the main window, the event loop.
int run_application(int argc, char** argv);

} // namespace rz
