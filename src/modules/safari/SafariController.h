#pragma once

#include "modules/safari/SafariBridge.h"
#include "platform/Cancellation.h"
#include "platform/Clock.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <memory>

namespace zarn {

// What the browser page shows: the open tabs, whether the browser can be read, and whether a first
// answer has come. While the page is on screen it reads the browser at once and then 3 s after each
// read. It brings a tab to the front or closes one; each such action drops every read that began before it,
// so a list read before a close can't bring the closed tab back. Main thread only.
class SafariController : public QObject {
    Q_OBJECT
public:
    static constexpr Duration kPollInterval = 3s;

    SafariController(Clock& clock, std::unique_ptr<SafariBridge> bridge, QObject* parent = nullptr);
    ~SafariController() override;

    // Every tab of every window, the front window first, then tab order.
    const QList<SafariTab>& tabs() const { return m_tabs; }
    SafariAvailability availability() const { return m_availability; }
    // What the last landed read said of the browser beyond its tabs: its name, whether the tabs
    // are read only, why the read failed, how to add the extension (its tabs are not used).
    const SafariReading& lastReading() const { return m_reading; }
    QDateTime now() const { return m_clock.wallNow(); }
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
    // Brings the tab and its window to the front in the browser, then reads again.
    void select(const SafariTab& tab);
    // Takes the tab off the list at once, closes it in the browser, then reads again.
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
    SafariReading m_reading;
    bool m_hasLoaded = false;
    int m_generation = 0;
    std::unique_ptr<CancelSource> m_polling;
};

} // namespace zarn
