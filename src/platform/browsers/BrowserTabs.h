#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace zarn {

// One open tab of a web browser, as the browser or its session file tells it.
struct BrowserTab {
    // The browser's own id of the window; for a session file, the window's place from 1.
    qint64 windowID = 0;
    // The tab's place in its window, from 1.
    qint64 tabIndex = 0;
    QString title;
    QString url;
    // The tab is its window's current tab.
    bool isCurrent = false;
    // The browser's own id of the tab, which stays through navigation; none from a session file.
    std::optional<qint64> tabID;
    bool pinned = false;

    bool operator==(const BrowserTab&) const = default;
};

// Where a list of tabs came from.
enum class TabSource {
    // The companion extension, live; its tabs can be brought to the front and closed.
    Extension,
    // The browser's own session file, as it last wrote it; read only.
    SessionFile,
};

// One read of a browser's tabs.
struct BrowserTabList {
    QList<BrowserTab> tabs;
    TabSource source = TabSource::Extension;
    // When the session file was written; invalid for the extension.
    QDateTime writtenAt;

    bool operator==(const BrowserTabList&) const = default;
};

} // namespace zarn
