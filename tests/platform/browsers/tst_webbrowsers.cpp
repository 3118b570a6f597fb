// The desktop's web browsers: which one the page reads (the desktop's default, else the one
// running), recorded exchanges with our extension played through the real native-messaging host
// (Firefox and Chromium), and what each browser gives without the extension: Firefox its session
// file, read only; Chromium nothing but the way to add the extension.
#include "../../companion/HostProcess.h"
#include "modules/safari/SafariBridge.h"
#include "platform/browsers/WebBrowser.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <qcoro/qcorotask.h>

#include <lz4.h>

using namespace zarn;
using namespace zarn::test;
using namespace std::chrono_literals;

namespace {

// A file that can't be opened comes back as an empty array, with no failure here. An exchange read
// that way has no records, so the first request then shows up as "unexpected" in
// RecordedExtension.
QByteArray fixture(const QString& path)
{
    QFile file(QStringLiteral(ZARN_BROWSER_FIXTURES "/") + path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A desktop of the test's own: a home, a /proc, the commands installed and the default browser.
struct Desktop {
    QTemporaryDir root;
    QStringList installed;
    QString defaultBrowser;
    QStringList launched;
    int nextPid = 100;

    QString home() const { return root.filePath(QStringLiteral("home")); }
    QString proc() const { return root.filePath(QStringLiteral("proc")); }

    // Makes a process look alive the way Linux shows it: a folder named after the pid, with the
    // process name and a newline in its comm file. Tests call it after browsers() too, so they
    // count on the processes being looked up when a browser is asked for, not when the object is
    // built.
    void run(const QString& processName)
    {
        const QString folder = proc() + u'/' + QString::number(nextPid++);
        QDir().mkpath(folder);
        QFile comm(folder + QStringLiteral("/comm"));
        if (comm.open(QIODevice::WriteOnly))
            comm.write(processName.toUtf8() + '\n');
    }

    // The lambdas capture this Desktop, so it must stay where it is and outlive the returned
    // object; the tests declare it before the bridge for that. They read installed and
    // defaultBrowser at the moment of the call, so later changes to these fields are seen.
    std::shared_ptr<DesktopBrowsers> browsers(const QString& companionFolder = {})
    {
        QDir().mkpath(home());
        QDir().mkpath(proc());
        // Something that is no browser runs in every case, so a row with nothing running still has
        // a process to pass over.
        run(QStringLiteral("bash"));
        return std::make_shared<DesktopBrowsers>(DesktopBrowsers::Environment{
            .home = home(),
            .procRoot = proc(),
            .companionFolder = companionFolder.isEmpty() ? root.filePath(QStringLiteral("run")) : companionFolder,
            .findCommand = [this](const QString& command) {
                // An empty string is the answer for a command that isn't installed.
                return installed.contains(command) ? QStringLiteral("/usr/bin/") + command : QString();
            },
            .defaultBrowser = [this] { return defaultBrowser; },
            .launch = [this](const QString& program, const QStringList& arguments) {
                // Nothing is started: the command line is only noted, joined by spaces. A launch
                // without arguments leaves just the program's path, such as
                // "/usr/bin/firefox-esr".
                launched << (QStringList{program} + arguments).join(u' ');
            },
            .extensionFolder = QStringLiteral("/usr/share/zarnplus/browser-extension"),
            .answerTime = 5000ms,
        });
    }

    // A Firefox profile whose session file holds that JSON text.
    void firefoxSession(const QByteArray& text)
    {
        const QString profile = home() + QStringLiteral("/.mozilla/firefox/ab12.default-esr");
        QDir().mkpath(profile + QStringLiteral("/sessionstore-backups"));
        QFile ini(home() + QStringLiteral("/.mozilla/firefox/profiles.ini"));
        // On failure QVERIFY returns from this helper alone. The failure is recorded, but the
        // calling test goes on to its next line.
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // IsRelative=1 makes Path relative to the folder of profiles.ini, so it must keep the same
        // folder name as the profile path above.
        ini.write("[Profile0]\nName=default-esr\nIsRelative=1\nPath=ab12.default-esr\nDefault=1\n");
        // LZ4_compressBound gives the largest size the compressed text can take, so the buffer
        // can't be too small. The resize that follows cuts it to the bytes really written.
        QByteArray block(LZ4_compressBound(int(text.size())), Qt::Uninitialized);
        block.resize(LZ4_compress_default(text.constData(), block.data(), int(text.size()), int(block.size())));
        // A raw LZ4 block doesn't say how long its text was, so the length before compression goes
        // in front of it, as four little-endian bytes.
        QByteArray size(4, Qt::Uninitialized);
        qToLittleEndian<quint32>(quint32(text.size()), size.data());
        QFile session(profile + QStringLiteral("/sessionstore-backups/recovery.jsonlz4"));
        QVERIFY(session.open(QIODevice::WriteOnly));
        // The length 8 is given because the marker ends in a zero byte; without it QByteArray
        // would stop at that zero and keep 7 bytes. The file is then 8 bytes of marker, 4 of size,
        // and the block from offset 12.
        session.write(QByteArray("mozLz40\0", 8) + size + block);
    }
};

// A null browser becomes an empty name, which is what the "none installed" row expects.
QString nameOf(const std::shared_ptr<WebBrowser>& browser) { return browser ? browser->name() : QString(); }

// The star marks a current tab, so one comparison checks the order, the ids and which tabs are
// current: "tab 32*" is current, "tab 31" is not.
QStringList idsOf(const QList<SafariTab>& tabs)
{
    QStringList ids;
    for (const SafariTab& tab : tabs)
        ids << tab.id() + (tab.isCurrent ? QStringLiteral("*") : QString());
    return ids;
}

// The extension's side of a recorded exchange: each request the host hands over must be the next
// one recorded, and gets the recorded answer.
struct RecordedExtension {
    HostProcess host;
    QJsonArray records;
    // Index of the record to play next, and so also the number already played. A test that ends
    // with it equal to records.size() has used up the whole recording.
    qsizetype next = 0;
    // Filled from the host's callback and compared with an empty list at the end of the test,
    // where a failed comparison can stop the test itself.
    QStringList mismatches;

    explicit RecordedExtension(const QString& name)
    {
        records = QJsonDocument::fromJson(fixture(QStringLiteral("exchanges/") + name)).array();
        // The callback keeps a pointer to this object, so a RecordedExtension must not be copied
        // or moved once built.
        host.onMessage = [this](const QJsonObject& message) {
            QJsonObject request = message;
            // The id is taken out before the comparison, because it belongs to this run and not to
            // the recording. It goes back into the answer below, so that the answer can be paired
            // with its request.
            const QJsonValue id = request.take(QStringLiteral("id"));
            // Past the end of the recording the request is noted and left without an answer.
            if (next >= records.size()) {
                mismatches << QStringLiteral("unexpected ") + QString::fromUtf8(QJsonDocument(request).toJson());
                return;
            }
            // next is increased before the message below is built, so the number shown there
            // counts from 1: a difference in the first record reads "request 1 differs".
            const QJsonObject record = records.at(next++).toObject();
            // A request that differs is noted but still gets the recorded answer, so the exchange
            // goes on and later differences are gathered too.
            if (record.value("request").toObject() != request)
                mismatches << QStringLiteral("request %1 differs: ").arg(next) + QString::fromUtf8(QJsonDocument(request).toJson());
            QJsonObject answer = record.value("answer").toObject();
            answer.insert(QStringLiteral("id"), id);
            host.send(answer);
        };
    }
};

} // namespace

class TestWebBrowsers : public QObject {
    Q_OBJECT

private slots:
    void theBrowserRead_data()
    {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QStringList>("running");
        QTest::addColumn<QString>("defaultBrowser");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("the default") << QStringList{"firefox-esr", "chromium"} << QStringList() << "firefox-esr.desktop"
                                     << "Firefox";
        QTest::newRow("the default over the one running")
            << QStringList{"firefox", "chromium"} << QStringList{"firefox"} << "chromium.desktop" << "Chromium";
        // The default is skipped because it isn't a browser the code knows. Firefox comes first in
        // the installed list, so only the running process can explain Chromium being chosen.
        QTest::newRow("a default we don't know: the one running")
            << QStringList{"firefox", "chromium"} << QStringList{"chromium"} << "epiphany.desktop" << "Chromium";
        // The command and the process have different names here, "brave-browser" and "brave", and
        // both must lead to the same browser.
        QTest::newRow("a default not installed: the one running")
            << QStringList{"brave-browser"} << QStringList{"brave"} << "chromium.desktop" << "Brave";
        QTest::newRow("nothing running: the first installed")
            << QStringList{"google-chrome-stable"} << QStringList() << "" << "Google Chrome";
        QTest::newRow("none installed") << QStringList() << QStringList() << "firefox.desktop" << "";
    }
    void theBrowserRead()
    {
        QFETCH(QStringList, installed);
        QFETCH(QStringList, running);
        QFETCH(QString, defaultBrowser);
        QFETCH(QString, chosen);
        Desktop desktop;
        desktop.installed = installed;
        desktop.defaultBrowser = defaultBrowser;
        const auto browsers = desktop.browsers();
        for (const QString& name : running)
            desktop.run(name);
        // waitFor runs the event loop until the coroutine is done, which lets asynchronous work
        // finish inside a plain test function.
        QCOMPARE(nameOf(QCoro::waitFor(browsers->current())), chosen);
    }

    void firefoxThroughTheExtension()
    {
        RecordedExtension extension(QStringLiteral("firefox.json"));
        // The host has to be up before the Desktop is set up, since its socket folder is handed to
        // browsers() as the companion folder.
        QVERIFY(extension.host.start(HostProcess::firefoxCaller()));
        QVERIFY(!extension.host.socket().isEmpty());
        Desktop desktop;
        desktop.installed = {QStringLiteral("firefox-esr")};
        desktop.defaultBrowser = QStringLiteral("firefox-esr.desktop");
        SafariBridge bridge({.browsers = desktop.browsers(extension.host.socketFolder())});
        desktop.run(QStringLiteral("firefox-esr"));

        const SafariReading reading = QCoro::waitFor(bridge.fetchTabs());
        QCOMPARE(reading.availability, SafariAvailability::Ready);
        QVERIFY(!reading.readOnly);
        QVERIFY(reading.problem.isEmpty());
        QVERIFY(reading.tabs);
        // The focused window first; the hidden tab and the one without an id are left out.
        QCOMPARE(idsOf(*reading.tabs), (QStringList{"tab 31", "tab 32*", "tab 11*", "tab 12"}));
        QCOMPARE(reading.tabs->at(1), (SafariTab{3, 2, "Qt 6", "https://doc.qt.io/qt-6/", true, 32}));

        // These calls must keep the order of the recording, as requests are matched one by one.
        // Index 3 is "tab 12" and index 0 is "tab 31" in the list checked above.
        QVERIFY(QCoro::waitFor(bridge.select(reading.tabs->at(3))));
        QVERIFY(QCoro::waitFor(bridge.close(reading.tabs->at(0))));
        // Closing the same tab a second time must come back as an error with its message, not as a
        // silent success.
        const SafariBridge::Result again = QCoro::waitFor(bridge.close(reading.tabs->at(0)));
        QCOMPARE(again.error().message, QStringLiteral("L'onglet n'a pas pu être atteint."));
        // Firefox has no reading list: nothing is asked of the extension.
        const SafariBridge::Result reading_list = QCoro::waitFor(bridge.addToReadingList(reading.tabs->at(1).url));
        QCOMPARE(reading_list.error().kind, BrowserProblem::Kind::Unsupported);

        QCOMPARE(extension.mismatches, QStringList());
        // With no mismatch and no record left over, the host passed on exactly the recorded
        // requests. A request sent for the reading list would have been noted as unexpected.
        QCOMPARE(extension.next, extension.records.size());
        QVERIFY(!extension.host.process.readAllStandardError().contains("example"));
    }

    void chromiumThroughTheExtension()
    {
        RecordedExtension extension(QStringLiteral("chromium.json"));
        QVERIFY(extension.host.start(HostProcess::chromiumCaller()));
        QVERIFY(!extension.host.socket().isEmpty());
        Desktop desktop;
        // Firefox is installed as well, so the default has to be what selects Chromium.
        desktop.installed = {QStringLiteral("chromium"), QStringLiteral("firefox")};
        desktop.defaultBrowser = QStringLiteral("chromium.desktop");
        SafariBridge bridge({.browsers = desktop.browsers(extension.host.socketFolder())});
        desktop.run(QStringLiteral("chromium"));

        const SafariReading reading = QCoro::waitFor(bridge.fetchTabs());
        QCOMPARE(reading.browserName, QStringLiteral("Chromium"));
        QCOMPARE(idsOf(*reading.tabs), QStringList{"tab 501*"});
        // Chromium takes the address and the title for its reading list, where Firefox reports the
        // action as unsupported.
        QVERIFY(QCoro::waitFor(bridge.addToReadingList(reading.tabs->first().url, reading.tabs->first().title)));
        QCOMPARE(extension.mismatches, QStringList());
        QCOMPARE(extension.next, extension.records.size());
    }

    void withoutTheExtension_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("session");
        // The enum is carried as an int; the rows and the comparison cast it the same way.
        QTest::addColumn<int>("availability");
        QTest::addColumn<int>("tabs"); // -1: none, the shown ones stay
        QTest::addColumn<QString>("problem");
        QTest::newRow("Firefox: its session, read only") << "firefox-esr" << true << true << int(SafariAvailability::Ready)
                                                         << 4 << "";
        QTest::newRow("Firefox before its first session") << "firefox-esr" << true << false
                                                          << int(SafariAvailability::Ready) << -1
                                                          << "Firefox n'a pas encore enregistré sa session.";
        // A session left from the last run is not open tabs.
        QTest::newRow("Firefox closed") << "firefox-esr" << false << true << int(SafariAvailability::NotRunning) << 0
                                        << "";
        // Zero means a list that is there but empty, which replaces the tabs shown, unlike the -1
        // of the row before its first session.
        QTest::newRow("Chromium") << "chromium" << true << false << int(SafariAvailability::NeedsExtension) << 0
                                  << "Sans l'extension Zarn+, Chromium ne laisse pas Zarn+ agir sur ses onglets.";
    }
    void withoutTheExtension()
    {
        QFETCH(QString, program);
        QFETCH(bool, running);
        QFETCH(bool, session);
        QFETCH(int, availability);
        QFETCH(int, tabs);
        QFETCH(QString, problem);
        Desktop desktop;
        // No default browser is set, so the only program installed is the one chosen, running or
        // not.
        desktop.installed = {program};
        const auto browsers = desktop.browsers();
        // A socket file left by a host that crashed: nobody answers there.
        QDir().mkpath(desktop.root.filePath(QStringLiteral("run")));
        // The name is built from the browser's family, its command and a number, for example
        // "browser.firefox.firefox-esr.4242". It lies in "run", the companion folder used when
        // browsers() gets no argument.
        QFile stale(desktop.root.filePath(QStringLiteral("run/browser.%1.%2.4242")
                                              .arg(program == u"chromium" ? "chromium" : "firefox", program)));
        QVERIFY(stale.open(QIODevice::WriteOnly));
        if (running)
            desktop.run(program);
        if (session)
            desktop.firefoxSession(fixture(QStringLiteral("sessions/several-windows.json")));
        SafariBridge bridge({.browsers = browsers});
        const SafariReading reading = QCoro::waitFor(bridge.fetchTabs());
        QCOMPARE(int(reading.availability), availability);
        QCOMPARE(reading.problem, problem);
        QCOMPARE(reading.tabs ? int(reading.tabs->size()) : -1, tabs);
        // Tabs are listed here only when they come from the session file, so a list with tabs must
        // be read only and the other rows must not be.
        QCOMPARE(reading.readOnly, tabs > 0);
        if (tabs > 0) {
            // Tabs read from the session have no "tab 31" style of id; theirs ends in the page's
            // address. The last star is the one idsOf adds for the current tab.
            QCOMPARE(idsOf(*reading.tabs).first(), QStringLiteral("2:1:https://doc.qt.io/qt-6/*"));
            QVERIFY(reading.writtenAt.isValid());
            QVERIFY(reading.extensionHelp.contains(QStringLiteral("/usr/share/zarnplus/browser-extension/zarnplus-firefox.xpi")));
            QVERIFY(reading.extensionHelp.contains(QStringLiteral("/etc/firefox/policies/policies.json")));
            // Its tabs can be seen, not acted on.
            const SafariBridge::Result refused = QCoro::waitFor(bridge.select(reading.tabs->first()));
            QCOMPARE(refused.error().kind, BrowserProblem::Kind::NeedsExtension);
        }
        if (program == u"chromium") {
            QVERIFY(reading.extensionHelp.contains(QStringLiteral("chrome://extensions")));
            QVERIFY(reading.extensionHelp.contains(QStringLiteral("/etc/chromium/policies/managed/")));
        }
        // Opening goes through the browser's own command.
        QCoro::waitFor(bridge.openSafari());
        // One entry exactly: reading the tabs and the refused select must not have launched
        // anything either.
        QCOMPARE(desktop.launched, QStringList{QStringLiteral("/usr/bin/") + program});
    }
};

QTEST_GUILESS_MAIN(TestWebBrowsers)
#include "tst_webbrowsers.moc"
