/*
 * Answers whether the companion is installed by handing its fixed identifier to a replaceable
 * lookup; an empty lookup counts as not installed.
 */
#include "services/CompanionProbe.h"

#include "platform/DesktopEntryLauncher.h"

namespace zarn {

bool hasDesktopEntry(const QString& identifier)
{
    return desktopEntries::find({identifier}).has_value();
}

bool probeCompanionInstalled(const ApplicationPresence& isInstalled)
{
    return isInstalled && isInstalled(QString::fromLatin1(kCompanionBundleID));
}

} // namespace zarn
