/*
 * Presents Thunderbird and Evolution as one mail client. The constructor settles the folders and
 * builds both backends, installed or not; each later call asks chosen() which one applies now and
 * forwards to it, with a neutral result when there is none. The helpers at the end look at the
 * real desktop and serve as the default dependencies, so a caller can replace them with its own
 * functions.
 */
#include "platform/mail/MailClient.h"

#include "platform/DesktopEntryLauncher.h"
#include "platform/Logging.h"
#include "platform/browsers/CompanionFrames.h"
#include "platform/mail/EvolutionMail.h"
#include "platform/mail/MailCompanion.h"
#include "platform/mail/ThunderbirdMail.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>

namespace zarn {

MailClient::~MailClient() = default;

bool launchDetached(const QString& program, const QStringList& arguments)
{
    // The path is resolved first, so a program missing from PATH and one that fails to start end
    // the same way: a warning and false.
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty() || !QProcess::startDetached(path, arguments)) {
        qCWarning(lcPlatform) << "mail: cannot start" << program;
        return false;
    }
    return true;
}

namespace {

QString environmentFolder(const char* variable, const QString& home, const char* fallback)
{
    // A relative value is ignored like an unset one, as the XDG rules ask; with home "/home/u" and
    // the fallback ".config" the result is "/home/u/.config".
    const QString value = qEnvironmentVariable(variable);
    return QDir::isAbsolutePath(value) ? value : QDir(home).filePath(QString::fromLatin1(fallback));
}

} // namespace

DesktopMailClient::DesktopMailClient(Dependencies dependencies) : m_d(std::move(dependencies))
{
    // Folders are settled once, here: a value given by the caller wins, then the environment, then
    // the default under home. A later change of the environment has no effect on this object.
    const QString home = m_d.home.isEmpty() ? QDir::homePath() : m_d.home;
    const QString config = m_d.configHome.isEmpty() ? environmentFolder("XDG_CONFIG_HOME", home, ".config") : m_d.configHome;
    const QString data = m_d.dataHome.isEmpty() ? environmentFolder("XDG_DATA_HOME", home, ".local/share") : m_d.dataHome;
    const QString cache = m_d.cacheHome.isEmpty() ? environmentFolder("XDG_CACHE_HOME", home, ".cache") : m_d.cacheHome;
    const QString companionFolder = m_d.companionFolder.isEmpty() ? companion::socketFolder() : m_d.companionFolder;
    const QString extension = m_d.thunderbirdExtension.isEmpty()
        ? QDir::cleanPath(QCoreApplication::applicationDirPath()
                          + QStringLiteral("/../share/zarnplus/mail-extension/zarnplus-thunderbird.xpi"))
        : m_d.thunderbirdExtension;
    m_thunderbird = std::make_shared<ThunderbirdMail>(ThunderbirdMail::Dependencies{
        .home = home, .configHome = config, .launcher = m_d.launcher, .isInstalled = m_d.isInstalled,
        .companion = std::make_shared<HostThunderbirdCompanion>(companionFolder), .extensionFile = extension});
    m_evolution = std::make_shared<EvolutionMail>(EvolutionMail::Dependencies{
        .dataHome = data, .cacheHome = cache, .launcher = m_d.launcher, .isInstalled = m_d.isInstalled,
        .isRunning = m_d.isRunning});
}

DesktopMailClient::~DesktopMailClient() = default;

std::shared_ptr<MailClient> DesktopMailClient::chosen() const
{
    // An unset isInstalled counts as "not installed" for both clients, which makes chosen() return
    // null.
    const auto installed = [this](const QString& program) { return m_d.isInstalled && m_d.isInstalled(program); };
    const bool thunderbird = installed(ThunderbirdMail::kProgram), evolution = installed(EvolutionMail::kProgram);
    // The desktop's choice for "mailto:" links, when it is one of the two.
    if (const std::optional<QString> handler = m_d.mailtoHandler ? m_d.mailtoHandler() : std::nullopt) {
        // Only the file name is compared, in lower case and by substring, so
        // "org.gnome.Evolution.desktop" matches. A handler that is not installed or is neither
        // client falls through to the checks below.
        const QString entry = QFileInfo(*handler).fileName().toLower();
        if (thunderbird && entry.contains(u"thunderbird"))
            return m_thunderbird;
        if (evolution && entry.contains(u"evolution"))
            return m_evolution;
    }
    // profile() and stores() are not part of MailClient. The casts hold because the constructor is
    // the only place that sets these pointers, and it sets them to exactly these types; keep the
    // two in step.
    const auto* tb = static_cast<const ThunderbirdMail*>(m_thunderbird.get());
    const auto* ev = static_cast<const EvolutionMail*>(m_evolution.get());
    // Thunderbird is asked first in both rounds, so it wins a tie. A client with mail set up still
    // beats one that is merely installed: Evolution with a store comes before Thunderbird without
    // a profile.
    if (thunderbird && tb->profile())
        return m_thunderbird;
    if (evolution && !ev->stores().isEmpty())
        return m_evolution;
    if (thunderbird)
        return m_thunderbird;
    if (evolution)
        return m_evolution;
    return nullptr;
}

QString DesktopMailClient::name() const
{
    const std::shared_ptr<MailClient> client = chosen();
    return client ? client->name() : QString();
}

MailInbox DesktopMailClient::read(int limit)
{
    const std::shared_ptr<MailClient> client = chosen();
    // The count is 0 and the list empty, not absent: absent values would tell the caller to keep
    // showing the previous inbox.
    if (!client)
        return {MailInbox::State::NotInstalled, 0, QList<MailSummaryMessage>()};
    return client->read(limit);
}

QStringList DesktopMailClient::watchedPaths() const
{
    const std::shared_ptr<MailClient> client = chosen();
    return client ? client->watchedPaths() : QStringList();
}

std::optional<QString> DesktopMailClient::markAllReadProblem() const
{
    const std::shared_ptr<MailClient> client = chosen();
    if (!client)
        return QCoreApplication::translate("Mail", "Ni Thunderbird ni Evolution n'est installé.");
    return client->markAllReadProblem();
}

bool DesktopMailClient::markAllRead()
{
    const std::shared_ptr<MailClient> client = chosen();
    // Without a client the && stops before the call and gives false; the actions below work the
    // same way.
    return client && client->markAllRead();
}

bool DesktopMailClient::launch()
{
    const std::shared_ptr<MailClient> client = chosen();
    return client && client->launch();
}

bool DesktopMailClient::openMessage(const QString& id)
{
    const std::shared_ptr<MailClient> client = chosen();
    return client && client->openMessage(id);
}

bool DesktopMailClient::compose(const QString& address)
{
    const std::shared_ptr<MailClient> client = chosen();
    return client && client->compose(address);
}

std::optional<QString> DesktopMailClient::standardMailtoHandler()
{
    return desktopEntries::handlerFor(QStringLiteral("x-scheme-handler/mailto"));
}

bool DesktopMailClient::standardIsInstalled(const QString& program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

bool DesktopMailClient::standardIsRunning(const QString& processName)
{
    // Linux keeps at most 15 bytes of a process name in "comm", so only names up to that length
    // can match here.
    const QByteArray wanted = processName.toUtf8();
    const QDir proc(QStringLiteral("/proc"));
    const uid_t me = ::getuid();
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // /proc also holds folders such as "sys" and "net"; only the all-digit names are
        // processes.
        bool isPid = false;
        entry.toUInt(&isPid);
        if (!isPid)
            continue;
        // Only the user's own processes: another user's client reads another user's mail.
        if (QFileInfo(proc.filePath(entry)).ownerId() != me)
            continue;
        QFile comm(proc.filePath(entry) + QStringLiteral("/comm"));
        // "comm" ends with a line break, hence the trim. The comparison is exact, so a helper
        // whose name merely begins with the wanted one does not count. A process that ended since
        // the listing fails to open and is passed over.
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == wanted)
            return true;
    }
    return false;
}

} // namespace zarn
