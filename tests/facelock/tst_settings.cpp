/*
 * Checks how the lock's settings are read from and written to a defaults store as one JSON value
 * under a single key, and what is derived from them. Each load test stores a value, or none, in
 * its own TestDefaults and compares what load returns. A value that passes every check comes back
 * member by member, while one fault anywhere brings back the full defaults. The last tests leave
 * the store aside and pin the list of lockable pages and the modules each choice of pages locks.
 */
#include "facelock/FaceLockSettings.h"

#include "support/TestDefaults.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace zarn;

namespace {

// Builds the expected sets from literals. Items are read as Latin-1, and a repeated one collapses.
QSet<QString> set(std::initializer_list<const char*> items)
{
    QSet<QString> result;
    for (const char* item : items)
        result.insert(QString::fromLatin1(item));
    return result;
}

} // namespace

// Qt Test runs a slot once per row of the slot with the same name plus _data, so the two names
// must stay paired.
class TestFaceLockSettings : public QObject {
    Q_OBJECT
private slots:
    void withoutAStoredValueTheLockIsOff()
    {
        test::TestDefaults defaults;
        const FaceLockSettings loaded = FaceLockSettings::load(*defaults);
        // The defaults are spelled out as literals here because the fault test compares with
        // FaceLockSettings() and would follow a changed default unnoticed.
        QCOMPARE(loaded.isEnabled, false);
        QCOMPARE(loaded.scope, FaceLockScope::Panel);
        QCOMPARE(loaded.pages, set({"messages", "mail"}));
        QCOMPARE(loaded.relockDelay, FaceRelockDelay::OneMinute);
    }

    void savedSettingsComeBackWhateverThePageOrder_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QSet<QString>>("pages");
        QTest::newRow("one order") << QByteArray(R"({"isEnabled":true,"scope":"pages","pages":["notes","clipboard"],"relockDelay":"fifteenMinutes"})")
                                   << set({"notes", "clipboard"});
        // Three stored entries give two pages, since the set keeps clipboard once.
        QTest::newRow("the other, members shuffled, a page twice")
            << QByteArray(R"({"relockDelay":"fifteenMinutes","pages":["clipboard","notes","clipboard"],"scope":"pages","isEnabled":true})")
            << set({"notes", "clipboard"});
        // An empty page list is valid and stays empty. Only a missing list is a fault.
        QTest::newRow("an unknown member is ignored")
            << QByteArray(R"({"isEnabled":true,"scope":"pages","pages":[],"relockDelay":"fifteenMinutes","tint":"red"})")
            << QSet<QString>();
    }

    void savedSettingsComeBackWhateverThePageOrder()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QSet<QString>, pages);
        test::TestDefaults defaults;
        defaults->set(FaceLockSettings::kKey, stored);
        const FaceLockSettings loaded = FaceLockSettings::load(*defaults);
        // Only the pages vary by row, so every row must store true, pages and fifteenMinutes.
        const FaceLockSettings expected{true, FaceLockScope::Pages, pages, FaceRelockDelay::FifteenMinutes};
        QCOMPARE(loaded, expected);

        // Written back whole and compact, it reads the same at the next launch.
        FaceLockSettings::save(loaded, *defaults);
        const auto reopened = defaults.reopen();
        const QByteArray written = *reopened->data(FaceLockSettings::kKey);
        // No stored name or value contains a space, so one found here could only come from
        // indented output.
        QVERIFY2(!written.contains(' ') && !written.contains('\n'), written.constData());
        // QJsonObject sorts its keys, so this list is alphabetical and says nothing about the
        // order in the bytes. It also proves that tint is not written back.
        QCOMPARE(QJsonDocument::fromJson(written).object().keys(),
                 QStringList({"isEnabled", "pages", "relockDelay", "scope"}));
        QCOMPARE(FaceLockSettings::load(*reopened), expected);
    }

    void anyFaultGivesTheCompleteDefaults_data()
    {
        // A QVariant column, because the last two rows store a string and a Boolean instead of
        // bytes.
        QTest::addColumn<QVariant>("stored");
        const auto data = [](const char* json) { return QVariant(QByteArray(json)); };
        // The three members present are valid and differ from the defaults, so a partial load
        // would show up as enabled, with notes chosen.
        QTest::newRow("no relockDelay") << data(R"({"isEnabled":true,"scope":"pages","pages":["notes"]})");
        QTest::newRow("no isEnabled") << data(R"({"scope":"pages","pages":["notes"],"relockDelay":"immediately"})");
        QTest::newRow("no scope") << data(R"({"isEnabled":true,"pages":["notes"],"relockDelay":"immediately"})");
        QTest::newRow("no pages") << data(R"({"isEnabled":true,"scope":"pages","relockDelay":"immediately"})");
        QTest::newRow("scope names no case")
            << data(R"({"isEnabled":true,"scope":"both","pages":["notes"],"relockDelay":"immediately"})");
        QTest::newRow("pages is a string")
            << data(R"({"isEnabled":true,"scope":"pages","pages":"mail","relockDelay":"immediately"})");
        // One bad element rejects everything: mail is not kept on its own.
        QTest::newRow("a page is a number")
            << data(R"({"isEnabled":true,"scope":"pages","pages":["mail",1],"relockDelay":"immediately"})");
        // A 1 is not converted to true.
        QTest::newRow("isEnabled is a number")
            << data(R"({"isEnabled":1,"scope":"pages","pages":["notes"],"relockDelay":"immediately"})");
        QTest::newRow("delay names no case")
            << data(R"({"isEnabled":true,"scope":"pages","pages":["notes"],"relockDelay":"twoMinutes"})");
        QTest::newRow("a JSON string") << data(R"("isEnabled")");
        QTest::newRow("an array") << data(R"([true,"pages",["notes"],"immediately"])");
        QTest::newRow("broken JSON") << data(R"({"isEnabled":true,"scope":"pages",)");
        QTest::newRow("empty data") << data("");
        // The same JSON would load if stored as bytes; only its type is wrong.
        QTest::newRow("a text, not data")
            << QVariant(QStringLiteral(R"({"isEnabled":true,"scope":"pages","pages":["notes"],"relockDelay":"immediately"})"));
        QTest::newRow("a Boolean") << QVariant(true);
    }

    void anyFaultGivesTheCompleteDefaults()
    {
        QFETCH(QVariant, stored);
        test::TestDefaults defaults;
        defaults->set(FaceLockSettings::kKey, stored);
        QCOMPARE(FaceLockSettings::load(*defaults), FaceLockSettings());
    }

    void lockablePagesAreTheFourInTheirOrder()
    {
        const auto& pages = FaceLockPage::all();
        QStringList ids, titles;
        for (const FaceLockPage& page : pages) {
            ids << page.id;
            titles << page.title;
        }
        QCOMPARE(ids, QStringList({"messages", "mail", "clipboard", "notes"}));
        QCOMPARE(titles, QStringList({"Messages", "Mail", "Presse-papiers", "Notes"}));
        // Compares addresses: each call must return the same list, not an equal copy.
        QCOMPARE(&FaceLockPage::all(), &pages);
    }

    void lockedModulesFollowTheChosenPages_data()
    {
        QTest::addColumn<QSet<QString>>("pages");
        QTest::addColumn<QSet<QString>>("modules");
        QTest::newRow("notes locks both notes modules") << set({"notes"}) << set({"applenotes", "notes"});
        QTest::newRow("an unknown page is ignored") << set({"notes", "weather"}) << set({"applenotes", "notes"});
        QTest::newRow("none") << QSet<QString>() << QSet<QString>();
        QTest::newRow("the defaults") << set({"messages", "mail"}) << set({"messages", "mail"});
        // Four pages give five modules, because notes stands for two.
        QTest::newRow("all four") << set({"messages", "mail", "clipboard", "notes"})
                                  << set({"messages", "mail", "clipboard", "applenotes", "notes"});
    }

    void lockedModulesFollowTheChosenPages()
    {
        QFETCH(QSet<QString>, pages);
        QFETCH(QSet<QString>, modules);
        // Neither the switch nor the scope matters here.
        const FaceLockSettings settings{false, FaceLockScope::Panel, pages, FaceRelockDelay::Immediately};
        QCOMPARE(settings.lockedModuleIDs(), modules);
    }
};

QTEST_GUILESS_MAIN(TestFaceLockSettings)
#include "tst_settings.moc"
