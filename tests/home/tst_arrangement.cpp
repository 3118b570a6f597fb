// The home's arrangement edits and the drop rules of a drag.
#include "home/HomeArrangement.h"
#include "home/HomeDrag.h"

#include <QTest>

using namespace zarn;

namespace {

// Builds an arrangement with one small slot per card, so a test names only the lists it cares
// about.
HomeArrangement arrangement(QStringList cards, QStringList dock = {}, QStringList reserve = {})
{
    // Counted before the next line moves the cards away, which would leave nothing to count.
    const QList<TileSize> sizes(cards.size(), TileSize::Small);
    return {std::move(cards), sizes, std::move(dock), std::move(reserve)};
}

} // namespace

// Each test has a _data partner that fills its table, and Qt Test runs the test once per row;
// sourceIndex has no table and runs once. The slots share names with the functions they test, so
// calls need the zarn:: prefix to reach the free function.
class ArrangementTest : public QObject {
    Q_OBJECT
private slots:
    void swapCards_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QStringList>("cards");
        QTest::newRow("two cards trade slots") << "a" << "c" << QStringList{"c", "b", "a"};
        QTest::newRow("with itself") << "a" << "a" << QStringList{"a", "b", "c"};
        // Both ids must be cards. If either sits in the dock or the reserve, the arrangement comes
        // back unchanged.
        QTest::newRow("with a dock glyph") << "a" << "d" << QStringList{"a", "b", "c"};
        QTest::newRow("with a reserve module") << "r" << "b" << QStringList{"a", "b", "c"};
    }
    void swapCards()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QStringList, cards);
        HomeArrangement base = arrangement({"a", "b", "c"}, {"d"}, {"r"});
        // One slot differs from the rest, because with equal sizes the check below would pass even
        // if sizes travelled with their cards.
        base.slotSizes = {TileSize::Large, TileSize::Small, TileSize::Small};
        const HomeArrangement result = zarn::swapCards(base, a, b);
        QCOMPARE(result.cards, cards);
        // The slots keep their sizes: a moved module takes its new slot's size.
        QVERIFY(result.slotSizes == base.slotSizes);
        QCOMPARE(result.dock, base.dock);
        QCOMPARE(result.reserve, base.reserve);
    }

    void moveInDock_data()
    {
        QTest::addColumn<QStringList>("dock");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("destination");
        QTest::addColumn<QStringList>("expected");
        const QStringList dock{"p", "q", "r", "s"};
        // The destination is the index the glyph has after the move, not a gap in the old order:
        // "p" sent to 2 ends up third, behind "q" and "r".
        QTest::newRow("forward") << dock << "p" << 2 << QStringList{"q", "r", "p", "s"};
        QTest::newRow("backward") << dock << "s" << 1 << QStringList{"p", "s", "q", "r"};
        // Destinations outside the dock are clamped: with four glyphs, -5 acts as 0 and 99 as 3.
        QTest::newRow("before the start goes first") << dock << "r" << -5 << QStringList{"r", "p", "q", "s"};
        QTest::newRow("past the end goes last") << dock << "p" << 99 << QStringList{"q", "r", "s", "p"};
        QTest::newRow("its own place") << dock << "q" << 1 << dock;
        QTest::newRow("not in the dock") << dock << "x" << 0 << dock;
        QTest::newRow("a lone glyph never moves") << QStringList{"p"} << "p" << 3 << QStringList{"p"};
    }
    void moveInDock()
    {
        QFETCH(QStringList, dock);
        QFETCH(QString, id);
        QFETCH(int, destination);
        QFETCH(QStringList, expected);
        const HomeArrangement base = arrangement({"a"}, dock);
        QCOMPARE(zarn::moveInDock(base, id, destination).dock, expected);
    }

    void slotChoices_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QStringList>("reserve");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QStringList>("expected");
        // Three cards make slots 0 to 2 valid, so -1 and 3 get no choices, even with "x" waiting
        // in the reserve.
        QTest::newRow("out of range below") << -1 << QStringList{"x"} << QStringList{} << QStringList{};
        QTest::newRow("out of range above") << 3 << QStringList{"x"} << QStringList{} << QStringList{};
        QTest::newRow("own module only") << 1 << QStringList{} << QStringList{} << QStringList{"b"};
        // The reserve holds y before x, but the result follows cardModules, where x comes first.
        // The visible cards "b" and "c" are left out because they fill other slots.
        QTest::newRow("reserve in module order")
            << 0 << QStringList{"y", "x"} << QStringList{} << QStringList{"a", "x", "y"};
        QTest::newRow("a hidden card elsewhere is offered")
            << 0 << QStringList{} << QStringList{"c"} << QStringList{"a", "c"};
        QTest::newRow("own hidden module listed once")
            << 0 << QStringList{} << QStringList{"a"} << QStringList{"a"};
        // "d" is hidden like "c" above, but it lives in the dock and is missing from cardModules,
        // so it is not offered.
        QTest::newRow("hidden dock module is not a card")
            << 0 << QStringList{} << QStringList{"d"} << QStringList{"a"};
    }
    void slotChoices()
    {
        QFETCH(int, slot);
        QFETCH(QStringList, reserve);
        QFETCH(QStringList, hidden);
        QFETCH(QStringList, expected);
        const HomeArrangement base = arrangement({"a", "b", "c"}, {"d"}, reserve);
        const QStringList cardModules{"a", "b", "x", "c", "y"};
        QCOMPARE(zarn::slotChoices(base, slot, cardModules, QSet<QString>(hidden.begin(), hidden.end())),
                 expected);
    }

    // The drop rules: what a drag with a target applies to its base.
    void appliedArrangement_data()
    {
        QTest::addColumn<bool>("dockDrag");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("target"); // -1: none
        QTest::addColumn<QStringList>("cards");
        QTest::addColumn<QStringList>("dock");
        const QStringList cards{"a", "b", "c"}, dock{"p", "q", "r"};
        QTest::newRow("no target") << false << "a" << -1 << cards << dock;
        QTest::newRow("card on its own slot") << false << "b" << 1 << cards << dock;
        QTest::newRow("card onto another slot") << false << "a" << 2 << QStringList{"c", "b", "a"} << dock;
        // Cards are not clamped the way glyphs are: slot 3 of three cards changes nothing, while a
        // glyph dropped at 7 below goes to the end of the dock.
        QTest::newRow("card past the last slot") << false << "a" << 3 << cards << dock;
        // "r" is a dock glyph in this base, so a card drag of it has no slot to trade.
        QTest::newRow("card from outside the cards") << false << "r" << 0 << cards << dock;
        QTest::newRow("glyph along the dock") << true << "p" << 1 << cards << QStringList{"q", "p", "r"};
        QTest::newRow("glyph dropped past the end") << true << "p" << 7 << cards << QStringList{"q", "r", "p"};
        QTest::newRow("glyph on its own place") << true << "q" << 1 << cards << dock;
    }
    void appliedArrangement()
    {
        QFETCH(bool, dockDrag);
        QFETCH(QString, id);
        QFETCH(int, target);
        QFETCH(QStringList, cards);
        QFETCH(QStringList, dock);
        HomeDrag drag;
        drag.id = id;
        drag.kind = dockDrag ? HomeDrag::Kind::Dock : HomeDrag::Kind::Card;
        drag.base = arrangement({"a", "b", "c"}, {"p", "q", "r"}, {"x"});
        // The table's -1 never reaches the drag; the target is simply left unset, which must give
        // back the base.
        if (target >= 0)
            drag.target = target;
        const HomeArrangement applied = drag.appliedArrangement();
        QCOMPARE(applied.cards, cards);
        QCOMPARE(applied.dock, dock);
        // No drop, of a card or a glyph, may touch the reserve.
        QCOMPARE(applied.reserve, drag.base.reserve);
    }

    void sourceIndex()
    {
        // "q" is placed in both lists on purpose, at 0 in the cards and 1 in the dock, so only the
        // kind of drag can decide which index comes back. An id found in neither gives an empty
        // optional.
        HomeDrag drag{"q", HomeDrag::Kind::Dock, {}, arrangement({"q", "a"}, {"p", "q"}), {}};
        QCOMPARE(drag.sourceIndex(), std::optional<int>(1));
        drag.kind = HomeDrag::Kind::Card;
        QCOMPARE(drag.sourceIndex(), std::optional<int>(0));
        drag.id = "x";
        QCOMPARE(drag.sourceIndex(), std::nullopt);
    }
};

// These are plain value types with no view, so the test runs without a GUI application or a
// display.
QTEST_GUILESS_MAIN(ArrangementTest)
#include "tst_arrangement.moc"
