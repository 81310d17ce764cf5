#pragma once

#include <QString>

class QListWidget;
class QWidget;

namespace rz {

class Workspace;

// The message boxes of the custom-indicator dialogs are captioned with the program's title.
inline constexpr const char* k_custom_indicator_box_title = "rorirez";

// The pre-check of a formula the user confirms: shows the failure and returns false.
bool check_custom_formula(QWidget* parent, const QString& text);

// Fills list with the lines of the workspace's saved-formula file; a missing file leaves the list
// as it is. An unreadable file is reported and leaves the list as it is; returns false then.
bool load_saved_formulas(const Workspace& ws, QListWidget* list, QWidget* parent);

// Rewrites the saved-formula file with the lines of list. Reports a failure (the file then stays
// as it was) and returns false.
bool save_saved_formulas(const Workspace& ws, const QListWidget* list, QWidget* parent);

} // namespace rz
