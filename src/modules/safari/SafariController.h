#pragma once

#include "modules/safari/SafariBridge.h"
#include "platform/Cancellation.h"
#include "platform/Clock.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <memory>

namespace zarn {

// What the Safari page shows: the open tabs, whether Safari can be read, and whether a first answer
// has come. While the page is on screen it reads Safari at once and then 3 s after each read. It
// brings a tab to the front or closes one; each such action drops every read that began before it,
// so a list read before a close can't bring the closed tab back. Main thread only.
class SafariController : public QObject {
    Q_OBJECT
public:
    static constexpr Duration kPollInterval = 3s;

    SafariController(Clock& clock, std::unique_ptr<SafariBridge> bridge, QObject* parent = nullptr);
    ~SafariController() override;

    // Every tab of every window, in Safari's window order, then tab order.
    const QList<SafariTab>& tabs() const { return m_tabs; }
    SafariAvailability availability() const { return m_availability; }
    // The engine's reason while Unavailable; empty otherwise.
    const QString& unavailableReason() const { return m_reason; }
    bool hasLoaded() const { return m_hasLoaded; }
    // Raised by every tab action.
    int generation() const { return m_generation; }
    bool isPolling() const { return m_polling != nullptr; }
    SafariBridge& bridge() const { return *m_bridge; }

    // The first current tab: that of the first window listed that has one.
    std::optional<SafariTab> currentTab() const;
    // Every tab but the current one, the other windows' current tabs included, in order.
    QList<SafariTab> otherTabs() const;

    // One read; it changes nothing when its token is cancelled or a tab action began meanwhile.
    QCoro::Task<> refresh(CancelToken token = {});
    // (Re)starts the loop, whose first read comes at once.
    void startPolling();
    // Stops the loop; its read in flight lands without effect.
    void stopPolling();
    // Brings the tab and its window to the front in Safari, then reads again.
    void select(const SafariTab& tab);
    // Takes the tab off the list at once, closes it in Safari, then reads again.
    void close(const SafariTab& tab);
    // The list without the tab, the later tabs of its window one place higher.
    QList<SafariTab> removingTab(const SafariTab& tab) const;
    static QList<SafariTab> removingTab(const QList<SafariTab>& tabs, const SafariTab& tab);

signals:
    void tabsChanged();
    void availabilityChanged();
    void hasLoadedChanged();

private:
    QCoro::Task<> pollLoop(CancelToken token);
    QCoro::Task<> actThenRefresh(SafariTab tab, bool close);
    void setTabs(QList<SafariTab> tabs);

    Clock& m_clock;
    std::unique_ptr<SafariBridge> m_bridge;
    QList<SafariTab> m_tabs;
    SafariAvailability m_availability = SafariAvailability::NotRunning;
    QString m_reason;
    bool m_hasLoaded = false;
    int m_generation = 0;
    std::unique_ptr<CancelSource> m_polling;
};

} // namespace zarn
