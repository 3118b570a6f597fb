// The application's binary in a Wayland session, on a headless sway of the test's own, through
// the status menu: a bar that draws no menu (sway's) has the application show it, with the way the
// panel opens in this session as a line of its own; through a bar that draws it, Position moves the
// panel to the top edge and back, each time making its window anew, and Quitter ends the
// application well.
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

    // Sway's bar asks the item for its menu at the click and draws none: the menu shows there, the
    // keyboard moves in it and chooses "Ouvrir Zarn+", which opens the panel; asked again, a press
    // beside it closes it with nothing chosen. The request used to be answered and nothing shown:
    // no language, position, quit or opening for sway's users.
    void aBarWithoutMenusHasTheMenuShown()
    {
        const QPoint at(200, 30);
        QVERIFY(!menuDrawnAt(m_session.sway->picture(), at));
        // The way the panel opens here is a line anyone sees, not only a description.
        QVERIFY(m_session.menuHasEntry(QStringLiteral("zarnplus --toggle, ou le curseur contre le bord bas")));
        QVERIFY(!m_session.menuHasEntry(QStringLiteral("Alt+Espace, ou le curseur contre le bord bas")));

        QString asked = m_session.askForMenu(at);
        QVERIFY2(asked.isEmpty(), qPrintable(asked));
        QVERIFY2(m_session.seen([&](const QImage& picture) { return menuDrawnAt(picture, at); }, 10000),
                 m_session.told().constData());
        QVERIFY(m_session.keepPicture(QStringLiteral("status-menu")));
        // Given the keyboard a moment after it is drawn.
        QTRY_VERIFY2_WITH_TIMEOUT(m_session.said("the keyboard came to zarnplus-menu"), m_session.told().constData(), 5000);
        // The first entry that can be chosen is "Ouvrir Zarn+".
        const QString pressed = m_session.pressKeys({QStringLiteral("Down"), QStringLiteral("Return")});
        QVERIFY2(pressed.isEmpty(), qPrintable(pressed));
        QTRY_VERIFY2_WITH_TIMEOUT(m_session.panelShown(), m_session.told().constData(), 15000);
        QVERIFY(!menuDrawnAt(m_session.sway->picture(), at));
        const QString hidden = m_session.secondLaunch({QStringLiteral("--toggle")});
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
        QTRY_VERIFY_WITH_TIMEOUT(m_session.panelHidden(), 15000);

        // A click on the tray's icon by a left button is the same request (Activate).
        asked = m_session.askForMenu(at, QStringLiteral("Activate"));
        QVERIFY2(asked.isEmpty(), qPrintable(asked));
        QVERIFY2(m_session.seen([&](const QImage& picture) { return menuDrawnAt(picture, at); }, 10000),
                 m_session.told().constData());
        QVERIFY(m_session.sway->pointerTo({900, 400}));
        QVERIFY(m_session.sway->click());
        QTRY_VERIFY_WITH_TIMEOUT(!menuDrawnAt(m_session.sway->picture(), at), 10000);
        QVERIFY(m_session.staysHidden(1000));
        QVERIFY(m_session.app.state() == QProcess::Running);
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
        // The end of what it told, where a sanitizer's report stands: the test's message is cut short.
        QVERIFY2(ended.isEmpty(), qPrintable(ended + u'\n' + QString::fromLocal8Bit(m_session.told().right(800))));
        QVERIFY2(m_session.said("terminated: everything written"), m_session.log.constData());
    }
};

QTEST_GUILESS_MAIN(TestWaylandMenu)
#include "tst_waylandmenu.moc"
