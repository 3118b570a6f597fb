#pragma once

// The Shortcuts controller over a bridge whose listings and runs the test finishes by hand, on a
// manual clock, with the favourites in throw-away settings.
#include "modules/shortcuts/ShortcutsController.h"
#include "support/GatedCalls.h"
#include "support/TestDefaults.h"

namespace zarn::test {

class GatedShortcutsBridge final : public ShortcutsBridge {
public:
    GatedShortcutsBridge(QList<QUrl>& opened) : ShortcutsBridge({}, [&opened](const QUrl& url) { opened << url; }) {}

    GatedCalls<QList<Shortcut>> lists;
    GatedCalls<std::optional<QString>> runs;
    // The names run, in order.
    QStringList ran;

    QCoro::Task<QList<Shortcut>> list() override { return lists.wait(); }
    QCoro::Task<std::optional<QString>> run(QString name) override
    {
        ran << name;
        return runs.wait();
    }
};

struct ShortcutsWorld {
    ManualClock clock;
    TestDefaults defaults;
    QList<QUrl> opened;
    GatedShortcutsBridge* bridge = new GatedShortcutsBridge(opened);
    ShortcutsController controller{clock, *defaults, std::unique_ptr<ShortcutsBridge>(bridge)};
};

inline QList<Shortcut> someShortcuts()
{
    return {{QStringLiteral("A1"), QStringLiteral("Café du matin")},
            {QStringLiteral("B2"), QStringLiteral("Envoyer l'heure d'arrivée")},
            {QStringLiteral("C3"), QStringLiteral("Minuteur (thé)")}};
}

} // namespace zarn::test
