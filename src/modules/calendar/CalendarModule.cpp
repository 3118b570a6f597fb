/*
 * Puts the calendar store's state into one map of ready-made texts, the face, and passes the
 * user's actions back to the store or to the link opener. A store signal, or the panel showing,
 * leads to refreshFace, which has describe build a whole new face and announces it only when it
 * differs. describe reads nothing but its arguments, so a given store, moment, locale and zone
 * settle the result. Rows carry the appointment's id, and join and openInCalendar look that id up
 * again in the store's current list.
 */
#include "modules/calendar/CalendarModule.h"

#include <QCoreApplication>
#include <QDesktopServices>

namespace zarn {

namespace {

// Looks up at run time what QT_TRANSLATE_NOOP marks for extraction, so the context must be
// "Calendar" in both places or the French source text is shown.
QString trCalendar(const char* text) { return QCoreApplication::translate("Calendar", text); }

// One map for a card line, the small face and a page row alike. The place goes into detail only
// when there is no meeting link: with both, hasLink is true and detail is empty.
QVariantMap lineOf(const Appointment& appointment, const QDateTime& now, const QLocale& locale, const QTimeZone& zone)
{
    QVariantMap line{
        {QStringLiteral("id"), appointment.id},
        {QStringLiteral("title"), appointment.title},
        {QStringLiteral("timeText"), appointment.timeText(locale, zone)},
        {QStringLiteral("relativeText"), appointment.relativeText(now)},
        {QStringLiteral("inProgress"), appointment.isInProgress(now)},
        {QStringLiteral("hasLink"), appointment.meetingURL.has_value()},
        {QStringLiteral("detail"), !appointment.meetingURL && !appointment.location.isEmpty()
                                       ? trCalendar(QT_TRANSLATE_NOOP("Calendar", "· %1")).arg(appointment.location)
                                       : QString()},
    };
    // Left out rather than set to an empty value, so a view can tell "no colour" by the missing
    // key.
    if (appointment.tint)
        line[QStringLiteral("tint")] = *appointment.tint;
    return line;
}

QVariantMap hint(const QString& text, const char* symbol)
{
    return {{QStringLiteral("text"), text}, {QStringLiteral("symbol"), QString::fromLatin1(symbol)}};
}

} // namespace

// An empty openUrl falls back to the desktop's own handler, so m_openUrl can be called without a
// test. The store is held by reference and must outlive the module.
CalendarModule::CalendarModule(CalendarStore& store, OpenUrl openUrl, QObject* parent)
    : ZarnModule(parent),
      m_store(store),
      m_openUrl(openUrl ? std::move(openUrl) : OpenUrl([](const QUrl& url) { QDesktopServices::openUrl(url); }))
{
    // The loop needs signals of one type, here without arguments. The store sets its fields before
    // it emits, so the first signal of an outcome already gives the complete face, and the
    // following ones usually find it unchanged.
    for (auto signal : {&CalendarStore::appointmentsChanged, &CalendarStore::isAuthorizedChanged,
                        &CalendarStore::grantChanged, &CalendarStore::hasCheckedChanged,
                        &CalendarStore::unavailableReasonChanged, &CalendarStore::readFailedChanged})
        connect(&m_store, signal, this, &CalendarModule::refreshFace);
    // Gives the views a complete face before the store has read anything.
    refreshFace();
}

ModuleDescriptor CalendarModule::descriptor() const
{
    return {
        .id = QStringLiteral("calendar"),
        // Titles of the registry's modules share one translation context.
        .title = QCoreApplication::translate("Modules", "Agenda"),
        .subtitle = QCoreApplication::translate("Modules", "Aujourd'hui"),
        .symbolName = QStringLiteral("calendar"),
        .shade = ModuleShade::Light,
        .isExpandable = true,
        .placement = ModulePlacement::Card,
        .tile = TileSize::Small,
        .preferredHeight = 168,
        .isDefaultOnHome = true,
    };
}

QUrl CalendarModule::cardView() const { return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Calendar/CalendarCard.qml")); }

QUrl CalendarModule::pageView() const { return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Calendar/CalendarDetail.qml")); }

void CalendarModule::activate()
{
    // The panel draws the card again as it shows: its times are seen from now.
    refreshFace();
    // Begins a read whose outcome comes back through the store's signals; the face made above
    // shows the last outcome until then.
    m_store.start();
}

void CalendarModule::deactivate() { m_store.stop(); }

// The pointer leads into the store's own list and holds only until that list is replaced, so
// callers use it at once and don't keep it. An id that has left the list gives null, and the
// action does nothing.
const Appointment* CalendarModule::find(const QString& id) const
{
    for (const Appointment& appointment : m_store.appointments()) {
        if (appointment.id == id)
            return &appointment;
    }
    return nullptr;
}

void CalendarModule::join(const QString& id) const
{
    if (const Appointment* appointment = find(id); appointment && appointment->meetingURL)
        m_openUrl(*appointment->meetingURL);
}

void CalendarModule::openInCalendar(const QString& id) const
{
    if (const Appointment* appointment = find(id)) {
        const QUrl link = appointment->calendarLink();
        if (link.isValid())
            m_openUrl(link);
    }
}

void CalendarModule::requestAccess() { m_store.requestAccess(); }

void CalendarModule::openPrivacySettings() { m_store.openPrivacySettings(); }

void CalendarModule::refreshFace()
{
    QVariantMap face = describe(m_store, m_store.now(), QLocale(), m_store.timeZone());
    // Spares the views a redraw when no text has changed. The store signals only fields that
    // differ, so a poll that finds the same appointments does not bring "dans 5 min" up to date:
    // that takes a call to this method.
    if (face == m_face)
        return;
    m_face = std::move(face);
    emit faceChanged();
}

QVariantMap CalendarModule::describe(const CalendarStore& store, const QDateTime& now, const QLocale& locale,
                                     const QTimeZone& zone)
{
    QVariantMap face;
    const bool authorized = store.isAuthorized();
    const QList<Appointment>& appointments = store.appointments();
    face[QStringLiteral("isAuthorized")] = authorized;
    face[QStringLiteral("hasChecked")] = store.hasChecked();
    face[QStringLiteral("grant")] = Permissions::toRaw(store.grant());
    face[QStringLiteral("reason")] = store.unavailableReason();
    // Counts appointments that ended within the look-back too: with one just over and two to come
    // it shows 3, while the card lists 2.
    face[QStringLiteral("badge")] = authorized && !appointments.isEmpty() ? locale.toString(appointments.size()) : QString();

    // The card.
    // Where no calendar can be reached there is nothing to allow: the card says why instead.
    const QString waitingText = !store.hasChecked()                     ? trCalendar(QT_TRANSLATE_NOOP("Calendar", "Lecture…"))
                                : !store.unavailableReason().isEmpty() ? store.unavailableReason()
                                                                       : trCalendar(QT_TRANSLATE_NOOP("Calendar", "Autoriser"));
    // The text above tests hasChecked first because the reason is also empty before the first
    // outcome; otherwise the card would offer access while the first read is still running.
    const QVariantMap waiting = hint(waitingText, "calendar.badge.clock");
    const QVariantMap nothingLeft = hint(trCalendar(QT_TRANSLATE_NOOP("Calendar", "Plus rien aujourd'hui")), "checkmark.circle");
    // The calendars are listed but their service does not answer: nothing read is not an empty day.
    const bool unreachable = authorized && store.readFailed();
    const QVariantMap notAnswering =
        hint(trCalendar(QT_TRANSLATE_NOOP("Calendar", "Agenda injoignable")), "calendar.badge.exclamationmark");
    // The small slot holds a dozen letters beside the symbol: a long reason was cut to "Aucun agend…".
    const QVariantMap smallWaiting =
        store.hasChecked() && !store.unavailableReason().isEmpty()
            ? hint(trCalendar(QT_TRANSLATE_NOOP("Calendar", "Indisponible")), "calendar.badge.clock")
            : waiting;
    const QVariantMap smallNotAnswering =
        hint(trCalendar(QT_TRANSLATE_NOOP("Calendar", "Injoignable")), "calendar.badge.exclamationmark");
    QVariantList lines;
    // The list is in ascending start, so the first two not yet over are the next to matter. At
    // 10:00, with ends at 9:50, 10:30, 15:00 and 17:00, the first is skipped and the next two are
    // taken.
    for (const Appointment& appointment : appointments) {
        if (lines.size() == 2)
            break;
        if (appointment.end > now)
            lines.append(lineOf(appointment, now, locale, zone));
    }
    face[QStringLiteral("lines")] = authorized ? lines : QVariantList();
    // A hint is set only when no line can be shown. With access, a failed read must be told apart
    // from a finished day, or the card would claim that nothing is left.
    if (!authorized)
        face[QStringLiteral("cardHint")] = waiting;
    else if (lines.isEmpty())
        face[QStringLiteral("cardHint")] = unreachable ? notAnswering : nothingLeft;
    // What is in progress wins over what comes next: an all-day appointment of today is chosen
    // before a meeting at 14:00 that has not started.
    const std::optional<Appointment> current = authorized ? store.currentOrNext(now) : std::nullopt;
    if (current)
        face[QStringLiteral("small")] = lineOf(*current, now, locale, zone);
    else
        face[QStringLiteral("smallHint")] = !authorized ? smallWaiting : unreachable ? smallNotAnswering : nothingLeft;
    face[QStringLiteral("currentID")] = current ? current->id : QString();

    // The page.
    face[QStringLiteral("pageFace")] = !authorized                           ? QStringLiteral("access")
                                       : appointments.isEmpty() && unreachable ? QStringLiteral("unreachable")
                                       : appointments.isEmpty()                ? QStringLiteral("empty")
                                                                               : QStringLiteral("list");
    // Above the last list read, while the service does not answer.
    face[QStringLiteral("notice")] =
        unreachable && !appointments.isEmpty()
            ? trCalendar(QT_TRANSLATE_NOOP("Calendar", "Le service des agendas ne répond pas : voici les rendez-vous lus avant."))
            : QString();
    QVariantMap access;
    // Tested first, though it cannot meet the write-only case: unreachable requires full access.
    if (unreachable) {
        // Access is not what is missing: no button could help, the service comes back on its own.
        access = {{QStringLiteral("title"), trCalendar(QT_TRANSLATE_NOOP("Calendar", "Le service des agendas ne répond pas."))},
                  {QStringLiteral("explanation"),
                   trCalendar(QT_TRANSLATE_NOOP("Calendar", "Vos agendas sont listés, mais le service qui lit leurs rendez-vous est injoignable. Ils "
                                                            "s'afficheront ici dès qu'il répondra."))},
                  {QStringLiteral("button"), QString()},
                  {QStringLiteral("symbol"), QString()},
                  {QStringLiteral("action"), QString()}};
    } else if (store.grant() == Permissions::EventAccess::WriteOnly) {
        access = {{QStringLiteral("title"), trCalendar(QT_TRANSLATE_NOOP("Calendar", "Zarn+ ne peut qu'ajouter à votre agenda."))},
                  {QStringLiteral("explanation"),
                   trCalendar(QT_TRANSLATE_NOOP("Calendar", "Le système lui a donné « Ajouter seulement ». Passez-le sur « Accès complet » pour voir vos "
                      "rendez-vous ici."))},
                  {QStringLiteral("button"), trCalendar(QT_TRANSLATE_NOOP("Calendar", "Ouvrir les Paramètres"))},
                  {QStringLiteral("symbol"), QStringLiteral("gear")},
                  {QStringLiteral("action"), QStringLiteral("settings")}};
    } else {
        // Where the calendars cannot be reached at all, a button could not help: the reason says why.
        const bool unavailable = !store.unavailableReason().isEmpty();
        // Also filled with full access and a service that answers; pageFace then says "list" or
        // "empty". When a reason is set only the button's text is emptied, while symbol and action
        // keep their values, so the empty button is the sign that there is nothing to press.
        access = {{QStringLiteral("title"), trCalendar(QT_TRANSLATE_NOOP("Calendar", "Zarn+ n'a pas accès à votre agenda."))},
                  {QStringLiteral("explanation"),
                   unavailable ? store.unavailableReason()
                               : trCalendar(QT_TRANSLATE_NOOP("Calendar", "Rien n'en sort : vos rendez-vous sont lus pour être affichés ici, et nulle part "
                                    "ailleurs."))},
                  {QStringLiteral("button"), unavailable ? QString() : trCalendar(QT_TRANSLATE_NOOP("Calendar", "Autoriser"))},
                  {QStringLiteral("symbol"), QStringLiteral("lock.open")},
                  {QStringLiteral("action"), QStringLiteral("ask")}};
    }
    face[QStringLiteral("access")] = access;
    QVariantList rows;
    QStringList ids;
    for (const Appointment& appointment : appointments) {
        // Unlike the card's lines, rows are neither limited to two nor stripped of appointments
        // already over.
        rows.append(lineOf(appointment, now, locale, zone));
        ids.append(appointment.id);
    }
    face[QStringLiteral("rows")] = rows;
    // One string that changes when an appointment comes, goes or moves, but not when only its
    // title or relative time does.
    face[QStringLiteral("ids")] = ids.join(u'\n');
    return face;
}

} // namespace zarn
