// The edge of the real application on the private X server, driven with the X server's pointer:
// a click on the edge's indicator silences the band, and the tools' edge pill moves the panel to
// the other edge, where the next push shows it.
#include "panel/EdgeTriggerController.h"
#include "panel/SidebarPanelController.h"
#include "support/AppDriving.h"
#include "support/RunningApp.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

// The panel window that is on screen now, whichever the application made last.
QQuickWindow* shownPanel()
{
    for (QWindow* window : QGuiApplication::allWindows()) {
        auto* quick = qobject_cast<QQuickWindow*>(window);
        if (quick && quick->isVisible() && named(*quick, QStringLiteral("homeGrid")))
            return quick;
    }
    return nullptr;
}

} // namespace

class TestEdgeApp : public QObject {
    Q_OBJECT

    RunningApp m_app;

    // "panel.edge" as the settings file on disk holds it.
    QString storedEdge()
    {
        QFile file(m_app.configHome() + QStringLiteral("/Zarn+/Zarn+.json"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("panel.edge")).toString();
    }

private slots:
    void initTestCase() { QVERIFY(m_app.launch()); }

    // Any window of the application counted as a click for it: a click on the edge's indicator,
    // as on any other window of ours, left the band listening. Only the panel and the wings'
    // targets take a click at the edge for themselves.
    void aClickOnTheEdgesIndicatorSilencesTheBand()
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QPoint edge(screen.center().x(), screen.bottom() - 1);
        EdgeTriggerController& trigger = m_app.delegate().triggerController();
        pointerTo(QPointF(edge.x(), edge.y() - 200.0));
        QTest::qWait(100);
        // Up to the edge as a hand does, the last steps small.
        pointerTo(QPointF(edge.x(), edge.y() - 2.0));
        QTest::qWait(50);
        xdotool({"mousemove_relative", "--", "0", "2"});
        QTRY_VERIFY_WITH_TIMEOUT(trigger.state().isInsideBand, 5000);
        // What lies under the pointer is the indicator's window, ours but neither panel nor wing.
        QWindow* under = nullptr;
        for (QWindow* window : QGuiApplication::allWindows())
            if (window->isVisible() && window->geometry().contains(edge))
                under = window;
        QVERIFY(under);
        QVERIFY(under != dynamic_cast<QWindow*>(m_app.delegate().panelController().window()));
        xdotool({"click", "1"});
        QTRY_VERIFY_WITH_TIMEOUT(trigger.state().isSuppressed, 3000);
        QVERIFY(!trigger.state().isInsideBand);
        xdotool({"mousemove_relative", "--", "0", "-20"});
        QTest::qWait(50);
        xdotool({"mousemove_relative", "--", "0", "-20"});
        QTRY_VERIFY_WITH_TIMEOUT(!trigger.state().isSuppressed, 3000);
        QTRY_VERIFY_WITH_TIMEOUT(!shownPanel(), 5000);
    }

    // The pill's click deleted the panel window inside the click's own handler: Qt aborted the
    // whole application, and "panel.edge" was never written.
    void theEdgePillMovesThePanelToTheTop()
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(shownPanel(), 10000);
        QVERIFY(m_app.settle());
        QQuickItem* pill = named(m_app.panel(), QStringLiteral("edgePill"));
        QVERIFY(pill);
        QCOMPARE(pill->property("help").toString(), QStringLiteral("Passer la barre en haut"));
        // The strip opens under the pointer: the pill is clicked where it rests once open.
        pointerTo(centreOf(pill));
        QPointF resting = centreOf(pill);
        int stillReads = 0;
        QTRY_VERIFY_WITH_TIMEOUT(pill->property("hovered").toBool()
                                     && (centreOf(pill) == resting ? ++stillReads >= 5 : (resting = centreOf(pill), stillReads = 0, false)),
                                 3000);
        clickAt(centreOf(pill));

        // Alive, the edge stored, the old window gone from the screen.
        QTRY_VERIFY_WITH_TIMEOUT(!shownPanel(), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(storedEdge(), QStringLiteral("top"), 5000);

        // A push at the top edge shows the new window there.
        pointerTo(QPointF(screen.center().x(), 2));
        xdotool({"mousemove_relative", "--", "0", "-2"});
        QTest::qWait(50);
        xdotool({"mousemove_relative", "--", "0", "-6"});
        xdotool({"mousemove_relative", "--", "0", "-6"});
        QQuickWindow* moved = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((moved = shownPanel()), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(moved->geometry().top(), screen.top(), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(m_app.delegate().panelController().presentation().isRevealed(), 3000);
    }
};

QTEST_MAIN(TestEdgeApp)
#include "tst_edgeapp.moc"
