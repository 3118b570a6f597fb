// Taking the keyboard and handing it back on a real X server. A copy of this program started with
// "--window" plays the application that had the keyboard before the panel took it.
#include "panel/KeyboardHandBack.h"
#include "platform/X11Connection.h"
#include "platform/X11DesktopApplications.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTimer>
#include <QTest>
#include <QWindow>

#include <cstdio>
#include <cstring>

using namespace zarn;

namespace {

int runWindowHelper(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QWindow window;
    window.setTitle(QStringLiteral("Éditeur"));
    window.resize(320, 240);
    window.show();
    QTimer::singleShot(0, [] {
        std::puts("shown");
        std::fflush(stdout);
    });
    return app.exec();
}

} // namespace

class X11KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void listsAndActivatesAnotherApplication();
    void takesTheKeyboardAndHandsItBack();
    void letsGoWhenNobodyIsLeft();

private:
    bool startHelper();
    qint64 helperPid() const { return m_helper.processId(); }

    X11Connection m_connection;
    X11DesktopApplications m_desktop{m_connection};
    QProcess m_helper;
    QWindow m_panel;
};

void X11KeyboardTest::initTestCase()
{
    QVERIFY(m_connection.isValid());
    m_panel.resize(400, 200);
    m_panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_panel));
}

void X11KeyboardTest::cleanup()
{
    if (m_helper.state() != QProcess::NotRunning) {
        m_helper.kill();
        m_helper.waitForFinished(5000);
    }
}

bool X11KeyboardTest::startHelper()
{
    m_helper.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--window")});
    if (!m_helper.waitForReadyRead(10000))
        return false;
    // Its window is mapped once it is listed among the visible ones.
    return QTest::qWaitFor([this] {
        const QList<DesktopWindow> windows = m_desktop.windows(true);
        return std::any_of(windows.cbegin(), windows.cend(),
                           [this](const DesktopWindow& w) { return w.ownerPid == helperPid(); });
    });
}

void X11KeyboardTest::listsAndActivatesAnotherApplication()
{
    QVERIFY(startHelper());
    const QList<qint64> owners = KeyboardHandBack::windowOwnerPIDs(m_desktop.windows(true), m_desktop.ownPid());
    QCOMPARE(owners, QList<qint64>{helperPid()});
    const auto helper = m_desktop.application(helperPid());
    QVERIFY(helper);
    QVERIFY(!helper->name.isEmpty());
    QVERIFY(!m_desktop.isTerminated(*helper));

    QVERIFY(m_desktop.activate(*helper));
    QCOMPARE(m_desktop.frontmostApplication(), helper);
}

void X11KeyboardTest::takesTheKeyboardAndHandsItBack()
{
    QVERIFY(startHelper());
    const auto helper = m_desktop.application(helperPid());
    QVERIFY(m_desktop.activate(*helper));

    KeyboardHandBack handBack(m_desktop);
    QStringList traces;
    handBack.trace = [&](const QString& line) { traces << line; };
    handBack.isPanelWindow = [this](QWindow* window) { return window == &m_panel; };

    handBack.take(&m_panel);
    QCOMPARE(handBack.previous(), helper);
    QTRY_COMPARE(QGuiApplication::focusWindow(), &m_panel);
    QCOMPARE(m_desktop.frontmostApplication()->pid, m_desktop.ownPid());

    handBack.handBack();
    QCOMPARE(traces, QStringList{QStringLiteral("clavier : rendu à ") + helper->name});
    QCOMPARE(m_desktop.frontmostApplication(), helper);
    QTRY_COMPARE(QGuiApplication::focusWindow(), nullptr);
}

void X11KeyboardTest::letsGoWhenNobodyIsLeft()
{
    KeyboardHandBack handBack(m_desktop);
    QStringList traces;
    handBack.trace = [&](const QString& line) { traces << line; };
    handBack.isPanelWindow = [this](QWindow* window) { return window == &m_panel; };

    handBack.take(&m_panel);
    QTRY_COMPARE(QGuiApplication::focusWindow(), &m_panel);
    handBack.handBack();
    QCOMPARE(traces, QStringList{QStringLiteral("clavier : rendu sans application à qui le donner")});
    QTRY_COMPARE(QGuiApplication::focusWindow(), nullptr);
}

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--window") == 0)
        return runWindowHelper(argc, argv);
    QGuiApplication app(argc, argv);
    X11KeyboardTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_x11keyboard.moc"
