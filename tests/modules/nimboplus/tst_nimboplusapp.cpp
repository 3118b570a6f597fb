// The companion module in the real application on the private X server, with the companion's
// desktop entry and a fake companion on a private session bus: the module sits in the dock before
// Safari, its page shows what the companion's suite holds and follows its "changed", and a tile
// chosen on the page reaches the suite with one "apply".
#include "FakeCompanion.h"
#include "registry/ModuleRegistry.h"
#include "support/AppDriving.h"
#include "support/PrivateSession.h"
#include "support/RunningApp.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

class TestNimboPlusApp : public QObject {
    Q_OBJECT

    std::unique_ptr<PrivateSession> m_session;
    // Members are destroyed in reverse order, so the application goes before the companion and the
    // session they were set up with.
    std::unique_ptr<FakeCompanion> m_companion;
    RunningApp m_app;

    QQuickWindow& panel() { return m_app.panel(); }
    QString shownText(const char* name)
    {
        // A missing item gives "<hidden>", so a failed comparison tells it apart from an item
        // whose text is empty.
        const QList<QQuickItem*> items = shownNamed(panel(), QString::fromLatin1(name));
        return items.isEmpty() ? QStringLiteral("<hidden>") : items.first()->property("text").toString();
    }

private slots:
    // The order counts: the session's address, the desktop entry, the suite's values and the
    // companion's bus name are in place before the application is launched, so its first look
    // finds them.
    void initTestCase()
    {
        m_session = std::make_unique<PrivateSession>();
        QVERIFY2(m_session->isValid(), qPrintable(m_session->errorString()));
        m_session->exportAddress();
        QDir().mkpath(m_app.dataHome() + QStringLiteral("/applications"));
        QFile entry(m_app.dataHome() + QStringLiteral("/applications/com.skyloom.app.desktop"));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Nimbo+\nExec=true %U\n");
        entry.close();

        m_companion = std::make_unique<FakeCompanion>(m_session->address(),
                                                      m_app.configHome() + QStringLiteral("/com.skyloom.app/defaults.json"));
        QVERIFY(m_companion->isConnected());
        m_companion->suite().set(QStringLiteral("sceneIndex"), 6);
        m_companion->suite().set(QStringLiteral("paletteName"), QStringLiteral("Sakura"));
        m_companion->suite().set(QStringLiteral("paletteHex"), QJsonArray{0xF9E3EC, 0xF3C0D4, 0xE89BB8, 0xD96A93, 0xA33E66});
        // The page should show this as 80 percent, 1.2 being 0.8 of the highest speed, 1.5.
        // Intensity is left unset, so its default of 0.7 should show as 70.
        m_companion->suite().set(QStringLiteral("speed"), 1.2);
        QVERIFY(m_companion->start());
        QVERIFY(m_app.launch());
    }

    void cleanupTestCase()
    {
        // Closes the companion's connection while the private session still exists.
        m_companion.reset();
    }

    void pageReadsAndDrivesTheCompanion()
    {
        QStringList ids;
        for (ZarnModule* module : m_app.delegate().registry().modules())
            ids << module->descriptor().id;
        // Direct neighbours are required: with the companion module at index 4, Safari must be at
        // 5.
        QCOMPARE(ids.indexOf(QStringLiteral("nimboplus")) + 1, ids.indexOf(QStringLiteral("safari")));

        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
        QQuickItem* glyph = nullptr;
        // The assignment is part of the condition, so the search is repeated until the dock has
        // the glyph and the pointer is set for the click below.
        QTRY_VERIFY_WITH_TIMEOUT((glyph = dockGlyph(panel(), QStringLiteral("Nimbo+"))), 5000);
        QVERIFY(m_app.settle());
        clickAt(centreOf(glyph));

        QTRY_COMPARE_WITH_TIMEOUT(shownText("sceneTitle"), QStringLiteral("Vagues"), 10000);
        QCOMPARE(shownText("sceneSubtitle"), QStringLiteral("Fluide"));
        QStringList percents;
        for (QQuickItem* item : shownNamed(panel(), QStringLiteral("sliderPercent")))
            percents << item->property("text").toString();
        QCOMPARE(percents, (QStringList{"70", "80"}));
        QVERIFY(m_app.settle());
        QTRY_VERIFY_WITH_TIMEOUT(shownNamed(panel(), QStringLiteral("sceneTile")).size() >= 7, 5000);
        QTest::qWait(600);
        QVERIFY(m_app.keepPicture(QStringLiteral("nimboplus-page")));

        // The companion changes its scene and says so.
        m_companion->change(QStringLiteral("sceneIndex"), 13);
        QTRY_COMPARE_WITH_TIMEOUT(shownText("sceneTitle"), QStringLiteral("Pluie"), 5000);
        QCOMPARE(shownText("sceneSubtitle"), QStringLiteral("Météo"));

        // A tile chosen here reaches the companion.
        const QList<QQuickItem*> tiles = shownNamed(panel(), QStringLiteral("sceneTile"));
        QQuickItem* soie = nullptr;
        for (QQuickItem* tile : tiles)
            if (tile->property("name").toString() == QStringLiteral("Soie"))
                soie = tile;
        // The pointer stays null when no shown tile has the name, and the test must stop here
        // before it is used.
        QVERIFY(soie);
        // Once the strip has come to rest on the new scene.
        QTRY_VERIFY_WITH_TIMEOUT(soie->opacity() > 0.99 && soie->isVisible(), 3000);
        QPointF at = centreOf(soie);
        // Each try takes the tile's centre, waits 150 ms and takes it again; two equal samples
        // mean the strip has stopped. The last sample stays in at, so the click goes to where the
        // tile rests and not to where it was while moving.
        QTRY_VERIFY_WITH_TIMEOUT([&] {
            const QPointF before = at;
            QTest::qWait(150);
            at = centreOf(soie);
            return at == before;
        }(), 5000);
        clickAt(at);
        // Read through the companion's own handle, so the value has passed through the shared
        // file. Soie is scene 10.
        QTRY_COMPARE_WITH_TIMEOUT(m_companion->suite().integer(QStringLiteral("sceneIndex")), 10, 5000);
        QCOMPARE(m_companion->suite().string(QStringLiteral("wallpaperMode")).value_or(QString()), QStringLiteral("scene"));
        // The companion's own change above sent "changed", not "apply", so the count is still zero
        // before the click and one apply is the click's alone.
        QTRY_COMPARE_WITH_TIMEOUT(m_companion->applies, 1, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(shownText("sceneTitle"), QStringLiteral("Soie"), 5000);

        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(!panel().isVisible(), 10000);
    }
};

// The application object is created before the test and destroyed after it, so the test's members,
// RunningApp among them, live entirely within its lifetime.
int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    TestNimboPlusApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_nimboplusapp.moc"
