#include "dialogs/Tf_zq_lczh.h"

#include "services/file_dialog.h"
#include "services/message_box.h"
#include "shell/Tf_hint.h"
#include "util/atomic_file.h"
#include "util/gbk.h"
#include "widgets/controls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace rz {
namespace {

const QString k_caption = QStringLiteral("滤除组号");

// Text lines as a memo holds them: a final line end does not start another line.
QStringList split_lines(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace('\r', '\n');
    QStringList lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

Tf_zq_lczh::Tf_zq_lczh(QWidget* parent) : QDialog(parent), m_delete_(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("Tf_zq_lczh"));
    setWindowTitle(k_caption);
    auto* label = new QLabel(QStringLiteral("要滤除的组号列表："), this);
    label->setObjectName(QStringLiteral("Label1"));
    m_delete_->setObjectName(QStringLiteral("m_delete"));
    m_delete_->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* buttons = new QHBoxLayout;
    add_dialog_buttons(buttons, this,
                       {{"b_ok", "确定", [this] { accept(); }},
                        {"b_cancel", "取消", [this] { reject(); }},
                        {"b_load", "载入", [this] { load(); }},
                        {"b_save", "保存", [this] { save(); }},
                        {"b_clear", "清空", [this] { m_delete_->clear(); }},
                        {"b_hint", "提示", [this] { show_hint(); }}});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_delete_, 1);
    layout->addLayout(buttons);
    resize(460, 360);
}

void Tf_zq_lczh::prepare(int main_count, const QString& start_dir) {
    main_count_ = main_count;
    start_dir_ = start_dir;
}

QString Tf_zq_lczh::lines() const {
    return m_delete_->toPlainText();
}

QStringList Tf_zq_lczh::trimmed_lines() const {
    QStringList out;
    for (const QString& l : split_lines(m_delete_->toPlainText()))
        out << l.trimmed();
    return out;
}

QString Tf_zq_lczh::hint_text(int main_count) {
    static const QString seven = QStringLiteral("01 02 05 07 09 13 14");
    QString example;
    if (main_count == 5)
        example = QStringLiteral("01 03 06 07 09");
    else if (main_count == 6)
        example = QStringLiteral("01 03 04 08 09 12");
    else if (main_count >= 1 && main_count < 5)
        example = seven.left(3 * main_count - 1);
    else
        example = seven;
    return QStringLiteral("号码组格式如：") + example +
           QStringLiteral("，当输完一条组号，可按回车键换行输入下一条组号（不能留空行,号码间只能一个空格）");
}

void Tf_zq_lczh::load() {
    const QString name = FileDialog::get_open_file_name(this, QStringLiteral(" 打开要滤除的组号存储文件"), start_dir_,
                                                        QStringLiteral("组号文件(*.txt)|*.txt"));
    if (name.isEmpty())
        return;
    std::string bytes;
    const Status read = read_file(name.toStdString(), bytes);
    if (!read) {
        MessageBox::error(this, k_caption, QString::fromStdString(read.message()));
        return;
    }
    QStringList lines;
    for (const QString& l : split_lines(QString::fromStdString(gbk_to_utf8(bytes))))
        lines << l.trimmed();
    m_delete_->setPlainText(lines.join('\n'));
}

void Tf_zq_lczh::save() {
    const QString name =
        FileDialog::get_save_file_name(this, QStringLiteral("保存要滤除的组号"), start_dir_,
                                       QStringLiteral("要滤除的组号文件(*.txt)|*.txt"), QStringLiteral(".txt"));
    if (name.isEmpty())
        return;
    QString text;
    for (const QString& l : trimmed_lines())
        text += l + '\n';
    const Status written = write_file_atomic(name.toStdString(), to_gbk_text_file(text.toStdString()));
    if (!written)
        MessageBox::error(this, k_caption, QString::fromStdString(written.message()));
}

void Tf_zq_lczh::show_hint() {
    if (!hint_)
        hint_ = new Tf_hint(this);
    hint_->setWindowTitle(QStringLiteral("滤除组号输入提示"));
    hint_->m_hint()->setPlainText(hint_text(main_count_));
    hint_->exec();
    hint_->setWindowTitle(QStringLiteral("提示"));
}

} // namespace rz
