// "Tout lire" with the real Thunderbird, headless: a profile of the test's with a Local Folders
// Inbox that Thunderbird itself fills with three unread messages (a small extension of the test's
// imports them), our companion extension added to the profile as a user adds it, and our host's
// manifest where Thunderbird looks for it. The Mail page reads the Inbox's summary, "Tout lire" is
// clicked, and the summary Thunderbird writes afterwards holds no unread message.
//
// Thunderbird is Debian's, unpacked into the build folder (peers/) by tools/dev; without it the
// test fails and says so.
#include "HostProcess.h"
#include "support/ViewDriving.h"
#include "modules/mail/MailModule.h"
#include "platform/mail/MailCompanion.h"
#include "support/FakeMail.h"

#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

const QUrl kPage(QStringLiteral("qrc:/qt/qml/Zarn/Mail/MailDetail.qml"));
const QString kThunderbird = QStringLiteral(ZARN_BUILD_FOLDER "/peers/thunderbird/usr/lib/thunderbird/thunderbird");
const QString kExtension = QStringLiteral(ZARN_BUILD_FOLDER "/share/zarnplus/mail-extension/zarnplus-thunderbird.xpi");
const QString kSeed = QStringLiteral(ZARN_SOURCE_FOLDER "/tests/modules/mail/thunderbird-seed");

// A profile as a user's looks once Local Folders holds an Inbox: the local account, its folder with
// an empty Inbox that Thunderbird fills, and the preferences a test needs (no first-run pages, the
// extensions of the profile's folder enabled without asking). Returns the profile's folder.
QString writeProfile(const QString& home)
{
    const QString base = home + QStringLiteral("/.thunderbird");
    const QString profile = base + QStringLiteral("/t1.default");
    bool ok = writeFile(base + QStringLiteral("/profiles.ini"),
                        "[Profile0]\nName=default\nIsRelative=1\nPath=t1.default\nDefault=1\n\n"
                        "[General]\nStartWithLastProfile=1\nVersion=2\n")
        && writeFile(profile + QStringLiteral("/Mail/Local Folders/Inbox"), QByteArray())
        && writeFile(profile + QStringLiteral("/user.js"),
                     "user_pref(\"mail.accountmanager.accounts\", \"account1\");\n"
                     "user_pref(\"mail.accountmanager.localfoldersserver\", \"server1\");\n"
                     "user_pref(\"mail.account.account1.server\", \"server1\");\n"
                     "user_pref(\"mail.server.server1.type\", \"none\");\n"
                     "user_pref(\"mail.server.server1.hostname\", \"Local Folders\");\n"
                     "user_pref(\"mail.server.server1.name\", \"Local Folders\");\n"
                     "user_pref(\"mail.server.server1.userName\", \"nobody\");\n"
                     "user_pref(\"mail.server.server1.directory-rel\", \"[ProfD]Mail/Local Folders\");\n"
                     // Extensions dropped into the profile's folder start enabled: Thunderbird
                     // otherwise waits for the user to confirm them.
                     "user_pref(\"extensions.autoDisableScopes\", 0);\n"
                     "user_pref(\"extensions.enabledScopes\", 15);\n"
                     "user_pref(\"xpinstall.signatures.required\", false);\n"
                     "user_pref(\"mail.shell.checkDefaultClient\", false);\n"
                     "user_pref(\"mailnews.start_page.enabled\", false);\n"
                     "user_pref(\"app.update.enabled\", false);\n"
                     "user_pref(\"datareporting.policy.dataSubmissionEnabled\", false);\n")
        // Our extension as Thunderbird installs it from a file, and the test's seed unpacked.
        && QDir().mkpath(profile + QStringLiteral("/extensions/mail-seed@zarnplus.test"))
        && QFile::copy(kExtension, profile + QStringLiteral("/extensions/mail@zarnplus.app.xpi"));
    for (const char* name : {"manifest.json", "background.js"})
        ok = ok && QFile::copy(kSeed + u'/' + QLatin1String(name),
                           profile + QStringLiteral("/extensions/mail-seed@zarnplus.test/") + QLatin1String(name));
    return ok ? profile : QString();
}

} // namespace

class TestMailRealThunderbird : public QObject {
    Q_OBJECT

    StandInMailClients m_clients;

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QStringLiteral("fr_FR")));
        QVERIFY2(QFileInfo(kThunderbird).isExecutable(),
                 qPrintable(QStringLiteral("Thunderbird is not unpacked in %1: run tools/dev test once").arg(kThunderbird)));
        QVERIFY2(QFileInfo(kExtension).isFile(), qPrintable(kExtension));
        QVERIFY(m_clients.isReady());
    }

    void markAllReadThroughThunderbird()
    {
        QTemporaryDir home;
        QTemporaryDir runtime;
        const QString profile = writeProfile(home.path());
        QVERIFY(!profile.isEmpty());
        // Our host's manifest where Thunderbird reads the user's own.
        QVERIFY(writeFile(home.filePath(QStringLiteral(".mozilla/native-messaging-hosts/com.zarnplus.mail.json")),
                          "{\"name\": \"com.zarnplus.mail\", \"description\": \"Zarn+\", \"path\": \"" ZARN_COMPANION_HOST
                          "\", \"type\": \"stdio\", \"allowed_extensions\": [\"mail@zarnplus.app\"]}\n"));
        QVERIFY(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QString companionFolder = runtime.filePath(QStringLiteral("zarnplus-companion"));

        ManualClock clock;
        clock.setWallTime(QDateTime(QDate(2026, 11, 21), QTime(12, 0)));
        const auto client = std::make_shared<DesktopMailClient>(DesktopMailClient::Dependencies{
            .home = home.path(), .configHome = home.filePath(QStringLiteral(".config")),
            .dataHome = home.filePath(QStringLiteral(".local/share")), .cacheHome = home.filePath(QStringLiteral(".cache")),
            .mailtoHandler = [] { return std::optional(QStringLiteral("thunderbird.desktop")); },
            .isInstalled = [](const QString& program) { return program == u"thunderbird"; },
            .companionFolder = companionFolder,
            .thunderbirdExtension = kExtension});
        // Before Thunderbird starts, the page would say it is closed.
        QCOMPARE(client->read(12).state, MailInbox::State::NotRunning);

        QElapsedTimer took;
        took.start();
        QProcess thunderbird;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("MOZ_HEADLESS"), QStringLiteral("1"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        thunderbird.setProcessEnvironment(environment);
        thunderbird.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        thunderbird.setStandardOutputFile(QProcess::nullDevice());
        thunderbird.start(kThunderbird, {QStringLiteral("--headless"), QStringLiteral("--profile"), profile});
        QVERIFY(thunderbird.waitForStarted(10000));
        auto stop = qScopeGuard([&] {
            if (thunderbird.state() != QProcess::NotRunning) {
                thunderbird.terminate();
                if (!thunderbird.waitForFinished(20000))
                    thunderbird.kill();
            }
        });

        // Thunderbird imports the seed's messages and writes the Inbox's summary; its extension of
        // ours starts the host, which listens.
        QTRY_VERIFY_WITH_TIMEOUT(client->read(12).unread == std::optional(3), 40000);
        QTRY_VERIFY_WITH_TIMEOUT(!HostThunderbirdCompanion::sockets(companionFolder).isEmpty(), 30000);
        qInfo("Thunderbird ready after %lld ms", qint64(took.elapsed()));

        MailController controller(clock, std::make_unique<MailReader>(MailReader::Dependencies{.client = client}));
        MailModule module(controller, clock);
        auto deactivate = qScopeGuard([&] { module.deactivate(); });
        module.activate();
        QTRY_VERIFY(!controller.isLoading());
        QCOMPARE(controller.availability(), MailAvailability::Ready);
        QCOMPARE(controller.unread(), 3);

        QmlFixture page(kPage, {{"module", QVariant::fromValue(&module)}});
        QVERIFY2(page.isReady(), page.errors());
        page.window().resize(420, 560);
        page.root()->setSize({420, 560});
        // Newest first, the encoded subject decoded.
        QTRY_COMPARE(shownTexts(page, "rowSender"), (QStringList{"Zélie", "Bob", "Léa Martin"}));
        QCOMPARE(shownTexts(page, "rowSubject"), (QStringList{"Café à midi", "Réunion de jeudi", "Devis du toit à signer"}));
        QCOMPARE(shownItems(page, "rowDot").size(), 3);
        QVERIFY(keepViewPicture(page, QStringLiteral("mail-real-thunderbird-unread.png")));

        QQuickItem* markAll = shownItems(page, "markAllButton").value(0);
        QVERIFY(markAll);
        clickCentre(page, markAll);
        QTRY_COMPARE_WITH_TIMEOUT(shownItems(page, "rowDot").size(), 0, 30000);
        QCOMPARE(shownTexts(page, "actionProblem"), QStringList());

        // What Thunderbird itself now holds: its summary, read again with our reader once it has
        // written it, says every message is read.
        QTRY_VERIFY_WITH_TIMEOUT(client->read(12).unread == std::optional(0), 30000);
        const MailInbox after = client->read(12);
        QCOMPARE(after.messages.value_or(QList<MailSummaryMessage>()).size(), 3);
        for (const MailSummaryMessage& message : *after.messages)
            QVERIFY2(!message.isUnread, qPrintable(message.id));
        // The page follows the summary's change: the rows stay read and the badge gone.
        clock.advance(std::chrono::seconds(5));
        QTRY_VERIFY(!controller.isLoading());
        QCOMPARE(controller.unread(), 0);
        QVERIFY(keepViewPicture(page, QStringLiteral("mail-real-thunderbird-marked.png")));
        qInfo("Marked read through Thunderbird after %lld ms", qint64(took.elapsed()));
        // Nothing went through Thunderbird's command line.
        QCOMPARE(m_clients.recorded(), QStringList());

        // Thunderbird ends (on SIGTERM it dies of the signal); the host it started goes with it.
        thunderbird.terminate();
        QVERIFY(thunderbird.waitForFinished(30000));
        QTRY_VERIFY_WITH_TIMEOUT(!HostThunderbirdCompanion(companionFolder).isConnected(), 10000);
        QCOMPARE(client->read(12).state, MailInbox::State::NotRunning);
    }
};

QTEST_MAIN(TestMailRealThunderbird)
#include "tst_mailrealthunderbird.moc"
