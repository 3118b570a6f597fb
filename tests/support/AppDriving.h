#pragma once

// Driving the real application on the private X server: the X server's pointer and keyboard
// through xdotool, and the items of a panel window looked up by name.
#include "support/Screenshots.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPointF>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QTest>

#include <functional>

namespace zarn::test {

inline void xdotool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    process.waitForFinished(5000);
}

inline void pointerTo(QPointF global)
{
    xdotool({"mousemove", QString::number(qRound(global.x())), QString::number(qRound(global.y()))});
}

// Every item of the window's tree, loaders' and repeaters' included.
inline QList<QQuickItem*> itemsOf(QQuickWindow& window)
{
    QList<QQuickItem*> items;
    QList<QQuickItem*> queue{window.contentItem()};
    while (!queue.isEmpty()) {
        QQuickItem* item = queue.takeFirst();
        items << item;
        queue += item->childItems();
    }
    return items;
}

inline QQuickItem* named(QQuickWindow& window, const QString& name, QQuickItem* under = nullptr)
{
    for (QQuickItem* item : itemsOf(window)) {
        if (item->objectName() != name || !item->isVisible())
            continue;
        for (QQuickItem* parent = item; parent; parent = parent->parentItem()) {
            if (!under || parent == under)
                return item;
        }
    }
    return nullptr;
}

// The items with this name that can be seen: they and every item above them visible and not
// fully transparent; in the window's order.
inline QList<QQuickItem*> shownNamed(QQuickWindow& window, const QString& name)
{
    QList<QQuickItem*> found;
    for (QQuickItem* item : itemsOf(window)) {
        bool shown = item->objectName() == name;
        for (QQuickItem* up = item; shown && up; up = up->parentItem())
            shown = up->isVisible() && up->opacity() > 0;
        if (shown)
            found.append(item);
    }
    return found;
}

// The home tile of a module, while the grid has one.
inline QQuickItem* tileOf(QQuickWindow& window, const QString& id)
{
    for (QQuickItem* item : itemsOf(window)) {
        if (item->property("moduleID").toString() == id && item->property("present").toBool())
            return item;
    }
    return nullptr;
}

// The first shown item of the window with this name for which `holds` is true.
inline QQuickItem* namedWhere(QQuickWindow& window, const QString& name, const std::function<bool(QQuickItem*)>& holds)
{
    for (QQuickItem* item : itemsOf(window)) {
        if (item->objectName() == name && item->isVisible() && holds(item))
            return item;
    }
    return nullptr;
}

// The dock's glyph of the module with this title, while one is visible.
inline QQuickItem* dockGlyph(QQuickWindow& window, const QString& title)
{
    for (QQuickItem* item : itemsOf(window)) {
        if (item->isVisible() && item->property("descriptor").isValid() && item->property("label").toString() == title)
            return item;
    }
    return nullptr;
}

inline QPointF centreOf(const QQuickItem* item) { return item->mapToGlobal(QPointF(item->width() / 2, item->height() / 2)); }

// A click of the pointer's button `button` at a point of the screen, with the short pauses a hand
// leaves between moving and pressing.
inline void clickAt(QPointF global, int button = 1)
{
    pointerTo(global);
    QTest::qWait(60);
    xdotool({"click", QString::number(button)});
    QTest::qWait(60);
}

// What `read` gives once it has stayed the same for `restMs` in a row, read every 50 ms. Qt Quick's
// animations run on their own timer, which no test clock drives, and a loaded machine can hold back
// a move's or a fade's next frame long enough for two reads in a row to agree. `rested` is false
// when it still changed after `timeoutMs` (a glyph that breathes never rests): `value` is then the
// last one read.
template<typename T>
struct AtRest {
    T value;
    bool rested = false;
};
template<typename Read>
auto valueAtRest(Read read, int timeoutMs = 5000, int restMs = 300) -> AtRest<decltype(read())>
{
    QElapsedTimer waited;
    waited.start();
    QElapsedTimer same;
    same.start();
    AtRest<decltype(read())> result{read()};
    while (waited.elapsed() < timeoutMs) {
        QTest::qWait(50);
        auto now = read();
        if (now != result.value) {
            result.value = std::move(now);
            same.restart();
        } else if (same.elapsed() >= restMs) {
            result.rested = true;
            break;
        }
    }
    return result;
}

// The window's picture once its animations have come to rest (valueAtRest).
inline AtRest<QImage> pictureAtRest(QQuickWindow& window, int timeoutMs = 5000)
{
    return valueAtRest([&window] { return window.grabWindow(); }, timeoutMs);
}

inline QImage restingPicture(QQuickWindow& window, int timeoutMs = 5000)
{
    return pictureAtRest(window, timeoutMs).value;
}

} // namespace zarn::test
