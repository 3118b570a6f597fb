#include "facelock/FaceProfileText.h"

#include <QTest>

using namespace zarn;

Q_DECLARE_METATYPE(std::vector<double>)
using Slot = FaceProfileSlot;

namespace {

FaceProfile profileNamed(const QString& name)
{
    FaceProfile profile;
    profile.id = QUuid::createUuid();
    profile.name = name;
    return profile;
}

std::vector<FaceProfile> profilesNamed(const QStringList& names)
{
    std::vector<FaceProfile> profiles;
    for (const QString& name : names)
        profiles.push_back(profileNamed(name));
    return profiles;
}

FaceLockSettings settingsWith(bool isEnabled, FaceLockScope scope)
{
    FaceLockSettings settings;
    settings.isEnabled = isEnabled;
    settings.scope = scope;
    return settings;
}

const QString kAllMessage
    = QStringLiteral("Toutes leurs empreintes sont effacées de cet ordinateur.");
const QString kOneMessage = QStringLiteral("Ses empreintes, y compris celles apprises à vos "
                                           "déverrouillages, sont effacées de cet ordinateur.");

} // namespace

Q_DECLARE_METATYPE(std::vector<zarn::FaceProfileSlot>)

class TestProfileText : public QObject {
    Q_OBJECT
private slots:
    // Segments share their width equally while every title fits; else a long title gets what it
    // needs and the rest share what is left; in proportion when even that is too much.
    void segmentWidths_data()
    {
        QTest::addColumn<std::vector<double>>("needed");
        QTest::addColumn<double>("available");
        QTest::addColumn<std::vector<double>>("widths");
        QTest::newRow("every title fits") << std::vector<double>{40, 30, 30, 36} << 200.0 << std::vector<double>{50, 50, 50, 50};
        QTest::newRow("one long title") << std::vector<double>{90, 30, 30, 40} << 200.0 << std::vector<double>{92.5, 32.5, 32.5, 42.5};
        QTest::newRow("too long for the capsule") << std::vector<double>{200, 50, 50, 100} << 200.0
                                                  << std::vector<double>{100, 25, 25, 50};
        QTest::newRow("no room") << std::vector<double>{20, 20} << -5.0 << std::vector<double>{0, 0};
        QTest::newRow("no segment") << std::vector<double>{} << 200.0 << std::vector<double>{};
    }
    void segmentWidths()
    {
        QFETCH(std::vector<double>, needed);
        QFETCH(double, available);
        QTEST(faceProfileText::segmentWidths(needed, available), "widths");
    }

    void gridSlots_data()
    {
        QTest::addColumn<int>("profiles");
        QTest::addColumn<std::vector<Slot>>("expected");
        const Slot P = Slot::Profile, A = Slot::Add, F = Slot::Full, E = Slot::Empty;
        QTest::newRow("none") << 0 << std::vector<Slot>{A, E, E, E, E, E};
        QTest::newRow("one") << 1 << std::vector<Slot>{P, A, E, E, E, E};
        QTest::newRow("four: the add slot is the fifth cell")
            << 4 << std::vector<Slot>{P, P, P, P, A, E};
        QTest::newRow("five: full in the sixth cell") << 5 << std::vector<Slot>{P, P, P, P, P, F};
        // Past the limit (a file written elsewhere) every profile keeps its slot and the full slot
        // comes last, out of the grid's six cells.
        QTest::newRow("six") << 6 << std::vector<Slot>{P, P, P, P, P, P, F};
        QTest::newRow("seven") << 7 << std::vector<Slot>{P, P, P, P, P, P, P, F};
    }
    void gridSlots()
    {
        QFETCH(int, profiles);
        QFETCH(std::vector<Slot>, expected);
        QCOMPARE(faceProfileText::gridSlots(profiles), expected);
    }

    void confirmations_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("target"); // index of the profile to delete; -1: all of them
        QTest::addColumn<bool>("lockIsOn");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("confirmTitle");
        const QString last = QStringLiteral(" C'est le dernier profil : le verrou sera désactivé.");
        QTest::newRow("the only profile, lock on")
            << QStringList{"Léa"} << 0 << true << "Supprimer « Léa » ?" << kOneMessage + last
            << "Supprimer";
        QTest::newRow("the only profile, lock off")
            << QStringList{"Léa"} << 0 << false << "Supprimer « Léa » ?" << kOneMessage
            << "Supprimer";
        QTest::newRow("one of two, lock on") << QStringList{"Léa", "Tom"} << 1 << true
                                             << "Supprimer « Tom » ?" << kOneMessage << "Supprimer";
        QTest::newRow("all of three, lock off")
            << QStringList{"A", "B", "C"} << -1 << false << "Supprimer les 3 profils ?"
            << kAllMessage << "Tout supprimer";
        QTest::newRow("all of two, lock on")
            << QStringList{"A", "B"} << -1 << true << "Supprimer les 2 profils ?"
            << kAllMessage + " Le verrou sera désactivé."
            << "Tout supprimer";
    }
    void confirmations()
    {
        QFETCH(QStringList, names);
        QFETCH(int, target);
        QFETCH(bool, lockIsOn);
        const std::vector<FaceProfile> profiles = profilesNamed(names);
        const FaceProfileDeletion deletion = target < 0
            ? FaceProfileDeletion::all()
            : FaceProfileDeletion::profile(profiles[size_t(target)].id);
        const auto card = faceProfileText::confirmation(deletion, profiles, lockIsOn);
        QVERIFY(card);
        QTEST(card->title, "title");
        QTEST(card->message, "message");
        QTEST(card->confirmTitle, "confirmTitle");
    }

    // A pending deletion of a profile that has gone builds no card; the views see the same through
    // their maps, which also turn away an id that is not one.
    void confirmationOfAGoneProfile()
    {
        const std::vector<FaceProfile> profiles = profilesNamed({"Léa"});
        QVERIFY(!faceProfileText::confirmation(
            FaceProfileDeletion::profile(QUuid::createUuid()), profiles, true));

        FaceProfileText text;
        const QVariantList shown{QVariantMap{{"id", profiles[0].id.toString()}, {"name", "Léa"}}};
        QCOMPARE(text.confirmation(profiles[0].id.toString(QUuid::WithoutBraces), shown, false)
                     .value("title"),
            "Supprimer « Léa » ?");
        QVERIFY(text.confirmation(QUuid::createUuid().toString(), shown, false).isEmpty());
        QVERIFY(text.confirmation(QStringLiteral("not an id"), shown, false).isEmpty());
        QCOMPARE(
            text.confirmation(QString(), shown, true).value("title"), "Supprimer les 1 profils ?");
    }

    void creationLine_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QDateTime>("createdAt");
        QTest::addColumn<QString>("expected");
        const QDateTime thisYear(QDate(2026, 3, 9), QTime(8, 30), Qt::UTC);
        const QDateTime lastYear(QDate(2025, 11, 28), QTime(8, 30), Qt::UTC);
        QTest::newRow("fr, this year") << "fr" << thisYear << "Créé le 9 mars";
        QTest::newRow("fr, last year") << "fr" << lastYear << "Créé le 28 nov. 2025";
        QTest::newRow("en, this year") << "en" << thisYear << "Créé le Mar 9";
        QTest::newRow("en, last year") << "en" << lastYear << "Créé le Nov 28, 2025";
        // The year is read where the user is: 23:30 on New Year's Eve in UTC is already the new
        // year in Paris.
        QTest::newRow("new year in the zone")
            << "fr" << QDateTime(QDate(2025, 12, 31), QTime(23, 30), Qt::UTC) << "Créé le 1 janv.";
    }
    void creationLine()
    {
        QFETCH(QString, locale);
        QFETCH(QDateTime, createdAt);
        const QDateTime now(QDate(2026, 12, 13), QTime(2, 0), Qt::UTC);
        QTEST(faceProfileText::creationLine(
                  createdAt, now, QLocale(locale), QTimeZone("Europe/Paris")),
            "expected");
    }

    void clampedName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        const QString family
            = QStringLiteral("👨‍👩‍👧‍👦"); // one character of seven code points
        const QString thumb = QStringLiteral("👍🏽"); // with its skin tone
        const QString flag = QStringLiteral("🇫🇷");
        const QString decomposed = QStringLiteral("e\u0301"); // é as e and a combining accent
        QTest::newRow("short stays") << "Léa"
                                     << "Léa";
        QTest::newRow("a 40-letter paste") << QString(40, u'x') << QString(32, u'x');
        QTest::newRow("exactly 32") << QString(32, u'y') << QString(32, u'y');
        QTest::newRow("emoji sequences count once") << family.repeated(33) << family.repeated(32);
        QTest::newRow("skin tones stay on their hand")
            << QString(31, u'a') + thumb + thumb << QString(31, u'a') + thumb;
        QTest::newRow("flags are not split") << flag.repeated(40) << flag.repeated(32);
        QTest::newRow("a combining accent stays on its letter")
            << QString(31, u'a') + decomposed + decomposed << QString(31, u'a') + decomposed;
        // Spaces are the user's business until the store trims the name.
        QTest::newRow("spaces kept") << "  Léa  "
                                     << "  Léa  ";
    }
    void clampedName()
    {
        QFETCH(QString, typed);
        QTEST(faceProfileText::clampedName(typed), "expected");
    }

    void countAndLimit()
    {
        QCOMPARE(faceProfileText::countLine(1), "1 sur 5");
        QCOMPARE(faceProfileText::countLine(5), "5 sur 5");
        QCOMPARE(faceProfileText::limitLine(), "5 profils au maximum");
    }

    void lockSummary_data()
    {
        QTest::addColumn<bool>("isEnabled");
        QTest::addColumn<int>("profiles");
        QTest::addColumn<FaceLockScope>("scope");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<bool>("switchEnabled");
        QTest::addColumn<QString>("addSymbol"); // empty: the limit text instead of the button
        QTest::addColumn<bool>("addProminent");
        const auto pages = FaceLockScope::Pages, panel = FaceLockScope::Panel;
        QTest::newRow("off, none")
            << false << 0 << panel << "Aucun profil de visage" << false << "faceid" << true;
        QTest::newRow("off, one") << false << 1 << pages << "Désactivé" << true << "plus" << false;
        QTest::newRow("on, pages")
            << true << 2 << pages << "Activé · pages choisies" << true << "plus" << false;
        QTest::newRow("on, panel")
            << true << 4 << panel << "Activé · tout le panneau" << true << "plus" << false;
        // On without a face: it must stay possible to turn it off.
        QTest::newRow("on, none") << true << 0 << pages << "Visage à réenregistrer" << true
                                  << "faceid" << true;
        QTest::newRow("five") << true << 5 << panel << "Activé · tout le panneau" << true << ""
                              << false;
        QTest::newRow("six") << false << 6 << panel << "Désactivé" << true << "" << false;
    }
    void lockSummary()
    {
        QFETCH(bool, isEnabled);
        QFETCH(int, profiles);
        QFETCH(FaceLockScope, scope);
        QFETCH(QString, addSymbol);
        QFETCH(bool, addProminent);
        const FaceLockSettings settings = settingsWith(isEnabled, scope);
        QTEST(faceProfileText::statusSummary(settings, profiles > 0), "summary");
        QTEST(faceProfileText::switchIsEnabled(settings, profiles > 0), "switchEnabled");
        const auto button = faceProfileText::addProfileButton(profiles);
        if (addSymbol.isEmpty()) {
            QVERIFY(!button);
        } else {
            QVERIFY(button);
            QCOMPARE(button->symbol, addSymbol);
            QCOMPARE(button->isProminent, addProminent);
        }
    }
};

QTEST_GUILESS_MAIN(TestProfileText)
#include "tst_profiletext.moc"
