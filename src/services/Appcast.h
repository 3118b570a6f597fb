#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <compare>
#include <expected>
#include <optional>

namespace zarn {

// One release offered by an appcast feed.
struct AppcastItem {
    QString title;
    // The build's version, compared with the running build's.
    QString version;
    // The version shown to people; may be empty.
    QString displayVersion;
    QUrl download;
    bool operator==(const AppcastItem&) const = default;

    // The version people see: the display version, or the version when that is empty.
    QString versionText() const { return displayVersion.isEmpty() ? version : displayVersion; }
};

// Reads an appcast: an RSS document whose items carry their version in the appcast namespace,
// as elements or as attributes of the enclosure. Items without a version are skipped. An error
// text, in the interface's language since the update window shows it, when the document is not
// well-formed XML or not an RSS feed.
std::expected<QList<AppcastItem>, QString> parseAppcast(const QByteArray& document);

// Compares dotted versions part by part: numbers as numbers, other parts as text, missing parts
// as zero ("1.10" > "1.9", "2" == "2.0").
std::strong_ordering compareVersions(const QString& a, const QString& b);

// The newest item whose version is above the running build's, if any.
std::optional<AppcastItem> newestUpdate(const QList<AppcastItem>& items, const QString& currentBuild);

} // namespace zarn
