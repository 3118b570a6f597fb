// The desktop's web sign-in: a callback counts once and only while a flow waits, a flow without
// one ends as cancelled, the scheme's handler is set only where none is, and a second copy of the
// application started with the callback URL hands it to the running one over its socket.
#include "account/WebAuthentication.h"
#include "platform/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <optional>

using namespace zarn;

namespace {

const QUrl kAuthorize(QStringLiteral("https://accounts.zarnplus.test/auth/v1/authorize?provider=google"));
const QUrl kCallback(QStringLiteral("zarnplus://auth-callback#access_token=a&refresh_token=r"));

struct Runner {
    ManualClock clock;
    QList<QUrl> opened;
    bool opens = true;
    QStringList registered;
    DesktopWebAuthenticator authenticator{{
        .clock = clock,
        .openUrl = [this](const QUrl& url) {
            opened.append(url);
            return opens;
        },
        .registerScheme = [this](const QString& scheme) { registered.append(scheme); },
    }};
    std::optional<WebAuthenticationResult> result;

    void start()
    {
        result.reset();
        authenticator.authenticate(kAuthorize, QStringLiteral("zarnplus")).then([this](WebAuthenticationResult r) {
            result = std::move(r);
        });
    }
};

} // namespace

class TestWebAuthentication : public QObject {
    Q_OBJECT

private slots:
    void aCallbackCountsOnceWhileAFlowWaits()
    {
        Runner runner;
        QVERIFY(!runner.authenticator.handleCallback(kCallback)); // nothing waits
        runner.start();
        QCOMPARE(runner.registered, QStringList{QStringLiteral("zarnplus")});
        QCOMPARE(runner.opened, QList<QUrl>{kAuthorize});
        QVERIFY(!runner.result);
        QVERIFY(!runner.authenticator.handleCallback(QUrl(QStringLiteral("https://example.com/#access_token=a"))));
        QVERIFY(runner.authenticator.handleCallback(kCallback));
        QVERIFY(runner.result && *runner.result);
        QCOMPARE(**runner.result, kCallback);
        QVERIFY(!runner.authenticator.handleCallback(kCallback)); // only once
    }

    void aFlowWithoutCallbackEndsAsCancelled()
    {
        Runner runner;
        runner.start();
        runner.clock.advance(DesktopWebAuthenticator::kPatience - 1ms);
        QVERIFY(!runner.result);
        runner.clock.advance(1ms);
        QVERIFY(runner.result && !*runner.result);
        QCOMPARE(runner.result->error().kind, WebAuthenticationError::Kind::Cancelled);
        QVERIFY(!runner.authenticator.handleCallback(kCallback));
    }

    void aWaitingFlowCanBeGivenUp()
    {
        Runner runner;
        runner.authenticator.cancel(); // nothing waits: nothing happens
        runner.start();
        runner.authenticator.cancel();
        QVERIFY(runner.result && !*runner.result);
        QCOMPARE(runner.result->error().kind, WebAuthenticationError::Kind::Cancelled);
        QVERIFY(!runner.authenticator.isWaiting());
        QVERIFY(!runner.authenticator.handleCallback(kCallback));
        // The patience of the flow given up ends nothing later.
        runner.result.reset();
        runner.clock.advance(DesktopWebAuthenticator::kPatience);
        QVERIFY(!runner.result);
    }

    void aNewerFlowCancelsTheOlder()
    {
        Runner runner;
        runner.start();
        std::optional<WebAuthenticationResult> first;
        runner.authenticator.authenticate(kAuthorize, QStringLiteral("zarnplus")).then([&](WebAuthenticationResult r) {
            first = std::move(r);
        });
        QVERIFY(runner.result && !*runner.result);
        QVERIFY(runner.authenticator.handleCallback(kCallback));
        QVERIFY(first && *first);
    }

    void aBrowserThatDoesNotOpenIsNoConnection()
    {
        Runner runner;
        runner.opens = false;
        runner.start();
        QVERIFY(runner.result && !*runner.result);
        QCOMPARE(runner.result->error().kind, WebAuthenticationError::Kind::Backend);
        QCOMPARE(runner.result->error().backend, SupabaseError::network());
        QVERIFY(!runner.authenticator.isWaiting());
    }

    void theSchemeHandlerIsSetOnlyWhereNoneIs_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        const QByteArray line = "x-scheme-handler/zarnplus=zarnplus-auth.desktop";
        QTest::newRow("no file") << QByteArray() << "[Default Applications]\n" + line + '\n';
        QTest::newRow("section without it")
            << QByteArray("[Added Associations]\ntext/plain=a.desktop\n\n[Default Applications]\ntext/html=b.desktop\n")
            << "[Added Associations]\ntext/plain=a.desktop\n\n[Default Applications]\n" + line + "\ntext/html=b.desktop\n";
        QTest::newRow("another handler stays")
            << QByteArray("[Default Applications]\nx-scheme-handler/zarnplus=other.desktop\n")
            << QByteArray("[Default Applications]\nx-scheme-handler/zarnplus=other.desktop\n");
        QTest::newRow("only in another section")
            << QByteArray("[Added Associations]\nx-scheme-handler/zarnplus=other.desktop\n")
            << "[Added Associations]\nx-scheme-handler/zarnplus=other.desktop\n\n[Default Applications]\n" + line + '\n';
        QTest::newRow("a longer scheme is another key")
            << QByteArray("[Default Applications]\nx-scheme-handler/zarnplusplus=z.desktop\n")
            << "[Default Applications]\n" + line + "\nx-scheme-handler/zarnplusplus=z.desktop\n";
    }
    void theSchemeHandlerIsSetOnlyWhereNoneIs()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QCOMPARE(webAuthentication::withDefaultHandler(before, QStringLiteral("zarnplus"),
                                                       QStringLiteral("zarnplus-auth.desktop")),
                 after);
    }

    void registeringWritesTheEntryAndKeepsTheUsersChoice()
    {
        QTemporaryDir home;
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
        webAuthentication::registerSchemeHandler(QStringLiteral("zarnplus"), QStringLiteral("/opt/Zarn+/zarnplus"));
        QFile entry(home.filePath(QStringLiteral("data/applications/zarnplus-auth.desktop")));
        QVERIFY(entry.open(QIODevice::ReadOnly));
        const QByteArray text = entry.readAll();
        QVERIFY(text.contains("MimeType=x-scheme-handler/zarnplus;"));
        QVERIFY(text.contains("Exec=\"/opt/Zarn+/zarnplus\" %u"));
        QFile list(home.filePath(QStringLiteral("config/mimeapps.list")));
        QVERIFY(list.open(QIODevice::ReadWrite));
        QVERIFY(list.readAll().contains("x-scheme-handler/zarnplus=zarnplus-auth.desktop"));
        list.resize(0);
        list.write("[Default Applications]\nx-scheme-handler/zarnplus=mine.desktop\n");
        list.close();
        webAuthentication::registerSchemeHandler(QStringLiteral("zarnplus"), QStringLiteral("/opt/Zarn+/zarnplus"));
        QVERIFY(list.open(QIODevice::ReadOnly));
        QCOMPARE(list.readAll(), QByteArray("[Default Applications]\nx-scheme-handler/zarnplus=mine.desktop\n"));
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_CONFIG_HOME");
    }

    // The application itself, started as the browser starts it, while this test plays the running
    // copy over the same folders. The address carries the account's tokens: the copy that forwards
    // it used to show them on its command line, which every user of the machine can read.
    void aSecondCopyHandsTheCallbackOverWithoutShowingIt()
    {
        QTemporaryDir folders;
        QVERIFY(folders.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"}) {
            const QString folder = folders.filePath(QString::fromLatin1(name));
            QVERIFY(QDir().mkpath(folder));
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            environment.insert(QString::fromLatin1(name), folder);
            qputenv(name, folder.toUtf8());
        }
        environment.remove(QStringLiteral("DISPLAY"));
        std::optional<SingleInstance> running;
        running.emplace(SingleInstance::defaultFolder(), SingleInstance::defaultKey());
        QVERIFY(running->acquire());
        Runner runner;
        connect(&*running, &SingleInstance::callbackReceived, this,
                [&runner](const QString& url) { runner.authenticator.handleCallback(QUrl(url, QUrl::StrictMode)); });

        const QString secret = QStringLiteral("zarnplus://auth-callback#access_token=s3cr3t-a&refresh_token=s3cr3t-r");
        const auto startCopy = [&](const QString& url, QByteArray* commandLine) {
            QProcess copy;
            copy.setProcessEnvironment(environment);
            copy.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            copy.start(qEnvironmentVariable("ZARN_BINARY_DIR") + QStringLiteral("/bin/zarnplus"), {url});
            if (!copy.waitForStarted())
                return -1;
            if (commandLine) {
                // This copy does not answer while it sleeps: read the other's command line while
                // it waits for the answer. The copy wipes the address first thing, but a slow
                // start (the sanitized build's) can take longer than any fixed pause.
                const QDeadlineTimer deadline(10000);
                do {
                    QThread::msleep(20);
                    QFile proc(QStringLiteral("/proc/%1/cmdline").arg(copy.processId()));
                    if (proc.open(QIODevice::ReadOnly))
                        *commandLine = proc.readAll();
                } while (commandLine->contains("auth-callback") && !deadline.hasExpired());
            }
            for (int waited = 0; copy.state() != QProcess::NotRunning && waited < 15000; waited += 20)
                QTest::qWait(20);
            return copy.exitStatus() == QProcess::NormalExit ? copy.exitCode() : -1;
        };
        // Nothing waits: delivered, and ignored.
        QCOMPARE(startCopy(kCallback.toString(), nullptr), 0);
        QVERIFY(!runner.result);

        runner.start();
        QByteArray commandLine;
        QCOMPARE(startCopy(secret, &commandLine), 0);
        QVERIFY(commandLine.contains("zarnplus"));
        QVERIFY2(!commandLine.contains("s3cr3t"), commandLine.constData());
        QVERIFY(runner.result && *runner.result);
        QCOMPARE(**runner.result, QUrl(secret));

        // Without a running copy the callback has nowhere to go.
        running.reset();
        QCOMPARE(startCopy(kCallback.toString(), nullptr), 1);
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
            qunsetenv(name);
    }
};

QTEST_GUILESS_MAIN(TestWebAuthentication)
#include "tst_web.moc"
