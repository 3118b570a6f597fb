// The cards' one-line texts in the real application on a screen of the test's own, 1280 × 800 (the
// smallest the panel supports) unless ZARN_TEST_SCREEN names another size: a day with nothing
// left on the agenda, a world clock in New York and a player that is not installed, each card in a
// small and in a large slot. Every text that fits, at full size or shrunk as far as its view
// allows, shows whole: the clocks cut "New York" to "New …" because their fitting never shrank,
// and the music card cut "Spotify n'est pas installé sur …". Pictures of each card are kept.
#include "home/HomeArrangement.h"
#include "panel/PanelLayout.h"
#include "registry/ModuleRegistry.h"
#include "registry/ZarnModule.h"
#include "support/AppDriving.h"
#include "support/PrivateDisplay.h"
#include "support/PrivateEds.h"
#include "support/PrivateSession.h"
#include "support/RunningApp.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <optional>

using namespace zarn;
using namespace zarn::test;

namespace {

QSize testScreen()
{
    const QStringList size = qEnvironmentVariable("ZARN_TEST_SCREEN", QStringLiteral("1280x800")).split(u'x');
    return {size.value(0).toInt(), size.value(1).toInt()};
}

} // namespace

class TestCardTexts : public QObject {
    Q_OBJECT

    PrivateSession m_session;
    std::unique_ptr<PrivateEds> m_eds;
    RunningApp m_app;

    QQuickWindow& panel() { return m_app.panel(); }

    // Puts the card into the first home slot of that size.
    bool place(const QString& id, TileSize size)
    {
        QList<ModuleDescriptor> descriptors;
        for (const ZarnModule* module : m_app.delegate().registry().modules())
            descriptors << module->descriptor();
        PanelLayout& layout = m_app.delegate().panelLayout();
        const HomeArrangement current = layout.arrange(descriptors);
        const qsizetype slot = current.slotSizes.indexOf(size);
        if (slot < 0)
            return false;
        const HomeArrangement placed = HomeArrangement::placeCard(id, slot, current);
        layout.storeOrder(placed.cards, placed.dock, placed.reserve);
        return placed.cards.value(slot) == id;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_session.isValid(), qPrintable(m_session.errorString()));
        m_session.exportAddress();
        // An agenda that can be read, whose one meeting of the day is over.
        m_eds = std::make_unique<PrivateEds>(m_session);
        QVERIFY2(m_eds->isValid(), qPrintable(m_eds->errorString()));
        const QString work = m_eds->addCalendar(QStringLiteral("Travail"), QColor(QStringLiteral("#3366cc")));
        QVERIFY2(!work.isEmpty(), qPrintable(m_eds->errorString()));
        const QDateTime now = QDateTime::currentDateTime();
        QVERIFY2(m_eds->addEvent(work, PrivateEds::timedEvent(QStringLiteral("done"), QStringLiteral("Café"), now.addSecs(-1200),
                                                              now.addSecs(-600))),
                 qPrintable(m_eds->errorString()));
        // Spotify is not installed here, and no player is on the test's bus.
        QVERIFY(m_app.launch(QJsonObject{
            {"music.source", "spotify"},
            {"widgets.clocks.zones", QJsonArray{"America/New_York", "Asia/Tokyo", "Europe/Paris"}},
        }));
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
    }

    void textsThatFitShowWhole_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<TileSize>("size");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text");
        QTest::newRow("agenda, large") << "calendar" << TileSize::Large << "hintText" << "Plus rien aujourd'hui";
        QTest::newRow("clocks, small") << "clocks" << TileSize::Small << "cityLabel" << "New York";
        QTest::newRow("clocks, large") << "clocks" << TileSize::Large << "cityLabel" << "New York";
        QTest::newRow("music, large") << "spotify" << TileSize::Large << "troubleTitle" << "Spotify n'est pas installé.";
    }
    void textsThatFitShowWhole()
    {
        QFETCH(QString, card);
        QFETCH(TileSize, size);
        QFETCH(QString, item);
        QFETCH(QString, text);
        QVERIFY(place(card, size));
        // The card's face of that size once the grid has moved it there and the other face is gone.
        const QString face = size == TileSize::Large ? QStringLiteral("largeFace") : QStringLiteral("smallFace");
        const QString otherFace = size == TileSize::Large ? QStringLiteral("smallFace") : QStringLiteral("largeFace");
        const auto faceShown = [&](QQuickItem* candidate) {
            QQuickItem* tile = tileOf(panel(), card);
            QQuickItem* shownFace = tile ? named(panel(), face, tile) : nullptr;
            return shownFace && shownFace->opacity() == 1.0 && !named(panel(), otherFace, tile)
                && shownFace->isAncestorOf(candidate) && candidate->width() > 0
                && candidate->property("text").toString() == text;
        };
        QTRY_VERIFY_WITH_TIMEOUT(namedWhere(panel(), item, faceShown), 10000);
        // The tiles glide to their new places: the text is measured where they come to rest.
        QVERIFY(m_app.settle());
        restingPicture(panel());
        QQuickItem* shown = namedWhere(panel(), item, faceShown);
        QVERIFY(shown);
        const QSize screen = testScreen();
        QVERIFY(m_app.keepPicture(QStringLiteral("cardtexts-%1-%2-%3x%4")
                                      .arg(card, face)
                                      .arg(screen.width())
                                      .arg(screen.height())));
        QVERIFY2(!shown->property("truncated").toBool(),
                 qPrintable(QStringLiteral("\"%1\" is cut in %2 points").arg(text).arg(shown->width())));
    }
};

int main(int argc, char** argv)
{
    // The screen is the test's own, of the size asked for, before the application connects to one.
    const QSize size = testScreen();
    PrivateDisplay display(size);
    if (!display.isValid()) {
        qCritical("%s", qPrintable(display.errorString()));
        return 1;
    }
    display.exportDisplay();
    QGuiApplication application(argc, argv);
    TestCardTexts test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cardtexts.moc"
