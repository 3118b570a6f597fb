#pragma once

#include "platform/browsers/BrowserTabs.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <expected>

namespace zarn::firefox {

// Firefox keeps its open windows and tabs in "sessionstore-backups/recovery.jsonlz4" of the
// profile, rewritten every 15 s while it runs: "mozLz40\0", the JSON text's size as 4 bytes little
// endian, then the text as one LZ4 block. Read-only here: the file is Firefox's.

// The largest session text we decode, checked against the size the file announces before
// anything is allocated (a session of thousands of tabs with their history is a few MB).
inline constexpr qint64 kMaxSessionText = 64 * 1024 * 1024;
// The largest compressed file we read at all.
inline constexpr qint64 kMaxSessionFile = 32 * 1024 * 1024;

// The session's JSON text; a short, French reason (for the page) when the bytes are not one.
std::expected<QByteArray, QString> decodeSessionFile(const QByteArray& bytes);

// The tabs of the session's open windows: the front window ("selectedWindow") first, then the
// others in the file's order; in each window the tabs in their order, numbered from 1, the
// selected one current, hidden tabs left out (Firefox does not show them either). A tab shows its
// current history entry ("index", from 1; one past either end means the nearest entry).
std::expected<QList<BrowserTab>, QString> parseSession(const QByteArray& json);

// Both of the above on a file, with its time of writing.
std::expected<BrowserTabList, QString> readSessionFile(const QString& path);

// The session file of each profile that profiles.ini lists under the given Firefox folders
// (~/.mozilla/firefox, ~/.config/mozilla/firefox), most likely in use first: the profiles whose
// lock is held (a running Firefox), then the others, each group by the newest session file.
// Profiles without a session file are left out.
QStringList sessionFiles(const QStringList& firefoxFolders);

// The folders where Firefox keeps its profiles under the given home.
QStringList profileFolders(const QString& home);

} // namespace zarn::firefox
