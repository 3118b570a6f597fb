// The account's gate in the real application on the private X server with no account service
// answering: the sign-in view says so, "Utiliser Zarn+ sans compte" fades in, and it leads to the
// home, whose loupe opens the search at the first click.
#include "account/AccountStore.h"
#include "support/AppDriving.h"
#include "support/RunningApp.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpServer>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

class TestAccountBypassApp : public QObject {
    Q_OBJECT

    RunningApp m_app;

    QQuickWindow& panel() { return m_app.panel(); }

private slots:
    void initTestCase()
    {
        // A port nobody listens on: the connection is refused.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        m_app.passesAccountGate = false;
        m_app.adjust = [port](AppFacilities& facilities) {
            facilities.accountBaseURL = QStringLiteral("http://127.0.0.1:%1").arg(port);
        };
        QVERIFY(m_app.launch());
    }

    void theWayOnWithoutAccountLeadsHome()
    {
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
        QQuickItem* bypass = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((bypass = named(panel(), QStringLiteral("withoutAccountButton"))), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(bypass->opacity(), 1.0, 8000);
        QCOMPARE(named(panel(), QStringLiteral("subtitle"))->property("text").toString(),
                 QStringLiteral("Le service de comptes est injoignable."));
        QVERIFY(m_app.keepPicture(QStringLiteral("account-unreachable")));
        clickAt(centreOf(bypass));
        QTRY_VERIFY_WITH_TIMEOUT(m_app.delegate().account().isRunningWithoutAccount(), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(!named(panel(), QStringLiteral("panelSignInView")), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(shownNamed(panel(), QStringLiteral("homeGrid")).size() == 1, 5000);
        // The home that takes the sign-in view's place takes the first click on its loupe.
        QVERIFY(m_app.openSearch());
    }
};

QTEST_MAIN(TestAccountBypassApp)
#include "tst_accountbypassapp.moc"
