// The edge indicator in the real application on the private X server: one indicator window on the
// bottom strip, made again at the top when the edge changes, and the drop target laid over the
// panel while another application's file is dragged to the edge.
#include "notch/EdgeIndicatorWindows.h"
#include "notch/EdgeNotchPresentation.h"
#include "notch/EdgeTriggerWindow.h"
#include "panel/RevealCoordinator.h"
#include "panel/SidebarPanelController.h"
#include "panel/SidebarPresentation.h"
#include "app/StatusItemController.h"
#include "modules/shelf/ShelfStore.h"
#include "support/AppDriving.h"
#include "support/RunningApp.h"
#include "support/ViewQueries.h"

#include <QScopeGuard>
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

// Moves the pointer by (dx, dy) in `steps` moves of a device, as a hand drags: an absolute move
// warps the pointer and makes no motion that the edge's drag watch sees.
void dragBy(int dx, int dy, int steps)
{
    for (int step = 0; step < steps; ++step) {
        xdotool({"mousemove_relative", "--", QString::number(dx), QString::number(dy)});
        QTest::qWait(30);
    }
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
    // Centred against the bottom edge of the screen, whatever its size.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(bottom->geometry(), QRect(screen.center().x() + 1 - 180, screen.bottom() + 1 - 12, 360, 12));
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

    // A file dragged from another application to the bottom edge: the panel slides out with the
    // drop target, which lights while the file is over the panel, and confirms the drop, which lands
    // on the shelf.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("rapport.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    ShelfStore& shelf = app.delegate().shelf();
    shelf.clear();
    SidebarPresentation& presentation = app.delegate().panelController().presentation();
    pointerTo(QPointF(screen.center().x(), screen.bottom() - 400));
    QTest::qWait(100);
    xdotool({"mousedown", "1"});
    // The button is let go however the test ends: tests after this one share the X server.
    bool held = true;
    const auto letGo = qScopeGuard([&] {
        if (held)
            xdotool({"mouseup", "1"});
    });
    QProcess helper;
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The other application, which stays to hand the file over after the release.
    helper.start(QStringLiteral(CLIPBOARD_OWNER), {QStringLiteral("drag"), path});
    QVERIFY(helper.waitForStarted(5000));
    QByteArray said;
    QVERIFY(QTest::qWaitFor([&] { return (said += helper.readAllStandardOutput()).contains("dragging"); }, 10000));
    dragBy(0, 100, 4);
    dragBy(0, 5, 4); // pinned at the edge
    QTRY_VERIFY_WITH_TIMEOUT(presentation.isFileDropActive(), 5000);
    // Pinned at the edge, the file is not over the panel, unless the panel has slid out under it
    // before the dragging application handled the last moves (a loaded machine): the target then
    // lights at once, as it does for a hand that keeps still there.
    const QStringList atTheEdge{QStringLiteral("Déposez vos fichiers"), QStringLiteral("Lâchez pour déposer")};
    QTRY_VERIFY_WITH_TIMEOUT(atTheEdge.contains(dropTitleShown()), 5000);
    QQuickWindow* panel = nullptr;
    dropTitleShown(&panel);
    QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible() && panel->isExposed(), 5000);
    dragBy(0, -40, 3);
    QTRY_VERIFY_WITH_TIMEOUT(presentation.isDropTargeted(), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(dropTitleShown(), QStringLiteral("Lâchez pour déposer"), 5000);
    const QString pictures = screenshotFolder();
    QVERIFY(restingPicture(*panel).save(pictures + QStringLiteral("/app-drop-target.png")));

    xdotool({"mouseup", "1"});
    held = false;
    QTRY_COMPARE_WITH_TIMEOUT(dropTitleShown(), QStringLiteral("Déposé"), 3000);
    QTRY_COMPARE_WITH_TIMEOUT(shelf.items().size(), qsizetype(1), 3000);
    QCOMPARE(shelf.items().first().name, QStringLiteral("rapport.txt"));
    // The confirmation, once it has faded in.
    QQuickItem* backdrop = named(*panel, QStringLiteral("dropBackdrop"));
    QVERIFY(backdrop);
    QTRY_COMPARE_WITH_TIMEOUT(backdrop->parentItem()->opacity(), 1.0, 1000);
    QCOMPARE(dropTitleShown(), QStringLiteral("Déposé"));
    QVERIFY(panel->grabWindow().save(pictures + QStringLiteral("/app-drop-done.png")));
    QTRY_COMPARE_WITH_TIMEOUT(dropTitleShown(), QStringLiteral("<hidden>"), 5000);
    QVERIFY(helper.waitForFinished(5000));
    shelf.clear();
}

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    NotchAppTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_notchapp.moc"
