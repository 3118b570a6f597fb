// The welcome flow's rules on fakes: the steps and their footer, continuing and going back, the
// language pick with its relaunch, the permission rows' hints and the request-all offer, and the
// gesture demo in fake time.
#include "onboarding/GestureDemo.h"
#include "onboarding/OnboardingFlow.h"
#include "support/FakePermissionProbe.h"
#include "support/TestDefaults.h"
#include "ui/KeyedListModel.h"

#include <QSignalSpy>
#include <QTest>

using namespace zarn;
using Route = PermissionItem::Route;

namespace {

struct FlowRig {
    test::TestDefaults defaults;
    QStringList relaunches;
    QStringList trace;
    bool relaunchStarts = true;
    int finishes = 0;

    std::unique_ptr<OnboardingFlow> make(int step, PermissionCenter* permissions = nullptr)
    {
        return std::make_unique<OnboardingFlow>(
            OnboardingFlow::Dependencies{
                .defaults = *defaults,
                .currentLanguage = QStringLiteral("fr"),
                .permissions = permissions,
                .relaunchInLanguage =
                    [this](const QString& code) {
                        relaunches << code;
                        return relaunchStarts;
                    },
                .onFinish = [this] { ++finishes; },
                .trace = [this](const QString& line) { trace << line; },
            },
            step);
    }
};

PermissionItem item(const QString& id, Route route, PermissionState state)
{
    return PermissionItem{id, QStringLiteral("t"), QStringLiteral("d"), QStringLiteral("s"), route, state};
}

} // namespace

class FlowTest : public QObject {
    Q_OBJECT
private slots:
    void startSteps_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("showsBack");
        QTest::addColumn<bool>("isLast");
        QTest::addColumn<int>("afterContinue"); // -100: finished
        QTest::newRow("negative: ready page, no back, counts up") << -1 << 5 << false << false << 0;
        QTest::newRow("language page") << 0 << 0 << false << false << 1;
        QTest::newRow("resumed on the presentation") << 1 << 1 << true << false << 2;
        QTest::newRow("permissions") << 4 << 4 << true << false << 5;
        QTest::newRow("ready: Commencer finishes") << 5 << 5 << true << true << -100;
        QTest::newRow("beyond: ready page, no dot, finishes") << 6 << 5 << true << false << -100;
    }
    void startSteps()
    {
        QFETCH(int, start);
        QFETCH(int, page);
        QFETCH(bool, showsBack);
        QFETCH(bool, isLast);
        QFETCH(int, afterContinue);
        FlowRig rig;
        auto flow = rig.make(start);
        QCOMPARE(flow->page(), page);
        QCOMPARE(flow->showsBack(), showsBack);
        QCOMPARE(flow->isLast(), isLast);
        QSignalSpy changes(flow.get(), &OnboardingFlow::stepChanged);
        flow->advance();
        if (afterContinue == -100) {
            QCOMPARE(rig.finishes, 1);
            QCOMPARE(flow->step(), start);
            QCOMPARE(changes.size(), 0);
        } else {
            QCOMPARE(rig.finishes, 0);
            QCOMPARE(flow->step(), afterContinue);
        }
    }

    void backAndForthThroughTheSixPages()
    {
        FlowRig rig;
        auto flow = rig.make(0);
        QList<int> pages;
        for (int i = 0; i < 6; ++i) {
            pages << flow->page();
            flow->advance();
        }
        QCOMPARE(pages, (QList<int>{0, 1, 2, 3, 4, 5}));
        QCOMPARE(rig.finishes, 1);
        flow->goBack();
        flow->goBack();
        QCOMPARE(flow->step(), 3);
    }

    void languages()
    {
        QStringList rows;
        for (const QVariant& row : OnboardingFlow::languages()) {
            const QVariantMap map = row.toMap();
            rows << map.value("code").toString() + ' ' + map.value("flag").toString() + ' ' + map.value("label").toString();
        }
        QCOMPARE(rows, (QStringList{"fr 🇫🇷 Français", "en 🇬🇧 English", "es 🇪🇸 Español", "de 🇩🇪 Deutsch",
                                    "zh-Hans 🇨🇳 中文", "ja 🇯🇵 日本語"}));
    }

    void pickingTheLanguageInUseMovesOn()
    {
        FlowRig rig;
        auto flow = rig.make(0);
        flow->pickLanguage(QStringLiteral("fr"));
        QCOMPARE(flow->step(), 1);
        QVERIFY(rig.relaunches.isEmpty());
        QVERIFY(!rig.defaults->contains(OnboardingFlow::kResumeStepKey));
    }

    void pickingAnotherLanguageRelaunchesIntoTheNextPage()
    {
        FlowRig rig;
        auto flow = rig.make(0);
        flow->pickLanguage(QStringLiteral("en"));
        QCOMPARE(rig.relaunches, QStringList{"en"});
        // Written and on disk before the new copy reads it.
        QCOMPARE(rig.defaults.reopen()->integer(OnboardingFlow::kResumeStepKey), std::optional<qint64>(1));
        QCOMPARE(flow->step(), 0);
        QVERIFY(rig.trace.isEmpty());
    }

    // The key used to stay behind when the new copy could not start: a later ordinary launch then
    // reopened the welcome on its second page.
    void aRelaunchThatCannotStartLeavesNothingBehind()
    {
        FlowRig rig;
        rig.relaunchStarts = false;
        auto flow = rig.make(0);
        flow->pickLanguage(QStringLiteral("de"));
        QCOMPARE(rig.relaunches, QStringList{"de"});
        QVERIFY(!rig.defaults->contains(OnboardingFlow::kResumeStepKey));
        QVERIFY(!rig.defaults.reopen()->contains(OnboardingFlow::kResumeStepKey));
        QCOMPARE(flow->step(), 0);
        QCOMPARE(rig.trace.size(), 1);
        QVERIFY(rig.trace.first().contains("de"));
    }

    // The last page names the key in force: Alt+Space while the application holds it, the desktop's
    // key or the compositor's binding of the toggle in a Wayland session, where no key is grabbed
    // and none is "taken".
    void readyWays_data()
    {
        QTest::addColumn<bool>("held");
        QTest::addColumn<QString>("desktopKey");
        QTest::addColumn<QString>("ways");
        const QString tail = QStringLiteral(". Zarn+ vit dans la zone de notification, sans icône dans la barre des tâches.");
        QTest::newRow("Alt+Space held") << true << QString()
                                        << "Poussez le curseur contre le bord, ou frappez Alt + Espace" + tail;
        QTest::newRow("Alt+Space taken") << false << QString()
                                         << "Poussez le curseur contre le bord (Alt + Espace est pris par une autre application)" + tail;
        QTest::newRow("the desktop's key") << false << QStringLiteral("Super+Z")
                                           << "Poussez le curseur contre le bord, ou frappez Super+Z" + tail;
        QTest::newRow("the compositor's binding") << true << QStringLiteral("zarnplus --toggle")
                                                  << "Poussez le curseur contre le bord, ou lancez « zarnplus --toggle » par un raccourci clavier du bureau" + tail;
    }
    void readyWays()
    {
        QFETCH(bool, held);
        QFETCH(QString, desktopKey);
        QFETCH(QString, ways);
        QCOMPARE(OnboardingFlow::readyWays(held, desktopKey), ways);
    }

    // The key taken or given back while the flow is shown: the page follows once told, and reads the
    // desktop's answer again as the pages go by.
    void theKeyIsFollowed()
    {
        FlowRig rig;
        bool held = true;
        QString desktopKey;
        auto flow = std::make_unique<OnboardingFlow>(
            OnboardingFlow::Dependencies{
                .defaults = *rig.defaults,
                .hotKeyWorks = [&held] { return held; },
                .desktopKey = [&desktopKey] { return desktopKey; },
            },
            4);
        QVERIFY(flow->hotKeyWorks());
        QSignalSpy changes(flow.get(), &OnboardingFlow::hotKeyChanged);
        held = false;
        flow->refreshHotKey();
        QVERIFY(!flow->hotKeyWorks());
        QCOMPARE(changes.size(), 1);
        flow->refreshHotKey();
        QCOMPARE(changes.size(), 1);
        desktopKey = QStringLiteral("zarnplus --toggle");
        flow->advance();
        QCOMPARE(changes.size(), 2);
        QVERIFY(flow->readyWays().contains(QStringLiteral("zarnplus --toggle")));
    }

    void permissionHints_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("route");
        QTest::addColumn<bool>("granted");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("hintStart"); // empty: no hint
        QTest::newRow("prompt, pending") << "contacts" << int(Route::Prompt) << false << "" << "";
        QTest::newRow("manual, pending") << "calendar" << int(Route::Manual) << false << "" << "Le système a déjà";
        QTest::newRow("full disk, manual") << "fullDisk" << int(Route::Manual) << false << "" << "Dans la fenêtre";
        QTest::newRow("full disk, prompt") << "fullDisk" << int(Route::Prompt) << false << "" << "Dans la fenêtre";
        QTest::newRow("unavailable here") << "fullDisk" << int(Route::Manual) << false << "Pas ici." << "Pas ici.";
        QTest::newRow("granted") << "calendar" << int(Route::Manual) << true << "" << "";
        QTest::newRow("granted, unavailable") << "contacts" << int(Route::Prompt) << true << "Pas ici." << "";
    }
    void permissionHints()
    {
        QFETCH(QString, id);
        QFETCH(int, route);
        QFETCH(bool, granted);
        QFETCH(QString, reason);
        QFETCH(QString, hintStart);
        const QString hint = OnboardingFlow::permissionHint(
            item(id, Route(route), granted ? PermissionState::Granted : PermissionState::Pending), reason);
        if (hintStart.isEmpty())
            QCOMPARE(hint, QString());
        else
            QVERIFY2(hint.startsWith(hintStart), qPrintable(hint));
    }

    void requestAllOffer_data()
    {
        QTest::addColumn<QList<PermissionItem>>("items");
        QTest::addColumn<QStringList>("unavailable");
        QTest::addColumn<bool>("offers");
        const auto pending = PermissionState::Pending;
        const auto granted = PermissionState::Granted;
        QTest::newRow("everything granted")
            << QList{item("contacts", Route::Prompt, granted), item("fullDisk", Route::Manual, granted)} << QStringList() << false;
        QTest::newRow("only manual rows pending")
            << QList{item("contacts", Route::Manual, pending), item("fullDisk", Route::Manual, pending)} << QStringList() << false;
        QTest::newRow("a prompt row pending")
            << QList{item("contacts", Route::Prompt, pending), item("fullDisk", Route::Manual, pending)} << QStringList() << true;
        QTest::newRow("the pending prompt row cannot be granted here")
            << QList{item("contacts", Route::Prompt, pending), item("calendar", Route::Prompt, granted)}
            << QStringList{"contacts"} << false;
        QTest::newRow("no rows") << QList<PermissionItem>() << QStringList() << false;
    }
    void requestAllOffer()
    {
        QFETCH(QList<PermissionItem>, items);
        QFETCH(QStringList, unavailable);
        QFETCH(bool, offers);
        const auto reason = [&](const QString& id) { return unavailable.contains(id) ? QStringLiteral("non") : QString(); };
        QCOMPARE(OnboardingFlow::offersRequestAll(items, reason), offers);
    }

    // Over a centre: the rows follow its changes, and the request-all flag spans the sequence.
    void permissionRowsFollowTheCentre()
    {
        ManualClock clock;
        auto probe = std::make_shared<test::FakePermissionProbe>();
        probe->reasons[int(PermissionFacility::Automation)] = QStringLiteral("Aucune automatisation ici.");
        probe->input = InputAccess::Granted;
        auto center = test::makePermissionCenter(clock, probe);
        QCoreApplication::processEvents();
        FlowRig rig;
        auto flow = rig.make(4, center.get());
        auto* rows = qobject_cast<KeyedListModel*>(flow->permissionRows());
        QVERIFY(rows);
        QCOMPARE(rows->count(), 6);
        const auto row = [&](const QString& id) { return rows->get(rows->indexOfKey(id)); };
        // Contacts, agenda and reminders are still to be asked: a prompt.
        QVERIFY(flow->showsRequestAll());
        QCOMPARE(row("contacts").value("granted").toBool(), false);
        QCOMPARE(row("inputMonitoring").value("granted").toBool(), true);
        QCOMPARE(row("inputMonitoring").value("hint").toString(), QString());

        QList<bool> requesting;
        connect(flow.get(), &OnboardingFlow::requestingAllChanged, this,
                [&] { requesting << flow->requestingAll(); });
        flow->requestAll();
        QTRY_COMPARE(requesting, (QList<bool>{true, false}));
        QVERIFY(probe->log.contains("ask store 0"));
        // The centre notices the grants at its next look.
        center->startWatching();
        QTRY_COMPARE(row("contacts").value("granted").toBool(), true);
        QCOMPARE(row("calendar").value("granted").toBool(), true);
        QVERIFY(!flow->showsRequestAll());
        center->stopWatching();
    }

    // A flow that is gone when the sequence ends is not touched.
    void requestAllOutlivesItsFlow()
    {
        ManualClock clock;
        auto probe = std::make_shared<test::FakePermissionProbe>();
        auto center = test::makePermissionCenter(clock, probe);
        FlowRig rig;
        auto flow = rig.make(4, center.get());
        flow->requestAll();
        flow.reset();
        QTest::qWait(10);
        QVERIFY(probe->log.contains("ask store 0"));
    }

    void demoAlternatesEvery3_25Seconds()
    {
        ManualClock clock;
        GestureDemo demo(clock);
        demo.componentComplete();
        QCOMPARE(demo.isOpen(), false);
        QCOMPARE(demo.edgeTitle(), QStringLiteral("En bas"));
        const auto at = [&](double seconds) {
            clock.advance(fromSeconds(seconds));
            QCoreApplication::processEvents();
            return QStringLiteral("%1 %2").arg(demo.isOpen() ? "open" : "closed", demo.edgeTitle());
        };
        QCOMPARE(at(0.69), "closed En bas");
        QCOMPARE(at(0.01), "open En bas");
        QCOMPARE(at(1.89), "open En bas");
        QCOMPARE(at(0.01), "closed En bas");
        QCOMPARE(at(0.64), "closed En bas");
        QCOMPARE(at(0.01), "closed En haut");
        QCOMPARE(at(0.7), "open En haut");
        QCOMPARE(at(2.55), "closed En bas");
        QCOMPARE(demo.edgeSymbol(), QStringLiteral("rectangle.bottomthird.inset.filled"));

        // Left, nothing more happens.
        demo.setRunning(false);
        QSignalSpy opens(&demo, &GestureDemo::isOpenChanged);
        QSignalSpy edges(&demo, &GestureDemo::edgeChanged);
        at(20);
        QCOMPARE(opens.size(), 0);
        QCOMPARE(edges.size(), 0);
        QCOMPARE(clock.pendingCount(), 0);

        // Back again: from a closed panel at the bottom.
        demo.setRunning(true);
        QCOMPARE(demo.edgeTitle(), QStringLiteral("En bas"));
        QCOMPARE(at(0.7), "open En bas");
    }

    void demoWithReducedMotionOpensOnce()
    {
        ManualClock clock;
        GestureDemo demo(clock);
        demo.setReduceMotion(true);
        demo.componentComplete();
        QCOMPARE(demo.isOpen(), true);
        QSignalSpy changes(&demo, &GestureDemo::isOpenChanged);
        clock.advance(30s);
        QCoreApplication::processEvents();
        QCOMPARE(demo.isOpen(), true);
        QCOMPARE(demo.edgeTitle(), QStringLiteral("En bas"));
        QCOMPARE(changes.size(), 0);
    }

    // A demo destroyed in the middle of a wait is never resumed into.
    void demoGoneMidCycle()
    {
        ManualClock clock;
        auto demo = std::make_unique<GestureDemo>(clock);
        demo->componentComplete();
        clock.advance(1s);
        demo.reset();
        clock.advance(10s);
        QCoreApplication::processEvents();
        QCOMPARE(clock.pendingCount(), 0);
    }

    void nextEdge()
    {
        QCOMPARE(GestureDemo::nextEdge(PanelEdge::Bottom), PanelEdge::Top);
        QCOMPARE(GestureDemo::nextEdge(PanelEdge::Top), PanelEdge::Bottom);
        QCOMPARE(GestureDemo::nextEdge(PanelEdge::Left), PanelEdge::Bottom);
        QCOMPARE(GestureDemo::nextEdge(PanelEdge::Right), PanelEdge::Bottom);
    }
};

QTEST_MAIN(FlowTest)
#include "tst_flow.moc"
