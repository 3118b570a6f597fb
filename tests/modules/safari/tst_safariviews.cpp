// The Safari glyph and page offscreen over the controller: the block each state shows, the current
// tab's card, the filter field's threshold, the close glyph closing without selecting, and the
// reading-list announcement only when Safari took the page.
#include "SafariWorld.h"
#include "modules/safari/SafariModule.h"
#include "panel/QuickActionCenter.h"
#include "support/QmlFixture.h"
#include "support/ViewDriving.h"
#include "ui/ViewEnvironment.h"

#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

const QString kReason = QStringLiteral("Ce bureau ne permet pas de piloter d'autres applications.");

const QUrl kCard(QStringLiteral("qrc:/qt/qml/Zarn/Safari/SafariCard.qml"));
const QUrl kPage(QStringLiteral("qrc:/qt/qml/Zarn/Safari/SafariDetail.qml"));

struct Views : SafariWorld {
    std::unique_ptr<SafariModule> module;
    QuickActionCenter center{clock};
    QStringList announced;
    Views()
    {
        ViewEnvironment::instance().setClock(&clock);
        module = std::make_unique<SafariModule>(std::move(owned));
        module->quickActions = &center;
        center.onAnnounce = [this](const QString& text) { announced << text; };
    }
    ~Views() { ViewEnvironment::instance().setClock(nullptr); }

    std::unique_ptr<QmlFixture> page()
    {
        auto view = std::make_unique<QmlFixture>(kPage, QVariantMap{{"module", QVariant::fromValue(module.get())}});
        if (view->isReady())
            resizeView(*view, 360, 400);
        return view;
    }
};

// The current tab, then `others` other tabs of window 1.
QList<SafariTab> windowOf(int others)
{
    QList<SafariTab> tabs{safariTab(1, 1, QStringLiteral("https://www.courant.example/page"), true, QStringLiteral("Courant"))};
    for (int i = 0; i < others; ++i)
        tabs.append(safariTab(1, i + 2, QStringLiteral("https://site%1.example/").arg(i), false,
                              i % 2 ? QStringLiteral("Recette %1").arg(i) : QString()));
    return tabs;
}

bool shown(QmlFixture& view, const char* name) { return !shownItems(view, name).isEmpty(); }

} // namespace

class TestSafariViews : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("fr_FR"))); }

    void theGlyph()
    {
        Views views;
        QmlFixture card(kCard, {{"module", QVariant::fromValue(views.module.get())}});
        QVERIFY2(card.isReady(), card.errors());
        QCOMPARE(views.bridge->reads.calls(), 0);
        QCOMPARE(views.module->descriptor().id, QStringLiteral("safari"));
        QCOMPARE(views.module->descriptor().placement, ModulePlacement::Dock);
    }

    void blocks_data()
    {
        QTest::addColumn<int>("state"); // -1 before any read, else an availability
        QTest::addColumn<int>("tabs");
        QTest::addColumn<QString>("block");
        QTest::addColumn<QString>("title");
        QTest::newRow("loading") << -1 << 0 << "loadingSpinner" << "";
        QTest::newRow("closed") << int(SafariAvailability::NotRunning) << 0 << "closedNotice" << "Safari est fermé";
        QTest::newRow("denied") << int(SafariAvailability::Denied) << 0 << "deniedNotice" << "Automatisation refusée";
        QTest::newRow("not installed") << int(SafariAvailability::NotInstalled) << 0 << "notInstalledNotice"
                                       << "Safari est introuvable";
        QTest::newRow("no scripting here") << int(SafariAvailability::Unavailable) << 0 << "unavailableNotice"
                                           << "Cet ordinateur ne peut pas lire les onglets de Safari";
        QTest::newRow("no window") << int(SafariAvailability::Ready) << 0 << "emptyNotice" << "Aucun onglet";
        QTest::newRow("tabs") << int(SafariAvailability::Ready) << 3 << "tabList" << "";
    }
    void blocks()
    {
        QFETCH(int, state);
        QFETCH(int, tabs);
        QFETCH(QString, block);
        QFETCH(QString, title);
        Views views;
        auto view = views.page();
        QVERIFY2(view->isReady(), view->errors());
        QCOMPARE(views.bridge->reads.calls(), 1);
        if (state >= 0)
            QVERIFY(views.bridge->reads.finish({tabs ? windowOf(tabs - 1) : QList<SafariTab>(), SafariAvailability(state),
                                                state == int(SafariAvailability::Unavailable) ? kReason : QString()}));
        for (const char* name : {"loadingSpinner", "closedNotice", "deniedNotice", "notInstalledNotice",
                                 "unavailableNotice", "emptyNotice", "tabList"})
            QCOMPARE(shown(*view, name), block == QLatin1String(name));
        if (!title.isEmpty())
            QVERIFY(shownTexts(*view, "noticeTitle").contains(title));
        if (block == u"closedNotice") {
            clickCentre(*view, shownItems(*view, "noticeButton").first());
            QCOMPARE(views.applications->opened(), QStringList{SafariBridge::kSafariIdentifier});
        }
        if (block == u"notInstalledNotice" || block == u"unavailableNotice")
            QVERIFY(!shown(*view, "noticeButton"));
        if (block == u"unavailableNotice")
            QVERIFY(shownTexts(*view, "noticeMessage").contains(kReason));
    }

    void theCurrentTabAndTheOthers()
    {
        Views views;
        auto view = views.page();
        QVERIFY2(view->isReady(), view->errors());
        QList<SafariTab> tabs = windowOf(2);
        tabs.append(safariTab(2, 1, QStringLiteral("about:blank"), true, QString()));
        QVERIFY(views.bridge->reads.finish(tabsReading(tabs)));
        QTRY_COMPARE(shownText(*view, "currentTitle"), QStringLiteral("Courant"));
        QCOMPARE(shownText(*view, "currentDetail"), QStringLiteral("courant.example"));
        // The second window's current tab is listed with the others.
        QTRY_COMPARE(shownTexts(*view, "rowTitle"), (QStringList{"site0.example", "Recette 1", "about:blank"}));
        QCOMPARE(shownTexts(*view, "rowDetail"), (QStringList{"site0.example", "site1.example", "about:blank"}));
        QVERIFY(!shown(*view, "noMatch"));
    }

    void oneWindowWithOneTab()
    {
        Views views;
        auto view = views.page();
        QVERIFY2(view->isReady(), view->errors());
        QVERIFY(views.bridge->reads.finish(tabsReading(windowOf(0))));
        QVERIFY(shown(*view, "currentTabHeader"));
        QCOMPARE(shownItems(*view, "rowTitle").size(), 0);
        QVERIFY(!shown(*view, "noMatch"));
    }

    void theFilterFieldFromSevenOtherTabs()
    {
        Views views;
        auto view = views.page();
        QVERIFY2(view->isReady(), view->errors());
        QVERIFY(views.bridge->reads.finish(tabsReading(windowOf(6))));
        QVERIFY(!shown(*view, "filterField"));
        views.controller.startPolling();
        QVERIFY(views.bridge->reads.finish(tabsReading(windowOf(7))));
        QVERIFY(shown(*view, "filterField"));
        views.module->setFilter(QStringLiteral("zèbre"));
        QTRY_COMPARE(shownItems(*view, "rowTitle").size(), 0);
        QVERIFY(shown(*view, "currentTabHeader"));
        QCOMPARE(shownText(*view, "noMatch"), QStringLiteral("Aucun onglet ne correspond."));
        views.module->setFilter(QStringLiteral("recette"));
        QTRY_COMPARE(shownItems(*view, "rowTitle").size(), 3);
        // The list shrinks below seven: the field goes, the filter stays.
        views.controller.startPolling();
        QVERIFY(views.bridge->reads.finish(tabsReading(windowOf(4))));
        QVERIFY(!shown(*view, "filterField"));
        QTRY_COMPARE(shownItems(*view, "rowTitle").size(), 2);
        // A new page starts without a filter.
        view.reset();
        view = views.page();
        QCOMPARE(views.module->filter(), QString());
    }

    void theCloseGlyphClosesWithoutSelecting()
    {
        Views views;
        auto view = views.page();
        QVERIFY2(view->isReady(), view->errors());
        QVERIFY(views.bridge->reads.finish(tabsReading(windowOf(3))));
        QTRY_COMPARE(shownItems(*view, "rowTitle").size(), 3);
        // The glyphs are there, invisible until their row is hovered.
        QList<QQuickItem*> glyphs;
        for (QQuickItem* item : itemsOf(view->window())) {
            if (item->objectName() == u"closeGlyph" && item->isVisible())
                glyphs.append(item);
        }
        QCOMPARE(glyphs.size(), 3);
        QTest::mouseMove(&view->window(), glyphs.at(1)->mapToScene(QPointF(11, 11)).toPoint());
        clickCentre(*view, glyphs.at(1));
        QCOMPARE(views.bridge->acted, QStringList{QStringLiteral("close 1:3:https://site1.example/")});
        QTRY_COMPARE(shownTexts(*view, "rowTitle"), (QStringList{"site0.example", "site2.example"}));
        // A click on a row selects it.
        clickCentre(*view, shownItems(*view, "rowTitle").first());
        QCOMPARE(views.bridge->acted.last(), QStringLiteral("select 1:2:https://site0.example/"));
    }

    void theReadingListIsAnnouncedOnlyWhenSafariTookThePage_data()
    {
        QTest::addColumn<int>("error"); // 0: none
        QTest::addColumn<bool>("announced");
        QTest::newRow("taken") << 0 << true;
        QTest::newRow("refused") << -1743 << false;
        QTest::newRow("failed") << -2700 << false;
    }
    void theReadingListIsAnnouncedOnlyWhenSafariTookThePage()
    {
        QFETCH(int, error);
        QFETCH(bool, announced);
        Views views;
        if (error)
            views.safari.failReadingListWith(ScriptError{error, QStringLiteral("Erreur.")});
        auto view = views.page();
        QVERIFY2(view->isReady(), view->errors());
        QVERIFY(views.bridge->reads.finish(tabsReading(windowOf(1))));
        QTRY_COMPARE(shownText(*view, "currentTitle"), QStringLiteral("Courant"));
        QQuickItem* glyph = shownItems(*view, "readingListGlyph").first();
        // The glyph takes clicks on its disc, found by the hover that comes first.
        QTest::mouseMove(&view->window(), glyph->mapToScene(QPointF(11, 11)).toPoint());
        clickCentre(*view, glyph);
        QTRY_COMPARE(views.engine->ran().size(), 1);
        // The answer comes back through the main thread's queue; a refusal announces nothing.
        if (announced)
            QTRY_COMPARE(views.announced.size(), 1);
        else
            QTest::qWait(100);
        QCOMPARE(views.safari.readingList().size(), error ? 0 : 1);
        QCOMPARE(views.announced, announced ? QStringList{QStringLiteral("Ajouté à la liste de lecture")} : QStringList());
    }
};

QTEST_MAIN(TestSafariViews)
#include "tst_safariviews.moc"
