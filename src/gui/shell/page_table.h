#pragma once

#include "shell/Tf_main.h"

#include <span>

namespace rz {

class Tf_addselfzb;
class Tf_collectgs;
class Tf_fzsr;

// What a page's factory may use: the workspace, the main window with its shared small windows, and
// the shared formula windows.
struct PageContext {
    Workspace& ws;
    Tf_main& main;
    Tf_fzsr& fzsr;
    Tf_addselfzb& addselfzb;
    Tf_collectgs& collectgs;
};

// One page of the program: which tab it fills and how it is made and wired to the main window.
struct PageRegistration {
    Tf_main::Page page;
    QWidget* (*create)(PageContext& context);
};

// Every page of this build, in the order they are created. A page not listed here keeps its menu
// entry greyed out.
std::span<const PageRegistration> page_table();

// Creates the shared formula windows (the formula box, the custom indicator dialog, the formula
// collection) and every page of the table, and embeds each into its tab.
void install_pages(Tf_main& main, Workspace& ws);

} // namespace rz
