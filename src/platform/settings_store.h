#pragma once

#include "workspace.h"

#include <QString>
#include <optional>

namespace rz {

// The user's settings under "redavirozer" (on Windows the registry key software\redavirozer of the
// current user, elsewhere an INI file in the user's config folder).
class SettingsStore {
public:
    // The default store, or an INI file at ini_path (tests use a temporary file).
    explicit SettingsStore(QString ini_path = {});

    // Writes the default of each cold/hot window that is missing, then reads all six. A store that
    // cannot be written leaves the values unwritten; the defaults in settings stand.
    void load_cold_hot(ColdHotSettings& settings) const;
    // Reads the six values without writing anything; a missing or non-numeric value keeps its
    // default.
    void read_cold_hot(ColdHotSettings& settings) const;

    // Stores the main-number window (qs, coldcs, hotcs) or the special-number window (f_qs, ...).
    void save_main_window(const ColdHotSettings& settings) const;
    void save_spec_window(const ColdHotSettings& settings) const;

    // The web server the draw text is fetched from ("updatehost"); empty when none is set, and then
    // the web update fails at once.
    QString update_host() const;
    void set_update_host(const QString& host) const;

    // What a web update said: "inform" (the notice), "readieonrun" and "downloadie" (the address
    // list).
    void save_web_notice(const WebNotice& notice) const;

    // The stored notice and address list, when "newbbh" holds a version above the program's own.
    struct StoredNotice {
        QString notice;
        QString address_list;
    };
    std::optional<StoredNotice> newer_notice() const;

    QString file_name() const;

private:
    QString ini_path_;
};

} // namespace rz
