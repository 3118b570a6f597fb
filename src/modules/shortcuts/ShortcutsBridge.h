#pragma once

#include "platform/ProcessRunner.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

namespace zarn {

// One shortcut as the Shortcuts tool lists it.
struct Shortcut {
    // The identifier the tool prints between parentheses.
    QString id;
    QString name;

    bool operator==(const Shortcut&) const = default;
};

// The Shortcuts tool: listing the shortcuts, running one, and opening one in the Shortcuts
// application through its URL scheme. Every call runs the tool through the process runner off the
// main thread; none throws or reports errors but through its answer. The desktop has no such tool,
// so here the listing is empty and a run answers that Shortcuts cannot be found.
class ShortcutsBridge {
public:
    static constexpr auto kTool = "/usr/bin/shortcuts";
    static constexpr std::chrono::milliseconds kListTimeout{20000};
    static constexpr std::chrono::milliseconds kRunTimeout{60000};

    // The tool at its path (tests hand in a script), and how URLs are opened (empty: nothing opens).
    explicit ShortcutsBridge(QString tool = QString::fromLatin1(kTool), std::function<void(const QUrl&)> openUrl = {});
    virtual ~ShortcutsBridge() = default;

    // The shortcuts in the tool's order; empty when the tool can't be run. A listing cut short by
    // its time-out gives the lines printed until then.
    virtual QCoro::Task<QList<Shortcut>> list();
    // Runs the shortcut of that name; nothing on success, else what went wrong, in French.
    virtual QCoro::Task<std::optional<QString>> run(QString name);
    // Opens the shortcut in the Shortcuts application ("shortcuts://open-shortcut?name=…").
    virtual void openShortcut(const QString& name);
    // Opens the Shortcuts application ("shortcuts://").
    virtual void openApplication();

    // One shortcut per line that ends in a parenthesised identifier, in order, duplicates kept;
    // only the last "(" opens the identifier, so a name may hold parentheses.
    static QList<Shortcut> parseList(const QString& listing);
    // The answer of a run from the runner's result: the tool missing, the time-out, the trimmed
    // error output or the plain failure, in that order of checks; nothing on success.
    static std::optional<QString> runMessage(const std::optional<ProcessOutput>& output, const QString& name);
    static QUrl shortcutUrl(const QString& name);

    std::chrono::milliseconds listTimeout = kListTimeout;
    std::chrono::milliseconds runTimeout = kRunTimeout;

private:
    QString m_tool;
    std::function<void(const QUrl&)> m_openUrl;
};

} // namespace zarn
