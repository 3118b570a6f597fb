// The desktop's web sign-in: a callback counts once and only while a flow waits, a flow without
// one ends as cancelled, the scheme's handler is set only where none is, and a second copy of the
// application started with the callback URL hands it to the running one over its socket, and a
// launcher hands it over the session bus.
#include "account/WebAuthentication.h"
#include "platform/DesktopActivation.h"
#include "platform/SingleInstance.h"
#include "support/PrivateSession.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <optional>
#include <utility>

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
        const QByteArray line = "x-scheme-handler/zarnplus=com.zarnplus.ZarnPlus.desktop";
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
        // An earlier version's own entry is no choice of the user's: it would keep the callback on
        // the command line.
        QTest::newRow("our former entry is replaced")
            << QByteArray("[Default Applications]\ntext/html=b.desktop\nx-scheme-handler/zarnplus=zarnplus-auth.desktop\n")
            << "[Default Applications]\ntext/html=b.desktop\n" + line + '\n';
    }
    void theSchemeHandlerIsSetOnlyWhereNoneIs()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QCOMPARE(webAuthentication::withDefaultHandler(before, QStringLiteral("zarnplus"),
                                                       QStringLiteral("com.zarnplus.ZarnPlus.desktop"),
                                                       QStringLiteral("zarnplus-auth.desktop")),
                 after);
    }

    void execProgram_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("program");
        QTest::newRow("plain") << "/usr/bin/zarnplus" << "/usr/bin/zarnplus";
        QTest::newRow("a plus, dots and dashes") << "/opt/Zarn+/build-1.2/zarnplus" << "/opt/Zarn+/build-1.2/zarnplus";
        QTest::newRow("a space") << "/home/a b/zarnplus" << "\"/home/a b/zarnplus\"";
        // Inside quotes the format escapes ", `, $ and \ with a backslash, itself doubled by the
        // file's own escaping; a percent sign is doubled.
        QTest::newRow("reserved characters") << "/x/\"$`\\%/z" << "\"/x/\\\\\"\\\\$\\\\`\\\\\\\\%%/z\"";
    }

    void execProgram()
    {
        QFETCH(QString, path);
        QFETCH(QString, program);
        QCOMPARE(webAuthentication::execProgram(path), program);
    }

    // The callback handed over by the real xdg-open where it runs in its generic mode (no desktop
    // it knows: sway, Hyprland, i3, LXQt). It took the quoted path as the program's name, failed
    // with "Permission denied" (exit 4), and the sign-in never came back.
    void genericXdgOpenRunsTheEntry_data()
    {
        QTest::addColumn<QString>("desktop"); // XDG_CURRENT_DESKTOP; unset when empty
        QTest::newRow("no desktop") << QString();
        QTest::newRow("sway") << QStringLiteral("sway");
    }

    void genericXdgOpenRunsTheEntry()
    {
        QFETCH(QString, desktop);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        // A program that only notes what it was started with, where the application would be.
        const QString program = home.filePath(QStringLiteral("Zarn+/zarnplus"));
        const QString noted = home.filePath(QStringLiteral("noted"));
        QVERIFY(QDir().mkpath(QFileInfo(program).absolutePath()));
        {
            QFile script(program);
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + QFile::encodeName(noted) + "\"\n");
        }
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        // Only what decides xdg-open's mode: a display (without one it goes straight to a text
        // browser), no desktop it knows (no GNOME session on a bus it can reach, no KDE, no
        // xprop answer), no BROWSER, and data and configuration folders of the test's own.
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("zarn-test-none"));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
        environment.insert(QStringLiteral("XDG_DATA_DIRS"), home.filePath(QStringLiteral("system")));
        environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), home.filePath(QStringLiteral("system")));
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
            const QString folder = home.filePath(QString::fromLatin1(name));
            QVERIFY(QDir().mkpath(folder));
            environment.insert(QString::fromLatin1(name), folder);
        }
        if (!desktop.isEmpty())
            environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), desktop);
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_DATA_HOME", environment.value(QStringLiteral("XDG_DATA_HOME")).toUtf8());
        qputenv("XDG_CONFIG_HOME", environment.value(QStringLiteral("XDG_CONFIG_HOME")).toUtf8());
        webAuthentication::registerSchemeHandler(webAuthentication::kCallbackScheme, program);
        for (const auto& [name, value] : {std::pair{"XDG_DATA_HOME", dataHome}, std::pair{"XDG_CONFIG_HOME", configHome}})
            value.isEmpty() ? qunsetenv(name) : qputenv(name, value);
        QVERIFY(QFile::exists(home.filePath(QStringLiteral("XDG_CONFIG_HOME/mimeapps.list"))));

        const QString address = QStringLiteral("zarnplus://auth-callback#access_token=a&refresh_token=r");
        QProcess open;
        open.setProcessEnvironment(environment);
        open.start(QStringLiteral("xdg-open"), {address});
        QVERIFY(open.waitForFinished(20000));
        QVERIFY2(open.exitStatus() == QProcess::NormalExit && open.exitCode() == 0,
                 open.readAllStandardError().constData());
        QFile seen(noted);
        QVERIFY(seen.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(seen.readAll()).trimmed(), address);
    }

    void registeringWritesTheEntryAndKeepsTheUsersChoice()
    {
        QTemporaryDir home;
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
        webAuthentication::registerSchemeHandler(QStringLiteral("zarnplus"), QStringLiteral("/opt/Zarn+/zarnplus"));
        QFile entry(home.filePath(QStringLiteral("data/applications/com.zarnplus.ZarnPlus.desktop")));
        QVERIFY(entry.open(QIODevice::ReadOnly));
        const QByteArray text = entry.readAll();
        QVERIFY(text.contains("MimeType=x-scheme-handler/zarnplus;"));
        QVERIFY(text.contains("Exec=/opt/Zarn+/zarnplus %u"));
        QVERIFY(text.contains("DBusActivatable=true"));
        QFile list(home.filePath(QStringLiteral("config/mimeapps.list")));
        QVERIFY(list.open(QIODevice::ReadWrite));
        QVERIFY(list.readAll().contains("x-scheme-handler/zarnplus=com.zarnplus.ZarnPlus.desktop"));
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
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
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
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
            qunsetenv(name);
    }
    // A browser opens the callback with the desktop's default handler, the application's entry as
    // it registers it, while this test plays the running copy on a session bus of its own. The
    // launcher used to start a new copy with the address, tokens and all, on its command line,
    // where every user of the machine could read it until that copy had started far enough to wipe
    // it (half a second).
    void aLauncherHandsTheCallbackOverTheBusOnNoCommandLine()
    {
        test::PrivateSession session(test::PrivateSession::Activation::None);
        QVERIFY2(session.isValid(), qPrintable(session.errorString()));
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), session.address());
        // The desktop's own handlers stay out: only the entry registered here answers.
        environment.insert(QStringLiteral("XDG_DATA_DIRS"), home.filePath(QStringLiteral("system")));
        environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), home.filePath(QStringLiteral("system")));
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
            const QString folder = home.filePath(QString::fromLatin1(name));
            QVERIFY(QDir().mkpath(folder));
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            environment.insert(QString::fromLatin1(name), folder);
        }
        qputenv("XDG_DATA_HOME", environment.value(QStringLiteral("XDG_DATA_HOME")).toUtf8());
        qputenv("XDG_CONFIG_HOME", environment.value(QStringLiteral("XDG_CONFIG_HOME")).toUtf8());
        webAuthentication::registerSchemeHandler(webAuthentication::kCallbackScheme,
                                                 qEnvironmentVariable("ZARN_BINARY_DIR") + QStringLiteral("/bin/zarnplus"));
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_CONFIG_HOME");

        QDBusConnection bus = QDBusConnection::connectToBus(session.address(), QStringLiteral("launcher's bus"));
        Runner runner;
        {
            DesktopActivation activation(bus);
            QVERIFY2(activation.publish(), qPrintable(activation.problem()));
            connect(&activation, &DesktopActivation::opened, this, [&runner](const QString& uri) {
                runner.authenticator.handleCallback(QUrl(uri, QUrl::StrictMode));
            });
            runner.start();

            const QByteArray secret = "zarnplus://auth-callback#access_token=s3cr3t-a&refresh_token=s3cr3t-r";
            QProcess browser;
            browser.setProcessEnvironment(environment);
            browser.setProcessChannelMode(QProcess::ForwardedChannels);
            browser.start(QStringLiteral(OPEN_ADDRESS), {});
            QVERIFY(browser.waitForStarted());
            browser.write(secret + '\n');
            browser.closeWriteChannel();
            // Every process's command line, read again and again until the flow has its result (or
            // for long enough that a copy started with the address would have been seen).
            QStringList shown;
            const QDeadlineTimer deadline(15000);
            while (!runner.result && !deadline.hasExpired()) {
                const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
                for (const QString& pid : pids) {
                    QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
                    if (commandLine.open(QIODevice::ReadOnly) && commandLine.readAll().contains("s3cr3t"))
                        shown.append(pid);
                }
                QTest::qWait(2);
            }
            shown.removeDuplicates();
            QVERIFY2(shown.isEmpty(), qPrintable(QStringLiteral("the tokens stood on the command line of process ") + shown.join(u',')));
            QVERIFY(runner.result && *runner.result);
            QCOMPARE(**runner.result, QUrl(QString::fromLatin1(secret)));
            QTRY_COMPARE_WITH_TIMEOUT(browser.state(), QProcess::NotRunning, 10000);
            QCOMPARE(browser.exitCode(), 0);
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("launcher's bus"));
    }
};

QTEST_GUILESS_MAIN(TestWebAuthentication)
#include "tst_web.moc"
