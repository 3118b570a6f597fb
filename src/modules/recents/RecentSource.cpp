#include "modules/recents/RecentSource.h"

#include "platform/Files.h"
#include "platform/Logging.h"

#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QMimeDatabase>
#include <QPointer>
#include <QStandardPaths>
#include <QUrl>
#include <QXmlStreamReader>
#include <QtConcurrent>

#include <sys/stat.h>

namespace zarn {

namespace recentFiles {

namespace {

std::optional<QDateTime> parseDate(QStringView text)
{
    // The list's own form, "YYYY-MM-DDTHH:MM:SS[.fraction]Z", read by hand: thousands of dates
    // are read at each change and Qt's general reader is several times slower.
    const auto digits = [&text](qsizetype at, qsizetype count) -> int {
        int value = 0;
        for (qsizetype i = at; i < at + count; ++i) {
            const QChar c = text[i];
            if (!c.isDigit())
                return -1;
            value = value * 10 + c.digitValue();
        }
        return value;
    };
    if (text.size() >= 20 && text[4] == QLatin1Char('-') && text[7] == QLatin1Char('-') && text[10] == QLatin1Char('T')
        && text[13] == QLatin1Char(':') && text[16] == QLatin1Char(':') && text.back() == QLatin1Char('Z')) {
        const QDate date(digits(0, 4), digits(5, 2), digits(8, 2));
        const int hour = digits(11, 2), minute = digits(14, 2), second = digits(17, 2);
        int milliseconds = 0;
        if (text.size() > 20 && text[19] == QLatin1Char('.')) {
            const qsizetype count = std::min<qsizetype>(3, text.size() - 21);
            milliseconds = digits(20, count);
            for (qsizetype i = count; i < 3; ++i)
                milliseconds *= 10;
        } else if (text.size() != 20) {
            milliseconds = -1;
        }
        const QTime time(hour, minute, second, milliseconds);
        if (date.isValid() && time.isValid())
            return QDateTime(date, time, Qt::UTC);
    }
    // Anything else a writer may put there.
    QDateTime date = QDateTime::fromString(text.toString(), Qt::ISODateWithMs);
    if (!date.isValid())
        return std::nullopt;
    return date.toUTC();
}

bool isUnder(const QString& path, const QString& home)
{
    const QString base = QDir::cleanPath(home);
    return path.startsWith(base + QLatin1Char('/'));
}

} // namespace

bool localFileExists(const QUrl& url)
{
    if (!url.isLocalFile())
        return false;
    const QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    struct stat info {};
    return !path.isEmpty() && ::stat(path.constData(), &info) == 0;
}

std::expected<QList<RecentEntry>, QString> parseXbel(const QByteArray& bytes, const QString& home)
{
    // One byte that is not UTF-8 stopped the reader and lost the whole list: decoded first, it
    // becomes a replacement character, and the bookmark it stands in is left out.
    const QString text = QString::fromUtf8(bytes);
    QXmlStreamReader xml(text);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("xbel"))
        return std::unexpected(QStringLiteral("not an XBEL document"));
    QMimeDatabase mimes;
    // A list holds few types; their descriptions are looked up once each.
    QHash<QString, QString> kinds;
    QList<RecentEntry> entries;
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("bookmark")) {
            xml.skipCurrentElement();
            continue;
        }
        const QXmlStreamAttributes attributes = xml.attributes();
        const QString link = attributes.value(QLatin1String("href")).toString();
        const QUrl href(link);
        const auto modified = parseDate(attributes.value(QLatin1String("modified")));
        const auto visited = parseDate(attributes.value(QLatin1String("visited")));
        QString title;
        QString mimeType;
        // The title and the MIME type, wherever they sit inside the bookmark.
        int depth = 1;
        while (depth > 0 && !xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
                ++depth;
                if (xml.name() == QLatin1String("title") && depth == 2) {
                    // Reads up to its end tag, which therefore never comes as a token.
                    title = xml.readElementText();
                    --depth;
                } else if (xml.name() == QLatin1String("mime-type"))
                    mimeType = xml.attributes().value(QLatin1String("type")).toString();
            } else if (token == QXmlStreamReader::EndElement) {
                --depth;
            }
        }
        if (!href.isLocalFile() || (!modified && !visited))
            continue;
        if (link.contains(QChar::ReplacementCharacter) || title.contains(QChar::ReplacementCharacter)) {
            qCInfo(lcModules) << "recent files list: a bookmark that is not UTF-8 is left out";
            continue;
        }
        const QString path = QDir::cleanPath(href.toLocalFile());
        if (!isUnder(path, home))
            continue;
        RecentEntry entry;
        entry.path = path;
        entry.url = href;
        entry.lastUsed = modified && visited ? std::max(*modified, *visited) : (modified ? *modified : *visited);
        entry.isFolder = mimeType == QLatin1String("inode/directory");
        if (!mimeType.isEmpty()) {
            auto kind = kinds.constFind(mimeType);
            if (kind == kinds.cend()) {
                const QMimeType mime = mimes.mimeTypeForName(mimeType);
                kind = kinds.insert(mimeType, mime.isValid() ? mime.comment() : QString());
            }
            entry.kind = *kind;
        }
        entry.name = title.isEmpty() ? path.mid(path.lastIndexOf(QLatin1Char('/')) + 1) : title;
        entries.append(std::move(entry));
    }
    if (xml.hasError())
        return std::unexpected(xml.errorString());
    return entries;
}

} // namespace recentFiles

QString RecentSource::standardPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("recently-used.xbel"));
}

RecentSource::RecentSource(QString path, QString home, Clock& clock, QObject* parent)
    : QObject(parent), m_path(std::move(path)), m_home(std::move(home)), m_clock(clock)
{
}

RecentSource::~RecentSource() = default;

void RecentSource::start()
{
    if (m_running)
        return;
    m_running = true;
    ++*m_generation;
    watch();
    read();
}

void RecentSource::stop()
{
    if (!m_running)
        return;
    m_running = false;
    ++*m_generation;
    m_batch.cancel();
    m_watcher.reset();
}

void RecentSource::watch()
{
    m_watcher = std::make_unique<QFileSystemWatcher>();
    const QString folder = QFileInfo(m_path).absolutePath();
    if (QFileInfo::exists(folder))
        m_watcher->addPath(folder);
    if (QFileInfo::exists(m_path))
        m_watcher->addPath(m_path);
    connect(m_watcher.get(), &QFileSystemWatcher::fileChanged, this, &RecentSource::changed);
    connect(m_watcher.get(), &QFileSystemWatcher::directoryChanged, this, &RecentSource::changed);
}

void RecentSource::changed()
{
    // A file replaced by a rename is a new file: watch it again.
    if (m_watcher && QFileInfo::exists(m_path) && !m_watcher->files().contains(m_path))
        m_watcher->addPath(m_path);
    if (m_batch.isPending())
        return;
    m_batch = m_clock.schedule(kBatch, [this] { read(); });
}

void RecentSource::read()
{
    if (!QFileInfo::exists(m_path)) {
        emit results({});
        return;
    }
    auto* watcher = new QFutureWatcher<std::expected<QList<RecentEntry>, QString>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation = *m_generation] {
        const auto parsed = watcher->result();
        watcher->deleteLater();
        if (generation != *m_generation)
            return;
        if (!parsed) {
            // A half-written file comes again with the writer's next change; keep what was shown.
            qCWarning(lcModules) << "recent files list" << m_path << "unreadable:" << parsed.error();
            emit unreadable();
            return;
        }
        emit results(*parsed);
    });
    watcher->setFuture(QtConcurrent::run([path = m_path, home = m_home]() -> std::expected<QList<RecentEntry>, QString> {
        const auto content = files::readRegular(path);
        if (!content)
            return std::unexpected(content.error());
        auto entries = recentFiles::parseXbel(content->bytes, home);
        // Most of a long-lived list names files deleted since: they are left out here, off the
        // main thread, rather than listed to open nothing.
        if (entries)
            entries->removeIf([](const RecentEntry& entry) { return !recentFiles::localFileExists(entry.url); });
        return entries;
    }));
}

} // namespace zarn
