/*
 * Reads and writes the user's settings as flat keys, opening a new QSettings for each call so that
 * nothing is cached between calls. The six cold/hot window values go through one table of key name
 * and member pointer, which load_cold_hot and read_cold_hot both walk. The two save functions
 * instead write their three keys each by name. The update host and web notice keys are plain
 * strings. newer_notice compares the stored version key with k_program_version.
 */
#include "settings_store.h"

#include <QSettings>
#include <memory>

namespace rz {
namespace {

// Pairs a settings key with the ColdHotSettings member it fills. Applying field with .* reads or
// writes that member of any instance.
struct IntValue {
    const char* name;
    int32_t ColdHotSettings::*field;
};

// The main-number window uses three keys, and the special-number window uses the same three with
// the "f_" prefix.
constexpr IntValue k_values[] = {
    {"qs", &ColdHotSettings::qs},     {"coldcs", &ColdHotSettings::coldcs},     {"hotcs", &ColdHotSettings::hotcs},
    {"f_qs", &ColdHotSettings::f_qs}, {"f_coldcs", &ColdHotSettings::f_coldcs}, {"f_hotcs", &ColdHotSettings::f_hotcs},
};

// An empty ini_path selects the platform's native store under "redavirozer"; any other path opens
// an INI file there.
std::unique_ptr<QSettings> open_settings(const QString& ini_path) {
    if (!ini_path.isEmpty())
        return std::make_unique<QSettings>(ini_path, QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("redavirozer"));
}

} // namespace

SettingsStore::SettingsStore(QString ini_path) : ini_path_(std::move(ini_path)) {}

// Opens the store only to ask where it lives. For the native store this can be a registry path
// rather than a file.
QString SettingsStore::file_name() const {
    return open_settings(ini_path_)->fileName();
}

// Missing keys get their default written back, when the store is writable, and the default is
// used. Present keys are parsed: a stored "abc" fails toInt, so the default is used while the
// store keeps "abc". The final sync pushes any written defaults out.
void SettingsStore::load_cold_hot(ColdHotSettings& settings) const {
    auto store = open_settings(ini_path_);
    const ColdHotSettings defaults;
    const bool writable = store->isWritable();
    for (const IntValue& v : k_values) {
        const QString key = QString::fromLatin1(v.name);
        if (!store->contains(key)) {
            if (writable)
                store->setValue(key, defaults.*v.field);
            settings.*v.field = defaults.*v.field;
            continue;
        }
        bool ok = false;
        int value = store->value(key).toInt(&ok);
        // A value that is not a number keeps the default.
        settings.*v.field = ok ? value : defaults.*v.field;
    }
    store->sync();
}

// A missing key yields an invalid QVariant whose toInt fails, so it falls back to the default just
// like a non-numeric value.
void SettingsStore::read_cold_hot(ColdHotSettings& settings) const {
    auto store = open_settings(ini_path_);
    const ColdHotSettings defaults;
    for (const IntValue& v : k_values) {
        bool ok = false;
        const int value = store->value(QString::fromLatin1(v.name)).toInt(&ok);
        settings.*v.field = ok ? value : defaults.*v.field;
    }
}

// Writes only the three main-window keys; the special-window keys keep what was stored.
void SettingsStore::save_main_window(const ColdHotSettings& settings) const {
    auto store = open_settings(ini_path_);
    store->setValue(QStringLiteral("qs"), settings.qs);
    store->setValue(QStringLiteral("coldcs"), settings.coldcs);
    store->setValue(QStringLiteral("hotcs"), settings.hotcs);
}

void SettingsStore::save_spec_window(const ColdHotSettings& settings) const {
    auto store = open_settings(ini_path_);
    store->setValue(QStringLiteral("f_qs"), settings.f_qs);
    store->setValue(QStringLiteral("f_coldcs"), settings.f_coldcs);
    store->setValue(QStringLiteral("f_hotcs"), settings.f_hotcs);
}

// trimmed, so a host made only of spaces reads as empty.
QString SettingsStore::update_host() const {
    return open_settings(ini_path_)->value(QStringLiteral("updatehost")).toString().trimmed();
}

void SettingsStore::set_update_host(const QString& host) const {
    open_settings(ini_path_)->setValue(QStringLiteral("updatehost"), host);
}

// fromStdString reads each std::string as UTF-8.
void SettingsStore::save_web_notice(const WebNotice& notice) const {
    auto store = open_settings(ini_path_);
    store->setValue(QStringLiteral("inform"), QString::fromStdString(notice.notice));
    store->setValue(QStringLiteral("readieonrun"), QString::fromStdString(notice.run_update));
    store->setValue(QStringLiteral("downloadie"), QString::fromStdString(notice.address_list));
}

// A missing or non-numeric "newbbh", or a version not above k_program_version, gives nullopt. For
// example, with a program version of 5, a stored 6 returns the notice and a stored 5 returns
// nothing.
std::optional<SettingsStore::StoredNotice> SettingsStore::newer_notice() const {
    auto store = open_settings(ini_path_);
    bool ok = false;
    const int version = store->value(QStringLiteral("newbbh")).toInt(&ok);
    if (!ok || version <= k_program_version)
        return std::nullopt;
    return StoredNotice{store->value(QStringLiteral("inform")).toString(),
                        store->value(QStringLiteral("downloadie")).toString()};
}

} // namespace rz
