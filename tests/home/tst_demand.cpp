// Widget demand: the wanted flips, the stores' reactions and the tracking of on-screen views.
#include "home/DemandStoreStandIns.h"
#include "home/WidgetDemandTracker.h"
#include "support/QmlFixture.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace zarn;

class DemandTest : public QObject {
    Q_OBJECT
private:
    // Qt Test runs all slots on one object, so this clock is shared and keeps any timer a test
    // leaves behind. The check that nothing is pending in aQuickRevealAndHideRegistersNothing
    // relies on the earlier tests leaving none.
    ManualClock clock;

    // Applies one step ("open", "close", "+card", "-page", …) and answers what it reported.
    static bool apply(WidgetDemand& demand, const QString& step)
    {
        if (step == u"open" || step == u"close")
            return demand.setPanelOpen(step == u"open");
        // The first character is the sign and the rest names the viewer. Whatever is not "card" is
        // taken as the page.
        const WidgetViewer viewer = step.mid(1) == u"card" ? WidgetViewer::Card : WidgetViewer::Page;
        return step.startsWith(u'+') ? demand.insertViewer(viewer) : demand.removeViewer(viewer);
    }

private slots:
    void flips_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<bool>>("reported");
        // After "-card" the page is still in the set, so opening the panel is the step that turns
        // the demand from unwanted to wanted.
        QTest::newRow("panel closed: viewers change silently, opening reports")
            << QStringList{"+card", "-card", "+page", "open"} << QList<bool>{false, false, false, true};
        QTest::newRow("opening with no viewer reports nothing")
            << QStringList{"open", "+card"} << QList<bool>{false, true};
        QTest::newRow("the first viewer reports once")
            << QStringList{"open", "+card", "+card", "+page"} << QList<bool>{false, true, false, false};
        QTest::newRow("removing an absent viewer reports nothing")
            << QStringList{"open", "+card", "-page"} << QList<bool>{false, true, false};
        // "-card" leaves the page behind and the answer unchanged. "-page" empties the set while
        // the panel is open, which is a flip.
        QTest::newRow("only the last viewer leaving reports")
            << QStringList{"open", "+card", "+page", "-card", "-page"}
            << QList<bool>{false, true, false, false, true};
        // The first "close" already made the demand unwanted, so neither the second one nor the
        // page leaving can flip it again.
        QTest::newRow("closing with viewers reports, twice does not")
            << QStringList{"open", "+page", "close", "close", "-page"}
            << QList<bool>{false, true, true, false, false};
    }
    void flips()
    {
        QFETCH(QStringList, steps);
        QFETCH(QList<bool>, reported);
        WidgetDemand demand;
        QList<bool> actual;
        // One answer is collected per step and the whole lists are compared, so a new row needs
        // exactly as many bools as steps.
        for (const QString& step : steps)
            actual.append(apply(demand, step));
        QCOMPARE(actual, reported);
    }

    // Calendar, monitor and weather react to flips only.
    void storeReactions()
    {
        DemandStoreStandIn weather(QStringLiteral("weather"));
        // This signal follows each change of the demand, while reactions() follows changes of the
        // wanted answer. Counting both keeps the two apart.
        QSignalSpy updated(&weather, &WidgetDemandTarget::demandUpdated);
        weather.viewerAppeared(WidgetViewer::Card);   // panel closed
        weather.setPanelOpen(true);                    // wanted
        weather.viewerAppeared(WidgetViewer::Page);
        weather.viewerDisappeared(WidgetViewer::Card);
        weather.viewerDisappeared(WidgetViewer::Page); // unwanted
        weather.setPanelOpen(false);
        // Opening the panel with the card present gives the first reaction and the page leaving
        // gives the second. The four other steps change the viewers or the panel state without
        // changing the answer, and so count as updates alone.
        QCOMPARE(weather.reactions().size(), 2);
        QVERIFY(weather.reactions()[0].isWanted());
        QVERIFY(!weather.reactions()[1].isWanted());
        QCOMPARE(updated.count(), 6); // every step changed the demand
    }

    // The view is on screen before it is revealed, which is the order that starts the wait. The
    // opposite order registers at once, as comingOnScreenWhileRevealedRegistersAtOnce shows.
    void revealRegistersAfterTheDelay()
    {
        DemandStoreStandIn store(QStringLiteral("monitor"));
        store.setPanelOpen(true);
        WidgetDemandTracker tracker(clock, &store, WidgetViewer::Card);
        tracker.setOnScreen(true);
        tracker.setRevealed(true);
        // One millisecond short of the delay, then exactly on it, so the test fails if the
        // boundary moves either way.
        clock.advance(WidgetDemandTracker::kRevealDelay - 1ms);
        QVERIFY(store.demand().viewers.isEmpty());
        clock.advance(1ms);
        QVERIFY(store.isWanted());
        // Hiding removes the viewer at once.
        tracker.setRevealed(false);
        QVERIFY(!store.isWanted());
        QCOMPARE(store.reactions().size(), 2);
    }

    // 300 ms lies within the reveal delay, so hiding comes before the viewer was registered and
    // the store must see no trace of it.
    void aQuickRevealAndHideRegistersNothing()
    {
        DemandStoreStandIn store(QStringLiteral("calendar"));
        store.setPanelOpen(true);
        WidgetDemandTracker tracker(clock, &store, WidgetViewer::Page);
        tracker.setOnScreen(true);
        tracker.setRevealed(true);
        clock.advance(300ms);
        tracker.setRevealed(false);
        QVERIFY(!tracker.isWaking());
        // The wake has to be cancelled, not merely ignored when it fires, so the clock itself must
        // hold no timer.
        QCOMPARE(clock.pendingCount(), 0);
        clock.advance(1s);
        QVERIFY(store.reactions().isEmpty());
        QVERIFY(store.demand().viewers.isEmpty());
    }

    void comingOnScreenWhileRevealedRegistersAtOnce()
    {
        DemandStoreStandIn store(QStringLiteral("weather"));
        // The panel of this store is never opened, so the checks look at the viewer set.
        // isWanted() would be false throughout.
        WidgetDemandTracker tracker(clock, &store, WidgetViewer::Page);
        tracker.setRevealed(true); // off screen: no wake
        QVERIFY(!tracker.isWaking());
        tracker.setOnScreen(true);
        QCOMPARE(store.demand().viewers, QSet<WidgetViewer>{WidgetViewer::Page});
        tracker.setOnScreen(false);
        QVERIFY(store.demand().viewers.isEmpty());
        // Leaving the screen during the wait cancels it.
        tracker.setRevealed(false);
        // On screen first and revealed second brings back the delayed path, so there is a wait for
        // the next line to cancel.
        tracker.setOnScreen(true);
        tracker.setRevealed(true);
        tracker.setOnScreen(false);
        clock.advance(1s);
        QVERIFY(store.demand().viewers.isEmpty());
    }

    void aReleasedStoreIsDropped()
    {
        auto store = std::make_unique<DemandStoreStandIn>(QStringLiteral("weather"));
        WidgetDemandTracker tracker(clock, store.get(), WidgetViewer::Card);
        tracker.setOnScreen(true);
        tracker.setRevealed(true);
        // The store dies in the middle of the wait. The wake and the hiding that follow must both
        // cope with having no store, and store() must answer null instead of a dangling pointer.
        store.reset();
        clock.advance(1s);
        tracker.setRevealed(false);
        QCOMPARE(tracker.store(), nullptr);
    }

    void destroyingTheViewRemovesItsViewer()
    {
        DemandStoreStandIn store(QStringLiteral("weather"));
        store.setPanelOpen(true);
        {
            WidgetDemandTracker tracker(clock, &store, WidgetViewer::Card);
            // Revealed before on screen registers without a wait, so the store is wanted with no
            // advance of the clock.
            tracker.setRevealed(true);
            tracker.setOnScreen(true);
            QVERIFY(store.isWanted());
        }
        QVERIFY(!store.isWanted());
    }

    // In a view, the properties arrive in any order; a view made inside a revealed panel registers
    // at once, not after a delay.
    void inAView()
    {
        DemandStoreStandIn store(QStringLiteral("weather"));
        store.setPanelOpen(true);
        {
            // The inner scope destroys the view before the store, so the last check sees what the
            // tracker's destruction did. The store is passed in at creation because a required QML
            // property must be set there.
            test::QmlFixture view(R"(
                import QtQuick
                import Zarn.Home
                Item {
                    id: root
                    required property QtObject store
                    width: 10; height: 10
                    WidgetDemandTracker {
                        revealed: true
                        onScreen: root.visible
                        store: root.store
                        viewer: WidgetViewer.Page
                    }
                })",
                                  {{QStringLiteral("store"), QVariant::fromValue(&store)}});
            QVERIFY2(view.isReady(), view.errors());
            // No time is advanced or waited for before this check, so a tracker that took the
            // delayed path would fail it.
            QCOMPARE(store.demand().viewers, QSet<WidgetViewer>{WidgetViewer::Page});
            QVERIFY(store.isWanted());
        }
        QVERIFY(store.demand().viewers.isEmpty());
    }
};

// The Qt Quick item in inAView needs a GUI application, so the guiless main used by the other home
// tests would not do.
QTEST_MAIN(DemandTest)
#include "tst_demand.moc"
