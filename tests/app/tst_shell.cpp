// The application's binary as a new user meets it, on X servers and session buses of the test's
// own: opened from its tray menu, an X11 tray's (trayer) and a StatusNotifierItem host's, the
// panel stays while the pointer rests at the tray and closes as it always does once the pointer
// has been there, on a click elsewhere or on Escape; one copy runs per folder it writes, on one
// display or two, with one runtime folder or two.
#include "platform/tray/StatusNotifierItem.h"
#include "support/BadgePixels.h"
#include "support/PrivateDisplay.h"
#include "support/PrivateSession.h"
#include "support/StatusWatcher.h"
#include "support/LoopbackServer.h"
#include "support/Screenshots.h"
#include "support/XwdImage.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <optional>

using namespace zarn;
using namespace zarn::test;

namespace {

QString xdotool(const QString& display, const QStringList& arguments)
{
    QProcess process;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("xdotool"), arguments);
    process.waitForFinished(5000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The windows of a process on a display that are mapped, with their place on the screen.
QList<QRect> shownWindows(const QString& display, qint64 pid, const QString& name = QStringLiteral("^Zarn\\+$"))
{
    QList<QRect> windows;
    const QStringList ids = xdotool(display, {"search", "--all", "--onlyvisible", "--pid", QString::number(pid), "--name", name})
                                .split('\n', Qt::SkipEmptyParts);
    for (const QString& id : ids) {
        QRect r;
        for (const QString& line : xdotool(display, {"getwindowgeometry", "--shell", id}).split('\n')) {
            const int value = line.section('=', 1).toInt();
            if (line.startsWith("X="))
                r.moveLeft(value);
            else if (line.startsWith("Y="))
                r.moveTop(value);
            else if (line.startsWith("WIDTH="))
                r.setWidth(value);
            else if (line.startsWith("HEIGHT="))
                r.setHeight(value);
        }
        windows << r;
    }
    return windows;
}

// The panel is the one large window of the application.
bool panelShown(const QString& display, qint64 pid)
{
    const QList<QRect> windows = shownWindows(display, pid);
    return std::any_of(windows.begin(), windows.end(), [](const QRect& r) { return r.width() > 100; });
}

// The application's binary on the given folders, display and session bus; ended with the test.
struct Copy {
    QProcess process;
    QByteArray errors;

    // `data`: the data folder when it is not the home's own; `information`: the application's
    // information file when it is not the build's own.
    Copy(const QString& home, const QString& runtime, const QString& display, const QString& bus,
         const QString& data = {}, const QString& information = {})
    {
        auto environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"home", "config", "data", "cache"})
            QDir().mkpath(home + u'/' + QString::fromLatin1(name));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // A returning user: the welcome window of a first launch would take the keyboard.
        QDir().mkpath(home + QStringLiteral("/config/Zarn+"));
        QFile settings(home + QStringLiteral("/config/Zarn+/Zarn+.json"));
        if (!settings.exists() && settings.open(QIODevice::WriteOnly))
            settings.write(QJsonDocument(QJsonObject{{QStringLiteral("welcome.shown"), true}}).toJson());
        settings.close();
        environment.insert("HOME", home + QStringLiteral("/home"));
        environment.insert("XDG_CONFIG_HOME", home + QStringLiteral("/config"));
        environment.insert("XDG_DATA_HOME", data.isEmpty() ? home + QStringLiteral("/data") : data);
        environment.insert("XDG_CACHE_HOME", home + QStringLiteral("/cache"));
        environment.insert("XDG_RUNTIME_DIR", runtime);
        environment.insert("DISPLAY", display);
        environment.insert("DBUS_SESSION_BUS_ADDRESS", bus);
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("QT_LOGGING_RULES", "zarn.app.info=true");
        if (!information.isEmpty())
            environment.insert("ZARN_INFO_FILE", information);
        process.setProcessEnvironment(environment);
        process.start(qEnvironmentVariable("ZARN_BINARY_DIR") + QStringLiteral("/bin/zarnplus"));
    }
    // A copy still running when the test ends is ended by SIGTERM and its end checked: a crash on
    // the way out fails the test.
    ~Copy()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        const QString ended = stopApplication(process);
        if (!ended.isEmpty())
            QTest::qFail(qPrintable(ended + u'\n' + QString::fromLocal8Bit(errors + process.readAllStandardError())),
                         __FILE__, __LINE__);
    }
    bool said(const char* line) { return (errors += process.readAllStandardError()).contains(line); }
};

// The id of the menu entry with this label at the menu's top level; -1 when there is none.
int entryId(const QDBusArgument& layout, const QString& label)
{
    int found = -1;
    int id = 0;
    QVariantMap properties;
    layout.beginStructure();
    layout >> id >> properties;
    layout.beginArray();
    while (!layout.atEnd()) {
        QDBusVariant child;
        layout >> child;
        const QDBusArgument entry = child.variant().value<QDBusArgument>();
        int childId = 0;
        QVariantMap childProperties;
        entry.beginStructure();
        entry >> childId >> childProperties;
        entry.endStructure();
        if (childProperties.value(QStringLiteral("label")).toString().remove(u'_') == label)
            found = childId;
    }
    layout.endArray();
    layout.endStructure();
    return found;
}

// Whether two colours are alike, as a screenshot of the same colour through two paths is.
bool near(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) <= 24 && qAbs(a.green() - b.green()) <= 24 && qAbs(a.blue() - b.blue()) <= 24;
}

// A feed offering Zarn+ 2.0, and an information file pointing the application at it.
struct UpdateFeed {
    LoopbackServer server;
    QTemporaryDir folder;
    QString information;

    UpdateFeed()
    {
        server.answer(QStringLiteral("/appcast.xml"), 200,
                      "<?xml version=\"1.0\"?>\n<rss version=\"2.0\" xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\">"
                      "<channel><item><title>Zarn+ 2.0</title><enclosure url=\"https://downloads.example.org/zarnplus_2.0_amd64.deb\""
                      " sparkle:version=\"2.0\" sparkle:shortVersionString=\"2.0\" length=\"1\"/></item></channel></rss>");
        information = folder.filePath(QStringLiteral("info.json"));
        QFile file(information);
        if (file.open(QIODevice::WriteOnly))
            file.write(QJsonDocument(QJsonObject{{QStringLiteral("CFBundleShortVersionString"), QStringLiteral("0.1.0")},
                                                 {QStringLiteral("SupabaseURL"), QString()},
                                                 {QStringLiteral("SupabaseAnonKey"), QString()},
                                                 {QStringLiteral("UpdateFeedURL"), server.url(QStringLiteral("/appcast.xml")).toString()}})
                           .toJson());
    }
};

} // namespace

class TestShell : public QObject {
    Q_OBJECT
private slots:
    // The pointer is at the tray, far from the panel: the menu's open item showed the panel, and
    // the pointer's first watch 12 ms later closed it again. Then it stayed for good: only the hot
    // key closed it, neither the pointer coming and going, nor a click elsewhere, nor Escape.
    void theMenusOpenItemKeepsThePanel_data()
    {
        QTest::addColumn<bool>("notifierItem");
        QTest::addColumn<QString>("tint");
        QTest::addColumn<QString>("close");
        QTest::newRow("X11 tray, dark panel, pointer in and out") << false << "0x202020" << "pointer";
        QTest::newRow("X11 tray, light panel, a click into another window") << false << "0xf2f2f2" << "click";
        QTest::newRow("X11 tray, Escape") << false << "0x202020" << "escape";
        // Escape typed into another application while the panel waits: it closes the panel and
        // still reaches that application, whose own Escape it used to take.
        QTest::newRow("X11 tray, Escape in another application") << false << "0x202020" << "escape-elsewhere";
        QTest::newRow("StatusNotifierItem, pointer in and out") << true << "" << "pointer";
        QTest::newRow("StatusNotifierItem, a click into another window") << true << "" << "click";
        QTest::newRow("StatusNotifierItem, Escape") << true << "" << "escape";
    }
    void theMenusOpenItemKeepsThePanel()
    {
        QFETCH(bool, notifierItem);
        QFETCH(QString, tint);
        QFETCH(QString, close);
        PrivateDisplay display;
        QVERIFY2(display.isValid(), qPrintable(display.errorString()));
        PrivateSession session;
        QVERIFY2(session.isValid(), qPrintable(session.errorString()));
        const QString screen = display.name();

        QProcess tray;
        StatusWatcher watcher;
        const QString panelBus = QStringLiteral("shell-panel");
        const auto disconnect = qScopeGuard([&] { QDBusConnection::disconnectFromBus(panelBus); });
        if (notifierItem) {
            QDBusConnection bus = QDBusConnection::connectToBus(session.address(), panelBus);
            QVERIFY(bus.registerObject(StatusNotifierItem::kWatcherPath, &watcher,
                                       QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
            QVERIFY(bus.registerService(StatusNotifierItem::kWatcherService));
        } else {
            auto environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("DISPLAY"), screen);
            tray.setProcessEnvironment(environment);
            tray.start(QStringLiteral("trayer"), {"--edge", "bottom", "--align", "right", "--widthtype", "pixel",
                                                  "--width", "120", "--height", "24", "--SetDockType", "true",
                                                  "--transparent", "true", "--alpha", "0", "--tint", tint});
            QVERIFY(tray.waitForStarted());
        }
        const auto stopTray = qScopeGuard([&] { stopProcess(tray); });

        // On the X11 tray the reveal's check of the feed finds an update, and the icon wears its badge.
        std::optional<UpdateFeed> feed;
        if (!notifierItem)
            QVERIFY(feed.emplace().server.isListening());
        QTemporaryDir folders;
        Copy app(folders.filePath("one"), folders.filePath("runtime"), screen, session.address(), {},
                 feed ? feed->information : QString());
        QTRY_VERIFY2_WITH_TIMEOUT(app.said("launch settled:"), app.errors.constData(), 30000);
        QVERIFY(!panelShown(screen, app.process.processId()));
        const QString shots = screenshotFolder();
        const QString trayName = QStringLiteral("%1/tray-x11-%2").arg(shots, tint == QLatin1String("0x202020") ? "dark" : "light");
        QRect icon;

        if (notifierItem) {
            QTRY_VERIFY_WITH_TIMEOUT(!watcher.registered.isEmpty(), 10000);
            // The host's pointer rests at its tray, in the screen's corner.
            xdotool(screen, {"mousemove", "1270", "795"});
            QDBusConnection bus = QDBusConnection::connectToBus(session.address(), panelBus);
            QDBusMessage call = QDBusMessage::createMethodCall(watcher.registered.first(), StatusNotifierItem::kMenuPath,
                                                               QStringLiteral("com.canonical.dbusmenu"),
                                                               QStringLiteral("GetLayout"));
            call.setArguments({0, 1, QStringList()});
            const QDBusMessage layout = bus.call(call, QDBus::Block, 5000);
            QCOMPARE(layout.type(), QDBusMessage::ReplyMessage);
            const int open = entryId(layout.arguments().value(1).value<QDBusArgument>(), QStringLiteral("Ouvrir Zarn+"));
            QVERIFY(open > 0);
            QDBusMessage event = QDBusMessage::createMethodCall(watcher.registered.first(), StatusNotifierItem::kMenuPath,
                                                                QStringLiteral("com.canonical.dbusmenu"),
                                                                QStringLiteral("Event"));
            event.setArguments({open, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u});
            QCOMPARE(bus.call(event, QDBus::Block, 5000).type(), QDBusMessage::ReplyMessage);
        } else {
            // The icon docked in the tray: a small window of the application's.
            QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    // Its name says the panel's state after the application's: "Zarn+ · Au bord de l'écran."
                    for (const QRect& r : shownWindows(screen, app.process.processId(), QStringLiteral("^Zarn\\+ · ")))
                        if (r.width() <= 64 && r.height() <= 64 && r.width() > 0)
                            icon = r;
                    return icon.isValid();
                }(),
                10000);
            // The tray has no alpha: round the mark, the icon's window shows the tray's own colour,
            // dark or light, where a light grey box used to sit on the dark panel. The colour is read
            // once the tray has mapped the icon.
            QImage shot;
            QTRY_VERIFY_WITH_TIMEOUT(
                (shot = xwdImage({"-root"}, screen), near(shot.pixelColor(icon.left() - 4, icon.center().y()), shot.pixelColor(icon.topLeft()))),
                5000);
            // The tray with the icon, for people to look at.
            QVERIFY(shot.copy(icon.adjusted(-60, -8, 60, 8)).scaled(icon.adjusted(-60, -8, 60, 8).size() * 4).save(trayName + QStringLiteral(".png")));
            xdotool(screen, {"mousemove", QString::number(icon.center().x()), QString::number(icon.center().y())});
            QTest::qWait(100);
            const qsizetype windowsBefore = shownWindows(screen, app.process.processId(), QStringLiteral(".*")).size();
            xdotool(screen, {"click", "1"});
            // The menu is a window of its own.
            QTRY_VERIFY_WITH_TIMEOUT(shownWindows(screen, app.process.processId(), QStringLiteral(".*")).size() > windowsBefore, 5000);
            // The first entry that can be chosen is the open item.
            xdotool(screen, {"key", "Down"});
            QTest::qWait(100);
            xdotool(screen, {"key", "Return"});
        }
        QTRY_VERIFY_WITH_TIMEOUT(panelShown(screen, app.process.processId()), 10000);
        // Still shown a second later: the watch that closed it ticks in the program's own process,
        // out of reach of any test clock.
        QTest::qWait(1000);
        QVERIFY2(panelShown(screen, app.process.processId()), app.errors.constData());
        QCOMPARE(app.process.state(), QProcess::Running);
        // The X11 tray's icon was shown after the tray had mapped it, and Qt warned of it.
        QVERIFY2(!app.said("called on mapped window"), app.errors.constData());

        const QString name = QStringLiteral("%1/menu-panel-%2-%3").arg(shots, notifierItem ? "notifier" : "x11", close);
        QVERIFY(xwdImage({"-root"}, screen).save(name + QStringLiteral("-open.png")));
        QProcess other;
        const auto stopOther = qScopeGuard([&] { stopProcess(other); });
        if (close == QLatin1String("pointer")) {
            // Into the panel, which rises from the bottom edge in the middle of the screen, and out.
            xdotool(screen, {"mousemove", "640", "680"});
            QTest::qWait(800);
            QVERIFY2(panelShown(screen, app.process.processId()), app.errors.constData());
            xdotool(screen, {"mousemove", "640", "100"});
        } else if (close == QLatin1String("click")) {
            auto environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("DISPLAY"), screen);
            other.setProcessEnvironment(environment);
            other.start(QStringLiteral("xlogo"), {"-geometry", "200x200+40+40"});
            QVERIFY(other.waitForStarted());
            QTRY_VERIFY_WITH_TIMEOUT(!xdotool(screen, {"search", "--onlyvisible", "--name", "xlogo"}).isEmpty(), 5000);
            xdotool(screen, {"mousemove", "140", "140"});
            QTest::qWait(300);
            // Moving away from the tray closes nothing by itself.
            QVERIFY2(panelShown(screen, app.process.processId()), app.errors.constData());
            xdotool(screen, {"click", "1"});
        } else if (close == QLatin1String("escape-elsewhere")) {
            auto environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("DISPLAY"), screen);
            other.setProcessEnvironment(environment);
            other.start(QStringLiteral(KEY_READER), {"40", "40"});
            QVERIFY(other.waitForStarted());
            QByteArray said;
            QVERIFY(QTest::qWaitFor([&] { return (said += other.readAllStandardOutput()).contains("shown"); }, 5000));
            xdotool(screen, {"mousemove", "140", "140"});
            QTest::qWait(300);
            QVERIFY2(panelShown(screen, app.process.processId()), app.errors.constData());
            xdotool(screen, {"key", "Escape"});
            QVERIFY2(QTest::qWaitFor([&] { return (said += other.readAllStandardOutput()).contains("key Escape"); }, 5000),
                     said.constData());
        } else {
            xdotool(screen, {"key", "Escape"});
        }
        QTRY_VERIFY2_WITH_TIMEOUT(!panelShown(screen, app.process.processId()), app.errors.constData(), 5000);
        QVERIFY(xwdImage({"-root"}, screen).save(name + QStringLiteral("-closed.png")));
        QCOMPARE(app.process.state(), QProcess::Running);

        if (feed) {
            // The update's badge on the tray's icon: it was shrunk with a picture wider than the
            // tray's square slot, 6 px across at 22 px with a digit no one could read. It keeps its
            // size in the slot: 0.72 × 13 of a 22 px mark, its white "1" inside.
            QImage shot;
            QRect badge;
            QTRY_VERIFY_WITH_TIMEOUT((shot = xwdImage({"-root"}, screen), badge = badgeRed(shot, icon), badge.width() > 2), 15000);
            QTest::qWait(300);
            shot = xwdImage({"-root"}, screen);
            badge = badgeRed(shot, icon);
            QVERIFY(shot.copy(icon.adjusted(-60, -8, 60, 8)).scaled(icon.adjusted(-60, -8, 60, 8).size() * 4).save(trayName + QStringLiteral("-update.png")));
            const int diameter = qRound(icon.height() * 0.72 * 13 / 22);
            QVERIFY2(badge.width() >= diameter - 1 && badge.height() >= diameter - 1,
                     qPrintable(QStringLiteral("a badge %1 × %2 px on an icon %3 px high").arg(badge.width()).arg(badge.height()).arg(icon.height())));
            const int digit = badgeDigitPixels(shot, badge);
            QVERIFY2(digit >= diameter / 2, qPrintable(QStringLiteral("%1 light pixels in the badge").arg(digit)));
            // Still on the tray's own colour.
            QVERIFY(near(shot.pixelColor(icon.left() - 4, icon.center().y()), shot.pixelColor(icon.bottomLeft())));
        }
    }

    // The lock was made per display: a second copy on another display over the same home ran too,
    // and each rewrote the other's files when it saved. Then it was made in the runtime folder for
    // the data and settings folders together: a copy sharing only the data folder, or the same
    // folders with another runtime folder (a network home on two machines), ran beside the first.
    void oneCopyPerDataFolder_data()
    {
        QTest::addColumn<QString>("secondHome");
        QTest::addColumn<bool>("sharesData");
        QTest::addColumn<bool>("sameDisplay");
        QTest::addColumn<bool>("sameRuntime");
        QTest::addColumn<bool>("secondRuns");
        // The data folder is a link that points nowhere: its lock could not be made, and each copy
        // ran without the guard.
        QTest::addColumn<bool>("danglingData");
        QTest::newRow("same folders, another display") << "one" << true << false << true << false << false;
        QTest::newRow("other folders, same display") << "two" << false << true << true << true << false;
        QTest::newRow("data folder shared, settings apart") << "two" << true << true << true << false << false;
        QTest::newRow("same folders, another runtime folder") << "one" << true << true << false << false << false;
        QTest::newRow("data folder a link pointing nowhere") << "one" << true << true << true << false << true;
    }
    void oneCopyPerDataFolder()
    {
        QFETCH(QString, secondHome);
        QFETCH(bool, sharesData);
        QFETCH(bool, sameDisplay);
        QFETCH(bool, sameRuntime);
        QFETCH(bool, secondRuns);
        QFETCH(bool, danglingData);
        PrivateDisplay first;
        QVERIFY2(first.isValid(), qPrintable(first.errorString()));
        std::optional<PrivateDisplay> other;
        if (!sameDisplay) {
            other.emplace();
            QVERIFY2(other->isValid(), qPrintable(other->errorString()));
        }
        PrivateSession session;
        QVERIFY2(session.isValid(), qPrintable(session.errorString()));
        QTemporaryDir folders;
        if (danglingData) {
            QVERIFY(QDir().mkpath(folders.filePath("one/data")));
            QVERIFY(QFile::link(folders.filePath("unmounted/Zarn+"), folders.filePath("one/data/Zarn+")));
        }

        Copy one(folders.filePath("one"), folders.filePath("runtime"), first.name(), session.address());
        QTRY_VERIFY2_WITH_TIMEOUT(one.said("launch settled:"), one.errors.constData(), 30000);
        Copy two(folders.filePath(secondHome), folders.filePath(sameRuntime ? "runtime" : "runtime-two"),
                 other ? other->name() : first.name(), session.address(),
                 sharesData ? folders.filePath("one/data") : QString());
        if (!secondRuns) {
            QVERIFY(two.process.waitForFinished(15000));
            QCOMPARE(two.process.exitStatus(), QProcess::NormalExit);
            QCOMPARE(two.process.exitCode(), 0);
            QVERIFY2(two.said("already running"), two.errors.constData());
            // Asked for its panel, the first copy shows it on its own display.
            QTRY_VERIFY_WITH_TIMEOUT(panelShown(first.name(), one.process.processId()), 10000);
        } else {
            QTRY_VERIFY2_WITH_TIMEOUT(two.said("launch settled:"), two.errors.constData(), 30000);
            QCOMPARE(two.process.state(), QProcess::Running);
        }
        QCOMPARE(one.process.state(), QProcess::Running);
    }
};

QTEST_GUILESS_MAIN(TestShell)
#include "tst_shell.moc"
