// The edge indicator in the real application on the private X server: one indicator window on the
// bottom strip, made again at the top when the edge changes, and the drop target laid over the
// panel during a file drop.
#include "notch/EdgeIndicatorWindows.h"
#include "notch/EdgeNotchPresentation.h"
#include "notch/EdgeTriggerWindow.h"
#include "panel/RevealCoordinator.h"
#include "panel/SidebarPanelController.h"
#include "panel/SidebarPresentation.h"
#include "app/StatusItemController.h"
#include "support/RunningApp.h"
#include "support/ViewQueries.h"

#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

// The drop target's title in whichever panel window has one; "<hidden>" when none does. The
// panel window is made again after an edge change.
QString dropTitleShown(QQuickWindow** shownIn = nullptr)
{
    for (QWindow* window : QGuiApplication::allWindows()) {
        auto* quick = qobject_cast<QQuickWindow*>(window);
        QQuickItem* title = quick ? named(*quick, QStringLiteral("dropTitle")) : nullptr;
        const QString text = title ? title->property("text").toString() : QString();
        if (!text.isEmpty()) {
            if (shownIn)
                *shownIn = quick;
            return text;
        }
    }
    return QStringLiteral("<hidden>");
}

} // namespace

class NotchAppTest : public QObject {
    Q_OBJECT
private slots:
    void indicatorFollowsTheEdgeAndTheDropShows();
};

void NotchAppTest::indicatorFollowsTheEdgeAndTheDropShows()
{
    RunningApp app;
    QVERIFY(app.launch());
    EdgeIndicatorWindows* indicators = app.delegate().indicatorWindows();
    QVERIFY(indicators);
    QCOMPARE(indicators->windows().size(), std::size_t(1));
    EdgeTriggerWindow* bottom = indicators->windows().front().get();
    QVERIFY(QTest::qWaitForWindowExposed(bottom));
    QCOMPARE(bottom->geometry(), QRect(780, 1068, 360, 12));
    QTRY_VERIFY(app.delegate().notch().isReady());
    QQuickItem* band = bottom->view()->findChild<QQuickItem*>(QStringLiteral("band"));
    QTRY_COMPARE(band->width(), 300.0);

    // The top edge: the window is made again there, and the band grows in afresh.
    app.delegate().statusItemController().onSetEdge(QStringLiteral("top"));
    QCOMPARE(indicators->windows().size(), std::size_t(1));
    EdgeTriggerWindow* top = indicators->windows().front().get();
    QCOMPARE(top->placement().edge, PanelEdge::Top);
    QCOMPARE(top->geometry().width(), 260);
    QCOMPARE(top->geometry().top(), 0);
    QQuickItem* topBand = top->view()->findChild<QQuickItem*>(QStringLiteral("band"));
    QTRY_COMPARE(topBand->width(), 200.0);
    app.delegate().statusItemController().onSetEdge(QStringLiteral("bottom"));

    // A file dropped on the revealed panel: the drop target confirms it.
    app.delegate().coordinator().reveal(*app.delegate().mainScreenFrame());
    QTRY_VERIFY(app.delegate().notch().state() == EdgeIndicatorState::Covered);
    SidebarPresentation& presentation = app.delegate().panelController().presentation();
    presentation.setFileDropActive(true);
    presentation.setDroppedCount(1);
    QTRY_COMPARE(dropTitleShown(), QStringLiteral("Déposé"));
    QQuickWindow* panel = nullptr;
    dropTitleShown(&panel);
    if (panel->isVisible()) {
        QTest::qWait(800);
        const QString folder = qEnvironmentVariable("ZARN_BINARY_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
        QDir().mkpath(folder);
        panel->grabWindow().save(folder + QStringLiteral("/app-drop-target.png"));
    }
    presentation.setFileDropActive(false);
    QTRY_COMPARE(dropTitleShown(), QStringLiteral("<hidden>"));
}

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    NotchAppTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_notchapp.moc"
