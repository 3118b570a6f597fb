#pragma once

#include "platform/ScriptEngine.h"
#include "services/ScriptOutcome.h"
#include "services/ScriptedApplications.h"

#include <QList>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace zarn {

class CachedAppleScript;

// One open tab of Safari.
struct SafariTab {
    // Safari's id of the window that holds the tab.
    qint64 windowID = 0;
    // The tab's place in its window, from 1.
    qint64 tabIndex = 0;
    QString title;
    QString url;
    // The tab is its window's current tab.
    bool isCurrent = false;

    // Window, position and address: the identity changes when a tab moves or navigates.
    QString id() const;
    // The address's host without a leading "www."; "" when the address has none.
    QString host() const;
    // The title, else the host, else the address.
    QString displayTitle() const;
    bool operator==(const SafariTab&) const = default;
};

// Whether Safari can be read. Unavailable: this desktop runs no scripts at all (see the reason).
enum class SafariAvailability { Ready, NotRunning, Denied, NotInstalled, Unavailable };

// One read of Safari: the tabs (none: keep those shown; a list, even empty, replaces them) and
// whether Safari could be read.
struct SafariReading {
    std::optional<QList<SafariTab>> tabs;
    SafariAvailability availability = SafariAvailability::Ready;
    // Why no script can run, for Unavailable; empty otherwise.
    QString reason;
    bool operator==(const SafariReading&) const = default;
};

// The only code that talks to Safari: it reads the open tabs with one compiled script on Safari's
// read queue, and brings a tab to the front, closes one or adds a page to the reading list on its
// action queue, so an action never waits behind a read. Made and used on the main thread.
class SafariBridge {
public:
    using Result = ScriptOutcome;

    static inline const QString kSafariIdentifier = QStringLiteral("com.apple.Safari");
    static inline const QString kScriptQueueLabel = QStringLiteral("com.zarnplus.safari.applescript");
    static inline const QString kActionQueueLabel = QStringLiteral("com.zarnplus.safari.actions");
    static inline const QString kAutomationSettings =
        QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Automation");
    static constexpr QChar kUnitSeparator = QChar(31);
    static constexpr QChar kRecordSeparator = QChar(30);
    // What the tab script answers when the tab is no longer where it was.
    static inline const QString kMoved = QStringLiteral("moved");

    struct Dependencies {
        std::shared_ptr<ScriptEngine> engine = ScriptEngine::standard();
        std::shared_ptr<ScriptedApplications> applications = ScriptedApplications::standard();
        // Hands a URL to the desktop; empty: nothing opens.
        std::function<void(const QUrl&)> openUrl;
    };

    explicit SafariBridge(Dependencies dependencies);
    virtual ~SafariBridge();
    SafariBridge(const SafariBridge&) = delete;
    SafariBridge& operator=(const SafariBridge&) = delete;

    // Every tab of every window, in Safari's order. Without Safari installed and running no script
    // is sent, so reading never starts Safari.
    virtual QCoro::Task<SafariReading> fetchTabs();
    // Makes the tab current, brings its window and Safari to the front.
    virtual QCoro::Task<Result> select(SafariTab tab);
    virtual QCoro::Task<Result> close(SafariTab tab);
    virtual QCoro::Task<Result> addToReadingList(QString url);
    // Starts Safari and brings it up; nothing when it is not installed.
    void openSafari();
    // Opens the automation pane of the privacy settings; whether that worked is not looked at.
    void openAutomationSettings();
    bool isInstalled() const;
    bool isRunning() const;

    static QString tabListScript();
    // Finds the tab again by window and position, confirmed by its address (else the first tab of
    // the window with that address), and selects or closes it; answers "moved" when neither finds it.
    static QString tabScript(const SafariTab& tab, bool close);
    static QString readingListScript(const QString& url);
    // The tab list's reply; malformed records are skipped.
    static QList<SafariTab> parseTabs(const QString& reply);

private:
    QCoro::Task<Result> runAction(QString source);

    Dependencies m_d;
    std::shared_ptr<CachedAppleScript> m_tabList;
    ScriptQueues m_queues{kScriptQueueLabel, kActionQueueLabel};
};

} // namespace zarn
