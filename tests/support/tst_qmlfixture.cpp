/*
 * Tests the QML fixture itself with inline sources: one that loads with a required property
 * supplied at creation and is then searched by objectName, and one that fails and must report why.
 */
#include "QmlFixture.h"

#include <QTest>

using zarn::test::QmlFixture;

class TestQmlFixture : public QObject {
    Q_OBJECT
private slots:
    void loadsAComponentWithRequiredProperties()
    {
        QmlFixture view(R"(
            import QtQuick
            Rectangle {
                required property string label
                width: 120; height: 40
                Text { objectName: "text"; text: parent.label }
            })",
                        {{QStringLiteral("label"), QStringLiteral("Bonjour")}});
        QVERIFY2(view.isReady(), view.errors());
        QCOMPARE(view.window().size(), QSize(120, 40));
        QCOMPARE(view.find("text")->property("text").toString(), QStringLiteral("Bonjour"));
    }

    void reportsErrors()
    {
        // Rectangle has no property called nope, so creation fails and the message has to name it.
        QmlFixture view("import QtQuick\nRectangle { nope: 3 }");
        QVERIFY(!view.isReady());
        QVERIFY(QByteArray(view.errors()).contains("nope"));
    }
};

QTEST_MAIN(TestQmlFixture)
#include "tst_qmlfixture.moc"
