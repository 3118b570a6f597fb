/*
 * Flattens the mail controller's state into one map, the face, and announces it only when its
 * content differs from the last. The controller's change signals, the panel being shown and the
 * user's actions all end in refreshFace, which calls describe and adds the module's own problem
 * text. Opening, launching and composing go straight to the reader, while marking all read goes
 * through the controller so that its count and messages change at once. The text and block helpers
 * depend only on their arguments and the installed translation.
 */
#include "modules/mail/MailModule.h"

#include <QCoreApplication>
#include <QVariantList>

namespace zarn {

namespace {

// The context must match the one given to QT_TRANSLATE_NOOP at each call, or the French source
// text is returned untranslated.
QString localized(const char* text) { return QCoreApplication::translate("Mail", text); }

// The row holds ready-made values, so the time in it ages: a message shown with its hour today
// needs a new row tomorrow to show its date.
QVariantMap describeMessage(const MailMessage& message, const QDateTime& now, const QLocale& locale,
                            const QTimeZone& zone)
{
    return {{QStringLiteral("id"), message.id},
            {QStringLiteral("subject"), message.subject},
            {QStringLiteral("sender"), message.displaySender()},
            {QStringLiteral("time"), message.displayTime(now, locale, zone)},
            {QStringLiteral("initial"), message.initial()},
            {QStringLiteral("isUnread"), message.isUnread}};
}

} // namespace

MailModule::MailModule(MailController& controller, Clock& clock, QObject* parent)
    : ZarnModule(parent), m_controller(controller), m_clock(clock)
{
    // The four signals share one signature, which lets a single list hold them. One read may emit
    // several, and each rebuilds the face; those that alter nothing stop at the comparison in
    // refreshFace.
    for (auto signal : {&MailController::availabilityChanged, &MailController::unreadChanged,
                        &MailController::messagesChanged, &MailController::isLoadingChanged})
        connect(&m_controller, signal, this, &MailModule::refreshFace);
    // Connecting emits nothing, so the first face has to be built here.
    refreshFace();
}

ModuleDescriptor MailModule::descriptor() const
{
    // Built anew on each call, so the titles follow the translation installed at that moment.
    return {
        .id = QStringLiteral("mail"),
        // Titles of the registry's modules share one translation context.
        .title = QCoreApplication::translate("Modules", "Mail"),
        .subtitle = QCoreApplication::translate("Modules", "Boîte de réception"),
        .symbolName = QStringLiteral("envelope"),
        .shade = ModuleShade::Light,
        .isExpandable = true,
        .placement = ModulePlacement::Card,
        .tile = TileSize::Small,
        .preferredHeight = 168,
        .isDefaultOnHome = true,
    };
}

QUrl MailModule::cardView() const { return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Mail/MailCard.qml")); }

QUrl MailModule::pageView() const { return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Mail/MailDetail.qml")); }

void MailModule::activate()
{
    // The times are seen from now: "today" may have moved on since the panel was last shown.
    m_actionProblem.clear();
    // The controller signals only differences: a read that brings the same messages would leave
    // old times and the cleared problem on show without this call.
    refreshFace();
    m_controller.activate();
}

void MailModule::deactivate() { m_controller.deactivate(); }

void MailModule::openMessage(const QString& id) const { m_controller.reader().openMessage(id); }

void MailModule::markAllRead()
{
    // Marked here but not in the application, the messages would come back unread at the next read.
    const std::optional<QString> problem = m_controller.reader().markAllReadProblem();
    // Having no problem also clears the text left by an earlier attempt.
    m_actionProblem = problem.value_or(QString());
    if (!problem)
        m_controller.markAllRead();
    // When marking is refused the controller is not called and emits nothing, so the problem text
    // would otherwise not appear.
    refreshFace();
}

void MailModule::compose()
{
    // A compose that returns true erases the previous problem; one that returns false leaves the
    // advice on show until the next action or reveal.
    m_actionProblem = m_controller.reader().compose(QString())
        ? QString()
        : localized(QT_TRANSLATE_NOOP("Mail", "Aucune application de courriel n'ouvre les liens mailto : choisissez-en une "
                                              "dans les applications par défaut du bureau."));
    refreshFace();
}

void MailModule::openMail() const { m_controller.reader().openMail(); }

void MailModule::launchMail() const { m_controller.reader().launchMail(); }

void MailModule::refreshFace()
{
    // The time comes from the module's clock, the same instant for every row of this face.
    QVariantMap face = describe(m_controller, m_clock.wallNow(), QLocale());
    // The problem belongs to the module, so describe does not know it. It must go in before the
    // comparison, or a change in it alone would not be announced.
    face.insert(QStringLiteral("actionProblem"), m_actionProblem);
    if (face != m_face) {
        m_face = std::move(face);
        emit faceChanged();
    }
}

QString MailModule::statusText(bool isLoading, MailAvailability availability, const QString& application)
{
    // Loading is tested first because the controller starts as Ready with no messages, which would
    // read as nothing new before anything was read.
    if (isLoading)
        return localized(QT_TRANSLATE_NOOP("Mail", "Lecture du courrier…"));
    switch (availability) {
    case MailAvailability::NotInstalled:
        // With a known application its name fills %1; with none, the sentence names both supported
        // clients.
        return application.isEmpty() ? localized(QT_TRANSLATE_NOOP("Mail", "Ni Thunderbird ni Evolution n'est installé."))
                                     : localized(QT_TRANSLATE_NOOP("Mail", "%1 n'est pas installé.")).arg(application);
    case MailAvailability::NotRunning: return localized(QT_TRANSLATE_NOOP("Mail", "%1 est fermé.")).arg(application);
    case MailAvailability::PermissionDenied: return localized(QT_TRANSLATE_NOOP("Mail", "Autoriser Zarn+ à lire Mail"));
    case MailAvailability::Unavailable: return localized(QT_TRANSLATE_NOOP("Mail", "Cet ordinateur ne peut pas lire Mail."));
    // Ready leaves the switch for the final text. With no default case, the compiler can point out
    // an enumerator added later.
    case MailAvailability::Ready: break;
    }
    return localized(QT_TRANSLATE_NOOP("Mail", "Rien de nouveau"));
}

QString MailModule::shortStatusText(bool isLoading, MailAvailability availability)
{
    // Follows the same order as statusText, so the short and long texts describe the same state.
    if (isLoading)
        return localized(QT_TRANSLATE_NOOP("Mail", "Lecture…"));
    switch (availability) {
    case MailAvailability::NotInstalled: return localized(QT_TRANSLATE_NOOP("Mail", "Non installé"));
    case MailAvailability::NotRunning: return localized(QT_TRANSLATE_NOOP("Mail", "Fermé"));
    case MailAvailability::PermissionDenied: return localized(QT_TRANSLATE_NOOP("Mail", "Non autorisé"));
    case MailAvailability::Unavailable: return localized(QT_TRANSLATE_NOOP("Mail", "Illisible ici"));
    case MailAvailability::Ready: break;
    }
    return localized(QT_TRANSLATE_NOOP("Mail", "Rien de nouveau"));
}

QString MailModule::hintSymbol(MailAvailability availability)
{
    // Only Ready earns the check mark; the other states share the envelope.
    return availability == MailAvailability::Ready ? QStringLiteral("checkmark.circle") : QStringLiteral("envelope");
}

QString MailModule::badgeText(int unread)
{
    // Passing the count to translate fills %n and lets a translation vary with the number. Zero or
    // less gives an empty text, hence no badge.
    return unread >= 1 ? QCoreApplication::translate("Mail", "%n", nullptr, unread) : QString();
}

QString MailModule::pageBlock(MailAvailability availability, bool hasMessages)
{
    // Tested before the messages, because the controller keeps its old list when a read brings
    // none: a closed client shows as closed even with twelve messages still held.
    if (availability == MailAvailability::NotRunning)
        return QStringLiteral("closed");
    // Not "Rien de nouveau.": nothing was read, so nothing can be said of the inbox.
    if (availability == MailAvailability::NotInstalled || availability == MailAvailability::Unavailable)
        return QStringLiteral("missing");
    // PermissionDenied arrives here as well as Ready, so it shows the list if one is held and the
    // empty block otherwise.
    return hasMessages ? QStringLiteral("list") : QStringLiteral("empty");
}

QVariantMap MailModule::describe(const MailController& controller, const QDateTime& now, const QLocale& locale,
                                 const QTimeZone& zone)
{
    const QList<MailMessage>& messages = controller.messages();
    QVariantList rows;
    QStringList ids;
    for (const MailMessage& message : messages) {
        rows.append(describeMessage(message, now, locale, zone));
        ids.append(message.id);
    }
    // Computed once since it also decides showsActions below: only the "closed" block hides the
    // actions.
    const QString block = pageBlock(controller.availability(), !messages.isEmpty());
    const QString application = controller.reader().applicationName();
    // "lines" holds at most the first two rows, and mid simply gives fewer when there are fewer.
    // "missingTitle" is filled in every state, even when the block is not "missing". "ids" joins
    // the identifiers with line breaks, which cannot occur in decimal integers, so one string
    // shows whether the set or order of messages changed.
    QVariantMap face{
        {QStringLiteral("statusText"), statusText(controller.isLoading(), controller.availability(), application)},
        {QStringLiteral("shortStatusText"), shortStatusText(controller.isLoading(), controller.availability())},
        {QStringLiteral("hintSymbol"), hintSymbol(controller.availability())},
        {QStringLiteral("badge"), badgeText(controller.unread())},
        {QStringLiteral("firstID"), messages.isEmpty() ? QString() : messages.first().id},
        {QStringLiteral("lines"), rows.mid(0, 2)},
        {QStringLiteral("block"), block},
        {QStringLiteral("showsActions"), block != u"closed"},
        {QStringLiteral("showsMarkAll"), controller.unread() > 0},
        // Without Mail, "Ouvrir Mail" would open nothing; "Écrire" still goes to the desktop's mail client.
        {QStringLiteral("showsOpenMail"), controller.availability() != MailAvailability::NotInstalled},
        {QStringLiteral("missingTitle"), controller.availability() == MailAvailability::Unavailable
                                             ? statusText(false, MailAvailability::Unavailable)
                                             : statusText(false, MailAvailability::NotInstalled, application)},
        {QStringLiteral("application"), application},
        {QStringLiteral("missingText"), controller.unavailableReason()},
        {QStringLiteral("ids"), ids.join(u'\n')},
        {QStringLiteral("rows"), rows},
    };
    // With no message the key is absent, not empty, so a reader must allow for that; "firstID" is
    // present either way.
    if (!rows.isEmpty())
        face.insert(QStringLiteral("first"), rows.first());
    return face;
}

} // namespace zarn
