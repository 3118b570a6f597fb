/*
 * Turns what KDE Connect reports about the phone's texts into the module's conversations and
 * stored messages, and its problems into an availability or a sentence to show. Both readers and
 * the reply follow one path: resolve the device, make a single call for it, then convert the
 * result or the error. Nothing is kept between calls. The list conversions work on plain values
 * and never reach the daemon.
 */
#include "modules/messages/KdeConnectSource.h"

#include <QCoreApplication>

#include <algorithm>

namespace zarn::messages {

namespace {

// Unix milliseconds to seconds since 2001, dividing as a double so the fraction survives:
// 978307201500 gives 1.5.
double referenceSecondsOfMs(qint64 ms) { return double(ms) / 1000.0 - double(kReferenceEpoch); }

// The phone's attachments stay on the phone: each is shown by its label only.
QList<MessageAttachment> attachmentsOf(const KdeConnectMessage& message)
{
    // With no transfer name to show, the label comes from the MIME type alone: "image/png" reads
    // as a photo, and a type without its own label gets the generic one.
    QList<MessageAttachment> attachments;
    for (const KdeConnectAttachment& attachment : message.attachments)
        attachments.append({QUrl(), attachment.mimeType, QString()});
    return attachments;
}

} // namespace

// Sorting comes first, so the first message met for a thread is its newest and supplies the whole
// summary. With thread 7 at 3000 ms, thread 4 at 2000 and thread 7 again at 1000, the result is 7
// then 4, and the third message is skipped. A limit of zero or less gives an empty list.
QList<Conversation> conversationsOf(const QList<KdeConnectMessage>& latest, int limit)
{
    QList<KdeConnectMessage> sorted = latest;
    // Stable, so messages with the same date keep the order they came in, and the one that stands
    // for its thread doesn't vary.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const KdeConnectMessage& a, const KdeConnectMessage& b) { return a.dateMs > b.dateMs; });
    QList<Conversation> conversations;
    for (const KdeConnectMessage& message : sorted) {
        if (conversations.size() >= limit)
            break;
        // One conversation per thread, whatever the daemon repeats.
        if (std::any_of(conversations.begin(), conversations.end(),
                        [&](const Conversation& kept) { return kept.id == message.threadId; }))
            continue;
        Conversation conversation;
        conversation.id = message.threadId;
        // isPhoneConversation() recognises phone threads by this prefix, so the two must change
        // together.
        conversation.guid = QStringLiteral("kdeconnect:%1").arg(message.threadId);
        // value(0) gives an empty handle when the message carries no address, where at(0) would be
        // out of range.
        conversation.handle = message.addresses.value(0);
        if (message.addresses.size() > 1)
            conversation.groupName = message.addresses.join(QStringLiteral(", "));
        const QList<MessageAttachment> attachments = attachmentsOf(message);
        conversation.preview = previewText(cleaned(message.body), attachments, !attachments.isEmpty());
        conversation.date = referenceSecondsOfMs(message.dateMs);
        conversation.isFromMe = message.isFromMe();
        // At most 1, since only the thread's latest message is looked at. A read value other than
        // 0 counts as read.
        conversation.unread = !message.isFromMe() && message.read == 0 ? 1 : 0;
        conversation.hasAttachment = !attachments.isEmpty();
        conversations.append(std::move(conversation));
    }
    return conversations;
}

// Applies no limit of its own: readPhoneThread() hands the limit to the phone call, and everything
// received is kept.
QList<StoredMessage> storedMessagesOf(const QList<KdeConnectMessage>& messages)
{
    QList<StoredMessage> stored;
    stored.reserve(messages.size());
    for (const KdeConnectMessage& message : messages) {
        StoredMessage one;
        one.id = message.uid;
        one.text = cleaned(message.body);
        one.date = referenceSecondsOfMs(message.dateMs);
        one.isFromMe = message.isFromMe();
        one.sender = message.isFromMe() ? QString() : message.addresses.value(0);
        one.attachments = attachmentsOf(message);
        stored.append(std::move(one));
    }
    // Ascending, the reverse of the conversation list; messages of equal date keep their incoming
    // order.
    std::stable_sort(stored.begin(), stored.end(), [](const StoredMessage& a, const StoredMessage& b) { return a.date < b.date; });
    return stored;
}

QString kdeConnectNotice(KdeConnectProblem problem)
{
    // Having no default lets a compiler warn when an enumerator is added without a sentence; the
    // empty return below covers a value outside the enum.
    switch (problem) {
    case KdeConnectProblem::DaemonNotRunning:
        return QCoreApplication::translate("Messages", "KDE Connect ne tourne pas : lancez-le pour lire les SMS de votre téléphone.");
    case KdeConnectProblem::NoDevicePaired:
        return QCoreApplication::translate("Messages", "Aucun téléphone n'est associé à KDE Connect.");
    case KdeConnectProblem::DeviceUnreachable:
        return QCoreApplication::translate("Messages", "Votre téléphone n'est pas joignable : il est éteint ou hors du réseau.");
    case KdeConnectProblem::Failed:
        return QCoreApplication::translate("Messages", "KDE Connect n'a pas répondu.");
    }
    return {};
}

MessagesAvailability availabilityOf(KdeConnectProblem problem)
{
    switch (problem) {
    case KdeConnectProblem::DaemonNotRunning: return MessagesAvailability::PhoneDaemonNotRunning;
    case KdeConnectProblem::NoDevicePaired: return MessagesAvailability::NoPhonePaired;
    case KdeConnectProblem::DeviceUnreachable: return MessagesAvailability::PhoneUnreachable;
    // Leaves the switch for the shared return, which also answers for a value not listed here.
    case KdeConnectProblem::Failed: break;
    }
    return MessagesAvailability::PhoneNotAnswering;
}

// Resolves the device and nothing more, so after Ready a read of the threads can still fail with
// its own reason.
MessagesAvailability phoneAvailability(const KdeConnectMessages& phone)
{
    const std::expected<QString, KdeConnectProblem> device = phone.device();
    return device ? MessagesAvailability::Ready : availabilityOf(device.error());
}

ConversationsRead readPhoneConversations(const KdeConnectMessages& phone, int limit)
{
    const std::expected<QString, KdeConnectProblem> device = phone.device();
    if (!device)
        return std::unexpected(availabilityOf(device.error()));
    // The device was checked just above, so dereferencing it is valid. The call takes no limit;
    // conversationsOf() does the trimming.
    const auto latest = phone.threads(*device);
    if (!latest)
        return std::unexpected(availabilityOf(latest.error()));
    return conversationsOf(*latest, limit);
}

ThreadRead readPhoneThread(const KdeConnectMessages& phone, qint64 threadId, int limit)
{
    const std::expected<QString, KdeConnectProblem> device = phone.device();
    if (!device)
        return std::unexpected(availabilityOf(device.error()));
    const auto messages = phone.thread(*device, threadId, limit);
    if (!messages)
        return std::unexpected(availabilityOf(messages.error()));
    return storedMessagesOf(*messages);
}

std::optional<QString> replyOnPhone(const KdeConnectMessages& phone, qint64 threadId, const QString& text)
{
    const std::expected<QString, KdeConnectProblem> device = phone.device();
    if (!device)
        return kdeConnectNotice(device.error());
    // The condition holds when there is a problem, the opposite sense of the device check above,
    // where a value means success.
    if (const std::optional<KdeConnectProblem> problem = phone.reply(*device, threadId, text))
        return kdeConnectNotice(*problem);
    return std::nullopt;
}

bool isPhoneConversation(const Conversation& conversation)
{
    return conversation.guid.startsWith(QLatin1String("kdeconnect:"));
}

} // namespace zarn::messages
