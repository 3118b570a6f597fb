#pragma once

#include "platform/Clock.h"

#include <QObject>
#include <QSet>

#include <functional>

namespace zarn {

class ClipboardStore;
class Pasteboard;
struct PasteboardContent;

// Hands every text copied anywhere to the clipboard history: it looks at the pasteboard 0.5 s after
// a change, or 2 s after once the user has been idle for more than 30 s (so that a burst of copies
// gives its last one), and skips what password managers and clipboard tools mark as concealed,
// transient or generated, and texts that are wholly a GitHub token. Whatever is on the pasteboard
// when it is made is never recorded. Between changes it doesn't run at all.
class ClipboardWatcher : public QObject {
    Q_OBJECT
public:
    static constexpr Duration kActiveInterval = 500ms;
    static constexpr Duration kIdleInterval = 2s;
    static constexpr double kIdleAfterSeconds = 30;

    // The marker types that keep a copy out of the history.
    static const QSet<QString>& ignoredTypes();

    ClipboardWatcher(Pasteboard& pasteboard, ClipboardStore& store, Clock& clock,
                     std::function<double()> idleSeconds, QObject* parent = nullptr);

    // Starts watching; a change made while stopped is looked at one interval later. Running
    // already: nothing.
    void start();
    // Idempotent; the last seen change count is kept for the next start.
    void stop();

    bool isRunning() const { return m_running; }
    qint64 lastChangeCount() const { return m_lastChangeCount; }

private:
    void scheduleLook();
    void look();
    void record(const PasteboardContent& content);

    Pasteboard& m_pasteboard;
    ClipboardStore& m_store;
    Clock& m_clock;
    std::function<double()> m_idleSeconds;
    qint64 m_lastChangeCount = 0;
    bool m_running = false;
    // A read of the pasteboard is under way.
    bool m_reading = false;
    Scheduled m_task;
};

} // namespace zarn
