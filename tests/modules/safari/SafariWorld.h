#pragma once

// The Safari controller over a bridge whose reads and tab actions the test finishes by hand, on a
// manual clock, with the fake Safari behind the bridge's other calls.
#include "modules/safari/SafariController.h"
#include "support/FakeSafari.h"
#include "support/FakeScriptEngine.h"
#include "support/FakeScriptedApplications.h"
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

inline SafariTab safariTab(qint64 window, qint64 index, const QString& url, bool current = false,
                           const QString& title = QStringLiteral("Page"))
{
    return {window, index, title, url, current};
}

inline SafariReading tabsReading(QList<SafariTab> tabs) { return {std::move(tabs), SafariAvailability::Ready}; }

struct SafariWorld {
    ManualClock clock;
    std::shared_ptr<FakeScriptEngine> engine = std::make_shared<FakeScriptEngine>();
    std::shared_ptr<FakeScriptedApplications> applications = std::make_shared<FakeScriptedApplications>();
    FakeSafari safari{*engine};
    QList<QUrl> opened;
    GatedSafariBridge* bridge = new GatedSafariBridge({
        .engine = engine,
        .applications = applications,
        .openUrl = [this](const QUrl& url) { opened.append(url); },
    });
    std::unique_ptr<SafariController> owned =
        std::make_unique<SafariController>(clock, std::unique_ptr<SafariBridge>(bridge));
    SafariController& controller = *owned;

    SafariWorld()
    {
        applications->setInstalled(SafariBridge::kSafariIdentifier, true);
        applications->setRunning(SafariBridge::kSafariIdentifier, true);
    }
};

} // namespace zarn::test
