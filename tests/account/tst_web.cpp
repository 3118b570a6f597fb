// The desktop's web sign-in: a callback counts once and only while a flow waits, a flow without
// one ends as cancelled, the scheme's handler is set only where none is, and a second copy of the
// application started with the callback URL hands it to the running one over the session bus.
#include "account/WebAuthentication.h"
#include "support/PrivateSession.h"

#include <QDBusConnection>
#include <QProcess>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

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

    // The application itself, started as the browser starts it, on a private session bus.
    void aSecondCopyForwardsTheCallback()
    {
        PrivateSession session;
        QVERIFY2(session.isValid(), qPrintable(session.errorString()));
        const QDBusConnection bus = QDBusConnection::connectToBus(session.address(), QStringLiteral("signin-test"));
        QVERIFY(bus.isConnected());
        Runner runner;
        QVERIFY(webAuthentication::listen(bus, runner.authenticator));

        const auto startCopy = [&](const QString& url) {
            QProcess copy;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), session.address());
            environment.remove(QStringLiteral("DISPLAY"));
            copy.setProcessEnvironment(environment);
            copy.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            copy.start(qEnvironmentVariable("ZARN_BINARY_DIR") + QStringLiteral("/bin/zarnplus"), {url});
            // The copy's call is answered by this process's loop.
            for (int waited = 0; copy.state() != QProcess::NotRunning && waited < 15000; waited += 20)
                QTest::qWait(20);
            return copy.exitStatus() == QProcess::NormalExit ? copy.exitCode() : -1;
        };
        // Nothing waits: delivered, and ignored.
        QCOMPARE(startCopy(kCallback.toString()), 0);
        QVERIFY(!runner.result);

        runner.start();
        QCOMPARE(startCopy(kCallback.toString()), 0);
        QVERIFY(runner.result && *runner.result);
        QCOMPARE(**runner.result, kCallback);
        QDBusConnection::disconnectFromBus(QStringLiteral("signin-test"));
    }

    void withoutARunningCopyTheForwardFails()
    {
        PrivateSession session;
        QVERIFY2(session.isValid(), qPrintable(session.errorString()));
        const QDBusConnection bus = QDBusConnection::connectToBus(session.address(), QStringLiteral("signin-none"));
        QVERIFY(!webAuthentication::forward(bus, kCallback.toString()));
        QDBusConnection::disconnectFromBus(QStringLiteral("signin-none"));
    }
};

QTEST_GUILESS_MAIN(TestWebAuthentication)
#include "tst_web.moc"
