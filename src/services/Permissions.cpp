/*
 * Lists the applications to be automated and puts the automation question for each to a permission
 * probe, either silently or with a prompt. It also reduces a store's access status to what matters
 * for events. Nothing is kept between calls: callers pass the probe and the targets, and the probe
 * calls run on the caller's thread.
 */
#include "services/Permissions.h"

#include <QCoreApplication>

namespace zarn::Permissions {

QList<AutomationTarget> automationTargets(bool companionInstalled)
{
    QList<AutomationTarget> targets{
        // Named as the modules are in the interface's language; Spotify and Safari keep their names.
        {QStringLiteral("com.apple.MobileSMS"), QCoreApplication::translate("Permissions", "Messages")},
        {QStringLiteral("com.spotify.client"), QStringLiteral("Spotify")},
        {QStringLiteral("com.apple.Music"), QCoreApplication::translate("Permissions", "Musique")},
        {QStringLiteral("com.apple.mail"), QCoreApplication::translate("Permissions", "Mail")},
        {QStringLiteral("com.apple.Safari"), QStringLiteral("Safari")},
        {QStringLiteral("com.apple.Notes"), QCoreApplication::translate("Permissions", "Notes")},
    };
    // Appended last, so the order of the other targets, and of their names in the interface, stays
    // the same.
    if (companionInstalled)
        targets.append({QStringLiteral("com.skyloom.app"), QStringLiteral("Nimbo+")});
    return targets;
}

EventAccess eventAccess(AccessStatus status)
{
    switch (status) {
    case AccessStatus::Authorized:
        return EventAccess::Full;
    case AccessStatus::WriteOnly:
        return EventAccess::WriteOnly;
    // Statuses such as NotDetermined end here: not yet asked counts as no access.
    default:
        return EventAccess::None;
    }
}

QString toRaw(EventAccess access)
{
    switch (access) {
    case EventAccess::Full:
        return QStringLiteral("full");
    case EventAccess::WriteOnly:
        return QStringLiteral("writeOnly");
    case EventAccess::None:
        break;
    }
    return QStringLiteral("none");
}

std::optional<QByteArray> makeBundleDescriptor(const QString& bundleID)
{
    // An empty id names no application, so both loops below settle it without calling the probe.
    if (bundleID.isEmpty())
        return std::nullopt;
    return bundleID.toUtf8();
}

QList<AutomationTarget> refusedTargets(PermissionProbe& probe, const QList<AutomationTarget>& targets)
{
    QList<AutomationTarget> refused;
    for (const AutomationTarget& target : targets) {
        const std::optional<QByteArray> descriptor = makeBundleDescriptor(target.id);
        if (!descriptor) {
            refused.append(target);
            continue;
        }
        const AutomationAnswer answer = probe.determineAutomation(*descriptor, false);
        // An application that was not found has refused nothing. If Messages answers NotPermitted
        // and Mail ProcessNotFound, only Messages is returned.
        if (answer == AutomationAnswer::NotPermitted || answer == AutomationAnswer::Unavailable)
            refused.append(target);
    }
    return refused;
}

bool requestAutomation(PermissionProbe& probe, const QStringList& bundleIDs)
{
    bool result = true;
    for (const QString& bundleID : bundleIDs) {
        const std::optional<QByteArray> descriptor = makeBundleDescriptor(bundleID);
        if (!descriptor) {
            result = false;
            // Goes on instead of returning, so one unusable id does not keep the remaining
            // applications from being asked. An empty list gives true.
            continue;
        }
        const AutomationAnswer answer = probe.determineAutomation(*descriptor, true);
        if (answer == AutomationAnswer::ProcessNotFound || answer == AutomationAnswer::Unavailable)
            result = false;
    }
    return result;
}

} // namespace zarn::Permissions
