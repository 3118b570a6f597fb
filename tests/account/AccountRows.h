/*
 * Maps rows to and from named REST fields. Each decode pulls its values by key from a RestReader,
 * while DeviceRow and SettingsRow also encode themselves into a RestWriter under the same keys, so
 * renaming a key means changing both directions. ProfileRow is only decoded.
 */
#pragma once

// Rows of the backend's three tables, as the account's stores will read and write them.

#include "account/RestCoding.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace zarn::test {

struct ProfileRow {
    QString id;
    std::optional<QString> email;
    std::optional<QString> displayName;

    static ProfileRow decode(RestReader& r)
    {
        // The values fill the members in declaration order, so swapping email and displayName in
        // the struct would still compile yet exchange them.
        return {r.string(u"id"), r.optionalString(u"email"), r.optionalString(u"displayName")};
    }
};

struct DeviceRow {
    QString userId;
    QString deviceId;
    std::optional<QString> name;
    QString appVersion;
    QDateTime lastSeen;

    void encode(RestWriter& w) const
    {
        w.set(u"userId", userId);
        w.set(u"deviceId", deviceId);
        w.set(u"name", name);
        w.set(u"appVersion", appVersion);
        w.set(u"lastSeen", lastSeen);
    }
    static DeviceRow decode(RestReader& r)
    {
        return {r.string(u"userId"), r.string(u"deviceId"), r.optionalString(u"name"),
            r.string(u"appVersion"), r.date(u"lastSeen")};
    }
};

struct SettingsRow {
    QString userId;
    QString notes;
    QStringList shortcutsFavorites;
    // The same fallback stands in decode; change both together.
    QString musicSource = QStringLiteral("spotify");
    QStringList homeOrder;
    QStringList homeHidden;
    std::optional<QDateTime> updatedAt;

    void encode(RestWriter& w) const
    {
        w.set(u"userId", userId);
        w.set(u"notes", notes);
        w.set(u"shortcutsFavorites", shortcutsFavorites);
        w.set(u"musicSource", musicSource);
        w.set(u"homeOrder", homeOrder);
        w.set(u"homeHidden", homeHidden);
        w.set(u"updatedAt", updatedAt);
    }
    static SettingsRow decode(RestReader& r)
    {
        // All but userId may come without a value. A row lacking notes and musicSource decodes to
        // an empty text and "spotify", and encoding it again writes those out; updatedAt alone
        // stays unset.
        SettingsRow row;
        row.userId = r.string(u"userId");
        row.notes = r.optionalString(u"notes").value_or(QString());
        row.shortcutsFavorites
            = r.optionalStringList(u"shortcutsFavorites").value_or(QStringList());
        row.musicSource = r.optionalString(u"musicSource").value_or(QStringLiteral("spotify"));
        row.homeOrder = r.optionalStringList(u"homeOrder").value_or(QStringList());
        row.homeHidden = r.optionalStringList(u"homeHidden").value_or(QStringList());
        row.updatedAt = r.optionalDate(u"updatedAt");
        return row;
    }
};

} // namespace zarn::test
