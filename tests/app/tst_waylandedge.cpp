// The application's binary in a Wayland session, on a headless sway of the test's own: the edge's
// rules where the compositor tells a client little. A jump off the edge's strip counts as gone, a
// move out of it is no push, and a pointer unplugged and plugged in again still pushes.
#include "WaylandApp.h"

#include <QTest>

using namespace zarn::test;

class TestWaylandEdge : public QObject {
    Q_OBJECT

    WaylandApp m_session{QStringLiteral("wayland-edge-bar")};

private slots:
    void initTestCase()
    {
        const QString launched = m_session.launch();
        QVERIFY2(launched.isEmpty(), qPrintable(launched));
        QVERIFY2(m_session.panelHidden(), m_session.told().constData());
    }

    void cleanupTestCase()
    {
        if (m_session.app.state() == QProcess::NotRunning)
            return;
        const QString ended = m_session.stop();
        QVERIFY2(ended.isEmpty(), qPrintable(ended));
    }

    // The pointer jumps off the edge's strip (a warp, a tablet, a touch) while the push reveals the
    // panel: nobody tells where it went, and it counts as gone. The strip used to place it 24 px
    // above the edge, inside the panel, which stayed out for good.
    void aJumpOffTheStripHidesThePanel()
    {
        QTRY_VERIFY_WITH_TIMEOUT(m_session.panelHidden(), 15000);
        QVERIFY(m_session.sway->pushAgainstTheBottomEdge());
        QTRY_VERIFY2_WITH_TIMEOUT(m_session.panelShown(), m_session.told().constData(), 15000);
        QVERIFY(m_session.sway->pointerTo({m_session.sway->size().width() / 2, 40}));
        QTRY_VERIFY2_WITH_TIMEOUT(m_session.panelHidden(), m_session.told().constData(), 15000);
    }

    // Onto the strip, then at once one move of 20 px up and away, before a rest there would open
    // the panel (200 ms): no push. It used to be judged in the strip, as a push of 20 px, and the
    // panel flashed open.
    void aMoveOutOfTheStripNeverRevealsThePanel()
    {
        QTRY_VERIFY_WITH_TIMEOUT(m_session.panelHidden(), 15000);
        const QSize size = m_session.sway->size();
        QVERIFY(m_session.sway->pointerTo({size.width() / 2, 200}));
        QTest::qWait(300);
        QVERIFY(m_session.sway->pointerTo({size.width() / 2, size.height() - 3}));
        QVERIFY(m_session.sway->pointerMoveBy({0, -20}));
        QVERIFY2(m_session.staysHidden(1500), m_session.told().constData());
    }

    // The mouse unplugged and plugged in again: the push still reveals the panel. The old pointer
    // used to be kept, and the edge stayed dead until a restart.
    void aPointerThatCameBackStillPushes()
    {
        QTRY_VERIFY_WITH_TIMEOUT(m_session.panelHidden(), 15000);
        QVERIFY(m_session.sway->removePointer());
        QTRY_VERIFY2_WITH_TIMEOUT(m_session.said("the seat's pointer went"), m_session.log.constData(), 5000);
        QVERIFY(m_session.sway->pushAgainstTheBottomEdge());
        QTRY_VERIFY2_WITH_TIMEOUT(m_session.panelShown(), m_session.told().constData(), 15000);
        QVERIFY(m_session.sway->pointerTo({m_session.sway->size().width() / 2, 40}));
        QTRY_VERIFY_WITH_TIMEOUT(m_session.panelHidden(), 15000);
    }
};

QTEST_GUILESS_MAIN(TestWaylandEdge)
#include "tst_waylandedge.moc"
