/*
 * Turns the state of a messages controller into what QML views can bind to: one map of display
 * values and three row lists. User actions go the other way, as thin calls into the controller,
 * whose change signals lead back to refresh(), the one place where map and rows are rebuilt. The
 * map is compared before it is announced, while the rows are handed to their models at each
 * refresh. The static functions hold the display rules and depend only on their arguments, apart
 * from the language in use. The controller is held by reference and must outlive the module.
 */
#include "modules/messages/MessagesModule.h"

#include "modules/contacts/ContactsDirectory.h"
#include "modules/messages/MessagesController.h"
#include "modules/messages/WhatsAppReader.h"
#include "ui/ViewEnvironment.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QVariantList>

namespace zarn {

namespace {

// The translation tools can't extract a string from a call that receives a variable, so callers
// wrap their literals in QT_TRANSLATE_NOOP with this same "Messages" context. Without a matching
// translation the French source text is shown.
QString localized(const char* text) { return QCoreApplication::translate("Messages", text); }

// These names must match the keys that conversationRow() and messageRow() write, since rows and
// models are tied together by name only.
const QByteArrayList kConversationRoles{"id", "name", "preview", "date", "initials", "isUnread", "isGroup"};
const QByteArrayList kMessageRoles{"id", "text", "isFromMe", "senderLabel", "attachments"};

// Ids travel to QML as text because a JavaScript number holds integers exactly only up to 2^53,
// less than a qint64 can carry. open() compares ids in this same form.
QString idText(qint64 id) { return QString::number(id); }

QVariantMap conversationRow(const MessagesController& controller, const messages::Conversation& conversation)
{
    return {{QStringLiteral("id"), idText(conversation.id)},
            {QStringLiteral("name"), controller.displayName(conversation)},
            {QStringLiteral("preview"), MessagesModule::previewLine(conversation)},
            {QStringLiteral("date"), controller.dateLabel(conversation.date)},
            {QStringLiteral("initials"), controller.initials(conversation)},
            {QStringLiteral("isUnread"), controller.unreadCount(conversation) >= 1},
            {QStringLiteral("isGroup"), !conversation.groupName.isEmpty()}};
}

// The group flag comes from the open conversation, not from the message, so the caller works it
// out once for the whole thread.
QVariantMap messageRow(const MessagesController& controller, const messages::StoredMessage& message, bool isGroup,
                       MessageSource source)
{
    QVariantList attachments;
    for (const messages::MessageAttachment& attachment : message.attachments)
        attachments.append(QVariantMap{{QStringLiteral("id"), attachment.id()},
                                       {QStringLiteral("url"), attachment.url},
                                       {QStringLiteral("mimeType"), attachment.mimeType},
                                       {QStringLiteral("name"), MessagesModule::attachmentName(attachment)}});
    // Names are looked up only where a label shows.
    QString label;
    // The same condition as in senderLabel(), tested early to spare the contact lookup. In other
    // cases the label stays empty.
    if (isGroup && !message.isFromMe) {
        // A WhatsApp member is known by a JID; the address book knows its number.
        const QString sender
            = source == MessageSource::WhatsApp ? messages::whatsAppSenderHandle(message.sender) : message.sender;
        // A sender the contacts don't know is labelled with the handle itself, so a group message
        // doesn't lose its author.
        label = MessagesModule::senderLabel(isGroup, message.isFromMe,
                                            controller.contacts().nameForHandle(sender).value_or(sender));
    }
    return {{QStringLiteral("id"), idText(message.id)},
            {QStringLiteral("text"), message.text},
            {QStringLiteral("isFromMe"), message.isFromMe},
            {QStringLiteral("senderLabel"), label},
            {QStringLiteral("attachments"), attachments}};
}

// isLarge is not passed on: it has already shaped title and body, and describe() files the two
// sizes under separate keys.
QVariantMap cardFaceMap(const MessagesModule::CardFace& face)
{
    return {{QStringLiteral("showsSwitch"), face.showsSwitch},
            {QStringLiteral("title"), face.title},
            {QStringLiteral("body"), face.body}};
}

} // namespace

MessagesModule::MessagesModule(MessagesController& controller, QObject* parent)
    : ZarnModule(parent)
    , m_controller(controller)
    , m_recent(kConversationRoles)
    , m_conversations(kConversationRoles)
    , m_thread(kMessageRoles)
{
    // The braced list compiles only while its signals share one member pointer type, so a signal
    // with other parameters needs its own connect. A change the views should see must reach
    // refresh() through one of these connections.
    for (auto signal : {&MessagesController::availabilityChanged, &MessagesController::conversationsChanged,
                        &MessagesController::availableSourcesChanged, &MessagesController::sourceChanged,
                        &MessagesController::isLoadingChanged, &MessagesController::openConversationChanged,
                        &MessagesController::threadChanged, &MessagesController::isSendingChanged,
                        &MessagesController::sendErrorChanged, &MessagesController::seenDatesChanged})
        connect(&m_controller, signal, this, &MessagesModule::refresh);
    // Conversation names and sender labels are resolved when rows are made, so a change in the
    // contacts has to remake them.
    connect(&m_controller.contacts(), &ContactsDirectory::namesByKeyChanged, this, &MessagesModule::refresh);
    // The draft is kept out of the face and forwarded directly, so a draft change alone doesn't
    // rebuild the rows.
    connect(&m_controller, &MessagesController::draftChanged, this, &MessagesModule::draftChanged);
    // The number itself means nothing; its change makes QML bindings that pass fileCheck to
    // attachmentKind() run again.
    connect(&m_controller, &MessagesController::polled, this, [this] {
        ++m_fileCheck;
        emit fileCheckChanged();
    });
    // Fills the face and the rows from the controller's present state, without waiting for a first
    // signal.
    refresh();
}

ModuleDescriptor MessagesModule::descriptor() const
{
    // Designated initializers must follow the order in which ModuleDescriptor declares its fields,
    // so a new entry can't be placed freely.
    return {
        .id = QStringLiteral("messages"),
        // Titles of the registry's modules share one translation context.
        .title = QCoreApplication::translate("Modules", "Messages"),
        .subtitle = QCoreApplication::translate("Modules", "Conversations"),
        .symbolName = QStringLiteral("message.fill"),
        .shade = ModuleShade::Light,
        .isExpandable = true,
        .placement = ModulePlacement::Card,
        .tile = TileSize::Large,
        .preferredHeight = 168,
        .isDefaultOnHome = true,
    };
}

QUrl MessagesModule::cardView() const { return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Messages/MessagesStrip.qml")); }

QUrl MessagesModule::pageView() const { return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Messages/MessagesView.qml")); }

QUrl MessagesModule::headerAccessory() const
{
    // The threshold is the one refresh() uses for m_offersPicker; if the two differed,
    // descriptorChanged would no longer fire when this answer changes.
    if (m_controller.availableSources().size() < 2)
        return {};
    return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Messages/MessageSourcePicker.qml"));
}

void MessagesModule::activate()
{
    // Date labels are seen from now: "today" may have moved on since the panel was last shown.
    refresh();
    m_controller.start(MessagesController::Cadence::Foreground);
}

void MessagesModule::deactivate() { m_controller.stop(); }

QString MessagesModule::draft() const { return m_controller.draft(); }

void MessagesModule::setDraft(const QString& draft) { m_controller.setDraft(draft); }

void MessagesModule::open(const QString& id, bool showPage)
{
    // The id is looked up in the present list, so a row that has meanwhile left it opens nothing
    // and brings up no page.
    for (const messages::Conversation& conversation : m_controller.conversations()) {
        if (idText(conversation.id) == id) {
            m_controller.open(conversation);
            // The name passed here has to equal the id given in descriptor(). The conversation is
            // opened first, so the controller has been told of it before the page is asked for.
            if (showPage)
                ViewEnvironment::instance().openModule(QStringLiteral("messages"));
            return;
        }
    }
}

void MessagesModule::close() { m_controller.close(); }

void MessagesModule::send() { m_controller.send(); }

void MessagesModule::markAllRead() { m_controller.markAllRead(); }

void MessagesModule::selectSource(const QString& raw)
{
    // A raw value that names no source is ignored and the present source stays.
    if (const auto source = messages::sourceFromRaw(raw))
        m_controller.selectSource(*source);
}

void MessagesModule::openApp() const
{
    if (m_controller.source() == MessageSource::WhatsApp)
        messages::openWhatsApp();
    else
        messages::openMessages();
}

void MessagesModule::openFile(const QUrl& url) const
{
    // Calling an empty std::function throws, hence the first test. Only file URLs go through: an
    // https link, though valid, is dropped.
    if (openUrl && url.isValid() && url.isLocalFile())
        openUrl(url);
}

void MessagesModule::setEditing(bool editing) { panelEditing(editing, PanelEditingHold::WhileFocused); }

QVariantMap MessagesModule::sourceFace(const QString& raw, QObject* catalog) const
{
    // An unknown raw value gets the symbol and name of the iMessage source, while the catalog is
    // still asked with the value as received.
    const MessageSource source = messages::sourceFromRaw(raw).value_or(MessageSource::IMessage);
    QVariant app;
    // The catalog is called by method name, so its type needn't be known here. With no catalog, or
    // if the call fails, app stays an invalid QVariant and the view has only the symbol and name.
    if (catalog)
        QMetaObject::invokeMethod(catalog, "messagingAppValue", Q_RETURN_ARG(QVariant, app), Q_ARG(QString, raw));
    return {{QStringLiteral("app"), app},
            {QStringLiteral("symbol"), source == MessageSource::WhatsApp ? QStringLiteral("phone.bubble.left.fill")
                                                                         : QStringLiteral("message.fill")},
            {QStringLiteral("name"), sourceName(source)}};
}

QString MessagesModule::attachmentKind(const QUrl& url, const QString& mimeType, int /*check*/) const
{
    // A new QFileInfo on each call reads the disk as it is now. isFile() is false for a directory,
    // so a folder counts as unavailable, as does a remote URL even with an image type.
    const bool exists = url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile();
    switch (attachmentKind(exists, mimeType)) {
    case AttachmentKind::Picture: return QStringLiteral("picture");
    case AttachmentKind::File: return QStringLiteral("file");
    case AttachmentKind::Unavailable: break;
    }
    return QStringLiteral("unavailable");
}

void MessagesModule::refresh()
{
    // QVariantMap compares by content, nested card maps included, so a refresh that alters nothing
    // shown doesn't wake the bindings on face.
    QVariantMap face = describe(m_controller);
    if (face != m_face) {
        m_face = std::move(face);
        emit faceChanged();
    }
    // The rows follow the face, so a handler of faceChanged that reads the lists still finds the
    // rows of the previous refresh.
    refreshRows();
    // Only crossing the threshold counts: going from one source to two emits, going from two to
    // three doesn't.
    const bool offersPicker = m_controller.availableSources().size() >= 2;
    if (offersPicker != m_offersPicker) {
        m_offersPicker = offersPicker;
        // The page header asks for the accessory again.
        emit descriptorChanged();
    }
}

void MessagesModule::refreshRows()
{
    QList<QVariantMap> rows;
    for (const messages::Conversation& conversation : m_controller.conversations())
        rows.append(conversationRow(m_controller, conversation));
    // mid() stops at the end of the list, so a single conversation gives one row and an empty list
    // none. The length of 2 matches recentIDs in describe(), which must cover the same rows.
    m_recent.setRows(rows.mid(0, 2));
    m_conversations.setRows(rows);

    // This variable doesn't hide the messages namespace below, because a name followed by :: is
    // looked up among namespaces and types only.
    QList<QVariantMap> messages;
    const auto& open = m_controller.openConversation();
    // With no open conversation this is false, and no sender label is made.
    const bool isGroup = open && !open->groupName.isEmpty();
    for (const messages::StoredMessage& message : m_controller.thread())
        messages.append(messageRow(m_controller, message, isGroup, m_controller.source()));
    m_thread.setRows(messages);
}

QString MessagesModule::sourceName(MessageSource source)
{
    return source == MessageSource::WhatsApp ? QStringLiteral("WhatsApp") : QStringLiteral("Messages");
}

QString MessagesModule::previewLine(const messages::Conversation& conversation)
{
    const QString text = conversation.preview.isEmpty() ? localized(QT_TRANSLATE_NOOP("Messages", "Pièce jointe")) : conversation.preview;
    // A preview "Bonjour" sent by the user becomes "Vous : Bonjour". The text goes in by a single
    // arg() call, so a "%1" inside it is left as written.
    return conversation.isFromMe ? localized(QT_TRANSLATE_NOOP("Messages", "Vous : %1")).arg(text) : text;
}

QString MessagesModule::sendSymbol(bool isSending, MessageSource source)
{
    // Sending comes before the source: the ellipsis is the same for both.
    if (isSending)
        return QStringLiteral("ellipsis");
    return source == MessageSource::WhatsApp ? QStringLiteral("arrow.up.right") : QStringLiteral("arrow.up");
}

QString MessagesModule::composerPlaceholder(MessageSource source)
{
    return source == MessageSource::WhatsApp ? localized(QT_TRANSLATE_NOOP("Messages", "Écrire, puis ouvrir WhatsApp…")) : localized(QT_TRANSLATE_NOOP("Messages", "Répondre…"));
}

QString MessagesModule::sendHelp(MessageSource source)
{
    return source == MessageSource::WhatsApp
               ? localized(QT_TRANSLATE_NOOP("Messages", "WhatsApp n'accepte pas d'envoi extérieur : la conversation s'ouvre, le message écrit."))
               : localized(QT_TRANSLATE_NOOP("Messages", "Envoyer"));
}

QString MessagesModule::sendLabel(MessageSource source)
{
    return source == MessageSource::WhatsApp ? localized(QT_TRANSLATE_NOOP("Messages", "Ouvrir dans WhatsApp")) : localized(QT_TRANSLATE_NOOP("Messages", "Envoyer"));
}

MessagesModule::AttachmentKind MessagesModule::attachmentKind(bool exists, const QString& mimeType)
{
    // Existence is decided before the type, so a missing image is unavailable rather than a
    // picture. An existing file with an empty type, or with "Image/png", is a plain file.
    if (!exists)
        return AttachmentKind::Unavailable;
    return mimeType.startsWith(u"image/", Qt::CaseSensitive) ? AttachmentKind::Picture : AttachmentKind::File;
}

QString MessagesModule::attachmentName(const messages::MessageAttachment& attachment)
{
    if (!attachment.transferName.isEmpty())
        return attachment.transferName;
    return QFileInfo(attachment.url.path()).fileName();
}

QString MessagesModule::senderLabel(bool isGroup, bool isFromMe, const QString& senderName)
{
    return isGroup && !isFromMe ? senderName : QString();
}

MessagesModule::CardFace MessagesModule::cardFace(std::optional<TileSize> tile, int sourceCount, MessageSource source,
                                                  std::optional<MessagesTrouble> trouble, int conversationCount)
{
    CardFace face;
    // Any size other than Large follows the small card's rules.
    face.isLarge = tile.value_or(TileSize::Large) == TileSize::Large;
    face.showsSwitch = sourceCount >= 2;
    // Without a switch the title is the module's own, even if the single source is WhatsApp. With
    // two sources a large card names the selected one, and a small card keeps an empty title.
    if (!face.showsSwitch)
        face.title = QCoreApplication::translate("Modules", "Messages");
    else if (face.isLarge)
        face.title = sourceName(source);
    // A trouble outranks the count, so a first read with no conversations yet shows the notice,
    // not "empty". With access refused, the large card gets "settings" and the small one "notice".
    if (trouble)
        face.body = face.isLarge && *trouble == MessagesTrouble::PermissionDenied ? QStringLiteral("settings")
                                                                                  : QStringLiteral("notice");
    else if (conversationCount == 0)
        face.body = QStringLiteral("empty");
    else
        face.body = face.isLarge ? QStringLiteral("rows") : QStringLiteral("line");
    return face;
}

QString MessagesModule::pageFace(std::optional<MessagesTrouble> trouble, bool hasOpenConversation)
{
    // A trouble hides the thread too, even while a conversation is open.
    if (trouble)
        return QStringLiteral("trouble");
    return hasOpenConversation ? QStringLiteral("thread") : QStringLiteral("list");
}

QVariantMap MessagesModule::describe(const MessagesController& controller)
{
    // Absent values become -1 or an empty string here, so views read plain values and never an
    // optional.
    const std::optional<MessagesTrouble> trouble = messages::troubleOf(controller);
    const MessageSource source = controller.source();
    const QString appName = sourceName(source);
    QStringList sources;
    for (MessageSource each : controller.availableSources())
        sources.append(messages::toRaw(each));
    QStringList recentIDs;
    // Joined into one string such as "12,7", the ids also reveal a change of order: "7,12" is a
    // different value, so the face changes.
    for (const messages::Conversation& conversation : controller.conversations().mid(0, 2))
        recentIDs.append(idText(conversation.id));
    const int conversationCount = int(controller.conversations().size());
    const auto& open = controller.openConversation();
    return {
        {QStringLiteral("trouble"), trouble ? int(*trouble) : -1},
        {QStringLiteral("noticeText"), trouble ? messages::noticeText(*trouble, appName) : QString()},
        {QStringLiteral("troubleSymbol"), trouble ? messages::troubleSymbol(*trouble) : QString()},
        {QStringLiteral("appName"), appName},
        {QStringLiteral("sources"), sources},
        {QStringLiteral("source"), messages::toRaw(source)},
        {QStringLiteral("hasTwoSources"), sources.size() >= 2},
        {QStringLiteral("largeCard"),
         cardFaceMap(cardFace(TileSize::Large, int(sources.size()), source, trouble, conversationCount))},
        {QStringLiteral("smallCard"),
         cardFaceMap(cardFace(TileSize::Small, int(sources.size()), source, trouble, conversationCount))},
        {QStringLiteral("totalUnread"), controller.totalUnread()},
        {QStringLiteral("recentIDs"), recentIDs.join(u',')},
        {QStringLiteral("page"), pageFace(trouble, open.has_value())},
        {QStringLiteral("openID"), open ? idText(open->id) : QString()},
        {QStringLiteral("openName"), open ? controller.displayName(*open) : QString()},
        {QStringLiteral("isGroup"), open && !open->groupName.isEmpty()},
        {QStringLiteral("isSending"), controller.isSending()},
        {QStringLiteral("sendError"), controller.sendError().value_or(QString())},
        {QStringLiteral("sendSymbol"), sendSymbol(controller.isSending(), source)},
        {QStringLiteral("placeholder"), composerPlaceholder(source)},
        {QStringLiteral("sendHelp"), sendHelp(source)},
        {QStringLiteral("sendLabel"), sendLabel(source)},
        {QStringLiteral("cannotSend"), controller.sendUnavailability().value_or(QString())},
        {QStringLiteral("settingsReason"), messages::fullDiskAccessUnavailableReason()},
    };
}

} // namespace zarn
