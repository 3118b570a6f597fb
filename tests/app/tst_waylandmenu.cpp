// The application's binary in a Wayland session, on a headless sway of the test's own, through
// the status menu a bar draws: Position moves the panel to the top edge and back, each time making
// its window anew, and Quitter ends the application well.
#include "WaylandApp.h"

#include <QTest>

using namespace zarn::test;

class TestWaylandMenu : public QObject {
    Q_OBJECT

    WaylandApp m_session{QStringLiteral("wayland-menu-bar")};

private slots:
    void initTestCase()
    {
        const QString launched = m_session.launch();
        QVERIFY2(launched.isEmpty(), qPrintable(launched));
        QTRY_VERIFY_WITH_TIMEOUT(!m_session.watcher.registered.isEmpty(), 10000);
    }

    void cleanupTestCase()
    {
        if (m_session.app.state() == QProcess::NotRunning)
            return;
        const QString ended = m_session.stop();
        QVERIFY2(ended.isEmpty(), qPrintable(ended));
    }

    // The menu's Position → En haut moves the panel to the top edge: the panel's window is made
    // anew there, and the old one's end used to crash the application.
    void theMenuMovesThePanelToTheTopEdge()
    {
        const QString chosen = m_session.choose(QStringLiteral("En haut"));
        QVERIFY2(chosen.isEmpty(), qPrintable(chosen));
        QTRY_COMPARE_WITH_TIMEOUT(m_session.storedSetting(QStringLiteral("panel.edge")), QStringLiteral("top"), 10000);
        // Its toggle shows it at the top now, and the application is still there.
        const QString shown = m_session.secondLaunch({QStringLiteral("--toggle")});
        QVERIFY2(shown.isEmpty(), qPrintable(shown + QString::fromLocal8Bit(m_session.told())));
        const QSize size = m_session.sway->size();
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const QImage picture = m_session.sway->picture();
                return !picture.isNull() && picture.pixel(size.width() / 2, 100) != picture.pixel(0, 0);
            }(),
            15000);
        QVERIFY(m_session.keepPicture(QStringLiteral("top-edge")));
        const QString back = m_session.choose(QStringLiteral("En bas"));
        QVERIFY2(back.isEmpty(), qPrintable(back));
        QTRY_COMPARE_WITH_TIMEOUT(m_session.storedSetting(QStringLiteral("panel.edge")), QStringLiteral("bottom"), 10000);
        // Still there to take a toggle after the window moved back to the bottom.
        const QString again = m_session.secondLaunch({QStringLiteral("--toggle")});
        QVERIFY2(again.isEmpty(), qPrintable(again + QString::fromLocal8Bit(m_session.told())));
        QVERIFY2(m_session.app.state() == QProcess::Running,
                 qPrintable(applicationEnding(m_session.app) + QString::fromLocal8Bit(m_session.told())));
    }

    // Quitting from the menu ends the application well, everything written. The panel's window
    // used to crash it on the way out, after everything was written.
    void quittingFromTheMenuEndsWell()
    {
        // The application may be gone before its answer to the bar leaves.
        const QString chosen = m_session.choose(QStringLiteral("Quitter Zarn+"));
        QVERIFY2(m_session.app.waitForFinished(20000 * kSlower), qPrintable(chosen));
        const QString ended = applicationEnding(m_session.app);
        QVERIFY2(ended.isEmpty(), qPrintable(ended + u'\n' + QString::fromLocal8Bit(m_session.told())));
        QVERIFY2(m_session.said("terminated: everything written"), m_session.log.constData());
    }
};

QTEST_GUILESS_MAIN(TestWaylandMenu)
#include "tst_waylandmenu.moc"
