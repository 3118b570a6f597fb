// The real application on the private X server: pushing the pointer against the chosen edge shows
// the panel there, moving far away hides it, and Alt+Space toggles it; a second launch shows the
// first one's panel and leaves.
#include "platform/Defaults.h"
#include "support/CopyEnvironment.h"
#include "support/PrivateSession.h"
#include "support/Screenshots.h"
#include "support/XwdImage.h"

#include <QDir>
#include <QImage>
#include <optional>
#include <QProcess>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString run(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    process.waitForFinished(5000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

struct PanelWindow {
    QString id;
    QRect geometry;
};

// The application's panel window while it is mapped; none while it is not. Only windows of that
// process count: other tests may show panels on the same server.
std::optional<PanelWindow> panelWindow(qint64 pid)
{
    const QStringList ids = run({"search", "--all", "--onlyvisible", "--pid", QString::number(pid), "--name", "^Zarn\\+$"})
                                .split('\n', Qt::SkipEmptyParts);
    for (const QString& id : ids) {
        const QString shell = run({"getwindowgeometry", "--shell", id});
        QRect r;
        for (const QString& line : shell.split('\n')) {
            const QString value = line.section('=', 1);
            if (line.startsWith("X="))
                r.moveLeft(value.toInt());
            else if (line.startsWith("Y="))
                r.moveTop(value.toInt());
            else if (line.startsWith("WIDTH="))
                r.setWidth(value.toInt());
            else if (line.startsWith("HEIGHT="))
                r.setHeight(value.toInt());
        }
        if (r.width() > 100)
            return PanelWindow{id, r};
    }
    return std::nullopt;
}

// The X screen's size, whatever the test's server was started with.
QSize screenSize()
{
    const QStringList size = run({"getdisplaygeometry"}).split(' ');
    return {size.value(0).toInt(), size.value(1).toInt()};
}

QRect panelGeometry(qint64 pid)
{
    const auto window = panelWindow(pid);
    return window ? window->geometry : QRect();
}

// The application started on this test's own folders; ended with the test whatever happens.
struct Application {
    QTemporaryDir& home;
    QProcess process;
    QByteArray errors;

    explicit Application(QTemporaryDir& folders) : home(folders)
    {
        auto environment = zarn::test::privateFolders(home.path());
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("QT_LOGGING_RULES", "zarn.app.info=true");
        process.setProcessEnvironment(environment);
        process.start(qEnvironmentVariable("ZARN_BINARY_DIR") + QStringLiteral("/bin/zarnplus"));
    }
    // A copy still running when the test ends is ended by SIGTERM and its end checked: a crash on
    // the way out fails the test.
    ~Application()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        const QString ended = zarn::test::stopApplication(process);
        if (!ended.isEmpty())
            QTest::qFail(qPrintable(ended + u'\n' + QString::fromLocal8Bit(errors + process.readAllStandardError())),
                         __FILE__, __LINE__);
    }
    bool said(const char* line) { return (errors += process.readAllStandardError()).contains(line); }
};

} // namespace

class PanelRoadTest : public QObject {
    Q_OBJECT
private slots:
    void pushRevealsAndLeavingHides_data();
    void pushRevealsAndLeavingHides();
    void secondLaunchRevealsTheFirstsPanel();
};

void PanelRoadTest::pushRevealsAndLeavingHides_data()
{
    QTest::addColumn<QString>("edge");
    QTest::newRow("bottom") << QString();
    QTest::newRow("top") << QStringLiteral("top");
}

void PanelRoadTest::pushRevealsAndLeavingHides()
{
    QFETCH(QString, edge);
    QTemporaryDir home;
    auto environment = zarn::test::privateFolders(home.path());
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("QT_LOGGING_RULES", "zarn.app.info=true");
    {
        // A returning user: the welcome window of a first launch would take the keyboard.
        QDir().mkpath(home.filePath("config"));
        qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
        zarn::Defaults defaults(zarn::Defaults::standardFilePath());
        defaults.set(QStringLiteral("welcome.shown"), true);
        if (!edge.isEmpty())
            defaults.set(QStringLiteral("panel.edge"), edge);
        defaults.sync();
    }

    const QSize screen = screenSize();
    const QString middle = QString::number(screen.width() / 2), halfway = QString::number(screen.height() / 2);
    run({"mousemove", middle, halfway});
    QProcess app;
    app.setProcessEnvironment(environment);
    app.start(qEnvironmentVariable("ZARN_BINARY_DIR") + QStringLiteral("/bin/zarnplus"));
    QVERIFY(app.waitForStarted());
    // Whatever happens, the application does not outlive the test.
    const auto stop = qScopeGuard([&] { zarn::test::stopApplication(app); });
    QByteArray errors;
    // The panel is made and its home page drawn once the launch has settled.
    // A loaded machine can take a while over the first launch.
    QTRY_VERIFY2_WITH_TIMEOUT((errors += app.readAllStandardError()).contains("launch settled:"), errors.constData(),
                              30000);
    QVERIFY2(errors.contains("panel window made: home page shown"), errors.constData());
    QVERIFY(panelGeometry(app.processId()).isEmpty());

    // Into the band at the edge, then two pushes against it: a mouse's relative moves.
    const bool top = edge == QLatin1String("top");
    run({"mousemove", middle, top ? "2" : QString::number(screen.height() - 3)});
    run({"mousemove_relative", "--", "0", top ? "-2" : "2"});
    QTest::qWait(50);
    run({"mousemove_relative", "--", "0", top ? "-6" : "6"});
    run({"mousemove_relative", "--", "0", top ? "-6" : "6"});
    QTRY_VERIFY_WITH_TIMEOUT(!panelGeometry(app.processId()).isEmpty(), 15000);
    // The window may be mapped a moment before it takes its final frame.
    QTRY_COMPARE_WITH_TIMEOUT(panelGeometry(app.processId()).size(), QSize(612, 284), 2000);
    const QRect shown = panelGeometry(app.processId());
    QCOMPARE(shown.left(), (screen.width() - 612) / 2);
    if (top)
        QCOMPARE(shown.top(), 0);
    else
        QCOMPARE(shown.bottom(), screen.height() - 1);

    // Far away: dismissed at once, landed, faded and unmapped about half a second later.
    run({"mousemove", middle, halfway});
    QTRY_VERIFY_WITH_TIMEOUT(panelGeometry(app.processId()).isEmpty(), 15000);

    // Alt+Space opens it wherever the pointer is and keeps it open; pressed again, it closes.
    run({"key", "alt+space"});
    QTRY_VERIFY_WITH_TIMEOUT(!panelGeometry(app.processId()).isEmpty(), 15000);
    QTest::qWait(800);
    QVERIFY(!panelGeometry(app.processId()).isEmpty());
    // The revealed panel with its home page, for people to look at.
    const auto opened = panelWindow(app.processId());
    QVERIFY(opened);
    const QImage shot = zarn::test::xwdImage({"-id", opened->id});
    QVERIFY(!shot.isNull());
    const QString folder = zarn::test::screenshotFolder();
    const QString name = QStringLiteral("app-panel-home-%1.png").arg(top ? QStringLiteral("top") : QStringLiteral("bottom"));
    QVERIFY(shot.save(folder + QLatin1Char('/') + name));
    qInfo().noquote() << "screenshot:" << folder + QLatin1Char('/') + name;
    // Under a loaded machine the second press has been seen to close the panel only after 15 s.
    run({"key", "alt+space"});
    QTRY_VERIFY_WITH_TIMEOUT(panelGeometry(app.processId()).isEmpty(), 30000);

    // SIGTERM ends it through the terminate sequence, as quitting from the menu does.
    const QString ended = zarn::test::stopApplication(app);
    errors += app.readAllStandardError();
    QVERIFY2(ended.isEmpty(), qPrintable(ended + u'\n' + QString::fromLocal8Bit(errors)));
    QVERIFY2(errors.contains("terminated: everything written"), errors.constData());
}

// Two copies on one data folder each rewrote whole files, the last writer winning. The second
// launch now shows the running copy's panel and leaves at once.
void PanelRoadTest::secondLaunchRevealsTheFirstsPanel()
{
    QTemporaryDir home;
    const QSize screen = screenSize();
    run({"mousemove", QString::number(screen.width() / 2), QString::number(screen.height() / 2)});
    Application first(home);
    QVERIFY(first.process.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(first.said("launch settled:"), 30000);
    QVERIFY(panelGeometry(first.process.processId()).isEmpty());

    Application second(home);
    QVERIFY(second.process.waitForFinished(10000));
    QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.process.exitCode(), 0);
    QVERIFY2(second.said("already running"), second.errors.constData());
    QVERIFY(!second.said("launched:"));
    // Shown as the hot key shows it: it stays while the pointer is away.
    QTRY_VERIFY_WITH_TIMEOUT(!panelGeometry(first.process.processId()).isEmpty(), 5000);
    QTest::qWait(800);
    QVERIFY(!panelGeometry(first.process.processId()).isEmpty());
    QCOMPARE(first.process.state(), QProcess::Running);

    // Once the first copy has gone, a new launch runs on its own.
    const QString ended = zarn::test::stopApplication(first.process);
    QVERIFY2(ended.isEmpty(), qPrintable(ended + u'\n' + QString::fromLocal8Bit(first.errors)));
    Application third(home);
    QTRY_VERIFY_WITH_TIMEOUT(third.said("launched:"), 15000);
    QCOMPARE(third.process.state(), QProcess::Running);
    const QString thirdEnded = zarn::test::stopApplication(third.process);
    QVERIFY2(thirdEnded.isEmpty(), qPrintable(thirdEnded + u'\n' + QString::fromLocal8Bit(third.errors)));
}

QTEST_GUILESS_MAIN(PanelRoadTest)
#include "tst_panelroad.moc"
