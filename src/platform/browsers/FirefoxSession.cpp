/*
 * Finds the session files of the Firefox profiles on disk and turns one of them into a list of
 * tabs. sessionFiles, given the folders of profileFolders, ranks the candidates; readSessionFile
 * then takes one path, unpacks the bytes with decodeSessionFile and hands the JSON to
 * parseSession. Each of the three returns std::expected, and a French sentence passed up unchanged
 * is the whole error report. Nothing is kept between calls, so each call sees the disk as it is
 * then.
 */
#include "platform/browsers/FirefoxSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

#include <lz4.h>

#include <algorithm>

namespace zarn::firefox {

namespace {

// Spelled out as an array so that sizeof is 8: the closing zero belongs to the format, while a
// string literal with it written in would add a ninth byte.
constexpr char kMagic[] = {'m', 'o', 'z', 'L', 'z', '4', '0', '\0'};
// 8 bytes of magic and 4 of size, so the LZ4 block starts at offset 12.
constexpr qsizetype kHeaderSize = sizeof(kMagic) + 4;

QString damaged() { return QCoreApplication::translate("WebBrowsers", "Le fichier de session de Firefox est endommagé."); }

// A whole number of JSON, or the fallback when the value is none.
qint64 wholeOr(const QJsonValue& value, qint64 fallback)
{
    if (!value.isDouble())
        return fallback;
    const double number = value.toDouble();
    // The round trip through qint64 drops any fraction: 2.5 becomes 2, differs, and gives the
    // fallback.
    if (number != qint64(number))
        return fallback;
    return qint64(number);
}

// One candidate of sessionFiles: the path to return and the two facts it is ranked by.
struct Profile {
    QString session;
    bool locked = false;
    QDateTime written;
};

} // namespace

std::expected<QByteArray, QString> decodeSessionFile(const QByteArray& bytes)
{
    // The length is tested first, so the four size bytes read below exist. The view gets an
    // explicit length because the magic contains a zero.
    if (bytes.size() < kHeaderSize || !bytes.startsWith(QByteArrayView(kMagic, sizeof(kMagic))))
        return std::unexpected(QCoreApplication::translate("WebBrowsers", "Ce fichier n'est pas une session de Firefox."));
    const quint32 announced = qFromLittleEndian<quint32>(bytes.constData() + sizeof(kMagic));
    // Checked before anything is allocated: the size is the file's word, not a fact.
    if (announced > kMaxSessionText)
        return std::unexpected(QCoreApplication::translate("WebBrowsers", "La session de Firefox est trop grande pour être lue."));
    const qsizetype compressed = bytes.size() - kHeaderSize;
    // LZ4 takes its lengths as int. readSessionFile stays far below that limit, but this function
    // accepts bytes from any caller.
    if (compressed > std::numeric_limits<int>::max())
        return std::unexpected(damaged());
    // Left unfilled because the decoder writes it; the text is returned only if every announced
    // byte was written.
    QByteArray text(qsizetype(announced), Qt::Uninitialized);
    // The safe decoder never writes past the buffer and never reads past the input: a block that
    // needs more room than announced, or is cut short, is an error, not an overrun.
    const int written = LZ4_decompress_safe(bytes.constData() + kHeaderSize, text.data(), int(compressed),
                                            int(announced));
    // A negative result means a malformed block. A smaller count than announced would leave the
    // end of the buffer unwritten, so it is refused too.
    if (written < 0 || quint32(written) != announced)
        return std::unexpected(damaged());
    return text;
}

// Strict about the outer shape, lenient inside: without a "windows" array the file counts as
// damaged, but a window without tabs just adds none, and a tab without history is listed with
// empty address and title.
std::expected<QList<BrowserTab>, QString> parseSession(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::unexpected(damaged());
    const QJsonObject session = document.object();
    const QJsonValue windowsValue = session.value(QLatin1String("windows"));
    if (!windowsValue.isArray())
        return std::unexpected(damaged());
    const QJsonArray windows = windowsValue.toArray();

    // The front window first, then the others as the file lists them.
    QList<qsizetype> order;
    // Counted from 1, with 0 for no front window. Of three windows with 2 selected, the order
    // becomes 1, 0, 2 as array positions; with 0 or 7 nothing is put first and the loop below adds
    // all three in file order.
    const qint64 front = wholeOr(session.value(QLatin1String("selectedWindow")), 0);
    if (front >= 1 && front <= windows.size())
        order << qsizetype(front - 1);
    for (qsizetype w = 0; w < windows.size(); ++w) {
        if (w != front - 1)
            order << w;
    }

    QList<BrowserTab> tabs;
    for (const qsizetype w : order) {
        const QJsonObject window = windows.at(w).toObject();
        const QJsonArray windowTabs = window.value(QLatin1String("tabs")).toArray();
        const qint64 selected = wholeOr(window.value(QLatin1String("selected")), 0);
        for (qsizetype t = 0; t < windowTabs.size(); ++t) {
            const QJsonObject tab = windowTabs.at(t).toObject();
            if (tab.value(QLatin1String("hidden")).toBool())
                continue;
            const QJsonArray entries = tab.value(QLatin1String("entries")).toArray();
            BrowserTab out;
            // Both numbers are places in the file, whatever order the windows are shown in. Hidden
            // tabs still count: if the second of three is hidden, the others are 1 and 3, which
            // keeps them comparable with "selected".
            out.windowID = w + 1;
            out.tabIndex = t + 1;
            out.isCurrent = selected == t + 1;
            out.pinned = tab.value(QLatin1String("pinned")).toBool();
            // std::clamp needs its upper bound to be at least 1, hence no clamping for an empty
            // history. With 3 entries, an index of 9 becomes 3 and reads position 2; a missing
            // index also means the last entry.
            if (!entries.isEmpty()) {
                // Firefox itself treats an index out of range as the nearest end of the history.
                const qint64 index = std::clamp<qint64>(wholeOr(tab.value(QLatin1String("index")), entries.size()),
                                                        1, entries.size());
                const QJsonObject entry = entries.at(qsizetype(index - 1)).toObject();
                out.url = entry.value(QLatin1String("url")).toString();
                out.title = entry.value(QLatin1String("title")).toString();
            }
            tabs << out;
        }
    }
    return tabs;
}

std::expected<BrowserTabList, QString> readSessionFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::unexpected(QCoreApplication::translate("WebBrowsers", "Firefox n'a pas encore enregistré sa session."));
    if (file.size() > kMaxSessionFile)
        return std::unexpected(QCoreApplication::translate("WebBrowsers", "La session de Firefox est trop grande pour être lue."));
    // Taken before the read: if Firefox rewrites the file in between, the tabs may be newer than
    // the time shown, not older.
    const QDateTime written = QFileInfo(file).lastModified();
    // Read to the cap only, whatever the size said a moment ago: the file is rewritten as we read.
    const QByteArray bytes = file.read(kMaxSessionFile + 1);
    if (bytes.size() > kMaxSessionFile)
        return std::unexpected(QCoreApplication::translate("WebBrowsers", "La session de Firefox est trop grande pour être lue."));
    const std::expected<QByteArray, QString> text = decodeSessionFile(bytes);
    if (!text)
        return std::unexpected(text.error());
    std::expected<QList<BrowserTab>, QString> tabs = parseSession(*text);
    if (!tabs)
        return std::unexpected(tabs.error());
    return BrowserTabList{std::move(*tabs), TabSource::SessionFile, written};
}

QStringList profileFolders(const QString& home)
{
    return {home + QStringLiteral("/.mozilla/firefox"), home + QStringLiteral("/.config/mozilla/firefox")};
}

QStringList sessionFiles(const QStringList& firefoxFolders)
{
    QList<Profile> profiles;
    // Profile folders already handled, so one listed twice, or by two profiles.ini files, gives a
    // single entry.
    QStringList seen;
    for (const QString& folder : firefoxFolders) {
        QFile ini(folder + QStringLiteral("/profiles.ini"));
        if (!ini.open(QIODevice::ReadOnly | QIODevice::Text) || ini.size() > 1024 * 1024)
            continue;
        // Read by hand: QSettings would treat the profile paths' backslashes and commas as its own.
        bool inProfile = false;
        QString path;
        bool relative = true;
        // Closes the section read so far and resets its fields. An ini section has no end mark, so
        // this runs at each new header and once more after the last line.
        const auto flush = [&] {
            if (inProfile && !path.isEmpty()) {
                const QString dir = QDir::cleanPath(relative ? folder + u'/' + path : path);
                const QString session = dir + QStringLiteral("/sessionstore-backups/recovery.jsonlz4");
                const QFileInfo info(session);
                if (!seen.contains(dir) && info.isFile()) {
                    // exists() follows a link and is false when the target is missing, so a
                    // dangling lock link is recognised by isSymLink().
                    const QFileInfo lock(dir + QStringLiteral("/lock"));
                    profiles << Profile{session, lock.isSymLink() || lock.exists(), info.lastModified()};
                }
                seen << dir;
            }
            inProfile = false;
            path.clear();
            relative = true;
        };
        while (!ini.atEnd()) {
            const QString line = QString::fromUtf8(ini.readLine()).trimmed();
            if (line.startsWith(u'[')) {
                flush();
                inProfile = line.startsWith(QStringLiteral("[Profile"));
                continue;
            }
            // Split at the first equals sign only, so a path may contain others.
            const qsizetype equals = line.indexOf(u'=');
            if (!inProfile || equals < 0)
                continue;
            const QString key = line.left(equals).trimmed();
            const QString value = line.mid(equals + 1).trimmed();
            if (key == u"Path")
                path = value;
            else if (key == u"IsRelative")
                relative = value != u"0";
        }
        flush();
    }
    // Locked profiles come before unlocked ones whatever their dates; equal ones keep the order of
    // the ini files.
    std::stable_sort(profiles.begin(), profiles.end(), [](const Profile& a, const Profile& b) {
        if (a.locked != b.locked)
            return a.locked;
        return a.written > b.written;
    });
    QStringList files;
    for (const Profile& profile : profiles)
        files << profile.session;
    return files;
}

} // namespace zarn::firefox
