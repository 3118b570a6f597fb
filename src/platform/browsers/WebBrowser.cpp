/*
 * Picks the desktop's browser and lets the caller list, activate and close its tabs.
 * DesktopBrowsers::current chooses a row of the program table on a worker and wraps it in a
 * DesktopBrowser. Its requests go through ask, which tries the companion sockets in turn with
 * askCompanion until one answers; for Firefox alone, readTabs falls back to the session file. All
 * of them share one constant Environment, which supplies folders, time limits and the ways to find
 * and start programs. Failures travel as BrowserProblem values.
 */
#include "platform/browsers/WebBrowser.h"

#include "platform/JsonText.h"
#include "platform/Logging.h"
#include "platform/ProcessRunner.h"
#include "platform/browsers/CompanionFrames.h"
#include "platform/browsers/FirefoxSession.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLocalSocket>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorolocalsocket.h>

#include <atomic>

namespace zarn {

namespace {

using namespace std::chrono_literals;

// The word is part of the socket names companionSockets looks for, so it must stay equal to what
// the hosts use.
QString familyName(WebBrowser::Family family)
{
    return family == WebBrowser::Family::Firefox ? QStringLiteral("firefox") : QStringLiteral("chromium");
}

struct ProgramFacts {
    BrowserProgram program;
    // Where a policy file installs extensions for every user.
    QString policyFolder;
};

// The order of rows is a ranking: current() takes the first row that fits. So is the order of
// commands within a row, where the first one found is used. Built once, on first use, which C++
// makes safe when several workers arrive together.
const QList<ProgramFacts>& programTable()
{
    using F = WebBrowser::Family;
    // The three lists of a row are desktop IDs, commands and process names. Linux keeps at most 15
    // characters of a process name, which is why "chromium-browser" appears in the last list as
    // "chromium-browse".
    static const QList<ProgramFacts> table{
        {{QStringLiteral("Firefox"), F::Firefox,
          {QStringLiteral("firefox-esr"), QStringLiteral("firefox"), QStringLiteral("org.mozilla.firefox")},
          {QStringLiteral("firefox"), QStringLiteral("firefox-esr")},
          {QStringLiteral("firefox-esr"), QStringLiteral("firefox"), QStringLiteral("firefox-bin")}},
         QStringLiteral("/etc/firefox/policies/policies.json")},
        {{QStringLiteral("Chromium"), F::Chromium,
          {QStringLiteral("chromium"), QStringLiteral("chromium-browser"), QStringLiteral("org.chromium.Chromium")},
          {QStringLiteral("chromium"), QStringLiteral("chromium-browser")},
          {QStringLiteral("chromium"), QStringLiteral("chromium-browse")}},
         QStringLiteral("/etc/chromium/policies/managed/")},
        {{QStringLiteral("Google Chrome"), F::Chromium,
          {QStringLiteral("google-chrome"), QStringLiteral("com.google.Chrome")},
          {QStringLiteral("google-chrome"), QStringLiteral("google-chrome-stable")},
          {QStringLiteral("chrome")}},
         QStringLiteral("/etc/opt/chrome/policies/managed/")},
        {{QStringLiteral("Brave"), F::Chromium,
          {QStringLiteral("brave-browser"), QStringLiteral("com.brave.Browser")},
          {QStringLiteral("brave-browser"), QStringLiteral("brave")},
          {QStringLiteral("brave")}},
         QStringLiteral("/etc/brave/policies/managed/")},
        {{QStringLiteral("Vivaldi"), F::Chromium,
          {QStringLiteral("vivaldi-stable"), QStringLiteral("vivaldi")},
          {QStringLiteral("vivaldi"), QStringLiteral("vivaldi-stable")},
          {QStringLiteral("vivaldi-bin")}},
         QStringLiteral("/etc/opt/vivaldi/policies/managed/")},
        {{QStringLiteral("Microsoft Edge"), F::Chromium,
          {QStringLiteral("microsoft-edge"), QStringLiteral("com.microsoft.Edge")},
          {QStringLiteral("microsoft-edge"), QStringLiteral("microsoft-edge-stable")},
          {QStringLiteral("msedge")}},
         QStringLiteral("/etc/opt/edge/policies/managed/")},
    };
    return table;
}

// The names of the processes running now.
QStringList runningProcessNames(const QString& procRoot)
{
    QStringList names;
    const QDir proc(procRoot);
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // In /proc the folders named by a number are the processes; the rest describe the system.
        if (entry.isEmpty() || !entry.front().isDigit())
            continue;
        QFile comm(procRoot + u'/' + entry + QStringLiteral("/comm"));
        // A process may end between the listing and this open; it is then simply left out. The
        // name in comm ends with a line break, which trimmed() removes.
        if (comm.open(QIODevice::ReadOnly))
            names << QString::fromUtf8(comm.read(64)).trimmed();
    }
    return names;
}

bool runsIn(const BrowserProgram& program, const QStringList& processes)
{
    // Names are compared whole, so a helper whose name merely begins like the browser's does not
    // count.
    for (const QString& name : program.processNames) {
        if (processes.contains(name))
            return true;
    }
    return false;
}

// A request to the extension. Made apart from the coroutines: GCC 12 can't keep an initializer
// list of string literals in a coroutine's frame.
QJsonObject requestOf(const char* type, std::initializer_list<std::pair<const char*, QJsonValue>> fields = {})
{
    // The "id" that pairs a request with its answer is not set here: askCompanion adds it when
    // sending.
    QJsonObject request{{QStringLiteral("type"), QString::fromLatin1(type)}};
    for (const auto& [key, value] : fields)
        request.insert(QString::fromLatin1(key), value);
    return request;
}

template <typename Fn>
auto onWorker(Fn fn) -> QCoro::Task<decltype(fn())>
{
    // The function is moved to the thread pool and the caller is suspended, not blocked. It should
    // own what it uses, so the callers capture shared pointers and copies by value, not references
    // to their locals.
    auto running = QtConcurrent::run(std::move(fn));
    auto result = co_await running;
    co_return result;
}

// The extension's tab list: tabs of the windows it lists, front window first, in tab order;
// hidden tabs left out. A tab that is not one (a field missing or of the wrong type) is skipped.
std::expected<QList<BrowserTab>, QString> tabsOfAnswer(const QJsonObject& answer)
{
    if (!answer.value(QLatin1String("tabs")).isArray())
        return std::unexpected(QCoreApplication::translate("WebBrowsers", "L'extension Zarn+ a donné une réponse illisible."));
    const auto whole = [](const QJsonValue& value) -> std::optional<qint64> {
        if (!value.isDouble() || value.toDouble() != qint64(value.toDouble()))
            return std::nullopt;
        return qint64(value.toDouble());
    };
    // The position in this list is the window's rank in the sort below.
    QList<qint64> windows;
    for (const QJsonValue& window : answer.value(QLatin1String("windows")).toArray()) {
        if (const std::optional<qint64> id = whole(window))
            windows << *id;
    }
    QList<BrowserTab> tabs;
    for (const QJsonValue& value : answer.value(QLatin1String("tabs")).toArray()) {
        const QJsonObject tab = value.toObject();
        const std::optional<qint64> id = whole(tab.value(QLatin1String("id")));
        const std::optional<qint64> window = whole(tab.value(QLatin1String("windowId")));
        const std::optional<qint64> index = whole(tab.value(QLatin1String("index")));
        // The extension counts tabs from 0, so 0 is valid here, and one is added below to match
        // the numbering of the session file.
        if (!id || !window || !index || *index < 0 || tab.value(QLatin1String("hidden")).toBool())
            continue;
        // A window the answer did not list is ranked after those known so far: with windows 7 and
        // 3 listed, a tab of window 9 makes the order 7, 3, 9. Otherwise indexOf would give -1 and
        // put its tabs in front.
        if (!windows.contains(*window))
            windows << *window;
        // Filled by position, so the values must follow the order in which BrowserTab declares its
        // fields.
        tabs << BrowserTab{*window,
                           *index + 1,
                           tab.value(QLatin1String("title")).toString(),
                           tab.value(QLatin1String("url")).toString(),
                           tab.value(QLatin1String("active")).toBool(),
                           *id,
                           tab.value(QLatin1String("pinned")).toBool()};
    }
    std::stable_sort(tabs.begin(), tabs.end(), [&windows](const BrowserTab& a, const BrowserTab& b) {
        const qsizetype wa = windows.indexOf(a.windowID), wb = windows.indexOf(b.windowID);
        return wa != wb ? wa < wb : a.tabIndex < b.tabIndex;
    });
    return tabs;
}

// Its reads and actions wait on workers and sockets; each holds the browser until it ends, so one
// that ends after its caller let the browser go still finds it whole.
class DesktopBrowser final : public WebBrowser, public std::enable_shared_from_this<DesktopBrowser> {
public:
    // The command may be empty, when current() found the browser running but no command for it.
    // Objects must be made with make_shared, since the coroutines call shared_from_this().
    DesktopBrowser(ProgramFacts facts, QString command, std::shared_ptr<const DesktopBrowsers::Environment> environment)
        : m_facts(std::move(facts)), m_command(std::move(command)), m_env(std::move(environment))
    {
    }

    QString name() const override { return m_facts.program.name; }
    Family family() const override { return m_facts.program.family; }

    QCoro::Task<std::expected<BrowserTabList, BrowserProblem>> readTabs() override
    {
        // Keeps the object alive over each co_await below, where the caller may drop its own
        // pointer.
        const std::shared_ptr<DesktopBrowser> self = shared_from_this();
        const auto env = m_env;
        const BrowserProgram program = m_facts.program;
        // The process check comes first, so a browser that is closed is reported as not running
        // instead of as lacking the extension.
        auto looking = onWorker([env, program] { return runsIn(program, runningProcessNames(env->procRoot)); });
        const bool running = co_await looking;
        if (!running)
            co_return std::unexpected(BrowserProblem{BrowserProblem::Kind::NotRunning, {}});
        auto asking = ask(requestOf("tabs"));
        std::expected<QJsonObject, BrowserProblem> answer = co_await asking;
        if (answer) {
            // An answer that can't be read ends here as a failure, for Firefox too: the session
            // file stands in only for an extension that did not answer.
            std::expected<QList<BrowserTab>, QString> tabs = tabsOfAnswer(*answer);
            if (!tabs)
                co_return std::unexpected(BrowserProblem{BrowserProblem::Kind::Failed, tabs.error()});
            // The time is left empty because these tabs are live; only a session file has a time
            // of writing.
            co_return BrowserTabList{std::move(*tabs), TabSource::Extension, {}};
        }
        if (family() == Family::Chromium)
            co_return std::unexpected(answer.error());
        // Firefox without the extension: what it last wrote of its session.
        auto readingSession = onWorker([env] {
            // Only the first file is tried, the one ranked most likely in use. If it can't be
            // read, its error is reported and no other profile's tabs are shown in its place.
            const QStringList files = firefox::sessionFiles(firefox::profileFolders(env->home));
            if (files.isEmpty())
                return std::expected<BrowserTabList, QString>(
                    std::unexpected(QCoreApplication::translate("WebBrowsers", "Firefox n'a pas encore enregistré sa session.")));
            return firefox::readSessionFile(files.first());
        });
        std::expected<BrowserTabList, QString> session = co_await readingSession;
        if (!session)
            co_return std::unexpected(BrowserProblem{BrowserProblem::Kind::Failed, session.error()});
        co_return std::move(*session);
    }

    // The type is passed on as a bare pointer that the coroutine does not copy the text of, so it
    // must be a string literal or live as long.
    QCoro::Task<std::expected<void, BrowserProblem>> activate(BrowserTab tab) override { return act("activate", tab); }
    QCoro::Task<std::expected<void, BrowserProblem>> close(BrowserTab tab) override { return act("close", tab); }

    QCoro::Task<std::expected<void, BrowserProblem>> addToReadingList(QString url, QString title) override
    {
        const std::shared_ptr<DesktopBrowser> self = shared_from_this();
        // Decided before any socket is touched, so the answer is the same with or without the
        // extension.
        if (family() == Family::Firefox)
            co_return std::unexpected(
                BrowserProblem{BrowserProblem::Kind::Unsupported, QCoreApplication::translate("WebBrowsers", "Firefox n'a pas de liste de lecture.")});
        const QJsonObject request = requestOf("addToReadingList", {{"url", url}, {"title", title}});
        auto asking = ask(request);
        std::expected<QJsonObject, BrowserProblem> answer = co_await asking;
        co_return done(answer, QCoreApplication::translate("WebBrowsers", "La page n'a pas été ajoutée à la liste de lecture."));
    }

    void open() override
    {
        // Does nothing without a command or a launcher, and the caller is not told.
        if (!m_command.isEmpty() && m_env->launch)
            m_env->launch(m_command, {});
    }

    QString extensionHelp() const override
    {
        // Both values go into one arg() call, which replaces the markers in a single pass: a "%2"
        // inside a folder name would stay as it is.
        if (family() == Family::Firefox)
            return QCoreApplication::translate("WebBrowsers", "L'extension Zarn+ donne les onglets en direct, les active et les ferme. Dans Firefox : "
                      "about:addons › Installer un module depuis un fichier › %1. Pour tous les utilisateurs : "
                      "une règle « Extensions » dans %2.")
                .arg(m_env->extensionFolder + QStringLiteral("/zarnplus-firefox.xpi"), m_facts.policyFolder);
        return QCoreApplication::translate("WebBrowsers", "%1 ne montre ses onglets qu'à l'extension Zarn+. Dans %1 : chrome://extensions › Mode "
                  "développeur › Charger l'extension non empaquetée › %2. Pour tous les utilisateurs : une règle "
                  "« ExtensionInstallForcelist » dans %3.")
            .arg(name(), m_env->extensionFolder + QStringLiteral("/chromium"), m_facts.policyFolder);
    }

private:
    BrowserProblem needsExtension() const
    {
        return {BrowserProblem::Kind::NeedsExtension, actionsNeedExtension(name())};
    }

    // The extension says only whether it did it: where not, the failure is said in our words.
    static std::expected<void, BrowserProblem> done(const std::expected<QJsonObject, BrowserProblem>& answer,
                                                    const QString& failure)
    {
        // A request that reached no host keeps its own problem, so the page can still ask for the
        // extension; the given sentence is for a host that answered without success.
        if (!answer)
            return std::unexpected(answer.error());
        // A missing "ok", or one that is not a boolean, reads as false and so counts as a failure.
        if (answer->value(QLatin1String("ok")).toBool())
            return {};
        return std::unexpected(BrowserProblem{BrowserProblem::Kind::Failed, failure});
    }

    QCoro::Task<std::expected<void, BrowserProblem>> act(const char* type, BrowserTab tab)
    {
        const std::shared_ptr<DesktopBrowser> self = shared_from_this();
        // A tab read from the session file has no id the browser would know.
        if (!tab.tabID)
            co_return std::unexpected(needsExtension());
        // The id is dereferenced only after the check above. The window goes along with it, as the
        // extension numbered it.
        const QJsonObject request = requestOf(type, {{"tabId", *tab.tabID}, {"windowId", tab.windowID}});
        auto asking = ask(request);
        std::expected<QJsonObject, BrowserProblem> answer = co_await asking;
        co_return done(answer, QCoreApplication::translate("WebBrowsers", "L'onglet n'a pas pu être atteint."));
    }

    // One request to the extension, through the first host of ours that answers.
    QCoro::Task<std::expected<QJsonObject, BrowserProblem>> ask(QJsonObject request)
    {
        // Listed anew for each request, because hosts come and go with their browsers.
        const QStringList sockets = companionSockets(m_env->companionFolder, m_facts.program);
        for (const QString& socket : sockets) {
            auto asking = askCompanion(socket, request, m_env->answerTime);
            // One socket after the other, each with the full answer time, so three silent hosts
            // can take three times as long. Any answer ends the search, even one that says the
            // action failed.
            std::expected<QJsonObject, QString> answer = co_await asking;
            if (answer)
                co_return std::move(*answer);
            qCInfo(lcPlatform) << "the browser companion on" << socket << "did not answer:" << answer.error();
        }
        // Reached when no socket exists as well as when none answered: both look like a missing
        // extension to the user.
        co_return std::unexpected(needsExtension());
    }

    ProgramFacts m_facts;
    QString m_command;
    std::shared_ptr<const DesktopBrowsers::Environment> m_env;
};

} // namespace

QString actionsNeedExtension(const QString& browserName)
{
    return QCoreApplication::translate("WebBrowsers", "Sans l'extension Zarn+, %1 ne laisse pas Zarn+ agir sur ses onglets.").arg(browserName);
}

QString companionFolder() { return companion::socketFolder(); }

QStringList companionSockets(const QString& folder, const BrowserProgram& program)
{
    // Named "browser.<family>.<process name of the browser that started the host>.<host's pid>".
    const QString prefix = QStringLiteral("browser.") + familyName(program.family) + u'.';
    // Qt files sockets under QDir::System; with QDir::Files alone they would not be listed.
    // QDir::Time puts the newest first, and both lists below keep that order.
    QFileInfoList entries = QDir(folder).entryInfoList({prefix + u'*'}, QDir::System | QDir::Files, QDir::Time);
    QStringList own, others;
    for (const QFileInfo& entry : entries) {
        // The process name may contain dots itself, so it is everything between the first two
        // parts and the last. "browser.chromium.chrome.812" gives "chrome";
        // "browser.chromium.my.app.812" has five parts and gives "my.app".
        const QStringList parts = entry.fileName().split(u'.');
        if (parts.size() < 4)
            continue;
        (program.processNames.contains(parts.mid(2, parts.size() - 3).join(u'.')) ? own : others)
            << entry.absoluteFilePath();
    }
    // Hosts of the same family started by an unknown process name are kept as a second choice
    // instead of being dropped.
    return own + others;
}

QCoro::Task<std::expected<QJsonObject, QString>> askCompanion(QString socketPath, QJsonObject request,
                                                             std::chrono::milliseconds answerTime)
{
    // Shared by all requests of the program and atomic, so that two made at once, even on
    // different threads, get different ids.
    static std::atomic<qint64> nextID{1};
    const qint64 id = nextID++;
    request.insert(QStringLiteral("id"), id);
    const QByteArray frame = companion::frame(request);
    // The limit is for the message alone, so the 4 bytes the frame puts before it are taken off.
    if (frame.size() - 4 > qsizetype(companion::kMaxToBrowser))
        co_return std::unexpected(QStringLiteral("request too large"));

    // Owned by the coroutine, so every return below also closes the connection.
    auto socket = std::make_unique<QLocalSocket>();
    // Started before connecting: the time spent on the connection is taken from the time left for
    // the answer.
    QDeadlineTimer deadline(answerTime);
    socket->connectToServer(socketPath);
    // A socket left by a host that ended refuses at once: no wait for it.
    if (socket->state() == QLocalSocket::UnconnectedState)
        co_return std::unexpected(socket->errorString());
    if (socket->state() != QLocalSocket::ConnectedState) {
        auto connecting = qCoro(socket.get()).waitForConnected(answerTime);
        const bool connected = co_await connecting;
        if (!connected)
            co_return std::unexpected(socket->errorString());
    }
    socket->write(frame);
    companion::FrameReader reader(companion::kMaxFromBrowser);
    while (true) {
        QJsonObject message;
        companion::FrameReader::Step step;
        // Takes out every complete message before waiting again, since one read may bring several,
        // or only part of one. The first pass finds the reader empty and goes straight on.
        // Messages with another id are passed over.
        while ((step = reader.next(&message)) != companion::FrameReader::Step::NeedMore) {
            if (step == companion::FrameReader::Step::TooLarge)
                co_return std::unexpected(QStringLiteral("answer too large"));
            if (step == companion::FrameReader::Step::Message
                && json::integer(message.value(QLatin1String("id"))) == id)
                co_return message;
        }
        // Tested only after the received messages were looked at, so an answer sent just before
        // the host closed the connection is still returned.
        if (deadline.hasExpired() || socket->state() != QLocalSocket::ConnectedState)
            co_return std::unexpected(QStringLiteral("no answer"));
        // The deadline may pass between the check and this line and leave 0, so the wait is at
        // least 1 ms.
        auto waiting = qCoro(socket.get()).waitForReadyRead(
            std::chrono::milliseconds(std::max<qint64>(1, deadline.remainingTime())));
        const bool ready = co_await waiting;
        // A wait that failed may still have left bytes, for example when the host wrote and then
        // closed; these are read before giving up.
        if (!ready && socket->bytesAvailable() == 0)
            co_return std::unexpected(QStringLiteral("no answer"));
        reader.append(socket->readAll());
    }
}

// Held as a shared constant so that workers and browsers can keep it after this object is gone,
// and read it from several threads without a lock.
DesktopBrowsers::DesktopBrowsers(Environment environment)
    : m_environment(std::make_shared<const Environment>(std::move(environment)))
{
}

std::shared_ptr<DesktopBrowsers> DesktopBrowsers::standard()
{
    QString extensions = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/zarnplus/browser-extension");
    // Fields not named here, such as procRoot and answerTime, keep the defaults of their
    // declaration. The named ones must stay in declaration order, as C++ requires.
    return std::make_shared<DesktopBrowsers>(Environment{
        .home = QDir::homePath(),
        .companionFolder = companionFolder(),
        .findCommand = [](const QString& command) { return QStandardPaths::findExecutable(command); },
        // Asked once: xdg-settings is a shell script that starts a dozen programs, and the page
        // reads every 3 s; a new default is seen at the next start.
        .defaultBrowser =
            [] {
                // The first call may block for up to 3 s, so it belongs on a worker, where
                // current() makes it. A failure is remembered too: the empty answer then stays
                // until the program ends.
                static const QString answer = [] {
                    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-settings"));
                    if (tool.isEmpty())
                        return QString();
                    const std::optional<ProcessOutput> out =
                        runProcess(tool, {QStringLiteral("get"), QStringLiteral("default-web-browser")}, 3s);
                    return out && out->status == 0 && !out->timedOut ? out->stdoutText.trimmed() : QString();
                }();
                return answer;
            },
        .launch = [](const QString& program, const QStringList& arguments) {
            QProcess::startDetached(program, arguments);
        },
        .extensionFolder = QDir::cleanPath(extensions),
    });
}

QList<BrowserProgram> DesktopBrowsers::knownPrograms()
{
    QList<BrowserProgram> programs;
    for (const ProgramFacts& facts : programTable())
        programs << facts.program;
    return programs;
}

QCoro::Task<std::shared_ptr<WebBrowser>> DesktopBrowsers::current()
{
    const auto env = m_environment;
    struct Choice {
        // -1 means that no browser was found; otherwise a row of the program table.
        qsizetype program = -1;
        QString command;
    };
    auto choosing = onWorker([env] {
        const QList<ProgramFacts>& table = programTable();
        // Runs parallel to the table: entry i is the command found for row i, empty when there is
        // none.
        QList<QString> commands;
        for (const ProgramFacts& facts : table) {
            QString found;
            for (const QString& command : facts.program.commands) {
                if (found.isEmpty() && env->findCommand)
                    found = env->findCommand(command);
            }
            commands << found;
        }
        QString wanted = env->defaultBrowser ? env->defaultBrowser() : QString();
        // The setting names a desktop file, while the table has bare IDs: "firefox-esr.desktop"
        // loses its 8 last characters and matches "firefox-esr".
        if (wanted.endsWith(QStringLiteral(".desktop")))
            wanted.chop(8);
        // Three passes, from the strongest hint to the weakest: the default browser if its command
        // is found, then one that is running, then one that is installed. Merged into a single
        // loop, an installed Firefox would win over a default Chromium, being earlier in the
        // table.
        for (qsizetype i = 0; i < table.size(); ++i) {
            if (!commands.at(i).isEmpty() && table.at(i).program.desktopIDs.contains(wanted))
                return Choice{i, commands.at(i)};
        }
        const QStringList processes = runningProcessNames(env->procRoot);
        for (qsizetype i = 0; i < table.size(); ++i) {
            // A running browser is accepted even without a command: its tabs can be read, though
            // open() will do nothing.
            if (runsIn(table.at(i).program, processes))
                return Choice{i, commands.at(i)};
        }
        for (qsizetype i = 0; i < table.size(); ++i) {
            if (!commands.at(i).isEmpty())
                return Choice{i, commands.at(i)};
        }
        return Choice{};
    });
    const Choice choice = co_await choosing;
    // A null pointer is the normal result when nothing was found, so callers must test for it.
    if (choice.program < 0)
        co_return std::shared_ptr<WebBrowser>();
    // Each call makes a new object. One obtained earlier keeps its row and command even if the
    // choice has changed since.
    co_return std::shared_ptr<WebBrowser>(
        std::make_shared<DesktopBrowser>(programTable().at(choice.program), choice.command, env));
}

} // namespace zarn
