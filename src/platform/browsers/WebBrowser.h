#pragma once

#include "platform/browsers/BrowserTabs.h"

#include <QJsonObject>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <expected>
#include <functional>
#include <memory>

namespace zarn {

// Why a browser could not be read or did not act, with a short French text for the page.
struct BrowserProblem {
    enum class Kind {
        NotInstalled,
        NotRunning,
        // The browser shows its tabs and takes orders only through our companion extension.
        NeedsExtension,
        // The browser has no such thing (Firefox's reading list).
        Unsupported,
        // A read or an action that went wrong; the message says how.
        Failed,
    };
    Kind kind = Kind::Failed;
    QString message;
    bool operator==(const BrowserProblem&) const = default;
};

// The desktop's web browser: its open tabs and what can be done with them. Made and used on the
// main thread; the blocking work runs elsewhere.
class WebBrowser {
public:
    enum class Family { Firefox, Chromium };

    virtual ~WebBrowser() = default;
    // Its name as the user knows it: "Firefox", "Chromium", "Brave"…
    virtual QString name() const = 0;
    virtual Family family() const = 0;
    // Every tab of every open window, the front window first; through the extension where it
    // answers, else (Firefox) from the session file.
    virtual QCoro::Task<std::expected<BrowserTabList, BrowserProblem>> readTabs() = 0;
    // Makes the tab current and brings its window to the front.
    virtual QCoro::Task<std::expected<void, BrowserProblem>> activate(BrowserTab tab) = 0;
    virtual QCoro::Task<std::expected<void, BrowserProblem>> close(BrowserTab tab) = 0;
    virtual QCoro::Task<std::expected<void, BrowserProblem>> addToReadingList(QString url, QString title) = 0;
    // Starts the browser, or brings the running one up, through its command line.
    virtual void open() = 0;
    // How to add the companion extension to this browser, and where a policy file adds it for
    // every user of the computer.
    virtual QString extensionHelp() const = 0;
};

// Which browser the module reads.
class WebBrowsers {
public:
    virtual ~WebBrowsers() = default;
    // The desktop's default browser for web addresses when it is one we know, else the first
    // known one running, else the first installed; none when no known browser is installed.
    virtual QCoro::Task<std::shared_ptr<WebBrowser>> current() = 0;
};

// A browser we know, as it shows on this desktop.
struct BrowserProgram {
    QString name;
    WebBrowser::Family family = WebBrowser::Family::Firefox;
    // Desktop entry names without ".desktop", as `xdg-settings get default-web-browser` gives them.
    QStringList desktopIDs;
    // Its commands, first found on PATH wins.
    QStringList commands;
    // Its main process's name (/proc/<pid>/comm, at most 15 characters).
    QStringList processNames;
};

// The real desktop: programs on PATH, processes in /proc, the default from xdg-settings, the
// companion's sockets in the runtime folder, Firefox's profiles in the home folder. Tests hand in
// folders of their own.
class DesktopBrowsers final : public WebBrowsers {
public:
    struct Environment {
        QString home;
        QString procRoot = QStringLiteral("/proc");
        // Where our companion host listens; see companionFolder().
        QString companionFolder;
        // Finds a command; empty: not installed.
        std::function<QString(const QString&)> findCommand;
        // The desktop's default browser's desktop entry name; runs on a worker.
        std::function<QString()> defaultBrowser;
        // Starts a program apart from us.
        std::function<void(const QString& program, const QStringList& arguments)> launch;
        // Where the extensions are installed (for the help text).
        QString extensionFolder;
        // How long the extension has to answer one request.
        std::chrono::milliseconds answerTime{4000};
    };

    explicit DesktopBrowsers(Environment environment);
    // The user's own desktop.
    static std::shared_ptr<DesktopBrowsers> standard();
    static QList<BrowserProgram> knownPrograms();

    QCoro::Task<std::shared_ptr<WebBrowser>> current() override;

private:
    std::shared_ptr<const Environment> m_environment;
};

// What the page says of an action on a tab that only our extension could carry out.
QString actionsNeedExtension(const QString& browserName);

// The folder of the companion host's sockets: $XDG_RUNTIME_DIR/zarnplus-companion, else one of
// the user's own in the temporary folder.
QString companionFolder();

// A socket of our companion host that a browser of this program started, most recent first:
// those its own process started, else any of its family. Empty when none is listening.
QStringList companionSockets(const QString& folder, const BrowserProgram& program);

// Sends one request through the host on that socket and waits for the extension's answer (the
// message whose "id" is the request's). The request's "id" is set here.
QCoro::Task<std::expected<QJsonObject, QString>> askCompanion(QString socketPath, QJsonObject request,
                                                             std::chrono::milliseconds answerTime);

} // namespace zarn
