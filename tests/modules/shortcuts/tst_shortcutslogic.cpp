// Shortcuts without a screen: the listing parser, the run messages from real scripts standing in
// for the tool, the shortcut URL, and the controller in fake time (the 30 s poll, the first-load
// spinner, one run per shortcut, the check mark, the favourites).
#include "ShortcutsWorld.h"
#include "modules/shortcuts/ShortcutsBridge.h"
#include "support/Awaited.h"
#include "platform/Defaults.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <sys/stat.h>

// Test columns keep their values in a QVariant, so parseList_data() needs Shortcut known to the
// meta-type system. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(zarn::Shortcut)

using namespace zarn;
using namespace zarn::test;
using namespace std::chrono_literals;

namespace {

// Handling one event can post another, so a single pass might leave work behind; five passes let
// such short chains run out. Time on the manual clock does not move here.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace

class TestShortcutsLogic : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;

    // Writes a shell script that stands in for the Shortcuts tool and returns its path. The
    // counter gives each script its own name, so one test cannot overwrite or run another's.
    QString tool(const QByteArray& body)
    {
        static int count = 0;
        const QString path = m_folder.filePath(QStringLiteral("shortcuts%1").arg(++count));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write("#!/bin/sh\n" + body + "\n");
        // Closing writes the buffered text to disk, and Linux refuses to execute a file that is
        // still open for writing. The mode set next is needed because QFile creates files without
        // the execute bit.
        file.close();
        ::chmod(QFile::encodeName(path).constData(), 0755);
        return path;
    }

private slots:
    // The expected messages are French, so the locale is fixed before the first test instead of
    // coming from the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("fr_FR"))); }

    void parseList_data()
    {
        QTest::addColumn<QString>("listing");
        QTest::addColumn<QList<Shortcut>>("shortcuts");
        QTest::newRow("name and identifier") << "Bonjour (ABC-123)\n" << QList<Shortcut>{{"ABC-123", "Bonjour"}};
        // Only the last "(" opens the identifier.
        QTest::newRow("parentheses in the name")
            << "Minuteur (thé) (XYZ)" << QList<Shortcut>{{"XYZ", "Minuteur (thé)"}};
        // Three of the four lines are skipped: no identifier, an empty one, and an empty name. The
        // last shows that spaces inside the parentheses are trimmed too, " ID9 " giving "ID9".
        QTest::newRow("no parentheses, empty ones, an empty name")
            << "Sans identifiant\nVide ()\n (ID)\nBon ( ID9 )\n" << QList<Shortcut>{{"ID9", "Bon"}};
        QTest::newRow("only line feeds") << "\n\n\n" << QList<Shortcut>{};
        // The carriage return before the line feed goes with the outer spaces. "Deux" is listed
        // twice and stays twice, in the tool's order.
        QTest::newRow("spaces around, order and duplicates kept")
            << "  Deux (2)  \r\nUn (1)\nDeux (2)" << QList<Shortcut>{{"2", "Deux"}, {"1", "Un"}, {"2", "Deux"}};
        // The closing parenthesis must end the line, otherwise the whole line is dropped.
        QTest::newRow("text after the identifier") << "Nom (ID) suite" << QList<Shortcut>{};
    }
    void parseList()
    {
        QFETCH(QString, listing);
        QFETCH(QList<Shortcut>, shortcuts);
        QCOMPARE(ShortcutsBridge::parseList(listing), shortcuts);
    }

    void runMessages_data()
    {
        QTest::addColumn<QByteArray>("body"); // empty: no tool at all
        QTest::addColumn<QString>("message"); // empty: success
        QTest::newRow("success") << QByteArray("exit 0") << "";
        // The doubled backslash reaches the shell as "\n", which printf turns into a line feed, so
        // the text has spaces and line feeds at both ends to trim. The spaces around the colon
        // stay.
        QTest::newRow("error text, trimmed") << QByteArray("printf '  \\n Introuvable : Météo \\n' >&2; exit 1")
                                             << "Introuvable : Météo";
        // Trimming leaves nothing of this output, so the message falls back to the one that names
        // the shortcut, as it does with no output at all.
        QTest::newRow("only spaces on stderr") << QByteArray("printf '   ' >&2; exit 1") << "« Météo » a échoué";
        QTest::newRow("status without a word") << QByteArray("exit 4") << "« Météo » a échoué";
        // The script has already written "x" to stderr when the limit of 300 ms ends the wait, yet
        // the answer speaks of the time-out and not of "x".
        QTest::newRow("time-out beats the status") << QByteArray("echo x >&2; sleep 30") << "« Météo » ne répond pas";
        QTest::newRow("no tool") << QByteArray() << "Raccourcis est introuvable";
    }
    void runMessages()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        // An empty body stands for a missing tool: scripts are named "shortcuts1", "shortcuts2"
        // and so on, so "absent" never exists.
        ShortcutsBridge bridge(body.isEmpty() ? m_folder.filePath("absent") : tool(body));
        // Keeps the time-out row short; the other scripts have to finish within this limit.
        bridge.runTimeout = 300ms;
        const std::optional<QString> answer = awaited(bridge.run(QStringLiteral("Météo")));
        // No value means success, which the table writes as an empty message.
        QCOMPARE(answer.value_or(QString()), message);
    }

    void theCommandLines()
    {
        // The tool sees "list --show-identifiers", then "run" and the name as one argument.
        const QString log = m_folder.filePath("calls");
        // printf repeats its format for each argument, so every argument ends in "|" and a name
        // split at its space would show as "Deux|mots|". The extra echo ends the line of one call.
        // The last two lines are the listing; run() prints them as well, and output on stdout must
        // not turn a success into a message.
        ShortcutsBridge bridge(tool("printf '%s|' \"$@\" >> '" + log.toUtf8() + "'; echo >> '" + log.toUtf8()
                                    + "'; echo 'Un (1)'; echo 'Deux mots (2)'"));
        QCOMPARE(awaited(bridge.list()), (QList<Shortcut>{{"1", "Un"}, {"2", "Deux mots"}}));
        QVERIFY(!awaited(bridge.run(QStringLiteral("Deux mots"))));
        QFile calls(log);
        QVERIFY(calls.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(calls.readAll()), QStringLiteral("list|--show-identifiers|\nrun|Deux mots|\n"));
    }

    void aMissingToolListsNothing()
    {
        ShortcutsBridge bridge(QString::fromLatin1(ShortcutsBridge::kTool));
        // Where the real tool exists, the list would hold that machine's shortcuts, so there is
        // nothing to test.
        if (QFile::exists(QString::fromLatin1(ShortcutsBridge::kTool)))
            QSKIP("this machine has a Shortcuts tool");
        QVERIFY(awaited(bridge.list()).isEmpty());
    }

    void theShortcutUrl()
    {
        QList<QUrl> opened;
        ShortcutsBridge bridge({}, [&opened](const QUrl& url) { opened << url; });
        // "&", "=" and "+" have their own meaning in a query. With a bare "&" the query would
        // split there and the name would read back as "Thé " alone.
        bridge.openShortcut(QStringLiteral("Thé & café = 2+2"));
        bridge.openApplication();
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened[0].scheme(), QStringLiteral("shortcuts"));
        QCOMPARE(opened[0].host(), QStringLiteral("open-shortcut"));
        QCOMPARE(QUrlQuery(opened[0]).queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded),
                 QStringLiteral("Thé & café = 2+2"));
        QCOMPARE(opened[1].toString(), QStringLiteral("shortcuts://"));
    }

    void pollsEveryThirtySecondsAfterEachListing()
    {
        ShortcutsWorld world;
        ShortcutsController& controller = world.controller;
        QSignalSpy loading(&controller, &ShortcutsController::isLoadingChanged);
        QSignalSpy listed(&controller, &ShortcutsController::shortcutsChanged);
        // The first listing is asked for at once, without waiting 30 s, and stays open until the
        // test finishes it.
        controller.start();
        QCOMPARE(world.bridge->lists.calls(), 1);
        QVERIFY(controller.isLoading());
        // Finishing resumes the waiting controller inside this call, so its state can be checked
        // on the next line.
        QVERIFY(world.bridge->lists.finish(someShortcuts()));
        QVERIFY(!controller.isLoading());
        QCOMPARE(controller.shortcuts(), someShortcuts());
        // The wait starts when the listing ends.
        world.clock.advance(29s);
        QCOMPARE(world.bridge->lists.calls(), 1);
        world.clock.advance(1s);
        QCOMPARE(world.bridge->lists.calls(), 2);
        // Later listings show no spinner, and an unchanged list is not stored again.
        QVERIFY(!controller.isLoading());
        QVERIFY(world.bridge->lists.finish(someShortcuts()));
        // The two signals are the spinner going on and off for the first listing; the second
        // listing adds none.
        QCOMPARE(loading.count(), 2);
        QCOMPARE(listed.count(), 1);

        controller.stop();
        // Lets the stopped polling wind down before time moves. The 120 s that follow would
        // otherwise be enough for four more polls.
        settle();
        world.clock.advance(120s);
        QCOMPARE(world.bridge->lists.calls(), 2);
        // Restarting lists at once.
        controller.start();
        QCOMPARE(world.bridge->lists.calls(), 3);
        // An empty listing counts as an answer and replaces the earlier shortcuts.
        QVERIFY(world.bridge->lists.finish({}));
        QVERIFY(controller.shortcuts().isEmpty());
    }

    void oneRunPerShortcutAndTheCheckMark()
    {
        ShortcutsWorld world;
        ShortcutsController& controller = world.controller;
        QList<std::pair<QString, bool>> results;
        controller.onResult = [&results](const QString& text, bool failed) { results.append({text, failed}); };
        const Shortcut coffee = someShortcuts()[0];
        const Shortcut tea = someShortcuts()[2];
        // The bridge holds each run open, so the second call finds the first still running and is
        // ignored. Another shortcut may run beside it.
        controller.run(coffee);
        controller.run(coffee);
        controller.run(tea);
        // The bridge is given names, while the running and finished sets hold identifiers.
        QCOMPARE(world.bridge->ran, (QStringList{coffee.name, tea.name}));
        QCOMPARE(controller.running(), (QSet<QString>{coffee.id, tea.id}));

        // Finishing answers the run that has waited longest: coffee first, then tea.
        QVERIFY(world.bridge->runs.finish(std::nullopt));
        QCOMPARE(controller.running(), QSet<QString>{tea.id});
        QCOMPARE(controller.justFinished(), QSet<QString>{coffee.id});
        QCOMPARE(controller.lastResult(), std::optional<QString>(QStringLiteral("Raccourci terminé")));
        QVERIFY(world.bridge->runs.finish(QStringLiteral("« Minuteur (thé) » a échoué")));
        // A failure shows no check mark.
        QCOMPARE(controller.justFinished(), QSet<QString>{coffee.id});
        QCOMPARE(results, (QList<std::pair<QString, bool>>{{"Raccourci terminé", false},
                                                           {"« Minuteur (thé) » a échoué", true}}));
        // The check mark lasts 1500 ms on the manual clock: still there after 1499, gone one
        // millisecond later.
        world.clock.advance(1499ms);
        QCOMPARE(controller.justFinished(), QSet<QString>{coffee.id});
        world.clock.advance(1ms);
        QVERIFY(controller.justFinished().isEmpty());

        // Running again while the check mark shows takes it away at once.
        controller.run(coffee);
        QVERIFY(world.bridge->runs.finish(std::nullopt));
        QCOMPARE(controller.justFinished(), QSet<QString>{coffee.id});
        controller.run(coffee);
        QVERIFY(controller.justFinished().isEmpty());
        QCOMPARE(controller.running(), QSet<QString>{coffee.id});
    }

    void favorites()
    {
        ShortcutsWorld world;
        world.defaults->set(QStringLiteral("shortcuts.favorites"), QStringList{"C3", "gone"});
        // world.controller was built before the list was stored, so a second controller is made to
        // start from it. Its bridge has no tool, and nothing here lists or runs.
        ShortcutsController controller(world.clock, *world.defaults, std::make_unique<ShortcutsBridge>(QString()));
        QCOMPARE(controller.favorites(), (QStringList{"C3", "gone"}));
        int changes = 0;
        controller.onFavoritesChange = [&changes](const QStringList&) { ++changes; };

        controller.toggleFavorite(QStringLiteral("A1"));
        QCOMPARE(controller.favorites(), (QStringList{"C3", "gone", "A1"}));
        // Each toggle is stored at once, with new favourites at the end.
        QCOMPARE(world.defaults->stringList(QStringLiteral("shortcuts.favorites")).value(), controller.favorites());
        controller.toggleFavorite(QStringLiteral("A1"));
        QCOMPARE(controller.favorites(), (QStringList{"C3", "gone"}));
        QCOMPARE(changes, 2);
        // An equal list writes nothing and calls nothing.
        world.defaults->remove(QStringLiteral("shortcuts.favorites"));
        // The key was just removed, so any write would bring it back; its absence afterwards
        // proves that nothing was written.
        controller.setFavorites({"C3", "gone"});
        QCOMPARE(changes, 2);
        QVERIFY(!world.defaults->contains(QStringLiteral("shortcuts.favorites")));
        // Only listed favourites resolve, in favourites order; the others stay stored.
        QVERIFY(controller.favoriteShortcuts().isEmpty());
    }

    void favoriteShortcutsFollowTheListing()
    {
        ShortcutsWorld world;
        // Favourites can be set before any listing has arrived; they are matched by identifier
        // once it does.
        world.controller.setFavorites({"C3", "gone", "A1"});
        world.controller.start();
        QVERIFY(world.bridge->lists.finish(someShortcuts()));
        const QList<Shortcut> favourites = world.controller.favoriteShortcuts();
        // C3 comes before A1 as in the favourites, although the listing has A1 first. "gone"
        // matches nothing and is left out here, but the stored list keeps it.
        QCOMPARE(favourites, (QList<Shortcut>{someShortcuts()[2], someShortcuts()[0]}));
        QCOMPARE(world.controller.favorites(), (QStringList{"C3", "gone", "A1"}));
    }

    void damagedFavoritesReadAsNone()
    {
        TestDefaults defaults;
        ManualClock clock;
        // A plain string where a list of strings belongs must give an empty list, not one
        // favourite.
        defaults->set(QStringLiteral("shortcuts.favorites"), QStringLiteral("pas une liste"));
        ShortcutsController controller(clock, *defaults, std::make_unique<ShortcutsBridge>(QString()));
        QVERIFY(controller.favorites().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestShortcutsLogic)

#include "tst_shortcutslogic.moc"
