/*
 * Copies texts and files, and carries a share from staging to its outcome. beginShare keeps one
 * item in m_pendingShare, sendTo finds the picked conversation by id, and send empties the slot
 * before handing the item to a coroutine that awaits the bridge and reports back through announce.
 * Announcements share one text, m_lastResult, and one timed clear, so a new one takes over from
 * the last. The setters signal only a real change, which is what the QML bindings follow.
 */
#include "panel/QuickActionCenter.h"

#include "panel/SearchSources.h"
#include "platform/Pasteboard.h"
#include "platform/TextFolding.h"
#include "services/MessagesBridge.h"

#include <QCoreApplication>
#include <QTextBoundaryFinder>

namespace zarn {

namespace {

QString fileName(const QUrl& url)
{
    return url.fileName();
}

// The text with "%@" replaced by the value.
QString with(QString key, const QString& value)
{
    // The key is a copy, so replacing in place leaves the caller's string alone: "« %@ » copié"
    // with "a.pdf" gives "« a.pdf » copié".
    return key.replace(QStringLiteral("%@"), value);
}

// Sends and announces. The centre may be gone when the bridge answers: then nothing is announced.
QCoro::Task<> sendAndAnnounce(QPointer<QuickActionCenter> center, MessagesBridge& bridge,
    Shareable item, QString handle, QString name)
{
    // Points into the coroutine's own copy of the item, so it stays valid across the await; null
    // means the item is a file.
    const auto* text = std::get_if<Shareable::Text>(&item.item);
    // Made before it is awaited: temporaries inside an awaited expression are not safe with this
    // compiler's coroutines.
    QCoro::Task<MessagesBridge::SendResult> sending =
        text ? bridge.sendText(text->text, handle) : bridge.sendFile(std::get<Shareable::File>(item.item).url, handle);
    const MessagesBridge::SendResult result = co_await sending;
    if (!center)
        co_return;
    switch (result.outcome) {
    case MessagesBridge::SendResult::Outcome::Sent:
        center->announce(with(QCoreApplication::translate("QuickActions", "Envoyé à %@"), name));
        break;
    case MessagesBridge::SendResult::Outcome::Denied:
        center->announce(QCoreApplication::translate(
            "QuickActions", "Le système empêche Zarn+ de piloter Messages."));
        break;
    case MessagesBridge::SendResult::Outcome::Failed:
        // The bridge's own message wins; the general sentence is used only when that message is
        // empty.
        center->announce(result.message.isEmpty()
                ? QCoreApplication::translate("QuickActions", "L'envoi a échoué.")
                : result.message);
        break;
    }
}

} // namespace

QuickActionCenter::QuickActionCenter(
    Clock& clock, ConversationSource* messages, MessagesBridge* bridge, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_messages(messages)
    , m_bridge(bridge)
{
    if (messages)
        connect(messages, &SearchSource::changed, this, &QuickActionCenter::recipientsChanged);
}

void QuickActionCenter::announce(const QString& text)
{
    // The old clear must not fire on the new text: with announcements at 0 s and 2 s, the second
    // stays until 4.5 s, not 2.5 s. Repeating the same text emits no change but restarts the time.
    m_announcement.cancel();
    setLastResult(text);
    if (onAnnounce)
        onAnnounce(text);
    m_announcement = m_clock.schedule(kAnnouncementTime, [this] { setLastResult(std::nullopt); });
}

QString QuickActionCenter::copy(const Shareable& item, Pasteboard& pasteboard) const
{
    // Each write replaces the whole content: nothing the pasteboard held before stays beside it.
    if (const auto* text = std::get_if<Shareable::Text>(&item.item)) {
        pasteboard.writeString(text->text);
        return QCoreApplication::translate("QuickActions", "Copié");
    }
    const QUrl& url = std::get<Shareable::File>(item.item).url;
    pasteboard.writeFile(url);
    return with(QCoreApplication::translate("QuickActions", "« %@ » copié"), fileName(url));
}

void QuickActionCenter::beginShare(const Shareable& item)
{
    m_announcement.cancel();
    m_announcement = Scheduled();
    setLastResult(std::nullopt);
    setPendingShare(item);
    if (m_messages)
        m_messages->startForeground();
}

void QuickActionCenter::send(const Conversation& conversation)
{
    if (!m_pendingShare)
        return;
    // The slot is emptied before the send starts, so a second call finds nothing waiting and the
    // item cannot go out twice. This bypasses setPendingShare, hence the signal emitted by hand.
    const Shareable item = *std::exchange(m_pendingShare, std::nullopt);
    emit pendingShareChanged();
    // The scripted send always goes out over Messages' own account: a WhatsApp chat's handle would
    // reach someone over a channel the user did not pick.
    if (!m_bridge || !m_messages
        || m_messages->service() != ConversationSource::Service::Messages) {
        announce(QCoreApplication::translate("QuickActions", "L'envoi a échoué."));
        return;
    }
    // Nothing waits for this task; its outcome shows only as an announcement. The handle and name
    // go in by value because the conversation is merely borrowed for this call.
    sendAndAnnounce(this, *m_bridge, item, conversation.handle, recipientName(conversation))
        .then([] {});
}

QString QuickActionCenter::cannotSend() const
{
    return m_bridge ? m_bridge->sendUnavailability().value_or(QString()) : QString();
}

void QuickActionCenter::sendTo(qint64 conversationID)
{
    if (!m_messages)
        return;
    // When no id matches, the item stays pending, so another conversation can still be picked.
    for (const Conversation& conversation : m_messages->conversations()) {
        if (conversation.id == conversationID) {
            send(conversation);
            return;
        }
    }
}

QString QuickActionCenter::recipientName(const Conversation& conversation) const
{
    return m_messages ? m_messages->displayName(conversation) : conversation.handle;
}

void QuickActionCenter::setLastResult(std::optional<QString> result)
{
    if (result == m_lastResult)
        return;
    m_lastResult = std::move(result);
    emit lastResultChanged();
}

void QuickActionCenter::setPendingShare(std::optional<Shareable> share)
{
    // Two empty slots compare equal, so cancelling when nothing waits emits no signal.
    if (share == m_pendingShare)
        return;
    m_pendingShare = std::move(share);
    emit pendingShareChanged();
}

QString QuickActionCenter::pendingPreview() const
{
    return m_pendingShare ? preview(*m_pendingShare) : QString();
}

QString QuickActionCenter::preview(const Shareable& item)
{
    if (const auto* file = std::get_if<Shareable::File>(&item.item))
        return fileName(file->url);
    QString line = std::get<Shareable::Text>(item.item).text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (text::graphemeCount(line) <= kPreviewLength)
        return line;
    // Cut at the 42nd character's end, never inside one.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, line);
    // Boundaries are offsets in UTF-16 units, not character counts: 42 emoji of two units each end
    // at 84, which is what left() needs. The length check above ensures there is a 42nd character
    // to reach.
    qsizetype end = 0;
    for (qsizetype count = 0; count < kPreviewLength; ++count)
        end = graphemes.toNextBoundary();
    return line.left(end) + QStringLiteral("…");
}

QVariantList QuickActionCenter::recipients() const
{
    QVariantList rows;
    // The source is held by a QPointer and may turn null after construction; the list is then
    // empty.
    if (!m_messages)
        return rows;
    for (const Conversation& conversation : m_messages->conversations()) {
        const QString name = recipientName(conversation);
        rows << QVariantMap{{QStringLiteral("id"), conversation.id}, {QStringLiteral("name"), name},
            {QStringLiteral("initial"), ConversationSource::initial(name)}};
    }
    return rows;
}

} // namespace zarn
