#pragma once

#include "platform/Cancellation.h"
#include "platform/browsers/WebBrowser.h"

#include <QDateTime>
#include <QList>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <expected>
#include <memory>
#include <optional>

namespace zarn {

// One open tab of the desktop's web browser.
struct SafariTab {
    // The browser's id of the window that holds the tab (its place from 1 in a session file).
    qint64 windowID = 0;
    // The tab's place in its window, from 1.
    qint64 tabIndex = 0;
    QString title;
    QString url;
    // The tab is its window's current tab.
    bool isCurrent = false;
    // The browser's own id of the tab, given by our extension; none from a session file.
    std::optional<qint64> browserID;

    // The browser's id where there is one, which stays through navigation and moves; else window,
    // position and address, which change when the tab moves or navigates.
    QString id() const;
    // The address's host without a leading "www."; "" when the address has none.
    QString host() const;
    // The title, else the host, else the address.
    QString displayTitle() const;
    bool operator==(const SafariTab&) const = default;
};

// Whether the browser can be read. NeedsExtension: it shows its tabs only to our extension
// (Chromium and its kin), which is not there.
enum class SafariAvailability { Ready, NotRunning, NotInstalled, NeedsExtension };

// One read of the browser: the tabs (none: keep those shown; a list, even empty, replaces them),
// whether it could be read, and what the page says of it.
struct SafariReading {
    std::optional<QList<SafariTab>> tabs;
    SafariAvailability availability = SafariAvailability::Ready;
    // The browser read: "Firefox", "Chromium"…; empty when none is installed.
    QString browserName;
    // The tabs come from the session file the browser last wrote, without our extension: they
    // can be seen, not acted on.
    bool readOnly = false;
    // When that file was written.
    QDateTime writtenAt;
    // Why the read failed (tabs is then none), or what the extension would bring.
    QString problem;
    // How to add our extension to this browser.
    QString extensionHelp;
    bool operator==(const SafariReading&) const = default;
};

// The only code that talks to the desktop's web browser, through the platform's browsers: it
// reads the open tabs, brings a tab to the front, closes one or adds a page to the reading list.
// Made and used on the main thread.
class SafariBridge {
public:
    // What an action came to: nothing, or why not in a short text for the user.
    using Result = std::expected<void, BrowserProblem>;

    struct Dependencies {
        std::shared_ptr<WebBrowsers> browsers = DesktopBrowsers::standard();
    };

    explicit SafariBridge(Dependencies dependencies);
    virtual ~SafariBridge();
    SafariBridge(const SafariBridge&) = delete;
    SafariBridge& operator=(const SafariBridge&) = delete;

    // Every tab of every window, the front window first. A browser that is not running is not
    // read, so reading never starts it.
    virtual QCoro::Task<SafariReading> fetchTabs();
    // Makes the tab current and brings its window and the browser to the front.
    virtual QCoro::Task<Result> select(SafariTab tab);
    virtual QCoro::Task<Result> close(SafariTab tab);
    virtual QCoro::Task<Result> addToReadingList(QString url, QString title = {});
    // Starts the browser, or brings it up; nothing when none is installed.
    QCoro::Task<> openSafari();

    static SafariTab tabOf(const BrowserTab& tab);
    static BrowserTab browserTabOf(const SafariTab& tab);

private:
    // The browser of the last read, else the one the desktop would give now.
    QCoro::Task<std::shared_ptr<WebBrowser>> browser();
    QCoro::Task<Result> act(SafariTab tab, bool close);

    Dependencies m_d;
    // The browser of the last read.
    std::shared_ptr<WebBrowser> m_browser;
    // Cancelled when the bridge goes: a read that ends after that (the page closed, the
    // application quitting) no longer touches the bridge.
    CancelSource m_lifetime;
};

} // namespace zarn
