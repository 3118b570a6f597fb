#include "facelock/FaceScanEvidence.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace zarn;

Q_DECLARE_METATYPE(std::vector<float>)
Q_DECLARE_METATYPE(std::vector<std::vector<float>>)
Q_DECLARE_METATYPE(zarn::Duration)

namespace {

FaceSignature sig(std::vector<float> values) { return FaceSignature{std::move(values)}; }

// A profile whose template is the given signatures with a stored threshold.
FaceProfile profile(const char* name, std::vector<FaceSignature> signatures, float threshold = 0.25f)
{
    FaceProfile p;
    p.id = QUuid::createUuid();
    p.name = QString::fromUtf8(name);
    p.faceTemplate.signatures = std::move(signatures);
    p.faceTemplate.threshold = threshold;
    return p;
}

// The float just above x.
float above(float x) { return std::nextafter(x, 2.0f); }

constexpr float kInf = std::numeric_limits<float>::infinity();
const FaceSignature kAxis = sig({1, 0, 0}); // the template of most cases, threshold 0.25

// A probe at distance d from kAxis: with a threshold of 0.25 the ratio is exactly d × 4, since
// a power of two scales a float without rounding.
FaceSignature off(float d) { return sig({1, d, 0}); }

} // namespace

class TestFaceMatching : public QObject {
    Q_OBJECT
private slots:
    void normalizing_data()
    {
        QTest::addColumn<std::vector<float>>("given");
        QTest::addColumn<std::vector<float>>("expected");
        QTest::newRow("3, 4") << std::vector<float>{3, 4} << std::vector<float>{0.6f, 0.8f};
        QTest::newRow("zeros stay") << std::vector<float>{0, 0} << std::vector<float>{0, 0};
        QTest::newRow("empty stays") << std::vector<float>{} << std::vector<float>{};
        QTest::newRow("unit stays") << std::vector<float>{0, -1, 0} << std::vector<float>{0, -1, 0};
    }

    void normalizing()
    {
        QFETCH(std::vector<float>, given);
        QFETCH(std::vector<float>, expected);
        const auto values = FaceSignature::normalized(given).values;
        QCOMPARE(values.size(), expected.size());
        for (size_t i = 0; i < values.size(); ++i)
            QCOMPARE(values[i], expected[i]);
        // Not a number is kept as it is, not spread over every value.
        const auto nan = FaceSignature::normalized({std::nanf(""), 1}).values;
        QVERIFY(std::isnan(nan[0]));
        QCOMPARE(nan[1], 1.0f);
    }

    void distancesAndMeans()
    {
        QCOMPARE(FaceSignature::distance(sig({0, 0}), sig({3, 4})), 5.0f);
        QCOMPARE(FaceSignature::distance(sig({1, 2, 3}), sig({1, 2, 3, 4})), kInf);
        QCOMPARE(FaceSignature::distance(sig({}), sig({})), kInf);
        // Long vectors: every element counts, the tail after the last group of eight too.
        std::vector<float> a(1027, 0.0f), b(1027, 0.0f);
        b[3] = 3;
        b[1026] = 4;
        QCOMPARE(FaceSignature::distance(sig(a), sig(b)), 5.0f);

        QCOMPARE(FaceSignature::mean({}), std::nullopt);
        QCOMPARE(FaceSignature::mean({sig({1, 0}), sig({1, 0, 0})}), std::nullopt);
        const auto mean = FaceSignature::mean({sig({1, 0}), sig({0, 1}), sig({0, 1})});
        QVERIFY(mean);
        // The sum (1, 2), normalised.
        QCOMPARE(mean->values[0], 1 / std::sqrt(5.0f));
        QCOMPARE(mean->values[1], 2 / std::sqrt(5.0f));
        QCOMPARE(FaceTemplate{}.distance(kAxis), kInf);
    }

    void thresholds_data()
    {
        QTest::addColumn<std::vector<std::vector<float>>>("points");
        QTest::addColumn<float>("threshold");
        using Points = std::vector<std::vector<float>>;
        QTest::newRow("no signature") << Points{} << 0.2f;
        QTest::newRow("one signature") << Points{{1, 0}} << 0.2f;
        QTest::newRow("median 0.1 raised to the floor") << Points{{0, 0}, {0.1f, 0}, {0.4f, 0}} << 0.2f;
        QTest::newRow("median 0.3 lowered to the ceiling") << Points{{0, 0}, {0.3f, 0}} << 0.36f;
        // Nearest neighbours 0.18, 0.18, 0.2, 0.2: the even count takes the mean of the middle two.
        QTest::newRow("median 0.19 gives 0.285") << Points{{0, 0}, {0.18f, 0}, {0, 5}, {0.2f, 5}} << 0.285f;
        QTest::newRow("no finite distance") << Points{{1, 0}, {1, 0, 0}} << 0.2f;
        QTest::newRow("one finite pair") << Points{{0, 0}, {0.2f, 0}, {1, 0, 0}} << 0.3f;
    }

    void thresholds()
    {
        QFETCH(std::vector<std::vector<float>>, points);
        QFETCH(float, threshold);
        std::vector<FaceSignature> signatures;
        for (const auto& p : points)
            signatures.push_back(sig(p));
        QCOMPARE(FaceTemplate::matchThreshold(signatures, 1), threshold);
    }

    void scoringAProfile()
    {
        FaceProfile p = profile("Ana", {kAxis, sig({0, 1, 0})});
        p.learned = {sig({1, 0.1f, 0})};
        p.vouched = std::vector<FaceSignature>{sig({0, 0, 1})};
        const FaceProfileMatch m = p.match(sig({0, 0, 1}));
        QCOMPARE(m.profileID, p.id);
        QCOMPARE(m.name, QStringLiteral("Ana"));
        // The vouched signature counts as the template; the learned one only through its ratio.
        QCOMPARE(m.distance, 0.0f);
        QCOMPARE(m.ratio, 0.0f);
        QCOMPARE(m.learnedRatio, FaceSignature::distance(sig({0, 0, 1}), sig({1, 0.1f, 0})) / 0.25f);

        // A zero threshold never divides by zero.
        const FaceProfileMatch zero = profile("Zed", {kAxis}, 0).match(off(0.5f));
        QVERIFY(std::isinf(zero.ratio) && zero.ratio > 0);
        QCOMPARE(profile("Zed", {kAxis}, 0).match(kAxis).ratio, 0.0f);

        // Nothing to compare with: +∞ everywhere.
        const FaceProfileMatch none = profile("Nobody", {}).match(kAxis);
        QCOMPARE(none.distance, kInf);
        QCOMPARE(none.ratio, kInf);
        QCOMPARE(none.learnedRatio, kInf);
    }

    // One frame against one profile (threshold 0.25), at and just beyond each boundary.
    void boundariesOfOneFrame_data()
    {
        QTest::addColumn<float>("distance");
        QTest::addColumn<float>("learnedDistance"); // from the probe to the profile's one learned signature
        QTest::addColumn<bool>("decides");
        QTest::addColumn<int>("streak");
        QTest::addColumn<bool>("nearMiss");
        const float far = 1;
        QTest::newRow("ratio 0.8 decides") << 0.2f << far << true << 1 << true;
        QTest::newRow("ratio just above 0.8 does not") << above(0.2f) << far << false << 1 << true;
        QTest::newRow("ratio 0.9, learned 0.8 decides") << 0.225f << 0.2f << true << 1 << true;
        QTest::newRow("ratio 0.9, learned just above 0.8 does not") << 0.225f << above(0.2f) << false << 1 << true;
        QTest::newRow("ratio 1.0, learned 0.8 decides") << 0.25f << 0.2f << true << 1 << true;
        QTest::newRow("ratio 1.0 extends the streak") << 0.25f << far << false << 1 << true;
        QTest::newRow("ratio just above 1.0 breaks it") << above(0.25f) << 0.0f << false << 0 << true;
        QTest::newRow("ratio 1.35 is a near miss") << 0.3375f << far << false << 0 << true;
        QTest::newRow("ratio just above 1.35 is not") << above(0.3375f) << far << false << 0 << false;
    }

    void boundariesOfOneFrame()
    {
        QFETCH(float, distance);
        QFETCH(float, learnedDistance);
        QFETCH(bool, decides);
        QFETCH(int, streak);
        QFETCH(bool, nearMiss);
        const FaceSignature probe = off(distance);
        FaceProfile p = profile("Ana", {kAxis});
        // Off the third axis: the learned signature lies exactly learnedDistance from the probe.
        p.learned = {sig({1, distance, learnedDistance})};

        FaceScanEvidence evidence({p});
        // A frame whose ratio breaks any streak comes first, so that the one under test starts it.
        evidence.consider(sig({-1, 0, 0}), 0ms);
        QCOMPARE(evidence.consider(probe, 10ms), decides);
        QCOMPARE(evidence.decision.has_value(), decides);
        if (decides) {
            QCOMPARE(evidence.decision->profileID, p.id);
            QCOMPARE(evidence.decisiveProbe, std::optional(probe));
            QCOMPARE(evidence.progress(), 1.0);
        } else {
            QCOMPARE(evidence.streak, streak);
            QCOMPARE(evidence.streakSince, streak ? std::optional<Duration>(10ms) : std::nullopt);
        }
        QCOMPARE(evidence.nearMiss.has_value(), nearMiss);
        if (nearMiss) {
            QCOMPARE(evidence.nearMiss->probe, probe);
            QCOMPARE(evidence.nearMiss->ratio, distance / 0.25f);
        }
        QCOMPARE(evidence.comparisons, 2);
        QCOMPARE(evidence.latest, Duration(10ms));
    }

    void theFirstOfEqualRatiosWins()
    {
        const FaceProfile first = profile("Ana", {kAxis});
        const FaceProfile second = profile("Léa", {kAxis});
        QCOMPARE(FaceScanEvidence::bestMatch(off(0.1f), {first, second})->profileID, first.id);
        FaceScanEvidence evidence({first, second});
        QVERIFY(evidence.consider(off(0.1f), 0ms));
        QCOMPARE(evidence.decision->profileID, first.id);
        // A strictly smaller ratio later in the list does win.
        const FaceProfile nearer = profile("Zoé", {sig({1, 0.05f, 0})});
        QCOMPARE(FaceScanEvidence::bestMatch(off(0.1f), {first, nearer})->profileID, nearer.id);
        QCOMPARE(FaceScanEvidence::bestMatch(off(0.1f), {}), std::nullopt);
    }

    void aProfileWithoutSignaturesNeverMatches()
    {
        FaceScanEvidence evidence({profile("Nobody", {})});
        for (int frame = 0; frame < 5; ++frame)
            QVERIFY(!evidence.consider(kAxis, frame * 200ms));
        QCOMPARE(evidence.nearMiss, std::nullopt);
        QCOMPARE(evidence.lastMatch->ratio, kInf);
        QCOMPARE(evidence.progress(), 0.1);
    }

    void theNearMissKeepsTheBestFrame()
    {
        FaceScanEvidence evidence({profile("Ana", {kAxis})});
        const FaceSignature first = off(0.3f), same = sig({1, 0, 0.3f}), better = off(0.28f);
        evidence.consider(first, 0ms);
        evidence.consider(same, 10ms); // an equal ratio does not replace it
        QCOMPARE(evidence.nearMiss->probe, first);
        evidence.consider(better, 20ms);
        QCOMPARE(evidence.nearMiss->probe, better);
        QCOMPARE(evidence.nearMiss->ratio, 0.28f / 0.25f);
    }

    // Two frames each too far on its own, whose mean lies on the template.
    void framesFuseOnlyWhenFarEnoughApart_data()
    {
        QTest::addColumn<Duration>("gap");
        QTest::addColumn<bool>("decides");
        QTest::newRow("0.149 s apart: not fused") << Duration(149ms) << false;
        QTest::newRow("0.15 s apart: fused") << Duration(150ms) << true;
        QTest::newRow("0.5 s apart: fused") << Duration(500ms) << true;
    }

    void framesFuseOnlyWhenFarEnoughApart()
    {
        QFETCH(Duration, gap);
        QFETCH(bool, decides);
        const FaceSignature left = FaceSignature::normalized({1, 0.3f, 0});
        const FaceSignature right = FaceSignature::normalized({1, -0.3f, 0});
        FaceScanEvidence evidence({profile("Ana", {kAxis})});
        QVERIFY(!evidence.consider(left, 1s));
        QVERIFY(evidence.lastMatch->ratio > 1.0f);
        QCOMPARE(evidence.consider(right, 1s + gap), decides);
        if (decides) {
            QCOMPARE(evidence.decisiveProbe, FaceSignature::mean({left, right}));
            QCOMPARE(evidence.lastMatch, evidence.decision);
        } else {
            QCOMPARE(evidence.decisiveProbe, std::nullopt);
        }
    }

    void theWindowKeepsTheLastSixTenths()
    {
        FaceScanEvidence evidence({profile("Far", {sig({0, 0, 1})})});
        evidence.consider(kAxis, 0ms);
        evidence.consider(kAxis, 600ms);
        QCOMPARE(evidence.recent.size(), size_t(2)); // exactly 0.6 s old stays
        evidence.consider(kAxis, 600100us);
        QCOMPARE(evidence.recent.size(), size_t(2)); // 0.6001 s old goes
        QCOMPARE(evidence.recent.front().time, Duration(600ms));
    }

    void aDecidedScanNoLongerChanges()
    {
        FaceScanEvidence evidence({profile("Ana", {kAxis})});
        QVERIFY(evidence.consider(off(0.1f), 40ms));
        const FaceScanEvidence decided = evidence;
        QVERIFY(evidence.consider(off(0.5f), 90ms));
        QCOMPARE(evidence.comparisons, 1);
        QCOMPARE(evidence.latest, Duration(40ms));
        QCOMPARE(evidence.recent, decided.recent);
        QCOMPARE(evidence.lastMatch, decided.lastMatch);
    }

    void withoutProfilesEveryFrameIsUndecided()
    {
        FaceScanEvidence evidence;
        QCOMPARE(evidence.progress(), 0.0);
        QVERIFY(!evidence.consider(kAxis, 0ms));
        QVERIFY(!evidence.consider(kAxis, 300ms));
        QVERIFY(evidence.sawFace);
        QCOMPARE(evidence.comparisons, 2);
        QCOMPARE(evidence.progress(), 0.1);
    }

    void progressFollowsClosenessAndStreak()
    {
        // Two template signatures far apart: frames near one and then the other each stay within
        // the threshold, while their mean is near neither, so no fused match ends the scan.
        const FaceProfile ana = profile("Ana", {kAxis, sig({0, 1, 0})});
        FaceScanEvidence evidence({ana});
        evidence.consider(sig({1, 0, 2}), 0ms); // ratio 8: closeness 0, no streak
        QCOMPARE(evidence.progress(), 0.1);
        evidence.consider(sig({1, 0, 0.375f}), 10ms); // ratio 1.5: closeness 0.5
        QCOMPARE(evidence.progress(), 0.1 + 0.3 * 0.5);
        evidence.consider(sig({1, 0, 0.225f}), 100ms); // ratio 0.9: the streak starts
        QCOMPARE(evidence.progress(), 0.1 + 0.3 + 0.6 * 0.5);
        evidence.consider(sig({1, 0, 0.225f}), 175ms); // half of 0.15 s into the streak
        QCOMPARE(evidence.progress(), 0.1 + 0.3 + 0.6 * 0.75);
        QVERIFY(!evidence.consider(sig({0, 1, 0.225f}), 250ms)); // 0.15 s: full before the decision
        QCOMPARE(evidence.streak, 3);
        QCOMPARE(evidence.progress(), 1.0);
    }
};

QTEST_GUILESS_MAIN(TestFaceMatching)
#include "tst_matching.moc"
