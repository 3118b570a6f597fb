#pragma once

#include "modules/calendar/CalendarStore.h"
#include "registry/ZarnModule.h"

#include <QLocale>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace zarn {

// Today's agenda in the registry: the card with what is left of the day and the page with every
// appointment of the window, both drawn from the application's one calendar store, which the
// module starts while the panel is shown. The views read `face`: the store's state put into the
// texts they show, as seen at the moment it was made (a change of the store, or the panel showing).
class CalendarModule final : public ZarnModule {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // See describe().
    Q_PROPERTY(QVariantMap face READ face NOTIFY faceChanged)
public:
    // Opens a link in the desktop's handler for it.
    using OpenUrl = std::function<void(const QUrl&)>;

    explicit CalendarModule(CalendarStore& store, OpenUrl openUrl = {}, QObject* parent = nullptr);

    ModuleDescriptor descriptor() const override;
    QUrl cardView() const override;
    QUrl pageView() const override;
    void activate() override;
    void deactivate() override;

    CalendarStore& store() const { return m_store; }
    QVariantMap face() const { return m_face; }

    // Joins the meeting of the appointment with this id; nothing without a meeting link.
    Q_INVOKABLE void join(const QString& id) const;
    // Asks the desktop to show the appointment in its calendar application.
    Q_INVOKABLE void openInCalendar(const QString& id) const;
    // The access buttons of the page.
    Q_INVOKABLE void requestAccess();
    Q_INVOKABLE void openPrivacySettings();
    // Makes the face again from the store and the current time.
    Q_INVOKABLE void refreshFace();

    // What the views show of the store at `now`, in `locale`, times read in `zone`:
    //   isAuthorized, hasChecked, grant ("full", "writeOnly", "none"), reason (why no calendar can
    //   be reached, "" otherwise);
    //   badge: the count of every appointment held, "" without access or without appointments;
    //   lines: the card's first two appointments not yet ended; cardHint: {text, symbol} when the
    //   card shows a hint in place of lines (large face), smallHint likewise for the small face,
    //   small: the current or next appointment's line, absent without one; currentID its id ("");
    //   pageFace: "access", "empty" or "list"; ids: the appointments' ids in order, joined;
    //   access: {title, explanation, button ("" for none), symbol, action ("ask", "settings")};
    //   rows: every appointment.
    // A line or row: id, title, timeText, relativeText, inProgress, tint (a colour, absent without
    // one), hasLink, detail (the location as "· place" when shown, else "").
    static QVariantMap describe(const CalendarStore& store, const QDateTime& now, const QLocale& locale,
                                const QTimeZone& zone = QTimeZone::systemTimeZone());

signals:
    void faceChanged();

private:
    const Appointment* find(const QString& id) const;

    CalendarStore& m_store;
    OpenUrl m_openUrl;
    QVariantMap m_face;
};

} // namespace zarn
