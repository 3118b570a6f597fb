// The Shortcuts glyph and page offscreen over the controller: the first-load spinner and the empty
// state, the rows and the favourites' tiles, the folded search, a run's spinner and check mark, and
// run outcomes announced in the panel.
#include "ShortcutsWorld.h"
#include "modules/shortcuts/ShortcutsModule.h"
#include "panel/QuickActionCenter.h"
#include "support/QmlFixture.h"
#include "support/ViewDriving.h"
#include "ui/ViewEnvironment.h"

#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

const QUrl kCard(QStringLiteral("qrc:/qt/qml/Zarn/Shortcuts/ShortcutsCard.qml"));
const QUrl kPage(QStringLiteral("qrc:/qt/qml/Zarn/Shortcuts/ShortcutsPage.qml"));

// The base is built first, so the module and the center can take references to its controller and
// clock. In each test the views are declared after this struct and so are destroyed before it,
// while the module they hold a pointer to still exists.
struct Views : ShortcutsWorld {
    ShortcutsModule module{controller};
    QuickActionCenter center{clock};
    QStringList announced;
    QList<bool> editing;
    Views()
    {
        // The view environment is one instance for the whole process. Pointing it at this world's
        // clock lets a test move the views' time by hand, and the destructor takes the pointer
        // back before that clock dies.
        ViewEnvironment::instance().setClock(&clock);
        module.quickActions = &center;
        // Only the on or off value is kept, in order of arrival; the hold that comes with it is
        // not looked at.
        module.panelEditing.handler = [this](bool on, PanelEditingHold) { editing << on; };
        center.onAnnounce = [this](const QString& text) { announced << text; };
    }
    ~Views() { ViewEnvironment::instance().setClock(nullptr); }

    // The caller owns the page and checks isReady() itself, so a QML error is reported with its
    // text. The size is set only on a page that loaded.
    std::unique_ptr<QmlFixture> page()
    {
        auto view = std::make_unique<QmlFixture>(kPage, QVariantMap{{"module", QVariant::fromValue(&module)}});
        if (view->isReady())
            resizeView(*view, 360, 420);
        return view;
    }
};

bool shown(QmlFixture& view, const char* name) { return !shownItems(view, name).isEmpty(); }

} // namespace

class TestShortcutsViews : public QObject {
    Q_OBJECT

private slots:
    // The default locale belongs to the process, so it is set once, before the first view is
    // built.
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("fr_FR"))); }

    void theGlyphStartsNothing()
    {
        Views views;
        QmlFixture card(kCard, {{"module", QVariant::fromValue(&views.module)}});
        QVERIFY2(card.isReady(), card.errors());
        // Building the card must not ask the bridge for a listing; only opening the page does
        // that, as the next test shows.
        QCOMPARE(views.bridge->lists.calls(), 0);
        const ModuleDescriptor descriptor = views.module.descriptor();
        QCOMPARE(descriptor.id, QStringLiteral("shortcuts"));
        QCOMPARE(descriptor.placement, ModulePlacement::Dock);
        QCOMPARE(descriptor.preferredHeight, 168.0);
    }

    void spinnerOnlyDuringTheFirstLoadThenTheEmptyState()
    {
        Views views;
        auto view = views.page();
        QVERIFY2(view->isReady(), view->errors());
        // Opening the page asks for one listing by itself. The call stays pending until the test
        // finishes it, which gives time to see the spinner.
        QCOMPARE(views.bridge->lists.calls(), 1);
        QVERIFY(shown(*view, "loadingSpinner"));
        QVERIFY(!shown(*view, "emptyText"));
        QVERIFY(views.bridge->lists.finish({}));
        QVERIFY(!shown(*view, "loadingSpinner"));
        QCOMPARE(shownText(*view, "emptyText"), QStringLiteral("Aucun raccourci"));
        clickCentre(*view, shownItems(*view, "openShortcuts").first());
        QCOMPARE(views.opened, QList<QUrl>{QUrl(QStringLiteral("shortcuts://"))});
        // A later listing shows no spinner.
        views.clock.advance(ShortcutsController::kPollInterval);
        // This second listing is left unfinished, so the check below proves that a pending call
        // alone does not bring the spinner back once a list has arrived.
        QCOMPARE(views.bridge->lists.calls(), 2);
        QVERIFY(!shown(*view, "loadingSpinner"));
    }

    void rowsTilesAndTheFoldedSearch()
    {
        Views views;
        // "gone" matches no listed shortcut. It gets no tile, yet it must stay among the stored
        // favourites, which the end of this test checks.
        views.controller.setFavorites({"C3", "gone"});
        auto view = views.page();
        QVERIFY2(view->isReady(), view->errors());
        QVERIFY(views.bridge->lists.finish(someShortcuts()));
        QTRY_COMPARE(shownTexts(*view, "rowName"),
                     (QStringList{"Café du matin", "Envoyer l'heure d'arrivée", "Minuteur (thé)"}));
        // The names can exist before the list has placed its rows. Waiting for the third one to
        // lie well down the page ensures that the later click on its star hits the right row.
        QTRY_VERIFY(shownItems(*view, "rowName").at(2)->mapToScene({}).y() > 100);
        QCOMPARE(shownTexts(*view, "tileName"), QStringList{"Minuteur (thé)"});
        QCOMPARE(shownTexts(*view, "sectionTitle"), (QStringList{"Favoris", "Tous"}));

        // The query is set on the module instead of being typed, and the events are processed so
        // that the rows have followed before they are read.
        const auto search = [&](const QString& query) {
            views.module.setQuery(query);
            QCoreApplication::processEvents();
        };
        // Case and accents folded, spaces around ignored, anywhere in the name.
        search(QStringLiteral("  CAFE "));
        QCOMPARE(shownTexts(*view, "rowName"), QStringList{"Café du matin"});
        // While a search is active the favourites' grid and both headers are hidden, leaving a
        // single list of matches.
        QVERIFY(!shown(*view, "favoriteGrid"));
        QVERIFY(shownTexts(*view, "sectionTitle").isEmpty());
        // The text starts in the middle of "d'arrivée" and has no accent, so it covers both
        // folding and a match inside a word.
        search(QStringLiteral("rrivee"));
        QCOMPARE(shownTexts(*view, "rowName"), QStringList{"Envoyer l'heure d'arrivée"});
        // Spaces alone are no search.
        search(QStringLiteral("   "));
        QCOMPARE(shownTexts(*view, "rowName").size(), 3);
        QVERIFY(shown(*view, "favoriteGrid"));
        // No match quotes the query as typed.
        search(QStringLiteral(" zzz "));
        QVERIFY(shownTexts(*view, "rowName").isEmpty());
        // Two spaces stand on each side of zzz: one belongs to the sentence, the other was typed.
        // The search ignores the outer spaces, but the message keeps them.
        QCOMPARE(shownText(*view, "noMatch"), QStringLiteral("Rien ne correspond à «  zzz  »"));
        search(QString());

        // The row's star toggles the favourite: the tile goes, and with it both headers.
        QList<QQuickItem*> stars = shownItems(*view, "rowStar");
        QCOMPARE(stars.size(), 3);
        // The first row, "Café du matin", is not a favourite, so its star is drawn at half
        // opacity.
        QCOMPARE(stars[0]->opacity(), 0.5);
        clickCentre(*view, stars[2]);
        // The third row is the favourite C3. Removing it leaves "gone" in the list, and a list
        // with no listed shortcut in it counts as no favourites for the grid.
        QCOMPARE(views.controller.favorites(), QStringList{"gone"});
        QTRY_VERIFY(!shown(*view, "favoriteGrid"));
        QVERIFY(shownTexts(*view, "sectionTitle").isEmpty());
    }

    void aRunShowsItsStateAndIsAnnounced()
    {
        Views views;
        auto view = views.page();
        QVERIFY2(view->isReady(), view->errors());
        QVERIFY(views.bridge->lists.finish(someShortcuts()));
        QTRY_COMPARE(shownItems(*view, "runGlyph").size(), 3);
        // Laid out, so a click lands on its own row.
        QTRY_VERIFY(shownItems(*view, "rowName").at(2)->mapToScene({}).y() > 60);
        clickCentre(*view, shownItems(*view, "runGlyph").first());
        QCOMPARE(views.bridge->ran, QStringList{"Café du matin"});
        // The run is still pending in the bridge here, so its row shows the spinner until the test
        // finishes the call.
        QCOMPARE(shownItems(*view, "runSpinner").size(), 1);
        // An empty optional ends the run as a success, which gives the check mark and the
        // announcement.
        QVERIFY(views.bridge->runs.finish(std::nullopt));
        QCOMPARE(shownItems(*view, "runDone").size(), 1);
        QCOMPARE(views.announced, QStringList{"Raccourci terminé"});
        // The check mark is timed by the manual clock, so one step of its full duration brings all
        // three run glyphs back without a real wait.
        views.clock.advance(ShortcutsController::kCheckMarkTime);
        QCOMPARE(shownItems(*view, "runDone").size(), 0);
        QCOMPARE(shownItems(*view, "runGlyph").size(), 3);

        // A double click on a row opens the shortcut in Shortcuts.
        QQuickItem* row = shownItems(*view, "rowArea").at(1);
        // The mouse event takes window coordinates, so the point, 40 pixels in and at half the
        // row's height, is mapped from the row to the scene first.
        QTest::mouseDClick(&view->window(), Qt::LeftButton, {},
                           row->mapToScene(QPointF(40, row->height() / 2)).toPoint());
        QCOMPARE(views.opened.size(), 1);
        QCOMPARE(views.opened.first().host(), QStringLiteral("open-shortcut"));
    }

    void theSearchFieldHoldsThePanelWhileFocused()
    {
        Views views;
        auto view = views.page();
        QVERIFY2(view->isReady(), view->errors());
        // value(0) gives null when no field is shown, so the check below fails cleanly where
        // first() would not be allowed on an empty list.
        QQuickItem* field = shownItems(*view, "searchField").value(0);
        QVERIFY(field);
        clickCentre(*view, field);
        QTRY_COMPARE(views.editing, QList<bool>{true});
        view->root()->forceActiveFocus();
        view->window().contentItem()->forceActiveFocus();
        // The focus is moved elsewhere and then also cleared on the inner input that the field
        // exposes, as the field itself is only its wrapper. Comparing the whole list means that a
        // repeated notice would fail too.
        field->property("input").value<QQuickItem*>()->setFocus(false);
        QTRY_COMPARE(views.editing, (QList<bool>{true, false}));
    }
};

QTEST_MAIN(TestShortcutsViews)

#include "tst_shortcutsviews.moc"
