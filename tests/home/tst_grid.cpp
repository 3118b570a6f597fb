// The home grid planner: rows, frames, slot frames, dock spacing and height.
#include "home/HomeGrid.h"

#include <QTest>

using namespace zarn;
using namespace zarn::HomeGrid;

namespace {

// One-letter names keep the size lists below readable as patterns.
constexpr TileSize L = TileSize::Large;
constexpr TileSize S = TileSize::Small;

// ids("c", 3) gives c0, c1, c2, so the number in a card's name is also its slot. A count of 0
// gives an empty list.
QStringList ids(const char* prefix, qsizetype count)
{
    QStringList result;
    for (qsizetype i = 0; i < count; ++i)
        result.append(QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i));
    return result;
}

// The id list is built from the size list, so the two always have the same length. Leaving out
// isVisible hides nothing.
Plan planAt400(const QList<TileSize>& sizes, qsizetype dockCount = 0, const Visibility& isVisible = {})
{
    return plan(ids("c", sizes.size()), sizes, ids("d", dockCount), kColumns, 400, kGap, isVisible);
}

// "LLS" is a large, a large and a small slot.
QList<TileSize> sizesOf(QByteArrayView pattern)
{
    QList<TileSize> sizes;
    // Any letter other than L counts as small.
    for (char c : pattern)
        sizes.append(c == 'L' ? L : S);
    return sizes;
}

// An absolute tolerance is used because thirds of the width are not exact in a double and many
// coordinates are 0, where a relative comparison such as qFuzzyCompare does not work.
bool fuzzyEqual(const QRectF& a, const QRectF& b)
{
    return qAbs(a.x() - b.x()) < 1e-9 && qAbs(a.y() - b.y()) < 1e-9
        && qAbs(a.width() - b.width()) < 1e-9 && qAbs(a.height() - b.height()) < 1e-9;
}

} // namespace

// Most tests plan at width 400 with 4 columns and a gap of 4, so expected frames can be worked out
// by hand. Card rows are 47 or 90 high and the dock row 30.
class GridTest : public QObject {
    Q_OBJECT
private slots:
    // Slot lists to frames (in card order) and heights at width 400, gap 4, 4 columns.
    void cardRows_data()
    {
        QTest::addColumn<QByteArray>("pattern");
        QTest::addColumn<QList<QRectF>>("frames");
        QTest::addColumn<QList<int>>("rowOfCard");
        QTest::addColumn<double>("height");
        // Three tiles share the width less two gaps of 4.
        const double third = (400 - 8) / 3.0;
        // Three gaps leave 388 for four tiles, so each is 97 wide and the next starts 101 further
        // on.
        QTest::newRow("four small in one row")
            << QByteArray("SSSS")
            << QList<QRectF>{{0, 0, 97, 47}, {101, 0, 97, 47}, {202, 0, 97, 47}, {303, 0, 97, 47}}
            << QList<int>{0, 0, 0, 0} << 47.0;
        // Two large tiles share 400 - 4, which is 198 each. The second row starts at 90 + 4 = 94
        // and ends at 94 + 47 = 141.
        QTest::newRow("two large, then three small sharing the width")
            << QByteArray("LLSSS")
            << QList<QRectF>{{0, 0, 198, 90}, {202, 0, 198, 90}, {0, 94, third, 47},
                             {third + 4, 94, third, 47}, {2 * (third + 4), 94, third, 47}}
            << QList<int>{0, 0, 1, 1, 1} << 141.0;
        // Each row holds a single card, which is stretched to the full width. The rows run from 0
        // to 90, 94 to 141 and 145 to 235.
        QTest::newRow("a change of size starts a row")
            << QByteArray("LSL")
            << QList<QRectF>{{0, 0, 400, 90}, {0, 94, 400, 47}, {0, 145, 400, 90}}
            << QList<int>{0, 1, 2} << 235.0;
        // The fifth card exceeds the row's capacity of four. Its row starts at 47 + 4 = 51, and
        // the height is 51 + 47 = 98, with no gap after the last row.
        QTest::newRow("five small: a full row, then one wide tile")
            << QByteArray("SSSSS")
            << QList<QRectF>{{0, 0, 97, 47}, {101, 0, 97, 47}, {202, 0, 97, 47}, {303, 0, 97, 47},
                             {0, 51, 400, 47}}
            << QList<int>{0, 0, 0, 0, 1} << 98.0;
        // A large card takes two of the four columns, so the third one wraps: 90 + 4 + 90 = 184.
        QTest::newRow("three large: two per row")
            << QByteArray("LLL")
            << QList<QRectF>{{0, 0, 198, 90}, {202, 0, 198, 90}, {0, 94, 400, 90}}
            << QList<int>{0, 0, 1} << 184.0;
        QTest::newRow("nothing") << QByteArray() << QList<QRectF>{} << QList<int>{} << 0.0;
    }
    void cardRows()
    {
        QFETCH(QByteArray, pattern);
        const QList<TileSize> sizes = sizesOf(pattern);
        QFETCH(QList<QRectF>, frames);
        QFETCH(QList<int>, rowOfCard);
        QFETCH(double, height);
        const Plan result = planAt400(sizes);
        const QStringList cards = ids("c", sizes.size());
        for (qsizetype i = 0; i < cards.size(); ++i) {
            // A card missing from the plan yields a null rectangle from value(), which fails
            // against the expected frame instead of crashing.
            QVERIFY2(fuzzyEqual(result.frames.value(cards[i]), frames[i]), qPrintable(cards[i]));
            // The same frame is reachable by card id and by slot number, and both entries must
            // agree.
            QCOMPARE(result.slotFrames.value(int(i)), result.frames.value(cards[i]));
            QVERIFY(result.sizes.value(cards[i]) == sizes[i]);
            QCOMPARE(result.rowIndex.value(cards[i]), rowOfCard[i]);
        }
        QCOMPARE(result.height, height);
        QVERIFY(!result.dockFrame());
        // Rows span the whole width however few cards they hold.
        for (const Row& row : result.rows) {
            QCOMPARE(row.frame.width(), 400.0);
            QCOMPARE(row.frame.x(), 0.0);
        }
    }

    // Spacing and left inset of a dock of n glyphs at a width, with the glyph centres.
    void dock_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("spacing");
        QTest::addColumn<QList<double>>("centres");
        // The spacing stops at 26, so three glyphs of 26 and two spaces take 130. Centred in 400
        // they start at 135, and the first centre is 135 + 13 = 148.
        QTest::newRow("three at 400: spacing capped, row centred")
            << 3 << 400.0 << 26.0 << QList<double>{148, 200, 252};
        // The margins of 9 leave 42, less than the 52 that two glyphs need. The spacing stops at 0
        // instead of going negative, giving centres 9 + 13 = 22 and 48.
        QTest::newRow("two at 60: no room, glyphs touch") << 2 << 60.0 << 0.0 << QList<double>{22, 48};
        // A single glyph is not centred: it stays at the margin, with its centre at 9 + 13. The
        // spacing of 7 only widens its frame, to 33.
        QTest::newRow("one glyph sits left") << 1 << 400.0 << 7.0 << QList<double>{22};
        // The 132 is the width of 150 less two margins of 9, and the 104 is four glyphs of 26.
        const double step = 26 + 28 / 3.0; // four at 150: (132 - 104) / 3 between glyphs
        QTest::newRow("four fill the margins")
            << 4 << 150.0 << 28 / 3.0 << QList<double>{22, 22 + step, 22 + 2 * step, 22 + 3 * step};
    }
    void dock()
    {
        QFETCH(int, count);
        QFETCH(double, width);
        QFETCH(double, spacing);
        QFETCH(QList<double>, centres);
        QCOMPARE(dockSpacing(count, width).spacing, spacing);
        const Plan result = plan({}, {}, ids("d", count), kColumns, width, kGap, {});
        QCOMPARE(result.dockCenters, centres);
        // Each glyph's frame takes in half the spacing on both sides, so neighbours touch. For
        // three at 400 the step is 52, and d0 spans 122 to 174, where d1 begins.
        const double step = spacing + 26;
        for (int j = 0; j < count; ++j)
            QCOMPARE(result.frames.value(QStringLiteral("d%1").arg(j)),
                     QRectF(centres[j] - step / 2, 0, step, 30));
        // The dock's own frame covers the full width, including the margins that belong to no
        // glyph.
        QCOMPARE(result.dockFrame(), std::optional<QRectF>(QRectF(0, 0, width, 30)));
        QCOMPARE(result.height, 30.0);
        QVERIFY(result.sizes.isEmpty());
    }

    void dockFollowsCards()
    {
        const Plan result = planAt400({L, S}, 2);
        QCOMPARE(result.rows.size(), 3);
        QVERIFY(result.rows.last().kind.isDock());
        // The large row ends at 90 and the small one at 141, so the dock starts a gap later, at
        // 145. It counts as a row like the others, hence index 2 for its glyphs.
        QCOMPARE(result.dockFrame(), std::optional<QRectF>(QRectF(0, 145, 400, 30)));
        QCOMPARE(result.rowIndex.value("d1"), 2);
        QCOMPARE(result.height, 90 + 4 + 47 + 4 + 30.0);
    }

    void hiddenModules()
    {
        const QList<TileSize> sizes{S, S, L, S, S};
        const QSet<QString> hidden{"c1", "c2", "d0"};
        // A hidden small card does not split its neighbours' row, and a hidden large card leaves
        // no row behind.
        const Plan shown = planAt400(sizes, 2, homeVisibility(hidden, false));
        // With c1 and c2 gone, the remaining small cards are neighbours and form one row, with the
        // dock as the second. Had the hidden large card still split them, there would be three.
        QCOMPARE(shown.rows.size(), 2);
        QCOMPARE(shown.rows[0].ids, QStringList({"c0", "c3", "c4"}));
        // Slot numbers are those of the full arrangement. Hidden slots leave holes in the map, and
        // the later slots are not renumbered.
        QVERIFY(!shown.slotFrames.contains(1) && !shown.slotFrames.contains(2));
        QVERIFY(!shown.frames.contains("d0"));
        QCOMPARE(shown.dockCenters.size(), 1);

        // While arranging, every slot has a frame.
        const Plan arranging = planAt400(sizes, 2, homeVisibility(hidden, true));
        // The arranging flag overrules the hidden set, so the entire plan equals one made without
        // any visibility.
        QCOMPARE(arranging, planAt400(sizes, 2));
        QCOMPARE(arranging.slotFrames.size(), sizes.size());

        // With its last glyph hidden the dock row goes away, together with its height.
        const Plan dockHidden = planAt400({}, 1, homeVisibility({"d0"}, false));
        QVERIFY(!dockHidden.dockFrame());
        QCOMPARE(dockHidden.height, 0.0);
    }

    // The panel sizes itself from the difference of two plans: the full one is never shorter.
    void panelPlansAndWidth()
    {
        const QList<QList<TileSize>> layouts{{S, S, S, S}, {L, L, S, S, S}, {L, S, L}, {S}, {}};
        // Some ids here, such as c4, are absent from most of the layouts. Hiding an unknown id
        // must do no harm.
        const QList<QSet<QString>> hiddenSets{{}, {"c0"}, {"c0", "c1", "c2"}, {"d0", "d1", "c4"}};
        for (const auto& sizes : layouts) {
            const QStringList cards = ids("c", sizes.size()), dock = ids("d", 2);
            const double all = planAllForPanelHeight(cards, sizes, dock, 4, 1000, 4).height;
            // Planning at width 1 gives the same height as at 1000: the height follows from the
            // rows, not from the width.
            QCOMPARE(planAll(cards, sizes, dock, 4, 1, 4).height, all);
            for (const auto& hidden : hiddenSets) {
                const double shown = planForPanelHeight(cards, sizes, dock, 4, hidden, false, 1000, 4).height;
                // Hiding modules can remove or merge rows but must not make the plan taller.
                QVERIFY(shown <= all);
                QCOMPARE(planForPanelHeight(cards, sizes, dock, 4, hidden, true, 1000, 4).height, all);
            }
        }
    }

    void rowCapacityForOddColumns_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("large");
        QTest::addColumn<int>("small");
        // A large card takes two columns and the division rounds down, so 5 columns still hold 2.
        QTest::newRow("4") << 4 << 2 << 4;
        QTest::newRow("5") << 5 << 2 << 5;
        QTest::newRow("1") << 1 << 1 << 1;
        // The capacity has a floor of 1 for both sizes, so a row can take a card even when no
        // columns are given.
        QTest::newRow("0") << 0 << 1 << 1;
    }
    void rowCapacityForOddColumns()
    {
        QFETCH(int, columns);
        QFETCH(int, large);
        QFETCH(int, small);
        QCOMPARE(rowCapacity(L, columns), large);
        QCOMPARE(rowCapacity(S, columns), small);
    }

    // Finding a slot or a dock position under the pointer.
    void slotAt()
    {
        const Plan result = planAt400({S, S, S, S}); // slots at x 0, 101, 202, 303, 97 wide
        // The left and top edges belong to a slot, the right and bottom ones do not. So (0, 0) is
        // inside, while y 47 below is already outside.
        QCOMPARE(result.slot({0, 0}), std::optional<int>(0));
        QCOMPARE(result.slot({100, 10}), std::nullopt); // the gap between tiles
        QCOMPARE(result.slot({101, 10}), std::optional<int>(1));
        QCOMPARE(result.slot({98, 10}), std::nullopt); // the far edge belongs outside
        QCOMPARE(result.slot({50, 47}), std::nullopt);
    }

    void dockIndex_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<int>("index"); // -1: none
        // Dock of three at width 400 under a small row: row top 51, bottom 81, centres 148/200/252.
        QTest::newRow("on a glyph") << QPointF(200, 60) << 1;
        // The reach is inclusive: 51 - 14 = 37 still counts. Below the row the limit is 81 + 14 =
        // 95 in the same way.
        QTest::newRow("14 above the row still counts") << QPointF(148, 37) << 0;
        QTest::newRow("15 above the row does not") << QPointF(148, 36) << -1;
        QTest::newRow("14 below the row still counts") << QPointF(252, 95) << 2;
        QTest::newRow("15 below the row does not") << QPointF(252, 96) << -1;
        // Only the height decides whether the dock is hit. Horizontally the nearest centre wins,
        // however far away.
        QTest::newRow("far right maps to the last") << QPointF(2000, 60) << 2;
        QTest::newRow("far left maps to the first") << QPointF(-300, 60) << 0;
        // 174 is 26 away from both 148 and 200, and the tie goes to the lower index.
        QTest::newRow("halfway: the lower wins") << QPointF(174, 60) << 0;
    }
    void dockIndex()
    {
        QFETCH(QPointF, point);
        QFETCH(int, index);
        const Plan result = planAt400({S}, 3);
        // The table uses -1 for "no position", turned here into an empty optional.
        QCOMPARE(result.dockIndex(point, 14), index < 0 ? std::nullopt : std::optional<int>(index));
    }

    void dockIndexWithoutDock()
    {
        QCOMPARE(planAt400({S, S}).dockIndex({10, 10}, 14), std::nullopt);
        // A dock of one glyph answers 0 for any x, here 300 against a centre of 22.
        QCOMPARE(planAt400({}, 1).dockIndex({300, 10}, 14), std::optional<int>(0));
    }
};

QTEST_GUILESS_MAIN(GridTest)
#include "tst_grid.moc"
