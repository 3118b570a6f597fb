#pragma once

// Scrolling a list with the wheel, as a person does, while checking that the event loop keeps
// turning. A view caught in a layout loop never returns to its event loop: a watchdog ends the
// test program then, so that the test fails with a message instead of hanging until its time-out.
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

namespace zarn::test {

// Whether `item` lies wholly inside `view`'s bounds (a row scrolled into sight, not one kept
// built above or below it).
inline bool isInsideOf(const QQuickItem* item, const QQuickItem* view)
{
    if (!item || !view || !item->isVisible())
        return false;
    const QRectF box = item->mapRectToItem(view, QRectF(0, 0, item->width(), item->height()));
    return box.top() >= -1 && box.bottom() <= view->height() + 1;
}

// The first item below `view` named `name` whose text is `text` and that lies inside the view.
inline QQuickItem* shownRow(QQuickItem* view, const QString& name, const QString& text)
{
    QList<QQuickItem*> queue = view ? view->childItems() : QList<QQuickItem*>();
    while (!queue.isEmpty()) {
        QQuickItem* item = queue.takeFirst();
        if (item->objectName() == name && item->property("text").toString() == text && isInsideOf(item, view))
            return item;
        queue += item->childItems();
    }
    return nullptr;
}

struct WheelRun {
    bool reached = false;
    int notches = 0;
    qint64 longestStallMs = 0; // the longest time the event loop did not turn
};

// Turns the wheel over the middle of `view`, a notch at a time (down when `down`), until `reached`
// holds or `maxNotches` have been turned, then waits for the view to come to rest.
inline WheelRun turnWheelUntil(QQuickWindow& window, QQuickItem* view, bool down, const std::function<bool()>& reached,
                               int maxNotches)
{
    WheelRun run;
    // The loop's heartbeat, seen by a watchdog that gives up after 30 s without one.
    QElapsedTimer sinceBeat;
    sinceBeat.start();
    std::atomic<qint64> lastBeat{0};
    QElapsedTimer clock;
    clock.start();
    QTimer beat;
    beat.setInterval(5);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        run.longestStallMs = std::max(run.longestStallMs, sinceBeat.restart());
        lastBeat = clock.elapsed();
    });
    beat.start();
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        while (!finished.wait_for(lock, std::chrono::milliseconds(500), [&] { return done; })) {
            if (clock.elapsed() - lastBeat > 30'000) {
                std::fprintf(stderr, "FAIL: the event loop stopped turning while the list scrolled\n");
                std::fflush(stderr);
                std::_Exit(3);
            }
        }
    });

    const QPointF centre = view->mapToScene(QPointF(view->width() / 2, view->height() / 2));
    const QPoint global = window.mapToGlobal(centre.toPoint());
    while (!(run.reached = reached()) && run.notches < maxNotches) {
        QWheelEvent wheel(centre, global, QPoint(), QPoint(0, down ? -120 : 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // Views read the wheel's speed from the events' times.
        wheel.setTimestamp(quint64(clock.elapsed()) + 1);
        QCoreApplication::sendEvent(&window, &wheel);
        ++run.notches;
        QTest::qWait(16);
    }
    // A flick started by the last notches ends.
    const bool rested = QTest::qWaitFor([&] { return !view->property("moving").toBool(); }, 5000);
    run.reached = rested && reached();

    {
        std::lock_guard lock(mutex);
        done = true;
    }
    finished.notify_one();
    watchdog.join();
    return run;
}

} // namespace zarn::test
