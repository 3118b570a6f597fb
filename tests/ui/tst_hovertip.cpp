#include "support/QmlFixture.h"

#include <QQuickItem>
#include <QTest>

using zarn::test::QmlFixture;

// A 300 × 200 window with one 40 × 20 host at the given place, its tip inside it.
static QByteArray hostAt(QRectF place, const char* text = "Garder la barre ouverte")
{
    return QStringLiteral("import QtQuick\nimport Zarn.Ui\n"
                          "Item { width: 300; height: 200\n"
                          "  property alias hovered: tip.hovered\n"
                          "  Item { objectName: 'host'; x: %1; y: %2; width: %3; height: %4\n"
                          "    HoverTip { id: tip; objectName: 'tip'; delay: 150; text: \"%5\" } } }")
        .arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height()).arg(QString::fromUtf8(text))
        .toUtf8();
}

class TestHoverTip : public QObject {
    Q_OBJECT

private slots:
    void placedBesideItsHostInsideTheWindow_data()
    {
        QTest::addColumn<QRectF>("host");
        QTest::addColumn<bool>("above");
        QTest::newRow("room above: centred above") << QRectF(130, 100, 40, 20) << true;
        QTest::newRow("no room above: below") << QRectF(130, 2, 40, 20) << false;
        QTest::newRow("at the right edge: kept inside") << QRectF(260, 100, 40, 20) << true;
        QTest::newRow("at the left edge: kept inside") << QRectF(0, 100, 40, 20) << true;
    }
    void placedBesideItsHostInsideTheWindow()
    {
        QFETCH(QRectF, host);
        QFETCH(bool, above);
        QmlFixture view(hostAt(host));
        QVERIFY2(view.isReady(), view.errors());
        auto* bubble = view.find(QStringLiteral("hoverTip"));
        QVERIFY(bubble);
        view.root()->setProperty("hovered", true);
        // Not before the pointer has rested a moment.
        QVERIFY(!bubble->property("item").value<QQuickItem*>());
        QTRY_VERIFY(bubble->property("item").value<QQuickItem*>());

        // On the window's top layer, so that no clipping host cuts it.
        QCOMPARE(bubble->parentItem(), view.window().contentItem());
        const QRectF shown(bubble->position(), bubble->size());
        QVERIFY(!shown.isEmpty());
        QVERIFY2(shown.left() >= 6 && shown.right() <= 300 - 6, qPrintable(QStringLiteral("%1…%2").arg(shown.left()).arg(shown.right())));
        if (above)
            QCOMPARE(shown.bottom() + 4, host.top());
        else
            QCOMPARE(shown.top(), host.bottom() + 4);
        if (host.left() > 40 && host.right() < 260)
            QCOMPARE(shown.center().x(), host.center().x());

        // Gone as soon as the pointer leaves.
        view.root()->setProperty("hovered", false);
        QVERIFY(!bubble->property("item").value<QQuickItem*>());
    }

    // The panel's window is wider than its body by a margin that may not be drawn: a tip kept only
    // inside the window was cut at the body's sides ("d est absent : Zarn+ ne peut pas / uiller la
    // session."). Inside an item that keeps tips inside, it stays inside that item, or inside the
    // item it names (the panel's content is held by a clip that covers the window, not by the body).
    void keptInsideTheEnclosingBody_data()
    {
        QTest::addColumn<qreal>("hostX");
        QTest::addColumn<bool>("namesTheBody");
        QTest::newRow("at the body's left side") << qreal(0) << false;
        QTest::newRow("at the body's right side") << qreal(260) << false;
        QTest::newRow("held beside the body, at its left side") << qreal(0) << true;
        QTest::newRow("held beside the body, at its right side") << qreal(260) << true;
    }
    void keptInsideTheEnclosingBody()
    {
        QFETCH(qreal, hostX);
        QFETCH(bool, namesTheBody);
        const QString host = QStringLiteral("Item { x: %1; y: %2; width: 40; height: 20\n"
                                            "  HoverTip { id: tip; delay: 50\n"
                                            "    text: 'logind est absent : Zarn+ ne peut pas verrouiller la session.' } }");
        const QString holders = namesTheBody
            ? QStringLiteral("  Item { id: body; x: 50; y: 20; width: 300; height: 180 }\n"
                             "  Item { anchors.fill: parent\n"
                             "    readonly property bool keepsTipsInside: true\n"
                             "    readonly property Item tipsArea: body\n") + host.arg(50 + hostX).arg(120) + " }"
            : QStringLiteral("  Item { x: 50; y: 20; width: 300; height: 180\n"
                             "    readonly property bool keepsTipsInside: true\n") + host.arg(hostX).arg(100) + " }";
        QmlFixture view(QStringLiteral("import QtQuick\nimport Zarn.Ui\n"
                                       "Item { width: 400; height: 200\n"
                                       "  property alias hovered: tip.hovered\n%1 }")
                            .arg(holders)
                            .toUtf8());
        QVERIFY2(view.isReady(), view.errors());
        view.root()->setProperty("hovered", true);
        auto* bubble = view.find(QStringLiteral("hoverTip"));
        QTRY_VERIFY(bubble->property("item").value<QQuickItem*>());
        const QRectF shown(bubble->position(), bubble->size());
        QVERIFY2(shown.left() >= 56 && shown.right() <= 344,
                 qPrintable(QStringLiteral("%1…%2").arg(shown.left()).arg(shown.right())));
        QCOMPARE(shown.bottom() + 4, 120.0);
    }

    void noTextNoTip()
    {
        QmlFixture view(hostAt({130, 100, 40, 20}, ""));
        QVERIFY2(view.isReady(), view.errors());
        auto* bubble = view.find(QStringLiteral("hoverTip"));
        view.root()->setProperty("hovered", true);
        QTest::qWait(400);
        QVERIFY(!bubble->property("item").value<QQuickItem*>());

        // A text that empties while shown takes its tip away.
        view.find(QStringLiteral("tip"))->setProperty("text", QStringLiteral("Chercher"));
        QTRY_VERIFY(bubble->property("item").value<QQuickItem*>());
        view.find(QStringLiteral("tip"))->setProperty("text", QString());
        QVERIFY(!bubble->property("item").value<QQuickItem*>());
    }
};

QTEST_MAIN(TestHoverTip)
#include "tst_hovertip.moc"
