#pragma once

// The browser page's controller over a bridge whose reads and tab actions the test finishes by
// hand, on a manual clock, with the fake browser behind the bridge's other calls.
#include "modules/safari/SafariController.h"
#include "support/FakeSafari.h"
#include "support/GatedCalls.h"

namespace zarn::test {

class GatedSafariBridge final : public SafariBridge {
public:
    using SafariBridge::SafariBridge;

    GatedCalls<SafariReading> reads;
    GatedCalls<Result> actions;
    // "select <id>" or "close <id>", in order.
    QStringList acted;

    QCoro::Task<SafariReading> fetchTabs() override { return reads.wait(); }
    QCoro::Task<Result> select(SafariTab tab) override
    {
        acted << QStringLiteral("select ") + tab.id();
        return actions.wait();
    }
    QCoro::Task<Result> close(SafariTab tab) override
    {
        acted << QStringLiteral("close ") + tab.id();
        return actions.wait();
    }
};

// The desktop's browsers, whose choice of browser the test finishes by hand, as a worker would.
class GatedBrowsers final : public WebBrowsers {
public:
    GatedCalls<std::shared_ptr<WebBrowser>> choices;
    QCoro::Task<std::shared_ptr<WebBrowser>> current() override { return choices.wait(); }
};

// A tab; with a browser id when given one (the extension's), else known by window, place and address.
inline SafariTab safariTab(qint64 window, qint64 index, const QString& url, bool current = false,
                           const QString& title = QStringLiteral("Page"), std::optional<qint64> browserID = {})
{
    return {window, index, title, url, current, browserID};
}

inline SafariReading tabsReading(QList<SafariTab> tabs, const QString& browser = QStringLiteral("Firefox"))
{
    return {std::move(tabs), SafariAvailability::Ready, browser};
}

struct SafariWorld {
    ManualClock clock;
    std::shared_ptr<FakeSafari> safari = std::make_shared<FakeSafari>();
    GatedSafariBridge* bridge = new GatedSafariBridge({.browsers = safari});
    std::unique_ptr<SafariController> owned =
        std::make_unique<SafariController>(clock, std::unique_ptr<SafariBridge>(bridge));
    SafariController& controller = *owned;
};

} // namespace zarn::test
