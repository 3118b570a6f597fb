// The focus page in the real application on the private X server: opened by its identifier, as the
// tools strip will open it; "Démarrer" gives the edge indicator the focus progress, "Arrêter"
// leaves the undo on screen, and a phase's end is announced over the control row, readable, and
// out of the way of the hand that goes for "Démarrer".
#include "modules/focus/FocusTimer.h"
#include "notch/EdgeNotchPresentation.h"
#include "support/AppDriving.h"
#include "panel/QuickActionCenter.h"
#include "support/RunningApp.h"
#include "ui/ViewEnvironment.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

// Whether the item is fully drawn: it and everything above it opaque and visible.
bool fullyShown(const QQuickItem* item)
{
    if (!item)
        return false;
    for (; item; item = item->parentItem()) {
        if (!item->isVisible() || item->opacity() < 1)
            return false;
    }
    return true;
}

} // namespace

class TestFocusApp : public QObject {
    Q_OBJECT

    RunningApp m_app;

    QQuickWindow& panel() { return m_app.panel(); }

private slots:
    void initTestCase() { QVERIFY(m_app.launch()); }

    void startAndStopFromThePage()
    {
        FocusTimer& timer = m_app.delegate().focus();
        EdgeNotchPresentation& notch = m_app.delegate().notch();
        QVERIFY(!notch.hasFocusSession());
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
        ViewEnvironment::instance().openModule(QStringLiteral("focus"));
        QQuickItem* primary = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((primary = named(panel(), QStringLiteral("primaryButton"))), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(named(panel(), QStringLiteral("primaryTitle"))->property("text").toString(),
                                  QStringLiteral("Démarrer"), 3000);
        // The page is on screen in a revealed panel: it watches the timer's seconds (beside the
        // home's focus pill, which watches while the panel is revealed).
        QTRY_VERIFY_WITH_TIMEOUT(!timer.watchers().isEmpty(), 3000);
        QVERIFY(named(panel(), QStringLiteral("todaySummary")));
        QVERIFY(m_app.keepPicture(QStringLiteral("focus-page")));

        clickAt(centreOf(primary));
        QTRY_VERIFY_WITH_TIMEOUT(timer.isRunning(), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(notch.hasFocusSession(), 3000);
        QVERIFY(*notch.focusProgress() > 0.99);
        QQuickItem* stop = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((stop = named(panel(), QStringLiteral("stopButton"))), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(fullyShown(stop), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(!fullyShown(named(panel(), QStringLiteral("presetRow"))), 3000);
        QVERIFY(m_app.keepPicture(QStringLiteral("focus-running")));

        clickAt(centreOf(stop));
        QTRY_VERIFY_WITH_TIMEOUT(timer.isIdle(), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(named(panel(), QStringLiteral("undoButton")), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(fullyShown(named(panel(), QStringLiteral("undoButton"))), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(fullyShown(named(panel(), QStringLiteral("presetRow"))), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(!notch.hasFocusSession(), 3000);
        QVERIFY(m_app.keepPicture(QStringLiteral("focus-stopped")));

        // A break's end is announced at the bottom of the panel, over the control row: the
        // capsule is opaque, so it reads over the start button's light fill. The announcement
        // lasts 2.5 s of real time: each look is taken while it still shows.
        QuickActionCenter& actions = m_app.delegate().quickActions();
        const QString ended = FocusTimer::phaseEndMessage(FocusPhase::ShortBreak, FocusPhase::Focus, false);
        QQuickItem* toast = nullptr;
        const auto announce = [&] {
            pointerTo(centreOf(named(panel(), QStringLiteral("dial"))));
            actions.announce(ended);
            QTRY_VERIFY_WITH_TIMEOUT((toast = named(panel(), QStringLiteral("actionToast"))), 3000);
            QTRY_COMPARE_WITH_TIMEOUT(toast->opacity(), 1.0, 3000);
        };
        announce();
        const QImage picture = panel().grabWindow();
        QVERIFY(actions.lastResult().has_value());
        QCOMPARE(named(panel(), QStringLiteral("toastText"))->property("text").toString(),
                 QStringLiteral("Pause terminée, à vous de reprendre."));
        const QRectF toastArea(toast->mapToGlobal(QPointF(0, 0)), toast->size());
        const QRectF buttonArea(primary->mapToGlobal(QPointF(0, 0)), primary->size());
        QVERIFY(toastArea.intersects(buttonArea));
        // The capsule's right end, past its text, lies over the button.
        const QPointF fill = toast->mapToScene(QPointF(toast->width() - 8, toast->height() / 2));
        QVERIFY(buttonArea.contains(panel().mapToGlobal(fill.toPoint())));
        const QColor drawn = picture.pixelColor((fill * picture.devicePixelRatio()).toPoint());
        QVERIFY2(std::abs(drawn.red() - 31) <= 2 && drawn.red() == drawn.green() && drawn.green() == drawn.blue(),
                 qPrintable(drawn.name()));
        QVERIFY(m_app.keepPicture(QStringLiteral("focus-phase-end")));

        // The hand goes for "Démarrer" under it: the capsule steps aside while the announcement
        // lasts, and the click starts the timer.
        const QPointF target = toastArea.intersected(buttonArea).center();
        bool steppedAside = false;
        for (int attempt = 0; attempt < 3 && !steppedAside; ++attempt) {
            announce();
            // A hand's moves, not one jump (the X connection folds moves that queue up).
            for (const double dx : {-6.0, -3.0, 0.0}) {
                pointerTo(target + QPointF(dx, 0));
                QTest::qWait(80);
            }
            steppedAside = QTest::qWaitFor([&] { return toast->opacity() < 0.02; }, 1500)
                           && actions.lastResult().has_value();
        }
        QVERIFY(steppedAside);
        QVERIFY(m_app.keepPicture(QStringLiteral("focus-phase-end-aside")));
        clickAt(target);
        QTRY_VERIFY_WITH_TIMEOUT(timer.isRunning(), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(fullyShown(named(panel(), QStringLiteral("stopButton"))), 3000);
        clickAt(centreOf(named(panel(), QStringLiteral("stopButton"))));
        QTRY_VERIFY_WITH_TIMEOUT(timer.isIdle(), 3000);

        // Hiding the panel withdraws the page's watch.
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(!panel().isVisible(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(timer.watchers().size(), 0, 3000);
    }
};

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    TestFocusApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_focusapp.moc"
