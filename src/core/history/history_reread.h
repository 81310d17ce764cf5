#pragma once

#include <string>

namespace rz {

class Workspace;

// Reads the history file again when another program (an import on the command line) rewrote it
// since the store last read or wrote it, so that a page shown again shows the new draws without a
// restart. The forecast row in memory and the cursor's draw are kept; the last draw and the
// cold/hot lists follow the new history. Nothing happens while a data transform holds relabelled
// numbers in memory. Returns true when the history was read again; a file that cannot be read
// leaves the store as it was and its message in notice.
bool reread_changed_history(Workspace& ws, std::string& notice);

} // namespace rz
