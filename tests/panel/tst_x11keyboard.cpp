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

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace zarn;

namespace {

QStringList g_warnings;

void noteWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_warnings << message;
}

// Says "shown <window id>" once its window is shown. With "--window-without-process" the window
// names no process, as an old toolkit's or a remote application's does.
int runWindowHelper(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QWindow window;
    window.setTitle(QStringLiteral("Éditeur"));
    window.resize(320, 240);
    window.show();
    const bool withoutProcess = std::strcmp(argv[1], "--window-without-process") == 0;
    QTimer::singleShot(0, [&] {
        if (withoutProcess) {
            X11Connection x11;
            const char name[] = "_NET_WM_PID";
            xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
                x11.get(), xcb_intern_atom(x11.get(), 1, sizeof name - 1, name), nullptr);
            if (atom)
                xcb_delete_property(x11.get(), xcb_window_t(window.winId()), atom->atom);
            std::free(atom);
            // Gone before the test hears of the window.
            std::free(xcb_get_input_focus_reply(x11.get(), xcb_get_input_focus(x11.get()), nullptr));
        }
        std::printf("shown %llu\n", static_cast<unsigned long long>(window.winId()));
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
    void handsItBackToAWindowThatNamesNoProcess();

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
    // As the panel is: a tool window that does not take the focus by itself.
    m_panel.setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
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

    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(noteWarning);
    handBack.take(&m_panel);
    qInstallMessageHandler(previous);
    QCOMPARE(handBack.previous(), helper);
    QTRY_COMPARE(QGuiApplication::focusWindow(), &m_panel);
    // Taken without asking Qt, which refused it for such a window with a warning at every take.
    QCOMPARE(g_warnings, QStringList());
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

// A window that names no process (no _NET_WM_PID): the keyboard went back to nobody, as its
// application could not be found by its process.
void X11KeyboardTest::handsItBackToAWindowThatNamesNoProcess()
{
    m_helper.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--window-without-process")});
    QVERIFY(m_helper.waitForReadyRead(10000));
    const QByteArray line = m_helper.readLine().trimmed();
    QVERIFY2(line.startsWith("shown "), line.constData());
    const xcb_window_t helper = xcb_window_t(line.mid(6).toULongLong());
    xcb_set_input_focus(m_connection.get(), XCB_INPUT_FOCUS_POINTER_ROOT, helper, XCB_CURRENT_TIME);
    m_connection.flush();
    QTRY_VERIFY(m_desktop.frontmostApplication() && m_desktop.frontmostApplication()->window == helper);
    QCOMPARE(m_desktop.frontmostApplication()->pid, qint64(0));

    KeyboardHandBack handBack(m_desktop);
    QStringList traces;
    handBack.trace = [&](const QString& line) { traces << line; };
    handBack.isPanelWindow = [this](QWindow* window) { return window == &m_panel; };
    handBack.take(&m_panel);
    QTRY_COMPARE(QGuiApplication::focusWindow(), &m_panel);

    handBack.handBack();
    QCOMPARE(traces.size(), 1);
    QVERIFY2(traces.first().startsWith(QStringLiteral("clavier : rendu à ")), qPrintable(traces.first()));
    QTRY_VERIFY(m_desktop.frontmostApplication() && m_desktop.frontmostApplication()->window == helper);
    QTRY_COMPARE(QGuiApplication::focusWindow(), nullptr);
}

int main(int argc, char** argv)
{
    if (argc > 1 && (std::strcmp(argv[1], "--window") == 0 || std::strcmp(argv[1], "--window-without-process") == 0))
        return runWindowHelper(argc, argv);
    QGuiApplication app(argc, argv);
    X11KeyboardTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_x11keyboard.moc"
