#pragma once

#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <expected>
#include <optional>

namespace zarn::applicationInformation {

// The application's information: a JSON object installed with the program, which the build writes
// from its options and a deployment may edit. Its keys:
//   "CFBundleShortVersionString"  the version the status menu shows and the updater compares
//   "SupabaseURL", "SupabaseAnonKey"  the account server and its publishable key
//   "UpdateFeedURL"  the appcast feed the updater checks; absent: it never checks
// A change takes effect at the next launch.

// Names a file to read in place of the installed one (a development run's own server).
inline constexpr char kOverrideVariable[] = "ZARN_INFO_FILE";

// Where the file lies for a program in `programFolder`: "<prefix>/share/zarnplus/info.json" for
// "<prefix>/bin", in the build tree as in an installed copy, wherever the prefix is.
QString installedPath(const QString& programFolder);
// The file this process reads: the override when the variable is set and not empty, else the one
// installed beside the running program.
QString path();

// The file's top-level object. A missing, unreadable, oversized or malformed file, or one whose
// top level is not an object, is an error naming the path and what is wrong.
std::expected<QVariantMap, QString> read(const QString& path);
// What `read(path())` gives; on an error, which is logged, an empty information: every value then
// falls back to the built-in one.
QVariantMap load();

// "CFBundleShortVersionString" when it is text that is not blank, else "0.0".
QString shortVersion(const QVariantMap& information);
// "UpdateFeedURL" trimmed, when it is an http or https URL; none otherwise.
std::optional<QUrl> updateFeed(const QVariantMap& information);

} // namespace zarn::applicationInformation
