// The real application in the test's own process, in a Wayland session on a headless sway of its
// own, driven by the compositor's pointer and keyboard: Escape closes the home search; a keyboard
// unplugged and plugged in again still types into it; a panel opened from the status menu, away
// from the pointer, closes on Escape and on a click into another application's window, and still
// hides as the pointer comes and goes.
#include "panel/RevealCoordinator.h"
#include "panel/SearchCenter.h"
#include "panel/SidebarPresentation.h"
#include "platform/tray/StatusNotifierItem.h"
#include "support/RunningApp.h"
#include "support/StatusWatcher.h"
#include "support/WaylandSession.h"

#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMutex>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

// What the application logged, for waits on its own account of what the compositor did; its
// threads log too.
QMutex g_loggedLock;
QStringList g_logged;
QtMessageHandler g_previousHandler = nullptr;

void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    {
        const QMutexLocker locked(&g_loggedLock);
        g_logged << message;
    }
    g_previousHandler(type, context, message);
}

bool logged(const QString& text)
{
    const QMutexLocker locked(&g_loggedLock);
    return std::any_of(g_logged.cbegin(), g_logged.cend(), [&](const QString& line) { return line.contains(text); });
}

const QString kBar = QStringLiteral("wayland-keys-bar");

} // namespace

class TestWaylandKeys : public QObject {
    Q_OBJECT

public:
    TestWaylandKeys(HeadlessSway& sway, PrivateSession& bus) : m_sway(sway), m_bus(bus) {}

private:
    HeadlessSway& m_sway;
    PrivateSession& m_bus;
    StatusWatcher m_watcher;
    RunningApp m_app;

    SidebarPresentation& presentation() { return m_app.delegate().panelController().presentation(); }
    SearchCenter& search() { return m_app.delegate().panelController().search(); }
    bool panelHasKeyboard() { return m_app.panel().property("hasKeyboard").toBool(); }

    // The application id of the window sway gives the keyboard to, if any.
    QString focusedApplication() const
    {
        const auto tree = m_sway.swaymsg({QStringLiteral("-t"), QStringLiteral("get_tree")});
        QList<QJsonObject> nodes{QJsonDocument::fromJson(tree.value_or(QString()).toUtf8()).object()};
        while (!nodes.isEmpty()) {
            const QJsonObject node = nodes.takeLast();
            if (node.value(QStringLiteral("focused")).toBool())
                return node.value(QStringLiteral("app_id")).toString();
            for (const QJsonValue child : node.value(QStringLiteral("nodes")).toArray())
                nodes << child.toObject();
        }
        return {};
    }

    // The pointer far from the edge and the panel, as a hand on another window.
    bool pointerAway() { return m_sway.pointerTo({m_sway.size().width() - 200, 60}); }

    bool hidden()
    {
        return QTest::qWaitFor([&] { return m_app.delegate().coordinator().state() == RevealState::Hidden; }, 10000)
            && QTest::qWaitFor([&] { return !presentation().isLanding(); }, 5000);
    }

    // The pointer pushed against the bottom edge until the panel is out and at rest.
    bool pushOpen() { return m_sway.pushAgainstTheBottomEdge() && m_app.settle(15000); }

    // A click through the compositor on the middle of a panel item.
    bool clickOn(const char* name)
    {
        QQuickItem* item = named(m_app.panel(), QString::fromLatin1(name));
        if (!item)
            return false;
        if (!m_sway.pointerTo(centreOf(item).toPoint()))
            return false;
        QTest::qWait(100);
        return m_sway.click();
    }

    // The home search opened from its loupe by a click, its field with the keyboard.
    bool openSearch()
    {
        if (!clickOn("searchLoupe"))
            return false;
        return QTest::qWaitFor([&] {
            QQuickItem* input = named(m_app.panel(), QStringLiteral("searchInput"));
            return presentation().isSearchOpen() && input && input->hasActiveFocus() && panelHasKeyboard();
        }, 5000);
    }

    // The status menu asked for by the bar at the tray, as sway's bar does on a click, and "Ouvrir
    // Zarn+" chosen in it from the keyboard: the panel opens away from the pointer.
    QString openFromTheMenu()
    {
        if (m_watcher.registered.isEmpty())
            return QStringLiteral("no status item was registered");
        QDBusMessage call = QDBusMessage::createMethodCall(m_watcher.registered.first(), StatusNotifierItem::kItemPath,
                                                           StatusNotifierItem::kInterface, QStringLiteral("ContextMenu"));
        // At the bar's place, a corner of the screen away from the panel and from where the pointer
        // rests: the menu's picture there is the menu's alone.
        const QPoint at(200, 30);
        call.setArguments({at.x(), at.y()});
        {
            const QMutexLocker locked(&g_loggedLock);
            g_logged.clear();
        }
        // Answered by this very process: waited for with its events running.
        QDBusPendingCall asked = QDBusConnection(kBar).asyncCall(call, 5000);
        if (!QTest::qWaitFor([&] { return asked.isFinished(); }, 6000) || asked.isError())
            return QStringLiteral("the item did not answer the bar: ") + asked.error().message();
        if (!QTest::qWaitFor([&] { return menuDrawnAt(m_sway.picture(), at); }, 10000))
            return QStringLiteral("the menu was not shown");
        // Drawn, its surface is given the keyboard a moment later: keys pressed before would go to
        // the window that had it.
        if (!QTest::qWaitFor([&] { return logged(QStringLiteral("the keyboard came to zarnplus-menu")); }, 5000))
            return QStringLiteral("the menu was not given the keyboard");
        if (QString pressed = m_sway.pressKeys({QStringLiteral("Down"), QStringLiteral("Return")}); !pressed.isEmpty())
            return pressed;
        if (!m_app.settle(15000))
            return QStringLiteral("the menu did not open the panel");
        return {};
    }

private slots:
    void initTestCase()
    {
        // Beside the test's own handler, which the test's run installs.
        g_previousHandler = qInstallMessageHandler(recordMessage);
        QDBusConnection bar = QDBusConnection::connectToBus(m_bus.address(), kBar);
        QVERIFY(bar.registerObject(StatusNotifierItem::kWatcherPath, &m_watcher,
                                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
        QVERIFY(bar.registerService(StatusNotifierItem::kWatcherService));
        QVERIFY(pointerAway());
        QVERIFY(m_app.launch());
        QTRY_VERIFY_WITH_TIMEOUT(!m_watcher.registered.isEmpty(), 10000);
    }

    void cleanupTestCase()
    {
        m_app.delegate().applicationWillTerminate();
        QDBusConnection::disconnectFromBus(kBar);
    }

    // Each case from the panel hidden, whatever the last one left.
    void init()
    {
        QVERIFY(pointerAway());
        if (m_app.delegate().coordinator().state() != RevealState::Hidden)
            m_app.delegate().coordinator().send(RevealEvent::DismissRequested);
        QVERIFY(hidden());
    }

    // Typed into the home search, then Escape: the search empties and closes. The panel's window
    // is never active in Qt's sense there, and the field closed only for an active window.
    void escapeClosesTheHomeSearch()
    {
        QVERIFY(pushOpen());
        QVERIFY(openSearch());
        QVERIFY(m_sway.typeText(QStringLiteral("rendez")).isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(search().query(), QStringLiteral("rendez"), 5000);
        QVERIFY(m_sway.pressKeys({QStringLiteral("Escape")}).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!presentation().isSearchOpen(), 5000);
        QCOMPARE(search().query(), QString());
        QVERIFY(pointerAway());
    }

    // The keyboard unplugged and plugged in again (a dock left and joined, a KVM switch): typing
    // reaches the search. The old keyboard used to be kept, and nothing typed arrived until a
    // restart.
    void typingReachesTheSearchAfterTheKeyboardCameBack()
    {
        m_sway.unplugKeyboard();
        const auto replug = qScopeGuard([this] { m_sway.plugKeyboard(); });
        QTRY_VERIFY_WITH_TIMEOUT(logged(QStringLiteral("the seat's keyboard went")), 5000);
        QVERIFY(m_sway.plugKeyboard().isEmpty());
        QVERIFY(pushOpen());
        QVERIFY(openSearch());
        QVERIFY(m_sway.typeText(QStringLiteral("ostrow")).isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(search().query(), QStringLiteral("ostrow"), 5000);
        QVERIFY(m_sway.pressKeys({QStringLiteral("Escape")}).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!presentation().isSearchOpen(), 5000);
        QVERIFY(pointerAway());
    }

    // Opened from the menu, the panel waits for the pointer: it stays while the pointer is away,
    // and closes on Escape, on a click into another application's window, or once the pointer has
    // been in it and left. Nothing but the pointer's leave closed it here: Escape and the click
    // elsewhere were the X server's.
    void aPanelOpenedFromTheMenuCloses_data()
    {
        QTest::addColumn<QString>("closer");
        QTest::newRow("Escape") << QStringLiteral("escape");
        QTest::newRow("a click into another window") << QStringLiteral("click elsewhere");
        QTest::newRow("the pointer comes and goes") << QStringLiteral("leave");
    }

    void aPanelOpenedFromTheMenuCloses()
    {
        QFETCH(QString, closer);
        // Another application's window fills the workspace, as one does under sway.
        QProcess other;
        const auto stopOther = qScopeGuard([&other] { stopProcess(other); });
        if (closer == QLatin1String("click elsewhere")) {
            other.setProcessEnvironment(m_sway.clientEnvironment());
            other.start(QStringLiteral("mpv"), {QStringLiteral("--no-config"), QStringLiteral("--idle=yes"),
                                                QStringLiteral("--force-window=yes"), QStringLiteral("--vo=wlshm"),
                                                QStringLiteral("--ao=null"), QStringLiteral("--no-terminal")});
            QVERIFY2(other.waitForStarted(5000), qPrintable(other.errorString()));
            // Shown and given the keyboard, as a window that has just opened is.
            QTRY_VERIFY_WITH_TIMEOUT(focusedApplication() == QLatin1String("mpv"), 10000);
        }
        const QString opened = openFromTheMenu();
        QVERIFY2(opened.isEmpty(), qPrintable(opened));
        QTRY_VERIFY_WITH_TIMEOUT(panelHasKeyboard(), 5000);
        // The pointer away, it stays.
        QTest::qWait(500);
        QCOMPARE(m_app.delegate().coordinator().state(), RevealState::Revealed);

        if (closer == QLatin1String("escape")) {
            QVERIFY(m_sway.pressKeys({QStringLiteral("Escape")}).isEmpty());
        } else if (closer == QLatin1String("click elsewhere")) {
            QVERIFY(m_sway.pointerTo({m_sway.size().width() / 2, 100}));
            QVERIFY(m_sway.click());
        } else {
            QQuickItem* grid = named(m_app.panel(), QStringLiteral("homeGrid"));
            QVERIFY(grid);
            QVERIFY(m_sway.pointerTo(centreOf(grid).toPoint()));
            QTest::qWait(500);
            QCOMPARE(m_app.delegate().coordinator().state(), RevealState::Revealed);
            QVERIFY(m_sway.pointerMoveBy({0, -300}));
        }
        QVERIFY(hidden());
    }
};

int main(int argc, char** argv)
{
    QLoggingCategory::setFilterRules(QStringLiteral("zarn.platform.info=true"));
    return runInWaylandSession(argc, argv, [&](HeadlessSway& sway, PrivateSession& session) {
        // The seat's keyboard, there from before the launch as a person's is.
        if (const QString plugged = sway.plugKeyboard(); !plugged.isEmpty()) {
            qCritical().noquote() << plugged;
            return 1;
        }
        TestWaylandKeys test(sway, session);
        return QTest::qExec(&test, argc, argv);
    });
}

#include "tst_waylandkeys.moc"
