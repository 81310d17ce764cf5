#include "indicator_pages/saved_formula_lists.h"

#include "indicators/custom_indicators.h"
#include "services/message_box.h"
#include "widgets/controls.h"
#include "workspace.h"

#include <QListWidget>

#include <string>
#include <vector>

namespace rz {

bool check_custom_formula(QWidget* parent, const QString& text) {
    const Status s = check_custom_formula(text.toStdString());
    if (!s)
        MessageBox::warning(parent, QString::fromLatin1(k_custom_indicator_box_title),
                            QString::fromStdString(s.message()));
    return s.is_ok();
}

bool load_saved_formulas(const Workspace& ws, QListWidget* list, QWidget* parent) {
    std::vector<std::string> lines;
    bool exists = false;
    const Status s = load_saved_formulas(ws.app_dir, lines, &exists);
    if (!s) {
        MessageBox::error(parent, QString::fromLatin1(k_custom_indicator_box_title),
                          QString::fromStdString(s.message()));
        return false;
    }
    if (!exists)
        return true;
    list->clear();
    for (const std::string& line : lines)
        list->addItem(QString::fromStdString(line));
    return true;
}

bool save_saved_formulas(const Workspace& ws, const QListWidget* list, QWidget* parent) {
    const Status s = save_saved_formulas(ws.app_dir, list_lines_utf8(list));
    if (!s)
        MessageBox::error(parent, QString::fromLatin1(k_custom_indicator_box_title),
                          QString::fromStdString(s.message()));
    return s.is_ok();
}

} // namespace rz
