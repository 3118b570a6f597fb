/*
 * Tests the choice of the first variant that fits a width, first as plain arithmetic on lists of
 * widths, then on a real item whose width and texts change after loading.
 */
#include "support/QmlFixture.h"
#include "ui/FirstThatFits.h"

#include <QTest>
#include <QtQuickTest/quicktest.h>

using namespace zarn;
using zarn::test::QmlFixture;

class TestFirstThatFits : public QObject {
    Q_OBJECT
private slots:
    void choose_data()
    {
        QTest::addColumn<QList<double>>("widths");
        QTest::addColumn<double>("available");
        QTest::addColumn<int>("chosen");

        // The result is the index of the first width not above the available one, the last index
        // if none fits, and −1 for an empty list.
        QTest::newRow("first fits") << QList<double>{100, 50} << 120.0 << 0;
        QTest::newRow("exactly") << QList<double>{100, 50} << 100.0 << 0;
        QTest::newRow("second fits") << QList<double>{100, 50} << 99.0 << 1;
        QTest::newRow("none fits: the last") << QList<double>{100, 50} << 10.0 << 1;
        // 130 and 150 both exceed 120, so the search goes on to 40 at index 2.
        QTest::newRow("a later wider one is skipped") << QList<double>{130, 150, 40} << 120.0 << 2;
        QTest::newRow("nothing") << QList<double>{} << 10.0 << -1;
    }
    void choose()
    {
        QFETCH(QList<double>, widths);
        QFETCH(double, available);
        QFETCH(int, chosen);
        QCOMPARE(FirstThatFits::choose(widths, available), chosen);
    }

    // Rows of texts, as the cards use it: the hidden variants keep measuring their content, and the
    // choice follows the width and the texts.
    void followsWidthAndContent()
    {
        QmlFixture view(R"(
import QtQuick
import Zarn.Ui
FirstThatFits {
    property string word: "long"
    width: 200
    Row { objectName: "wide"; Rectangle { width: 120; height: 10 } Text { text: word } }
    Row { objectName: "narrow"; Rectangle { width: 60; height: 12 } }
}
)");
        QVERIFY2(view.isReady(), view.errors());
        auto* fits = qobject_cast<FirstThatFits*>(view.root());
        QCOMPARE(fits->current(), 0);
        QVERIFY(view.find("wide")->isVisible());
        QVERIFY(!view.find("narrow")->isVisible());
        const double wide = view.find("wide")->implicitWidth();
        QCOMPARE(fits->implicitWidth(), wide);

        // One point too few for the wide row moves the choice to the narrow one, whose height of
        // 12 the item then takes.
        fits->setWidth(wide - 1);
        QCOMPARE(fits->current(), 1);
        QCOMPARE(fits->implicitHeight(), 12.0);

        // A shorter text in the hidden variant brings it back.
        fits->setProperty("word", "");
        // A Row updates its implicit size when polished, so the shorter text counts only after
        // that.
        QVERIFY(QQuickTest::qWaitForPolish(&view.window()));
        QTRY_COMPARE(fits->current(), 0);

        // Neither row fits in 10, so the last one stays.
        fits->setWidth(10);
        QCOMPARE(fits->current(), 1);
    }
};

QTEST_MAIN(TestFirstThatFits)
#include "tst_firstthatfits.moc"
