// The update feed, as any server (or anyone between it and us) may send it.
#include "FuzzSupport.h"
#include "services/Appcast.h"

ZARN_FUZZ_TARGET(data, size)
{
    zarn::fuzz::ensureApplication();
    const auto items = zarn::parseAppcast(zarn::fuzz::bytesOf(data, size));
    if (!items)
        return 0;
    for (const auto& item : *items) {
        if (item.version.isEmpty())
            zarn::fuzz::broken("an item without a version was offered");
    }
    // The versions of the feed against each other and against a running build, as the update check
    // compares them.
    zarn::newestUpdate(*items, QStringLiteral("1.2.3"));
    for (qsizetype i = 1; i < items->size(); ++i) {
        const auto& a = items->at(i - 1).version;
        const auto& b = items->at(i).version;
        if (zarn::compareVersions(a, b) != (0 <=> zarn::compareVersions(b, a)))
            zarn::fuzz::broken("two versions compare differently each way round");
    }
    return 0;
}
