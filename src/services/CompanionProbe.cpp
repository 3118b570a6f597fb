#include "services/CompanionProbe.h"

#include <QStandardPaths>

namespace zarn {

bool hasDesktopEntry(const QString& identifier)
{
    if (identifier.isEmpty() || identifier.contains(u'/'))
        return false;
    return !QStandardPaths::locate(QStandardPaths::ApplicationsLocation, identifier + QStringLiteral(".desktop"))
                .isEmpty();
}

bool probeCompanionInstalled(const ApplicationPresence& isInstalled)
{
    return isInstalled && isInstalled(QString::fromLatin1(kCompanionBundleID));
}

} // namespace zarn
