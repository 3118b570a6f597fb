/*
 * Plays a scriptable web browser: a test sets windows, flags and an optional failure, and the code
 * under test gets a WebBrowser from current() and works through that. The handed-out object keeps
 * no browser state; its calls go back to the owning fake, which checks the flags in a fixed order
 * before touching the windows. One mutex guards the state that changes after construction, so a
 * test may change it while another thread reads or acts. Activating or closing a tab alters the
 * same windows the test reads back, so a later read shows the result.
 */
#pragma once

// The desktop's web browser as the tests play it: windows the test fills, front to back, each with
// its tabs (ids the browser gives them) and current tab; whether the browser is installed and
// running, whether our extension is there (without it the tabs are read as a session file, read
// only, or not at all for the Chromium family), what the reading list was given, and a failure
// every read and action can be made to give. Actions find their tab by its id, as the extension
// does: a tab gone is not found.
#include "platform/browsers/WebBrowser.h"

#include <mutex>

namespace zarn::test {

// It must outlive every browser obtained from current(), since these hold a plain pointer back to
// it.
class FakeSafari final : public WebBrowsers {
public:
    struct Tab {
        QString title;
        QString url;
        // The browser's id; 0: one is given when the windows are set.
        qint64 id = 0;
    };
    struct Window {
        qint64 id = 0;
        QList<Tab> tabs;
        // From 1; 0: no current tab.
        int current = 1;
    };

    // Browser just stores the pointer here, which matters because the fake's other members are not
    // yet constructed at this point.
    explicit FakeSafari(WebBrowser::Family family = WebBrowser::Family::Firefox)
        : m_browser(std::make_shared<Browser>(this, family))
    {
    }

    QCoro::Task<std::shared_ptr<WebBrowser>> current() override
    {
        // The flag is copied out under the lock. It is consulted here alone, so a browser obtained
        // earlier keeps answering after setInstalled(false).
        bool installed = false;
        set([&installed](FakeSafari& s) { installed = s.m_installed; });
        co_return installed ? std::shared_ptr<WebBrowser>(m_browser) : std::shared_ptr<WebBrowser>();
    }

    void setWindows(QList<Window> windows)
    {
        const std::lock_guard lock(m_mutex);
        for (Window& window : windows) {
            for (Tab& tab : window.tabs) {
                // Ids are given in the fake's own copy, so a test learns them from windows() or a
                // read. The counter starts at 100 and is not reset by a later call, so a given id
                // does not return for another tab; an id the test chooses itself should stay clear
                // of that range.
                if (tab.id == 0)
                    tab.id = m_nextID++;
            }
        }
        m_windows = std::move(windows);
    }
    QList<Window> windows() const
    {
        const std::lock_guard lock(m_mutex);
        // The list is a snapshot: later activations and closings do not show in it.
        return m_windows;
    }
    void setInstalled(bool on) { set([on](FakeSafari& s) { s.m_installed = on; }); }
    void setRunning(bool on) { set([on](FakeSafari& s) { s.m_running = on; }); }
    // Without the extension Firefox's tabs come from its session file, written at that time.
    void setExtension(bool on, QDateTime sessionWritten = {})
    {
        set([on, sessionWritten](FakeSafari& s) {
            s.m_extension = on;
            // Replaced on each call, so leaving the argument out clears an earlier time.
            s.m_sessionWritten = sessionWritten;
        });
    }
    // Every read and action fails with this.
    void failWith(std::optional<BrowserProblem> problem)
    {
        set([problem](FakeSafari& s) { s.m_failure = problem; });
    }
    QStringList readingList() const
    {
        const std::lock_guard lock(m_mutex);
        return m_readingList;
    }
    int tabReads() const
    {
        const std::lock_guard lock(m_mutex);
        return m_tabReads;
    }
    int opened() const
    {
        const std::lock_guard lock(m_mutex);
        return m_opened;
    }
    QString name() const { return m_browser->name(); }

private:
    class Browser final : public WebBrowser {
    public:
        Browser(FakeSafari* owner, Family family) : m_owner(owner), m_family(family) {}
        QString name() const override { return m_family == Family::Firefox ? QStringLiteral("Firefox") : QStringLiteral("Chromium"); }
        Family family() const override { return m_family; }
        QCoro::Task<std::expected<BrowserTabList, BrowserProblem>> readTabs() override
        {
            co_return m_owner->read(m_family);
        }
        QCoro::Task<std::expected<void, BrowserProblem>> activate(BrowserTab tab) override
        {
            co_return m_owner->act(tab, false, name());
        }
        QCoro::Task<std::expected<void, BrowserProblem>> close(BrowserTab tab) override
        {
            co_return m_owner->act(tab, true, name());
        }
        QCoro::Task<std::expected<void, BrowserProblem>> addToReadingList(QString url, QString) override
        {
            co_return m_owner->addToReadingList(url, m_family);
        }
        void open() override
        {
            m_owner->set([](FakeSafari& s) { ++s.m_opened; });
        }
        QString extensionHelp() const override { return QStringLiteral("Ajoutez l'extension."); }

    private:
        FakeSafari* m_owner;
        Family m_family;
    };

    template <typename Fn>
    void set(Fn fn)
    {
        // The mutex is not recursive: fn must touch the members directly, as calling a locking
        // method such as windows() from it would deadlock.
        const std::lock_guard lock(m_mutex);
        fn(*this);
    }

    std::expected<BrowserTabList, BrowserProblem> read(WebBrowser::Family family)
    {
        const std::lock_guard lock(m_mutex);
        // Not running comes before the set failure, and both come before the missing extension; a
        // read refused for one of these is not counted in m_tabReads.
        if (!m_running)
            return std::unexpected(BrowserProblem{BrowserProblem::Kind::NotRunning, {}});
        if (m_failure)
            return std::unexpected(*m_failure);
        if (!m_extension && family == WebBrowser::Family::Chromium)
            return std::unexpected(BrowserProblem{BrowserProblem::Kind::NeedsExtension, QStringLiteral("Pas d'extension.")});
        ++m_tabReads;
        BrowserTabList list{{}, m_extension ? TabSource::Extension : TabSource::SessionFile,
                            m_extension ? QDateTime() : m_sessionWritten};
        for (const Window& window : m_windows) {
            for (qsizetype i = 0; i < window.tabs.size(); ++i) {
                const Tab& tab = window.tabs.at(i);
                // Positions count from 1 like Window::current, so a current of 0 marks no tab.
                // Without the extension the tab carries no id, and act() then refuses it even if
                // the extension is turned on later.
                list.tabs << BrowserTab{window.id, i + 1, tab.title, tab.url, window.current == i + 1,
                                        m_extension ? std::optional<qint64>(tab.id) : std::nullopt, false};
            }
        }
        return list;
    }

    std::expected<void, BrowserProblem> act(const BrowserTab& target, bool closing, const QString& name)
    {
        const std::lock_guard lock(m_mutex);
        if (m_failure)
            return std::unexpected(*m_failure);
        if (!m_extension || !target.tabID)
            return std::unexpected(BrowserProblem{BrowserProblem::Kind::NeedsExtension, actionsNeedExtension(name)});
        for (qsizetype w = 0; w < m_windows.size(); ++w) {
            Window& window = m_windows[w];
            for (qsizetype i = 0; i < window.tabs.size(); ++i) {
                if (window.tabs.at(i).id != *target.tabID)
                    continue;
                const int found = int(i + 1);
                if (closing) {
                    window.tabs.removeAt(i);
                    // Keeps the current tab when one before it goes: with current 3, closing tab 1
                    // gives 2. Closing the current tab selects its successor, or the new last one:
                    // closing 3 of 3 gives 2. Closing a window's sole tab gives 0 and leaves the
                    // window in the list, empty.
                    if (window.current > found || (window.current == found && window.current > window.tabs.size()))
                        --window.current;
                } else {
                    // Set before the move, because afterwards the reference may name another
                    // window's slot.
                    window.current = found;
                    m_windows.move(w, 0);
                }
                // Returning at once also keeps the loops from going on over a list just changed.
                return {};
            }
        }
        return std::unexpected(BrowserProblem{BrowserProblem::Kind::Failed, QStringLiteral("Onglet introuvable.")});
    }

    std::expected<void, BrowserProblem> addToReadingList(const QString& url, WebBrowser::Family family)
    {
        const std::lock_guard lock(m_mutex);
        // Checked first, so Firefox answers Unsupported even when a failure is set or the
        // extension is off.
        if (family == WebBrowser::Family::Firefox)
            return std::unexpected(
                BrowserProblem{BrowserProblem::Kind::Unsupported, QStringLiteral("Firefox n'a pas de liste de lecture.")});
        if (m_failure)
            return std::unexpected(*m_failure);
        if (!m_extension)
            return std::unexpected(BrowserProblem{BrowserProblem::Kind::NeedsExtension, actionsNeedExtension(QStringLiteral("Chromium"))});
        m_readingList << url;
        return {};
    }

    std::shared_ptr<Browser> m_browser;
    mutable std::mutex m_mutex;
    QList<Window> m_windows;
    qint64 m_nextID = 100;
    bool m_installed = true;
    bool m_running = true;
    bool m_extension = true;
    QDateTime m_sessionWritten;
    std::optional<BrowserProblem> m_failure;
    QStringList m_readingList;
    int m_tabReads = 0;
    int m_opened = 0;
};

} // namespace zarn::test
