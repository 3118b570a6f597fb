#include "platform/mail/ThunderbirdMail.h"

#include "platform/Logging.h"
#include "platform/mail/HeaderText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <limits>
#include <unistd.h>

namespace zarn {

namespace {

const QByteArrayView kMessageScope = "ns:msg:db:row:scope:msgs:all";
const QByteArrayView kFolderInfoScope = "ns:msg:db:row:scope:dbfolderinfo:all";

// The message flags Thunderbird keeps in a summary.
constexpr quint64 kRead = 0x1;
constexpr quint64 kExpunged = 0x8;
constexpr quint64 kHasRe = 0x10;
constexpr quint64 kImapDeleted = 0x200000;

std::optional<quint64> hexNumber(const QByteArray& text)
{
    bool ok = false;
    const quint64 value = text.trimmed().toULongLong(&ok, 16);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace

ThunderbirdCompanion::~ThunderbirdCompanion() = default;

ThunderbirdMail::ThunderbirdMail(Dependencies dependencies) : m_d(std::move(dependencies)) {}

QString ThunderbirdMail::name() const { return QStringLiteral("Thunderbird"); }

std::optional<QString> ThunderbirdMail::defaultProfile(const QString& iniText, const QString& base)
{
    QString section;
    std::optional<QString> installDefault, markedDefault, first;
    QHash<QString, QHash<QString, QString>> sections;
    QStringList order;
    for (const QString& rawLine : iniText.split(u'\n')) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2);
            order.append(section);
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0)
            sections[section].insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    const auto resolved = [&base](const QString& path, bool relative) {
        return relative || QDir::isRelativePath(path) ? QDir(base).filePath(path) : path;
    };
    for (const QString& name : std::as_const(order)) {
        const QHash<QString, QString>& keys = sections.value(name);
        // Each installation names its own default profile; it wins over the older marking.
        if (name.startsWith(u"Install") && !keys.value(QStringLiteral("Default")).isEmpty() && !installDefault)
            installDefault = resolved(keys.value(QStringLiteral("Default")), false);
        if (!name.startsWith(u"Profile") || keys.value(QStringLiteral("Path")).isEmpty())
            continue;
        const QString path = resolved(keys.value(QStringLiteral("Path")), keys.value(QStringLiteral("IsRelative")) == u"1");
        if (!first)
            first = path;
        if (keys.value(QStringLiteral("Default")) == u"1" && !markedDefault)
            markedDefault = path;
    }
    if (installDefault)
        return installDefault;
    return markedDefault ? markedDefault : first;
}

std::optional<QString> ThunderbirdMail::profile() const
{
    // The older folder first: an installation that has it keeps using it.
    const QString home = m_d.home.isEmpty() ? QDir::homePath() : m_d.home;
    const QString config = m_d.configHome.isEmpty() ? QDir(home).filePath(QStringLiteral(".config")) : m_d.configHome;
    for (const QString& base : {QDir(home).filePath(QStringLiteral(".thunderbird")),
                                QDir(config).filePath(QStringLiteral("thunderbird"))}) {
        QFile ini(QDir(base).filePath(QStringLiteral("profiles.ini")));
        if (!ini.open(QIODevice::ReadOnly))
            continue;
        if (std::optional<QString> found = defaultProfile(QString::fromUtf8(ini.read(1 << 20)), base))
            return found;
    }
    return std::nullopt;
}

bool ThunderbirdMail::isRunning(const QString& profile)
{
    // The running client keeps a link named "lock" pointing at "address:+pid".
    const QByteArray link = QFile::encodeName(QDir(profile).filePath(QStringLiteral("lock")));
    char target[256];
    const ssize_t length = ::readlink(link.constData(), target, sizeof target - 1);
    if (length <= 0)
        return false;
    const QByteArray text(target, length);
    const qsizetype plus = text.lastIndexOf('+');
    bool ok = false;
    const long pid = plus < 0 ? 0 : text.mid(plus + 1).toLong(&ok);
    if (!ok || pid <= 0)
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

QStringList ThunderbirdMail::inboxSummaries(const QString& profile)
{
    QStringList out;
    for (const auto& [folder, file] : {std::pair{QStringLiteral("Mail"), QStringLiteral("Inbox.msf")},
                                       std::pair{QStringLiteral("ImapMail"), QStringLiteral("INBOX.msf")}}) {
        const QDir accounts(QDir(profile).filePath(folder));
        for (const QString& account : accounts.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            const QString path = QDir(accounts.filePath(account)).filePath(file);
            if (QFileInfo(path).isFile())
                out.append(path);
        }
    }
    return out;
}

std::pair<int, QList<MailSummaryMessage>> ThunderbirdMail::inboxOf(const mork::Database& db)
{
    QList<MailSummaryMessage> messages;
    int counted = 0;
    for (const mork::Row* row : db.rowsOfScope(kMessageScope)) {
        if (row->cells.isEmpty())
            continue;
        const quint64 flags = hexNumber(row->cells.value("flags")).value_or(0);
        if (flags & (kExpunged | kImapDeleted))
            continue;
        MailSummaryMessage message;
        message.id = QString::fromLatin1(row->cells.value("message-id")).trimmed();
        // Thunderbird keeps a reply's subject without its "Re: " and says so in a flag.
        message.subject = decodedHeader(row->cells.value("subject"));
        if (flags & kHasRe)
            message.subject.prepend(QStringLiteral("Re: "));
        message.sender = decodedHeader(row->cells.value("sender"));
        const QByteArray date = row->cells.contains("dateReceived") ? row->cells.value("dateReceived") : row->cells.value("date");
        if (const std::optional<quint64> seconds = hexNumber(date))
            message.received = QDateTime::fromSecsSinceEpoch(qint64(*seconds));
        message.isUnread = !(flags & kRead);
        counted += message.isUnread ? 1 : 0;
        messages.append(std::move(message));
    }
    std::stable_sort(messages.begin(), messages.end(), [](const MailSummaryMessage& a, const MailSummaryMessage& b) {
        return a.received > b.received;
    });
    // The folder's own count covers what the summary may not list yet (an IMAP folder being
    // synchronised); a negative or absurd one is not trusted.
    int unread = counted;
    for (quint64 id = 1; id <= 2; ++id) {
        if (const mork::Row* info = db.row(kFolderInfoScope, id)) {
            if (const std::optional<quint64> count = hexNumber(info->cells.value("numNewMsgs"));
                count && *count <= quint64(std::numeric_limits<int>::max()))
                unread = int(*count);
            break;
        }
    }
    return {unread, messages};
}

MailInbox ThunderbirdMail::read(int limit)
{
    if (!m_d.isInstalled || !m_d.isInstalled(kProgram))
        return {MailInbox::State::NotInstalled, 0, QList<MailSummaryMessage>()};
    const std::optional<QString> folder = profile();
    if (!folder || !isRunning(*folder))
        return {MailInbox::State::NotRunning, 0, QList<MailSummaryMessage>()};

    const QStringList paths = inboxSummaries(*folder);
    QList<std::tuple<QString, qint64, QDateTime>> signature;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        signature.append({path, info.size(), info.lastModified()});
    }
    const std::lock_guard lock(m_mutex);
    if (!m_last || signature != m_signature) {
        int unread = 0;
        QList<MailSummaryMessage> messages;
        for (const QString& path : paths) {
            QFile file(path);
            if (file.size() > kSummaryCap) {
                qCWarning(lcPlatform) << "mail: summary larger than we read:" << path;
                return {MailInbox::State::Ready, std::nullopt, std::nullopt};
            }
            if (!file.open(QIODevice::ReadOnly)) {
                qCWarning(lcPlatform) << "mail: cannot open" << path << file.errorString();
                return {MailInbox::State::Ready, std::nullopt, std::nullopt};
            }
            const QByteArray text = file.read(kSummaryCap);
            const std::expected<mork::Database, QString> db = mork::read(text);
            if (!db) {
                qCWarning(lcPlatform) << "mail: unreadable summary" << path << db.error();
                return {MailInbox::State::Ready, std::nullopt, std::nullopt};
            }
            auto [count, found] = inboxOf(*db);
            unread += count;
            messages.append(found);
        }
        // Each account's Inbox together, as one inbox, newest first.
        std::stable_sort(messages.begin(), messages.end(), [](const MailSummaryMessage& a, const MailSummaryMessage& b) {
            return a.received > b.received;
        });
        m_signature = signature;
        m_last = {unread, messages};
    }
    return {MailInbox::State::Ready, m_last->first, m_last->second.mid(0, limit)};
}

QStringList ThunderbirdMail::watchedPaths() const
{
    const std::optional<QString> folder = profile();
    if (!folder)
        return {};
    // The lock comes and goes with the client; a summary compacted is written anew beside the
    // old one and renamed over it, which only its folder sees.
    QStringList paths{*folder};
    for (const QString& path : inboxSummaries(*folder))
        paths << path << QFileInfo(path).absolutePath();
    return paths;
}

std::optional<QString> ThunderbirdMail::markAllReadProblem() const
{
    if (m_d.companion && m_d.companion->isConnected())
        return std::nullopt;
    return QCoreApplication::translate(
               "Mail", "Thunderbird ne laisse marquer son courrier comme lu que par l'extension Zarn+. Ajoutez-la "
                       "dans Thunderbird : Modules complémentaires et thèmes › Installer un module depuis un "
                       "fichier › %1.")
        .arg(m_d.extensionFile);
}

bool ThunderbirdMail::markAllRead()
{
    return m_d.companion && m_d.companion->isConnected() && m_d.companion->markInboxRead();
}

bool ThunderbirdMail::launch() { return m_d.launcher && m_d.launcher(kProgram, {QStringLiteral("-mail")}); }

bool ThunderbirdMail::openMessage(const QString& id)
{
    // A Message-ID holds no white space; one that does came from a damaged summary.
    if (id.isEmpty() || id.contains(QRegularExpression(QStringLiteral("[\\s<>]"))))
        return launch();
    return m_d.launcher && m_d.launcher(kProgram, {QStringLiteral("mid:") + id});
}

bool ThunderbirdMail::compose(const QString& address)
{
    return m_d.launcher && m_d.launcher(kProgram, {QStringLiteral("mailto:") + address});
}

} // namespace zarn
