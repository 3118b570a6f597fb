/*
 * Checks how PanelLayout turns a saved order and a hidden list into the panel's arrangement, and
 * how changes travel back to the settings. Values are read from TestDefaults under two keys,
 * mended, then merged by arrange() with a small fixed registry into home cards, a reserve and a
 * dock. Changes made on this device are written to the same keys and reported through onChange,
 * while a remote layout is written without a report. HomeArrangement::placeCard is checked on its
 * own, on a hand-built arrangement. Each test makes its own defaults and layout where it needs
 * them, so the tests share only the constant registry.
 */
#include "support/TestDefaults.h"

#include "panel/PanelLayout.h"

#include <QSignalSpy>
#include <QTest>

using namespace zarn;

// Qt Test runs the private slots one by one; a slot ending in _data fills the table of rows for
// the slot of the same name, which then runs once per row.
class LayoutTest : public QObject {
    Q_OBJECT
private slots:
    void freshInstall();
    void loadMendsStoredValues_data();
    void loadMendsStoredValues();
    void savedOrderAndNewModules();
    void hiding();
    void storeOrder();
    void restoreModule();
    void placeCard_data();
    void placeCard();
    void applyRemote();
    void reset();
};

namespace {
ModuleDescriptor card(const QString& id, TileSize tile = TileSize::Small, bool onHome = true)
{
    ModuleDescriptor d;
    d.id = id;
    d.tile = tile;
    d.isDefaultOnHome = onHome;
    return d;
}
// Built from card(), so isDefaultOnHome stays true here: the placement alone has to keep these
// modules out of the home cards.
ModuleDescriptor dock(const QString& id)
{
    ModuleDescriptor d = card(id);
    d.placement = ModulePlacement::Dock;
    return d;
}
// A small registry: three home cards (one large), one card off home, two dock modules.
const QList<ModuleDescriptor> kModules{card("spotify", TileSize::Large), card("calendar"), dock("focus"),
                                       card("weather"),                  card("github", TileSize::Small, false),
                                       dock("notes")};
} // namespace

void LayoutTest::freshInstall()
{
    test::TestDefaults defaults;
    PanelLayout layout(*defaults);
    QVERIFY(!layout.isCustomized());
    const HomeArrangement a = layout.arrange(kModules);
    QCOMPARE(a.cards, (QStringList{"spotify", "calendar", "weather"}));
    QVERIFY(a.slotSizes == (QList{TileSize::Large, TileSize::Small, TileSize::Small}));
    // "github" is a card that is off home by default, so it waits in the reserve instead of being
    // dropped.
    QCOMPARE(a.reserve, QStringList{"github"});
    QCOMPARE(a.dock, (QStringList{"focus", "notes"}));
}

void LayoutTest::loadMendsStoredValues_data()
{
    QTest::addColumn<QVariant>("order");
    QTest::addColumn<QVariant>("hidden");
    QTest::addColumn<QStringList>("expectedOrder");
    QTest::addColumn<QStringList>("expectedHidden");
    QTest::newRow("repeats keep their first place")
        << QVariant(QStringList{"weather", "spotify", "weather", "focus", "spotify"}) << QVariant()
        << QStringList{"weather", "spotify", "focus"} << QStringList{};
    // Numbers and booleans are dropped, not turned into text: 3 must not become a module called
    // "3".
    QTest::newRow("values of another type are skipped")
        << QVariant(QVariantList{"weather", 3, true, "calendar"}) << QVariant(QVariantList{"clocks", 2.5})
        << QStringList{"weather", "calendar"} << QStringList{"clocks"};
    // Qt's own conversion would turn a lone string into a list of one, so this row fails if the
    // stored type is not checked first.
    QTest::newRow("not a list reads as empty")
        << QVariant(QStringLiteral("weather")) << QVariant(7) << QStringList{} << QStringList{};
    QTest::newRow("account is never hidden")
        << QVariant() << QVariant(QStringList{"account", "weather"}) << QStringList{} << QStringList{"weather"};
}

void LayoutTest::loadMendsStoredValues()
{
    QFETCH(QVariant, order);
    QFETCH(QVariant, hidden);
    QFETCH(QStringList, expectedOrder);
    QFETCH(QStringList, expectedHidden);
    test::TestDefaults defaults;
    defaults->set(kLayoutOrderKey, order);
    defaults->set(kLayoutHiddenKey, hidden);
    PanelLayout layout(*defaults);
    QCOMPARE(layout.order(), expectedOrder);
    QCOMPARE(layout.hiddenList(), expectedHidden);
    // Loading writes nothing back.
    QCOMPARE(defaults->value(kLayoutOrderKey), order);
}

void LayoutTest::savedOrderAndNewModules()
{
    test::TestDefaults defaults;
    // Saved before "weather" (on home) and "github" (off home) existed.
    defaults->set(kLayoutOrderKey, QStringList{"calendar", "spotify", "gone", "notes", "focus"});
    PanelLayout layout(*defaults);
    // order() joins the cards, the reserve and the dock in that sequence, so "github" comes before
    // the saved dock modules. "gone" names no registered module and is left out.
    QCOMPARE(layout.arrange(kModules).order(),
             (QStringList{"calendar", "spotify", "weather", "github", "notes", "focus"}));
    // "weather" is inserted at its registry index (3) among the placed ones: after the dock's
    // "focus" in the placed list, so it lands after both saved cards.
    const HomeArrangement a = layout.arrange(kModules);
    QCOMPARE(a.cards, (QStringList{"calendar", "spotify", "weather"}));
    QCOMPARE(a.reserve, QStringList{"github"});
}

void LayoutTest::hiding()
{
    test::TestDefaults defaults;
    PanelLayout layout(*defaults);
    int changes = 0;
    layout.onChange = [&] { ++changes; };
    QSignalSpy hiddenSpy(&layout, &PanelLayout::hiddenChanged);
    // Neither call changes anything: "account" cannot be hidden and "weather" is already shown.
    // Such calls must neither report nor create the key.
    layout.setHidden("account", true);
    layout.setHidden("weather", false);
    QCOMPARE(changes, 0);
    QVERIFY(!defaults->contains(kLayoutHiddenKey));
    layout.setHidden("weather", true);
    layout.setHidden("clocks", true);
    // The list is stored sorted, not in the order of hiding. "clocks" is accepted although
    // kModules lacks it, since the layout is given no registry here.
    QCOMPARE(defaults->stringList(kLayoutHiddenKey), (QStringList{"clocks", "weather"}));
    QCOMPARE(changes, 2);
    QCOMPARE(hiddenSpy.count(), 2);
    // Hiding alone counts as customizing, even with no order saved.
    QVERIFY(layout.isCustomized());
}

void LayoutTest::storeOrder()
{
    test::TestDefaults defaults;
    PanelLayout layout(*defaults);
    int changes = 0;
    layout.onChange = [&] { ++changes; };
    HomeArrangement a = layout.arrange(kModules);
    a.cards.swapItemsAt(0, 1);
    layout.storeOrder(a.cards, a.dock, a.reserve);
    // The same order again is no change, so the count stays at 1.
    layout.storeOrder(a.cards, a.dock, a.reserve);
    QCOMPARE(changes, 1);
    // The arguments go cards, dock, reserve, but the saved list puts the reserve before the dock.
    QCOMPARE(defaults->stringList(kLayoutOrderKey),
             (QStringList{"calendar", "spotify", "weather", "github", "focus", "notes"}));
    QCOMPARE(defaults->stringList(kLayoutHiddenKey), QStringList{});
}

void LayoutTest::restoreModule()
{
    test::TestDefaults defaults;
    PanelLayout layout(*defaults);
    int changes = 0;
    layout.onChange = [&] { ++changes; };
    const HomeArrangement a = layout.arrange(kModules);
    layout.restoreModule("focus", 0, a); // a dock module
    // There are three slots, 0 to 2, so -1 and 3 both fall outside and nothing happens.
    layout.restoreModule("github", -1, a);
    layout.restoreModule("github", 3, a);
    QCOMPARE(changes, 0);

    layout.setHidden("calendar", true);
    layout.restoreModule("calendar", 1, a); // already in its slot: only unhidden
    QCOMPARE(layout.hiddenList(), QStringList{});
    QCOMPARE(layout.order(), QStringList{});
    // One report for hiding "calendar" and one for showing it again.
    QCOMPARE(changes, 2);

    // The arrangement passed in is still the one taken at the start, with "calendar" in slot 1.
    // "github" leaves the reserve for that slot and "calendar" takes its place there.
    layout.restoreModule("github", 1, a); // from the reserve; "calendar" goes to its front
    QCOMPARE(layout.order(), (QStringList{"spotify", "github", "weather", "calendar", "focus", "notes"}));
    QCOMPARE(changes, 3);
}

void LayoutTest::placeCard_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QStringList>("cards");
    QTest::addColumn<QStringList>("reserve");
    // "weather" moves from slot 2 to slot 0 and "spotify" takes slot 2; "b" between them does not
    // shift.
    QTest::newRow("swap two cards") << "weather" << 0 << QStringList{"weather", "b", "spotify"} << QStringList{"r"};
    QTest::newRow("from the reserve") << "r" << 1 << QStringList{"spotify", "r", "weather"} << QStringList{"b"};
    QTest::newRow("slot out of range") << "r" << 3 << QStringList{"spotify", "b", "weather"} << QStringList{"r"};
    QTest::newRow("already there") << "b" << 1 << QStringList{"spotify", "b", "weather"} << QStringList{"r"};
    QTest::newRow("a dock module") << "d" << 0 << QStringList{"spotify", "b", "weather"} << QStringList{"r"};
}

void LayoutTest::placeCard()
{
    QFETCH(QString, id);
    QFETCH(int, slot);
    QFETCH(QStringList, cards);
    QFETCH(QStringList, reserve);
    // The fields are filled by position: cards, slot sizes, dock, reserve.
    const HomeArrangement a{{"spotify", "b", "weather"}, {TileSize::Large, TileSize::Small, TileSize::Small}, {"d"}, {"r"}};
    const HomeArrangement placed = HomeArrangement::placeCard(id, slot, a);
    QCOMPARE(placed.cards, cards);
    QCOMPARE(placed.reserve, reserve);
    QCOMPARE(placed.dock, a.dock);
}

void LayoutTest::applyRemote()
{
    test::TestDefaults defaults;
    PanelLayout layout(*defaults);
    int changes = 0;
    layout.onChange = [&] { ++changes; };
    // Empty remote lists on an untouched layout must not create the order key.
    layout.applyRemote({}, {});
    QVERIFY(!defaults->contains(kLayoutOrderKey));
    layout.applyRemote({"weather", "spotify", "weather"}, {"weather", "account", "clocks"});
    QCOMPARE(layout.order(), (QStringList{"weather", "spotify"}));
    QCOMPARE(defaults->stringList(kLayoutHiddenKey), (QStringList{"clocks", "weather"}));
    // Remote values are mended like loaded ones and saved, but onChange stays silent, so its
    // listener hears only of local changes.
    QCOMPARE(changes, 0);
    // The next launch reads the same.
    PanelLayout reloaded(*defaults);
    QCOMPARE(reloaded.order(), layout.order());
}

void LayoutTest::reset()
{
    test::TestDefaults defaults;
    PanelLayout layout(*defaults);
    int changes = 0;
    layout.onChange = [&] { ++changes; };
    layout.resetToDefault();
    QCOMPARE(changes, 0);
    layout.setHidden("weather", true);
    layout.resetToDefault();
    // The first reset found nothing to undo and was not reported; the two counted are the hiding
    // and the second reset.
    QCOMPARE(changes, 2);
    QVERIFY(!layout.isCustomized());
    QCOMPARE(defaults->stringList(kLayoutOrderKey), QStringList{});
}

// The guiless main creates a QCoreApplication, so these tests need no display. The moc file is
// included below because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(LayoutTest)
#include "tst_layout.moc"
