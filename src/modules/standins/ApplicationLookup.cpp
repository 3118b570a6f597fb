/*
 * Asks Qt for each id's desktop file in turn and stops at the first found; no ids gives false.
 */
#include "modules/standins/ApplicationLookup.h"

#include <QStandardPaths>

namespace zarn::standins {

bool hasDesktopEntry(const QStringList& ids)
{
    for (const QString& id : ids) {
        if (!QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id + QStringLiteral(".desktop")).isEmpty())
            return true;
    }
    return false;
}

} // namespace zarn::standins
