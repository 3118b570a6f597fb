// The application's binary in a Wayland session, on a headless sway of the test's own: the pointer
// pushed against the bottom edge slides the panel out on the compositor's overlay layer, leaving
// hides it, a second launch with --toggle shows and hides it, clicks reach the panel's scene (the
// way on without an account, then a home card that opens its page), and a text another client
// copies reaches the clipboard history while the one there before the launch does not; SIGTERM
// ends the application well. The edge's other rules and the status menu have tests of their own
// (tst_waylandedge, tst_waylandmenu), each with its own session.
#include "WaylandApp.h"

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <optional>
#include <utility>

using namespace zarn::test;

namespace {

// Where the sign-in view's "Utiliser Zarn+ sans compte" lies in a picture of the revealed panel,
// found as a person finds it: the white Google button heads the right column; the left column, 176
// wide, ends 16 before it, and the button is the one surface that column shows below the Google
// button's top, lighter than the panel's body beside it. None when the picture shows no such thing.
std::optional<QPoint> withoutAccountButton(const QImage& picture)
{
    if (picture.isNull())
        return std::nullopt;
    const QRgb white = qRgb(255, 255, 255);
    const int middle = picture.width() / 2;
    const auto whiteFrom = [&](int y) {
        for (int x = middle - 300; x < middle + 300; ++x)
            if (picture.pixel(x, y) == white && picture.pixel(x + 40, y) == white)
                return x;
        return -1;
    };
    int top = picture.height() / 2;
    while (top < picture.height() && whiteFrom(top) < 0)
        ++top;
    if (top + 20 >= picture.height())
        return std::nullopt;
    // The button's corners are round: its left edge is where its side runs straight.
    const int left = whiteFrom(top + 17);
    if (left < 0)
        return std::nullopt;
    const int column = left - 16 - 176;
    int run = 0;
    for (int row = top; row < picture.height(); ++row) {
        if (qGray(picture.pixel(column + 170, row)) > qGray(picture.pixel(column + 182, row)) + 6)
            ++run;
        else if (run >= 15)
            return QPoint(column + 88, row - run / 2);
        else
            run = 0;
    }
    return std::nullopt;
}

// Where the home's clipboard card lies in a picture of the revealed panel: the row of four small
// cards just above the dock, each lighter than the panel's body around it; the clipboard's is the
// third. None when the picture shows no such row.
std::optional<QPoint> clipboardCard(const QImage& picture)
{
    if (picture.isNull())
        return std::nullopt;
    const int middle = picture.width() / 2;
    // The cards of one row, as spans of x, along one line of the picture.
    const auto cardsAlong = [&](int y) {
        const int body = qGray(picture.pixel(middle - 247, y)) + 6;
        QList<std::pair<int, int>> cards;
        int start = -1;
        for (int x = middle - 245; x <= middle + 245; ++x) {
            const bool lit = x < middle + 245 && qGray(picture.pixel(x, y)) > body;
            if (lit && start < 0)
                start = x;
            else if (!lit && start >= 0) {
                if (x - start >= 80)
                    cards.append({start, x});
                start = -1;
            }
        }
        return cards;
    };
    int bottom = picture.height() - 1;
    while (bottom > picture.height() / 2 && cardsAlong(bottom).size() != 4)
        --bottom;
    int top = bottom;
    while (top > picture.height() / 2 && cardsAlong(top - 1).size() == 4)
        --top;
    if (bottom - top < 20)
        return std::nullopt;
    const auto [left, right] = cardsAlong((top + bottom) / 2).at(2);
    return QPoint((left + right) / 2, (top + bottom) / 2);
}

} // namespace

class TestWaylandSession : public QObject {
    Q_OBJECT

    WaylandApp m_session{QStringLiteral("wayland-bar")};
    QProcess m_copiedBefore;

private slots:
    void initTestCase()
    {
        const QString launched = m_session.launch({}, [this] {
            // What another client copied before the launch, still on the clipboard.
            m_copiedBefore.setProcessEnvironment(m_session.environment());
            m_copiedBefore.start(QStringLiteral("wl-copy"),
                                 {QStringLiteral("--foreground"), QStringLiteral("Copié avant le lancement")});
            if (!m_copiedBefore.waitForStarted(5000))
                return m_copiedBefore.errorString();
            if (!QTest::qWaitFor([this] { return m_session.pasted() == "Copié avant le lancement"; }, 10000))
                return QStringLiteral("the copy before the launch never reached the clipboard");
            return QString();
        });
        QVERIFY2(launched.isEmpty(), qPrintable(launched));
        QVERIFY2(m_session.told().contains("Wayland session"), m_session.log.constData());
        QVERIFY(m_session.keepPicture(QStringLiteral("launched")));
        QVERIFY2(m_session.panelHidden(), m_session.log.constData());
    }

    // SIGTERM, as a logout sends it, ends the application through its whole terminate sequence,
    // with status 0. The panel's window used to crash it on the way out.
    void cleanupTestCase()
    {
        stopProcess(m_copiedBefore);
        if (m_session.app.state() == QProcess::NotRunning)
            return;
        const QString ended = m_session.stop();
        QVERIFY2(ended.isEmpty(), qPrintable(ended));
        QVERIFY2(m_session.said("terminated: everything written"), m_session.log.constData());
    }

    void thePushAgainstTheBottomEdgeRevealsThePanel()
    {
        QVERIFY(m_session.sway->pushAgainstTheBottomEdge());
        QTRY_VERIFY2_WITH_TIMEOUT(m_session.panelShown(), m_session.told().constData(), 15000);
        // Once its motion has come to rest, for people to look at: two pictures in a row agree.
        int lastHeight = -1;
        const auto atRest = [&lastHeight](const QImage& picture) {
            const int height = heightAtBottomEdge(picture);
            return std::exchange(lastHeight, height) == height;
        };
        QVERIFY(m_session.seen(atRest, 15000));
        QVERIFY(m_session.keepPicture(QStringLiteral("revealed")));
        // Drawn in software without a graphics device: the GL stack never loads. Set up and
        // failed on this machine, it used to stay mapped, some 50 MB.
        QFile maps(QStringLiteral("/proc/%1/maps").arg(m_session.app.processId()));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        QVERIFY2(!mapped.contains("libLLVM") && !mapped.contains("libEGL_mesa"), "the GL stack is loaded");
        QVERIFY2(m_session.said("the panel draws with Qt Quick's software renderer"), m_session.log.constData());
    }

    void leavingThePanelHidesIt()
    {
        QVERIFY(m_session.panelShown());
        // Out of the panel across its top, then far away, as a hand moves.
        const QSize size = m_session.sway->size();
        QVERIFY(m_session.sway->pointerTo({size.width() / 2, size.height() - 100}));
        QVERIFY(m_session.sway->pointerMoveBy({0, -400}));
        QTRY_VERIFY_WITH_TIMEOUT(m_session.panelHidden(), 15000);
    }

    void aSecondLaunchWithToggleShowsAndHidesThePanel()
    {
        QTRY_VERIFY_WITH_TIMEOUT(m_session.panelHidden(), 15000);
        const QString shown = m_session.secondLaunch({QStringLiteral("--toggle")});
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
        QTRY_VERIFY_WITH_TIMEOUT(m_session.panelShown(), 15000);
        const QString hidden = m_session.secondLaunch({QStringLiteral("--toggle")});
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
        QTRY_VERIFY_WITH_TIMEOUT(m_session.panelHidden(), 15000);
    }

    // Clicks go through the compositor to the panel's scene: "Utiliser Zarn+ sans compte" on the
    // sign-in view (the build names no account service, so it can't be reached) lets the home in,
    // then a click on the clipboard's card opens its page, which the settings file remembers.
    void aClickOnACardOpensItsPage()
    {
        QTRY_VERIFY_WITH_TIMEOUT(m_session.panelHidden(), 15000);
        QVERIFY(m_session.sway->pushAgainstTheBottomEdge());
        const std::optional<QPoint> button = m_session.seen(withoutAccountButton, 15000);
        QVERIFY(m_session.keepPicture(QStringLiteral("sign-in")));
        QVERIFY2(button, "the revealed panel shows no sign-in view");
        QVERIFY(m_session.sway->pointerTo(*button));
        QTest::qWait(300);
        QVERIFY2(m_session.panelShown(), "the pointer's move onto the button hid the panel");
        QVERIFY(m_session.sway->click());
        const std::optional<QPoint> card = m_session.seen(clipboardCard, 15000);
        QVERIFY(m_session.keepPicture(QStringLiteral("home")));
        QVERIFY2(card, "the click on the way on without an account did not let the home in");
        QVERIFY(m_session.sway->pointerTo(*card));
        QVERIFY(m_session.sway->click());
        QTRY_COMPARE_WITH_TIMEOUT(m_session.storedSetting(QStringLiteral("panel.lastModule")), QStringLiteral("clipboard"),
                                  15000);
        QVERIFY(m_session.keepPicture(QStringLiteral("clipboard-page")));
    }

    // Another client copies while Zarn+ has no keyboard focus at all: the compositor's data control
    // reports the new selection, and the text lands in the history that the application keeps.
    void aTextCopiedByAnotherClientReachesTheHistory()
    {
        const QString text = QStringLiteral("Copié dans un autre client Wayland");
        QProcess copy;
        copy.setProcessEnvironment(m_session.environment());
        copy.start(QStringLiteral("wl-copy"), {QStringLiteral("--foreground"), text});
        QVERIFY2(copy.waitForStarted(5000), qPrintable(copy.errorString()));
        const auto guard = qScopeGuard([&copy] { stopProcess(copy); });
        QFile history(m_session.home.filePath(QStringLiteral("data/Zarn+/clipboard.json")));
        const auto holds = [&] {
            if (!history.open(QIODevice::ReadOnly))
                return false;
            const bool found = QString::fromUtf8(history.readAll()).contains(text);
            history.close();
            return found;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(holds(), m_session.told().constData(), 20000);
        // What was there before the launch is no copy of the user's: it used to be recorded too.
        QVERIFY(history.open(QIODevice::ReadOnly));
        QVERIFY(!QString::fromUtf8(history.readAll()).contains(QStringLiteral("Copié avant le lancement")));
    }
};

QTEST_GUILESS_MAIN(TestWaylandSession)
#include "tst_waylandsession.moc"
