/*
 * Tests the face lock state machine as a transition table: a phase and an event go in, and the
 * next phase plus an ordered list of effects must come out. One slot builds the rows by crossing
 * twelve events with six starting phases and then adding rows for payloads, and a single test body
 * replays each row on a machine of its own, so no row depends on another. Two further tests stand
 * apart from the table and pin down how phases compare and how relock delays map to text and
 * seconds.
 */
#include "facelock/FaceLockMachine.h"

#include <QMetaEnum>
#include <QTest>

#include <cmath>
#include <limits>

using namespace zarn;
using Kind = FaceLockEvent::Kind;
using Effects = QList<FaceLockEffect>;

// Needed so that test data columns, which travel as QVariant, can hold these types. The macro has
// to sit at global scope, hence the qualified names.
Q_DECLARE_METATYPE(zarn::FaceLockPhase)
Q_DECLARE_METATYPE(zarn::FaceLockEvent)

namespace zarn {
// Readable phases in failure messages.
char* toString(const FaceLockPhase& phase)
{
    // valueToKey returns null for a value without a key, which fromLatin1 turns into an empty
    // string, so an unknown kind prints as nothing instead of crashing.
    QString text = QString::fromLatin1(QMetaEnum::fromType<FaceLockPhaseKind>().valueToKey(int(phase.kind)));
    const auto failure = [](FaceScanFailure f) {
        return QString::fromLatin1(QMetaEnum::fromType<FaceScanFailure>().valueToKey(int(f)));
    };
    switch (phase.kind) {
    case FaceLockPhaseKind::Scanning:
        text += QStringLiteral("(%1)").arg(phase.progress);
        break;
    case FaceLockPhaseKind::Success:
        // A missing name prints as "none" and an empty name as "()", so two phases that differ
        // only in this are told apart in a failure message.
        text += QStringLiteral("(%1)").arg(phase.profile.value_or(QStringLiteral("none")));
        break;
    case FaceLockPhaseKind::Failure:
        text += u'(' + failure(phase.reason) + u')';
        break;
    case FaceLockPhaseKind::Authenticating:
        text += u'(' + (phase.after ? failure(*phase.after) : QStringLiteral("none")) + u')';
        break;
    default:
        break;
    }
    // QTest releases the returned text with delete[], so it must be a heap copy made by qstrdup
    // and not a pointer into the local string.
    return qstrdup(qPrintable(text));
}
} // namespace zarn

namespace {

const FaceLockEffect Start = FaceLockEffect::StartScan, Stop = FaceLockEffect::StopScan,
                     Hold = FaceLockEffect::HoldSuccess, Prompt = FaceLockEffect::PromptPassword;

// The six phases as every cell of the table starts from them.
const FaceLockPhase kLocked = FaceLockPhase::locked();
// 0.5 differs from both the 0.25 of the progress event and the 0 of a fresh scan, so a transition
// that leaves the old progress in place fails its row.
const FaceLockPhase kScanning = FaceLockPhase::scanning(0.5);
const FaceLockPhase kSuccess = FaceLockPhase::success(QStringLiteral("Ana"));
const FaceLockPhase kFailure = FaceLockPhase::failure(FaceScanFailure::NoMatch);
// Carries the same reason as kFailure, which is why declining the password from here is expected
// to lead back to exactly kFailure.
const FaceLockPhase kAuthenticating = FaceLockPhase::authenticating(FaceScanFailure::NoMatch);
const FaceLockPhase kUnlocked = FaceLockPhase::unlocked();

// What one cell does: none for an ignored event.
struct Outcome {
    // Empty means the phase must stay as it was; the table builder then fills in the starting
    // phase as the expected one.
    std::optional<FaceLockPhase> phase;
    Effects effects;
};
const Outcome ignored{};

} // namespace

// Qt Test runs each private slot as a test, and calls the slot with the _data suffix first to fill
// the table for its namesake.
class TestFaceLockMachine : public QObject {
    Q_OBJECT
private slots:
    void everyCell_data()
    {
        QTest::addColumn<FaceLockPhase>("from");
        QTest::addColumn<FaceLockEvent>("event");
        QTest::addColumn<FaceLockPhase>("to");
        QTest::addColumn<Effects>("effects");

        // This order is shared by startNames and by the cells of each row; changing one without
        // the others would test cells against the wrong phase.
        const FaceLockPhase starts[] = {kLocked, kScanning, kSuccess, kFailure, kAuthenticating, kUnlocked};
        const char* startNames[] = {"locked", "scanning", "success", "failure", "authenticating", "unlocked"};
        struct Row {
            const char* name;
            FaceLockEvent event;
            Outcome cells[6]; // in the order of starts
        };
        const FaceLockPhase scan0 = FaceLockPhase::scanning(0);
        // Effects are compared in order: a password request while scanning must give Stop before
        // Prompt. The same request from kFailure carries NoMatch along, while from locked or
        // scanning there is no reason to carry. Relock is ignored while authenticating, but
        // unlockAll applies in all six phases.
        const Row rows[] = {
            {"progress", FaceLockEvent::progressed(0.25),
             {ignored, {FaceLockPhase::scanning(0.25), {}}, ignored, ignored, ignored, ignored}},
            {"recognized", FaceLockEvent::recognized(QStringLiteral("Léa")),
             {ignored, {FaceLockPhase::success(QStringLiteral("Léa")), {Stop, Hold}}, ignored, ignored, ignored, ignored}},
            {"failed", FaceLockEvent::failed(FaceScanFailure::NoFace),
             {ignored, {FaceLockPhase::failure(FaceScanFailure::NoFace), {Stop}}, ignored, ignored, ignored, ignored}},
            {"scanRequested", FaceLockEvent::of(Kind::ScanRequested),
             {{scan0, {Start}}, ignored, ignored, ignored, ignored, ignored}},
            {"dismissed", FaceLockEvent::of(Kind::Dismissed),
             {ignored, {kLocked, {Stop}}, {kUnlocked, {}}, {kLocked, {}}, ignored, ignored}},
            {"successHoldElapsed", FaceLockEvent::of(Kind::SuccessHoldElapsed),
             {ignored, ignored, {kUnlocked, {}}, ignored, ignored, ignored}},
            {"retry", FaceLockEvent::of(Kind::Retry), {ignored, ignored, ignored, {scan0, {Start}}, ignored, ignored}},
            {"passwordRequested", FaceLockEvent::of(Kind::PasswordRequested),
             {{FaceLockPhase::authenticating(), {Prompt}},
              {FaceLockPhase::authenticating(), {Stop, Prompt}},
              ignored,
              {FaceLockPhase::authenticating(FaceScanFailure::NoMatch), {Prompt}},
              ignored,
              ignored}},
            {"passwordAccepted", FaceLockEvent::of(Kind::PasswordAccepted),
             {ignored, ignored, ignored, ignored, {FaceLockPhase::success(), {Hold}}, ignored}},
            {"passwordDeclined", FaceLockEvent::of(Kind::PasswordDeclined),
             {ignored, ignored, ignored, ignored, {kFailure, {}}, ignored}},
            {"relock", FaceLockEvent::of(Kind::Relock),
             {{kLocked, {}}, {kLocked, {Stop}}, {kLocked, {}}, {kLocked, {}}, ignored, {kLocked, {}}}},
            {"unlockAll", FaceLockEvent::of(Kind::UnlockAll),
             {{kUnlocked, {}}, {kUnlocked, {Stop}}, {kUnlocked, {}}, {kUnlocked, {}}, {kUnlocked, {}}, {kUnlocked, {}}}},
        };
        for (const Row& row : rows) {
            for (int i = 0; i < 6; ++i) {
                const Outcome& cell = row.cells[i];
                // Gives 12 x 6 = 72 rows with distinct names such as "retry in failure".
                QTest::addRow("%s in %s", row.name, startNames[i])
                    << starts[i] << row.event << cell.phase.value_or(starts[i]) << cell.effects;
            }
        }

        // The payloads.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        // Progress is kept within 0 to 1, both ends included: 1.7 becomes 1, -0.2 becomes 0,
        // infinities go to the nearer end and NaN counts as 0.
        const std::pair<double, double> clamps[] = {{1.7, 1}, {-0.2, 0}, {nan, 0}, {inf, 1}, {-inf, 0}, {1, 1}, {0, 0}};
        for (const auto& [given, kept] : clamps) {
            QTest::addRow("progress %g is kept as %g", given, kept)
                << kScanning << FaceLockEvent::progressed(given) << FaceLockPhase::scanning(kept) << Effects{};
        }
        QTest::addRow("recognized without a name")
            << kScanning << FaceLockEvent::recognized(std::nullopt) << FaceLockPhase::success(std::nullopt)
            << Effects{Stop, Hold};
        for (FaceScanFailure f : {FaceScanFailure::NoFace, FaceScanFailure::NoMatch, FaceScanFailure::Camera}) {
            QTest::addRow("retry after failure %d scans again", int(f))
                << FaceLockPhase::failure(f) << FaceLockEvent::of(Kind::Retry) << FaceLockPhase::scanning(0)
                << Effects{Start};
        }
        // For these two reasons a retry must change nothing and start no scan, unlike the three
        // above, so the password is the way on that these rows cover.
        for (FaceScanFailure f : {FaceScanFailure::CameraDenied, FaceScanFailure::NotEnrolled}) {
            QTest::addRow("retry after failure %d is ignored", int(f))
                << FaceLockPhase::failure(f) << FaceLockEvent::of(Kind::Retry) << FaceLockPhase::failure(f)
                << Effects{};
            QTest::addRow("password after failure %d keeps it", int(f))
                << FaceLockPhase::failure(f) << FaceLockEvent::of(Kind::PasswordRequested)
                << FaceLockPhase::authenticating(f) << Effects{Prompt};
            // The reason survives the password prompt: CameraDenied goes into authenticating and
            // comes back as the same failure on decline.
            QTest::addRow("password declined after failure %d shows it again", int(f))
                << FaceLockPhase::authenticating(f) << FaceLockEvent::of(Kind::PasswordDeclined)
                << FaceLockPhase::failure(f) << Effects{};
        }
        // Without a remembered failure there is nothing to return to, so a decline falls back to
        // locked.
        QTest::addRow("password declined with no failure on screen locks")
            << FaceLockPhase::authenticating() << FaceLockEvent::of(Kind::PasswordDeclined) << kLocked << Effects{};
        QTest::addRow("password accepted after a failure shows success without a name")
            << FaceLockPhase::authenticating(FaceScanFailure::Camera) << FaceLockEvent::of(Kind::PasswordAccepted)
            << FaceLockPhase::success() << Effects{Hold};
    }

    void everyCell()
    {
        QFETCH(FaceLockPhase, from);
        QFETCH(FaceLockEvent, event);
        QFETCH(FaceLockPhase, to);
        QFETCH(Effects, effects);
        // Starting directly in the wanted phase avoids driving the machine there through other
        // events, so a failure points at this one transition.
        FaceLockMachine machine{from};
        // handle changes the phase and returns the effects, so it is called once and its result
        // kept; the begin and end used below must come from the same object.
        const auto answered = machine.handle(event);
        QCOMPARE(machine.phase, to);
        QCOMPARE(Effects(answered.begin(), answered.end()), effects);
    }

    void phasesCompareTheirOwnPayloadOnly()
    {
        QVERIFY(FaceLockPhase::scanning(0.5) != FaceLockPhase::scanning(0.5000001));
        // No name and an empty name are different payloads and must not compare equal.
        QVERIFY(FaceLockPhase::success() != FaceLockPhase::success(QString()));
        QVERIFY(FaceLockPhase::authenticating() != FaceLockPhase::authenticating(FaceScanFailure::NoFace));
        // A payload field of another kind does not count.
        FaceLockPhase locked = FaceLockPhase::locked();
        locked.progress = 0.7;
        QCOMPARE(locked, FaceLockPhase::locked());
    }

    void relockDelaysKeepTheirStoredTexts()
    {
        // The texts are spelled out here instead of derived from the enum, so renaming an
        // enumerator cannot silently change what is stored.
        const std::pair<FaceRelockDelay, const char*> expected[] = {
            {FaceRelockDelay::Immediately, "immediately"},
            {FaceRelockDelay::OneMinute, "oneMinute"},
            {FaceRelockDelay::FiveMinutes, "fiveMinutes"},
            {FaceRelockDelay::FifteenMinutes, "fifteenMinutes"},
        };
        // Runs parallel to expected and to kFaceRelockDelays, with i as the shared index; fifteen
        // minutes is 15 x 60 = 900.
        qint64 seconds[] = {0, 60, 300, 900};
        int i = 0;
        for (const auto& [delay, raw] : expected) {
            QCOMPARE(kFaceRelockDelays[i], delay);
            QCOMPARE(faceRelockDelayRaw(delay), QString::fromLatin1(raw));
            QCOMPARE(faceRelockDelayFromRaw(QString::fromLatin1(raw)), std::optional(delay));
            QCOMPARE(std::chrono::duration_cast<std::chrono::seconds>(faceRelockDelayLength(delay)).count(), seconds[i]);
            ++i;
        }
        // Parsing is exact: wrong case, a leading space, an unknown word or empty text gives
        // nullopt, not a default delay.
        for (const char* raw : {"", "OneMinute", "oneminute", "twoMinutes", " oneMinute"})
            QCOMPARE(faceRelockDelayFromRaw(QString::fromLatin1(raw)), std::nullopt);
    }
};

// Runs on a QCoreApplication, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestFaceLockMachine)
#include "tst_machine.moc"
