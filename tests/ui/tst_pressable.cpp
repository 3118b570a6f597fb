#include "support/QmlFixture.h"

#include <QQuickItem>
#include <QTest>

using zarn::test::QmlFixture;

// A 200 × 100 window: a bar, hidden at first, holding one button with a tip, over a handler of
// right clicks (the home's menu lies under its cards).
static const char* const kBar = R"(import QtQuick
import Zarn.Ui
Item { width: 200; height: 100
  property int rightClicks: 0
  TapHandler { acceptedButtons: Qt.RightButton; onTapped: parent.rightClicks++ }
  Item { objectName: 'bar'; anchors.fill: parent; visible: false
    Pressable { id: button; objectName: 'button'; x: 50; y: 30; width: 60; height: 30
      Rectangle { width: 60; height: 30 }
      HoverTip { delay: 50; text: 'Garder la barre ouverte'; hovered: button.hovered } } } })";

class TestPressable : public QObject {
    Q_OBJECT

    // What the window is told when the pointer leaves it, on X11 as on the Wayland panel.
    static void leave(QmlFixture& view)
    {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&view.window(), &leave);
    }
    static bool tipShown(QmlFixture& view)
    {
        return view.find(QStringLiteral("hoverTip"))->property("item").value<QQuickItem*>()
            != nullptr;
    }

private slots:
    // A button shown under the place the pointer last crossed the window (the top row coming back
    // as the search closes) lit at once; when the pointer then left the window, it stayed lit with
    // its tip open, however far the pointer went and through a hide and a reveal.
    void letsGoOnceItsWindowHasLostThePointer()
    {
        QmlFixture view(kBar);
        QVERIFY2(view.isReady(), view.errors());
        auto* bar = view.find(QStringLiteral("bar"));
        auto* button = view.find(QStringLiteral("button"));

        QTest::mouseMove(&view.window(), QPoint(80, 45));
        bar->setVisible(true);
        QVERIFY(button->property("hovered").toBool());
        leave(view);
        QVERIFY(!button->property("hovered").toBool());
        QTest::qWait(150);
        QVERIFY(!tipShown(view));

        // Shown again while the pointer is away.
        bar->setVisible(false);
        bar->setVisible(true);
        QVERIFY(!button->property("hovered").toBool());
        QTest::qWait(150);
        QVERIFY(!tipShown(view));

        // The pointer back on it lights it; off it, it lets go.
        QTest::mouseMove(&view.window(), QPoint(10, 10));
        QTest::mouseMove(&view.window(), QPoint(80, 45));
        QTRY_VERIFY(button->property("hovered").toBool());
        QTRY_VERIFY(tipShown(view));
        QTest::mouseMove(&view.window(), QPoint(10, 10));
        QTRY_VERIFY(!button->property("hovered").toBool());
        QVERIFY(!tipShown(view));
    }

    // The button takes only the left button: a right click on it reaches what lies below. A button
    // whose hover came from a pointer handler took every button's press, and a right click on a
    // card never opened the home's menu.
    void aRightClickGoesThrough()
    {
        QmlFixture view(kBar);
        QVERIFY2(view.isReady(), view.errors());
        view.find(QStringLiteral("bar"))->setVisible(true);
        QTest::mouseMove(&view.window(), QPoint(80, 45));
        QTest::mouseClick(&view.window(), Qt::RightButton, {}, QPoint(80, 45));
        QTRY_COMPARE(view.root()->property("rightClicks").toInt(), 1);
    }
};

QTEST_MAIN(TestPressable)
#include "tst_pressable.moc"
