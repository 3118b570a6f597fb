#pragma once

#include "modules/calendar/GoogleCalendarStore.h"
#include "registry/ZarnModule.h"
#include "ui/KeyedListModel.h"

#include <QLocale>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace zarn {

// The week of the Google calendars in the registry: the card (the next events, or where the
// reading stands), the page (the week by day, or the accounts and calendars with their switches)
// and the tabs beside the page title. The panel's showing and hiding only move the store's demand;
// the card and the page add themselves as viewers. The views read `face`, the store's state put
// into the texts they show, and the two lists `upcoming` and `calendars`, whose rows keep their
// delegates across reads by key.
class GoogleCalendarModule final : public ZarnModule {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // The store, for the views' demand trackers.
    Q_PROPERTY(zarn::WidgetDemandTarget* store READ demandTarget CONSTANT)
    // See describe().
    Q_PROPERTY(QVariantMap face READ face NOTIFY faceChanged)
    // The page's week: day titles (kind "day": key, title, isFirst) and events (kind "event": key
    // (the event's id), title, detail, hasTint, tint, hasLink), in order.
    Q_PROPERTY(zarn::KeyedListModel* upcoming READ upcoming CONSTANT)
    // The calendars face, each row with its key and kind: "section" (title, isFirst), "explanation",
    // "account" ("account:" and its id; title, isGoogle, isOn), "calendar" ("calendar:" and its id;
    // title, hasTint, tint, isOn, note: why it could not be read, "" when it was) and "footer"
    // (title; note: why the online-accounts settings can't open here, "" when they can).
    Q_PROPERTY(zarn::KeyedListModel* calendars READ calendars CONSTANT)
public:
    explicit GoogleCalendarModule(std::unique_ptr<GoogleCalendarStore> store, QObject* parent = nullptr);

    ModuleDescriptor descriptor() const override;
    QUrl cardView() const override;
    QUrl pageView() const override;
    QUrl headerAccessory() const override;
    // Only the store's demand moves.
    void activate() override;
    void deactivate() override;

    GoogleCalendarStore& store() const { return m_store; }
    WidgetDemandTarget* demandTarget() const { return &m_store; }
    QVariantMap face() const { return m_face; }
    KeyedListModel* upcoming() const { return m_upcoming.get(); }
    KeyedListModel* calendars() const { return m_calendars.get(); }

    // Why the desktop's online-accounts settings can't be opened here; empty when they can.
    std::function<QString()> internetAccountsUnavailable = [] { return QString(); };
    // Opens a meeting link.
    std::function<void(const QUrl&)> openUrl = {};

    // The tab bar's choice: "upcoming" or "calendars".
    Q_INVOKABLE void selectTab(const QString& tab);
    // "Choisir un compte".
    Q_INVOKABLE void showCalendars() { selectTab(QStringLiteral("calendars")); }
    Q_INVOKABLE void join(const QString& id) const;
    Q_INVOKABLE void openInCalendar(const QString& id) const;
    Q_INVOKABLE void openPrivacySettings() { m_store.openPrivacySettings(); }
    Q_INVOKABLE void openInternetAccounts() { m_store.openInternetAccounts(); }
    // A switch was flipped: `enabled` and `shown` are the opposite of what it showed.
    Q_INVOKABLE void setAccount(const QString& id, bool enabled);
    Q_INVOKABLE void setCalendar(const QString& id, bool shown) { m_store.setCalendar(id, shown); }
    // Makes the face and the lists again from the store and the current time.
    Q_INVOKABLE void refreshFace();

    // What the views show of the store at `now`, in `locale`, days read in the store's zone:
    //   phase ("reading", "noAccess", "noGoogleAccount", "ready"); badge (today's events not ended,
    //   "" when none or not ready); showsTabs; tab ("upcoming", "calendars"); upcomingCount (the
    //   events not ended, "" unless ready); nextID ("" without a next event);
    //   large: {lines (at most two lines) or hint {text, symbol}}; small: {line} or {hint} or
    //   {longText, shortText, symbol} for the two-length hint;
    //   pageFace ("reading", "noAccess", "noGoogle", "calendars", "upcoming");
    //   access: {title, message, button ("" when the reason stands in for it), symbol, action
    //   ("calendar", "settings"), reason}; noGoogle: {title, message, canChoose, reason (why the
    //   online-accounts settings can't open, "" when they can)}; isEmptyWeek;
    //   unread: "" while every chosen calendar was read, else the notice naming those that were
    //   not (the card then shows a warning, and says the week was read in part where it would say
    //   "Rien cette semaine"), or, when the last read failed as a whole, that the week shown is
    //   the last one read; unreadTitle: the empty week's title over it; noAnswer: "" unless the
    //   last read failed (the card's hint and the reading face then say so), retrying: what
    //   follows.
    // A line: id, title, whenText, countdown ("" without one), inProgress, tint (absent without one).
    static QVariantMap describe(const GoogleCalendarStore& store, const QDateTime& now, const QLocale& locale,
                                const QString& internetAccountsReason = QString());
    // The page's week rows at `now` (the filter reads `filterNow`, a second reading of the clock).
    static QList<QVariantMap> upcomingRows(const GoogleCalendarStore& store, const QDateTime& now,
                                           const QDateTime& filterNow, const QLocale& locale);
    static QList<QVariantMap> calendarRows(const GoogleCalendarStore& store,
                                           const QString& internetAccountsReason = QString());
    // The detail line of a page row: the time or "Toute la journée", "en cours" while it runs and
    // the place, joined by " · ".
    static QString detailText(const GoogleEvent& event, const QDateTime& now, const QTimeZone& zone,
                              const QLocale& locale);

signals:
    void faceChanged();

private:
    const GoogleEvent* find(const QString& id) const;

    GoogleCalendarStore& m_store;
    QVariantMap m_face;
    std::unique_ptr<KeyedListModel> m_upcoming;
    std::unique_ptr<KeyedListModel> m_calendars;
};

} // namespace zarn
