/*
 * Keeps the shown tabs in step with the browser, by a polling loop and by a fresh read after each
 * tab action. Both go through refresh, which applies a reading only if the controller still lives,
 * the token stands and m_generation has not moved. Members are touched after a wait only once the
 * QPointer or the token has been checked.
 */
#include "modules/safari/SafariController.h"

#include <QPointer>

namespace zarn {

SafariController::SafariController(Clock& clock, std::unique_ptr<SafariBridge> bridge, QObject* parent)
    : QObject(parent), m_clock(clock), m_bridge(std::move(bridge))
{
}

SafariController::~SafariController() = default;

std::optional<SafariTab> SafariController::currentTab() const
{
    for (const SafariTab& tab : m_tabs) {
        if (tab.isCurrent)
            return tab;
    }
    return std::nullopt;
}

QList<SafariTab> SafariController::otherTabs() const
{
    // Only the header's tab is left out: the current tabs of the other windows stay reachable here.
    const std::optional<SafariTab> current = currentTab();
    QList<SafariTab> others;
    for (const SafariTab& tab : m_tabs) {
        if (!current || tab.id() != current->id())
            others.append(tab);
    }
    return others;
}

void SafariController::setTabs(QList<SafariTab> tabs)
{
    // An unchanged list emits nothing, so polling doesn't disturb the views.
    if (tabs == m_tabs)
        return;
    m_tabs = std::move(tabs);
    emit tabsChanged();
}

QCoro::Task<> SafariController::refresh(CancelToken token)
{
    QPointer<SafariController> self(this);
    // Taken before the wait: a read begun at 4 is dropped if a close has raised the count to 5
    // when it lands.
    const int generation = m_generation;
    auto fetching = m_bridge->fetchTabs();
    SafariReading reading = co_await fetching;
    if (!self || token.isCancelled() || generation != m_generation)
        co_return;
    if (reading.tabs)
        setTabs(std::move(*reading.tabs));
    // Cleared before the comparison, so a change in the tabs alone doesn't emit
    // availabilityChanged.
    reading.tabs.reset();
    // m_availability starts as NotRunning but the default m_reading says Ready, so both are
    // compared.
    if (reading.availability != m_availability || reading != m_reading) {
        m_availability = reading.availability;
        m_reading = std::move(reading);
        emit availabilityChanged();
    }
    if (!m_hasLoaded) {
        m_hasLoaded = true;
        emit hasLoadedChanged();
    }
}

void SafariController::startPolling()
{
    // Replacing the source cancels the earlier loop's token, so two loops don't keep polling side
    // by side.
    m_polling = std::make_unique<CancelSource>();
    pollLoop(m_polling->token());
}

void SafariController::stopPolling() { m_polling.reset(); }

QCoro::Task<> SafariController::pollLoop(CancelToken token)
{
    // Held weakly: the loop ends when the controller goes.
    QPointer<SafariController> self(this);
    while (!token.isCancelled()) {
        if (!self)
            co_return;
        auto reading = refresh(token);
        co_await reading;
        if (!self || token.isCancelled())
            co_return;
        auto sleeping = m_clock.sleep(kPollInterval, token);
        co_await sleeping;
    }
}

void SafariController::select(const SafariTab& tab)
{
    ++m_generation;
    actThenRefresh(tab, false);
}

void SafariController::close(const SafariTab& tab)
{
    ++m_generation;
    // Runs before the browser answers; if the close fails, the read that follows can list the tab
    // again.
    setTabs(removingTab(tab));
    actThenRefresh(tab, true);
}

QCoro::Task<> SafariController::actThenRefresh(SafariTab tab, bool close)
{
    QPointer<SafariController> self(this);
    // Whatever the browser answers (a failure too), the read that follows shows what it has.
    auto acting = close ? m_bridge->close(tab) : m_bridge->select(tab);
    co_await acting;
    if (!self)
        co_return;
    // Not given the loop's token, so stopPolling doesn't drop this read.
    auto reading = refresh();
    co_await reading;
}

QList<SafariTab> SafariController::removingTab(const SafariTab& tab) const { return removingTab(m_tabs, tab); }

QList<SafariTab> SafariController::removingTab(const QList<SafariTab>& tabs, const SafariTab& tab)
{
    const QString closed = tab.id();
    QList<SafariTab> kept;
    for (SafariTab other : tabs) {
        if (other.id() == closed)
            continue;
        // Closing place 2 of four turns places 3 and 4 into 2 and 3; other windows keep theirs.
        // Ids built from the place shift too.
        if (other.windowID == tab.windowID && other.tabIndex > tab.tabIndex)
            --other.tabIndex;
        kept.append(std::move(other));
    }
    return kept;
}

} // namespace zarn
