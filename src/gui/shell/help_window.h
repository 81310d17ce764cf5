#pragma once

#include <QWidget>

class QTextBrowser;

namespace rz {

// The user guide: HTML pages of the bundled data shown in a window of their own, with links
// between the pages and back and forward through what was read.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the window with the guide's contents page (a local HTML file).
    void show_guide(const QString& index_file);

    QTextBrowser* browser() const { return tb_help_; }

private:
    QTextBrowser* tb_help_;
};

} // namespace rz
