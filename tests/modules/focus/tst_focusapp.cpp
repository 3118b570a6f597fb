// The focus page in the real application on the private X server: opened by its identifier, as the
// tools strip will open it; "Démarrer" gives the edge indicator the focus progress, and "Arrêter"
// leaves the undo on screen.
#include "modules/focus/FocusTimer.h"
#include "notch/EdgeNotchPresentation.h"
#include "support/AppDriving.h"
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
