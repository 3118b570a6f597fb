#include "HomeFixture.h"

#include "facelock/views/FaceLockKey.h"

#include "home/HomeGallery.h"
#include "home/HomeGridModel.h"
#include "home/HomeViewMath.h"
#include "support/FakeFaceLockController.h"
#include "ui/Fonts.h"
#include "ui/Motion.h"
#include "ui/MotionValue.h"
#include "ui/ReduceMotion.h"

#include <QFontMetricsF>
#include <QPointer>
#include <QQmlContext>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace zarn;
using namespace zarn::test;
using namespace std::chrono_literals;

namespace {

QRectF frameOf(const HomeGridModel& model, const QString& id)
{
    const QVariantMap place = model.places().value(id).toMap();
    return {place.value("x").toDouble(), place.value("y").toDouble(), place.value("width").toDouble(),
            place.value("height").toDouble()};
}

// The home view with handles on its parts.
struct Home {
    HomeWorld world;
    std::unique_ptr<QmlFixture> view;
    HomeGridModel* model = nullptr;
    QQuickItem* grid = nullptr;

    // `prepare` changes the world before the view is made.
    explicit Home(double width = 436, const std::function<void(HomeWorld&)>& prepare = {})
    {
        if (prepare)
            prepare(world);
        view = world.loadHome(width);
        if (!view->isReady())
            return;
        model = view->root()->property("gridModel").value<HomeGridModel*>();
        grid = find("homeGrid");
    }
    bool ready() const { return model && grid; }
    // Items made by repeaters and loaders hang in the item tree only, so look there as well.
    QList<QObject*> findAll(const QString& name) const
    {
        QList<QObject*> found;
        QList<QObject*> queue{view->root()};
        QSet<QObject*> seen;
        while (!queue.isEmpty()) {
            QObject* object = queue.takeFirst();
            if (!object || seen.contains(object))
                continue;
            seen.insert(object);
            if (object->objectName() == name)
                found.append(object);
            queue += object->children();
            if (auto* item = qobject_cast<QQuickItem*>(object)) {
                for (QQuickItem* child : item->childItems())
                    queue.append(child);
            }
        }
        return found;
    }
    QQuickItem* find(const QString& name) const
    {
        for (QObject* object : findAll(name)) {
            if (auto* item = qobject_cast<QQuickItem*>(object))
                return item;
        }
        return nullptr;
    }
    // A point of the grid in window coordinates.
    QPoint at(QPointF gridPoint) const { return grid->mapToScene(gridPoint).toPoint(); }
    QPoint centreOf(const QString& id) const { return at(frameOf(*model, id).center()); }
    QQuickWindow* window() { return &view->window(); }
    // The pointer goes down at `from`, then moves to `to` in steps, each followed by `pause` of
    // fake time.
    void press(QPoint from)
    {
        pointer = from;
        QTest::mousePress(window(), Qt::LeftButton, {}, from);
    }
    void moveTo(QPoint to, int steps = 8, std::chrono::milliseconds pause = 0ms)
    {
        const QPoint from = pointer;
        for (int i = 1; i <= steps; ++i) {
            pointer = from + (to - from) * i / steps;
            QTest::mouseMove(window(), pointer);
            world.clock.advance(pause);
        }
    }
    void drag(QPoint from, QPoint to, int steps = 8, std::chrono::milliseconds pause = 0ms)
    {
        press(from);
        moveTo(to, steps, pause);
    }
    QPoint pointer;
    void release(QPoint at) { QTest::mouseRelease(window(), Qt::LeftButton, {}, at); }
    HomeGallery* gallery() const { return view->root()->property("gallery").value<HomeGallery*>(); }
    // Arranging, with card `id` hidden and its badge pressed again: the gallery open on its slot.
    HomeGallery* openGalleryOn(const QString& id)
    {
        world.presentation.setArranging(true);
        model->toggleTile(id);
        model->toggleTile(id);
        return gallery();
    }
    // The view's motion of this name, from now on moved only by the test's `advance` calls.
    MotionValue* handDriven(const QString& name) const
    {
        for (QObject* object : findAll(name)) {
            if (auto* motion = qobject_cast<MotionValue*>(object)) {
                motion->setFrameDriven(false);
                return motion;
            }
        }
        return nullptr;
    }
    void click(QQuickItem* item)
    {
        QTest::mouseClick(window(), Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }
};

bool between(double value, double low, double high) { return value > low && value < high; }

// The pills sit in the row as it spreads them: the first on the left inset, the last ending on the
// right inset, equal gaps between.
bool spreadEvenly(const QList<QQuickItem*>& pills, double rowWidth, double inset = 9)
{
    if (!qFuzzyCompare(pills.first()->x(), inset)
        || !qFuzzyCompare(pills.last()->x() + pills.last()->width(), rowWidth - inset))
        return false;
    const double gap = pills.at(1)->x() - pills.at(0)->x() - pills.at(0)->width();
    for (qsizetype i = 1; i < pills.size(); ++i) {
        if (std::abs(pills.at(i)->x() - pills.at(i - 1)->x() - pills.at(i - 1)->width() - gap) > 0.01)
            return false;
    }
    return true;
}

// Motion settings for view tests that switch between the full and the reduced profile.
FixedReduceMotion& fullMotion()
{
    static FixedReduceMotion source(false);
    return source;
}
FixedReduceMotion& reducedMotion()
{
    static FixedReduceMotion source(true);
    return source;
}

} // namespace

class TestHomeViews : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheDefaultArrangement()
    {
        Home home;
        QVERIFY2(home.ready(), home.view->errors());
        const HomeArrangement base = home.model->base();
        QCOMPARE(base.cards.mid(0, 6), (QStringList{"spotify", "messages", "calendar", "mail", "clipboard", "shelf"}));
        // The tools strip is the top row's, never a tile.
        QVERIFY(!home.model->places().contains("notes"));
        for (const QString& id : base.cards + base.dock)
            QVERIFY2(home.model->places().contains(id), qPrintable(id));
        QVERIFY(home.model->height() > 0);
        QCOMPARE(home.view->root()->property("contentHeight").toDouble(), 30 + home.model->height());
        // Every placed module got its view, and the grid is laid out across its width.
        QCOMPARE(frameOf(*home.model, "spotify").topLeft(), QPointF(0, 0));
        QCOMPARE(home.model->dockFrame().width(), 436.0);
    }

    // At each frame of a reveal the renderer walks every item the scene shows, and an idle loader
    // (a tile's lift shadow and arrange outline, a symbol's drawing, a glyph's title) is one more
    // there, fifteen tiles over: a loader with nothing loaded stays out of the scene, and what it
    // loads once it is needed shows.
    void aLoaderTakesPartInTheSceneOnlyWithWhatItLoaded()
    {
        Home home;
        QVERIFY2(home.ready(), home.view->errors());
        const auto idleLoadersShown = [&home] {
            QStringList shown;
            QList<QQuickItem*> queue{home.view->root()};
            while (!queue.isEmpty()) {
                QQuickItem* item = queue.takeFirst();
                if (!item->isVisible())
                    continue;
                if (item->inherits("QQuickLoader") && !item->property("item").value<QObject*>()) {
                    const QQmlContext* context = qmlContext(item);
                    shown << (context ? context->baseUrl().fileName() : QStringLiteral("?"));
                }
                queue += item->childItems();
            }
            return shown;
        };
        QCOMPARE(idleLoadersShown(), QStringList{});
        // Arranging loads each tile's outline, which is drawn.
        home.world.presentation.setArranging(true);
        const QList<QObject*> outlines = home.findAll(QStringLiteral("chromeOutline"));
        QVERIFY(outlines.size() >= home.model->places().size());
        for (QObject* outline : outlines)
            QVERIFY(qobject_cast<QQuickItem*>(outline)->parentItem()->isVisible());
        QCOMPARE(idleLoadersShown(), QStringList{});
    }

    // The launch has the home's card views compiled ahead of the home from this list: it names
    // what the home loads, and no card it leaves out.
    void theCardViewsNamedAheadAreTheOnesTheHomeLoads()
    {
        Home home(436, [](HomeWorld& world) { world.layout.setHidden("mail", true); });
        QVERIFY2(home.ready(), home.view->errors());
        QSet<QUrl> loaded;
        for (const QString& name : {QStringLiteral("toolStrip"), QStringLiteral("cardView")}) {
            for (QObject* loader : home.findAll(name))
                loaded.insert(loader->property("source").toUrl());
        }
        const QList<QUrl> named = HomeGridModel::shownCardViews(home.world.registry, home.world.layout);
        QCOMPARE(QSet<QUrl>(named.cbegin(), named.cend()), loaded);
        QCOMPARE(named.size(), loaded.size());
        const ZarnModule* mail = home.world.registry.moduleWithID("mail");
        QVERIFY(mail && !named.contains(mail->cardView()));
    }

    void outsideArrangeModeADragDoesNothingAndAGlyphOpensItsModule()
    {
        Home home;
        QVERIFY2(home.ready(), home.view->errors());
        QSignalSpy order(&home.world.layout, &PanelLayout::orderChanged);
        home.drag(home.centreOf("spotify"), home.centreOf("messages"));
        home.release(home.centreOf("messages"));
        QVERIFY(home.model->dragID().isEmpty());
        QCOMPARE(order.count(), 0);

        const QString glyph = home.model->base().dock.first();
        home.world.clock.advance(1s); // the glyphs have popped in
        QTest::mouseClick(home.window(), Qt::LeftButton, {}, home.centreOf(glyph));
        QCOMPARE(home.world.opened, QStringList{glyph});

        // In arrange mode the same click opens nothing.
        home.world.presentation.setArranging(true);
        QTest::mouseClick(home.window(), Qt::LeftButton, {}, home.centreOf(glyph));
        QCOMPARE(home.world.opened.size(), 1);
    }

    // Only the locked module's card is veiled; its veil opens the module's page, except while the
    // home is being arranged.
    void aLockedModulesCardIsVeiled()
    {
        FakeFaceLockController controller;
        controller.scopeIsPages = true;
        controller.lockedModules = {QStringLiteral("messages")};
        FaceLockKey::instance().setInjected(&controller);
        auto uninject = qScopeGuard([] { FaceLockKey::instance().setInjected(nullptr); });
        Home home;
        QVERIFY2(home.ready(), home.view->errors());
        home.world.clock.advance(1s);
        QCOMPARE(home.findAll(QStringLiteral("veilFace")).size(), 1);
        auto* face = home.find(QStringLiteral("veilFace"));
        QCOMPARE(face->property("title").toString(), QStringLiteral("Messages"));
        QTest::mouseClick(home.window(), Qt::LeftButton, {}, home.centreOf("messages"));
        QCOMPARE(home.world.opened, QStringList{QStringLiteral("messages")});

        home.world.presentation.setArranging(true);
        QTest::mouseClick(home.window(), Qt::LeftButton, {}, home.centreOf("messages"));
        QCOMPARE(home.world.opened.size(), 1);
        home.world.presentation.setArranging(false);

        controller.set(FaceLockPhase::unlocked());
        QTRY_COMPARE(home.findAll(QStringLiteral("veilFace")).size(), 0);
    }

    void arrangeModeDragSwapsTwoCardsAndStoresOnce()
    {
        Home home;
        QVERIFY2(home.ready(), home.view->errors());
        home.world.presentation.setArranging(true);
        QSignalSpy order(&home.world.layout, &PanelLayout::orderChanged);
        const QPoint from = home.centreOf("calendar");
        const QPoint to = home.centreOf("mail");
        home.drag(from, to, 8, 20ms);
        QCOMPARE(home.model->dragID(), QStringLiteral("calendar"));
        // The lifted card follows the pointer with the grab point under it.
        const QPointF lifted = home.model->liftOrigin() + QPointF(frameOf(*home.model, "calendar").size().width() / 2,
                                                                 frameOf(*home.model, "calendar").size().height() / 2);
        QVERIFY((home.grid->mapToScene(lifted) - to).manhattanLength() < 2);
        home.release(to);
        QCOMPARE(order.count(), 1);
        const QStringList saved = home.world.defaults->stringList(kLayoutOrderKey).value_or(QStringList());
        QCOMPARE(saved.indexOf("mail"), 2);
        QCOMPARE(saved.indexOf("calendar"), 3);
        QVERIFY(home.model->dragID().isEmpty());
    }

    void dwellRetargetsOnlyAfterResting()
    {
        Home home;
        QVERIFY2(home.ready(), home.view->errors());
        home.world.presentation.setArranging(true);
        const QPoint from = home.centreOf("calendar");
        // Over "mail" for less than 0.09 s, then on to "clipboard": "mail" is never previewed.
        home.drag(from, home.centreOf("mail"), 4, 10ms);
        home.world.clock.advance(50ms);
        QCOMPARE(home.model->shown(), home.model->base());
        home.moveTo(home.centreOf("clipboard"), 2, 0ms);
        home.world.clock.advance(89ms);
        QCOMPARE(home.model->shown(), home.model->base());
        home.world.clock.advance(2ms);
        QCOMPARE(home.model->shown().cards.indexOf("calendar"), home.model->base().cards.indexOf("clipboard"));

        // Leaving arrange mode mid-drag reverts the preview on the next turn, storing nothing.
        QSignalSpy order(&home.world.layout, &PanelLayout::orderChanged);
        home.world.presentation.setArranging(false);
        QTRY_VERIFY(home.model->dragID().isEmpty());
        QCOMPARE(home.model->shown(), home.model->base());
        home.release(home.centreOf("clipboard"));
        QCOMPARE(order.count(), 0);
    }

    void dropOnItsOwnSlotStoresNothing()
    {
        Home home;
        QVERIFY2(home.ready(), home.view->errors());
        home.world.presentation.setArranging(true);
        QSignalSpy order(&home.world.layout, &PanelLayout::orderChanged);
        const QPoint from = home.centreOf("calendar");
        home.drag(from, home.centreOf("mail"), 4, 50ms);
        QVERIFY(home.model->shown() != home.model->base());
        home.moveTo(from + QPoint(4, 0), 4, 50ms);
        QCOMPARE(home.model->shown(), home.model->base());
        home.release(from + QPoint(4, 0));
        QCOMPARE(order.count(), 0);
        QVERIFY(!home.world.layout.isCustomized());
    }

    void dragFromTheDockPlatesMarginStartsNothing()
    {
        // Wide enough for the dock to centre its glyphs, leaving margins at both ends.
        Home home(800);
        QVERIFY2(home.ready(), home.view->errors());
        home.world.presentation.setArranging(true);
        const QRectF plate = home.model->dockFrame();
        const QRectF first = frameOf(*home.model, home.model->base().dock.first());
        QVERIFY(first.left() > plate.left() + 20);
        const QPoint margin = home.at({plate.left() + 2, plate.center().y()});
        home.drag(margin, margin + QPoint(60, 0));
        QVERIFY(home.model->dragID().isEmpty());
        home.release(margin + QPoint(60, 0));
    }

    void badgesHideAndTheGalleryFillsAHiddenSlot()
    {
        Home home;
        QVERIFY2(home.ready(), home.view->errors());
        home.world.presentation.setArranging(true);
        // No hidden card: no room.
        QCOMPARE(home.model->firstFreeSlot(), -1);
        home.model->toggleTile("mail");
        home.model->toggleTile("calendar");
        QVERIFY(home.world.layout.isHidden("mail"));
        QCOMPARE(home.model->firstFreeSlot(), home.model->base().cards.indexOf("calendar"));

        // A hidden card's badge opens the gallery on its slot.
        auto* gallery = home.view->root()->property("gallery").value<HomeGallery*>();
        home.model->toggleTile("mail");
        const int slot = home.model->base().cards.indexOf("mail");
        QCOMPARE(gallery->slot(), slot);
        QVERIFY(home.model->gallerySlotFrame().width() > 0);
        const QVariantList entries = home.model->galleryEntries(slot);
        QVERIFY(entries.size() > 2);
        QCOMPARE(entries.first().toMap().value("id").toString(), QStringLiteral("mail"));
        QVERIFY(entries.first().toMap().value("isReturning").toBool());
        QVERIFY(!entries.at(1).toMap().value("isReturning").toBool());

        // The rows come in one after another; a click on one puts its module into the slot.
        home.world.clock.advance(1s);
        QTRY_VERIFY(home.find("galleryRow"));
        const QString reserve = entries.last().toMap().value("id").toString();
        QVERIFY(home.model->base().reserve.contains(reserve));
        home.model->pickFromGallery(reserve, slot);
        QCOMPARE(home.model->base().cards.at(slot), reserve);
        QVERIFY(!gallery->isOpen());

        // Leaving arrange mode closes a gallery left open, and removes the hidden tiles.
        home.model->toggleTile("calendar");
        QVERIFY(gallery->isOpen());
        home.world.presentation.setArranging(false);
        QVERIFY(!gallery->isOpen());
        QVERIFY(!home.model->places().contains("calendar"));
    }

    void galleryScrimAndCloseLeaveTheLayoutAlone()
    {
        Home home;
        QVERIFY2(home.ready(), home.view->errors());
        HomeGallery* gallery = home.openGalleryOn("mail");
        QVERIFY(gallery->isOpen());
        const QStringList order = home.world.layout.order();
        home.world.clock.advance(1s);
        // The veil reaches past the home's edges, its hole still on the slot.
        auto* scrim = home.find("galleryScrim");
        QTRY_VERIFY(scrim->property("hole").toRectF().width() > 0);
        QVERIFY(scrim->width() > home.view->root()->width());
        QCOMPARE(scrim->mapToScene(scrim->property("hole").toRectF().topLeft()),
                 home.grid->mapToScene(frameOf(*home.model, "mail").topLeft()));
        QTRY_VERIFY(home.find("galleryClose"));
        auto* close = home.find("galleryClose");
        QTRY_VERIFY(close->isVisible() && close->opacity() > 0);
        QTest::mouseClick(home.window(), Qt::LeftButton, {}, close->mapToScene(QPointF(11, 11)).toPoint());
        QVERIFY(!gallery->isOpen());
        QCOMPARE(home.world.layout.order(), order);
        QVERIFY(home.world.layout.isHidden("mail"));
    }

    void arrangeBarWithoutRoomWarnsForAWhile()
    {
        Home home;
        QVERIFY2(home.ready(), home.view->errors());
        home.world.presentation.setArranging(true);
        QTRY_VERIFY(home.find("arrangeBar"));
        auto* bar = home.find("arrangeBar");
        auto* add = home.find("addButton");
        QTest::mouseClick(home.window(), Qt::LeftButton, {}, add->mapToScene(QPointF(add->width() / 2, 10)).toPoint());
        QVERIFY(bar->property("needsRoom").toBool());
        home.world.clock.advance(2600ms);
        QVERIFY(!bar->property("needsRoom").toBool());

        // With a hidden card, "Ajouter" opens the gallery on it; "Terminé" leaves arrange mode.
        home.model->toggleTile("shelf");
        QTest::mouseClick(home.window(), Qt::LeftButton, {}, add->mapToScene(QPointF(add->width() / 2, 10)).toPoint());
        auto* gallery = home.view->root()->property("gallery").value<HomeGallery*>();
        QCOMPARE(gallery->slot(), home.model->base().cards.indexOf("shelf"));
        auto* done = home.find("doneButton");
        home.model->property("gallery").value<HomeGallery*>()->close();
        QTest::mouseClick(home.window(), Qt::LeftButton, {}, done->mapToScene(QPointF(done->width() / 2, 10)).toPoint());
        QCOMPARE(home.world.arrangeCalls, QList<bool>{false});
    }

    void revealStaggersTheRows()
    {
        Home home;
        QVERIFY2(home.ready(), home.view->errors());
        const QList<QObject*> reveals = home.findAll("tileReveal");
        QVERIFY(!reveals.isEmpty());
        home.world.presentation.setRevealed(true);
        const auto shownRows = [&] {
            QSet<int> rows;
            for (QObject* reveal : reveals) {
                if (reveal->property("value").toBool())
                    rows.insert(qRound((reveal->property("delay").toDouble() - 0.02) / 0.022));
            }
            return rows;
        };
        home.world.clock.advance(19ms);
        QVERIFY(shownRows().isEmpty());
        home.world.clock.advance(2ms);
        QCOMPARE(shownRows(), QSet<int>{0});
        home.world.clock.advance(22ms);
        QCOMPARE(shownRows(), (QSet<int>{0, 1}));
        // Hiding is immediate.
        home.world.presentation.setRevealed(false);
        QVERIFY(shownRows().isEmpty());
    }

    // The right-click menu is made at the first right-click, then kept: it arranges the home.
    void rightClickMenu()
    {
        Home home(300);
        QVERIFY2(home.ready(), home.view->errors());
        QVERIFY(!home.view->root()->property("homeMenu").value<QObject*>());
        const QPoint inGrid = home.grid->mapToScene(QPointF(home.grid->width() / 2, 4)).toPoint();
        QTest::mouseClick(home.window(), Qt::RightButton, {}, inGrid);
        auto* menu = home.view->root()->property("homeMenu").value<QObject*>();
        QVERIFY(menu);
        QTRY_VERIFY(menu->property("opened").toBool());
        auto* arrange = menu->findChild<QQuickItem*>(QStringLiteral("arrangeItem"));
        auto* reset = menu->findChild<QQuickItem*>(QStringLiteral("resetItem"));
        QVERIFY(arrange && reset);
        QCOMPARE(arrange->property("text").toString(), QStringLiteral("Réorganiser l'accueil…"));
        QVERIFY(!reset->isVisible()); // nothing to put back on a home as it came
        QTest::mouseClick(home.window(), Qt::LeftButton, {}, arrange->mapToScene(QPointF(20, arrange->height() / 2)).toPoint());
        QCOMPARE(home.world.arrangeCalls, QList<bool>{true});

        // Arranging, the same menu finishes it.
        QTRY_VERIFY(!menu->property("visible").toBool());
        QTest::mouseClick(home.window(), Qt::RightButton, {}, inGrid);
        QCOMPARE(home.view->root()->property("homeMenu").value<QObject*>(), menu);
        QTRY_VERIFY(menu->property("opened").toBool());
        QCOMPARE(arrange->property("text").toString(), QStringLiteral("Terminer"));
    }

    void languageMenu()
    {
        Home home(300);
        QVERIFY2(home.ready(), home.view->errors());
        QTest::qWait(800); // the pills have slid aside for the tools strip, which loads last
        home.world.environment.setLanguageCode("fr");
        auto* pill = home.find("languageMenu");
        const QPoint pillCentre = pill->mapToScene(QPointF(pill->width() / 2, 13)).toPoint();
        QTest::mouseClick(home.window(), Qt::LeftButton, {}, pillCentre);
        QVERIFY(home.world.presentation.isLanguageMenuOpen());
        auto* dropdown = home.find("languageDropdown");
        const double pillX = pill->mapToItem(home.view->root(), QPointF(0, 0)).x();
        // Placed by its loader; its own scale grows from the top centre.
        const double dropdownX = dropdown->parentItem()->mapToItem(home.view->root(), QPointF(0, 0)).x();
        QCOMPARE(dropdownX, HomeViews::languageDropdownX(pillX, 300));
        QVERIFY(dropdownX + 164 <= 300);

        // The current language's row only closes the menu.
        home.world.clock.advance(1s);
        QTRY_VERIFY(dropdown->opacity() > 0.9);
        auto* french = home.find("languageRow_fr");
        QTest::mouseClick(home.window(), Qt::LeftButton, {}, french->mapToScene(QPointF(20, 12)).toPoint());
        QVERIFY(!home.world.presentation.isLanguageMenuOpen());
        QVERIFY(home.world.languagesSet.isEmpty());

        // Clicking the pill again while open closes it through the layer; another language relaunches.
        QTest::mouseClick(home.window(), Qt::LeftButton, {}, pillCentre);
        QTRY_VERIFY(dropdown->opacity() > 0.9);
        QTest::mouseClick(home.window(), Qt::LeftButton, {}, pillCentre);
        QVERIFY(!home.world.presentation.isLanguageMenuOpen());
        QTest::mouseClick(home.window(), Qt::LeftButton, {}, pillCentre);
        QTRY_VERIFY(dropdown->opacity() > 0.9);
        auto* german = home.find("languageRow_de");
        QTest::mouseClick(home.window(), Qt::LeftButton, {}, german->mapToScene(QPointF(20, 12)).toPoint());
        QCOMPARE(home.world.languagesSet, QStringList{"de"});

        // Opening the search closes an open menu.
        home.world.presentation.setLanguageMenuOpen(true);
        QTest::mouseClick(home.window(), Qt::LeftButton, {},
                          home.find("searchLoupe")->mapToScene(QPointF(13, 13)).toPoint());
        QVERIFY(!home.world.presentation.isLanguageMenuOpen() || home.world.presentation.isSearchOpen());
    }

    // The search holds the keyboard from the loupe's click until it closes, by its own close
    // button or from outside.
    void searchHoldsTheKeyboardWhileItShows()
    {
        Home home;
        QVERIFY2(home.ready(), home.view->errors());
        const auto click = [&](const char* name) {
            QQuickItem* item = home.find(QString::fromLatin1(name));
            QTest::mouseClick(home.window(), Qt::LeftButton, {},
                              item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        };
        click("searchLoupe");
        QVERIFY(home.world.presentation.isSearchOpen());
        // On a busy machine the field may already have taken the keyboard within the click.
        QVERIFY(!home.world.editingCalls.isEmpty());
        QCOMPARE(home.world.editingCalls.first(), true);
        QTRY_VERIFY(home.find("searchRow")->opacity() > 0.99);
        // The field takes the keyboard as it shows, and says so again.
        QTRY_VERIFY(home.find("searchInput")->hasActiveFocus());
        QVERIFY(!home.world.editingCalls.contains(false));
        click("searchClose");
        QVERIFY(!home.world.presentation.isSearchOpen());
        QCOMPARE(home.world.editingCalls.last(), false);

        QTRY_VERIFY(home.find("pillBar")->opacity() > 0.99);
        click("searchLoupe");
        QCOMPARE(home.world.editingCalls.last(), true);
        home.world.presentation.setSearchOpen(false);
        QTRY_COMPARE(home.world.editingCalls.last(), false);
    }

    // Both tile frames: the whole tile opens only when it can, and a control on the card takes its
    // own clicks either way.
    void tileFramesOpenWhenTheyCanAndLeaveInnerControlsTheirClicks_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<bool>("opens");
        for (const char* frame : {"SummaryTile", "StashTile"}) {
            QTest::addRow("%s opening", frame) << QString::fromLatin1(frame) << true;
            QTest::addRow("%s passive", frame) << QString::fromLatin1(frame) << false;
        }
    }
    void tileFramesOpenWhenTheyCanAndLeaveInnerControlsTheirClicks()
    {
        QFETCH(QString, frame);
        QFETCH(bool, opens);
        HomeWorld world;
        QmlFixture view(QStringLiteral(R"(
import QtQuick
import Zarn.Home
Item {
    width: 200; height: 100
    property int opened: 0
    property int pressedInside: 0
    %1 {
        width: 200
        opens: %2
        onOpen: parent.opened++
        Rectangle {
            objectName: "control"
            width: 20; height: 20
            MouseArea { anchors.fill: parent; onClicked: root.pressedInside++ }
        }
    }
    id: root
})").arg(frame, opens ? "true" : "false").toUtf8());
        QVERIFY2(view.isReady(), view.errors());
        QQuickItem* control = view.find("control");
        QTest::mouseClick(&view.window(), Qt::LeftButton, {},
                          control->mapToScene(QPointF(10, 10)).toPoint());
        QCOMPARE(view.root()->property("pressedInside").toInt(), 1);
        QCOMPARE(view.root()->property("opened").toInt(), 0);
        // Away from the control, near the tile's far corner but inside its rounded shape.
        QTest::mouseClick(&view.window(), Qt::LeftButton, {}, QPoint(180, 30));
        QCOMPARE(view.root()->property("opened").toInt(), opens ? 1 : 0);
        QCOMPARE(view.root()->property("pressedInside").toInt(), 1);
    }

    void updatePillFollowsThePendingUpdate()
    {
        Home home;
        QVERIFY2(home.ready(), home.view->errors());
        QVERIFY(!home.find("updatePill")->property("active").toBool());
        home.world.environment.setPendingUpdate(
            UpdateWatch::Pending{QStringLiteral("2.4"), UpdateWatch::Stage::Failed, 2});
        QTRY_VERIFY(home.find("updateSymbol"));
        QCOMPARE(home.find("updateSymbol")->property("name").toString(), QStringLiteral("safari"));
        QCOMPARE(home.find("updateVersion")->property("text").toString(), QStringLiteral("2.4"));
        // The pill keeps its own width, and the bar spreads it with the others inside the insets.
        auto* pill = home.find("updatePill");
        auto* row = home.find("pillRow");
        QTRY_VERIFY(pill->width() > 40);
        // The tools strip closes the bar.
        auto* strip = home.find("toolStrip");
        QTRY_COMPARE(strip->x() + strip->width(), row->width() - 9);
        QTRY_VERIFY(pill->x() + pill->width() < strip->x());
    }

    // An update arriving: the pill takes its place at once but comes in from 0.9 and transparent,
    // while the other pills slide to their new places; an update going: the pill stays drawn,
    // showing what it showed, while it fades, and the others close the gap meanwhile.
    void updatePillComesAndGoesWithAFadeWhileTheBarReSpreads()
    {
        Home home;
        QVERIFY2(home.ready(), home.view->errors());
        QTest::qWait(800); // the pills have slid aside for the tools strip, which loads last
        auto* row = home.find("pillRow");
        auto* pill = home.find("updatePill");
        auto* language = home.find("languageMenu");
        const QList<QQuickItem*> resting{home.find("searchLoupe"), home.find("pinButton"), language,
                                         home.find("toolStrip")};
        QVERIFY(spreadEvenly(resting, row->width()));
        const double languageBefore = language->x();
        MotionValue* presence = home.handDriven("updateIn");
        QVERIFY(presence);

        home.world.environment.setPendingUpdate(
            UpdateWatch::Pending{QStringLiteral("2.4"), UpdateWatch::Stage::Ready, 0});
        QVERIFY(pill->property("active").toBool() && pill->isVisible());
        QCOMPARE(pill->opacity(), 0.0);
        QCOMPARE(pill->scale(), 0.9);
        QCOMPARE(language->x(), languageBefore); // it slides, it does not jump
        presence->advance(40ms);
        QVERIFY(between(pill->opacity(), 0, 1));
        QVERIFY(between(pill->scale(), 0.9, 1));
        presence->advance(2s);
        QCOMPARE(pill->opacity(), 1.0);
        QCOMPARE(pill->scale(), 1.0);
        QTRY_VERIFY(spreadEvenly({resting[0], resting[1], resting[2], pill, resting[3]}, row->width()));
        QVERIFY(language->x() < languageBefore);

        const QRectF shown(pill->x(), pill->y(), pill->width(), pill->height());
        home.world.environment.setPendingUpdate(std::nullopt);
        presence->advance(40ms);
        QVERIFY(pill->property("active").toBool() && pill->isVisible());
        QVERIFY(between(pill->opacity(), 0, 1));
        QVERIFY(!pill->isEnabled());
        QCOMPARE(QRectF(pill->x(), pill->y(), pill->width(), pill->height()), shown);
        QCOMPARE(home.find("updateVersion")->property("text").toString(), QStringLiteral("2.4"));
        QTRY_VERIFY(spreadEvenly(resting, row->width()));
        QVERIFY(pill->property("active").toBool());
        presence->advance(2s);
        QVERIFY(!pill->property("active").toBool());
        QVERIFY(!pill->isVisible());

        // A change of the bar's own width moves the pills at once.
        home.view->root()->setWidth(400); // still room for the tools strip
        QVERIFY(spreadEvenly(resting, row->width()));
    }

    // Leaving arrange mode drops the bar's warning at once; the bar stays, inert, while it fades
    // out over the top row coming back, and is gone once it has.
    void arrangeBarFadesOutWhenArrangingEnds()
    {
        Home home;
        QVERIFY2(home.ready(), home.view->errors());
        home.world.presentation.setArranging(true);
        auto* loader = home.find("arrangeBarLoader");
        QTRY_COMPARE(loader->opacity(), 1.0);
        auto* bar = home.find("arrangeBar");
        home.click(home.find("addButton"));
        QVERIFY(bar->property("needsRoom").toBool());
        MotionValue* arranging = home.handDriven("arranging");
        QVERIFY(arranging);

        home.world.presentation.setArranging(false);
        QVERIFY(!bar->property("needsRoom").toBool());
        arranging->advance(40ms);
        QCOMPARE(loader->property("item").value<QQuickItem*>(), bar);
        QVERIFY(between(loader->opacity(), 0, 1));
        QVERIFY(bar->isVisible() && !bar->isEnabled());
        QVERIFY(between(home.find("homeTopRow")->opacity(), 0, 1));
        arranging->advance(3s);
        QVERIFY(!loader->property("item").value<QQuickItem*>());
        QCOMPARE(home.find("homeTopRow")->opacity(), 1.0);
    }

    // The usual hint and the warning cross-fade both ways: the old text stays, unchanged, while the
    // new one comes in.
    void arrangeHintCrossFadesWithTheWarning()
    {
        Home home;
        QVERIFY2(home.ready(), home.view->errors());
        home.world.presentation.setArranging(true);
        QTRY_VERIFY(home.find("arrangeBar"));
        auto* usual = home.find("arrangeHintText");
        auto* warning = home.find("arrangeWarningText");
        QTRY_COMPARE(usual->opacity(), 1.0);
        QVERIFY(!warning->isVisible());
        const QString usualText = usual->property("text").toString();
        QVERIFY(usualText.startsWith(QStringLiteral("Glissez pour ranger")));
        MotionValue* usualFade = usual->findChild<MotionValue*>();
        MotionValue* warningFade = warning->findChild<MotionValue*>();
        QVERIFY(usualFade && warningFade);
        usualFade->setFrameDriven(false);
        warningFade->setFrameDriven(false);

        const auto midway = [&](QQuickItem* leaving, QQuickItem* coming) {
            usualFade->advance(40ms);
            warningFade->advance(40ms);
            QVERIFY(leaving->isVisible() && coming->isVisible());
            QVERIFY(between(leaving->opacity(), 0, 1));
            QVERIFY(between(coming->opacity(), 0, 1));
            usualFade->advance(2s);
            warningFade->advance(2s);
            QCOMPARE(coming->opacity(), 1.0);
            QVERIFY(!leaving->isVisible());
        };
        home.click(home.find("addButton"));
        QVERIFY(home.find("arrangeBar")->property("needsRoom").toBool());
        QCOMPARE(usual->opacity(), 1.0);
        QCOMPARE(usual->property("text").toString(), usualText);
        QVERIFY(warning->property("text").toString().startsWith(QStringLiteral("Retirez d'abord une carte")));
        midway(usual, warning);
        QCOMPARE(usual->property("text").toString(), usualText);

        home.world.clock.advance(2600ms);
        QVERIFY(!home.find("arrangeBar")->property("needsRoom").toBool());
        midway(warning, usual);
    }

    // Squeezed, the hint falls back to its short text, which shrinks down to 80 % of its size
    // before it is cut.
    void arrangeHintShrinksBeforeItIsCut_data()
    {
        QTest::addColumn<double>("room"); // the hint's width over the short text's natural width
        QTest::addColumn<bool>("cut");
        QTest::newRow("87 %: shrunk") << 0.87 << false;
        QTest::newRow("70 %: cut") << 0.70 << true;
    }
    void arrangeHintShrinksBeforeItIsCut()
    {
        QFETCH(double, room);
        QFETCH(bool, cut);
        HomeWorld world;
        QmlFixture view("import QtQuick\nimport Zarn.Home\nArrangeBar { width: 436 }",
                        {{QStringLiteral("layout"), QVariant::fromValue(&world.layout)}});
        QVERIFY2(view.isReady(), view.errors());
        auto* hint = view.find("arrangeHintText");
        const QString shortText = QStringLiteral("Glissez pour ranger.");
        const double natural = QFontMetricsF(Fonts::system(11)).horizontalAdvance(shortText);
        view.root()->setWidth(view.root()->width() - hint->width() + room * natural);
        QCOMPARE(hint->width(), room * natural);
        QCOMPARE(hint->property("text").toString(), shortText);
        QTRY_COMPARE(hint->property("truncated").toBool(), cut);
        QVERIFY(hint->property("contentWidth").toDouble() <= hint->width() + 0.5);
    }

    // The bar's buttons reach its trailing end: it has padding on its leading side only (the
    // "Terminé" capsule used to stop 3 points short).
    void arrangeBarButtonsReachTheTrailingEnd()
    {
        HomeWorld world;
        QmlFixture view("import QtQuick\nimport Zarn.Home\nArrangeBar { width: 436 }",
                        {{QStringLiteral("layout"), QVariant::fromValue(&world.layout)}});
        QVERIFY2(view.isReady(), view.errors());
        auto* done = view.find("doneButton");
        QCOMPARE(done->mapToItem(view.root(), QPointF(done->width(), 0)).x(), view.root()->width());
    }

    // Entering arrange mode brings the badge in with the outline, on the content animation; only
    // the lift pops it.
    void theBadgeComesInWithTheOutline()
    {
        QmlFixture view("import QtQuick\nimport Zarn.Home\nHomeTileChrome { width: 120; height: 90; moduleID: \"clocks\" }");
        QVERIFY2(view.isReady(), view.errors());
        view.root()->setProperty("isArranging", true);
        QQuickItem* badge = nullptr;
        QQuickItem* outline = nullptr;
        QTRY_VERIFY((badge = view.find("chromeBadge")) && (outline = view.find("chromeOutline")));
        int between = 0;
        double apart = 0;
        QTRY_VERIFY_WITH_TIMEOUT([&] {
            const double o = outline->opacity();
            apart = std::max(apart, std::abs(badge->opacity() - o));
            between += o > 0.05 && o < 0.95;
            return o == 1.0;
        }(), 3000);
        QVERIFY(between > 0);
        QCOMPARE(apart, 0.0);
    }

    // A tab's count that changes rolls up, the old one leaving as the new one comes; with reduced
    // motion the two only cross-fade.
    void tabCountChangeShowsOldAndNewTogether_data()
    {
        QTest::addColumn<bool>("reduced");
        QTest::newRow("full motion") << false;
        QTest::newRow("reduced motion") << true;
    }
    void tabCountChangeShowsOldAndNewTogether()
    {
        QFETCH(bool, reduced);
        HomeWorld world;
        MotionEnvironment::instance().setSource(reduced ? &reducedMotion() : &fullMotion());
        const auto restore = qScopeGuard([] { MotionEnvironment::instance().setSource(&fullMotion()); });
        QmlFixture view("import QtQuick\nimport Zarn.Home\n"
                        "WidgetTabPill { item: ({ tab: 1, title: \"Ouvertes\", count: \"3\" }) }");
        QVERIFY2(view.isReady(), view.errors());
        auto* count = view.find("pillCount");
        auto* change = count->findChild<MotionValue*>();
        QVERIFY(change);
        change->setFrameDriven(false);

        view.root()->setProperty("item", QVariantMap{{"tab", 1}, {"title", "Ouvertes"}, {"count", "4"}});
        auto* outgoing = count->findChild<QQuickItem*>("outgoing");
        auto* current = count->findChild<QQuickItem*>("current");
        QCOMPARE(outgoing->property("text").toString(), QStringLiteral("3"));
        QCOMPARE(current->property("text").toString(), QStringLiteral("4"));
        QVERIFY(outgoing->isVisible());
        QCOMPARE(outgoing->opacity(), 1.0);
        change->advance(40ms);
        QVERIFY(between(outgoing->opacity(), 0, 1));
        QVERIFY(between(current->opacity(), 0, 1));
        if (reduced) {
            QCOMPARE(outgoing->y(), 0.0);
            QCOMPARE(current->y(), 0.0);
        } else {
            QVERIFY(outgoing->y() < 0); // the old count rises out
            QVERIFY(current->y() > 0);  // and the new one rises in from below
        }
        change->advance(2s);
        QVERIFY(!outgoing->isVisible());
        QCOMPARE(current->opacity(), 1.0);
        QCOMPARE(current->y(), 0.0);
    }

    // The tab bar keeps its pills when only a count changes, so the change shows on the pill on
    // screen.
    void tabBarKeepsItsPillsWhenACountChanges()
    {
        HomeWorld world;
        QmlFixture view("import QtQuick\nimport Zarn.Home\n"
                        "WidgetTabs { selection: 1; items: [{ tab: 1, title: \"Ouvertes\", count: \"3\" },"
                        " { tab: 2, title: \"Faites\" }] }");
        QVERIFY2(view.isReady(), view.errors());
        // The pills hang in the item tree only.
        const auto countOfFirstPill = [&]() -> QQuickItem* {
            QList<QQuickItem*> queue{view.root()};
            while (!queue.isEmpty()) {
                QQuickItem* item = queue.takeFirst();
                if (item->objectName() == QLatin1String("pillCount") && item->isVisible())
                    return item;
                queue += item->childItems();
            }
            return nullptr;
        };
        QQuickItem* count = countOfFirstPill();
        QVERIFY(count);
        view.root()->setProperty("items", QVariantList{QVariantMap{{"tab", 1}, {"title", "Ouvertes"}, {"count", "4"}},
                                                      QVariantMap{{"tab", 2}, {"title", "Faites"}}});
        QCOMPARE(countOfFirstPill(), count);
        QCOMPARE(count->property("text").toString(), QStringLiteral("4"));
    }

    // Closing the gallery fades its panel out in place, still listing the slot it was open on;
    // opening it again meanwhile builds a new panel.
    void galleryPanelFadesOutInPlace()
    {
        Home home;
        QVERIFY2(home.ready(), home.view->errors());
        HomeGallery* gallery = home.openGalleryOn("mail");
        const int slot = gallery->slot();
        QVERIFY(slot >= 0);
        home.world.clock.advance(1s);
        auto* panel = home.find("galleryPanel");
        QTRY_COMPARE(panel->opacity(), 1.0);
        QTRY_VERIFY(!home.findAll("galleryRow").isEmpty());
        const qsizetype rows = home.findAll("galleryRow").size();
        MotionValue* appear = home.handDriven("galleryAppear");
        QVERIFY(appear);
        appear->advance(3s); // all the way in
        const QPointF resting = panel->position();
        QPointer<QObject> built = panel->property("item").value<QObject*>();
        QVERIFY(built);

        gallery->close();
        appear->advance(40ms);
        QCOMPARE(panel->property("item").value<QObject*>(), built.data());
        QVERIFY(between(panel->opacity(), 0, 1));
        QCOMPARE(panel->position(), resting); // opacity alone, no slide
        QCOMPARE(home.findAll("galleryRow").size(), rows);
        QVERIFY(!home.view->root()->findChild<QQuickItem*>("galleryLayer")->isEnabled());

        gallery->setSlot(slot);
        QVERIFY(panel->property("item").value<QObject*>() != built.data());
        QTRY_VERIFY(built.isNull());
        appear->advance(2s);
        QCOMPARE(panel->opacity(), 1.0);

        gallery->close();
        appear->advance(3s);
        QVERIFY(!panel->property("item").value<QObject*>());
    }
};

QTEST_MAIN(TestHomeViews)
#include "tst_homeviews.moc"
