// The real application on the private X server: pushing the pointer against the chosen edge shows
// the panel there, moving far away hides it, and Alt+Space toggles it.
#include "platform/Defaults.h"

#include <QDir>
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

// The geometry of the application's panel window while it is mapped; empty while it is not. Only
// windows of that process count: other tests may show panels on the same server.
QRect panelGeometry(qint64 pid)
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
            return r;
    }
    return {};
}

} // namespace

class PanelRoadTest : public QObject {
    Q_OBJECT
private slots:
    void pushRevealsAndLeavingHides_data();
    void pushRevealsAndLeavingHides();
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
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.filePath("home"));
    environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
    environment.insert("XDG_DATA_HOME", home.filePath("data"));
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("QT_LOGGING_RULES", "zarn.app.info=true");
    if (!edge.isEmpty()) {
        QDir().mkpath(home.filePath("config"));
        qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
        zarn::Defaults defaults(zarn::Defaults::standardFilePath());
        defaults.set(QStringLiteral("panel.edge"), edge);
        defaults.sync();
    }

    run({"mousemove", "960", "540"});
    QProcess app;
    app.setProcessEnvironment(environment);
    app.start(qEnvironmentVariable("ZARN_BINARY_DIR") + QStringLiteral("/bin/zarnplus"));
    QVERIFY(app.waitForStarted());
    // Whatever happens, the application does not outlive the test.
    const auto stop = qScopeGuard([&] {
        app.terminate();
        if (!app.waitForFinished(3000))
            app.kill();
    });
    QByteArray errors;
    QTRY_VERIFY_WITH_TIMEOUT((errors += app.readAllStandardError()).contains("launched:"), 10000);
    QVERIFY(panelGeometry(app.processId()).isEmpty());

    // Into the band at the edge, then two pushes against it: a mouse's relative moves.
    const bool top = edge == QLatin1String("top");
    run({"mousemove", "960", top ? "2" : "1077"});
    run({"mousemove_relative", "--", "0", top ? "-2" : "2"});
    QTest::qWait(50);
    run({"mousemove_relative", "--", "0", top ? "-6" : "6"});
    run({"mousemove_relative", "--", "0", top ? "-6" : "6"});
    QTRY_VERIFY_WITH_TIMEOUT(!panelGeometry(app.processId()).isEmpty(), 15000);
    // The window may be mapped a moment before it takes its final frame.
    QTRY_COMPARE_WITH_TIMEOUT(panelGeometry(app.processId()).size(), QSize(612, 284), 2000);
    const QRect shown = panelGeometry(app.processId());
    QCOMPARE(shown.left(), (1920 - 612) / 2);
    if (top)
        QCOMPARE(shown.top(), 0);
    else
        QCOMPARE(shown.bottom(), 1079);

    // Far away: dismissed at once, landed, faded and unmapped about half a second later.
    run({"mousemove", "960", "540"});
    QTRY_VERIFY_WITH_TIMEOUT(panelGeometry(app.processId()).isEmpty(), 15000);

    // Alt+Space opens it wherever the pointer is and keeps it open; pressed again, it closes.
    run({"key", "alt+space"});
    QTRY_VERIFY_WITH_TIMEOUT(!panelGeometry(app.processId()).isEmpty(), 15000);
    QTest::qWait(800);
    QVERIFY(!panelGeometry(app.processId()).isEmpty());
    run({"key", "alt+space"});
    QTRY_VERIFY_WITH_TIMEOUT(panelGeometry(app.processId()).isEmpty(), 15000);

}

QTEST_GUILESS_MAIN(PanelRoadTest)
#include "tst_panelroad.moc"
