#pragma once

namespace rz {

// Makes Qt's own texts Chinese, whatever the system language: the buttons of message boxes, the
// file dialogs, the context menus of edit fields. Loads Qt's Chinese translations (Debian package
// qt6-translations-l10n) into the running application once. Returns false when they are not
// installed; the program then works on with Qt's English texts.
bool load_chinese_ui();

// Asks for Chinese dates where Qt follows the system's time format (the file lists of the file
// dialogs). Call before the application object is made; an LC_ALL the user set still wins.
void prefer_chinese_dates();

} // namespace rz
