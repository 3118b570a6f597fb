// The desktop's list of recently used files, which every application on it writes.
#include "FuzzSupport.h"
#include "modules/recents/RecentSource.h"

ZARN_FUZZ_TARGET(data, size)
{
    const QString home = QStringLiteral("/home/lea");
    const auto entries = zarn::recentFiles::parseXbel(zarn::fuzz::bytesOf(data, size), home);
    if (!entries)
        return 0;
    for (const auto& entry : *entries) {
        if (!entry.path.startsWith(home + QLatin1Char('/')))
            zarn::fuzz::broken("a file outside the home folder was listed");
        if (!entry.lastUsed.isValid())
            zarn::fuzz::broken("a file without a date was listed");
    }
    return 0;
}
