#pragma once

#include <optional>

#include "modules/countdown/CountdownStore.h"
#include "modules/month/MonthGrid.h"
#include "panel/PanelTypes.h"
#include "registry/ZarnModule.h"

#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace zarn {

class Clock;

// The countdown in the registry: the card with the name, how far the target is and the progress,
// and the page that names it, picks its day in a month grid, steps its hour and clears it. The
// views compute everything from the store and the instant their minute clock hands them.
class CountdownModule final : public ZarnModule {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(zarn::CountdownStore* store READ store CONSTANT)
    // The calendar the countdown counts in: the interface locale and this computer's zone.
    Q_PROPERTY(zarn::MonthCalendar calendar READ calendar)
    // The target's hour of day; 0 without a target.
    Q_PROPERTY(int hour READ hour NOTIFY targetChanged)
    // Whether the hour buttons can move the target: false without one, and where no earlier (later)
    // hour of its day exists, a skipped midnight included.
    Q_PROPERTY(bool canGoEarlier READ canGoEarlier NOTIFY targetChanged)
    Q_PROPERTY(bool canGoLater READ canGoLater NOTIFY targetChanged)
    // The key of the target's day; 0 without a target.
    Q_PROPERTY(int selectedKey READ selectedKey NOTIFY targetChanged)
public:
    // `calendar` 's zone and locale are those of the views; `clock` says when a day is picked.
    // Without a calendar, the system's own, in the zone the system is in at each use: a change of
    // the system's zone moves the countdown as it moves the clocks.
    CountdownModule(std::unique_ptr<CountdownStore> store, Clock& clock, std::optional<MonthCalendar> calendar = std::nullopt,
                    QObject* parent = nullptr);
    ~CountdownModule() override;

    ModuleDescriptor descriptor() const override;
    QUrl cardView() const override;
    QUrl pageView() const override;

    CountdownStore* store() const { return m_store.get(); }
    MonthCalendar calendar() const;
    int hour() const { return m_store->hour(calendar()); }
    bool canGoEarlier() const { return m_store->canStepHour(-1, calendar()); }
    bool canGoLater() const { return m_store->canStepHour(1, calendar()); }
    int selectedKey() const;

    // What the card shows at `now`: displayTitle, hasTarget, phaseText, headerDate, dateLine,
    // progress and figure {kind ("numbers", "past", "today"), big, bigUnit, small, smallUnit, text}.
    Q_INVOKABLE QVariantMap card(const QDateTime& now) const;
    // The page's line under the hour.
    Q_INVOKABLE QString summaryLine(const QDateTime& now) const;
    // The time of that hour today, as the faces write it ("14:00", "2:00 PM").
    Q_INVOKABLE QString hourLabel(int hour, const QDateTime& now) const;
    // The month of `shown` moved by `step` months; `shown` itself when the calendar can't.
    Q_INVOKABLE QDateTime shiftedMonth(const QDateTime& shown, int step) const;
    Q_INVOKABLE zarn::MonthGrid grid(const QDateTime& shown, const QDateTime& now) const;
    // "Décembre 2026".
    Q_INVOKABLE QString monthTitle(const QDateTime& shown) const;
    // The month the page opens on: the target's, else the current one.
    Q_INVOKABLE QDateTime openingMonth() const;

    Q_INVOKABLE void pickDay(const QDateTime& day);
    Q_INVOKABLE void earlier() { m_store->stepHour(-1, calendar()); }
    Q_INVOKABLE void later() { m_store->stepHour(1, calendar()); }
    Q_INVOKABLE void clear() { m_store->clear(); }

    // The header's name: the title trimmed, else "Décompte".
    static QString displayTitle(const QString& title);
    // The small card's date line: "sam. 12 déc.", then " · 14:00" unless the target is at hour 0.
    static QString dateLine(const QDateTime& target, const MonthCalendar& calendar);
    static QString summaryFor(const std::optional<QDateTime>& target, const QDateTime& now, const MonthCalendar& calendar);
    static QVariantMap figure(const CountdownPhase& phase);

    // Tells the panel that the name field gained or lost the keyboard focus.
    PanelEditingAction panelEditing;
    Q_INVOKABLE void setEditing(bool editing) { panelEditing(editing, PanelEditingHold::WhileFocused); }

signals:
    void targetChanged();

private:
    std::unique_ptr<CountdownStore> m_store;
    QPointer<Clock> m_clock;
    // The calendar given; none: the system's, kept in m_systemCalendar until the system's zone changes.
    std::optional<MonthCalendar> m_calendar;
    mutable MonthCalendar m_systemCalendar;
};

} // namespace zarn
