#pragma once

#include "modules/month/MonthCalendar.h"
#include "modules/month/MonthGrid.h"
#include "modules/month/MonthStore.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QUuid>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace zarn {

// Where the pieces of a day cell go, from the cell's width w and height h and the font size f:
// the pill (today's fill, the selection ring, the hover fill) is `pillWidth` × `pillHeight`
// centred; the event dot, `dot` across, sits `dotX`, `dotY` from the cell's centre (y down): under
// the number inside the pill in a tall cell (h ≥ 2.1 f), else beside the pill's right edge, raised.
struct MonthCellGeometry {
    Q_GADGET
    QML_VALUE_TYPE(monthCellGeometry)
    Q_PROPERTY(double side MEMBER side CONSTANT)
    Q_PROPERTY(double pillHeight MEMBER pillHeight CONSTANT)
    Q_PROPERTY(double pillWidth MEMBER pillWidth CONSTANT)
    Q_PROPERTY(double dot MEMBER dot CONSTANT)
    Q_PROPERTY(bool isTall MEMBER isTall CONSTANT)
    Q_PROPERTY(double dotX MEMBER dotX CONSTANT)
    Q_PROPERTY(double dotY MEMBER dotY CONSTANT)
public:
    double side = 0;
    double pillHeight = 0;
    double pillWidth = 0;
    double dot = 0;
    bool isTall = false;
    double dotX = 0;
    double dotY = 0;

    static MonthCellGeometry of(double width, double height, double fontSize);
};

// The month grid for views: the grid, the week and the day keys of a calendar, the cells' geometry
// and their spoken labels. The countdown's date picker uses it as the month's own views do.
class MonthGrids : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // The month that holds `date`, `today` counting as today.
    Q_INVOKABLE static zarn::MonthGrid grid(const QDateTime& date, const QDateTime& today,
                                            const zarn::MonthCalendar& calendar);
    // The week that holds `date`: a list of monthDay values.
    Q_INVOKABLE static QVariantList week(const QDateTime& date, const QDateTime& today,
                                         const zarn::MonthCalendar& calendar);
    Q_INVOKABLE static int dayKey(const QDateTime& date, const zarn::MonthCalendar& calendar);
    Q_INVOKABLE static zarn::MonthCellGeometry cellGeometry(double width, double height, double fontSize);
    // The day as a screen reader says it, in the interface locale and the system's zone: the
    // weekday, the day and the month in full.
    Q_INVOKABLE static QString dayLabel(const QDateTime& date);
    // A calendar in the default locale and the system's zone, with the first weekday of `start`.
    Q_INVOKABLE static zarn::MonthCalendar calendar(zarn::WeekStart start = WeekStart::System);
};

// The month's texts, written in the calendar's locale and zone.
class MonthTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // "Décembre": the month's full name, capitalised.
    Q_INVOKABLE static QString monthName(const QDateTime& now, const zarn::MonthCalendar& calendar);
    // "Déc.": the abbreviated name, capitalised.
    Q_INVOKABLE static QString shortMonthName(const QDateTime& now, const zarn::MonthCalendar& calendar);
    // "2026".
    Q_INVOKABLE static QString year(const QDateTime& now, const zarn::MonthCalendar& calendar);
    // "12": the day of the month.
    Q_INVOKABLE static QString dayNumber(const QDateTime& now, const zarn::MonthCalendar& calendar);
    // "samedi": the weekday's full name as the locale writes it.
    Q_INVOKABLE static QString weekdayName(const QDateTime& now, const zarn::MonthCalendar& calendar);
    // "Semaine 50", by the calendar's week rules.
    Q_INVOKABLE static QString weekText(const QDateTime& now, const zarn::MonthCalendar& calendar);
    // "Décembre 2026": the page's title.
    Q_INVOKABLE static QString title(const QDateTime& now, const zarn::MonthCalendar& calendar);
};

// A month view's link to the store: its one watcher identity for the view's whole life, added by
// `start` and removed by `stop` (the view's PageActivity calls them) and, at the latest, when the
// view goes, so that a page torn down with the panel never stays a watcher. It also watches the
// day under the view: when the key of `now`'s day changes (not when it is first known), it asks
// the store for a read at once, which the store does only while watched.
//     MonthViewWatch { id: watch; store: module.store; now: clock.now }
//     PageActivity { onStart: watch.start(); onStop: watch.stop() }
class MonthViewWatch : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zarn::MonthStore* store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QDateTime now READ now WRITE setNow NOTIFY nowChanged)
    // The key of `now`'s day in the store's calendar; 0 until both are known.
    Q_PROPERTY(int dayKey READ dayKey NOTIFY dayKeyChanged)
    // Whether the view is among the store's watchers.
    Q_PROPERTY(bool isWatching READ isWatching NOTIFY isWatchingChanged)
public:
    explicit MonthViewWatch(QObject* parent = nullptr);
    ~MonthViewWatch() override;

    MonthStore* store() const { return m_store; }
    void setStore(MonthStore* store);
    QDateTime now() const { return m_now; }
    void setNow(const QDateTime& now);
    int dayKey() const { return m_dayKey; }
    bool isWatching() const { return m_isWatching; }
    QUuid watcher() const { return m_watcher; }

    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();

signals:
    void storeChanged();
    void nowChanged();
    void dayKeyChanged();
    void isWatchingChanged();

private:
    void update();

    QPointer<MonthStore> m_store;
    const QUuid m_watcher = QUuid::createUuid();
    bool m_isWatching = false;
    QDateTime m_now;
    int m_dayKey = 0;
};

} // namespace zarn
