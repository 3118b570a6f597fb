#pragma once

#include "modules/month/MonthCalendar.h"
#include "modules/month/MonthEventReader.h"
#include "platform/Clock.h"
#include "services/Permissions.h"

#include <QList>
#include <QLocale>
#include <QMetaObject>
#include <QObject>
#include <QSet>
#include <QTimeZone>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace zarn {

class Defaults;

// The month widget's settings and busy days. The calendars are read only while a month view is
// on screen in a revealed panel: each such view is a watcher, the first one starts a read, and
// while watched the calendars' change notices (and setting changes) bring a new read 0.25 s after
// the last of a burst. A read that a newer one, turning the dots off or the last watcher leaving
// has made stale is dropped. The store never asks for calendar access. Main thread.
class MonthStore final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // The keys (year × 10000 + month × 100 + day) of the visible window's days that hold an event,
    // ascending; empty without access or with the dots off.
    Q_PROPERTY(QList<int> eventDays READ eventDayList NOTIFY eventDaysChanged)
    // The calendar access at the last read: "full", "writeOnly" or "none" ("none" before the first).
    Q_PROPERTY(QString access READ accessName NOTIFY accessChanged)
    // Why no calendar can be reached on this desktop; empty while one can, or before the first read.
    Q_PROPERTY(QString unavailableReason READ unavailableReason NOTIFY accessChanged)
    // Whether busy days are read and marked; true unless the user turned them off.
    Q_PROPERTY(bool showsEvents READ showsEvents WRITE setShowsEvents NOTIFY showsEventsChanged)
    // The first day of the week.
    Q_PROPERTY(zarn::WeekStart weekStart READ weekStart WRITE setWeekStart NOTIFY weekStartChanged)
    // The calendar the month's views count in: the interface locale, this store's zone and the
    // week start.
    Q_PROPERTY(zarn::MonthCalendar calendar READ calendar NOTIFY weekStartChanged)
    // Whether a view watches the store.
    Q_PROPERTY(bool isWatched READ isWatched NOTIFY watchersChanged)
public:
    static constexpr Duration kSettleDelay = 250ms;
    // After a failed read, the calendars are read again this much later while the month is shown,
    // as the agenda polls: a service that comes back is seen without a change to tell of it.
    static constexpr Duration kRetryAfterFailure = 15s;
    static constexpr char kShowsEventsKey[] = "widgets.month.showsEvents";
    static constexpr char kWeekStartKey[] = "widgets.month.weekStart";

    struct Dependencies {
        Clock& clock;
        // The desktop's calendars; none: no calendar can be reached.
        SystemCalendars* calendars = nullptr;
        // Where the two settings live; none keeps them in memory.
        Defaults* defaults = nullptr;
        // Makes the reader at the first read; empty: a reader on its own queue.
        std::function<std::unique_ptr<MonthEventReader>(SystemCalendars&)> makeReader = {};
        // The interface locale and the zone days are counted in.
        QLocale locale = QLocale();
        QTimeZone timeZone = QTimeZone::systemTimeZone();
    };

    explicit MonthStore(Dependencies dependencies, QObject* parent = nullptr);
    ~MonthStore() override;

    const QSet<int>& eventDays() const { return m_eventDays; }
    QList<int> eventDayList() const;
    Permissions::EventAccess access() const { return m_access; }
    QString accessName() const;
    QString unavailableReason() const { return m_unavailableReason; }
    // The calendars gave access but their service did not answer the last read: the busy days
    // are those last read. Told by accessChanged.
    bool readFailed() const { return m_readFailed; }
    // A read of the calendars' events has succeeded since the store was made: failed, the days shown
    // are those it found; never, there are none to show.
    bool hasRead() const { return m_hasRead; }
    bool showsEvents() const { return m_showsEvents; }
    void setShowsEvents(bool shows);
    WeekStart weekStart() const { return m_weekStart; }
    void setWeekStart(WeekStart start);
    MonthCalendar calendar() const { return m_calendar; }
    bool isWatched() const { return !m_watchers.isEmpty(); }
    qsizetype watcherCount() const { return m_watchers.size(); }
    qint64 generation() const { return m_generation; }
    // Whether the calendars' change notices are followed, a reader exists, a delayed read waits.
    bool isObserving() const { return bool(m_changeObserver); }
    bool hasReader() const { return m_reader != nullptr; }
    bool isRefreshPending() const { return m_pending.isPending(); }

    // A view that wants the store live comes and goes. The first one reads at once; the last one
    // leaving cancels what waits, makes a read under way stale and stops following the calendars.
    Q_INVOKABLE void addWatcher(const QUuid& watcher);
    Q_INVOKABLE void removeWatcher(const QUuid& watcher);

    // Replaces the waiting read with one after `delay` (at once for zero).
    void scheduleRefresh(Duration delay);
    // Reads the access and, with full access and the dots on, the busy days of the current month's
    // window; publishes them unless stale. Resumes once applied or dropped.
    QCoro::Task<> refresh();
    // The calendars changed: a read 0.25 s after the last notice, while watched.
    void storeDidChange();
    // The day changed under a month view: a read at once, while watched.
    Q_INVOKABLE void dayDidChange();

    // Whether the store's days were handed to it rather than read: then nothing is read. Nothing
    // sets it in this application.
    bool isInjected() const { return m_isInjected; }

signals:
    void eventDaysChanged();
    void accessChanged();
    void showsEventsChanged();
    void weekStartChanged();
    void watchersChanged();

private:
    void setEventDays(const QSet<int>& days);
    void applyAccess(const CalendarAccess& access, bool readFailed = false);
    void observeStoreChanges();
    void stopObserving();
    void raiseGeneration() { ++m_generation; }

    Clock& m_clock;
    SystemCalendars* m_calendars;
    Defaults* m_defaults;
    std::function<std::unique_ptr<MonthEventReader>(SystemCalendars&)> m_makeReader;
    QLocale m_locale;
    QTimeZone m_zone;

    QSet<int> m_eventDays;
    Permissions::EventAccess m_access = Permissions::EventAccess::None;
    QString m_unavailableReason;
    bool m_readFailed = false;
    bool m_hasRead = false;
    bool m_showsEvents = true;
    WeekStart m_weekStart = WeekStart::System;
    MonthCalendar m_calendar;
    std::unique_ptr<MonthEventReader> m_reader;
    QMetaObject::Connection m_changeObserver;
    Scheduled m_pending;
    qint64 m_generation = 0;
    QSet<QUuid> m_watchers;
    bool m_isInjected = false;
};

} // namespace zarn
