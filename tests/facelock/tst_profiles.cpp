/*
 * Checks the rules a profile store applies to names, initials, learned and vouched signatures, and
 * added appearances. The probes are built so that their distance to the enrolled template is
 * simply the number passed in, which against the threshold of 0.25 gives a ratio of four times
 * that number. Store calls look a profile up by its ID and answer whether anything changed, while
 * the profile's own learning, vouching and addingAppearance hand back an optional result. Each
 * case builds its own store, so none depends on what another left behind.
 */
#include "facelock/FaceProfile.h"

#include <QTest>

using namespace zarn;

// Test data columns travel through QVariant, so a type used in addColumn and QFETCH has to be
// known to Qt's meta-type system.
Q_DECLARE_METATYPE(zarn::FaceTemplate)
Q_DECLARE_METATYPE(std::optional<zarn::FaceEyeReadings>)

namespace {

// A length-8 vector: 1 on the first axis, plus `along` on axis `axis`.
FaceSignature probe(int axis, float along)
{
    std::vector<float> values(8, 0.0f);
    values[0] = 1;
    // Axis 0 ignores `along`: probe(0, 0.1f) equals probe(0, 0). On two different other axes,
    // probes of the same length d lie d × √2 apart, so 0.3 gives about 0.42. The axis must stay
    // below 8, the length of the vector.
    if (axis > 0)
        values[size_t(axis)] = along;
    return FaceSignature{values};
}

// A profile enrolled with one frontal signature and a threshold of 0.25.
FaceProfile enrolled(const QString& name = QStringLiteral("Ana"))
{
    FaceProfile p;
    p.id = QUuid::createUuid();
    p.name = name;
    // A fixed moment in the past, so that a merge that took over the date of an appearance, which
    // is the current time, would show.
    p.createdAt = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    // The second number is the revision and the last the angle count; the rows below are written
    // against revision 2 and 4 angles.
    p.faceTemplate = FaceTemplate{1, 2, {probe(0, 0)}, 0.25f, p.createdAt, 4};
    return p;
}

// The counterpart to merge into an enrolled profile. Its threshold of 0.2 differs from the
// enrolled 0.25, so a test can tell which of the two a result carries.
FaceTemplate appearance(qint64 revision, std::vector<FaceSignature> signatures, qint64 angles)
{
    return FaceTemplate{1, revision, std::move(signatures), 0.2f, QDateTime::currentDateTimeUtc(), angles};
}

} // namespace

// QTest runs the private slots in order and calls a slot once for each row its `_data` partner
// adds.
class TestFaceProfiles : public QObject {
    Q_OBJECT
private slots:
    // A typed name is trimmed first, then compared and cut to 32 characters. That is why " Ana "
    // counts as no change: trimmed, it equals the stored name.
    void renaming_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("padded with spaces and a line break") << "  Léa Martin \n" << true << "Léa Martin";
        QTest::newRow("blank") << " \t\n " << false << "Ana";
        QTest::newRow("empty") << "" << false << "Ana";
        QTest::newRow("the current name") << "Ana" << false << "Ana";
        QTest::newRow("the current name padded") << " Ana " << false << "Ana";
        QTest::newRow("40 letters keep 32") << QString(40, u'x') << true << QString(32, u'x');
        // "é" written as e and a combining accent is one character, kept whole.
        const QString accented = QStringLiteral("e\u0301");
        // Typed: 31 + 2 = 33 characters in 35 UTF-16 units. Stored: 32 characters in 33 units, so
        // a cut by units would have taken the last accent off its letter.
        QTest::newRow("combining accents count once")
            << QString(31, u'a') + accented + accented << true << QString(31, u'a') + accented;
        // Three emoji of two UTF-16 units each and two joiners make 8 units, so the 32 copies kept
        // are 256 units long. The limit counts what a reader sees as one character.
        const QString family = QStringLiteral("👩‍👩‍👧");
        QTest::newRow("an emoji sequence is one character")
            << family.repeated(33) << true << family.repeated(32);
    }

    void renaming()
    {
        QFETCH(QString, typed);
        QFETCH(bool, changed);
        QFETCH(QString, stored);
        FaceProfileStore store;
        store.profiles = {enrolled(), enrolled(QStringLiteral("Zoé"))};
        // A copy taken before the call, against which the second profile is compared whole: a
        // rename may touch only the profile it names.
        const FaceProfileStore before = store;
        QCOMPARE(store.renameProfile(store.profiles[0].id, typed), changed);
        QCOMPARE(store.profiles[0].name, stored);
        QCOMPARE(store.profiles[1], before.profiles[1]);
        // "Bob" would be a valid new name, so the refusal comes from the ID alone.
        QVERIFY(!store.renameProfile(QUuid::createUuid(), QStringLiteral("Bob")));
    }

    void initials_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initials");
        // A hyphen separates words just as a space does, and two words are enough: jean and pierre
        // give JP, and Martin no longer counts.
        QTest::newRow("hyphenated first name and a surname") << "jean-pierre Martin" << "JP";
        QTest::newRow("one lower-case word") << "ana" << "A";
        QTest::newRow("blank") << "   " << "?";
        QTest::newRow("empty") << "" << "?";
        QTest::newRow("three one-letter words") << "a b c" << "AB";
        // Runs of separators, and those at either end, produce no empty words; only léa and zoé
        // are left.
        QTest::newRow("separators at the ends") << "-- léa \t zoé -" << "LZ";
        QTest::newRow("accent written apart") << QStringLiteral("e\u0301lodie") << QStringLiteral("E\u0301");
        // This letter takes two UTF-16 units, so taking the first unit alone would leave half a
        // character.
        QTest::newRow("a letter outside the basic plane") << QStringLiteral("𝒜da") << QStringLiteral("𝒜");
    }

    void initials()
    {
        QFETCH(QString, name);
        QFETCH(QString, initials);
        QCOMPARE(FaceProfile::initials(name), initials);
    }

    // The expected number starts at the count of profiles plus one and goes up until the name is
    // free. With 1 and 3 taken it starts at 3, finds it used and gives 4; the gap at 2 is not
    // filled. With only 3 taken it starts at 2, which is free.
    void defaultNames_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("next");
        QTest::newRow("the first profile") << QStringList() << "Visage 1";
        QTest::newRow("names 1 and 3 taken") << QStringList({"Visage 1", "Visage 3"}) << "Visage 4";
        QTest::newRow("only 3 taken") << QStringList({"Visage 3"}) << "Visage 2";
        QTest::newRow("names compare exactly") << QStringList({"visage 2"}) << "Visage 2";
        QTest::newRow("other names") << QStringList({"Ana", "Léa"}) << "Visage 3";
    }

    void defaultNames()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, next);
        FaceProfileStore store;
        for (const QString& name : names)
            store.profiles.push_back(enrolled(name));
        QCOMPARE(store.nextDefaultName(), next);
        QCOMPARE(FaceProfile::legacyName(), QStringLiteral("Mon visage"));
    }

    // A signature is learned when its ratio is at most 0.8 and it lies far enough from those
    // already held: 0.1 from the template passes, 0.049 from a learned one does not. The seventh
    // pushes out the oldest, so axes 2 to 7 remain, in the order they came.
    void learningKeepsTheLastSixNewFaces()
    {
        FaceProfileStore store;
        store.profiles = {enrolled()};
        const QUuid id = store.profiles[0].id;
        // Ratio 0.4 each, and 0.14 from one another.
        for (int axis = 1; axis <= 7; ++axis)
            QVERIFY(store.learn(probe(axis, 0.1f), id));
        std::vector<FaceSignature> lastSix;
        for (int axis = 2; axis <= 7; ++axis)
            lastSix.push_back(probe(axis, 0.1f));
        QCOMPARE(store.profiles[0].learned, lastSix);

        // The copy serves twice: the checks below ask it without altering the store, and the last
        // one compares the store with it.
        const FaceProfile p = store.profiles[0];
        QCOMPARE(p.learning(probe(7, 0.1f)), std::nullopt); // distance 0: nothing new
        QCOMPARE(p.learning(probe(7, 0.149f)), std::nullopt); // 0.049 from a learned one
        QCOMPARE(p.learning(probe(0, 0)), std::nullopt);      // the template itself
        // Axis 1 was pushed out above, so the nearest signatures are the template at 0.2 and the
        // learned ones at √(0.04 + 0.01) ≈ 0.22. The next line moves one float step further, where
        // only the ratio can refuse.
        QVERIFY(p.learning(probe(1, 0.2f)));                  // ratio 0.8 exactly, and new
        QCOMPARE(p.learning(probe(1, std::nextafter(0.2f, 1.0f))), std::nullopt); // beyond 0.8
        // The same probe would be learned under the right ID, being 0.1 from the template and 0.14
        // from the learned ones.
        QVERIFY(!store.learn(probe(1, 0.1f), QUuid::createUuid()));
        QCOMPARE(store.profiles[0], p);
    }

    // Vouching accepts ratios up to 1.35, where learning stops at 0.8. Five are vouched for and
    // four kept, so the one on axis 1 goes.
    void vouchingKeepsTheLastFourNearMisses()
    {
        FaceProfileStore store;
        store.profiles = {enrolled()};
        const QUuid id = store.profiles[0].id;
        QCOMPARE(store.profiles[0].vouched, std::nullopt);
        // Ratio 1.2 each: too far to learn, near enough to vouch for.
        for (int axis = 1; axis <= 5; ++axis) {
            // Signatures vouched for in earlier rounds do not bring the probe within reach of
            // learning, as they lie about 0.42 away.
            QCOMPARE(store.profiles[0].learning(probe(axis, 0.3f)), std::nullopt);
            QVERIFY(store.vouch(probe(axis, 0.3f), id));
        }
        std::vector<FaceSignature> lastFour;
        for (int axis = 2; axis <= 5; ++axis)
            lastFour.push_back(probe(axis, 0.3f));
        QCOMPARE(store.profiles[0].vouched, std::optional(lastFour));

        // In the checks below, 0.35 from the template is a ratio of 1.4, beyond the limit, though
        // the vouched signature on the same axis is only 0.05 away.
        const FaceProfile p = store.profiles[0];
        QCOMPARE(p.vouching(probe(5, 0.3f)), std::nullopt);                         // already vouched
        QVERIFY(p.vouching(probe(6, 0.3375f)));                                     // ratio 1.35 exactly
        QCOMPARE(p.vouching(probe(6, std::nextafter(0.3375f, 1.0f))), std::nullopt); // beyond 1.35
        // The ratio is measured against the template alone, not the vouched signatures.
        QCOMPARE(p.vouching(probe(5, 0.35f)), std::nullopt);
        QVERIFY(!store.vouch(probe(6, 0.3f), QUuid::createUuid()));
    }

    // The merged angle count is the larger of the two, capped at 8: 3 against 4 stays 4, and 11
    // becomes 8.
    void addingAnAppearance_data()
    {
        QTest::addColumn<FaceTemplate>("added");
        QTest::addColumn<bool>("merges");
        QTest::addColumn<qint64>("angles");
        QTest::newRow("3 angles to 4 keeps 4") << appearance(2, {probe(1, 0.3f)}, 3) << true << qint64(4);
        QTest::newRow("5 angles to 4 gives 5") << appearance(2, {probe(1, 0.3f)}, 5) << true << qint64(5);
        QTest::newRow("never beyond 8") << appearance(2, {probe(1, 0.3f)}, 11) << true << qint64(8);
        QTest::newRow("another revision") << appearance(1, {probe(1, 0.3f)}, 5) << false << qint64(4);
        QTest::newRow("no signature") << appearance(2, {}, 5) << false << qint64(4);
        // One signature of length 3 beside a fitting one refuses the whole appearance; nothing is
        // merged in part.
        QTest::newRow("another length")
            << appearance(2, {probe(1, 0.3f), FaceSignature{{1, 0, 0}}}, 5) << false << qint64(4);
    }

    void addingAnAppearance()
    {
        QFETCH(FaceTemplate, added);
        QFETCH(bool, merges);
        QFETCH(qint64, angles);
        FaceProfileStore store;
        store.profiles = {enrolled()};
        const FaceProfile before = store.profiles[0];
        QCOMPARE(store.addAppearance(added, before.id), merges);
        const FaceTemplate& t = store.profiles[0].faceTemplate;
        QCOMPARE(t.angles, angles);
        // A refused appearance must leave the profile equal in every compared field, not just in
        // its signatures.
        if (!merges) {
            QCOMPARE(store.profiles[0], before);
            return;
        }
        // The new signature goes after the enrolled one, which keeps its place at index 0.
        QCOMPARE(t.signatures.size(), size_t(2));
        QCOMPARE(t.signatures[1], added.signatures[0]);
        // The embedding's threshold, whatever the signatures' spread.
        QCOMPARE(t.threshold, FaceTemplate::kEmbeddingThreshold);
        QCOMPARE(t.revision, before.faceTemplate.revision);
        QCOMPARE(t.createdAt, before.faceTemplate.createdAt);
        QCOMPARE(store.profiles[0].learned, before.learned);
    }

    // A scan is judged against the open eyes of every appearance the profile holds: the lower of
    // each reading. A profile enrolled before enrolments kept their eyes stays judged by the fixed
    // limits alone, whatever an appearance added since keeps; an appearance without eyes takes
    // the judgement away rather than judge by one appearance alone.
    void anAppearanceJudgesByTheMoreLenientOpenEyes_data()
    {
        using Eyes = std::optional<FaceEyeReadings>;
        QTest::addColumn<Eyes>("kept");
        QTest::addColumn<Eyes>("added");
        QTest::addColumn<Eyes>("merged");
        // Each reading is taken on its own: 0.6 comes from the kept eyes and 90 from the added
        // ones, so the result matches neither appearance.
        QTest::newRow("both kept") << Eyes(FaceEyeReadings{0.6, 120}) << Eyes(FaceEyeReadings{0.8, 90})
                                   << Eyes(FaceEyeReadings{0.6, 90});
        QTest::newRow("stored before eyes were kept") << Eyes() << Eyes(FaceEyeReadings{0.8, 90}) << Eyes();
        QTest::newRow("an appearance without eyes") << Eyes(FaceEyeReadings{0.6, 120}) << Eyes() << Eyes();
    }
    void anAppearanceJudgesByTheMoreLenientOpenEyes()
    {
        QFETCH(std::optional<FaceEyeReadings>, kept);
        QFETCH(std::optional<FaceEyeReadings>, added);
        QFETCH(std::optional<FaceEyeReadings>, merged);
        FaceProfile profile = enrolled();
        profile.faceTemplate.openEyes = kept;
        // Revision and length fit the enrolled template, so the merge goes through in every row
        // and only the eyes vary.
        FaceTemplate other = appearance(2, {probe(1, 0.3f)}, 5);
        other.openEyes = added;
        const auto withAppearance = profile.addingAppearance(other);
        QVERIFY(withAppearance);
        QCOMPARE(withAppearance->faceTemplate.openEyes, merged);
        QCOMPARE(withAppearance->faceTemplate.signatures.size(), size_t(2));
    }

    // A profile enrolled with the old gradient prints is enrolled again in place: the new template
    // replaces the old one and the old kind's learned and vouched prints go, while the profile keeps
    // its identity, name and creation. A new profile's prints never go back to the old kind.
    void anOlderProfileIsEnrolledAgain()
    {
        FaceProfile old = enrolled();
        old.faceTemplate.revision = 1;
        // 1024 values of 1/32 give a vector of length 1, since 1024 × (1/32)² = 1. Its size
        // differs from the new 8, which would refuse a merge within one revision; a newer revision
        // replaces instead.
        old.faceTemplate.signatures = {FaceSignature{std::vector<float>(1024, 1.0f / 32)}};
        old.learned = {FaceSignature{std::vector<float>(1024, -1.0f / 32)}};
        old.vouched = std::vector<FaceSignature>{old.learned.front()};
        FaceProfileStore store;
        store.profiles = {old};
        const FaceTemplate renewed = appearance(2, {probe(1, 0.3f), probe(0, 0.1f)}, 6);
        QVERIFY(store.addAppearance(renewed, old.id));
        const FaceProfile& now = store.profiles[0];
        QCOMPARE(now.id, old.id);
        QCOMPARE(now.name, old.name);
        QCOMPARE(now.createdAt, old.createdAt);
        // The template is taken over whole, with its own threshold and date, where a merge keeps
        // the date of the enrolled one.
        QCOMPARE(now.faceTemplate, renewed);
        QVERIFY(now.learned.empty());
        QVERIFY(!now.vouched.has_value());
        // Back to the old kind: refused.
        QVERIFY(!store.addAppearance(appearance(1, {FaceSignature{std::vector<float>(1024, 1.0f / 32)}}, 3), old.id));
        QCOMPARE(store.profiles[0], now);
    }

    // The same kind of appearance merges into an enrolled profile, so it is the lack of signatures
    // that refuses it here, and in the store the lack of any profile.
    void appearancesNeedAnEnrolledTemplate()
    {
        FaceProfile empty = enrolled();
        empty.faceTemplate.signatures.clear();
        QCOMPARE(empty.addingAppearance(appearance(2, {probe(1, 0.3f)}, 2)), std::nullopt);
        FaceProfileStore store;
        QVERIFY(!store.addAppearance(appearance(2, {probe(1, 0.3f)}, 2), QUuid::createUuid()));
    }
};


// Nothing here draws, so an application without a GUI is enough. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestFaceProfiles)
#include "tst_profiles.moc"
