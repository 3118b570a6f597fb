// The panel of the real application losing the keyboard on the private X server: in arrange mode
// the panel holds the keyboard, and a click into another application's window, which that
// window's manager answers by focusing it, ends arranging and lets the panel close.
#include "panel/RevealCoordinator.h"
#include "panel/SidebarPanelController.h"
#include "support/RunningApp.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>
#include <QScopeGuard>
#include <QTest>

#include <memory>

using namespace zarn;

namespace {

QString xdotool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    process.waitForFinished(5000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

} // namespace

class TestPanelFocus : public QObject {
    Q_OBJECT

    test::RunningApp m_app;

private slots:
    void initTestCase() { QVERIFY(m_app.launch()); }

    // Without a caller for the loss of the keyboard, arranging stayed on and the panel lingered
    // four seconds on the stranded net after the click elsewhere.
    void aClickIntoAnotherApplicationEndsArrangingAndThePanelCloses()
    {
        // The other application, away from the panel.
        QProcess other;
        other.start(QStringLiteral("xlogo"), {"-geometry", "300x200+100+100"});
        QVERIFY(other.waitForStarted());
        const auto stop = qScopeGuard([&] {
            other.kill();
            other.waitForFinished(2000);
        });
        QString otherWindow;
        QTRY_VERIFY_WITH_TIMEOUT(!(otherWindow = xdotool({"search", "--onlyvisible", "--class", "xlogo"})
                                                     .section('\n', 0, 0))
                                      .isEmpty(),
                                 10000);

        // Pushed out from the bottom edge, as a mouse does. The screen may be of any size: a push at
        // 1077 missed the edge of a 900-pixel-high screen.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QString middle = QString::number(screen.center().x());
        xdotool({"mousemove", middle, QString::number(screen.bottom() - 2)});
        xdotool({"mousemove_relative", "--", "0", "2"});
        QTest::qWait(50);
        xdotool({"mousemove_relative", "--", "0", "6"});
        xdotool({"mousemove_relative", "--", "0", "6"});
        SidebarPanelController& controller = m_app.delegate().panelController();
        QTRY_VERIFY_WITH_TIMEOUT(controller.presentation().isRevealed(), 10000);
        auto* window = dynamic_cast<QQuickWindow*>(controller.window());
        QVERIFY(window);

        // Arrange mode takes the keyboard for the panel.
        xdotool({"mousemove", middle, QString::number(screen.bottom() - 80)});
        controller.presentation().setArranging(true);
        QTRY_VERIFY_WITH_TIMEOUT(window->isActive(), 5000);

        // A click into the other window, which its window manager would focus.
        xdotool({"mousemove", "250", "200"});
        QTest::qWait(100);
        xdotool({"click", "1"});
        QElapsedTimer clicked;
        clicked.start();
        xdotool({"windowfocus", otherWindow});
        QTRY_VERIFY_WITH_TIMEOUT(!controller.presentation().isArranging(), 2000);
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 4000);
        // Landing and fade are half a second; the stranded net would have taken four.
        QVERIFY2(clicked.elapsed() < 2500, qPrintable(QString::number(clicked.elapsed())));
    }
};

QTEST_MAIN(TestPanelFocus)
#include "tst_panelfocus.moc"
