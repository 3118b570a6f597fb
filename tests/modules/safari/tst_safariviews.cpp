// The browser glyph and page offscreen over the controller: the block each state shows, the
// current tab's card, the filter field's threshold, the close glyph closing without selecting,
// tabs read from the session file (said read only, rows that say why they can't act), and the
// reading-list announcement only when the browser took the page, its reason otherwise.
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

// Used both where the failure has nothing else to show and where tabs are shown, so the same text
// must appear in one case and stay out of the notices in the other.
const QString kProblem = QStringLiteral("Le fichier de session de Firefox est endommagé.");
const QString kHelp = QStringLiteral("Ajoutez l'extension Zarn+.");

const QUrl kCard(QStringLiteral("qrc:/qt/qml/Zarn/Safari/SafariCard.qml"));
const QUrl kPage(QStringLiteral("qrc:/qt/qml/Zarn/Safari/SafariDetail.qml"));

// One page's surroundings. The bridge goes to the controller and the controller to the module, so
// the two raw pointers are good for as long as the module lives. A page must go before its Views,
// which holds when it is declared after it.
struct Views {
    // Must stay above the center, whose initialiser uses it.
    ManualClock clock;
    std::shared_ptr<FakeSafari> safari;
    GatedSafariBridge* bridge = nullptr;
    std::unique_ptr<SafariController> owned;
    SafariController* controllerOf = nullptr;
    std::unique_ptr<SafariModule> module;
    QuickActionCenter center{clock};
    QStringList announced;
    explicit Views(WebBrowser::Family family = WebBrowser::Family::Firefox)
    {
        safari = std::make_shared<FakeSafari>(family);
        bridge = new GatedSafariBridge({.browsers = safari});
        owned = std::make_unique<SafariController>(clock, std::unique_ptr<SafariBridge>(bridge));
        // The environment is shared by the whole process, so the page reads the same manual time
        // as the controller. It is set before any page is built.
        ViewEnvironment::instance().setClock(&clock);
        module = std::make_unique<SafariModule>(std::move(owned));
        // Taken from the module, because `owned` is empty once moved into it.
        controllerOf = &module->controller();
        module->quickActions = &center;
        center.onAnnounce = [this](const QString& text) { announced << text; };
    }
    // Runs before the members are destroyed, so the shared environment lets go of the clock while
    // it still exists.
    ~Views() { ViewEnvironment::instance().setClock(nullptr); }

    // A page that did not load is returned too, without a size, so that the caller can check
    // isReady() and print its errors.
    std::unique_ptr<QmlFixture> page()
    {
        auto view = std::make_unique<QmlFixture>(kPage, QVariantMap{{"module", QVariant::fromValue(module.get())}});
        if (view->isReady())
            resizeView(*view, 360, 400);
        return view;
    }
};

// The current tab, then `others` other tabs of window 1, as the extension gives them.
QList<SafariTab> windowOf(int others)
{
    // Browser ids start at 1000 for the current tab and go on from 1001, so windowOf(3) gives the
    // others 1001, 1002 and 1003 at places 2, 3 and 4.
    QList<SafariTab> tabs{
        safariTab(1, 1, QStringLiteral("https://www.courant.example/page"), true, QStringLiteral("Courant"), 1000)};
    // Even numbers have no title and show their host, odd ones are titled "Recette". Both kinds of
    // row thus appear as soon as there are two others, and a filter on the word keeps about half.
    for (int i = 0; i < others; ++i)
        tabs.append(safariTab(1, i + 2, QStringLiteral("https://site%1.example/").arg(i), false,
                              i % 2 ? QStringLiteral("Recette %1").arg(i) : QString(), 1001 + i));
    return tabs;
}

bool shown(QmlFixture& view, const char* name) { return !shownItems(view, name).isEmpty(); }

} // namespace

// The tests drive the real QML page and look items up by object name. Checks that follow a change
// in the list or an action often retry, because the page may need a turn of the event loop to
// catch up.
class TestSafariViews : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test, so text that follows the default locale does not depend on
    // the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("fr_FR"))); }

    // The page shown, then closed while the browser was still being chosen on a worker (the
    // application quitting, or the registry rebuilt): the read used to end in the freed bridge,
    // writing the chosen browser into it, and the application crashed.
    void closedWithAReadInFlight()
    {
        ManualClock clock;
        ViewEnvironment::instance().setClock(&clock);
        // The gate sits one level lower than in the other tests: the bridge is the real one, and
        // its own coroutine is left waiting for the browser to be chosen.
        const auto browsers = std::make_shared<GatedBrowsers>();
        auto module = std::make_unique<SafariModule>(std::make_unique<SafariController>(
            clock, std::make_unique<SafariBridge>(SafariBridge::Dependencies{.browsers = browsers})));
        auto page = std::make_unique<QmlFixture>(kPage, QVariantMap{{"module", QVariant::fromValue(module.get())}});
        QVERIFY2(page->isReady(), page->errors());
        // Loading the page is enough to start the read, which now waits at the choice.
        QCOMPARE(browsers->choices.inFlight(), 1);
        // The page goes first, since it was given a pointer to the module. The module then takes
        // the controller and the bridge with it, while the choice is still pending.
        page.reset();
        module.reset();

        FakeSafari safari;
        const std::shared_ptr<WebBrowser> browser = QCoro::waitFor(safari.current());
        // Counted once the test holds its own reference. Finishing the choice hands the browser
        // on; had anything kept it, the count would stay above this number.
        const long held = browser.use_count();
        QVERIFY(browsers->choices.finish(browser));
        // Nothing of the gone bridge took the browser.
        QCOMPARE(browser.use_count(), held);
        ViewEnvironment::instance().setClock(nullptr);
    }

    void theGlyph()
    {
        Views views;
        QmlFixture card(kCard, {{"module", QVariant::fromValue(views.module.get())}});
        QVERIFY2(card.isReady(), card.errors());
        // The glyph alone must not read the browser: polling belongs to the page, so a dock that
        // shows the glyph costs no reads.
        QCOMPARE(views.bridge->reads.calls(), 0);
        QCOMPARE(views.module->descriptor().id, QStringLiteral("safari"));
        QCOMPARE(views.module->descriptor().placement, ModulePlacement::Dock);
    }

    void blocks_data()
    {
        QTest::addColumn<int>("state"); // -1 before any read, else an availability
        // The number of tabs in the reading, with the current one counted.
        QTest::addColumn<int>("tabs");
        QTest::addColumn<QString>("block");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("message");
        QTest::newRow("loading") << -1 << 0 << "loadingSpinner" << "" << "" << "";
        QTest::newRow("closed") << int(SafariAvailability::NotRunning) << 0 << "closedNotice" << "Firefox est fermé"
                                << "" << "Ouvrez-le pour retrouver vos onglets ici.";
        // No name is known without a browser, so this title names none, unlike the closed notice
        // above.
        QTest::newRow("not installed") << int(SafariAvailability::NotInstalled) << 0 << "notInstalledNotice"
                                       << "Navigateur introuvable" << "" << "";
        QTest::newRow("no extension") << int(SafariAvailability::NeedsExtension) << 0 << "needsExtensionNotice"
                                      << "L'extension Zarn+ est nécessaire" << "" << kHelp;
        // A read that failed with nothing to show is not a browser without pages.
        QTest::newRow("failed") << int(SafariAvailability::Ready) << 0 << "failedNotice" << "Onglets illisibles"
                                << kProblem << kProblem;
        QTest::newRow("no window") << int(SafariAvailability::Ready) << 0 << "emptyNotice" << "Aucun onglet" << ""
                                   << "Firefox est ouvert, mais sans page.";
        // With tabs shown, a failed read keeps them.
        QTest::newRow("tabs") << int(SafariAvailability::Ready) << 3 << "tabList" << "" << kProblem << "";
    }
    void blocks()
    {
        QFETCH(int, state);
        QFETCH(int, tabs);
        QFETCH(QString, block);
        QFETCH(QString, title);
        QFETCH(QString, problem);
        QFETCH(QString, message);
        Views views;
        auto view = views.page();
        QVERIFY2(view->isReady(), view->errors());
        QCOMPARE(views.bridge->reads.calls(), 1);
        if (state >= 0) {
            // One less than the row says, because windowOf() adds the current tab itself: 3
            // becomes windowOf(2). Without any tab the list is empty but present.
            SafariReading reading{tabs ? windowOf(tabs - 1) : QList<SafariTab>(), SafariAvailability(state),
                                  state == int(SafariAvailability::NotInstalled) ? QString() : QStringLiteral("Firefox")};
            reading.problem = problem;
            // Given in every row that finishes a read, so the rows without the extension notice
            // also show that the help text does not leak into theirs.
            reading.extensionHelp = kHelp;
            QVERIFY(views.bridge->reads.finish(reading));
        }
        // Exactly one block may show: the loop checks the expected name and the absence of the six
        // others.
        for (const char* name : {"loadingSpinner", "closedNotice", "notInstalledNotice", "needsExtensionNotice",
                                 "failedNotice", "emptyNotice", "tabList"})
            QCOMPARE(shown(*view, name), block == QLatin1String(name));
        if (!title.isEmpty())
            QCOMPARE(shownTexts(*view, "noticeTitle"), QStringList{title});
        if (!message.isEmpty())
            QCOMPARE(shownTexts(*view, "noticeMessage"), QStringList{message});
        if (block == u"closedNotice") {
            QCOMPARE(shownItems(*view, "noticeButton").first()->property("title").toString(), QStringLiteral("Ouvrir Firefox"));
            // The closed notice alone has a button. The click must reach the browser through the
            // module and the bridge, hence the retry until the fake counts one opening.
            clickCentre(*view, shownItems(*view, "noticeButton").first());
            QTRY_COMPARE(views.safari->opened(), 1);
        } else {
            QVERIFY(!shown(*view, "noticeButton"));
        }
        QVERIFY(!shown(*view, "readOnlyNote"));
        // Before any read the spinner keeps turning and the window may not come to rest, so that
        // row accepts a wait that gives up.
        QVERIFY(waitUntilStill(view->window()) || state < 0);
        // Named after the row with its blanks as dashes: "no window" gives
        // browser-page-no-window.png.
        QVERIFY(keepViewPicture(*view, QStringLiteral("browser-page-") + QString::fromUtf8(QTest::currentDataTag()).replace(u' ', u'-') + QStringLiteral(".png")));
    }

    void theCurrentTabAndTheOthers()
    {
        Views views;
        auto view = views.page();
        QVERIFY2(view->isReady(), view->errors());
        QList<SafariTab> tabs = windowOf(2);
        // Neither a title nor a host, so its row falls back to the address for both texts. It is
        // current in window 2, which must not put it on the card.
        tabs.append(safariTab(2, 1, QStringLiteral("about:blank"), true, QString()));
        QVERIFY(views.bridge->reads.finish(tabsReading(tabs)));
        QTRY_COMPARE(shownText(*view, "currentTitle"), QStringLiteral("Courant"));
        QCOMPARE(shownText(*view, "currentDetail"), QStringLiteral("courant.example"));
        // The second window's current tab is listed with the others.
        QTRY_COMPARE(shownTexts(*view, "rowTitle"), (QStringList{"site0.example", "Recette 1", "about:blank"}));
        // The detail is the host even where the title already is, as for site0, so an untitled tab
        // shows it twice.
        QCOMPARE(shownTexts(*view, "rowDetail"), (QStringList{"site0.example", "site1.example", "about:blank"}));
        QVERIFY(!shown(*view, "noMatch"));
    }

    void oneWindowWithOneTab()
    {
        Views views;
        auto view = views.page();
        QVERIFY2(view->isReady(), view->errors());
        // No other tabs and no filter: the list has no rows, but the "no match" text is kept for a
        // filter that finds nothing.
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
        // Six others stay below the threshold and seven reach it. The current tab is not counted,
        // so these are lists of seven and eight tabs.
        QVERIFY(views.bridge->reads.finish(tabsReading(windowOf(6))));
        QVERIFY(!shown(*view, "filterField"));
        // Starting again reads at once, which brings the next list without moving the clock.
        views.controllerOf->startPolling();
        QVERIFY(views.bridge->reads.finish(tabsReading(windowOf(7))));
        QVERIFY(shown(*view, "filterField"));
        views.module->setFilter(QStringLiteral("zèbre"));
        QTRY_COMPARE(shownItems(*view, "rowTitle").size(), 0);
        // The filter acts on the other tabs; the current tab's card stays, whatever is typed.
        QVERIFY(shown(*view, "currentTabHeader"));
        QCOMPARE(shownText(*view, "noMatch"), QStringLiteral("Aucun onglet ne correspond."));
        views.module->setFilter(QStringLiteral("recette"));
        // Among the numbers 0 to 6 the odd ones carry the title, so 1, 3 and 5 remain.
        QTRY_COMPARE(shownItems(*view, "rowTitle").size(), 3);
        // The list shrinks below seven: the field goes, the filter stays.
        views.controllerOf->startPolling();
        QVERIFY(views.bridge->reads.finish(tabsReading(windowOf(4))));
        QVERIFY(!shown(*view, "filterField"));
        // Two of four rows, numbers 1 and 3, show that the filter still applies although its field
        // has gone; without it there would be four.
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
        // Goes through the items of the window and asks for isVisible(), which stays true for an
        // item that is merely transparent; that is how the glyphs of rows not hovered are found.
        for (QQuickItem* item : itemsOf(view->window())) {
            if (item->objectName() == u"closeGlyph" && item->isVisible())
                glyphs.append(item);
        }
        QCOMPARE(glyphs.size(), 3);
        // The pointer goes there before the click, so the row is hovered and its glyph shown, as
        // for a user.
        QTest::mouseMove(&view->window(), glyphs.at(1)->mapToScene(QPointF(11, 11)).toPoint());
        clickCentre(*view, glyphs.at(1));
        // The whole list is compared, so a click that also reached the row would show up as a
        // second entry, "select tab 1002".
        QCOMPARE(views.bridge->acted, QStringList{QStringLiteral("close tab 1002")});
        // The close is still in flight, as the test has not finished it: the row goes at once,
        // without waiting for the browser.
        QTRY_COMPARE(shownTexts(*view, "rowTitle"), (QStringList{"site0.example", "site2.example"}));
        // A click on a row selects it.
        clickCentre(*view, shownItems(*view, "rowTitle").first());
        QCOMPARE(views.bridge->acted.last(), QStringLiteral("select tab 1001"));
    }

    void tabsReadFromTheSessionFile()
    {
        Views views;
        auto view = views.page();
        QVERIFY2(view->isReady(), view->errors());
        // Read from the file: no browser ids.
        QList<SafariTab> tabs = windowOf(2);
        // Without browser ids the identities fall back to window, place and address, as for tabs
        // that do not come from the extension.
        for (SafariTab& tab : tabs)
            tab.browserID.reset();
        SafariReading reading = tabsReading(tabs);
        reading.readOnly = true;
        // Taken from the manual clock, which the page also reads through the environment: 300
        // seconds back gives the "5 min" expected below, however long the test takes.
        reading.writtenAt = views.clock.wallNow().addSecs(-300);
        reading.extensionHelp = kHelp;
        QVERIFY(views.bridge->reads.finish(reading));
        QTRY_COMPARE(shownItems(*view, "rowTitle").size(), 2);
        QCOMPARE(shownText(*view, "readOnlyNote"),
                 QStringLiteral("Lecture seule : la session que Firefox a enregistrée il y a 5\u00A0min.\n") + kHelp);
        // A row can't reach the tab: it says why, and neither selects nor closes it.
        clickCentre(*view, shownItems(*view, "rowTitle").first());
        QTRY_COMPARE(views.announced, QStringList{actionsNeedExtension(QStringLiteral("Firefox"))});
        // The bridge was not even asked: the module answers by itself with the reason, so no
        // action is left waiting at the gate.
        QVERIFY(views.bridge->acted.isEmpty());
        QCOMPARE(shownItems(*view, "rowTitle").size(), 2);
        QVERIFY(waitUntilStill(view->window()));
        QVERIFY(keepViewPicture(*view, QStringLiteral("browser-page-session-file.png")));
    }

    void theReadingList_data()
    {
        QTest::addColumn<bool>("chromium");
        QTest::addColumn<bool>("failing");
        // For both refusals this is the browser's own reason, shown in place of the success text.
        QTest::addColumn<QString>("announcement");
        QTest::addColumn<int>("added");
        QTest::newRow("Chromium takes it") << true << false << "Ajouté à la liste de lecture" << 1;
        QTest::newRow("Chromium fails") << true << true << "La page n'a pas été ajoutée." << 0;
        // Firefox has no reading list: said so, never "added".
        QTest::newRow("Firefox has none") << false << false << "Firefox n'a pas de liste de lecture." << 0;
    }
    void theReadingList()
    {
        QFETCH(bool, chromium);
        QFETCH(bool, failing);
        QFETCH(QString, announcement);
        QFETCH(int, added);
        Views views(chromium ? WebBrowser::Family::Chromium : WebBrowser::Family::Firefox);
        // Set before the page opens, yet the page still loads its tabs: the reads are gated and do
        // not reach the fake, while the reading list does.
        if (failing)
            views.safari->failWith(BrowserProblem{BrowserProblem::Kind::Failed, QStringLiteral("La page n'a pas été ajoutée.")});
        auto view = views.page();
        QVERIFY2(view->isReady(), view->errors());
        // The name comes from the fake, so the reading agrees with the browser family chosen for
        // the row.
        QVERIFY(views.bridge->reads.finish(tabsReading(windowOf(1), views.safari->name())));
        QTRY_COMPARE(shownText(*view, "currentTitle"), QStringLiteral("Courant"));
        QQuickItem* glyph = shownItems(*view, "readingListGlyph").first();
        // The glyph takes clicks on its disc, found by the hover that comes first.
        QTest::mouseMove(&view->window(), glyph->mapToScene(QPointF(11, 11)).toPoint());
        clickCentre(*view, glyph);
        QTRY_COMPARE(views.announced, QStringList{announcement});
        // Asks the browser itself, since the announcement alone would not prove that the page was
        // taken.
        QCOMPARE(views.safari->readingList().size(), added);
    }
};

// Needs a GUI application, unlike the logic tests, because the pages are loaded in a window and
// driven by mouse events.
QTEST_MAIN(TestSafariViews)
#include "tst_safariviews.moc"
