#include "indicator_pages/saved_formula_lists.h"

#include "indicators/custom_indicators.h"
#include "services/message_box.h"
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
    std::vector<std::string> lines;
    for (const QString& line : list_lines(list))
        lines.push_back(line.toStdString());
    const Status s = save_saved_formulas(ws.app_dir, lines);
    if (!s)
        MessageBox::error(parent, QString::fromLatin1(k_custom_indicator_box_title),
                          QString::fromStdString(s.message()));
    return s.is_ok();
}

QStringList list_lines(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace rz
