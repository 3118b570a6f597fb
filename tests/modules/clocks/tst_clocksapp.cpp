// The world clocks and the countdown in the real application on the private X server: the home
// shows both cards, the clocks' page finds a city in the system's zones and adds it, and the
// countdown's page picks a day in its month grid. Pictures of the cards and pages are kept.
#include "modules/clocks/WorldClockModule.h"
#include "modules/countdown/CountdownModule.h"
#include "modules/month/MonthGrid.h"
#include "registry/ModuleRegistry.h"
#include "support/AppDriving.h"
#include "support/RunningApp.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

class TestClocksApp : public QObject {
    Q_OBJECT

    RunningApp m_app;

    QQuickWindow& panel() { return m_app.panel(); }
    void keepPicture(const QString& name) { QVERIFY(m_app.keepPicture(name)); }
    template<typename T>
    T* module(const char* id)
    {
        return qobject_cast<T*>(m_app.delegate().registry().moduleWithID(QString::fromLatin1(id)));
    }
    int shownCount(const char* name)
    {
        int count = 0;
        for (QQuickItem* item : itemsOf(panel()))
            count += item->objectName() == QLatin1String(name) && item->isVisible() && item->opacity() > 0;
        return count;
    }
    void openFromHome(const char* id, const char* pageItem)
    {
        QQuickItem* tile = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((tile = tileOf(panel(), QString::fromLatin1(id))), 5000);
        // Back from a page, the home zooms in from its corner: a click before it has come to rest
        // lands beside the tile.
        QVERIFY(m_app.settle());
        clickAt(centreOf(tile));
        QTRY_VERIFY_WITH_TIMEOUT(named(panel(), QString::fromLatin1(pageItem)), 5000);
    }

private slots:
    void initTestCase()
    {
        const QJsonArray order{"clocks", "countdown", "spotify", "messages", "calendar", "mail", "clipboard", "shelf"};
        QVERIFY(m_app.launch(QJsonObject{
            {"panel.layout.order", order},
            {"widgets.clocks.zones", QJsonArray{"America/New_York", "Asia/Tokyo"}},
            {"widgets.countdown.title", "Vacances"},
        }));
    }

    void theCardsAndThePages()
    {
        auto* clocks = module<WorldClockModule>("clocks");
        auto* countdown = module<CountdownModule>("countdown");
        QVERIFY(clocks && countdown);
        QCOMPARE(clocks->store()->zones(), (QStringList{"America/New_York", "Asia/Tokyo"}));

        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(shownCount("clockChip") == 2, 5000);
        QVERIFY(named(panel(), QStringLiteral("smallHint")));
        QVERIFY(m_app.settle());
        keepPicture(QStringLiteral("clocks-card"));

        // The clocks' page finds Lima in the system's zones and adds it.
        openFromHome("clocks", "citySearch");
        QTRY_VERIFY_WITH_TIMEOUT(clocks->store()->hasIndex(), 10000);
        QVERIFY(m_app.settle());
        QQuickItem* search = named(panel(), QStringLiteral("citySearch"));
        clickAt(centreOf(search));
        // Keys typed before the panel has taken the keyboard go to whatever had it.
        QTRY_VERIFY_WITH_TIMEOUT(search->hasActiveFocus(), 3000);
        xdotool({"type", "--delay", "40", "lima"});
        // Each letter searches again and makes the rows anew: the row to click is the last search's.
        QTRY_COMPARE_WITH_TIMEOUT(search->property("text").toString(), QStringLiteral("lima"), 3000);
        QQuickItem* lima = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((lima = namedWhere(panel(), QStringLiteral("cityResult"), [](QQuickItem* row) {
                                      return row->property("place").toMap().value(QStringLiteral("identifier")).toString() == u"America/Lima";
                                  })),
                                 5000);
        QVERIFY(m_app.settle());
        keepPicture(QStringLiteral("clocks-search"));
        clickAt(centreOf(lima));
        QTRY_COMPARE_WITH_TIMEOUT(clocks->store()->zones(),
                                  (QStringList{"America/New_York", "Asia/Tokyo", "America/Lima"}), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(shownCount("clockRow"), 3, 5000);
        QVERIFY(m_app.settle());
        keepPicture(QStringLiteral("clocks-page"));

        // Left, the page lets the city index go.
        QCOMPARE(clocks->store()->releases(), 0);
        clickAt(centreOf(named(panel(), QStringLiteral("backChevron"))));
        QTRY_VERIFY_WITH_TIMEOUT(!clocks->store()->hasIndex(), 5000);
        QCOMPARE(clocks->store()->releases(), 1);

        // The countdown's page picks the 28th of the shown month.
        openFromHome("countdown", "pickerGrid");
        QVERIFY(m_app.settle());
        QQuickItem* day = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((day = namedWhere(panel(), QStringLiteral("dayCell"), [](QQuickItem* cell) {
                                      return cell->property("day").value<MonthDay>().number == 28;
                                  })),
                                 5000);
        clickAt(centreOf(day));
        QTRY_VERIFY_WITH_TIMEOUT(countdown->store()->hasTarget(), 5000);
        QCOMPARE(countdown->selectedKey() % 100, 28);
        QTRY_VERIFY_WITH_TIMEOUT(named(panel(), QStringLiteral("clearButton"))
                                     && named(panel(), QStringLiteral("clearButton"))->opacity() == 1.0,
                                 5000);
        QVERIFY(named(panel(), QStringLiteral("summaryLine"))->property("text").toString()
                != QStringLiteral("Choisissez un jour dans le mois."));
        QVERIFY(m_app.settle());
        keepPicture(QStringLiteral("countdown-page"));

        clickAt(centreOf(named(panel(), QStringLiteral("backChevron"))));
        QTRY_VERIFY_WITH_TIMEOUT(named(panel(), QStringLiteral("dateLine")), 5000);
        QVERIFY(m_app.settle());
        keepPicture(QStringLiteral("countdown-card"));

        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(!panel().isVisible(), 10000);
    }

    // The clocks' page opened again builds its index again, and its search answers with it.
    void theCityIndexComesBackWithThePage()
    {
        auto* clocks = module<WorldClockModule>("clocks");
        QVERIFY(!clocks->store()->hasIndex());
        const int builds = clocks->store()->buildsStarted();
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
        openFromHome("clocks", "citySearch");
        QTRY_VERIFY_WITH_TIMEOUT(clocks->store()->hasIndex(), 10000);
        QCOMPARE(clocks->store()->buildsStarted(), builds + 1);
        // Three clocks: removing one lets the search add again.
        QVERIFY(m_app.settle());
        clocks->store()->remove(QStringLiteral("America/Lima"));
        QQuickItem* search = named(panel(), QStringLiteral("citySearch"));
        clickAt(centreOf(search));
        QTRY_VERIFY_WITH_TIMEOUT(search->hasActiveFocus(), 3000);
        xdotool({"type", "--delay", "40", "lima"});
        QTRY_VERIFY_WITH_TIMEOUT(namedWhere(panel(), QStringLiteral("cityResult"), [](QQuickItem* row) {
                                     return row->property("place").toMap().value(QStringLiteral("identifier")).toString() == u"America/Lima";
                                 }),
                                 5000);
        clickAt(centreOf(named(panel(), QStringLiteral("backChevron"))));
        QTRY_VERIFY_WITH_TIMEOUT(!clocks->store()->hasIndex(), 5000);
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(!panel().isVisible(), 10000);
    }
};

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    TestClocksApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_clocksapp.moc"
