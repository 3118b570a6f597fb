// The home drag session in fake time: starting a drag, dwell-delayed retargeting and the drop.
#include "home/HomeDrag.h"

#include <QSignalSpy>
#include <QTest>

using namespace zarn;

namespace {

// Four small cards in one row (slots 97 wide at x 0, 101, 202, 303; y 0 to 47) and a dock of three
// below (row y 51 to 81, centres 148, 200, 252).
HomeArrangement base()
{
    // The fields are the cards, their slot sizes, the dock and the reserve. No test moves "x", so
    // it shows whether a drop leaves the reserve alone.
    return {{"a", "b", "c", "d"}, QList<TileSize>(4, TileSize::Small), {"p", "q", "r"}, {"x"}};
}

HomeGrid::Plan basePlan()
{
    const HomeArrangement arrangement = base();
    return HomeGrid::planAll(arrangement.cards, arrangement.slotSizes, arrangement.dock,
                             HomeGrid::kColumns, 400, HomeGrid::kGap);
}

// The result is half a unit left of the slot's centre and well inside the row. Slot 2 gives x 250,
// within 202 to 299.
QPointF overSlot(int slot)
{
    return {48.0 + 101 * slot, 20};
}

// Slot 0 ends at 97 and slot 1 starts at 101, so 99.5 hits neither, while y 20 is still at card
// height.
constexpr QPointF kGapBetweenCards{99.5, 20};

} // namespace

// HomeDrag::begin is checked first as a plain function, then HomeDragSession, which adds the dwell
// timer and the drop. Sessions are local to each test, while the clock and the plan are shared.
class DragTest : public QObject {
    Q_OBJECT
private:
    ManualClock clock;
    // The tests keep passing this plan even after a preview has swapped two cards. That holds
    // because all four slots are small, so a swap moves no slot frame.
    HomeGrid::Plan plan = basePlan();

    // No drag and a drag without a target both answer nullopt. A test that must tell them apart
    // looks at drag() itself.
    std::optional<int> target(const HomeDragSession& session) const
    {
        return session.drag() ? session.drag()->target : std::nullopt;
    }

    // Drags slot 0's card and rests over `slot` until the preview follows.
    void dragOnto(HomeDragSession& session, int slot)
    {
        // The order matters: the move needs a running drag to start the dwell, and the full
        // advance then completes it.
        session.begin(overSlot(0), plan, base());
        session.move(overSlot(slot), plan);
        clock.advance(HomeDragSession::kDwell);
    }

private slots:
    void begin_data()
    {
        QTest::addColumn<QPointF>("press");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("dock");
        QTest::addColumn<QPointF>("grab");
        // The grab is the press as a fraction of the tile. Slot 1 starts at x 101, so 120 is 19
        // into a width of 97, and y 10 is 10 into a height of 47.
        QTest::newRow("on a card") << QPointF(120, 10) << "b" << false << QPointF(19 / 97.0, 10 / 47.0);
        // The glyph's centre is x 200 and the dock row spans y 51 to 81, so 66 is its middle and
        // both fractions are a half.
        QTest::newRow("on a glyph") << QPointF(200, 66) << "q" << true << QPointF(0.5, 0.5);
        QTest::newRow("between cards") << kGapBetweenCards << "" << false << QPointF();
        QTest::newRow("between the rows") << QPointF(48, 49) << "" << false << QPointF();
        // Glyph tiles are 52 wide here, so the first starts at 148 - 26 = 122. A press at x 5 is
        // inside the dock row but on no tile.
        QTest::newRow("on the dock's end margin") << QPointF(5, 66) << "" << true << QPointF();
    }
    void begin()
    {
        QFETCH(QPointF, press);
        QFETCH(QString, id);
        QFETCH(bool, dock);
        QFETCH(QPointF, grab);
        const auto drag = HomeDrag::begin(press, plan, base());
        // An empty id marks a press that must start nothing. The row's dock and grab values are
        // not looked at then.
        if (id.isEmpty()) {
            QVERIFY(!drag);
            return;
        }
        QVERIFY(drag);
        QCOMPARE(drag->id, id);
        QCOMPARE(drag->kind, dock ? HomeDrag::Kind::Dock : HomeDrag::Kind::Card);
        QCOMPARE(drag->grab, grab);
        QCOMPARE(drag->target, std::nullopt);
        QVERIFY(drag->base == base());
    }

    void beginOnDegenerateOrForeignTiles()
    {
        HomeGrid::Plan tiny;
        // With the true size as divisor the grab would be (0.5, 0.5). Dividing by 1 instead leaves
        // the plain offsets, 0.25 and 0.125.
        tiny.frames.insert("a", QRectF(10, 10, 0.5, 0.25));
        tiny.frames.insert("z", QRectF(50, 50, 20, 20));
        // The divisor is at least 1, so a sliver of a frame still gives a finite fraction.
        const auto drag = HomeDrag::begin({10.25, 10.125}, tiny, base());
        QVERIFY(drag);
        QCOMPARE(drag->grab, QPointF(0.25, 0.125));
        // A tile whose module is neither a card nor a glyph of the base starts nothing.
        QVERIFY(!HomeDrag::begin({55, 55}, tiny, base()));
    }

    void retargetAfterDwell()
    {
        HomeDragSession session(clock);
        QSignalSpy dragChanged(&session, &HomeDragSession::dragChanged);
        QVERIFY(session.begin(overSlot(0), plan, base()));
        session.move(overSlot(2), plan);
        // The outer optional says whether a dwell is running and the inner one which target it
        // will set. An empty inner value is a dwell back to no target.
        QCOMPARE(session.pending(), std::optional<std::optional<int>>(2));
        // With the 1 ms further down this makes exactly the 90 ms dwell. A restart by the move in
        // between would leave the target unset.
        clock.advance(89ms);
        QCOMPARE(target(session), std::nullopt);
        // Moving within the same slot keeps the running timer.
        session.move(overSlot(2) + QPointF(5, 5), plan);
        clock.advance(1ms);
        QCOMPARE(target(session), 2);
        QCOMPARE(session.pending(), std::nullopt);
        QCOMPARE(dragChanged.count(), 2); // began, retargeted
        // A retarget swaps two cards and does not shift the row: "a" and "c" trade places and "b"
        // stays.
        QCOMPARE(session.drag()->appliedArrangement().cards, QStringList({"c", "b", "a", "d"}));
    }

    void onlyTheLastTargetCompletes()
    {
        HomeDragSession session(clock);
        session.begin(overSlot(0), plan, base());
        session.move(overSlot(2), plan);
        clock.advance(50ms);
        session.move(overSlot(3), plan);
        // 100 ms have passed since the move to slot 2 but only 50 since the move to slot 3, so
        // nothing may have completed. The 40 ms below bring slot 3 to its 90.
        clock.advance(50ms);
        QCOMPARE(target(session), std::nullopt);
        clock.advance(40ms);
        QCOMPARE(target(session), 3);
    }

    void aGapKeepsTheRunningDwell()
    {
        HomeDragSession session(clock);
        session.begin(overSlot(0), plan, base());
        session.move(overSlot(2), plan);
        clock.advance(30ms);
        // The gap updates the location but neither restarts nor cancels the dwell: 30 ms before it
        // and 60 after it add up to the 90 needed.
        session.move(kGapBetweenCards, plan);
        QCOMPARE(session.location(), kGapBetweenCards);
        clock.advance(60ms);
        QCOMPARE(target(session), 2);
    }

    void backOverItsOwnSlotReturnsToTheSavedOrder()
    {
        HomeDragSession session(clock);
        dragOnto(session, 2);
        QCOMPARE(target(session), 2);
        session.move(overSlot(0), plan);
        // The pending value must exist and be empty inside. The order of the two tests matters, as
        // the inner optional can be read only when the outer one is set.
        QVERIFY(session.pending() && !session.pending()->has_value()); // a dwell back to none
        clock.advance(HomeDragSession::kDwell);
        QCOMPARE(target(session), std::nullopt);
        QVERIFY(session.drag()->appliedArrangement() == base());
        // Over its own slot with no target, a dwell toward elsewhere is dropped.
        session.move(overSlot(3), plan);
        // The drag has no target at this point, and its own slot also means none, so there is
        // nothing left to wait for.
        session.move(overSlot(0), plan);
        QCOMPARE(session.pending(), std::nullopt);
        clock.advance(1s);
        QCOMPARE(target(session), std::nullopt);
    }

    void returningToTheCurrentTargetCancelsTheDwell()
    {
        HomeDragSession session(clock);
        dragOnto(session, 2);
        session.move(overSlot(3), plan);
        // The preview already shows slot 2, so the return drops the dwell toward slot 3 without
        // starting another.
        session.move(overSlot(2), plan);
        QCOMPARE(session.pending(), std::nullopt);
        clock.advance(1s);
        QCOMPARE(target(session), 2);
    }

    void aLateCompletionChangesNothing()
    {
        HomeDragSession session(clock);
        session.begin(overSlot(0), plan, base());
        session.move(overSlot(2), plan);
        // The drag ends, then another module's drag begins, while the dwell still sleeps.
        session.setDrag(std::nullopt);
        // This drag carries "b". The dwell begun for "a" toward slot 2 must not give it a target,
        // which the comparison with the untouched copy shows.
        auto other = HomeDrag::begin(overSlot(1), plan, base());
        session.setDrag(other);
        clock.advance(HomeDragSession::kDwell);
        QCOMPARE(session.drag(), other);
    }

    void aDwellDiesWithItsSession()
    {
        // The flag is declared outside the session's scope because the callback holds a reference
        // to it, and it must still be valid if the callback ran late.
        bool completed = false;
        {
            HomeDragSession session(clock);
            session.scheduleDwell(1, 90ms, [&](std::optional<int>) { completed = true; });
            QCOMPARE(clock.pendingCount(), 1);
        }
        clock.advance(1s);
        QVERIFY(!completed);
        QCOMPARE(clock.pendingCount(), 0);
    }

    void drop_data()
    {
        QTest::addColumn<QPointF>("start");
        QTest::addColumn<QPointF>("dwellOver"); // rested on long enough to retarget
        QTest::addColumn<QPointF>("end");
        QTest::addColumn<QStringList>("cards"); // empty: nothing stored
        QTest::addColumn<QStringList>("dock");
        // Far from every card and from the dock, so the dwell step of drop() sets no target for
        // the rows that use it.
        const QPointF nowhere(-1000, -1000);
        const QStringList none;
        // Dropping on a slot counts at once, without a dwell: "a" and "d" trade places.
        QTest::newRow("onto another slot") << overSlot(0) << nowhere << overSlot(3)
                                           << QStringList{"d", "b", "c", "a"} << QStringList{"p", "q", "r"};
        // The end point overrules the previewed slot 2. The result would equal the saved order, so
        // nothing is stored.
        QTest::newRow("onto its own slot after retargeting")
            << overSlot(0) << overSlot(2) << overSlot(0) << none << none;
        QTest::newRow("into a gap keeps the dwell's target")
            << overSlot(0) << overSlot(2) << kGapBetweenCards << QStringList{"c", "b", "a", "d"}
            << QStringList{"p", "q", "r"};
        QTest::newRow("into a gap without a target") << overSlot(0) << nowhere << kGapBetweenCards << none << none;
        // The dock row starts at y 51, so 37 is just within the reach of 14. The nearest centre to
        // x 390 is the last one, and "p" is moved there with "q" and "r" shifting left, unlike the
        // swap of cards. The point also lies over card slot 3, which a glyph leaves alone.
        QTest::newRow("glyph 14 above the dock, far right")
            << QPointF(148, 66) << nowhere << QPointF(390, 37) << QStringList{"a", "b", "c", "d"}
            << QStringList{"q", "r", "p"};
        QTest::newRow("glyph 15 above the dock") << QPointF(148, 66) << nowhere << QPointF(390, 36) << none << none;
    }
    void drop()
    {
        QFETCH(QPointF, start);
        QFETCH(QPointF, dwellOver);
        QFETCH(QPointF, end);
        QFETCH(QStringList, cards);
        QFETCH(QStringList, dock);
        HomeDragSession session(clock);
        QVERIFY(session.begin(start, plan, base()));
        session.move(dwellOver, plan);
        clock.advance(HomeDragSession::kDwell);
        // A dwell still pending at the drop is cancelled with it.
        session.move(overSlot(1), plan);
        // The drop goes by its own end point and the target already reached, not by the pending
        // move. In the gap row the stored order therefore comes from slot 2, not from slot 1.
        const auto stored = session.drop(end, plan);
        QVERIFY(!session.drag());
        QCOMPARE(session.pending(), std::nullopt);
        QCOMPARE(clock.pendingCount(), 0);
        // An empty list can safely stand for "nothing stored", since a stored arrangement here has
        // four cards.
        if (cards.isEmpty()) {
            QVERIFY(!stored);
            return;
        }
        QVERIFY(stored);
        QCOMPARE(stored->cards, cards);
        QCOMPARE(stored->dock, dock);
        QCOMPARE(stored->reserve, base().reserve);
    }

    void dropWithoutADrag()
    {
        HomeDragSession session(clock);
        QVERIFY(!session.drop(overSlot(1), plan));
        // A press in the gap is refused, and the session reports that as false.
        QVERIFY(!session.begin(kGapBetweenCards, plan, base()));
    }
};

// Geometry, signals and a manual clock need no window system, so a core application is enough.
QTEST_GUILESS_MAIN(DragTest)
#include "tst_drag.moc"
