/*
 * Presents the state of a GoogleCalendarStore to the QML card and page, and passes the user's
 * actions back to it. The store's change signals lead to refreshFace(), which rebuilds three
 * things from the store: the face map made by describe(), the rows of the week and the rows of the
 * calendars list. The functions that build them work only from their arguments, while the module
 * keeps the last face to tell whether anything changed. Actions arrive as identifiers, are looked
 * up in the store's present lists, and do nothing when the item is gone.
 */
#include "modules/calendar/GoogleCalendarModule.h"

#include "platform/LocaleFormats.h"

#include <QCoreApplication>

namespace zarn {

namespace {

// The symbol goes through fromLatin1(), so its name must stay within Latin-1; the text may hold
// any character.
QVariantMap hint(const QString& text, const char* symbol)
{
    return {{QStringLiteral("text"), text}, {QStringLiteral("symbol"), QString::fromLatin1(symbol)}};
}

// An absent countdown becomes an empty string, but an absent colour leaves the "tint" key out
// altogether, so a reader has to test for the key. The rows of upcomingRows() differ: they carry
// "hasTint" beside the colour.
QVariantMap lineOf(const GoogleEvent& event, const QDateTime& now, const QTimeZone& zone, const QLocale& locale)
{
    QVariantMap line{
        {QStringLiteral("id"), event.id},
        {QStringLiteral("title"), event.title},
        {QStringLiteral("whenText"), event.whenText(now, zone, locale)},
        {QStringLiteral("countdown"), event.countdownText(now).value_or(QString())},
        {QStringLiteral("inProgress"), event.isInProgress(now)},
    };
    if (event.tint)
        line[QStringLiteral("tint")] = *event.tint;
    return line;
}

// There is no default case, so that a compiler which checks switches can point out a phase added
// later. Ready leaves the switch and takes the last return.
QString phaseName(GoogleCalendarStore::Phase phase)
{
    switch (phase) {
    case GoogleCalendarStore::Phase::Reading:
        return QStringLiteral("reading");
    case GoogleCalendarStore::Phase::NoAccess:
        return QStringLiteral("noAccess");
    case GoogleCalendarStore::Phase::NoGoogleAccount:
        return QStringLiteral("noGoogleAccount");
    case GoogleCalendarStore::Phase::Ready:
        break;
    }
    return QStringLiteral("ready");
}

// The chosen tab counts only once calendars can be read. While reading or without access the page
// shows that state whatever the tab, and the tab takes effect again afterwards.
QString pageFace(const GoogleCalendarStore& store)
{
    const bool calendarsTab = store.tab() == GoogleCalendarStore::Tab::Calendars;
    switch (store.phase()) {
    case GoogleCalendarStore::Phase::Reading:
        return QStringLiteral("reading");
    case GoogleCalendarStore::Phase::NoAccess:
        return QStringLiteral("noAccess");
    case GoogleCalendarStore::Phase::NoGoogleAccount:
        // Accounts that are all switched off can still be reached through the tab.
        return calendarsTab && !store.accounts().isEmpty() ? QStringLiteral("calendars") : QStringLiteral("noGoogle");
    case GoogleCalendarStore::Phase::Ready:
        break;
    }
    return calendarsTab ? QStringLiteral("calendars") : QStringLiteral("upcoming");
}

} // namespace

// The module takes the store over: release() gives up the unique_ptr's hold, and setParent() in
// the body makes the module its QObject parent, which deletes it. The store must not be null,
// because it is dereferenced at once to bind the reference.
GoogleCalendarModule::GoogleCalendarModule(std::unique_ptr<GoogleCalendarStore> store, QObject* parent)
    : ZarnModule(parent),
      m_store(*store.release()),
      m_upcoming(std::make_unique<KeyedListModel>(
          QByteArrayList{"key", "kind", "title", "isFirst", "detail", "tint", "hasTint", "hasLink"}, "key")),
      m_calendars(std::make_unique<KeyedListModel>(
          QByteArrayList{"key", "kind", "title", "isFirst", "isGoogle", "isOn", "tint", "hasTint", "note"}, "key"))
{
    m_store.setParent(this);
    // The braced list needs one common pointer type, so only signals with the same signature can
    // join it. A store signal left out would leave the face and the lists as they were until the
    // next refresh.
    for (auto changed : {&GoogleCalendarStore::accessChanged, &GoogleCalendarStore::canAskChanged,
                         &GoogleCalendarStore::unavailableReasonChanged, &GoogleCalendarStore::hasCheckedChanged,
                         &GoogleCalendarStore::accountsChanged, &GoogleCalendarStore::eventsChanged,
                         &GoogleCalendarStore::tabChanged, &GoogleCalendarStore::readFailedChanged,
                         &GoogleCalendarStore::applied})
        connect(&m_store, changed, this, &GoogleCalendarModule::refreshFace);
    // Gives the face and both models their content before the first signal arrives.
    refreshFace();
}

// The texts are translated at each call, so a call made after a change of language gives the new
// one.
ModuleDescriptor GoogleCalendarModule::descriptor() const
{
    return {
        .id = QStringLiteral("googlecalendar"),
        // Titles of the registry's modules share one translation context.
        .title = QCoreApplication::translate("Modules", "Google Agenda"),
        .subtitle = QCoreApplication::translate("Modules", "Cette semaine"),
        .symbolName = QStringLiteral("calendar"),
        .shade = ModuleShade::Light,
        .isExpandable = true,
        .placement = ModulePlacement::Card,
        .tile = TileSize::Small,
        .preferredHeight = 168,
        .isDefaultOnHome = false,
    };
}

// The three view addresses point into the application's resources. They are plain strings, so
// moving a QML file does not break the build; the view fails to load at run time instead.
QUrl GoogleCalendarModule::cardView() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Calendar/GoogleCalendarCard.qml"));
}

QUrl GoogleCalendarModule::pageView() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Calendar/GoogleCalendarPage.qml"));
}

QUrl GoogleCalendarModule::headerAccessory() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Calendar/GoogleCalendarTabsAccessory.qml"));
}

void GoogleCalendarModule::activate()
{
    // The times and counts are seen from now as the panel shows.
    refreshFace();
    // Comes after the refresh, so the face is already up to date when the store learns that the
    // panel is open.
    m_store.setPanelOpen(true);
}

void GoogleCalendarModule::deactivate() { m_store.setPanelOpen(false); }

// Uses the same two names as the face's "tab" entry. Text other than "calendars" selects the
// upcoming tab.
void GoogleCalendarModule::selectTab(const QString& tab)
{
    m_store.setTab(tab == u"calendars" ? GoogleCalendarStore::Tab::Calendars : GoogleCalendarStore::Tab::Upcoming);
}

// The id includes the start, so this finds one occurrence of a repeating event and not just the
// first of the series. The callers use the pointer at once and don't keep it, since a later read
// may replace the events.
const GoogleEvent* GoogleCalendarModule::find(const QString& id) const
{
    for (const GoogleEvent& event : m_store.events())
        if (event.id == id)
            return &event;
    return nullptr;
}

void GoogleCalendarModule::join(const QString& id) const
{
    // The row may be older than the store's events, the event may have no meeting link, and the
    // hook may not be set: in each case the click does nothing.
    if (const GoogleEvent* event = find(id); event && event->meetingURL && openUrl)
        openUrl(*event->meetingURL);
}

void GoogleCalendarModule::openInCalendar(const QString& id) const
{
    if (const GoogleEvent* event = find(id))
        m_store.openInCalendar(*event);
}

void GoogleCalendarModule::setAccount(const QString& id, bool enabled)
{
    for (const GoogleCalendarAccount& account : m_store.accounts()) {
        if (account.id == id) {
            // Returning straight after the change matters: the call may change the accounts the
            // loop is walking, and `account` refers to one of them.
            m_store.setAccount(account, enabled);
            return;
        }
    }
}

// Runs on each connected store signal and when the panel shows. The face and the rows share one
// `now`, so the day headings and the card agree on what today is, even when the refresh falls at
// midnight.
void GoogleCalendarModule::refreshFace()
{
    const QDateTime now = m_store.now();
    const QLocale locale;
    const QString accountsReason = internetAccountsUnavailable ? internetAccountsUnavailable() : QString();
    QVariantMap face = describe(m_store, now, locale, accountsReason);
    // The list reads the clock twice: once for its days and rows, once for what has ended.
    m_upcoming->setRows(upcomingRows(m_store, now, m_store.now(), locale));
    m_calendars->setRows(calendarRows(m_store, accountsReason));
    // The models were filled before this test because rows can change while the face doesn't: a
    // new location for the third event shows in the list only. Equal faces send no signal, which
    // spares the views a needless update.
    if (face == m_face)
        return;
    // Stored before the signal, so a slot that reads the face gets the new one.
    m_face = std::move(face);
    emit faceChanged();
}

// The parts that apply are joined in a fixed order: the start or the all-day text, "en cours"
// while running, then the place. A running event with a location could read "14:00 · en cours ·
// Salle 2". The day is left to the heading above the row.
QString GoogleCalendarModule::detailText(const GoogleEvent& event, const QDateTime& now, const QTimeZone& zone,
                                         const QLocale& locale)
{
    QStringList parts{event.isAllDay ? googleCalendarText(QT_TRANSLATE_NOOP("GoogleCalendar", "Toute la journée")) : formatSkeleton(event.start, locale, "jm", zone)};
    if (event.isInProgress(now))
        parts.append(googleCalendarText(QT_TRANSLATE_NOOP("GoogleCalendar", "en cours")));
    if (!event.location.isEmpty())
        parts.append(event.location);
    return parts.join(QStringLiteral(" · "));
}

// `now` decides the days and the wording, `filterNow` only what has ended. An event whose end
// equals `filterNow` is dropped, in line with isInProgress(), which counts the end as outside. The
// store's order is kept, and groupByDay() depends on it.
QList<QVariantMap> GoogleCalendarModule::upcomingRows(const GoogleCalendarStore& store, const QDateTime& now,
                                                      const QDateTime& filterNow, const QLocale& locale)
{
    QList<GoogleEvent> kept;
    for (const GoogleEvent& event : store.events())
        if (event.end > filterNow)
            kept.append(event);
    const QTimeZone zone = store.timeZone();
    QList<QVariantMap> rows;
    for (const GoogleEvent::DayGroup& group : GoogleEvent::groupByDay(kept, now, zone)) {
        // The prefix keeps the headings' keys apart from the event ids in the same model.
        // `isFirst` is worked out before the row is appended, so it is true for the first heading
        // alone.
        rows.append({{QStringLiteral("key"), QStringLiteral("day:") + group.day.toString(Qt::ISODate)},
                     {QStringLiteral("kind"), QStringLiteral("day")},
                     {QStringLiteral("title"), GoogleEvent::dayTitle(group.day, now, zone, locale)},
                     {QStringLiteral("isFirst"), rows.isEmpty()}});
        for (const GoogleEvent& event : group.events) {
            // The colour is filled even when there is none, with an invalid QColor, so "hasTint"
            // has to be read first.
            rows.append({{QStringLiteral("key"), event.id},
                         {QStringLiteral("kind"), QStringLiteral("event")},
                         {QStringLiteral("title"), event.title},
                         {QStringLiteral("detail"), detailText(event, now, zone, locale)},
                         {QStringLiteral("hasTint"), event.tint.has_value()},
                         {QStringLiteral("tint"), event.tint.value_or(QColor())},
                         {QStringLiteral("hasLink"), event.meetingURL.has_value()}});
        }
    }
    return rows;
}

QList<QVariantMap> GoogleCalendarModule::calendarRows(const GoogleCalendarStore& store,
                                                      const QString& internetAccountsReason)
{
    QList<QVariantMap> rows;
    // Must be called before the accounts of its section, since rows appear in the order they are
    // appended. The first section made, whichever it is, gets `isFirst`.
    const auto section = [&](const QString& id, const QString& title) {
        rows.append({{QStringLiteral("key"), id},
                     {QStringLiteral("kind"), QStringLiteral("section")},
                     {QStringLiteral("title"), title},
                     {QStringLiteral("isFirst"), rows.isEmpty()}});
    };
    const auto block = [&](const GoogleCalendarAccount& account) {
        // The prefixes "account:" and "calendar:" keep an account and a calendar with the same
        // identifier from sharing a key.
        rows.append({{QStringLiteral("key"), QStringLiteral("account:") + account.id},
                     {QStringLiteral("kind"), QStringLiteral("account")},
                     {QStringLiteral("title"), account.title},
                     {QStringLiteral("isGoogle"), account.isDetectedGoogle},
                     {QStringLiteral("isOn"), account.isEnabled}});
        // A switched-off account keeps its own row, from which it can be switched on again, but
        // its calendars are not listed.
        if (!account.isEnabled)
            return;
        for (const GoogleCalendarInfo& calendar : account.calendars) {
            rows.append({{QStringLiteral("key"), QStringLiteral("calendar:") + calendar.id},
                         {QStringLiteral("kind"), QStringLiteral("calendar")},
                         {QStringLiteral("title"), calendar.title},
                         {QStringLiteral("isOn"), calendar.isShown},
                         {QStringLiteral("hasTint"), calendar.tint.has_value()},
                         {QStringLiteral("tint"), calendar.tint.value_or(QColor())},
                         {QStringLiteral("note"), calendar.problem}});
        }
    };
    QList<GoogleCalendarAccount> google;
    for (const GoogleCalendarAccount& account : store.accounts())
        if (account.isDetectedGoogle)
            google.append(account);
    const QList<GoogleCalendarAccount> others = store.otherAccounts();
    if (!google.isEmpty()) {
        section(QStringLiteral("section:google"), googleCalendarText(QT_TRANSLATE_NOOP("GoogleCalendar", "Comptes Google")));
        for (const GoogleCalendarAccount& account : std::as_const(google))
            block(account);
    }
    // Heading and explanation appear only when there is an account below them to switch on.
    if (!others.isEmpty()) {
        section(QStringLiteral("section:others"), googleCalendarText(QT_TRANSLATE_NOOP("GoogleCalendar", "Autres comptes")));
        rows.append({{QStringLiteral("key"), QStringLiteral("explanation")},
                     {QStringLiteral("kind"), QStringLiteral("explanation")},
                     {QStringLiteral("title"),
                      googleCalendarText(QT_TRANSLATE_NOOP("GoogleCalendar", "Un compte Google Workspace porte parfois un autre nom : activez-le ici."))}});
        for (const GoogleCalendarAccount& account : others)
            block(account);
    }
    // Where the desktop has no online-accounts settings, the button could not help: the reason
    // stands in its place.
    rows.append({{QStringLiteral("key"), QStringLiteral("footer")},
                 {QStringLiteral("kind"), QStringLiteral("footer")},
                 {QStringLiteral("title"), googleCalendarText(QT_TRANSLATE_NOOP("GoogleCalendar", "Comptes Internet…"))},
                 {QStringLiteral("note"), internetAccountsReason}});
    // The footer is appended in any case, so the list is never empty; without accounts it is the
    // only row.
    return rows;
}

// Builds the whole face anew and leaves the store untouched. Card and page entries are filled
// together, whichever is on screen, and refreshFace() compares the result with the last one, so a
// value that differs at each call would send a change signal every time.
QVariantMap GoogleCalendarModule::describe(const GoogleCalendarStore& store, const QDateTime& now,
                                           const QLocale& locale, const QString& internetAccountsReason)
{
    using Phase = GoogleCalendarStore::Phase;
    const Phase phase = store.phase();
    const QTimeZone zone = store.timeZone();
    const bool ready = phase == Phase::Ready;
    // The badge, the count, the next id, the card's lines and "isEmptyWeek" come from this one
    // list, so they cannot disagree about what has ended.
    QList<GoogleEvent> upcoming;
    for (const GoogleEvent& event : store.events())
        if (event.end > now)
            upcoming.append(event);

    QVariantMap face;
    face[QStringLiteral("phase")] = phaseName(phase);
    // Today's events not ended: those starting today, and those begun earlier still running.
    qsizetype today = 0;
    const QDate day = now.toTimeZone(zone).date();
    // With today a Wednesday, an event from Monday to Thursday counts through the second test,
    // since its start is on another day. One that starts today and is running meets both tests but
    // counts once.
    for (const GoogleEvent& event : std::as_const(upcoming))
        if (event.start.toTimeZone(zone).date() == day || event.isInProgress(now))
            ++today;
    // Zero gives an empty badge, whereas "upcomingCount" below does say "0" once the phase is
    // Ready.
    face[QStringLiteral("badge")] = ready && today > 0 ? QString::number(today) : QString();
    face[QStringLiteral("showsTabs")] = store.hasChecked() && store.access() == Permissions::EventAccess::Full;
    face[QStringLiteral("tab")] =
        store.tab() == GoogleCalendarStore::Tab::Calendars ? QStringLiteral("calendars") : QStringLiteral("upcoming");
    face[QStringLiteral("upcomingCount")] = ready ? QString::number(upcoming.size()) : QString();
    // The first one is the next to come only because the store's events are in start order.
    face[QStringLiteral("nextID")] = ready && !upcoming.isEmpty() ? upcoming.first().id : QString();

    // A calendar that could not be read: the week is only part of it, and "nothing" would not be true.
    QStringList unread;
    for (const GoogleCalendarInfo& calendar : store.unreadCalendars())
        unread.append(calendar.title);
    // The last read failed as a whole: the week shown is the last one read, and may have changed.
    const bool stale = store.readFailed();
    // A failed read goes before single unread calendars, because then the whole week is in doubt.
    // With two unread calendars, "Travail" and "Famille", the second text ends in "Travail,
    // Famille". Outside Ready the entry is empty.
    face[QStringLiteral("unread")] =
        ready && stale
            ? googleCalendarText(QT_TRANSLATE_NOOP("GoogleCalendar", "Les agendas ne répondent pas : la semaine montrée est la dernière lue."))
        : ready && !unread.isEmpty()
            ? googleCalendarText(QT_TRANSLATE_NOOP("GoogleCalendar", "Une partie de la semaine n'a pas pu être lue : %1."))
                  .arg(unread.join(QStringLiteral(", ")))
            : QString();
    const QString noAnswer = googleCalendarText(QT_TRANSLATE_NOOP("GoogleCalendar", "Les agendas ne répondent pas"));
    face[QStringLiteral("noAnswer")] = stale ? noAnswer : QString();
    face[QStringLiteral("retrying")] =
        stale ? googleCalendarText(QT_TRANSLATE_NOOP("GoogleCalendar", "Zarn+ les lira de nouveau d'ici peu.")) : QString();
    // Filled even when "unread" is empty, so this title alone does not tell that something went
    // wrong.
    face[QStringLiteral("unreadTitle")] =
        stale ? noAnswer : googleCalendarText(QT_TRANSLATE_NOOP("GoogleCalendar", "Semaine lue en partie"));

    // The card.
    const QVariantMap nothing =
        stale              ? hint(noAnswer, "exclamationmark.triangle")
        : unread.isEmpty() ? hint(googleCalendarText(QT_TRANSLATE_NOOP("GoogleCalendar", "Rien cette semaine")), "checkmark.circle")
                           : hint(googleCalendarText(QT_TRANSLATE_NOOP("GoogleCalendar", "Semaine lue en partie")),
                                  "exclamationmark.triangle");
    // The small tile has room for a shorter text only.
    const QVariantMap smallNothing =
        stale              ? hint(googleCalendarText(QT_TRANSLATE_NOOP("GoogleCalendar", "Sans réponse")), "exclamationmark.triangle")
        : unread.isEmpty() ? nothing
                           : hint(googleCalendarText(QT_TRANSLATE_NOOP("GoogleCalendar", "Lue en partie")),
                                  "exclamationmark.triangle");
    // Each phase fills both sizes. The large card gets either "hint" or "lines"; the small tile
    // gets "hint", "line", or two texts with a symbol.
    QVariantMap large;
    QVariantMap small;
    switch (phase) {
    case Phase::Reading:
        // Nothing was ever read and the calendars don't answer: "Lecture…" would stay for good.
        if (stale) {
            large[QStringLiteral("hint")] = hint(noAnswer, "exclamationmark.triangle");
            small[QStringLiteral("hint")] =
                hint(googleCalendarText(QT_TRANSLATE_NOOP("GoogleCalendar", "Sans réponse")), "exclamationmark.triangle");
            break;
        }
        large[QStringLiteral("hint")] = hint(googleCalendarText(QT_TRANSLATE_NOOP("GoogleCalendar", "Lecture…")), "calendar");
        small[QStringLiteral("hint")] = hint(googleCalendarText(QT_TRANSLATE_NOOP("GoogleCalendar", "Lecture…")), "calendar");
        break;
    case Phase::NoAccess:
        large[QStringLiteral("hint")] = hint(googleCalendarText(QT_TRANSLATE_NOOP("GoogleCalendar", "Autorisez l'agenda depuis la carte Agenda")), "calendar.badge.clock");
        small[QStringLiteral("hint")] = hint(googleCalendarText(QT_TRANSLATE_NOOP("GoogleCalendar", "Autoriser")), "calendar.badge.clock");
        break;
    case Phase::NoGoogleAccount:
        large[QStringLiteral("hint")] = hint(googleCalendarText(QT_TRANSLATE_NOOP("GoogleCalendar", "Aucun compte Google sur cet ordinateur")), "person.crop.circle.badge.plus");
        // The small tile gets a longer and a shorter wording here instead of one hint, so the view
        // can take the one that fits.
        small[QStringLiteral("longText")] = googleCalendarText(QT_TRANSLATE_NOOP("GoogleCalendar", "Ajouter un compte"));
        small[QStringLiteral("shortText")] = googleCalendarText(QT_TRANSLATE_NOOP("GoogleCalendar", "Aucun compte"));
        small[QStringLiteral("symbol")] = QStringLiteral("person.crop.circle.badge.plus");
        break;
    case Phase::Ready: {
        QVariantList lines;
        for (const GoogleEvent& event : std::as_const(upcoming)) {
            // The large card gets two lines at most; with five events left, the other three show
            // only in the count and on the page.
            if (lines.size() == 2)
                break;
            lines.append(lineOf(event, now, zone, locale));
        }
        // An empty week gives a hint instead of an empty list. Which hint was settled above: no
        // answer, partly read, or really nothing.
        if (lines.isEmpty())
            large[QStringLiteral("hint")] = nothing;
        else
            large[QStringLiteral("lines")] = lines;
        if (upcoming.isEmpty())
            small[QStringLiteral("hint")] = smallNothing;
        else
            small[QStringLiteral("line")] = lineOf(upcoming.first(), now, zone, locale);
        break;
    }
    }
    face[QStringLiteral("large")] = large;
    face[QStringLiteral("small")] = small;

    // The page.
    face[QStringLiteral("pageFace")] = pageFace(store);
    const QString reason = store.unavailableReason();
    QVariantMap access{
        {QStringLiteral("title"), store.access() == Permissions::EventAccess::WriteOnly
                                      ? googleCalendarText(QT_TRANSLATE_NOOP("GoogleCalendar", "Zarn+ ne peut qu'ajouter à votre agenda"))
                                      : googleCalendarText(QT_TRANSLATE_NOOP("GoogleCalendar", "Zarn+ n'a pas accès à l'agenda"))},
        {QStringLiteral("message"), googleCalendarText(QT_TRANSLATE_NOOP("GoogleCalendar", "Google Agenda lit les agendas de cet ordinateur avec l'autorisation de la "
                                       "carte Agenda. Accordée une fois, elle vaut pour les deux."))},
        // Where no calendar can be reached at all, no button could help: the reason says why.
        {QStringLiteral("reason"), reason},
    };
    // With a reason the button text is empty and there is no symbol or action. Otherwise the
    // action depends on whether the user can still be asked: "calendar" leads to the page that
    // asks, "settings" is for when asking is no longer possible.
    if (!reason.isEmpty())
        access[QStringLiteral("button")] = QString();
    else if (store.canAsk())
        access.insert({{QStringLiteral("button"), googleCalendarText(QT_TRANSLATE_NOOP("GoogleCalendar", "Ouvrir la page Agenda"))},
                       {QStringLiteral("symbol"), QStringLiteral("calendar")},
                       {QStringLiteral("action"), QStringLiteral("calendar")}});
    else
        access.insert({{QStringLiteral("button"), googleCalendarText(QT_TRANSLATE_NOOP("GoogleCalendar", "Ouvrir les Paramètres"))},
                       {QStringLiteral("symbol"), QStringLiteral("gear")},
                       {QStringLiteral("action"), QStringLiteral("settings")}});
    face[QStringLiteral("access")] = access;
    // Filled in each phase, like "access" above; "pageFace" tells which of them the page should
    // show. "canChoose" is true when there are other accounts, one of which the user may switch on
    // in the calendars tab.
    face[QStringLiteral("noGoogle")] = QVariantMap{
        {QStringLiteral("title"), googleCalendarText(QT_TRANSLATE_NOOP("GoogleCalendar", "Aucun agenda Google sur cet ordinateur"))},
        {QStringLiteral("message"), googleCalendarText(QT_TRANSLATE_NOOP("GoogleCalendar", "Ajoutez votre compte Google dans Paramètres › Comptes en ligne, avec Agendas "
                                       "coché. Il apparaîtra ici tout seul."))},
        {QStringLiteral("canChoose"), !store.otherAccounts().isEmpty()},
        {QStringLiteral("reason"), internetAccountsReason},
    };
    // The week's list reads the clock again for what has ended.
    face[QStringLiteral("isEmptyWeek")] = upcoming.isEmpty();
    return face;
}

} // namespace zarn
