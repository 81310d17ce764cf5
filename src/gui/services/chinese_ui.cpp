#include "services/chinese_ui.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <cstring>

namespace rz {
namespace {

// Texts of the file dialogs that Qt's Chinese translations leave out: the kinds of entries in
// the file list.
class FileKindTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                      int /*n*/) const override {
        if (std::strcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        struct Text {
            const char* english;
            const char* chinese;
        };
        static const Text texts[] = {{"Folder", "文件夹"}, {"Drive", "驱动器"}};
        for (const Text& t : texts)
            if (std::strcmp(source, t.english) == 0)
                return QString::fromUtf8(t.chinese);
        return {};
    }
};

} // namespace

void prefer_chinese_dates() {
    if (qEnvironmentVariableIsEmpty("LC_ALL"))
        qputenv("LC_TIME", "zh_CN.UTF-8");
}

bool load_chinese_ui() {
    // Owned by the application, so a later application loads its own.
    static QPointer<QTranslator> loaded;
    if (loaded)
        return true;
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    auto* translator = new QTranslator(QCoreApplication::instance());
    // "qt" covers qtbase, where the dialogs and standard buttons live.
    if (!translator->load(chinese, QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    QCoreApplication::installTranslator(new FileKindTranslator(QCoreApplication::instance()));
    loaded = translator;
    return true;
}

} // namespace rz
