#pragma once

// Driving a view test's own window: the shown items of a name, their texts, a click at an item's
// centre, typing, and the window sized with its root.
#include "support/AppDriving.h"
#include "support/QmlFixture.h"

#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QStringList>
#include <QTest>

#include <tuple>

namespace zarn::test {

// The items of the fixture's window with this name that are drawn (visible, not transparent), in
// tree order.
inline QList<QQuickItem*> shownItems(QmlFixture& view, const char* name)
{
    QList<QQuickItem*> found;
    for (QQuickItem* item : itemsOf(view.window())) {
        if (item->objectName() == QLatin1String(name) && item->isVisible() && item->opacity() > 0)
            found.append(item);
    }
    return found;
}

inline QStringList shownTexts(QmlFixture& view, const char* name)
{
    QStringList texts;
    for (QQuickItem* item : shownItems(view, name))
        texts.append(item->property("text").toString());
    return texts;
}

// The first shown item's text, or "<hidden>".
inline QString shownText(QmlFixture& view, const char* name)
{
    return shownTexts(view, name).value(0, QStringLiteral("<hidden>"));
}

// The fixture's window over the panel's dark ground, for people to look at: screenshots/<file> in
// the build folder. False when it could not be saved.
inline bool keepViewPicture(QmlFixture& view, const QString& file)
{
    const QString folder = screenshotFolder();
    view.window().setColor(QColor::fromRgbF(0.06f, 0.06f, 0.07f));
    return view.window().grabWindow().save(folder + QLatin1Char('/') + file);
}

// Waits until the window's picture has come to rest (pictureAtRest), so that a picture for people
// shows where the fades and slides came to rest, however busy the machine. False when it still
// changed after `timeout` ms (a glyph that breathes never rests).
inline bool waitUntilStill(QQuickWindow& window, int timeout = 2000)
{
    return pictureAtRest(window, timeout).rested;
}

// Sizes the root and the window alike, so that clicks land inside the window.
inline void resizeView(QmlFixture& view, double width, double height)
{
    view.root()->setSize({width, height});
    view.window().resize(int(width), int(height));
}

inline void clickCentre(QmlFixture& view, const QQuickItem* item)
{
    QTest::mouseClick(&view.window(), Qt::LeftButton, {},
                      item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

// Types the text into the window's focused item, a key press and release a character (Qt 6.4
// offers keyClicks for widgets only).
inline void typeText(QmlFixture& view, const QString& text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, &view.window(), Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace zarn::test
