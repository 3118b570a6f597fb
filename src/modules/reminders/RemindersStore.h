#pragma once

#include "modules/reminders/ReminderItem.h"
#include "platform/Cancellation.h"
#include "platform/Clock.h"
#include "platform/SystemTaskLists.h"
#include "services/Permissions.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QSet>
#include <QTimeZone>

#include <qcoro/qcorotask.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace zarn {

class SerialQueue;

// The user's incomplete reminders from every task list, and the access the desktop gives: read when
// the reminders page starts observing, read again at every change of the lists while it observes,
// and on demand after an access request, an add or a failed completion. Every read and write of the
// lists runs off the main thread; the newest refresh is the only one that may write, and one that
// was cancelled (by a newer one, or by the page leaving) writes nothing. Main thread.
//
// Universal search reads `items` (identifier, title, list name, due date) on the main thread.
class RemindersStore final : public QObject {
    Q_OBJECT
    // True exactly when the reminders can be read in full.
    Q_PROPERTY(bool isAuthorized READ isAuthorized NOTIFY isAuthorizedChanged)
    // False until the first refresh has read the access.
    Q_PROPERTY(bool hasChecked READ hasChecked NOTIFY hasCheckedChanged)
    // The last load could not read every list: the reminders of those it could not are as read
    // before (none when they never were).
    Q_PROPERTY(bool listsUnreachable READ listsUnreachable NOTIFY listsUnreachableChanged)
public:
    // While lists can't be read and the page observes, they are read again after these waits, the
    // last repeated: a service that comes back shows its reminders without a new reveal.
    static constexpr std::array<Duration, 4> kRetryDelays{2s, 5s, 15s, 30s};
    // A new reminder whose list has not answered by then is answered NoAnswer: a frozen task
    // service held the field for minutes, until its own calls gave up.
    static constexpr Duration kAddDeadline = 10s;

    // Runs blocking work away from the main thread; the awaiting task resumes on the main thread.
    using Offload = std::function<QCoro::Task<>(std::function<void()>)>;

    struct Dependencies {
        Clock& clock;
        SystemTaskLists& lists;
        // None: the store's own serial queue "zarnplus.reminders".
        Offload offload = {};
        // Opens the system's privacy settings for reminders; false when there are none.
        std::function<bool()> openPrivacySettings = {};
        // The zone the days are drawn in; the system's own when empty.
        std::function<QTimeZone()> timeZone = {};
    };

    explicit RemindersStore(Dependencies dependencies, QObject* parent = nullptr);
    ~RemindersStore() override;

    // In sort order, as of the last load.
    const QList<ReminderItem>& items() const { return m_items; }
    bool isAuthorized() const { return m_isAuthorized; }
    Permissions::EventAccess grant() const { return m_grant; }
    bool hasChecked() const { return m_hasChecked; }
    // Why no task list can be reached here; empty while they can, or before the first answer.
    QString unavailableReason() const { return m_unavailableReason; }
    bool listsUnreachable() const { return m_listsUnreachable; }
    // The reminders whose completion could not be saved: shown undone until their list is read
    // again or a new completion is saved.
    const QSet<QString>& unsavedCompletions() const { return m_unsavedCompletions; }
    bool isObserving() const { return m_observing; }
    bool isLoading() const { return m_loadTask != nullptr; }

    // The page became active: refreshes, then follows the lists' changes. Idempotent.
    void startObserving();
    // The page left: stops following and cancels the refresh under way; the items stay.
    void stopObserving();
    // Reads the access and, with full access, the reminders; resumes once applied or dropped.
    QCoro::Task<> refresh();
    // There is nothing to ask on this desktop: the lists answer or they don't. Refreshes.
    QCoro::Task<> requestAccess();
    // Adds a reminder titled with the text, trimmed, to the default list and refreshes (unless
    // there is no default list). Answers what became of it, NoAnswer once kAddDeadline has passed
    // without an answer (the lists are read again when it comes); a blank text adds nothing and
    // answers none.
    QCoro::Task<std::optional<TaskAddition>> add(QString title);
    // Removes the reminder from `items` at once and marks it completed. When that could not be
    // saved, the reminder comes back at once, among `unsavedCompletions`, and the lists are read
    // again; when it no longer exists, the lists are read again.
    QCoro::Task<> complete(ReminderItem item);
    void openPrivacySettings();

    // The items grouped by bucket as of now: the buckets follow the current day with no reload.
    QList<ReminderSection> sections() const;

    // The wall time and the zone the days are drawn in, as the views read them.
    QDateTime now() const { return m_clock.wallNow(); }
    QTimeZone timeZone() const;

signals:
    void itemsChanged();
    void isAuthorizedChanged();
    void grantChanged();
    void hasCheckedChanged();
    void unavailableReasonChanged();
    void listsUnreachableChanged();
    void unsavedCompletionsChanged();

private:
    void applyAccess(const CalendarAccess& access);
    void setItems(QList<ReminderItem> items);
    void setListsUnreachable(bool unreachable);
    void setUnsavedCompletions(QSet<QString> ids);
    void scheduleRetry();
    QCoro::Task<> offload(std::function<void()> work);

    Clock& m_clock;
    SystemTaskLists& m_lists;
    Offload m_offload;
    std::function<bool()> m_openPrivacySettings;
    std::function<QTimeZone()> m_timeZone;
    // Made with the first read.
    std::unique_ptr<SerialQueue> m_queue;

    QList<ReminderItem> m_items;
    bool m_isAuthorized = false;
    Permissions::EventAccess m_grant = Permissions::EventAccess::None;
    bool m_hasChecked = false;
    QString m_unavailableReason;
    bool m_listsUnreachable = false;
    QSet<QString> m_unsavedCompletions;
    // The next read while lists can't be reached, and how many were tried since they last answered.
    Scheduled m_retry;
    int m_retries = 0;

    bool m_observing = false;
    QMetaObject::Connection m_changeObserver;
    // The refresh under way; replacing or clearing it cancels it.
    std::unique_ptr<CancelSource> m_loadTask;
};

} // namespace zarn
