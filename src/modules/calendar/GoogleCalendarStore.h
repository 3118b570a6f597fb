#pragma once

#include "home/WidgetDemand.h"
#include "modules/calendar/GoogleCalendar.h"
#include "modules/calendar/GoogleCalendarReader.h"
#include "platform/Cancellation.h"
#include "platform/Clock.h"

#include <QMetaObject>
#include <QPointer>
#include <QTimeZone>

#include <array>
#include <functional>
#include <memory>

namespace zarn {

class Defaults;
class SystemCalendars;

// The Google calendars' week as the card and the page show it: the access, the accounts with their
// calendars, the events of the coming seven days, the user's selection and the page's tab. It reads
// only while the panel is open and a Google calendar view is on screen: at once, then every 60 s
// (120 s while the machine saves energy) and 0.3 s after the last of a burst of change notices. A
// selection edit is stored at once and read even while idle. The last read begun is the one whose
// snapshot counts. Main thread.
class GoogleCalendarStore final : public WidgetDemandTarget {
    Q_OBJECT
public:
    enum class Phase { Reading, NoAccess, NoGoogleAccount, Ready };
    enum class Tab { Upcoming, Calendars };

    static constexpr Duration kInterval = 60s;
    static constexpr Duration kChangeDelay = 300ms;
    static constexpr qint64 kLookBackSeconds = 1800;
    // While reads fail and a view is on screen, the next read comes after these waits, the last
    // repeated, rather than a minute later: a calendar service that comes back shows its week soon.
    static constexpr std::array<Duration, 4> kRetryDelays{2s, 5s, 15s, 30s};

    struct Dependencies {
        Clock& clock;
        std::unique_ptr<GoogleCalendarReading> reader;
        // Where the selection is kept; none keeps it in memory only.
        Defaults* defaults = nullptr;
        // Whether the machine saves energy now; asked before each wait.
        std::function<bool()> isConserving = {};
        // What sends the change notices while watching; none sends none.
        SystemCalendars* changes = nullptr;
        // Opens a link in the desktop's handler; false when nothing opened it.
        std::function<bool(const QUrl&)> openUrl = {};
        // Opens the desktop's online-accounts settings; false when there are none.
        std::function<bool()> openInternetAccounts = {};
        // Opens the system's privacy settings for calendars; false when there are none.
        std::function<bool()> openPrivacySettings = {};
        // The zone the days are read in; the system's own when empty.
        std::function<QTimeZone()> timeZone = {};
    };

    explicit GoogleCalendarStore(Dependencies dependencies, QObject* parent = nullptr);
    ~GoogleCalendarStore() override;

    Permissions::EventAccess access() const { return m_access; }
    bool canAsk() const { return m_canAsk; }
    // Why no calendar can be reached here; empty while they can.
    QString unavailableReason() const { return m_unavailableReason; }
    bool hasChecked() const { return m_hasChecked; }
    // The last read failed: what is shown is the last good week, or nothing was ever read.
    bool readFailed() const { return m_readFailed; }
    const QList<GoogleCalendarAccount>& accounts() const { return m_accounts; }
    const QList<GoogleEvent>& events() const { return m_events; }
    const GoogleCalendarSelection& selection() const { return m_selection; }
    Tab tab() const { return m_tab; }
    void setTab(Tab tab);
    qint64 generation() const { return m_generation; }
    bool isWatching() const { return m_loop != nullptr; }
    bool hasPendingChange() const { return m_changeTask.isPending(); }

    // The wall time and the zone the days are read in.
    QDateTime now() const { return m_clock.wallNow(); }
    QTimeZone timeZone() const;

    Phase phase() const;
    // The events not ended at now, in start order.
    QList<GoogleEvent> upcomingEvents() const;
    // The upcoming events that start today or are in progress.
    QList<GoogleEvent> todayEvents() const;
    std::optional<GoogleEvent> nextEvent() const;
    // The accounts not detected as Google, in order.
    QList<GoogleCalendarAccount> otherAccounts() const;
    // The calendars whose events the last read could not read, in the accounts' order: while there
    // is one, the week shown is only part of it.
    QList<GoogleCalendarInfo> unreadCalendars() const;

    // The user's choices: stored at once, then read.
    void setAccount(const GoogleCalendarAccount& account, bool enabled);
    void setCalendar(const QString& calendarID, bool shown);

    void openInCalendar(const GoogleEvent& event);
    void openPrivacySettings();
    // False when this desktop has no online-accounts settings to open.
    bool openInternetAccounts();

    void demandChanged() override;

    // Reads the week for the current selection; resumes once the snapshot is applied or dropped.
    QCoro::Task<> refresh();
    // Records a snapshot, each field only when it differs.
    void apply(const GoogleCalendarSnapshot& snapshot);

    // From half an hour before `now` to the start of the day a week after its day, in `zone`.
    static std::pair<QDateTime, QDateTime> readingWindow(const QDateTime& now, const QTimeZone& zone);

signals:
    void accessChanged();
    void canAskChanged();
    void unavailableReasonChanged();
    void hasCheckedChanged();
    void readFailedChanged();
    void accountsChanged();
    void eventsChanged();
    void selectionChanged();
    void tabChanged();
    // A snapshot was applied, changed or not: the times seen from now move on.
    void applied();

private:
    void startWatching();
    void stopWatching();
    void eventStoreDidChange();
    void saveSelection();
    static QCoro::Task<> runLoop(QPointer<GoogleCalendarStore> store, CancelToken cancel);

    Clock& m_clock;
    std::unique_ptr<GoogleCalendarReading> m_reader;
    Defaults* m_defaults;
    std::function<bool()> m_isConserving;
    QPointer<SystemCalendars> m_changes;
    std::function<bool(const QUrl&)> m_openUrl;
    std::function<bool()> m_openInternetAccounts;
    std::function<bool()> m_openPrivacySettings;
    std::function<QTimeZone()> m_timeZone;

    Permissions::EventAccess m_access = Permissions::EventAccess::None;
    bool m_canAsk = false;
    QString m_unavailableReason;
    bool m_hasChecked = false;
    bool m_readFailed = false;
    // Failed reads in a row.
    int m_failedReads = 0;
    QList<GoogleCalendarAccount> m_accounts;
    QList<GoogleEvent> m_events;
    GoogleCalendarSelection m_selection;
    Tab m_tab = Tab::Upcoming;
    qint64 m_generation = 0;

    // Set while watching: cancelling it ends the loop.
    std::unique_ptr<CancelSource> m_loop;
    Scheduled m_changeTask;
    QMetaObject::Connection m_changeObserver;
};

} // namespace zarn
