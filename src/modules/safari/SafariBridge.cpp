/*
 * Translates between the desktop's browser and the page: a read turns the browser's tab list, or
 * its error, into one SafariReading, and an action turns a SafariTab back into the browser's own
 * form. fetchTabs remembers the browser it picked, and later actions go to that one, so a tab is
 * acted on where it was read. With none remembered, an action asks for the current browser on the
 * spot. A coroutine here may resume after the bridge has gone, so what it needs after a wait is
 * held in its own frame.
 */
#include "modules/safari/SafariBridge.h"

#include <QCoreApplication>
#include <QPointer>

namespace zarn {

QString SafariTab::id() const
{
    // The prefix keeps the two forms apart: browser id 7 gives "tab 7", while window 2, place 3
    // without an id gives "2:3:about:blank".
    if (browserID)
        return QStringLiteral("tab ") + QString::number(*browserID);
    return QString::number(windowID) + u':' + QString::number(tabIndex) + u':' + url;
}

QString SafariTab::host() const
{
    // Read as it stands: an address that needs encoding to be one is not an address.
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid())
        return QString();
    QString host = parsed.host();
    if (host.startsWith(QStringLiteral("www.")))
        host.remove(0, 4);
    return host;
}

QString SafariTab::displayTitle() const
{
    if (!title.isEmpty())
        return title;
    // An address such as "about:blank" has no host and is shown whole.
    const QString h = host();
    return h.isEmpty() ? url : h;
}

SafariBridge::SafariBridge(Dependencies dependencies) : m_d(std::move(dependencies)) {}

SafariBridge::~SafariBridge() = default;

SafariTab SafariBridge::tabOf(const BrowserTab& tab)
{
    // Filled by position: the two numbers and the two strings sit side by side, so a swapped pair
    // would still compile.
    return {tab.windowID, tab.tabIndex, tab.title, tab.url, tab.isCurrent, tab.tabID};
}

BrowserTab SafariBridge::browserTabOf(const SafariTab& tab)
{
    return {tab.windowID, tab.tabIndex, tab.title, tab.url, tab.isCurrent, tab.browserID, false};
}

QCoro::Task<SafariReading> SafariBridge::fetchTabs()
{
    // The choice runs on a worker and may end after the bridge has gone: this frame holds what it
    // uses, and touches the bridge only while it lives.
    const CancelToken alive = m_lifetime.token();
    const std::shared_ptr<WebBrowsers> browsers = m_d.browsers;
    std::shared_ptr<WebBrowser> browser;
    if (browsers) {
        auto choosing = browsers->current();
        browser = co_await choosing;
    }
    if (alive.isCancelled())
        co_return SafariReading{};
    // Stored even when null, so a browser that is no longer found is forgotten and the next action
    // asks anew.
    m_browser = browser;
    // An empty list rather than none, which makes the page drop the tabs it showed.
    if (!browser)
        co_return SafariReading{QList<SafariTab>(), SafariAvailability::NotInstalled};
    // Starts with no tabs and Ready; a failure that changes neither leaves the shown list in
    // place.
    SafariReading reading{std::nullopt, SafariAvailability::Ready, browser->name()};
    reading.extensionHelp = browser->extensionHelp();
    auto fetching = browser->readTabs();
    std::expected<BrowserTabList, BrowserProblem> read = co_await fetching;
    if (!read) {
        reading.problem = read.error().message;
        switch (read.error().kind) {
        case BrowserProblem::Kind::NotInstalled:
            reading.tabs = QList<SafariTab>();
            reading.availability = SafariAvailability::NotInstalled;
            break;
        case BrowserProblem::Kind::NotRunning:
            reading.tabs = QList<SafariTab>();
            reading.availability = SafariAvailability::NotRunning;
            break;
        case BrowserProblem::Kind::NeedsExtension:
            reading.tabs = QList<SafariTab>();
            reading.availability = SafariAvailability::NeedsExtension;
            break;
        case BrowserProblem::Kind::Unsupported:
        case BrowserProblem::Kind::Failed:
            // The tabs shown stay; the page says what went wrong only where it has none.
            break;
        }
        co_return reading;
    }
    QList<SafariTab> tabs;
    tabs.reserve(read->tabs.size());
    for (const BrowserTab& tab : read->tabs)
        tabs << tabOf(tab);
    reading.tabs = std::move(tabs);
    reading.readOnly = read->source == TabSource::SessionFile;
    reading.writtenAt = read->writtenAt;
    co_return reading;
}

QCoro::Task<std::shared_ptr<WebBrowser>> SafariBridge::browser()
{
    // Without a chooser this answers null, which callers must check. A browser picked below is not
    // stored; only fetchTabs sets m_browser.
    if (m_browser || !m_d.browsers)
        co_return m_browser;
    const std::shared_ptr<WebBrowsers> browsers = m_d.browsers;
    auto choosing = browsers->current();
    std::shared_ptr<WebBrowser> current = co_await choosing;
    co_return current;
}

// The shared path of select and close. The tab is taken by value because the coroutine still needs
// it after waiting for the browser.
QCoro::Task<SafariBridge::Result> SafariBridge::act(SafariTab tab, bool close)
{
    auto finding = browser();
    const std::shared_ptr<WebBrowser> target = co_await finding;
    // No browser at all is answered as NotRunning with an empty message.
    if (!target)
        co_return std::unexpected(BrowserProblem{BrowserProblem::Kind::NotRunning, {}});
    if (close) {
        auto closing = target->close(browserTabOf(tab));
        Result result = co_await closing;
        co_return result;
    }
    auto activating = target->activate(browserTabOf(tab));
    Result result = co_await activating;
    co_return result;
}

QCoro::Task<SafariBridge::Result> SafariBridge::select(SafariTab tab) { return act(std::move(tab), false); }

QCoro::Task<SafariBridge::Result> SafariBridge::close(SafariTab tab) { return act(std::move(tab), true); }

QCoro::Task<SafariBridge::Result> SafariBridge::addToReadingList(QString url, QString title)
{
    auto finding = browser();
    const std::shared_ptr<WebBrowser> target = co_await finding;
    if (!target)
        co_return std::unexpected(BrowserProblem{BrowserProblem::Kind::NotRunning, {}});
    auto adding = target->addToReadingList(std::move(url), std::move(title));
    Result result = co_await adding;
    co_return result;
}

// Answers nothing, so a caller can't tell whether a browser was there to open.
QCoro::Task<> SafariBridge::openSafari()
{
    auto finding = browser();
    const std::shared_ptr<WebBrowser> target = co_await finding;
    if (target)
        target->open();
}

} // namespace zarn
