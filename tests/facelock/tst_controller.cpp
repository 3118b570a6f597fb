#include "FaceLockFakes.h"
#include "facelock/FaceAnalyzer.h"
#include "facelock/FaceLockController.h"
#include "facelock/FaceVault.h"
#include "platform/Defaults.h"
#include "platform/EnergyEvents.h"
#include "support/FacePhotos.h"
#include "support/FakeEnergyEvents.h"
#include "support/PrivateSession.h"
#include "support/TestDefaults.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace zarn;
using zarn::test::FakeEnergyEvents;
using zarn::test::FakeFaceCamera;
using zarn::test::FakePasswordGate;
using zarn::test::TestDefaults;
using Kind = FaceLockPhaseKind;
using Status = FaceEnrollmentStatuses::Status;
using Event = FaceLockEvent::Kind;

Q_DECLARE_METATYPE(zarn::FaceSignature)

namespace {

FaceSignature sig(std::vector<float> values) { return FaceSignature{std::move(values)}; }

// The template of every stored profile: one signature on the first axis, threshold 0.25. Its
// ratios are distance × 4.
const FaceSignature kAxis = sig({1, 0, 0});
// Ratio 0.4: decided at once, and new enough to be learned.
const FaceSignature kMatch = sig({1, 0.1f, 0});
// Ratio 1.2: no decision, but a near miss the password may vouch for.
const FaceSignature kNear = sig({1, 0.3f, 0});
// Ratio 1.6: no near miss.
const FaceSignature kFar = sig({1, 0.4f, 0});

FaceProfile storedProfile(int number)
{
    FaceProfile p;
    p.id = QUuid::createUuid();
    p.name = FaceProfile::defaultName(number);
    p.createdAt = QDateTime(QDate(2026, 1, number), QTime(9, 0), Qt::UTC);
    p.faceTemplate.revision = FaceAnalyzer::kRevision;
    p.faceTemplate.signatures = {kAxis};
    p.faceTemplate.threshold = 0.25f;
    p.faceTemplate.createdAt = p.createdAt;
    return p;
}

FaceReading faceWith(const FaceSignature& signature)
{
    return FaceReading{std::nullopt, FaceVector{0, 0}, signature, 0};
}

// Vault files whose removals and writes can be made to fail.
class FailingFiles final : public FaceVaultFiles {
public:
    bool failRemove = false;
    bool failWrite = false;
    std::expected<void, QString> remove(const QString& path) const override
    {
        if (failRemove)
            return std::unexpected(QStringLiteral("refused"));
        return FaceVaultFiles::remove(path);
    }
    std::expected<void, QString> writeAtomically(const QString& path, const QByteArray& bytes) const override
    {
        if (failWrite)
            return std::unexpected(QStringLiteral("refused"));
        return FaceVaultFiles::writeAtomically(path, bytes);
    }
};

// A controller on fakes, a temporary vault and fake time. The lock and the profiles are stored
// before the controller is made, as a launch finds them.
struct Rig {
    ManualClock clock;
    TestDefaults defaults;
    QTemporaryDir folder;
    std::shared_ptr<FailingFiles> files = std::make_shared<FailingFiles>();
    FakeFaceCamera camera;
    FakePasswordGate gate;
    FakeEnergyEvents workspace;
    std::function<QPointF()> pointer = [] { return QPointF(200, 200); };
    QStringList traceLines;
    std::unique_ptr<FaceLockController> controller;

    explicit Rig(bool enabled = true, int profiles = 1, FaceRelockDelay delay = FaceRelockDelay::OneMinute,
                 EnergyEvents* events = nullptr, const std::function<void(FaceProfileStore&)>& adjust = {})
    {
        FaceProfileStore store;
        for (int i = 1; i <= profiles; ++i)
            store.profiles.push_back(storedProfile(i));
        if (adjust)
            adjust(store);
        if (profiles && !vault().save(store))
            qFatal("the test's profiles could not be stored");
        FaceLockSettings settings;
        settings.isEnabled = enabled;
        settings.relockDelay = delay;
        FaceLockSettings::save(settings, *defaults);
        controller = std::make_unique<FaceLockController>(FaceLockController::Dependencies{
            .clock = clock,
            .defaults = *defaults,
            .vault = FaceVault(folder.path(), files, [this](const QString& l) { traceLines << l; }),
            .capture = camera,
            .password = gate,
            .pointer = [this] { return pointer(); },
            .workspace = events ? events : &workspace,
            .trace = [this](const QString& l) { traceLines << l; },
        });
    }

    FaceLockController& operator*() { return *controller; }
    FaceLockController* operator->() { return controller.get(); }
    FaceVault vault() const { return FaceVault(folder.path()); }
    Kind kind() const { return controller->phase().kind; }

    // Shown panel, one lock view, pointer at rest: the scan starts after one intent step.
    void startScan()
    {
        controller->setPanelRevealed(true);
        controller->beginViewing();
        clock.advance(30ms);
    }
    void scanRunning()
    {
        startScan();
        camera.reportStart({});
    }
    void answer(bool accepted)
    {
        gate.answer(accepted);
        QCoreApplication::processEvents();
    }
    // Readings that take an enrolment through its plan: three still frontal frames, then `sectors`
    // of the eight directions of the turn; short of eight, the turn goes on until 18 s end it.
    void completeEnrollment(int sectors = FaceEnrollmentPlan::kSectors)
    {
        for (float a : {0.3f, 0.31f, 0.32f}) {
            camera.read(faceWith(FaceSignature::normalized({a, 1 - a, 0.5f})));
            clock.advance(260ms);
        }
        for (int k = 0; k < sectors; ++k) {
            const double angle = k * 45 * std::numbers::pi / 180;
            FaceReading turned = faceWith(FaceSignature::normalized({0.1f * float(k), 0.9f, 0.2f}));
            turned.direction = FaceVector{1.2 * std::cos(angle) * FaceEnrollmentPlan::turnScale.x,
                                          1.2 * std::sin(angle) * FaceEnrollmentPlan::turnScale.y};
            camera.read(turned);
            clock.advance(100ms);
        }
        if (sectors < FaceEnrollmentPlan::kSectors) {
            clock.advance(18s);
            camera.read(faceWith(FaceSignature::normalized({0.3f, 0.7f, 0.5f})));
        }
    }
};

// logind's manager as far as the energy events ask it.
class FakeLogin1 : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public slots:
    QDBusObjectPath GetSessionByPID(uint) { return QDBusObjectPath(QStringLiteral("/org/freedesktop/login1/session/_1")); }
};

} // namespace

class TestFaceLockController : public QObject {
    Q_OBJECT

private slots:
    // --- Scan and unlock ---

    void noScanWithoutALock_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("unlockedFirst");
        QTest::newRow("lock off") << false << false;
        QTest::newRow("unlocked") << true << true;
    }
    void noScanWithoutALock()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, unlockedFirst);
        Rig rig(enabled);
        if (unlockedFirst) {
            rig.scanRunning();
            rig.camera.read(faceWith(kMatch));
            rig.clock.advance(1s);
            QCOMPARE(rig.kind(), Kind::Unlocked);
            rig->endViewing();
            rig.camera.calls.clear();
        }
        rig->setPanelRevealed(true);
        rig->beginViewing();
        rig.clock.advance(3s);
        QCOMPARE(rig.kind(), Kind::Unlocked);
        QCOMPARE(rig.camera.count("start scan"), 0);
        QVERIFY(!rig->isPanelLocked());
    }

    void viewersCountTheLockViews()
    {
        Rig rig;
        QVERIFY(rig->isPanelLocked());
        rig.scanRunning();
        rig->beginViewing();
        rig.clock.advance(100ms);
        QCOMPARE(rig.camera.count("start scan"), 1);
        rig->endViewing();
        QCOMPARE(rig.kind(), Kind::Scanning);
        rig->endViewing();
        QCOMPARE(rig.kind(), Kind::Locked);
        QCOMPARE(rig.camera.calls.last(), QStringLiteral("stop"));
        // Below zero there is nothing to count, but the dismissal is still sent.
        QSignalSpy phase(rig.controller.get(), &FaceLockController::phaseChanged);
        rig->endViewing();
        QCOMPARE(rig->viewers(), 0);
        QCOMPARE(phase.count(), 1);
        // The next lock view asks for a scan again.
        rig->beginViewing();
        rig.clock.advance(30ms);
        QCOMPARE(rig.camera.count("start scan"), 2);
    }

    void scanWaitsForThePointerToSettle_data()
    {
        QTest::addColumn<bool>("moving");
        QTest::addColumn<int>("startsAtMs");
        // 30 points per step: the intent gives up waiting at its first step past 0.5 s.
        QTest::newRow("moving") << true << 510;
        QTest::newRow("at rest") << false << 30;
    }
    void scanWaitsForThePointerToSettle()
    {
        QFETCH(bool, moving);
        QFETCH(int, startsAtMs);
        Rig rig;
        if (moving)
            rig.pointer = [&rig] { return QPointF(toSeconds(rig.clock.now()) * 1000, 0); };
        rig->setPanelRevealed(true);
        rig->beginViewing();
        QVERIFY(rig.camera.calls.contains("prepare"));
        rig.clock.advance(std::chrono::milliseconds(startsAtMs - 1));
        QCOMPARE(rig.kind(), Kind::Locked);
        rig.clock.advance(1ms);
        QCOMPARE(rig.kind(), Kind::Scanning);
        QCOMPARE(rig.camera.count("start scan"), 1);
        QCOMPARE(rig->trace()->origin, rig.clock.now() - std::chrono::milliseconds(startsAtMs));
    }

    void sleepDuringTheIntentThenWake()
    {
        Rig rig;
        rig->setPanelRevealed(true);
        rig->beginViewing();
        rig.clock.advance(10ms);
        emit rig.workspace.screensDidSleep();
        rig.clock.advance(1s);
        QCOMPARE(rig.kind(), Kind::Locked);
        QCOMPARE(rig.camera.count("start scan"), 0);
        // Asked while asleep: nothing.
        rig->requestScan();
        rig.clock.advance(1s);
        QCOMPARE(rig.camera.count("start scan"), 0);
        emit rig.workspace.sessionDidBecomeActive();
        rig.clock.advance(30ms);
        QCOMPARE(rig.kind(), Kind::Scanning);
        QCOMPARE(rig.camera.count("start scan"), 1);
    }

    void recognitionWhileHidingArmsTheRelock()
    {
        Rig rig;
        rig.scanRunning();
        QSignalSpy store(rig.controller.get(), &FaceLockController::storeChanged);
        rig.camera.read(faceWith(kMatch));
        QCOMPARE(rig.kind(), Kind::Success);
        QCOMPARE(rig->phase().profile, std::optional(FaceProfile::defaultName(1)));
        QCOMPARE(rig->lastTrace()->outcome, std::optional(QStringLiteral("reconnu « %1 »").arg(FaceProfile::defaultName(1))));
        // The decisive frame was learned, in memory only.
        QCOMPARE(store.count(), 1);
        QVERIFY(rig->hasUnsavedLearning());
        rig.clock.advance(100ms);
        QCOMPARE(rig.kind(), Kind::Success);
        rig->setPanelRevealed(false);
        QCOMPARE(rig.kind(), Kind::Unlocked);
        QCOMPARE(rig->relockDeadline(), std::optional(rig.clock.now() + 60s));
        // The success hold ending later re-arms it from its own end.
        rig.clock.advance(460ms);
        QCOMPARE(rig.kind(), Kind::Unlocked);
        QCOMPARE(rig->relockDeadline(), std::optional(rig.clock.now() + 60s));
        rig.clock.advance(60s);
        QCOMPARE(rig.kind(), Kind::Locked);
        QCOMPARE(rig->relockDeadline(), std::nullopt);
    }

    void relockDelayCountsFromTheHide_data()
    {
        QTest::addColumn<FaceRelockDelay>("delay");
        QTest::addColumn<int>("shownAfterSeconds");
        QTest::addColumn<bool>("locked");
        QTest::newRow("five minutes, back at 4") << FaceRelockDelay::FiveMinutes << 240 << false;
        QTest::newRow("five minutes, back at 5") << FaceRelockDelay::FiveMinutes << 300 << true;
        // Even at once, a hide and show within 0.54 s keeps the unlock.
        QTest::newRow("immediately, back at 0") << FaceRelockDelay::Immediately << 0 << false;
        QTest::newRow("immediately, back at 1") << FaceRelockDelay::Immediately << 1 << true;
    }
    void relockDelayCountsFromTheHide()
    {
        QFETCH(FaceRelockDelay, delay);
        QFETCH(int, shownAfterSeconds);
        QFETCH(bool, locked);
        Rig rig(true, 1, delay);
        rig.scanRunning();
        rig.camera.read(faceWith(kMatch));
        rig.clock.advance(1s);
        rig->endViewing();
        rig->setPanelRevealed(false);
        rig.clock.advance(std::chrono::seconds(shownAfterSeconds));
        rig->setPanelRevealed(true);
        QCOMPARE(rig.kind(), locked ? Kind::Locked : Kind::Unlocked);
        QCOMPARE(rig->relockDeadline(), std::nullopt);
        if (locked) {
            rig->beginViewing();
            rig.clock.advance(30ms);
            QCOMPARE(rig.kind(), Kind::Scanning);
        }
    }

    void relockAndSleepLeaveThePromptAlone()
    {
        Rig rig(true, 1, FaceRelockDelay::Immediately);
        rig.scanRunning();
        rig.camera.read(faceWith(kMatch));
        rig.clock.advance(1s);
        rig->endViewing();
        rig->setPanelRevealed(false);
        QCOMPARE(rig->relockDeadline(), std::optional(rig.clock.now() + 540ms));
        // Locked another way while the relock is still pending, then the password is asked.
        rig->send(FaceLockEvent::of(Event::Relock));
        rig->usePassword();
        QCOMPARE(rig.kind(), Kind::Authenticating);
        QVERIFY(rig->isAuthenticatingOrEnrolling());
        rig.clock.advance(1s);
        emit rig.workspace.screensDidSleep();
        rig->setPanelRevealed(false);
        QCOMPARE(rig.kind(), Kind::Authenticating);
        QCOMPARE(rig.gate.reasons.size(), 1);
        rig.answer(true);
        QCOMPARE(rig.kind(), Kind::Success);
    }

    // Lids lowered over a held-out person's open eyes past the fitted contour show only skin, and
    // the fixed limits pass them; the owner's own open eyes, kept by a real enrolment of another
    // photo of the same person, refuse them as shut eyes, frame after frame, and the trace counts
    // them. The same photo with its eyes open still unlocks at once. A profile stored before
    // enrolments kept their eyes lets the lids in as before.
    void shutLidsAreJudgedBesideTheOwnersOpenEyes_data()
    {
        QTest::addColumn<bool>("keptEyes");
        QTest::newRow("an enrolment that kept its eyes") << true;
        QTest::newRow("a profile stored before") << false;
    }
    void shutLidsAreJudgedBesideTheOwnersOpenEyes()
    {
        QFETCH(bool, keptEyes);
        auto made = FaceAnalyzer::create();
        QVERIFY2(made.has_value(), qPrintable(made ? QString() : made.error()));
        FaceAnalyzer& analyzer = **made;
        // John Simm's photos are held out of every number of the eyes' limits.
        const std::vector<test::PersonPhotos> people = test::peoplePhotos();
        QVERIFY(people.size() == 5 && people[4].paths.size() == 11);
        const QImage owner = test::photoFrame(test::loadPhoto(people[4].paths[2]), 1.0);
        const QImage other = test::photoFrame(test::loadPhoto(people[4].paths[9]), 1.0);

        // The enrolment as the camera feeds it: three frontal frames of the photo, then the head
        // turned through the eight directions.
        Rig enrolling(false, 0);
        enrolling->setPanelRevealed(true);
        enrolling->startEnrollment();
        enrolling.camera.reportStart({});
        const FaceReading front = analyzer.analyze(owner, FaceQualityGates::enrollment());
        QVERIFY(!front.issue && front.signature && front.eyes);
        for (int i = 0; i < FaceEnrollmentPlan::kFrontalSamples; ++i) {
            enrolling.camera.read(front);
            enrolling.clock.advance(260ms);
        }
        for (int k = 0; k < FaceEnrollmentPlan::kSectors; ++k) {
            const double angle = k * 45 * std::numbers::pi / 180;
            FaceReading turned = front;
            turned.direction = FaceVector{front.direction->x + 1.2 * std::cos(angle) * FaceEnrollmentPlan::turnScale.x,
                                          front.direction->y + 1.2 * std::sin(angle) * FaceEnrollmentPlan::turnScale.y};
            enrolling.camera.read(turned);
            enrolling.clock.advance(100ms);
        }
        QCOMPARE(enrolling->enrollment()->status, Status::Done);
        FaceProfile profile = enrolling.vault().load().profiles.at(0);
        QCOMPARE(profile.faceTemplate.openEyes, front.eyes);
        if (!keptEyes)
            profile.faceTemplate.openEyes.reset();

        Rig rig(true, 1, FaceRelockDelay::Immediately, nullptr, [&](FaceProfileStore& store) { store.profiles = {profile}; });
        const FaceLandmarks marks = analyzer.inspect(other, FaceQualityGates::scan()).landmarks;
        const FaceReading lids = analyzer.analyze(test::withLoweredLids(other, marks, 1.0, 0.1), FaceQualityGates::scan());
        QVERIFY2(!lids.issue, "the fixed limits refuse the lids by themselves");
        rig.scanRunning();
        rig.camera.read(lids);
        if (!keptEyes) {
            QCOMPARE(rig.kind(), Kind::Success);
            QCOMPARE(rig->lastTrace()->shutEyesFrames, 0);
            return;
        }
        for (int i = 1; i < 5; ++i) {
            rig.clock.advance(200ms);
            rig.camera.read(lids);
        }
        QCOMPARE(rig.kind(), Kind::Scanning);
        QCOMPARE(rig->trace()->shutEyesFrames, 5);
        // Shut eyes are no near miss for the password to vouch for either.
        rig.clock.advance(2s);
        QCOMPARE(rig->phase(), FaceLockPhase::failure(FaceScanFailure::NoMatch));
        QCOMPARE(rig->lastTrace()->shutEyesFrames, 5);
        QVERIFY(!rig->lastTrace()->steps.contains(FaceUnlockTrace::Step::FirstSignature));

        rig->retryScan();
        rig.camera.reportStart({});
        rig.camera.read(analyzer.analyze(other, FaceQualityGates::scan()));
        QCOMPARE(rig.kind(), Kind::Success);
        QCOMPARE(rig->lastTrace()->shutEyesFrames, 0);
    }

    void lockWithoutProfiles()
    {
        // The profiles file went away while the settings kept the lock on.
        Rig rig(true, 0);
        QCOMPARE(rig.kind(), Kind::Locked);
        rig.startScan();
        QCOMPARE(rig->phase(), FaceLockPhase::failure(FaceScanFailure::NotEnrolled));
        QCOMPARE(rig.camera.count("start scan"), 0);
        rig->retryScan();
        QCOMPARE(rig->phase(), FaceLockPhase::failure(FaceScanFailure::NotEnrolled));
        // The password still opens the content.
        rig->usePassword();
        rig.answer(true);
        rig.clock.advance(560ms);
        QCOMPARE(rig.kind(), Kind::Unlocked);
    }

    // A profile of the older kind of print matches no face: it doesn't turn the lock on, and a lock
    // left on over it says why it can't recognise instead of "no match" at every scan, offering the
    // password alone. An enrolment of the current kind turns it on again.
    void outdatedProfilesCannotLock()
    {
        const auto outdated = [](FaceProfileStore& store) { store.profiles.front().faceTemplate.revision = 1; };
        Rig off(false, 1, FaceRelockDelay::OneMinute, nullptr, outdated);
        QCOMPARE(off->profileCount(), 1);
        QCOMPARE(off->usableProfileCount(), 0);
        off->setEnabled(true);
        QVERIFY(!off->isLockEnabled());
        QVERIFY(!FaceLockSettings::load(*off.defaults).isEnabled);
        QCOMPARE(off.camera.count("prewarm"), 0);

        Rig on(true, 1, FaceRelockDelay::OneMinute, nullptr, outdated);
        QCOMPARE(on.camera.count("prewarm"), 0);
        on.startScan();
        QCOMPARE(on->phase(), FaceLockPhase::failure(FaceScanFailure::Outdated));
        QCOMPARE(on.camera.count("start scan"), 0);
        QVERIFY(!isRetryable(FaceScanFailure::Outdated));
        on->usePassword();
        on.answer(true);
        on.clock.advance(560ms);
        QCOMPARE(on.kind(), Kind::Unlocked);

        // Enrolled again, the profile counts.
        off->addAppearance(off->store().profiles.front().id.toString(QUuid::WithoutBraces));
        off.camera.reportStart({});
        off.completeEnrollment();
        QCOMPARE(off->usableProfileCount(), 1);
        off->setEnabled(true);
        QVERIFY(off->isLockEnabled());
    }

    void cameraFailures_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<FaceLockPhase>("phase");
        QTest::newRow("reports running at 2.5 s") << "late" << FaceLockPhase::failure(FaceScanFailure::Camera);
        QTest::newRow("refused while starting") << "denied at start" << FaceLockPhase::failure(FaceScanFailure::CameraDenied);
        QTest::newRow("unavailable") << "unavailable" << FaceLockPhase::failure(FaceScanFailure::Camera);
        QTest::newRow("access withdrawn") << "not authorized" << FaceLockPhase::failure(FaceScanFailure::CameraDenied);
        QTest::newRow("no face in 2 s") << "no face" << FaceLockPhase::failure(FaceScanFailure::NoFace);
        QTest::newRow("a face, unmatched in 2 s") << "no match" << FaceLockPhase::failure(FaceScanFailure::NoMatch);
        QTest::newRow("a small face, unmatched") << "small face" << FaceLockPhase::failure(FaceScanFailure::NoMatch);
    }
    void cameraFailures()
    {
        QFETCH(QString, script);
        QFETCH(FaceLockPhase, phase);
        Rig rig;
        if (script == "denied at start")
            rig.camera.answerAtStart = std::unexpected(FaceCameraFailure{FaceCameraError::Denied, {}});
        if (script == "not authorized")
            rig.camera.authorization = FaceCameraAuthorization::Denied;
        rig.startScan();
        if (script == "late") {
            rig.clock.advance(2500ms);
            rig.camera.reportStart({});
            rig.camera.read(faceWith(kMatch));
        } else if (script == "unavailable") {
            rig.camera.reportStart(std::unexpected(FaceCameraFailure{FaceCameraError::Unavailable, "none"}));
        } else if (script == "no face" || script == "no match" || script == "small face") {
            rig.clock.advance(1900ms); // the camera's deadline is the start's, not this one
            rig.camera.reportStart({});
            if (script == "no match")
                rig.camera.read(faceWith(sig({0, 1, 0})));
            if (script == "small face")
                rig.camera.read(FaceReading::withIssue(FaceReading::Issue::TooSmall));
            rig.camera.read(FaceReading::withIssue(FaceReading::Issue::NoFace));
            rig.clock.advance(1999ms);
            QCOMPARE(rig.kind(), Kind::Scanning);
            rig.clock.advance(1ms);
        }
        QCOMPARE(rig->phase(), phase);
        // Only the camera that said why it did not start has a reason to show.
        QCOMPARE(rig->scanCameraProblem(), script == "unavailable" ? QStringLiteral("none") : QString());
        QVERIFY(!rig->offersPasswordDuringScan());
        QCOMPARE(rig->evidence(), std::nullopt);
        // Refused before the camera was asked: no scan to trace.
        QCOMPARE(rig->lastTrace().has_value(), script != "not authorized");
        QCOMPARE(rig.camera.count("start scan"), script == "not authorized" ? 0 : 1);
        QCOMPARE(rig.camera.count("stop"), 1);
        // The next scan starts without the last one's reason.
        if (script == "unavailable") {
            rig->retryScan();
            QCOMPARE(rig.kind(), Kind::Scanning);
            QCOMPARE(rig->scanCameraProblem(), QString());
        }
    }

    // Revealing the panel right after launch, while the landmark model still loads, used to fail
    // the scan with no face (or the camera) before a single frame could be looked at.
    void scanWaitsForTheModel()
    {
        Rig rig;
        rig.camera.preparing = true;
        rig.startScan();
        rig.clock.advance(7s);
        QCOMPARE(rig.kind(), Kind::Scanning);
        rig.camera.preparing = false;
        rig.camera.reportStart({});
        rig.camera.read(faceWith(kMatch));
        QCOMPARE(rig.kind(), Kind::Success);

        // Once it is loaded, a camera that still does not answer fails as before.
        Rig late;
        late.camera.preparing = true;
        late.startScan();
        late.clock.advance(3s); // the deadline came at 2 s, and waits 2 s more
        late.camera.preparing = false;
        late.clock.advance(999ms);
        QCOMPARE(late.kind(), Kind::Scanning);
        late.clock.advance(1ms);
        QCOMPARE(late->phase(), FaceLockPhase::failure(FaceScanFailure::Camera));
    }

    void progressAndThePasswordOffer()
    {
        Rig rig;
        rig.scanRunning();
        QSignalSpy offers(rig.controller.get(), &FaceLockController::offersPasswordDuringScanChanged);
        rig.camera.read(faceWith(kNear));
        QCOMPARE(rig.kind(), Kind::Scanning);
        QVERIFY(rig->phase().progress > 0);
        rig.clock.advance(999ms);
        QVERIFY(!rig->offersPasswordDuringScan());
        rig.clock.advance(1ms);
        QVERIFY(rig->offersPasswordDuringScan());
        // Dismissed: the offer goes, the near miss is kept for a password.
        rig->endViewing();
        QVERIFY(!rig->offersPasswordDuringScan());
        QCOMPARE(offers.count(), 2);
        QVERIFY(rig->lastNearMiss());
        QCOMPARE(rig->lastTrace()->outcome, std::optional(QStringLiteral("interrompu")));
    }

    void sleepRelocksAndWakeRescans()
    {
        Rig rig;
        rig.scanRunning();
        rig.camera.read(faceWith(kMatch));
        rig.clock.advance(1s);
        QCOMPARE(rig.kind(), Kind::Unlocked);
        emit rig.workspace.screensDidSleep();
        QCOMPARE(rig.kind(), Kind::Locked);
        QVERIFY(rig->isUnwatched());
        emit rig.workspace.screensDidWake();
        rig.clock.advance(30ms);
        QCOMPARE(rig.kind(), Kind::Scanning);
        // Lock off: no more workspace observers, everything open.
        rig->setEnabled(false);
        QVERIFY(!rig->isObservingWorkspace());
        QCOMPARE(rig.kind(), Kind::Unlocked);
        QCOMPARE(rig.camera.calls.last(), QStringLiteral("shutdown"));
        emit rig.workspace.screensDidSleep();
        QVERIFY(!rig->isUnwatched());
    }

    // The real path of a suspend: logind's PrepareForSleep(true) on a bus of the test's own.
    void suspendOverTheBusRelocks()
    {
        zarn::test::PrivateSession session;
        QVERIFY2(session.isValid(), qPrintable(session.errorString()));
        QDBusConnection peers = QDBusConnection::connectToBus(session.address(), QStringLiteral("facelock peers"));
        QDBusConnection bus = QDBusConnection::connectToBus(session.address(), QStringLiteral("facelock events"));
        QVERIFY(peers.isConnected() && bus.isConnected());
        FakeLogin1 login1;
        QVERIFY(peers.registerService(QStringLiteral("org.freedesktop.login1")));
        QVERIFY(peers.registerObject(QStringLiteral("/org/freedesktop/login1"), &login1, QDBusConnection::ExportAllSlots));
        LinuxEnergyEvents events(bus, bus);
        events.start();
        QTest::qWait(100); // the session's own answer first

        Rig rig(true, 1, FaceRelockDelay::OneMinute, &events);
        rig.scanRunning();
        QCOMPARE(rig.kind(), Kind::Scanning);
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                         QStringLiteral("org.freedesktop.login1.Manager"),
                                                         QStringLiteral("PrepareForSleep"));
        signal.setArguments({true});
        QVERIFY(peers.send(signal));
        QTRY_COMPARE(rig.kind(), Kind::Locked);
        QCOMPARE(rig.camera.calls.last(), QStringLiteral("stop"));
        QVERIFY(rig->isUnwatched());
        QCOMPARE(rig->lastTrace()->outcome, std::optional(QStringLiteral("interrompu")));
        // Back from the suspend with the lock view still up: a new scan.
        signal.setArguments({false});
        QVERIFY(peers.send(signal));
        QTRY_VERIFY(!rig->isUnwatched());
        rig.clock.advance(30ms);
        QCOMPARE(rig.kind(), Kind::Scanning);
        events.stop();
    }

    void prewarmsOnlyAnEnrolledLock_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("profiles");
        QTest::addColumn<FaceCameraAuthorization>("authorization");
        QTest::addColumn<bool>("prewarms");
        QTest::newRow("on, enrolled") << true << 1 << FaceCameraAuthorization::Authorized << true;
        QTest::newRow("off") << false << 1 << FaceCameraAuthorization::Authorized << false;
        QTest::newRow("no profile") << true << 0 << FaceCameraAuthorization::Authorized << false;
        QTest::newRow("no access") << true << 1 << FaceCameraAuthorization::NotDetermined << false;
    }
    void prewarmsOnlyAnEnrolledLock()
    {
        QFETCH(bool, enabled);
        QFETCH(int, profiles);
        QFETCH(FaceCameraAuthorization, authorization);
        QFETCH(bool, prewarms);
        // The camera's answer must hold before the controller is made.
        FakeFaceCamera camera;
        camera.authorization = authorization;
        TestDefaults defaults;
        QTemporaryDir folder;
        FaceProfileStore store;
        for (int i = 1; i <= profiles; ++i)
            store.profiles.push_back(storedProfile(i));
        if (profiles)
            QVERIFY(FaceVault(folder.path()).save(store));
        FaceLockSettings settings;
        settings.isEnabled = enabled;
        FaceLockSettings::save(settings, *defaults);
        ManualClock clock;
        FakePasswordGate gate;
        FaceLockController controller({.clock = clock, .defaults = *defaults, .vault = FaceVault(folder.path()),
                                       .capture = camera, .password = gate, .pointer = {}});
        QCOMPARE(camera.count("prewarm"), prewarms ? 1 : 0);
        QCOMPARE(controller.phase().kind, enabled ? Kind::Locked : Kind::Unlocked);
    }

    // What the views read: the application's controller as a singleton, its phase as a value.
    void viewsReadTheSharedController()
    {
        Rig rig;
        FaceLockController::setShared(rig.controller.get());
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQml
            import Zarn.FaceLock
            QtObject {
                property FaceLockController lock: FaceLockController.shared
                property bool panelLocked: lock.isPanelLocked
                property bool scanning: lock.phase.kind === FaceLock.Scanning
                property real progress: lock.phase.progress
                property bool mailLocked: FaceLockController.isModuleLocked("mail")
                property int profiles: lock.profileCount
            })", QUrl());
        std::unique_ptr<QObject> view(component.create());
        QVERIFY2(view, qPrintable(component.errorString()));
        QCOMPARE(view->property("panelLocked").toBool(), true);
        QCOMPARE(view->property("profiles").toInt(), 1);
        rig.scanRunning();
        rig.camera.read(faceWith(kNear));
        QCOMPARE(view->property("scanning").toBool(), true);
        QVERIFY(view->property("progress").toDouble() > 0);
        rig->setEnabled(false);
        QCOMPARE(view->property("panelLocked").toBool(), false);
        QCOMPARE(view->property("mailLocked").toBool(), false);
        view.reset();
        FaceLockController::setShared(nullptr);
    }

    // --- Password ---

    void passwordBeforeTheCameraRuns()
    {
        Rig rig;
        rig.startScan();
        rig.clock.advance(300ms);
        rig->usePassword();
        QCOMPARE(rig->phase(), FaceLockPhase::authenticating(FaceScanFailure::Camera));
        QCOMPARE(rig.gate.reasons, QStringList{"déverrouiller le panneau"});
        QCOMPARE(rig.camera.calls.last(), QStringLiteral("stop"));
        // Its outcome names the failure the scan was closed with, before the prompt.
        QCOMPARE(rig->lastTrace()->outcome, std::optional(QStringLiteral("échec (camera)")));
        // The camera's late report changes nothing.
        rig.camera.reportStart({});
        rig.answer(false);
        QCOMPARE(rig->phase(), FaceLockPhase::failure(FaceScanFailure::Camera));
        rig->retryScan();
        QCOMPARE(rig.kind(), Kind::Scanning);
    }

    void passwordAfterANearMissOffersIt()
    {
        Rig rig;
        rig.scanRunning();
        rig.camera.read(faceWith(kNear));
        rig.clock.advance(2s);
        QCOMPARE(rig->phase(), FaceLockPhase::failure(FaceScanFailure::NoMatch));
        rig->usePassword();
        // A second press while the prompt is up opens nothing more.
        rig->usePassword();
        QCOMPARE(rig.gate.reasons.size(), 1);
        QCOMPARE(rig->lastNearMiss(), std::nullopt);
        rig.answer(true);
        QCOMPARE(rig->phase(), FaceLockPhase::success());
        // Offered, not vouched for yet: it used to be added unasked, whoever's face it was.
        QCOMPARE(rig->scanOfferName(), QStringLiteral("Visage 1"));
        QVERIFY(rig.traceLines.isEmpty());
        QVERIFY(!rig->hasUnsavedLearning());
        QVERIFY(!rig->store().profiles.front().vouched);
        rig.clock.advance(559ms);
        QCOMPARE(rig.kind(), Kind::Success);
        rig.clock.advance(1ms);
        QCOMPARE(rig.kind(), Kind::Unlocked);
        // Taken, it is written at once.
        rig.clock.advance(10s);
        QVERIFY(rig->acceptScanOffer());
        QCOMPARE(rig.traceLines, QStringList{FaceLockController::kVouchTraceLine});
        QCOMPARE(rig.vault().load().profiles.front().vouched, std::optional(std::vector<FaceSignature>{kNear}));
        QCOMPARE(rig->store(), rig.vault().load());
        QVERIFY(!rig->hasUnsavedLearning());
        QVERIFY(!rig->acceptScanOffer());
    }

    void passwordWithoutANearMissTouchesNothing()
    {
        Rig rig;
        rig->usePassword();
        QCOMPARE(rig->phase(), FaceLockPhase::authenticating());
        rig.answer(false);
        QCOMPARE(rig.kind(), Kind::Locked);
        rig->usePassword();
        rig.answer(true);
        QCOMPARE(rig->phase(), FaceLockPhase::success());
        QVERIFY(rig.traceLines.isEmpty());
        QVERIFY(!rig->hasUnsavedLearning());
    }

    // An owner refused at the scan and let in by the password: the scan's near miss is offered as
    // part of the profile; taken, it is saved and the same face unlocks at the next scan. A wrong
    // password, a face too far to be a near miss, a declined offer or a hide keep nothing.
    void aRefusedScanConfirmedByThePasswordIsOffered_data()
    {
        QTest::addColumn<FaceSignature>("probe");
        QTest::addColumn<bool>("password");
        QTest::addColumn<QString>("choice"); // "accept", "decline" or "hide"
        QTest::addColumn<bool>("offered");
        QTest::addColumn<bool>("kept");
        QTest::newRow("accepted") << kNear << true << "accept" << true << true;
        QTest::newRow("declined") << kNear << true << "decline" << true << false;
        QTest::newRow("panel hidden") << kNear << true << "hide" << true << false;
        QTest::newRow("wrong password") << kNear << false << "accept" << false << false;
        QTest::newRow("too far") << kFar << true << "accept" << false << false;
    }
    void aRefusedScanConfirmedByThePasswordIsOffered()
    {
        QFETCH(FaceSignature, probe);
        QFETCH(bool, password);
        QFETCH(QString, choice);
        QFETCH(bool, offered);
        QFETCH(bool, kept);
        Rig rig;
        rig.scanRunning();
        for (int i = 0; i < 5; ++i) {
            rig.camera.read(faceWith(probe));
            rig.clock.advance(100ms);
        }
        rig.clock.advance(2s);
        QCOMPARE(rig->phase(), FaceLockPhase::failure(FaceScanFailure::NoMatch));
        QSignalSpy offers(rig.controller.get(), &FaceLockController::scanOfferChanged);
        rig->usePassword();
        rig.answer(password);
        QCOMPARE(rig->scanOfferName(), offered ? QStringLiteral("Visage 1") : QString());
        QCOMPARE(offers.size(), offered ? 1 : 0);
        if (choice == QLatin1String("accept"))
            QCOMPARE(rig->acceptScanOffer(), offered);
        else if (choice == QLatin1String("decline"))
            rig->declineScanOffer();
        rig->endViewing();
        rig->setPanelRevealed(false);
        QCOMPARE(rig->scanOfferName(), QString());
        QVERIFY(!rig->scanOffer());
        // Taken, it is on disk at once, among the password's confirmed faces.
        QCOMPARE(rig.vault().load().profiles.front().vouched.has_value(), kept);
        QCOMPARE(rig->store().profiles.front().vouched.value_or(std::vector<FaceSignature>{}),
                 kept ? std::vector<FaceSignature>{probe} : std::vector<FaceSignature>{});
        QCOMPARE(rig.traceLines, kept ? QStringList{FaceLockController::kVouchTraceLine} : QStringList{});
        // The next scan of the same face.
        rig.clock.advance(2min);
        QVERIFY(rig->isPanelLocked());
        rig.scanRunning();
        rig.camera.read(faceWith(probe));
        rig.camera.read(faceWith(probe));
        QCOMPARE(rig.kind(), kept ? Kind::Success : Kind::Scanning);
    }

    // Offered, then its profile renamed or deleted: the offer says the new name, or goes.
    void theOfferFollowsItsProfile()
    {
        Rig rig;
        rig.scanRunning();
        rig.camera.read(faceWith(kNear));
        rig.clock.advance(2s);
        rig->usePassword();
        rig.answer(true);
        QCOMPARE(rig->scanOfferName(), QStringLiteral("Visage 1"));
        const QString id = rig->store().profiles.front().id.toString(QUuid::WithoutBraces);
        QVERIFY(rig->renameProfile(id, QStringLiteral("Ada")));
        QCOMPARE(rig->scanOfferName(), QStringLiteral("Ada"));
        rig->deleteProfile(id);
        QVERIFY(!rig->scanOffer());
        QVERIFY(!rig->acceptScanOffer());
        QVERIFY(rig->store().profiles.empty());
    }

    // A password accepted after the lock was turned off used to vouch for the near miss, mark
    // learning unsaved and write the trace line; only the machine ignored it.
    void lateResultOfAPromptChangesNothing_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted") << true;
        QTest::newRow("declined") << false;
    }
    void lateResultOfAPromptChangesNothing()
    {
        QFETCH(bool, accepted);
        Rig rig;
        rig.scanRunning();
        rig.camera.read(faceWith(kNear));
        rig.clock.advance(2s);
        rig->usePassword();
        const FaceProfileStore before = rig->store();
        rig->setEnabled(false);
        QCOMPARE(rig.kind(), Kind::Unlocked);
        QVERIFY(!rig->isAuthenticatingOrEnrolling());
        rig.answer(accepted);
        QCOMPARE(rig.kind(), Kind::Unlocked);
        QCOMPARE(rig->store(), before);
        QVERIFY(!rig->hasUnsavedLearning());
        QVERIFY(rig.traceLines.isEmpty());
    }

    // --- Enrolment and profiles ---

    void enrollingTheFirstProfileTurnsTheLockOn()
    {
        Rig rig(false, 0);
        rig->setPanelRevealed(true);
        rig->startEnrollment();
        QCOMPARE(rig->enrollment()->status, Status::Starting);
        QCOMPARE(rig.camera.calls, QStringList{"start enrolment"});
        rig.camera.reportStart({});
        QCOMPARE(rig->enrollment()->status, Status::Running);
        QCOMPARE(rig->preview(), &rig.camera.session);
        rig.completeEnrollment();
        QCOMPARE(rig->enrollment()->status, Status::Done);
        QVERIFY(rig->isLockEnabled());
        QCOMPARE(rig->preview(), nullptr);
        QCOMPARE(rig->store().profiles.size(), size_t(1));
        QCOMPARE(rig->store().profiles.front().name, FaceProfile::defaultName(1));
        QCOMPARE(rig->enrollment()->profileID, std::optional(rig->store().profiles.front().id));
        QCOMPARE(rig.vault().load(), rig->store());
        QVERIFY(FaceLockSettings::load(*rig.defaults).isEnabled);
        // Named: a name of spaces keeps the default one and writes nothing.
        const QDateTime written = QFileInfo(rig.vault().storeFile()).lastModified();
        rig->finishEnrollment(QStringLiteral("   "));
        QCOMPARE(rig->enrollment(), std::nullopt);
        QCOMPARE(rig->store().profiles.front().name, FaceProfile::defaultName(1));
        QCOMPARE(QFileInfo(rig.vault().storeFile()).lastModified(), written);

        // The second profile leaves the setting as it is, even with the lock turned off since.
        rig->setEnabled(false);
        rig->startEnrollment();
        rig.camera.reportStart({});
        rig.completeEnrollment();
        QCOMPARE(rig->enrollment()->status, Status::Done);
        QVERIFY(!rig->isLockEnabled());
        rig->finishEnrollment(QStringLiteral("  Alex  "));
        QCOMPARE(rig.vault().load().profiles.at(1).name, QStringLiteral("Alex"));
    }

    // A new profile saved from thin prints (here the angles the turn reached by 18 s) is offered
    // another appearance: taken, the profile keeps the name typed for it and the capture of its
    // second appearance starts; the appearance adds to the same profile and offers nothing more.
    void aThinEnrolmentOffersAnotherAppearance_data()
    {
        QTest::addColumn<int>("sectors");
        QTest::addColumn<bool>("thin");
        QTest::newRow("eight angles") << 8 << false;
        QTest::newRow("five angles by 18 s") << 5 << true;
    }
    void aThinEnrolmentOffersAnotherAppearance()
    {
        QFETCH(int, sectors);
        QFETCH(bool, thin);
        Rig rig(false, 0);
        rig->setPanelRevealed(true);
        rig->startEnrollment();
        rig.camera.reportStart({});
        rig.completeEnrollment(sectors);
        QCOMPARE(rig->enrollment()->status, Status::Done);
        QCOMPARE(rig->property("enrollmentIsThin").toBool(), thin);
        const FaceProfile enrolled = rig->store().profiles.front();

        rig->addAnotherAppearance(QStringLiteral("Léa"));
        QCOMPARE(rig.vault().load().profiles.front().name, QStringLiteral("Léa"));
        QVERIFY(rig->enrollment());
        QCOMPARE(rig->enrollment()->appearanceProfileID, std::optional(enrolled.id));
        QCOMPARE(rig->enrollment()->status, Status::Starting);
        QCOMPARE(rig.camera.count("start enrolment"), 2);
        rig.camera.reportStart({});
        rig.completeEnrollment();
        QCOMPARE(rig->enrollment()->status, Status::Done);
        QVERIFY(!rig->enrollmentIsThin());
        const std::vector<FaceProfile> saved = rig.vault().load().profiles;
        QCOMPARE(saved.size(), size_t(1));
        QCOMPARE(saved.front().id, enrolled.id);
        QCOMPARE(saved.front().faceTemplate.signatures.size(), enrolled.faceTemplate.signatures.size() + 11);
        // Only a new profile just saved takes the offer: here the appearance is done.
        rig->addAnotherAppearance(QStringLiteral("Max"));
        QCOMPARE(rig->enrollment()->status, Status::Done);
        QCOMPARE(rig.vault().load().profiles.front().name, QStringLiteral("Léa"));
    }

    void enrollmentLimits_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("addedMeanwhile");
        QTest::addColumn<std::optional<Status>>("status");
        QTest::newRow("five stored") << 5 << false << std::optional<Status>();
        QTest::newRow("four, one added meanwhile") << 4 << true << std::optional(Status::NotSaved);
        QTest::newRow("four") << 4 << false << std::optional(Status::Done);
    }
    void enrollmentLimits()
    {
        QFETCH(int, stored);
        QFETCH(bool, addedMeanwhile);
        QFETCH(std::optional<Status>, status);
        Rig rig(true, stored);
        rig->setPanelRevealed(true);
        rig->startEnrollment();
        if (!status) {
            QCOMPARE(rig->enrollment(), std::nullopt);
            QCOMPARE(rig.camera.count("start enrolment"), 0);
            return;
        }
        rig.camera.reportStart({});
        if (addedMeanwhile) {
            FaceProfileStore more = rig->store();
            more.profiles.push_back(storedProfile(9));
            QVERIFY(rig->saveProfiles(more));
        }
        rig.completeEnrollment();
        QCOMPARE(rig->enrollment()->status, *status);
        QCOMPARE(rig.vault().load().profiles.size(), size_t(5));
    }

    void enrollmentEndsEarly_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<std::optional<Status>>("status");
        QTest::addColumn<int>("cameraStarts");
        QTest::newRow("access refused when asked") << "refuse" << std::optional(Status::Denied) << 0;
        QTest::newRow("access denied") << "denied" << std::optional(Status::Denied) << 0;
        QTest::newRow("camera unavailable") << "unavailable" << std::optional(Status::Unavailable) << 1;
        QTest::newRow("34 s without completing") << "watchdog" << std::optional(Status::Failed) << 1;
        QTest::newRow("panel hidden while running") << "hide" << std::optional<Status>() << 1;
    }
    void enrollmentEndsEarly()
    {
        QFETCH(QString, script);
        QFETCH(std::optional<Status>, status);
        QFETCH(int, cameraStarts);
        Rig rig(false, 0);
        rig->setPanelRevealed(true);
        if (script == "refuse") {
            rig.camera.authorization = FaceCameraAuthorization::NotDetermined;
            rig.camera.grantsAccess = false;
        }
        if (script == "denied")
            rig.camera.authorization = FaceCameraAuthorization::Denied;
        rig->startEnrollment();
        QCoreApplication::processEvents();
        if (script == "unavailable")
            rig.camera.reportStart(std::unexpected(FaceCameraFailure{FaceCameraError::Unavailable, "none"}));
        if (script == "watchdog" || script == "hide") {
            rig.camera.reportStart({});
            rig.camera.read(faceWith(kMatch));
            QVERIFY(rig->isAuthenticatingOrEnrolling());
        }
        if (script == "watchdog") {
            rig.clock.advance(33999ms);
            QCOMPARE(rig->enrollment()->status, Status::Running);
            rig.clock.advance(1ms);
        }
        if (script == "hide")
            rig->setPanelRevealed(false);
        QCOMPARE(rig->enrollment() ? std::optional(rig->enrollment()->status) : std::nullopt, status);
        // The camera's reason is kept for the view.
        QCOMPARE(rig->enrollmentCameraProblem(), script == "unavailable" ? QStringLiteral("none") : QString());
        QCOMPARE(rig->enrollmentFailedForEyes(), false);
        QCOMPARE(rig.camera.count("start enrolment"), cameraStarts);
        QCOMPARE(rig->preview(), nullptr);
        QVERIFY(!rig->isAuthenticatingOrEnrolling());
        QVERIFY(rig->store().profiles.empty());
        QVERIFY(!QFileInfo::exists(rig.vault().storeFile()));
        // A second enrolment may start after any end.
        rig.camera.authorization = FaceCameraAuthorization::Authorized;
        rig->startEnrollment();
        QCOMPARE(rig->enrollment()->status, Status::Starting);
    }

    // A profile enrolled with the old gradient prints says so in its row, and an added appearance
    // enrols it again in place: same identity, name and creation, the new prints only.
    void anOldProfileIsEnrolledAgain()
    {
        Rig rig(true, 1, FaceRelockDelay::OneMinute, nullptr,
                [](FaceProfileStore& store) { store.profiles.front().faceTemplate.revision = 1; });
        const auto needsEnrolment = [&] {
            return rig->property("profiles").toList().front().toMap().value(QStringLiteral("needsEnrolment")).toBool();
        };
        QVERIFY(needsEnrolment());
        const FaceProfile before = rig->store().profiles.front();
        rig->addAppearance(before.id.toString(QUuid::WithoutBraces));
        rig.camera.reportStart({});
        rig.completeEnrollment();
        QCOMPARE(rig->enrollment()->status, Status::Done);
        const FaceProfile after = rig.vault().load().profiles.front();
        QCOMPARE(after.id, before.id);
        QCOMPARE(after.name, before.name);
        QCOMPARE(after.createdAt, before.createdAt);
        QCOMPARE(after.faceTemplate.revision, FaceAnalyzer::kRevision);
        QCOMPARE(after.faceTemplate.signatures.size(), size_t(11));
        QVERIFY(!needsEnrolment());
    }

    void enrollmentDismissesAScanAndRunsAlone()
    {
        Rig rig(true, 1);
        rig.scanRunning();
        const QString id = rig->store().profiles.front().id.toString(QUuid::WithoutBraces);
        rig->addAppearance(id);
        QCOMPARE(rig.kind(), Kind::Locked);
        QCOMPARE(rig->enrollment()->appearanceProfileID, std::optional(rig->store().profiles.front().id));
        // A second start, even for a new profile, is ignored.
        rig->startEnrollment();
        QCOMPARE(rig->enrollment()->appearanceProfileID, std::optional(rig->store().profiles.front().id));
        QCOMPARE(rig.camera.count("start enrolment"), 1);
        rig.camera.reportStart({});
        rig.completeEnrollment();
        QCOMPARE(rig->enrollment()->status, Status::Done);
        QCOMPARE(rig->enrollment()->profileID, std::optional(rig->store().profiles.front().id));
        QCOMPARE(rig.vault().load().profiles.front().faceTemplate.signatures.size(), size_t(12));
        // An unknown identifier adds nothing.
        rig->cancelEnrollment();
        rig->addAppearance(QUuid::createUuid().toString());
        QCOMPARE(rig->enrollment(), std::nullopt);
        // The screens going to sleep cancel a running enrolment, as hiding the panel does.
        rig->startEnrollment();
        rig.camera.reportStart({});
        emit rig.workspace.screensDidSleep();
        QCOMPARE(rig->enrollment(), std::nullopt);
        QCOMPARE(rig->preview(), nullptr);
        QCOMPARE(rig.vault().load().profiles.size(), size_t(1));
    }

    void lastProfileDeletedWithTheLockOn()
    {
        Rig rig(true, 2);
        const QString first = rig->store().profiles.at(0).id.toString();
        const QString second = rig->store().profiles.at(1).id.toString();
        rig->deleteProfile(first);
        QCOMPARE(rig->store().profiles.size(), size_t(1));
        QVERIFY(rig->isLockEnabled());
        QCOMPARE(rig->notice(), std::nullopt);
        rig->deleteProfile(second);
        QVERIFY(rig->store().profiles.empty());
        QVERIFY(!rig->isLockEnabled());
        QCOMPARE(rig.kind(), Kind::Unlocked);
        QCOMPARE(rig->noticeText(), QStringLiteral("lockDisabledNoProfiles"));
        QVERIFY(!QFileInfo::exists(rig.vault().storeFile()));
        // Turning the lock on is refused until a profile exists; an enrolment clears the notice.
        rig->setEnabled(true);
        QVERIFY(!rig->isLockEnabled());
        rig->startEnrollment();
        QCOMPARE(rig->notice(), std::nullopt);
    }

    // A deleted face leaves nothing behind: the copies the vault once set aside, which may hold its
    // earlier prints, go with it; the other profile stays.
    void deletingOneProfileRemovesTheSetAsideCopies()
    {
        Rig rig(true, 2);
        const FaceProfile kept = rig->store().profiles.at(1);
        const QString copy = rig.vault().storeFile() + QStringLiteral(".unreadable-20260101-090000");
        {
            QFile file(copy);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(FaceVault::encode(rig->store()).left(200));
        }
        rig->deleteProfile(rig->store().profiles.at(0).id.toString());
        QVERIFY(!QFileInfo::exists(copy));
        QCOMPARE(rig.vault().load().profiles, std::vector<FaceProfile>{kept});
        QVERIFY(rig->isLockEnabled());
    }

    void deletingAllProfiles_data()
    {
        QTest::addColumn<int>("profiles");
        QTest::addColumn<QString>("notice");
        QTest::newRow("two") << 2 << "lockDisabledNoProfiles";
        QTest::newRow("none") << 0 << "";
    }
    void deletingAllProfiles()
    {
        QFETCH(int, profiles);
        QFETCH(QString, notice);
        Rig rig(profiles > 0, profiles);
        rig->deleteAllProfiles();
        QVERIFY(rig->store().profiles.empty());
        QCOMPARE(rig->noticeText(), notice);
        QVERIFY(!rig->isLockEnabled());
        QVERIFY(!QFileInfo::exists(rig.vault().storeFile()));
    }

    // A damaged "profiles.plist" is set aside by the first save; "Tout supprimer" used to leave
    // that copy, with its old names and signatures, while telling the user the faces were gone.
    void anEraseLeavesNoFaceInTheDataFolder()
    {
        QTemporaryDir data;
        const QString folder = data.filePath(QStringLiteral("Zarn+/FaceLock"));
        FaceProfileStore old;
        old.profiles = {storedProfile(1)};
        old.profiles.front().name = QStringLiteral("Ancien visage");
        const QByteArray whole = FaceVault::encode(old);
        QVERIFY(QDir().mkpath(folder));
        QFile damaged(folder + QStringLiteral("/profiles.plist"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(whole.left(whole.size() - 12)); // the trailer cut off: the names stay readable
        damaged.close();
        // A write cut off before its rename leaves its temporary behind.
        QFile cutOff(folder + QStringLiteral("/.profiles.plist.Xy12Zw"));
        QVERIFY(cutOff.open(QIODevice::WriteOnly));
        cutOff.write(whole);
        cutOff.close();

        // Every file under the data folder that holds the old name.
        const auto holdingTheOldFace = [&] {
            QStringList found;
            QDirIterator it(data.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile file(it.next());
                if (file.open(QIODevice::ReadOnly) && file.readAll().contains("Ancien visage"))
                    found << file.fileName();
            }
            return found;
        };

        ManualClock clock;
        TestDefaults defaults;
        FakeFaceCamera camera;
        FakePasswordGate gate;
        FaceLockController controller({.clock = clock, .defaults = *defaults, .vault = FaceVault(folder, FaceVaultFiles::system(), [](const QString&) {}),
                                       .capture = camera, .password = gate, .pointer = {}, .trace = [](const QString&) {}});
        QVERIFY(controller.store().profiles.empty());
        FaceProfileStore mine;
        mine.profiles = {storedProfile(2), storedProfile(3)};
        QVERIFY(controller.saveProfiles(mine));
        QCOMPARE(holdingTheOldFace().size(), 2); // the copy set aside, and the temporary

        controller.deleteAllProfiles();
        QVERIFY(controller.store().profiles.empty());
        QCOMPARE(holdingTheOldFace(), QStringList());
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // An erase that did not hold used to show the faces as erased (and the lock as off) while
    // they were still on disk for the next launch.
    void anEraseThatDoesNotHoldKeepsEverything()
    {
        Rig rig(true, 2);
        const FaceProfileStore before = rig->store();
        rig.files->failRemove = true;
        rig.files->failWrite = true;
        rig->deleteAllProfiles();
        QCOMPARE(rig->store(), before);
        QVERIFY(rig->isLockEnabled());
        QCOMPARE(rig->notice(), std::nullopt);
        QCOMPARE(rig.kind(), Kind::Locked);
        QVERIFY(rig.traceLines.contains(QStringLiteral("verrou visage : les visages n'ont pas pu être effacés")));
        QVERIFY(!rig->saveProfiles(FaceProfileStore{}));
        QCOMPARE(rig->store(), before);
        // Deleting them one by one fails at the last in the same way.
        rig->deleteProfile(before.profiles.at(0).id.toString());
        QCOMPARE(rig->store(), before); // writes fail too
        QCOMPARE(rig.vault().load(), before);
    }

    void settingsActions()
    {
        Rig rig(true, 1);
        QSignalSpy saved(rig.defaults.get(), &Defaults::changed);
        QSignalSpy settings(rig.controller.get(), &FaceLockController::settingsChanged);
        rig->setScope(FaceLockScope::Panel);
        rig->setRelockDelay(FaceRelockDelay::OneMinute);
        QCOMPARE(saved.count(), 0);
        QCOMPARE(settings.count(), 0);
        rig->togglePage(QStringLiteral("notes"));
        QCOMPARE(rig->pages(), (QStringList{"mail", "messages", "notes"}));
        rig->togglePage(QStringLiteral("notes"));
        QCOMPARE(rig->pages(), (QStringList{"mail", "messages"}));
        QCOMPARE(saved.count(), 2);
        rig->setScope(FaceLockScope::Pages);
        rig->setRelockDelay(FaceRelockDelay::FifteenMinutes);
        QCOMPARE(saved.count(), 4);
        const FaceLockSettings stored = FaceLockSettings::load(*rig.defaults);
        QCOMPARE(stored, rig->settings());
        QCOMPARE(stored.relockDelay, FaceRelockDelay::FifteenMinutes);
        // The predicates follow the scope.
        QVERIFY(!rig->isPanelLocked());
        QVERIFY(rig->arePagesLocked());
        QVERIFY(rig->isModuleLocked(QStringLiteral("mail")));
        QVERIFY(!rig->isModuleLocked(QStringLiteral("notes")));
        rig->togglePage(QStringLiteral("notes"));
        QVERIFY(rig->isModuleLocked(QStringLiteral("applenotes")));
    }

    void learningIsWrittenOnlyWhileHidden()
    {
        Rig rig;
        rig.scanRunning();
        rig.camera.read(faceWith(kMatch));
        rig.clock.advance(1s);
        QVERIFY(rig->hasUnsavedLearning());
        rig.clock.advance(60s);
        QVERIFY(rig.vault().load().profiles.front().learned.empty());
        rig->endViewing();
        rig->setPanelRevealed(false);
        rig.clock.advance(300ms);
        // Shown again within 0.54 s: put off to the next hide.
        rig->setPanelRevealed(true);
        rig.clock.advance(10s);
        QVERIFY(rig.vault().load().profiles.front().learned.empty());
        rig->setPanelRevealed(false);
        rig.clock.advance(540ms);
        QCOMPARE(rig.vault().load().profiles.front().learned, std::vector<FaceSignature>{kMatch});
        QVERIFY(!rig->hasUnsavedLearning());
    }
};

QTEST_MAIN(TestFaceLockController)
#include "tst_controller.moc"
