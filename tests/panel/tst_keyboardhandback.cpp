// Which application gets the keyboard back, against a desktop described in the test.
#include "panel/KeyboardHandBack.h"

#include <QTest>
#include <QWindow>

#include <map>
#include <set>

using namespace zarn;

namespace {

constexpr qint64 kOwnPid = 1;

// Answers the hand back's questions from public fields a test sets beforehand, and records the
// activations and deactivations asked of it. Recording changes nothing else: activating an
// application doesn't make it frontmost, and activating ourselves doesn't move the key window, so
// a test sets those itself.
class FakeDesktop final : public DesktopApplications {
public:
    qint64 ownPid() const override { return kOwnPid; }
    std::optional<RunningApplication> frontmostApplication() const override { return frontmost; }
    std::optional<RunningApplication> application(qint64 pid) const override
    {
        // A terminated application can no longer be looked up, but isTerminated still answers for
        // a value obtained earlier.
        if (terminated.contains(pid))
            return std::nullopt;
        // An unknown pid still yields an application, with an empty name.
        return RunningApplication{pid, names.contains(pid) ? names.at(pid) : QString()};
    }
    bool isTerminated(const RunningApplication& app) const override { return terminated.contains(app.pid); }
    QList<DesktopWindow> windows(bool onScreenOnly) const override
    {
        // The full list has the visible windows first and then the minimised or hidden ones.
        return onScreenOnly ? visible : visible + offScreen;
    }
    std::optional<RunningApplication> desktopShell() const override { return shell; }
    bool activate(const RunningApplication& app) override
    {
        // Recorded before the result is given, so an attempt that fails counts as well.
        activated << app;
        return activationWorks;
    }
    bool isActive() const override { return active; }
    QWindow* keyWindow() const override { return key; }
    void activateSelf(QWindow* window) override { selfActivations << window; }
    void deactivateSelf() override { ++deactivations; }

    std::optional<RunningApplication> frontmost;
    // Pid 20 has no name on purpose: its rows check the trace that falls back to the pid.
    std::map<qint64, QString> names{{10, QStringLiteral("Éditeur")}, {30, QStringLiteral("Fichiers")}};
    std::set<qint64> terminated;
    QList<DesktopWindow> visible;
    QList<DesktopWindow> offScreen;
    std::optional<RunningApplication> shell;
    bool activationWorks = true;
    bool active = true;
    QWindow* key = nullptr;
    QList<RunningApplication> activated;
    QList<QWindow*> selfActivations;
    int deactivations = 0;
};

// Makes one ordinary window per pid, in the given order, which stands for front to back. {20, 10}
// gives window 100 for pid 20 and window 101 for pid 10.
QList<DesktopWindow> windowsOf(const QList<qint64>& owners)
{
    QList<DesktopWindow> windows;
    quint32 id = 100;
    for (qint64 pid : owners)
        windows << DesktopWindow{id++, pid, 0, QSize(400, 300)};
    return windows;
}

struct Rig {
    // The desktop must stay declared before handBack: members are built in the order of
    // declaration, and handBack receives the desktop when it is built.
    Rig() : handBack(desktop)
    {
        handBack.trace = [this](const QString& line) { traces << line; };
        // Only this window counts as the panel; any other QWindow stands for another window of
        // ours.
        handBack.isPanelWindow = [this](QWindow* window) { return window == &panel; };
        // The panel holds the keyboard from the start, so a hand back isn't stopped by another key
        // window.
        desktop.key = &panel;
    }
    // Takes the keyboard while `pid` is frontmost.
    void takeFrom(qint64 pid)
    {
        desktop.frontmost = desktop.application(pid);
        handBack.take(&panel);
    }
    FakeDesktop desktop;
    QWindow panel;
    KeyboardHandBack handBack;
    QStringList traces;
};

} // namespace

class KeyboardHandBackTest : public QObject {
    Q_OBJECT
private slots:
    void takeRemembersTheFrontmostApplication();
    void handsBackToTheMostFittingApplication_data();
    void handsBackToTheMostFittingApplication();
    void anotherWindowOfOursKeepsTheKeyboard();
    void failedActivationDeactivates();
    void ordinaryWindowOwners();
};

void KeyboardHandBackTest::takeRemembersTheFrontmostApplication()
{
    Rig rig;
    rig.takeFrom(10);
    QCOMPARE(rig.handBack.previous(), rig.desktop.application(10));
    // Taking the keyboard also activates our application, with the panel as the window to focus.
    QCOMPARE(rig.desktop.selfActivations, QList<QWindow*>{&rig.panel});
    // Taking it again while we are frontmost keeps the application from before.
    rig.desktop.frontmost = RunningApplication{kOwnPid, QStringLiteral("Zarn+")};
    rig.handBack.take(&rig.panel);
    QCOMPARE(rig.handBack.previous()->pid, 10);
    // With nothing frontmost there is nothing better to remember, so the earlier application
    // stays.
    rig.desktop.frontmost.reset();
    rig.handBack.rememberFrontmost();
    QCOMPARE(rig.handBack.previous()->pid, 10);
}

void KeyboardHandBackTest::handsBackToTheMostFittingApplication_data()
{
    QTest::addColumn<qint64>("previous");      // 0: none
    QTest::addColumn<QList<qint64>>("visible"); // owners of the visible windows, front to back
    QTest::addColumn<QList<qint64>>("hidden");  // owners of minimised or hidden windows
    QTest::addColumn<qint64>("shell");          // the desktop's application; 0: none
    QTest::addColumn<bool>("previousQuit");
    QTest::addColumn<qint64>("target");         // 0: nobody, the application lets go
    using L = QList<qint64>;
    // The remembered application wins although 20 is in front of it.
    QTest::newRow("previous with a visible window") << 10LL << L{20, 10} << L{} << 0LL << false << 10LL;
    // Activating 10 would show nothing, as its windows are all off screen, so the frontmost
    // visible owner gets the keyboard.
    QTest::newRow("previous minimised") << 10LL << L{20} << L{10} << 0LL << false << 20LL;
    // Having no window at all differs from having only hidden ones: 10 is still chosen here.
    QTest::newRow("previous without any window") << 10LL << L{20} << L{} << 0LL << false << 10LL;
    QTest::newRow("previous quit") << 10LL << L{20, 10} << L{} << 0LL << true << 20LL;
    QTest::newRow("no previous") << 0LL << L{20} << L{} << 0LL << false << 20LL;
    QTest::newRow("our own windows don't count") << 0LL << L{kOwnPid, 20} << L{} << 0LL << false << 20LL;
    // The desktop's application comes last, once no other application has a visible window.
    QTest::newRow("nothing visible, desktop without windows") << 0LL << L{} << L{} << 30LL << false << 30LL;
    QTest::newRow("previous minimised, nothing else visible") << 10LL << L{} << L{10} << 30LL << false << 30LL;
    // Hidden windows rule out the desktop's application too, which leaves nobody.
    QTest::newRow("desktop application with hidden windows") << 0LL << L{} << L{30} << 30LL << false << 0LL;
    QTest::newRow("nothing at all") << 0LL << L{} << L{} << 0LL << false << 0LL;
}

void KeyboardHandBackTest::handsBackToTheMostFittingApplication()
{
    QFETCH(qint64, previous);
    QFETCH(QList<qint64>, visible);
    QFETCH(QList<qint64>, hidden);
    QFETCH(qint64, shell);
    QFETCH(bool, previousQuit);
    QFETCH(qint64, target);
    Rig rig;
    // For 0 the keyboard is never taken, so nothing is remembered.
    if (previous)
        rig.takeFrom(previous);
    rig.desktop.visible = windowsOf(visible);
    rig.desktop.offScreen = windowsOf(hidden);
    if (shell)
        rig.desktop.shell = rig.desktop.application(shell);
    // The application quits only after it was remembered. Marked earlier, the lookup in takeFrom
    // would find nothing, and the row would repeat the case without a previous application.
    if (previousQuit)
        rig.desktop.terminated.insert(previous);

    rig.handBack.handBack();

    // The remembered application is dropped whatever the outcome, so a later hand back can't use a
    // stale one.
    QVERIFY(!rig.handBack.previous());
    if (target) {
        QCOMPARE(rig.desktop.activated.size(), 1);
        QCOMPARE(rig.desktop.activated[0].pid, target);
        // The trace shows the name, or the pid when the name is empty: "Éditeur" for 10, "pid 20"
        // for 20.
        const QString name = rig.desktop.application(target)->name;
        QCOMPARE(rig.traces, QStringList{QStringLiteral("clavier : rendu à ")
                                         + (name.isEmpty() ? QStringLiteral("pid %1").arg(target) : name)});
        QCOMPARE(rig.desktop.deactivations, 0);
    } else {
        QVERIFY(rig.desktop.activated.isEmpty());
        QCOMPARE(rig.traces, QStringList{QStringLiteral("clavier : rendu sans application à qui le donner")});
        // With no target, our application lets go of the keyboard exactly once, without trying an
        // activation.
        QCOMPARE(rig.desktop.deactivations, 1);
    }
}

void KeyboardHandBackTest::anotherWindowOfOursKeepsTheKeyboard()
{
    Rig rig;
    QWindow welcome;
    rig.desktop.visible = windowsOf({20});

    rig.takeFrom(10);
    // The key window is now one of ours that isn't the panel, so the keyboard stays with it.
    rig.desktop.key = &welcome;
    rig.handBack.handBack();
    QVERIFY(rig.desktop.activated.isEmpty());
    // The hand back used up what it remembered.
    QVERIFY(!rig.handBack.previous());

    // Unless that window is the one closing.
    rig.handBack.handBack(&welcome);
    // A closing window can't keep the keyboard, so the search goes on. 10 is already forgotten,
    // and 20 has the only visible window.
    QCOMPARE(rig.desktop.activated.size(), 1);

    rig.desktop.active = false;
    rig.handBack.handBack();
    // While our application isn't active the count stays at 1, and nothing is deactivated either.
    QCOMPARE(rig.desktop.activated.size(), 1);
    QCOMPARE(rig.desktop.deactivations, 0);
}

void KeyboardHandBackTest::failedActivationDeactivates()
{
    Rig rig;
    rig.desktop.visible = windowsOf({20});
    rig.desktop.activationWorks = false;
    rig.handBack.handBack();
    // One failed attempt ends the search: the hand back goes straight to deactivating, with the
    // same trace as when there is no target.
    QCOMPARE(rig.desktop.activated.size(), 1);
    QCOMPARE(rig.traces, QStringList{QStringLiteral("clavier : rendu sans application à qui le donner")});
    QCOMPARE(rig.desktop.deactivations, 1);
}

void KeyboardHandBackTest::ordinaryWindowOwners()
{
    // Listed front to back. Each row left out of the result breaks one rule: a third value other
    // than 0, our own pid, or a width or height of 1.
    const QList<DesktopWindow> windows{
        {1, 40, 1, QSize(800, 30)},  // a notification above the others
        {2, 20, 0, QSize(400, 300)},
        {3, kOwnPid, 0, QSize(900, 400)},
        {4, 50, 0, QSize(1, 300)},   // a sliver
        {5, 60, 0, QSize(300, 1)},
        {6, 10, 0, QSize(2, 2)},
        {7, 20, 0, QSize(500, 500)}, // a second window of the same application
    };
    // Each owner appears once, at its frontmost window, so 20 isn't repeated for window 7. A
    // window of 2 by 2 is just large enough to count.
    QCOMPARE(KeyboardHandBack::windowOwnerPIDs(windows, kOwnPid), (QList<qint64>{20, 10}));
}

// The tests create QWindow objects, which need a QGuiApplication, so the guiless main wouldn't do
// here.
QTEST_MAIN(KeyboardHandBackTest)
#include "tst_keyboardhandback.moc"
