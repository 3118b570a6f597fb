/*
 * Finds, measures and empties the user's trash, reads the text answers of system commands, and
 * formats sizes and uptimes for display. TrashPlaces::current gathers the data folder, the user id
 * and the mount points; trashFolders turns them into a list of folders, which trashSize and
 * removeTrashContents then walk. The walks go from an open directory descriptor to names relative
 * to it and open directories with O_NOFOLLOW, so a link is treated as an entry and not entered.
 * The parsers and formatters keep no state and depend only on their argument and the locale or
 * translation in use.
 */
#include "modules/system/SystemBridge.h"

#include "platform/ByteCountText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zarn {

namespace {

QString systemText(const char* text) { return QCoreApplication::translate("System", text); }

QString trimmedSpacesTabs(QStringView text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && (text[from] == u' ' || text[from] == u'\t'))
        ++from;
    while (to > from && (text[to - 1] == u' ' || text[to - 1] == u'\t'))
        --to;
    return text.mid(from, to - from).toString();
}

// The names in a directory, without "." and "..". Takes the descriptor.
std::vector<std::string> directoryNames(int fd)
{
    // The names are gathered in full before the caller acts on them, so entries deleted by
    // removeAt can't disturb a listing under way.
    std::vector<std::string> names;
    DIR* dir = ::fdopendir(fd);
    // fdopendir owns the descriptor only when it succeeds; after a failure it still has to be
    // closed here.
    if (!dir) {
        ::close(fd);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

// A directory opened without following a link in its last component.
int openDirectoryAt(int parent, const char* name)
{
    return ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// A trash folder ("…/Trash/files", "…/.Trash/1000/info", "…/.Trash-1000/files") opened with no link
// followed from the trash itself down: the folders above it (the data folder, a volume's mount
// point) are the user's to place anywhere, but a trash, or a folder in it, that is a link leads
// outside the trash. -1 when it can't be opened so.
int openTrashFolder(const QString& folder)
{
    const QList<QByteArray> parts = QFile::encodeName(folder).split('/');
    qsizetype trash = parts.size();
    // Searches from the end, so a folder higher up that is also called "Trash" isn't taken for the
    // trash. "/home/u/.local/share/Trash/files" splits into an empty part and six names; the
    // search stops at index 5, leaving "/home/u/.local/share" as the part where links may be
    // followed.
    while (trash > 0) {
        const QByteArray& part = parts.at(--trash);
        if (part == "Trash" || part == ".Trash" || part.startsWith(".Trash-"))
            break;
    }
    if (trash == 0 || parts.at(trash).isEmpty())
        return -1;
    const QByteArray above = parts.mid(0, trash).join('/');
    // For "/.Trash-1000/files" only the empty part before the first slash is left above the trash,
    // which stands for the root.
    int fd = ::open(above.isEmpty() ? "/" : above.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (qsizetype i = trash; fd >= 0 && i < parts.size(); ++i) {
        if (parts.at(i).isEmpty())
            continue;
        const int next = openDirectoryAt(fd, parts.at(i).constData());
        ::close(fd);
        fd = next;
    }
    return fd;
}

// Adds up the blocks of everything under an open directory, depth first, leaving the descriptor
// open for the caller. The directory's own blocks are not counted, and a file with several hard
// links counts once for each name found.
qint64 allocatedBelow(int fd)
{
    qint64 total = 0;
    // directoryNames closes what it is given, hence the duplicate. Both descriptors share one read
    // position, so listing the same fd a second time would start at the end and find nothing.
    for (const std::string& name : directoryNames(::dup(fd))) {
        struct stat info {};
        if (::fstatat(fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(info.st_mode)) {
            const int child = openDirectoryAt(fd, name.c_str());
            if (child >= 0) {
                total += allocatedBelow(child);
                ::close(child);
            }
        } else {
            // st_blocks counts units of 512 bytes whatever the file system's block size: 8 blocks
            // are 4096 bytes. A sparse file therefore counts less than its length.
            total += qint64(info.st_blocks) * 512;
        }
    }
    return total;
}

// Write permission for the owner and no immutable or append-only flag, on this item and below.
void unlockAt(int parent, const char* name, bool permissionsGiven = false)
{
    struct stat info {};
    if (::fstatat(parent, name, &info, AT_SYMLINK_NOFOLLOW) != 0 || S_ISLNK(info.st_mode))
        return;
    const bool isDirectory = S_ISDIR(info.st_mode);
    if (!isDirectory && !S_ISREG(info.st_mode))
        return;
    // O_NONBLOCK keeps the open from hanging if the name has become a FIFO since it was examined.
    const int fd = isDirectory ? openDirectoryAt(parent, name)
                               : ::openat(parent, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A directory without read or search permission: give them back by name, then retry.
        if (isDirectory && !permissionsGiven && ::fchmodat(parent, name, (info.st_mode & 07777) | S_IRWXU, 0) == 0)
            unlockAt(parent, name, true);
        return;
    }
    // The flags go before the mode, because the kernel refuses to change the mode of an immutable
    // inode. The mode in turn goes before the children, which can't be reached without search
    // permission on their directory.
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL))) {
        flags &= ~(FS_IMMUTABLE_FL | FS_APPEND_FL);
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    if (isDirectory) {
        ::fchmod(fd, (info.st_mode & 07777) | S_IRWXU);
        for (const std::string& child : directoryNames(::dup(fd)))
            unlockAt(fd, child.c_str());
    }
    ::close(fd);
}

// Removes one entry with everything below it, never following a link; true when it is gone.
bool removeAt(int parent, const char* name)
{
    struct stat info {};
    if (::fstatat(parent, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    if (S_ISDIR(info.st_mode)) {
        const int fd = openDirectoryAt(parent, name);
        if (fd >= 0) {
            // The children's results are ignored: if one stays, removing the directory below fails
            // and reports it. A directory that can't be opened still goes if it is empty.
            for (const std::string& child : directoryNames(::dup(fd)))
                removeAt(fd, child.c_str());
            ::close(fd);
        }
        return ::unlinkat(parent, name, AT_REMOVEDIR) == 0 || errno == ENOENT;
    }
    return ::unlinkat(parent, name, 0) == 0 || errno == ENOENT;
}

// lstat examines the path itself, so a link to a directory fails the S_ISDIR test even when its
// target belongs to the user.
bool isOwnDirectory(const QString& path, uint uid, bool mustBeSticky = false)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == uid && (!mustBeSticky || (info.st_mode & S_ISVTX));
}

bool isStickyDirectory(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX);
}

// A mount point as /proc/self/mountinfo writes it: spaces, tabs, line feeds and backslashes
// escaped as three octal digits.
QString unescapedMountPoint(const QByteArray& field)
{
    QByteArray path;
    for (qsizetype i = 0; i < field.size(); ++i) {
        // "/mnt/My\040Disk" gives "/mnt/My Disk": octal 040 is 32, a space, and the three digits
        // are skipped. A backslash without a valid code after it is kept as it stands.
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok && code < 256) {
                path.append(char(code));
                i += 3;
                continue;
            }
        }
        path.append(field[i]);
    }
    return QFile::decodeName(path);
}

} // namespace

TrashPlaces TrashPlaces::current()
{
    TrashPlaces places;
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored like an unset one, as the base directory convention
    // asks.
    places.dataHome = dataHome.isEmpty() || !dataHome.startsWith('/') ? QDir::homePath() + QStringLiteral("/.local/share")
                                                                      : QFile::decodeName(dataHome);
    places.uid = ::getuid();
    QFile mounts(QStringLiteral("/proc/self/mountinfo"));
    if (mounts.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : mounts.readAll().split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            if (fields.size() > 4) {
                // The fifth field of a mountinfo line is the mount point.
                const QString point = unescapedMountPoint(fields[4]);
                // Several mounts can be stacked on one point; listing it twice would count its
                // trash twice.
                if (!places.volumes.contains(point))
                    places.volumes.append(point);
            }
        }
    }
    return places;
}

// Needs both the level and the mute, in either order, and ignores other keys. "output volume:35,
// output muted:false" gives 35 and not muted; a level of 140 is clamped to 100.
std::optional<VolumeState> SystemBridge::parseVolumeSettings(const QString& text)
{
    std::optional<qint64> volume;
    std::optional<bool> muted;
    for (const QString& piece : text.split(u',', Qt::SkipEmptyParts)) {
        const qsizetype colon = piece.indexOf(u':');
        QStringList parts;
        for (const QString& part : colon < 0 ? QStringList{piece} : QStringList{piece.left(colon), piece.mid(colon + 1)}) {
            // An empty side is dropped, so "output volume:" leaves one part and is skipped as if
            // the key were absent.
            if (!part.isEmpty())
                parts.append(part.trimmed());
        }
        if (parts.size() != 2)
            continue;
        if (parts[0] == u"output volume") {
            // A decimal integer with an optional sign, nothing else.
            static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
            bool ok = false;
            // The pattern rejects text that isn't a plain integer, and toLongLong rejects digits
            // beyond 64 bits; either way the level is none and so is the whole answer.
            const qint64 read = integer.match(parts[1]).hasMatch() ? parts[1].toLongLong(&ok) : 0;
            volume = ok ? std::optional(read) : std::nullopt;
        } else if (parts[0] == u"output muted") {
            muted = parts[1] == u"true";
        }
    }
    if (!volume || !muted)
        return std::nullopt;
    return VolumeState{clampLevel(*volume), *muted};
}

// Takes the first "Device:" line inside a Wi-Fi block; a blank line or another "Hardware Port:"
// ends the block. "Hardware Port: Wi-Fi" followed by "Device: en0" gives "en0", while a device
// under another port is passed over.
std::optional<QString> SystemBridge::parseWifiDevice(const QString& text)
{
    bool inWifiPort = false;
    for (const QString& raw : text.split(u'\n')) {
        const QString line = trimmedSpacesTabs(raw);
        if (line.startsWith(u"Hardware Port:")) {
            // 14 is the length of "Hardware Port:", as 7 below is that of "Device:".
            const QString name = trimmedSpacesTabs(QStringView(line).mid(14));
            inWifiPort = name == u"Wi-Fi" || name == u"AirPort";
        } else if (inWifiPort && line.startsWith(u"Device:")) {
            const QString device = trimmedSpacesTabs(QStringView(line).mid(7));
            if (device.isEmpty())
                return std::nullopt;
            return device;
        } else if (line.isEmpty()) {
            inWifiPort = false;
        }
    }
    return std::nullopt;
}

std::optional<bool> SystemBridge::parseAirportPower(const QString& text)
{
    // The last colon is used so that colons earlier in the text don't matter: "Wi-Fi Power (en0):
    // On" gives true.
    const qsizetype colon = text.lastIndexOf(u':');
    if (colon < 0)
        return std::nullopt;
    const QString word = text.mid(colon + 1).trimmed().toLower();
    if (word == u"on")
        return true;
    if (word == u"off")
        return false;
    return std::nullopt;
}

std::optional<BatteryState> SystemBridge::parseBattery(const QString& text)
{
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype percent = line.indexOf(u'%');
        if (percent < 0)
            continue;
        // Walks back from the percent sign over the digits: in "83%; charging" the run is "83". A
        // line without a usable figure is skipped and the next one tried.
        qsizetype start = percent;
        while (start > 0 && line[start - 1].isNumber())
            --start;
        bool ok = false;
        const QString run = line.mid(start, percent - start);
        const qint64 value = run.toLongLong(&ok);
        // Only plain decimal digits make the figure; other numerals ("²", "½") do not.
        const bool decimal = std::all_of(run.begin(), run.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (run.isEmpty() || !ok || !decimal)
            continue;
        const QString rest = line.mid(percent + 1).toLower();
        // The semicolon and space belong to the match: "; discharging" and "; not charging" both
        // contain "charging" but not "; charging".
        const bool charging = rest.contains(u"; charging") || rest.contains(u"finishing charge");
        return BatteryState{std::clamp<qint64>(value, 0, 100), charging};
    }
    return std::nullopt;
}

QStringList SystemBridge::trashFolders(const TrashPlaces& places)
{
    QStringList folders;
    const auto addTrash = [&folders](const QString& trash) {
        folders << trash + QStringLiteral("/files") << trash + QStringLiteral("/info");
    };
    addTrash(places.dataHome + QStringLiteral("/Trash"));
    const QString uid = QString::number(places.uid);
    for (const QString& volume : places.volumes) {
        // The root volume "/" becomes an empty string, so the paths below start with one slash and
        // not two.
        const QString root = volume.endsWith(u'/') ? volume.chopped(1) : volume;
        const QString shared = root + QStringLiteral("/.Trash");
        // The sticky bit matters because other users can write in a shared ".Trash": without it
        // they could rename or replace this user's folder.
        if (isStickyDirectory(shared) && isOwnDirectory(shared + u'/' + uid, places.uid))
            addTrash(shared + u'/' + uid);
        const QString own = root + QStringLiteral("/.Trash-") + uid;
        if (isOwnDirectory(own, places.uid))
            addTrash(own);
    }
    return folders;
}

qint64 SystemBridge::trashSize(const QStringList& folders)
{
    qint64 total = 0;
    for (const QString& folder : folders) {
        const int fd = openTrashFolder(folder);
        // A folder that doesn't exist, such as a trash never used, ends up here and counts
        // nothing.
        if (fd < 0)
            continue;
        total += allocatedBelow(fd);
        ::close(fd);
    }
    return total;
}

void SystemBridge::removeTrashContents(const QStringList& folders)
{
    for (const QString& folder : folders) {
        const int fd = openTrashFolder(folder);
        if (fd < 0)
            continue;
        for (const std::string& name : directoryNames(::dup(fd))) {
            if (removeAt(fd, name.c_str()))
                continue;
            // The first attempt may have removed part of a tree; unlocking touches only what is
            // left, and the second attempt finishes it. A second failure is ignored, and the trash
            // folders themselves stay.
            unlockAt(fd, name.c_str());
            removeAt(fd, name.c_str());
        }
        ::close(fd);
    }
}

// AT_FDCWD makes a relative path start at the working directory; an absolute path ignores it.
void SystemBridge::clearImmutable(const QString& path) { unlockAt(AT_FDCWD, QFile::encodeName(path).constData()); }

QString SystemBridge::formatTrashSize(qint64 bytes)
{
    const QLocale locale;
    if (bytes <= 0)
        return byteCountTextInUnits(0, 1, 1, 0, locale);
    // 1,499,999 bytes become 1,000,000 and 1,500,000 become 2,000,000; sizes under a million go
    // through unrounded.
    if (bytes < 1'000'000'000) {
        qint64 shown = bytes;
        // Whole megabytes, a half rounding up: the text never shows a fraction of one.
        if (bytes >= 1'000'000)
            shown = (bytes + 500'000) / 1'000'000 * 1'000'000;
        return byteCountText(shown, ByteCountStyle::File, locale);
    }
    return byteCountTextInUnits(bytes, 3, 4, 2, locale);
}

QString SystemBridge::formatUptime(double seconds)
{
    // Anything but a finite, positive count reads as no time; beyond the 64-bit range, the most.
    qint64 whole = 0;
    // The bound lies just under 2^63, about 9.22e18, since converting a larger double to qint64 is
    // undefined.
    if (std::isfinite(seconds) && seconds > 0)
        whole = seconds >= 9.2e18 ? std::numeric_limits<qint64>::max() : qint64(seconds);
    // Each value replaces the first "%lld" still left, so a translation has to keep the
    // placeholders in the same order, larger unit first.
    const auto fill = [](QString pattern, std::initializer_list<qint64> values) {
        for (const qint64 value : values) {
            const qsizetype at = pattern.indexOf(QLatin1String("%lld"));
            if (at >= 0)
                pattern.replace(at, 4, QString::number(value));
        }
        return pattern;
    };
    if (whole < 3600)
        return fill(systemText(QT_TRANSLATE_NOOP("System", "%lld min")), {whole / 60});
    if (whole < 86400)
        return fill(systemText(QT_TRANSLATE_NOOP("System", "%lld h %lld min")), {whole / 3600, whole % 3600 / 60});
    // 93,784 seconds give 1 and 2: one whole day leaves 7,384 seconds, which hold two whole hours.
    // The remaining minutes are dropped.
    return fill(systemText(QT_TRANSLATE_NOOP("System", "%lld j %lld h")), {whole / 86400, whole % 86400 / 3600});
}

} // namespace zarn
