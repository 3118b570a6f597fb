// The lamp's page, offscreen: the caption and the status row for every status, the remedy acting
// on the status of the moment, the switch, the page's poll; a picture of each state kept.
#include "modules/lamp/SignalsModule.h"
#include "platform/Clock.h"
#include "services/SignalLamp.h"
#include "support/FakeKeystrokes.h"
#include "support/QmlFixture.h"
#include "support/RecordingLamp.h"
#include "support/Screenshots.h"
#include "support/TestDefaults.h"

#include <QDir>
#include <QQuickItem>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

// Loads the lamp's page over a real SignalLamp and SignalsModule, while the clock, the light, the
// keystrokes, the access probe and the relaunch come from LampRig. A test sets the rig's fields it
// needs before switching the lamp on, so the lamp meets those answers when it asks for them. What
// the page shows is then read from items found by name. The last test loads no page and drives the
// module directly. Every test, and every data row, builds its own rig.
const QUrl kPage(QStringLiteral("qrc:/qt/qml/Zarn/Lamp/SignalsDetail.qml"));

// Members are destroyed in reverse order, so the module goes before the lamp it was built over,
// and the lamp before the clock and the defaults it was given. The lamp's callbacks capture
// `this`, so a rig has to stay where it was built.
struct LampRig {
    ManualClock clock;
    TestDefaults defaults;
    InputAccess access = InputAccess::Granted;
    // Shared with the fake keystrokes, so a test can still change the answer after they were made.
    std::shared_ptr<bool> canArm = std::make_shared<bool>(true);
    bool led = true;
    bool refused = false;
    int relaunches = 0;
    int probes = 0;
    // Not owned: points to the hardware last made for the lamp, null until the lamp asks for some,
    // and good only while the lamp keeps it.
    RecordingLampHardware* light = nullptr;
    std::unique_ptr<SignalLamp> lamp;
    std::unique_ptr<SignalsModule> module;
    LampRig()
    {
        lamp = std::make_unique<SignalLamp>(SignalLamp::Dependencies{
            .clock = clock,
            .defaults = defaults.get(),
            .makeHardware =
                [this] {
                    auto hardware = std::make_unique<RecordingLampHardware>(clock);
                    // Copied when the hardware is made: changing the rig's led or refused later
                    // doesn't reach a light the lamp already holds.
                    hardware->led = led;
                    hardware->refused = refused;
                    hardware->why = refused ? QStringLiteral("Les claviers refusent Zarn+ (groupe « input »).") : QString();
                    // Taken before the move below, which leaves `hardware` null.
                    light = hardware.get();
                    return std::unique_ptr<LampHardware>(std::move(hardware));
                },
            .makeKeystrokes = [this] { return std::make_unique<FakeKeystrokes>(canArm); },
            .accessProbe =
                [this] {
                    ++probes;
                    return access;
                },
            .relaunchApp = [this] { ++relaunches; },
            .observesSystem = false,
        });
        module = std::make_unique<SignalsModule>(*lamp);
    }
};

// A missing item reads as "(none)" and an item with an empty text as "", so the two can't be
// confused. The data table uses the same word where no status row is expected.
QString textOf(QmlFixture& view, const char* name)
{
    QQuickItem* item = view.find(QString::fromLatin1(name));
    return item ? item->property("text").toString() : QStringLiteral("(none)");
}

} // namespace

class TestLampViews : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this first, then calls thePageForEveryStatus once per row. The values streamed
    // into a row must follow the order of the columns. With canArm false, the access picks the
    // status: Granted gives "needsRelaunch", Unknown "askAccess", Denied "grantAccess". "noLED"
    // and "ledRefused" differ only in refused.
    void thePageForEveryStatus_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<InputAccess>("access");
        QTest::addColumn<bool>("canArm");
        QTest::addColumn<bool>("led");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("message"); // "(none)": no status row
        QTest::addColumn<QString>("remedy");
        const auto G = InputAccess::Granted;
        QTest::newRow("off") << false << G << true << true << false << "En sommeil" << "(none)" << "";
        QTest::newRow("ready") << true << G << true << true << false << "La frappe éclaire"
                               << "Prêt : la LED répond à chaque touche." << "";
        QTest::newRow("noLED") << true << G << true << false << false << "La frappe éclaire"
                               << "Aucune lampe trouvée sur cet ordinateur : clavier sans témoin, ou session distante."
                               << "";
        QTest::newRow("needsRelaunch") << true << G << false << true << false << "En attente"
                                       << "Autorisation accordée : le système l'applique au prochain lancement de Zarn+."
                                       << "Relancer";
        QTest::newRow("askAccess") << true << InputAccess::Unknown << false << true << false << "En attente"
                                   << "Le phare a besoin de l'autorisation « Surveillance de l'entrée »." << "Autoriser";
        QTest::newRow("grantAccess") << true << InputAccess::Denied << false << true << false << "En attente"
                                     << "Le serveur X refuse l'écoute du clavier à Zarn+ : la surveillance de l'entrée "
                                        "n'est pas accordée."
                                     << "";
        // Heard, but the keyboards refused to open: the back end's reason, and no relaunch offered
        // (none would help). It used to read as a keyboard without a lamp.
        QTest::newRow("ledRefused") << true << G << true << false << true << "En attente"
                                    << "Les claviers refusent Zarn+ (groupe « input »)." << "";
    }
    void thePageForEveryStatus()
    {
        QFETCH(bool, on);
        QFETCH(InputAccess, access);
        QFETCH(bool, canArm);
        QFETCH(bool, led);
        QFETCH(bool, refused);
        QFETCH(QString, message);
        QFETCH(QString, remedy);
        LampRig rig;
        rig.access = access;
        *rig.canArm = canArm;
        rig.led = led;
        rig.refused = refused;
        rig.lamp->setEnabled(on);
        QmlFixture view(kPage, {{"module", QVariant::fromValue(rig.module.get())}});
        QVERIFY2(view.isReady(), view.errors());
        view.root()->setSize({500, 168});
        view.window().resize(500, 168);
        // QTEST compares with the current row's "caption" column by itself, which is why caption
        // has no QFETCH above.
        QTEST(textOf(view, "lampCaption"), "caption");
        QTRY_COMPARE(textOf(view, "statusMessage"), message);
        if (message != QLatin1String("(none)")) {
            QQuickItem* remedyItem = view.find(QStringLiteral("remedy"));
            // The status row keeps its remedy item even with nothing to offer, only hidden:
            // "noLED" expects it invisible, "needsRelaunch" visible.
            QCOMPARE(remedyItem->isVisible(), !remedy.isEmpty());
        }
        QCOMPARE(view.find(QStringLiteral("lampSwitch"))->property("isOn").toBool(), on);
        const QString folder = screenshotFolder();
        view.window().setColor(QColor(22, 22, 24));
        QTest::qWait(300);
        // The row's name becomes part of the file name, "ready" giving phare-ready.png, so a new
        // row needs a unique name that is usable in a path.
        QVERIFY(view.window().grabWindow().save(folder + QStringLiteral("/phare-") + QString::fromLatin1(QTest::currentDataTag())
                                                + QStringLiteral(".png")));
    }

    // canArm false with the rig's default access, Granted, gives "needsRelaunch", whose remedy is
    // the relaunch counted here. The click covers the way from the page to relaunchApp; resolve is
    // then called directly, once the status has changed.
    void theRemedyActsOnTheStatusOfTheClick()
    {
        LampRig rig;
        *rig.canArm = false;
        rig.lamp->setEnabled(true);
        QmlFixture view(kPage, {{"module", QVariant::fromValue(rig.module.get())}});
        QVERIFY2(view.isReady(), view.errors());
        view.root()->setSize({500, 168});
        view.window().resize(500, 168);
        QTRY_VERIFY(view.find(QStringLiteral("statusRow")));
        QQuickItem* row = view.find(QStringLiteral("statusRow"));
        // The point is in the row's own coordinates, 20 pixels in from the right edge at half
        // height, then mapped to the scene. It depends on the row's width, so the page is sized
        // first.
        QTest::mouseClick(&view.window(), Qt::LeftButton, {},
                          row->mapToScene(QPointF(row->width() - 20, row->height() / 2)).toPoint());
        QCOMPARE(rig.relaunches, 1);
        // Ready by the time of the click: the remedy does nothing.
        *rig.canArm = true;
        // The lamp looks again before resolve, so the remedy meets the new answer and not the one
        // the page was loaded with.
        rig.lamp->refresh(true);
        rig.lamp->resolve();
        QCOMPARE(rig.relaunches, 1);
    }

    // The manual clock stands still between steps, so the glow is checked without racing a real
    // timer. The count staying at 1 after the second toggle shows that switching off doesn't
    // flash.
    void theSwitchAnswersWithAFlash()
    {
        LampRig rig;
        rig.module->toggle(true);
        QVERIFY(rig.lamp->isEnabled());
        QVERIFY(rig.lamp->isGlowing());
        QCOMPARE(rig.light->flashes(), 1);
        rig.clock.advance(35ms);
        rig.module->toggle(false);
        QVERIFY(!rig.lamp->isEnabled());
        QCOMPARE(rig.light->flashes(), 1);
        // Waiting for the access: switched on without a flash.
        LampRig waiting;
        waiting.access = InputAccess::Denied;
        *waiting.canArm = false;
        waiting.module->toggle(true);
        QVERIFY(waiting.lamp->isEnabled());
        QVERIFY(!waiting.lamp->isGlowing());
        // Each reveal refreshes a lamp that is on.
        const int before = waiting.probes;
        // Compared as a difference, since switching on may have probed already: this call must add
        // exactly one.
        waiting.module->activate();
        QCOMPARE(waiting.probes - before, 1);
    }
};

QTEST_MAIN(TestLampViews)
#include "tst_lampviews.moc"
