// The welcome window's views offscreen, their waits on fake time: the footer for any start step,
// the language choices and what a click on one does, the entrances of the presentation, features
// and ready pages, and the permission rows over a fake system.
#include "onboarding/OnboardingFlow.h"
#include "support/FakePermissionProbe.h"
#include "support/QmlFixture.h"
#include "support/TestDefaults.h"
#include "support/ViewDriving.h"
#include "ui/Motion.h"
#include "ui/ReduceMotion.h"
#include "ui/ViewEnvironment.h"

#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

// One setting for the whole run: MotionEnvironment keeps a pointer to it, and the rig's destructor
// doesn't take that pointer back. Being static, it outlives each rig, and the next rig only
// switches its value.
FixedReduceMotion& motionSetting()
{
    static FixedReduceMotion source(false);
    return source;
}

// Fake time for the views, a flow on test defaults and a fake relaunch.
struct ViewRig {
    // Declared first because `start` reads it while the rig is being built, and because members go
    // in reverse order: the permission centre made on this clock is destroyed before it.
    ManualClock clock;
    TestDefaults defaults;
    // The language codes handed to the fake relaunch, in order; an empty list means no relaunch
    // was asked for.
    QStringList relaunches;
    int finishes = 0;
    // A test sets the fake system's answers here before calling flow(), which builds the
    // permission centre over this probe.
    std::shared_ptr<FakePermissionProbe> probe = std::make_shared<FakePermissionProbe>();
    // Owned by the rig and lent to the flow as a raw pointer, so the rig has to outlive the flow.
    std::unique_ptr<PermissionCenter> permissions;

    // Sets process-wide environments, so the rig is made before the view. The tests that load a
    // single page, without view(), get their fake time and motion setting through these alone.
    explicit ViewRig(bool reduceMotion = false)
    {
        motionSetting().setOn(reduceMotion);
        MotionEnvironment::instance().setSource(&motionSetting());
        ViewEnvironment::instance().setClock(&clock);
    }
    // The clock is a member of this rig, and the shared environment must not keep its address once
    // the rig is gone. Tests declare their view after the rig, so the view is already destroyed
    // when this runs.
    ~ViewRig() { ViewEnvironment::instance().setClock(nullptr); }

    // The step is passed on as given, with no clamping, so that a test can start outside the
    // pages, at -1 or 6.
    std::unique_ptr<OnboardingFlow> flow(int step, QString sessionNote = {})
    {
        // Made at the first call rather than in the constructor, which leaves a test time to fill
        // in the probe. A second flow from the same rig would share this centre.
        if (!permissions)
            permissions = makePermissionCenter(clock, probe);
        return std::make_unique<OnboardingFlow>(
            OnboardingFlow::Dependencies{
                .defaults = *defaults,
                .currentLanguage = QStringLiteral("fr"),
                .permissions = permissions.get(),
                .relaunchInLanguage =
                    [this](const QString& code) {
                        // Only notes the code, so the test program goes on running and can check
                        // what was asked.
                        relaunches << code;
                        return true;
                    },
                .onFinish = [this] { ++finishes; },
                .trace = [](const QString&) {},
                .sessionNote = sessionNote,
            },
            step);
    }
    // The whole window's view, footer included. It receives the flow's bare address, so the caller
    // keeps the flow alive longer than the view; declaring the flow first does that.
    std::unique_ptr<QmlFixture> view(OnboardingFlow& flow)
    {
        return std::make_unique<QmlFixture>(QByteArray("import Zarn.Onboarding\nOnboardingView {}"),
                                            QVariantMap{{"flow", QVariant::fromValue(&flow)}});
    }
    // Moves the fake time, then runs the pending events so that the views react before the next
    // check. With 0 seconds it only runs the events.
    void advance(double seconds)
    {
        clock.advance(fromSeconds(seconds));
        QCoreApplication::processEvents();
    }
    // To `seconds` after the rig was made (chained delays round to the nanosecond, hence checks a
    // tenth of a millisecond either side of a due time).
    void until(double seconds)
    {
        // The step is worked out from the start, not from the last call, so small errors don't add
        // up: until(0.44 - e) after until(0.20 + e) moves the clock by 0.4399 - 0.2001 = 0.2398 s.
        // A time already passed does nothing, since the clock must not go back.
        const Duration to = start + fromSeconds(seconds) - clock.now();
        if (to > Duration::zero())
            advance(toSeconds(to));
    }
    // Initialised after `clock`, in the order of declaration; moving it above would read a clock
    // not yet built.
    const Instant start = clock.now();
};

// Gives all the matches, not the first one: tests count them (0 once a page has left) and pick by
// index, so they rely on itemsOf() returning siblings in their order on the page.
QList<QQuickItem*> named(QmlFixture& view, const char* name)
{
    QList<QQuickItem*> found;
    for (QQuickItem* item : itemsOf(view.window()))
        if (item->objectName() == QLatin1String(name))
            found << item;
    return found;
}

// A null item, or one without the property, counts as not shown. A "not yet" check therefore
// proves little alone; the "now" check after the due time shows that the item exists.
bool shown(QQuickItem* item) { return item && item->property("shown").toBool(); }

} // namespace

// Each test builds its own rig, then the flow if it needs one, then the view. Locals are destroyed
// the other way round, so the view goes before the flow it points to, and the flow before the rig.
class ViewsTest : public QObject {
    Q_OBJECT
private slots:
    // Steps 0 and 5 are the ends of the six pages; -1 and 6 lie just outside. Both strays show the
    // ready page with no dot lit and "Continuer", as "Commencer" belongs to step 5 exactly. They
    // differ in the back button, which is there at 6 but not at -1.
    void footerForStartSteps_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("back");
        QTest::addColumn<int>("litDot"); // -1: none
        QTest::addColumn<QString>("continueTitle");
        QTest::newRow("-1") << -1 << "readyPage" << false << -1 << "Continuer";
        QTest::newRow("0") << 0 << "languagePage" << false << 0 << "Continuer";
        QTest::newRow("5") << 5 << "readyPage" << true << 5 << "Commencer";
        QTest::newRow("6") << 6 << "readyPage" << true << -1 << "Continuer";
    }
    void footerForStartSteps()
    {
        QFETCH(int, start);
        QFETCH(QString, page);
        QFETCH(bool, back);
        QFETCH(int, litDot);
        QFETCH(QString, continueTitle);
        ViewRig rig;
        auto flow = rig.flow(start);
        auto view = rig.view(*flow);
        QVERIFY2(view->isReady(), view->errors());
        // Counts all six names, so the row fails if a second page is present as well as if the
        // expected one is missing.
        for (const char* name : {"languagePage", "whatItIsPage", "featuresPage", "howItWorksPage", "permissionsPage", "readyPage"})
            QCOMPARE(named(*view, name).size(), name == page ? 1 : 0);
        QCOMPARE(view->find("backButton")->isVisible(), back);
        const QList<QQuickItem*> dots = named(*view, "stepDot");
        QCOMPARE(dots.size(), 6);
        // The `current` mark is read at once, but the width is waited for, as it may still be
        // moving to 18 or 6. With litDot at -1 no index matches, so all six dots must be small.
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(dots[i]->property("current").toBool(), i == litDot);
            QTRY_COMPARE(dots[i]->width(), i == litDot ? 18.0 : 6.0);
        }
        QCOMPARE(view->find("continueButton")->property("title").toString(), continueTitle);
        QCOMPARE(view->find("continueButton")->width(), 150.0);
        // Checked on the rows where the button is hidden too: its width doesn't depend on its
        // being visible.
        QCOMPARE(view->find("backButton")->width(), 110.0);
    }

    // Continuing replaces the page; the step's dot grows.
    void continueReplacesThePage()
    {
        ViewRig rig;
        auto flow = rig.flow(0);
        auto view = rig.view(*flow);
        QVERIFY2(view->isReady(), view->errors());
        // The step and the new page are checked straight after the click, without waiting; only
        // the departure of the old page takes time.
        clickCentre(*view, view->find("continueButton"));
        QCOMPARE(flow->step(), 1);
        QCOMPARE(named(*view, "whatItIsPage").size(), 1);
        // The language page fades out, then goes.
        QTRY_COMPARE(named(*view, "languagePage").size(), 0);
        QVERIFY(view->find("backButton")->isVisible());
        clickCentre(*view, view->find("backButton"));
        QCOMPARE(flow->step(), 0);
        QTRY_COMPARE(named(*view, "languagePage").size(), 1);
    }

    // The rig's flow has "fr" as its current language, so of the six choices only that one may
    // carry the checkmark and the stronger border.
    void languageChoices()
    {
        ViewRig rig;
        auto flow = rig.flow(0);
        auto view = rig.view(*flow);
        QVERIFY2(view->isReady(), view->errors());
        const QList<QQuickItem*> choices = named(*view, "languageChoice");
        QCOMPARE(choices.size(), 6);
        QStringList codes;
        for (QQuickItem* choice : choices) {
            const bool current = choice->property("code").toString() == QLatin1String("fr");
            codes << choice->property("code").toString();
            QCOMPARE(choice->property("isCurrent").toBool(), current);
            QCOMPARE(choice->findChild<QQuickItem*>("choiceCheckmark")->isVisible(), current);
            const QColor border = choice->findChild<QQuickItem*>("choiceBackground")->property("borderColor").value<QColor>();
            // Compares two truths: the current choice's border must have an alpha above 0.1, and
            // the others' must not.
            QCOMPARE(border.alphaF() > 0.1, current);
        }
        // The order matters beyond this test: the two picking tests below click index 0 for French
        // and index 1 for English.
        QCOMPARE(codes, (QStringList{"fr", "en", "es", "de", "zh-Hans", "ja"}));
        // Three rows of two, French and English first.
        const auto at = [&](int i) { return choices[i]->mapToScene(QPointF()); };
        // Indexes run along the rows: 0 and 1 share a line, 2 starts the next one under 0, and 4
        // the one after.
        QCOMPARE(at(0).y(), at(1).y());
        QVERIFY(at(1).x() > at(0).x());
        QCOMPARE(at(2).x(), at(0).x());
        QVERIFY(at(2).y() > at(0).y());
        QVERIFY(at(4).y() > at(2).y());
    }

    // Choosing the language already in use acts as "Continuer": the flow moves to step 1, with no
    // relaunch and no resume step left in the defaults.
    void pickingTheLanguageInUse()
    {
        ViewRig rig;
        auto flow = rig.flow(0);
        auto view = rig.view(*flow);
        QVERIFY2(view->isReady(), view->errors());
        clickCentre(*view, named(*view, "languageChoice").at(0));
        QCOMPARE(flow->step(), 1);
        QVERIFY(rig.relaunches.isEmpty());
        QVERIFY(!rig.defaults->contains(OnboardingFlow::kResumeStepKey));
    }

    // The relaunch is asked for in "en", and step 1, the second page counting from 0, is stored
    // for the new copy to resume at. The comparison with an optional also fails if the key is
    // absent.
    void pickingAnotherLanguage()
    {
        ViewRig rig;
        auto flow = rig.flow(0);
        auto view = rig.view(*flow);
        QVERIFY2(view->isReady(), view->errors());
        clickCentre(*view, named(*view, "languageChoice").at(1));
        QCOMPARE(rig.relaunches, QStringList{"en"});
        QCOMPARE(rig.defaults->integer(OnboardingFlow::kResumeStepKey), std::optional<qint64>(1));
    }

    // The page alone, with no flow. Each due time is checked just before, just after or both: name
    // at 0.12 s, description at 0.20, tiles from 0.44 at intervals of 0.035, privacy note at 0.94.
    void whatItIsEntrance()
    {
        ViewRig rig;
        QmlFixture view("import Zarn.Onboarding\nWhatItIsPage { width: 452; height: 470 }");
        QVERIFY2(view.isReady(), view.errors());
        QQuickItem* name = view.find("nameBlock");
        QQuickItem* description = view.find("description");
        QQuickItem* privacy = view.find("privacyNote");
        const QList<QQuickItem*> tiles = named(view, "appCell");
        QCOMPARE(tiles.size(), 15);
        const double e = 0.0001;
        rig.until(0.12 - e);
        QVERIFY(!shown(name));
        rig.until(0.12 + e);
        QVERIFY(shown(name));
        QVERIFY(!shown(description));
        rig.until(0.20 + e);
        QVERIFY(shown(description));
        rig.until(0.44 - e);
        QVERIFY(!shown(tiles[0]));
        rig.until(0.44 + e);
        QVERIFY(shown(tiles[0]));
        QVERIFY(!shown(tiles[1]));
        rig.until(0.475 + e);
        QVERIFY(shown(tiles[1]));
        // The last of the fifteen tiles: 0.44 + 14 × 0.035 = 0.93 s.
        rig.until(0.93 - e);
        QVERIFY(!shown(tiles[14]));
        rig.until(0.93 + e);
        QVERIFY(shown(tiles[14]));
        // Only 10 ms after the last tile, which the 0.1 ms margin still tells apart.
        rig.until(0.94 - e);
        QVERIFY(!shown(privacy));
        rig.until(0.94 + e);
        QVERIFY(shown(privacy));

        // Three rows of four, then "Dictionnaire", "Presse-papiers", "Outils".
        QCOMPARE(tiles[12]->property("title").toString(), QStringLiteral("Dictionnaire"));
        QCOMPARE(tiles[14]->property("title").toString(), QStringLiteral("Outils"));
        // With four tiles to a row, index 12 = 3 × 4 opens the fourth row, so it sits under tile 0
        // and below tile 8.
        QCOMPARE(tiles[12]->mapToScene(QPointF()).x(), tiles[0]->mapToScene(QPointF()).x());
        QVERIFY(tiles[12]->mapToScene(QPointF()).y() > tiles[8]->mapToScene(QPointF()).y());
        QCOMPARE(tiles[3]->mapToScene(QPointF()).y(), tiles[0]->mapToScene(QPointF()).y());
    }

    // The same page with motion reduced. The clock doesn't move, so the name and the first tile
    // must appear at time 0 instead of waiting for 0.12 s and 0.44 s.
    void whatItIsWithReducedMotion()
    {
        ViewRig rig(true);
        QmlFixture view("import Zarn.Onboarding\nWhatItIsPage { width: 452; height: 470 }");
        QVERIFY2(view.isReady(), view.errors());
        rig.advance(0);
        QVERIFY(shown(view.find("nameBlock")));
        QVERIFY(shown(named(view, "appCell").at(0)));
    }

    // The title is there from the start and the subtitle comes at 0.05 s. The cards follow at 0.12
    // + 0.07 × i, that is 0.12, 0.19, 0.26 and 0.33 s.
    void featureDelays()
    {
        ViewRig rig;
        QmlFixture view("import Zarn.Onboarding\nFeaturesPage { width: 452; height: 470 }");
        QVERIFY2(view.isReady(), view.errors());
        const QList<QQuickItem*> cards = named(view, "featureCard");
        QCOMPARE(cards.size(), 4);
        QVERIFY(shown(view.find("featuresTitle")));
        QVERIFY(!shown(view.find("featuresSubtitle")));
        const double e = 0.0001;
        rig.until(0.05 + e);
        QVERIFY(shown(view.find("featuresSubtitle")));
        for (int i = 0; i < 4; ++i) {
            const double due = 0.12 + 0.07 * i;
            rig.until(due - e);
            QVERIFY2(!shown(cards[i]), qPrintable(QString::number(i)));
            rig.until(due + e);
            QVERIFY2(shown(cards[i]), qPrintable(QString::number(i)));
        }
        // A long detail wraps rather than being cut.
        auto* detail = cards[0]->findChild<QQuickItem*>("featureDetail");
        QVERIFY(detail->property("lineCount").toInt() >= 2);
    }

    // Only bounds the delay: the text is absent at time 0 and there by 0.1 s, while the wordmark
    // doesn't wait.
    void readyEntrance()
    {
        ViewRig rig;
        auto flow = rig.flow(5);
        QmlFixture view("import Zarn.Onboarding\nReadyPage { width: 452; height: 470 }",
                        QVariantMap{{"flow", QVariant::fromValue(flow.get())}});
        QVERIFY2(view.isReady(), view.errors());
        QVERIFY(shown(view.find("wordmark")));
        QVERIFY(!shown(view.find("readyText")));
        rig.advance(0.1);
        QVERIFY(shown(view.find("readyText")));
    }

    // This desktop has no scripting of applications: that row shows why, with no button, and does
    // not count for "Tout autoriser".
    void permissionRows()
    {
        ViewRig rig;
        // The answers are set before flow() builds the centre. Input is granted, automation is
        // unavailable with a reason, the three personal stores are refused, and full disk access
        // is left as the probe has it, so the rows take all four branches below.
        rig.probe->reasons[int(PermissionFacility::Automation)] = QStringLiteral("Pas de pilotage ici.");
        rig.probe->automation = AutomationAnswer::Unavailable;
        rig.probe->input = InputAccess::Granted;
        for (auto store : {PersonalStore::Contacts, PersonalStore::Events, PersonalStore::Reminders})
            rig.probe->statuses[int(store)] = AccessStatus::Denied;
        auto flow = rig.flow(4);
        auto view = rig.view(*flow);
        QVERIFY2(view->isReady(), view->errors());
        QCoreApplication::processEvents();
        QTRY_COMPARE(named(*view, "permissionRow").size(), 6);
        // Nothing here can still be asked for, so there is no button for all; requestAllButton()
        // below covers the probe with its answers untouched.
        QVERIFY(!view->find("requestAllButton")->isVisible());
        for (QQuickItem* row : named(*view, "permissionRow")) {
            const QString id = row->property("itemId").toString();
            const bool granted = row->property("itemGranted").toBool();
            auto* button = row->findChild<QQuickItem*>("rowButton");
            auto* hint = row->findChild<QQuickItem*>("rowHint");
            auto* detail = row->findChild<QQuickItem*>("rowDetail");
            // Granted is tested first and overrides the rest: no button and no hint, whatever the
            // row's id.
            if (granted) {
                QVERIFY2(!button->isVisible(), qPrintable(id));
                QVERIFY(!hint->isVisible());
                QCOMPARE(detail->property("text").toString(), QStringLiteral("Accordé."));
            } else if (id == QLatin1String("automation") && !row->property("unavailableReason").toString().isEmpty()) {
                QVERIFY(!button->isVisible());
                QCOMPARE(hint->property("text").toString(), QStringLiteral("Pas de pilotage ici."));
            } else if (id == QLatin1String("fullDisk")) {
                // The button has the same title as on a refused row, so the start of the hint is
                // what tells the two cases apart.
                QVERIFY(button->isVisible());
                QCOMPARE(button->property("title").toString(), QStringLiteral("Ouvrir"));
                QVERIFY(hint->property("text").toString().startsWith("Dans la fenêtre"));
            } else {
                // Refused once: only the settings can change it now.
                QVERIFY2(button->isVisible(), qPrintable(id));
                QCOMPARE(button->property("title").toString(), QStringLiteral("Ouvrir"));
                QVERIFY(hint->property("text").toString().startsWith("Le système a déjà"));
            }
        }
    }

    // The counterpart of permissionRows(): with the probe's own answers, something is left to ask
    // for and the button appears.
    void requestAllButton()
    {
        ViewRig rig;
        auto flow = rig.flow(4);
        auto view = rig.view(*flow);
        QVERIFY2(view->isReady(), view->errors());
        QQuickItem* button = view->find("requestAllButton");
        QTRY_VERIFY(button->isVisible());
        QCOMPARE(button->property("title").toString(), QStringLiteral("Tout autoriser"));
        QCOMPARE(button->width(), 190.0);
    }

    // The demo's pointer is a pointer arrow, drawn (the font has none; a navigation arrow stood in).
    void gestureStageDrawsAPointer()
    {
        ViewRig rig;
        auto flow = rig.flow(3);
        auto view = rig.view(*flow);
        QVERIFY2(view->isReady(), view->errors());
        QQuickItem* cursor = nullptr;
        // The search is inside the condition so that it is repeated at each try; the last result
        // stays in `cursor` for the checks that follow.
        QTRY_VERIFY((cursor = view->find("demoCursor")) && cursor->isVisible());
        int drawn = 0;
        for (QQuickItem* item : cursor->findChildren<QQuickItem*>(QStringLiteral("symbolDrawing")))
            drawn += item->property("active").toBool() ? 1 : 0;
        QCOMPARE(drawn, 2); // the arrow and its shadow
        // Takes the demo 1.2 s on in fake time, then lets the window come to rest before the
        // picture. The result of that wait is dropped on purpose: only a picture that can't be
        // kept fails the test.
        rig.advance(1.2);
        std::ignore = waitUntilStill(view->window());
        QVERIFY(keepViewPicture(*view, QStringLiteral("onboarding-gesture.png")));
    }

    // A desktop that can't place the panel at its edge: the gesture's page says so under the
    // gesture, and says nothing where the session is served whole.
    void gesturePageSaysWhatTheSessionCantDo()
    {
        // One round without a note and one with it, each on a fresh rig. The row exists in both,
        // so visibility is what is compared.
        for (const QString& note : {QString(), QStringLiteral("Pousser le curseur n'y fait rien : le menu ouvre le panneau.")}) {
            ViewRig rig;
            auto flow = rig.flow(3, note);
            auto view = rig.view(*flow);
            QVERIFY2(view->isReady(), view->errors());
            QQuickItem* row = nullptr;
            QTRY_VERIFY(row = view->find("sessionNote"));
            QCOMPARE(row->isVisible(), !note.isEmpty());
            if (note.isEmpty())
                continue;
            // Looks through all the descendants for the exact text, so the test doesn't depend on
            // which item inside the row carries it.
            bool said = false;
            for (QQuickItem* item : row->findChildren<QQuickItem*>())
                said = said || item->property("text").toString() == note;
            QVERIFY(said);
            rig.advance(1.2);
            std::ignore = waitUntilStill(view->window());
            // A file name of its own, so that this picture doesn't replace the one from the test
            // above.
            QVERIFY(keepViewPicture(*view, QStringLiteral("onboarding-gesture-session-note.png")));
        }
    }
};

QTEST_MAIN(ViewsTest)
#include "tst_views.moc"
