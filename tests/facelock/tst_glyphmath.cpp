// The arithmetic and texts of the lock views: the glyph's pose and tick ring, its widths, arcs and
// check mark, the overlay's table of phases, and the veil's two forms.
#include "facelock/views/FaceGlyph.h"
#include "facelock/views/FaceLockOverlayContent.h"

#include <QTest>

using namespace zarn;

// Lets QVariant carry these types, which addColumn and QFETCH depend on. The macro specialises a
// Qt template, so it stays at global scope, outside the anonymous namespace below.
Q_DECLARE_METATYPE(zarn::FaceGlyphLook)
Q_DECLARE_METATYPE(zarn::FaceLockPhase)
Q_DECLARE_METATYPE(zarn::FaceLockOverlayButtons)

namespace {

using Kind = FaceGlyphLook::Kind;

// Reads the ring back through faceGlyphTick, one index at a time in rising order. A sector that
// straddles tick 0 therefore comes out as 0, 1, 2, 38, 39, and expected lists must be written in
// that order.
QList<int> litTicks(const FaceGlyphPose& pose)
{
    QList<int> lit;
    for (int i = 0; i < kFaceGlyphTicks; ++i) {
        if (faceGlyphTick(i, pose).lit)
            lit << i;
    }
    return lit;
}

// Both ends are included: range(0, 19) holds twenty ticks. When from is above to, the list is
// empty.
QList<int> range(int from, int to)
{
    QList<int> list;
    for (int i = from; i <= to; ++i)
        list << i;
    return list;
}

} // namespace

// Qt Test runs each private slot as a test, and pairs a slot with the one of the same name ending
// in _data, which supplies its rows. Renaming one of a pair without the other breaks the link.
// Nothing is shared between tests, so their order does not matter.
class TestGlyphMath : public QObject {
    Q_OBJECT

private slots:
    // The look and hasPreview are inputs; the other four columns are expected results. The two
    // enrolling rows differ only in hasPreview, which shows that a preview is used when it is
    // there and the look is enrolling.
    void poseOfEachLook_data()
    {
        QTest::addColumn<FaceGlyphLook>("look");
        QTest::addColumn<bool>("hasPreview");
        QTest::addColumn<double>("progress");
        QTest::addColumn<bool>("hasSectors");
        QTest::addColumn<bool>("dimmed");
        QTest::addColumn<bool>("showsPreview");
        QTest::newRow("scanning") << FaceGlyphLook::scanning(0.4) << true << 0.4 << false << false << false;
        QTest::newRow("enrolling with a preview") << FaceGlyphLook::enrolling({1}, 2) << true << 0.0 << true << false << true;
        QTest::newRow("enrolling without") << FaceGlyphLook::enrolling({1}, 2) << false << 0.0 << true << false << false;
        // A preview is on offer here and must still not show, because the glyph is not enrolling.
        // The scanning and failure rows check the same.
        QTest::newRow("resting") << FaceGlyphLook::of(Kind::Resting) << true << 0.0 << false << false << false;
        QTest::newRow("waiting") << FaceGlyphLook::of(Kind::Waiting) << false << 0.0 << false << false << false;
        QTest::newRow("success") << FaceGlyphLook::of(Kind::Success) << false << 0.0 << false << false << false;
        // Failure and password are the two looks expected to dim the glyph.
        QTest::newRow("failure") << FaceGlyphLook::of(Kind::Failure) << true << 0.0 << false << true << false;
        QTest::newRow("password") << FaceGlyphLook::of(Kind::Password) << false << 0.0 << false << true << false;
    }
    void poseOfEachLook()
    {
        QFETCH(FaceGlyphLook, look);
        QFETCH(bool, hasPreview);
        // Five different numbers, so that two motion fields swapped on the way through would make
        // the comparison below fail.
        const FaceGlyphMotion motion{0.1, 0.2, 0.3, 0.4, 0.5};
        const FaceGlyphPose pose = faceGlyphPose(look, motion, 0.7, hasPreview);
        QTEST(pose.progress, "progress");
        QTEST(pose.sectors.has_value(), "hasSectors");
        QTEST(pose.dimmed, "dimmed");
        QTEST(pose.showsPreview, "showsPreview");
        // Both enrolling rows give pointer 2, so here the pointer can follow the kind alone. An
        // enrolling look may also have no pointer, as a row of the tick ring shows.
        QCOMPARE(pose.pointer.has_value(), look.kind == Kind::Enrolling);
        // The animated values and the breath pass through untouched.
        QCOMPARE(pose.motion, motion);
        QCOMPARE(pose.breath, 0.7);
    }

    // The lit column lists ticks at full strength, the pointed column those at the middle
    // strength. A tick in neither is expected faint.
    void tickRing_data()
    {
        QTest::addColumn<FaceGlyphLook>("look");
        QTest::addColumn<QList<int>>("lit");
        QTest::addColumn<QList<int>>("pointed");
        // 40 × 0.5 = 20, so the twenty ticks 0 to 19 are lit and tick 20 is the first left out.
        QTest::newRow("half a scan") << FaceGlyphLook::scanning(0.5) << range(0, 19) << QList<int>{};
        QTest::newRow("a whole scan") << FaceGlyphLook::scanning(1.0) << range(0, 39) << QList<int>{};
        // At zero progress not even tick 0 lights up: the progress has to be above a tick's index,
        // not equal to it.
        QTest::newRow("no scan yet") << FaceGlyphLook::scanning(0) << QList<int>{} << QList<int>{};
        // 40 × 0.025 = 1 is not above tick 1 once the hair is taken off.
        QTest::newRow("exactly one tick") << FaceGlyphLook::scanning(0.025) << QList<int>{0} << QList<int>{};
        // The captured sector 2 straddles the top of the ring, hence the two separate runs of lit
        // ticks. The pointer's sector 0 covers ticks 8 to 12, which are stressed but not lit.
        QTest::newRow("sector 2, pointer 0") << FaceGlyphLook::enrolling({2}, 0) << QList<int>{0, 1, 2, 38, 39}
                                             << range(8, 12);
        // The ticks follow the ring and not the sector numbers: sector 0 gives 8 to 12, sector 4
        // gives 28 to 32. Without a pointer the rest stays faint.
        QTest::newRow("sectors without a pointer") << FaceGlyphLook::enrolling({0, 4}, std::nullopt)
                                                   << (range(8, 12) + range(28, 32)) << QList<int>{};
        // Captured wins over pointed: ticks 18 to 22 are fully lit, so none is left for the middle
        // strength.
        QTest::newRow("pointer on a captured sector") << FaceGlyphLook::enrolling({6}, 6) << range(18, 22)
                                                      << QList<int>{};
        QTest::newRow("resting") << FaceGlyphLook::of(Kind::Resting) << QList<int>{} << QList<int>{};
    }
    void tickRing()
    {
        QFETCH(FaceGlyphLook, look);
        QFETCH(QList<int>, lit);
        QFETCH(QList<int>, pointed);
        // Default motion, no breath and no preview, so that the look alone decides the ring.
        const FaceGlyphPose pose = faceGlyphPose(look, {}, 0, false);
        QCOMPARE(litTicks(pose), lit);
        for (int i = 0; i < kFaceGlyphTicks; ++i) {
            // Lit is asked first, which gives it precedence over pointed. The three strengths are
            // compared exactly below, so a change to one of them in the glyph has to be made here
            // too.
            const double expected = lit.contains(i) ? 1.0 : pointed.contains(i) ? 0.55 : 0.16;
            QVERIFY2(faceGlyphTick(i, pose).opacity == expected, qPrintable(QStringLiteral("tick %1").arg(i)));
        }
    }

    void everyTickSector()
    {
        // Sector 2 at twelve o'clock takes the five ticks round tick 0, then each sector five more
        // going clockwise, down the sectors.
        const QList<QPair<int, QList<int>>> sectors{
            {2, {38, 39, 0, 1, 2}}, {1, range(3, 7)},   {0, range(8, 12)},  {7, range(13, 17)},
            {6, range(18, 22)},     {5, range(23, 27)}, {4, range(28, 32)}, {3, range(33, 37)},
        };
        // Eight sectors of five ticks make up the forty ticks, so each tick is checked once and a
        // gap or an overlap between neighbours would show.
        for (const auto& [sector, ticks] : sectors) {
            for (int tick : ticks)
                QVERIFY2(faceGlyphTickSector(tick) == sector, qPrintable(QStringLiteral("tick %1").arg(tick)));
        }
    }

    // Each width is a share of the glyph's size with a lower limit: 0.034 of the size but at least
    // 2 for the stroke, 0.015 of it but at least 1.2 for the ticks.
    void widths_data()
    {
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("stroke");
        QTest::addColumn<double>("tick");
        // 0.034 × 40 = 1.36 and 0.015 × 40 = 0.6, both under their limits.
        QTest::newRow("40: both at their floor") << 40.0 << 2.0 << 1.2;
        // 0.034 × 108 = 3.672 and 0.015 × 108 = 1.62, both above their limits, so the shares
        // apply.
        QTest::newRow("108: the panel's glyph") << 108.0 << 0.034 * 108 << 0.015 * 108;
        // 0.034 × 76 = 2.584 is above 2, while 0.015 × 76 = 1.14 is below 1.2. The two limits
        // therefore act independently of each other.
        QTest::newRow("76: stroke above, tick at the floor") << 76.0 << 0.034 * 76 << 1.2;
    }
    void widths()
    {
        QFETCH(double, size);
        QTEST(faceGlyphStrokeWidth(size), "stroke");
        QTEST(faceGlyphTickWidth(size), "tick");
    }

    void breathAndShake()
    {
        QCOMPARE(faceGlyphBreath(0), 0.0);
        // The breath peaks at 1.3, half of its 2.6 period.
        QCOMPARE(faceGlyphBreath(1.3), 1.0);
        // A thousand whole periods and a quarter: halfway up again, as at 0.65. The tolerance
        // allows for the rounding that comes with so large a time, and the check shows that the
        // breath does not drift.
        QVERIFY(qAbs(faceGlyphBreath(2.6 * 1000 + 0.65) - 0.5) < 1e-6);
        // Three swings that die out: at rest at both ends, the first swing to the right.
        QCOMPARE(faceGlyphShakeOffset(7, 3, 0), 0.0);
        // At the far end the offset is only close to zero in floating point, so it is checked
        // against a small tolerance and not for equality.
        QVERIFY(qAbs(faceGlyphShakeOffset(7, 3, 1)) < 1e-9);
        // Three swings share the whole, so one takes 4/12. A quarter into the first, at 1/12, it
        // is out to the right.
        QVERIFY(faceGlyphShakeOffset(7, 3, 1.0 / 12) > 0);
        // Three quarters into the first swing, at 3/12, it is out on the other side.
        QVERIFY(faceGlyphShakeOffset(7, 3, 3.0 / 12) < 0);
        // The third swing starts at 8/12, so 9/12 is the same point of that swing as 1/12 is of
        // the first. Comparing the two sizes shows the fading alone.
        QVERIFY(qAbs(faceGlyphShakeOffset(7, 3, 1.0 / 12)) > qAbs(faceGlyphShakeOffset(7, 3, 9.0 / 12)));
    }

    void closingArcsGrowFromTheDiagonals()
    {
        // Each arc is centred on its diagonal and opens equally both ways: from 45 + 90i with no
        // sweep to 90i with a sweep of 90. For i = 2 that is 225, then 180 to 270.
        for (int i = 0; i < 4; ++i) {
            const FaceGlyphArc open = faceGlyphClosingArc(i, 0);
            QCOMPARE(open.startAngle, 45.0 + 90 * i);
            QCOMPARE(open.sweep, 0.0);
            // Closed, the four quarters meet end to end.
            const FaceGlyphArc closed = faceGlyphClosingArc(i, 1);
            QCOMPARE(closed.startAngle, 90.0 * i);
            QCOMPARE(closed.sweep, 90.0);
        }
        // Arc 1 is centred on 135. Half closed it sweeps 45, so it starts 22.5 before the centre,
        // at 112.5.
        const FaceGlyphArc half = faceGlyphClosingArc(1, 0.5);
        QCOMPARE(half.startAngle, 112.5);
        QCOMPARE(half.sweep, 45.0);
    }

    void checkMarkDrawsFromItsLeftEnd()
    {
        // With nothing drawn there is still the starting point, so the list is not empty. The
        // extra parentheses keep the commas of the braced list from splitting the macro's
        // arguments.
        QCOMPARE(faceGlyphCheckPolyline(0), (QList<QPointF>{{0.08, 0.54}}));
        QCOMPARE(faceGlyphCheckPolyline(1), (QList<QPointF>{{0.08, 0.54}, {0.38, 0.82}, {0.94, 0.20}}));
        // The short stroke is about a third of the whole: a quarter of the way stays on it.
        const QList<QPointF> quarter = faceGlyphCheckPolyline(0.25);
        // Two points mean that the line ends part of the way along the short stroke, before the
        // corner at 0.38. The strokes measure about 0.41 and 0.84, so the corner comes at roughly
        // 0.33 of the whole.
        QCOMPARE(quarter.size(), 2);
        QVERIFY(quarter[1].x() > 0.08 && quarter[1].x() < 0.38);
        const QList<QPointF> most = faceGlyphCheckPolyline(0.8);
        // Past the corner, the corner itself stays in the list as the middle point and the last
        // point moves along the long stroke. Without it the mark would be drawn as one straight
        // line.
        QCOMPARE(most.size(), 3);
        QVERIFY(most[2].x() > 0.38 && most[2].x() < 0.94);
        // Out-of-range fractions are held to the ends.
        QCOMPARE(faceGlyphCheckPolyline(1.5), faceGlyphCheckPolyline(1));
        // A negative fraction gives the single starting point, not a line that runs backwards.
        QCOMPARE(faceGlyphCheckPolyline(-1), faceGlyphCheckPolyline(0));
    }

    // A row holds a phase, whether the password is offered during a scan, and what the overlay
    // should then show. The expected texts are written out in full, so a change of wording in the
    // overlay has to be made here as well.
    void overlayOfEachPhase_data()
    {
        QTest::addColumn<FaceLockPhase>("phase");
        QTest::addColumn<bool>("offers");
        // The look's kind and its expected value are compared as plain integers, so Kind needs no
        // metatype of its own.
        QTest::addColumn<int>("look");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("title");
        QTest::addColumn<FaceLockOverlayButtons>("buttons");
        using B = FaceLockOverlayButtons;
        const QString locked = QStringLiteral("Zarn+ est verrouillé");
        const QString unlocked = QStringLiteral("Zarn+ est déverrouillé");
        // With the next row this fixes the edge: 0.0999 still searches, and 0.1 itself already
        // counts as checking.
        QTest::newRow("scanning just under 0.1") << FaceLockPhase::scanning(0.0999) << false << int(Kind::Scanning)
                                                 << "Recherche de votre visage…" << locked << B::None;
        QTest::newRow("scanning at 0.1") << FaceLockPhase::scanning(0.1) << false << int(Kind::Scanning)
                                         << "Vérification…" << locked << B::None;
        // Progress alone brings no button; it takes the controller's offer. Compare the row
        // before, which has the same status and no button.
        QTest::newRow("scanning, password offered") << FaceLockPhase::scanning(0.3) << true << int(Kind::Scanning)
                                                    << "Vérification…" << locked << B::ScanPassword;
        QTest::newRow("success with a name") << FaceLockPhase::success(QStringLiteral("Visage 1")) << false
                                             << int(Kind::Success) << "Reconnu : Visage 1" << unlocked << B::None;
        QTest::newRow("success without") << FaceLockPhase::success() << false << int(Kind::Success) << "Déverrouillé"
                                         << unlocked << B::None;
        QTest::newRow("no face") << FaceLockPhase::failure(FaceScanFailure::NoFace) << false << int(Kind::Failure)
                                 << "Aucun visage détecté." << locked << B::RetryAndPassword;
        // The offer is set here and changes nothing: a failure picks its buttons by its reason.
        // The other failure rows leave it off.
        QTest::newRow("no match") << FaceLockPhase::failure(FaceScanFailure::NoMatch) << true << int(Kind::Failure)
                                  << "Visage non reconnu." << locked << B::RetryAndPassword;
        QTest::newRow("camera") << FaceLockPhase::failure(FaceScanFailure::Camera) << false << int(Kind::Failure)
                                << "La caméra n'a pas démarré." << locked << B::RetryAndPassword;
        // For this reason and the two after it, the retry button is left out and the password
        // stands alone.
        QTest::newRow("camera denied") << FaceLockPhase::failure(FaceScanFailure::CameraDenied) << false
                                       << int(Kind::Failure) << "Zarn+ n'a pas accès à la caméra." << locked
                                       << B::Password;
        QTest::newRow("not enrolled") << FaceLockPhase::failure(FaceScanFailure::NotEnrolled) << false
                                      << int(Kind::Failure) << "Aucun visage enregistré sur cet ordinateur." << locked
                                      << B::Password;
        QTest::newRow("outdated") << FaceLockPhase::failure(FaceScanFailure::Outdated) << false << int(Kind::Failure)
                                  << "Les visages enregistrés ne peuvent plus être reconnus : enregistrez-les à nouveau."
                                  << locked << B::Password;
        // The phase carries the reason of the failure before it, but neither the status nor the
        // look shows it: the request for the password replaces both.
        QTest::newRow("authenticating") << FaceLockPhase::authenticating(FaceScanFailure::NoMatch) << true
                                        << int(Kind::Password) << "Saisissez le mot de passe de votre session."
                                        << locked << B::None;
        QTest::newRow("unlocked") << FaceLockPhase::unlocked() << false << int(Kind::Resting) << "Déverrouillé"
                                  << unlocked << B::None;
        // The offer is set, yet no button appears, since the offer counts during a scan only.
        QTest::newRow("locked") << FaceLockPhase::locked() << true << int(Kind::Waiting)
                                << "Regardez l'écran pour déverrouiller." << locked << B::None;
    }
    void overlayOfEachPhase()
    {
        QFETCH(FaceLockPhase, phase);
        QFETCH(bool, offers);
        const FaceLockOverlayContent content = faceLockOverlayContent(phase, offers);
        QTEST(int(content.look.kind), "look");
        QTEST(content.status, "status");
        QTEST(content.title, "title");
        QTEST(content.buttons, "buttons");
        // Checked for each row against the phase itself, so it needs no column.
        QCOMPARE(content.isFailure, phase.kind == FaceLockPhaseKind::Failure);
        // The other kinds have no progress to hand on, so it is compared for a scan alone.
        if (phase.kind == FaceLockPhaseKind::Scanning)
            QCOMPARE(content.look.progress, phase.progress);
    }

    // A camera that said why it did not start is shown with its reason, as the enrolment shows it;
    // the scan used to say only that it did not start. Other failures keep their own text.
    void overlaySaysTheCamerasReason()
    {
        // Given without a capital or a full stop, because the overlay sets it inside its own
        // sentence, after the colon, and adds the stop.
        const QString reason = QStringLiteral("aucune caméra détectée");
        QCOMPARE(faceLockOverlayContent(FaceLockPhase::failure(FaceScanFailure::Camera), false, {}, {}, reason).status,
                 QStringLiteral("La caméra n'a pas démarré : aucune caméra détectée."));
        // The same reason with another failure must leave no trace in the text.
        QCOMPARE(faceLockOverlayContent(FaceLockPhase::failure(FaceScanFailure::NoFace), false, {}, {}, reason).status,
                 QStringLiteral("Aucun visage détecté."));
    }

    // The heading comes first, then the subject, then the application's own name. An empty string
    // counts as not given.
    void overlayTitles_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("locked");
        QTest::addColumn<QString>("unlocked");
        QTest::newRow("the application") << "" << "" << "Zarn+ est verrouillé" << "Zarn+ est déverrouillé";
        QTest::newRow("a module") << "Mail" << "" << "Mail est verrouillé" << "Mail est déverrouillé";
        // A heading is shown as it stands in both states, so unlocking does not change it, while a
        // subject gets its sentence built round it.
        QTest::newRow("a heading wins") << "Mail" << "Réglages verrouillés" << "Réglages verrouillés"
                                        << "Réglages verrouillés";
    }
    void overlayTitles()
    {
        QFETCH(QString, subject);
        QFETCH(QString, heading);
        // Phases in which the content is still closed, a failure and a password request included.
        // They must share one title.
        const FaceLockPhase lockedPhases[] = {FaceLockPhase::locked(), FaceLockPhase::scanning(0.5),
                                              FaceLockPhase::failure(FaceScanFailure::NoMatch),
                                              FaceLockPhase::authenticating()};
        for (const FaceLockPhase& phase : lockedPhases)
            QTEST(faceLockOverlayContent(phase, false, subject, heading).title, "locked");
        // Success already counts as unlocked for the title, and the recognised name does not get
        // into it.
        const FaceLockPhase unlockedPhases[] = {FaceLockPhase::success(QStringLiteral("Ana")), FaceLockPhase::unlocked()};
        for (const FaceLockPhase& phase : unlockedPhases)
            QTEST(faceLockOverlayContent(phase, false, subject, heading).title, "unlocked");
    }

    void overlayStyles()
    {
        QCOMPARE(faceLockOverlayMetrics(FaceLockOverlayStyle::Panel), (FaceLockOverlayMetrics{108, 250, 22, 15}));
        QCOMPARE(faceLockOverlayMetrics(FaceLockOverlayStyle::Page), (FaceLockOverlayMetrics{92, 240, 22, 15}));
        // Compact differs from the two others in all four values; Panel and Page share the last
        // two.
        QCOMPARE(faceLockOverlayMetrics(FaceLockOverlayStyle::Compact), (FaceLockOverlayMetrics{76, 230, 16, 13.5}));
    }

    // Where read is false, the zeros for kind and reason are fillers: the test returns before it
    // would compare them.
    void phaseFromWhatAControllerHands_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("reason");
        // Builds the map form of a phase. The progress is put in whatever the kind, so the rows
        // also show that a surplus entry does no harm.
        auto map = [](QVariant kind, QVariant reason = {}) {
            QVariantMap m{{QStringLiteral("kind"), kind}, {QStringLiteral("progress"), 0.5}};
            // An argument left out arrives as an invalid QVariant, and the key is then missing
            // altogether. The row for a failure without a reason depends on this.
            if (reason.isValid())
                m.insert(QStringLiteral("reason"), reason);
            return QVariant(m);
        };
        QTest::newRow("kind by name") << map(QStringLiteral("scanning")) << true << int(FaceLockPhaseKind::Scanning) << 0;
        QTest::newRow("kind by number") << map(int(FaceLockPhaseKind::Unlocked)) << true
                                        << int(FaceLockPhaseKind::Unlocked) << 0;
        QTest::newRow("failure by name") << map(QStringLiteral("failure"), QStringLiteral("cameraDenied")) << true
                                         << int(FaceLockPhaseKind::Failure) << int(FaceScanFailure::CameraDenied);
        QTest::newRow("failure by number") << map(QStringLiteral("failure"), int(FaceScanFailure::NoMatch)) << true
                                           << int(FaceLockPhaseKind::Failure) << int(FaceScanFailure::NoMatch);
        // A failure has to say why: a missing reason makes the whole value unreadable, with no
        // default put in its place.
        QTest::newRow("failure without a reason") << map(QStringLiteral("failure")) << false << 0 << 0;
        QTest::newRow("failure with an unknown reason") << map(QStringLiteral("failure"), QStringLiteral("tired"))
                                                        << false << 0 << 0;
        QTest::newRow("unknown kind") << map(QStringLiteral("sleeping")) << false << 0 << 0;
        // A number is checked against the known kinds before it is taken as one.
        QTest::newRow("kind out of range") << map(6) << false << 0 << 0;
        QTest::newRow("nothing") << QVariant() << false << 0 << 0;
        // The word is a valid kind, but on its own it is refused: a name is read as an entry of a
        // map.
        QTest::newRow("a bare string") << QVariant(QStringLiteral("locked")) << false << 0 << 0;
    }
    void phaseFromWhatAControllerHands()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, read);
        const std::optional<FaceLockPhase> phase = faceLockPhaseFromVariant(value);
        QCOMPARE(phase.has_value(), read);
        // An unread value has nothing to look into, so the checks below are left out for those
        // rows.
        if (!phase)
            return;
        QTEST(int(phase->kind), "kind");
        // The reason means something for a failure alone; the rows of other kinds hold a zero that
        // is not compared.
        if (phase->kind == FaceLockPhaseKind::Failure)
            QTEST(int(phase->reason), "reason");
    }

    // The controller hands its own value type: its properties by name, the recognised profile
    // under "profileName".
    void phaseFromTheControllersValueType()
    {
        // Wraps the phase itself and not a map, so the reader has to go through the type's
        // properties.
        const auto read = [](const FaceLockPhase& phase) { return faceLockPhaseFromVariant(QVariant::fromValue(phase)); };
        const std::optional<FaceLockPhase> success = read(FaceLockPhase::success(QStringLiteral("Visage 1")));
        QVERIFY(success);
        QCOMPARE(success->kind, FaceLockPhaseKind::Success);
        QCOMPARE(success->profile, std::optional<QString>(QStringLiteral("Visage 1")));
        // Without a recognised name the profile stays unset, which is not the same as an empty
        // name.
        QVERIFY(!read(FaceLockPhase::success())->profile);
        QCOMPARE(read(FaceLockPhase::failure(FaceScanFailure::NoMatch))->reason, FaceScanFailure::NoMatch);
        QCOMPARE(read(FaceLockPhase::scanning(0.25))->progress, 0.25);
    }

    void veilForm()
    {
        // The limit belongs to the tall form: 47 is tall, 46.9 is not.
        QVERIFY(faceLockVeilIsTall(47));
        QVERIFY(!faceLockVeilIsTall(46.9));
        QVERIFY(faceLockVeilIsTall(120));
    }
};

// These tests call plain functions and open no window, so an application without a GUI is enough.
// The include below brings in the moc output, which a Q_OBJECT class declared in a .cpp file
// needs.
QTEST_GUILESS_MAIN(TestGlyphMath)
#include "tst_glyphmath.moc"
