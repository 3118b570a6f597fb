/*
 * Maps the controller's loading flag and availability to at most one trouble, then gives that
 * trouble its sentence and its symbol name. The views' state is built on the first step: an empty
 * result means that the conversations can be shown. The functions keep no state, and sentences are
 * looked up at each call, so they follow the translation then installed.
 */
#include "modules/messages/MessagesTrouble.h"

#include "modules/messages/KdeConnectSource.h"
#include "modules/messages/MessagesController.h"

#include <QCoreApplication>

namespace zarn::messages {

std::optional<MessagesTrouble> troubleOf(bool isLoading, MessagesAvailability availability)
{
    // Loading hides the availability: while a read runs, even PermissionDenied is reported as
    // Reading.
    if (isLoading)
        return MessagesTrouble::Reading;
    switch (availability) {
    case MessagesAvailability::NoDatabase: return MessagesTrouble::NoDatabase;
    case MessagesAvailability::PermissionDenied: return MessagesTrouble::PermissionDenied;
    case MessagesAvailability::Damaged: return MessagesTrouble::Damaged;
    case MessagesAvailability::PhoneDaemonNotRunning: return MessagesTrouble::PhoneDaemonNotRunning;
    case MessagesAvailability::NoPhonePaired: return MessagesTrouble::NoPhonePaired;
    case MessagesAvailability::PhoneUnreachable: return MessagesTrouble::PhoneUnreachable;
    case MessagesAvailability::PhoneNotAnswering: return MessagesTrouble::PhoneNotAnswering;
    // Locked is treated like Ready and raises no notice. Listing both instead of adding a default
    // lets the compiler warn when a new availability isn't handled.
    case MessagesAvailability::Ready:
    case MessagesAvailability::Locked: break;
    }
    return std::nullopt;
}

std::optional<MessagesTrouble> troubleOf(const MessagesController& controller)
{
    return troubleOf(controller.isLoading(), controller.availability());
}

QString noticeText(MessagesTrouble trouble, const QString& appName)
{
    // Only the NoDatabase and Damaged sentences use appName. The four phone troubles take their
    // wording from kdeConnectNotice(), so it is changed there and not here.
    switch (trouble) {
    case MessagesTrouble::Reading: return QCoreApplication::translate("Messages", "Lecture des conversations…");
    case MessagesTrouble::NoDatabase:
        return QCoreApplication::translate("Messages", "%1 n'a jamais servi sur cet ordinateur.").arg(appName);
    case MessagesTrouble::PermissionDenied:
        return QCoreApplication::translate("Messages", "Zarn+ n'a pas accès à vos conversations.");
    case MessagesTrouble::Damaged:
        return QCoreApplication::translate("Messages", "La base de %1 est endommagée : Zarn+ ne peut pas la lire.").arg(appName);
    case MessagesTrouble::PhoneDaemonNotRunning: return kdeConnectNotice(KdeConnectProblem::DaemonNotRunning);
    case MessagesTrouble::NoPhonePaired: return kdeConnectNotice(KdeConnectProblem::NoDevicePaired);
    case MessagesTrouble::PhoneUnreachable: return kdeConnectNotice(KdeConnectProblem::DeviceUnreachable);
    case MessagesTrouble::PhoneNotAnswering: return kdeConnectNotice(KdeConnectProblem::Failed);
    }
    return {};
}

QString troubleSymbol(MessagesTrouble trouble)
{
    // Symbols aren't unique: NoDatabase and NoPhonePaired share one, as do Damaged and
    // PhoneNotAnswering, so a trouble can't be told from its symbol alone.
    switch (trouble) {
    case MessagesTrouble::Reading: return QStringLiteral("message");
    case MessagesTrouble::NoDatabase: return QStringLiteral("questionmark.bubble");
    case MessagesTrouble::PermissionDenied: return QStringLiteral("lock");
    case MessagesTrouble::Damaged: return QStringLiteral("exclamationmark.bubble");
    case MessagesTrouble::PhoneDaemonNotRunning: return QStringLiteral("power");
    case MessagesTrouble::NoPhonePaired: return QStringLiteral("questionmark.bubble");
    case MessagesTrouble::PhoneUnreachable: return QStringLiteral("wifi.slash");
    case MessagesTrouble::PhoneNotAnswering: return QStringLiteral("exclamationmark.bubble");
    }
    return {};
}

// Takes no trouble as argument: describe() includes this text whatever the state, and the view
// decides when it shows.
QString fullDiskAccessUnavailableReason()
{
    return QCoreApplication::translate(
        "Messages", "Le système n'a pas de réglage d'accès aux conversations : rendez la base lisible par votre compte.");
}

} // namespace zarn::messages
