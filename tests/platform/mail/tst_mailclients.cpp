// The desktop's mail clients as the Mail module meets them: a Thunderbird profile in a home of the
// test's (its summaries from the fixtures, its lock held by a live or a dead process), an
// Evolution store written as Evolution lays out its summary, the choice between the two, and
// every hand-over to a client through stand-in programs on PATH that record their command line.
#include "platform/mail/EvolutionMail.h"
#include "platform/mail/MailClient.h"
#include "platform/mail/ThunderbirdMail.h"
#include "support/FakeMail.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>
#include <unistd.h>

using namespace zarn;
using namespace zarn::test;

namespace {

QByteArray fixture(const QString& name) { return thunderbirdFixture(name); }

// The pid of a process that has ended.
qint64 deadPid()
{
    QProcess process;
    process.start(QStringLiteral("/bin/true"), {});
    process.waitForFinished();
    // A zero from processId() means there is no pid to use, so a fixed number takes its place.
    return process.processId() ? process.processId() : 999999;
}

// Turns each message into one line, id|subject|sender|state|time, so a whole inbox is compared at
// once. The time is put in UTC, or the result would change with the machine's time zone. An inbox
// without a message list gives no lines, just like an empty one, so tests that need the difference
// compare the MailInbox itself.
QStringList lines(const MailInbox& inbox)
{
    QStringList out;
    for (const MailSummaryMessage& message : inbox.messages.value_or(QList<MailSummaryMessage>()))
        out << QStringList{message.id, message.subject, message.sender, message.isUnread ? QStringLiteral("unread") : QStringLiteral("read"),
                           message.received.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm"))}
                   .join(u'|');
    return out;
}

} // namespace

class TestMailClients : public QObject {
    Q_OBJECT

    StandInMailClients m_clients;

    static QString thunderbirdHome(const QTemporaryDir& dir) { return writeThunderbirdHome(dir.path()); }
    static bool lockProfile(const QString& profile, qint64 pid) { return lockThunderbirdProfile(profile, pid); }

    QStringList recorded() { return m_clients.recorded(); }
    // Programs started one right after another run apart, and record in whichever order the
    // machine runs them.
    static QStringList sorted(QStringList lines)
    {
        lines.sort();
        return lines;
    }

private slots:
    void initTestCase() { QVERIFY(m_clients.isReady()); }

    void init() { m_clients.clear(); }

    void defaultProfile_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("profile");
        // Two defaults compete: Profile1 is marked Default=1, but the Install1 section names
        // "new". The section wins, and the relative path is put under the base folder, giving
        // "/b/new".
        QTest::newRow("the installation's default wins")
            << "[Profile1]\nPath=old\nIsRelative=1\nDefault=1\n[Profile0]\nPath=new\nIsRelative=1\n[Install1]\nDefault=new\n"
            << "/b/new";
        QTest::newRow("else the profile marked default")
            << "[Profile0]\nPath=first\nIsRelative=1\n[Profile1]\nPath=marked\nIsRelative=1\nDefault=1\n" << "/b/marked";
        // Without a default the order in the file decides, so "first" is taken over "second".
        QTest::newRow("else the first") << "[Profile0]\nPath=first\nIsRelative=1\n[Profile1]\nPath=second\n" << "/b/first";
        QTest::newRow("an absolute path") << "[Profile0]\nPath=/elsewhere/p\nIsRelative=0\n" << "/elsewhere/p";
        // An ini reader such as QSettings would split this value into a list at the comma; the
        // path must come back whole.
        QTest::newRow("a path with a comma") << "[Profile0]\nPath=a,b\nIsRelative=1\n" << "/b/a,b";
        QTest::newRow("none") << "[General]\nVersion=2\n" << "";
        QTest::newRow("not an ini file") << "\x01\x02 garbage" << "";
    }

    void defaultProfile()
    {
        QFETCH(QString, ini);
        QFETCH(QString, profile);
        // No profile found becomes an empty string, so the last two rows can be written as "". The
        // second argument, "/b", is the folder that relative paths start from.
        QCOMPARE(ThunderbirdMail::defaultProfile(ini, QStringLiteral("/b")).value_or(QString()), profile);
    }

    // The running client's summaries, both accounts' Inboxes as one, newest first; closed, not
    // installed, and a summary that can't be read, which keeps what is shown.
    void thunderbirdInbox()
    {
        QTemporaryDir dir;
        const QString profile = thunderbirdHome(dir);
        // Captured by reference in isInstalled below, so setting it to false later acts as an
        // uninstall under the same client object.
        bool installed = true;
        // isRunning isn't given here: whether Thunderbird runs is decided by the lock in its
        // profile, which the steps below change. With no mail handler named, the installed client
        // is the one used.
        DesktopMailClient client({.home = dir.path(), .configHome = dir.path() + QStringLiteral("/.config"),
                                  .mailtoHandler = [] { return std::optional<QString>(); },
                                  .isInstalled = [&](const QString& program) { return installed && program == u"thunderbird"; }});
        QCOMPARE(client.name(), QStringLiteral("Thunderbird"));

        QCOMPARE(client.read(12).state, MailInbox::State::NotRunning);
        // A lock left behind by a process that has ended must count as closed. The result then
        // holds zero unread and an empty list, which clears what is shown, where absent values
        // would keep it.
        QVERIFY(lockProfile(profile, deadPid()));
        QCOMPARE(client.read(12), (MailInbox{MailInbox::State::NotRunning, 0, QList<MailSummaryMessage>()}));

        // The test's own pid is sure to belong to a live process, so the same lock now means a
        // running client.
        QVERIFY(lockProfile(profile, ::getpid()));
        const MailInbox inbox = client.read(4);
        QCOMPARE(inbox.state, MailInbox::State::Ready);
        // The count is the sum over both Inboxes, not over the messages returned: the four lines
        // below hold three unread ones, while the total is 4.
        QCOMPARE(inbox.unread, 1 + 3);
        // Messages of the two accounts are merged by time. Encoded words in a charset nobody knows
        // stay as they were written, as in the second subject, and the message is still listed.
        QCOMPARE(lines(inbox),
                 (QStringList{QStringLiteral("new@example.org|Café à midi|Zélie <zelie@example.org>|unread|2026-11-21 08:30"),
                              QStringLiteral("b@example.org|=?x-unknown?Q?abc?= et fin|Dr 日本 <nihon@example.org>|unread|2026-11-21 08:30"),
                              QStringLiteral("roof@example.org|Devis du toit|Léa Martin <lea@example.org>|read|2026-11-20 10:00"),
                              QStringLiteral("a@example.org|Re: Été à Paris|\"François\" <f@example.org>|unread|2026-11-20 10:00")}));
        QVERIFY(client.watchedPaths().contains(profile + QStringLiteral("/Mail/Local Folders/Inbox.msf")));
        QVERIFY(client.watchedPaths().contains(profile + QStringLiteral("/ImapMail/imap.example.org/INBOX.msf")));

        // A summary damaged as it is read: the read says nothing, rather than an empty inbox.
        QVERIFY(writeFile(profile + QStringLiteral("/Mail/Local Folders/Inbox.msf"), fixture(QStringLiteral("damaged.msf"))));
        QCOMPARE(client.read(12), (MailInbox{MailInbox::State::Ready, std::nullopt, std::nullopt}));
        // Mended, it is read again.
        QVERIFY(writeFile(profile + QStringLiteral("/Mail/Local Folders/Inbox.msf"), fixture(QStringLiteral("base.msf")) + "\n"));
        // The full total is back at once, so the failed read has left nothing behind in the
        // client.
        QCOMPARE(client.read(12).unread, 1 + 3);

        installed = false;
        QCOMPARE(client.read(12), (MailInbox{MailInbox::State::NotInstalled, 0, QList<MailSummaryMessage>()}));
    }

    void evolutionInbox()
    {
        QTemporaryDir dir;
        // Local mail is looked for under the data folder and the copies of remote accounts under
        // the cache folder, so the two are kept apart and filled one at a time.
        const QString data = dir.filePath(QStringLiteral("data")), cache = dir.filePath(QStringLiteral("cache"));
        QVERIFY(writeEvolutionStore(data + QStringLiteral("/evolution/mail/local/folders.db"), QStringLiteral("Inbox")));
        bool running = true;
        // Evolution's state comes from the isRunning callback, not from a lock file, and running
        // is captured by reference so the last step can close it.
        DesktopMailClient client({.home = dir.path(), .dataHome = data, .cacheHome = cache,
                                  .mailtoHandler = [] { return std::optional<QString>(QStringLiteral("/usr/share/applications/org.gnome.Evolution.desktop")); },
                                  .isInstalled = [](const QString&) { return true; },
                                  .isRunning = [&](const QString& name) { return running && name == u"evolution"; }});
        QCOMPARE(client.name(), QStringLiteral("Evolution"));

        // Deleted and junk messages are not the inbox's; tabs in a subject stay in it.
        const QStringList local{
            QStringLiteral("local:Inbox:1718000003.3_1.host|Sujet\tavec tabulation|Zélie <zelie@example.org>|unread|2026-11-21 10:00"),
            QStringLiteral("local:Inbox:1718000001.1_1.host|Devis du toit|Léa Martin <lea@example.org>|unread|2026-11-20 10:00"),
            QStringLiteral("local:Inbox:1718000002.2_1.host||Bob <bob@example.org>|read|2026-11-19 09:00"),
        };
        MailInbox inbox = client.read(12);
        QCOMPARE(inbox.state, MailInbox::State::Ready);
        // The first two lines above are the unread ones; the deleted and junk messages must not
        // add to the count either.
        QCOMPARE(inbox.unread, 2);
        QCOMPARE(lines(inbox), local);

        // An IMAP account's cached store joins the local one.
        QVERIFY(writeEvolutionStore(cache + QStringLiteral("/evolution/mail/6b3e9a1f/folders.db"), QStringLiteral("INBOX")));
        // The limit of 2 cuts the list but not the count: two unread in each store still make 4.
        inbox = client.read(2);
        QCOMPARE(inbox.unread, 4);
        QCOMPARE(lines(inbox).size(), 2);
        // Only the time is checked, because the newest message of either store may come first.
        QVERIFY(lines(inbox).at(0).endsWith(u"|2026-11-21 10:00"));
        QCOMPARE(client.watchedPaths().size(), 2);

        // Evolution holding its summary locked past the wait: the read says nothing.
        sqlite3* holder = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(data + QStringLiteral("/evolution/mail/local/folders.db")).constData(), &holder), SQLITE_OK);
        // The exclusive transaction keeps the client's own connection from reading the summary.
        // The update is not committed, so the ROLLBACK below gives the counts back.
        QVERIFY(execSql(holder, "BEGIN EXCLUSIVE; UPDATE folders SET unread_count = 0;"));
        QCOMPARE(client.read(12), (MailInbox{MailInbox::State::Ready, std::nullopt, std::nullopt}));
        QVERIFY(execSql(holder, "ROLLBACK;"));
        sqlite3_close(holder);
        // Back to 4: neither the zero written inside the transaction nor the failed read may last.
        QCOMPARE(client.read(12).unread, 4);

        // A store that is not a summary at all.
        QVERIFY(writeFile(cache + QStringLiteral("/evolution/mail/6b3e9a1f/folders.db"), "not a database"));
        QCOMPARE(client.read(12), (MailInbox{MailInbox::State::Ready, std::nullopt, std::nullopt}));

        // The broken store is still in place, so this also shows that a closed client gives its
        // empty result without the bad file getting in the way.
        running = false;
        QCOMPARE(client.read(12), (MailInbox{MailInbox::State::NotRunning, 0, QList<MailSummaryMessage>()}));
    }

    // The desktop's choice when it names one of the two; else the one with its mail set up.
    void choice_data()
    {
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<bool>("thunderbirdProfile");
        QTest::addColumn<bool>("evolutionStore");
        QTest::addColumn<QString>("chosen");
        const QStringList both{QStringLiteral("thunderbird"), QStringLiteral("evolution")};
        // The mail set up points the other way, as only Thunderbird has a profile, so the
        // desktop's choice must outweigh it.
        QTest::newRow("the desktop names Evolution") << "org.gnome.Evolution.desktop" << both << true << false << "Evolution";
        QTest::newRow("the desktop names Thunderbird") << "thunderbird.desktop" << both << false << true << "Thunderbird";
        // Neither client has mail set up here, so Thunderbird is chosen for being the one
        // installed.
        QTest::newRow("named but not installed") << "org.gnome.Evolution.desktop" << QStringList{"thunderbird"} << false << false << "Thunderbird";
        QTest::newRow("another client named: the one set up") << "org.gnome.Geary.desktop" << both << false << true << "Evolution";
        QTest::newRow("none named, both set up: Thunderbird") << "" << both << true << true << "Thunderbird";
        QTest::newRow("none set up: the installed one") << "" << QStringList{"evolution"} << false << false << "Evolution";
        // A profile and a store both exist and the desktop names a client, but without a program
        // there is nothing to choose and the name is empty.
        QTest::newRow("none installed") << "thunderbird.desktop" << QStringList{} << true << true << "";
    }

    void choice()
    {
        QFETCH(QString, handler);
        QFETCH(QStringList, installed);
        QFETCH(bool, thunderbirdProfile);
        QFETCH(bool, evolutionStore);
        QFETCH(QString, chosen);
        QTemporaryDir dir;
        if (thunderbirdProfile)
            thunderbirdHome(dir);
        if (evolutionStore)
            QVERIFY(writeEvolutionStore(dir.filePath(QStringLiteral("data/evolution/mail/local/folders.db")), QStringLiteral("Inbox")));
        // An empty handler in a row stands for a desktop that names none, so it is passed as no
        // value. Otherwise the client gets a full path and has to recognise the program from its
        // last part.
        DesktopMailClient client({.home = dir.path(), .configHome = dir.filePath(QStringLiteral(".config")),
                                  .dataHome = dir.filePath(QStringLiteral("data")), .cacheHome = dir.filePath(QStringLiteral("cache")),
                                  .mailtoHandler = [&] { return handler.isEmpty() ? std::nullopt : std::optional(QStringLiteral("/usr/share/applications/") + handler); },
                                  .isInstalled = [&](const QString& program) { return installed.contains(program); }});
        QCOMPARE(client.name(), chosen);
        // With no client chosen, compose() must say that nothing was started.
        if (chosen.isEmpty()) {
            QCOMPARE(client.read(12).state, MailInbox::State::NotInstalled);
            QVERIFY(!client.compose(QString()));
        }
    }

    // Every action reaches the chosen client's own command line, started from PATH.
    void handOvers()
    {
        QTemporaryDir dir;
        const QString profile = thunderbirdHome(dir);
        const QString data = dir.filePath(QStringLiteral("data"));
        // Both clients now have mail set up, so the handler alone decides which one is used.
        QVERIFY(writeEvolutionStore(data + QStringLiteral("/evolution/mail/local/folders.db"), QStringLiteral("Inbox")));
        // The local store's message file: a header block, then a body that is never read.
        QVERIFY(writeFile(data + QStringLiteral("/evolution/mail/local/cur/1718000001.1_1.host:2,S"),
                          "From: Léa <lea@example.org>\r\nSubject: Devis\r\nMessage-ID:\r\n <devis.42@example.org>\r\n"
                          "\r\nMessage-ID: <not-this@example.org>\r\n"));
        // Captured by reference: changing it further down switches the same client object from
        // Thunderbird to Evolution.
        QString handler = QStringLiteral("thunderbird.desktop");
        DesktopMailClient client({.home = dir.path(), .configHome = dir.filePath(QStringLiteral(".config")), .dataHome = data,
                                  .cacheHome = dir.filePath(QStringLiteral("cache")),
                                  .mailtoHandler = [&] { return std::optional(handler); }});
        QCOMPARE(client.name(), QStringLiteral("Thunderbird"));
        QVERIFY(client.openMessage(QStringLiteral("roof@example.org")));
        QTRY_COMPARE(recorded(), QStringList{QStringLiteral("thunderbird mid:roof@example.org")});
        QVERIFY(client.compose(QString()));
        QVERIFY(client.launch());
        // An id no summary of Thunderbird's would hold: the client is only brought up.
        QVERIFY(client.openMessage(QStringLiteral("a b; rm -rf ~")));
        // The record still holds the first message, so four lines are expected. "-mail" is there
        // twice: once for launch() and once for the id that was turned away, whose text must not
        // reach the command line.
        QTRY_COMPARE(sorted(recorded()), sorted({QStringLiteral("thunderbird mid:roof@example.org"), QStringLiteral("thunderbird mailto:"),
                                                   QStringLiteral("thunderbird -mail"), QStringLiteral("thunderbird -mail")}));

        // Thunderbird's lines are removed before the switch, so what follows shows only
        // Evolution's.
        m_clients.clear();
        handler = QStringLiteral("org.gnome.Evolution.desktop");
        QCOMPARE(client.name(), QStringLiteral("Evolution"));
        // The last part of the id, "1718000001.1_1.host", has to find the file whose name goes on
        // with ":2,S". Its Message-ID is folded onto the next line and must be joined and freed of
        // its angle brackets. Reading past the blank line would give the id in the body instead.
        QVERIFY(client.openMessage(QStringLiteral("local:Inbox:1718000001.1_1.host")));
        QTRY_COMPARE(recorded(), QStringList{QStringLiteral("evolution mid:devis.42@example.org")});
        // No file for the message (an IMAP message not downloaded): its Inbox.
        QVERIFY(client.openMessage(QStringLiteral("local:Inbox:1718000002.2_1.host")));
        QVERIFY(client.compose(QStringLiteral("lea@example.org")));
        QVERIFY(client.launch());
        QTRY_COMPARE(sorted(recorded()), sorted({QStringLiteral("evolution mid:devis.42@example.org"),
                                                   QStringLiteral("evolution folder://local/Inbox"),
                                                   QStringLiteral("evolution mailto:lea@example.org"), QStringLiteral("evolution -c mail")}));
        Q_UNUSED(profile);
    }

    // Neither client lets another program mark its mail read: each says why, and nothing is sent.
    void markingAllRead()
    {
        QTemporaryDir dir;
        for (const QString& handler : {QStringLiteral("thunderbird.desktop"), QStringLiteral("org.gnome.Evolution.desktop")}) {
            // A new client is built for each handler in a home with no mail set up, so the
            // desktop's choice is all that tells the two apart.
            DesktopMailClient client({.home = dir.path(), .configHome = dir.filePath(QStringLiteral(".config")),
                                      .dataHome = dir.filePath(QStringLiteral("data")), .cacheHome = dir.filePath(QStringLiteral("cache")),
                                      .mailtoHandler = [&] { return std::optional(handler); }});
            const std::optional<QString> problem = client.markAllReadProblem();
            QVERIFY(problem);
            // The reason is shown to the user, so it must name the client it is about.
            QVERIFY2(problem->contains(client.name()), qPrintable(*problem));
            QVERIFY(!client.markAllRead());
        }
        // There is no event to wait for when nothing should happen. The pause gives a program
        // started by mistake time to record itself before the list is checked.
        QTest::qWait(100);
        QCOMPARE(recorded(), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestMailClients)
#include "tst_mailclients.moc"
