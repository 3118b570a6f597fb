// The account in the real application on the private X server, against the project's account
// server on its throw-away cluster: the panel opens on the sign-in view, an e-mail and a password
// typed with the X server's keyboard sign in, the home appears, the dock's glyph opens the signed-in
// page with its sync time, and signing out brings the sign-in view back.
#include "AccountAppTesting.h"
#include "account/AccountStore.h"
#include "account/SettingsSync.h"
#include "support/AccountBackend.h"
#include "support/AppDriving.h"
#include "support/RunningApp.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QUuid>

using namespace zarn;
using namespace zarn::test;

namespace {

const QString kPassword = QStringLiteral("correct horse battery");

} // namespace

class TestAccountApp : public QObject {
    Q_OBJECT

    AccountBackend m_backend;
    RunningApp m_app;
    QString m_email;

    QQuickWindow& panel() { return m_app.panel(); }
    void keepPicture(const QString& name) { QVERIFY(m_app.keepPicture(QStringLiteral("account-") + name)); }
    bool gated() { return named(panel(), QStringLiteral("panelSignInView")) != nullptr; }


private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_backend.adoptFixtureOrStart(&error), qPrintable(error));
        // An account made beforehand, as on another machine.
        m_email = signUpNewAccount(m_backend, QStringLiteral("app"), kPassword);
        QVERIFY(!m_email.isEmpty());

        m_app.passesAccountGate = false;
        m_app.adjust = [this](AppFacilities& facilities) { useAccountBackend(facilities, m_backend); };
        QVERIFY(m_app.launch());
    }

    void signInSyncAndSignOut()
    {
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(gated(), 5000);
        QQuickItem* emailRow = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((emailRow = named(panel(), QStringLiteral("emailRow"))), 5000);
        // The service answers: no way on without an account.
        QTRY_VERIFY_WITH_TIMEOUT(m_app.delegate().account().didCheckService(), 5000);
        QVERIFY(!m_app.delegate().account().isServiceUnreachable());
        QVERIFY(m_app.settle());
        QTRY_VERIFY_WITH_TIMEOUT(named(panel(), QStringLiteral("panelBody"))->height() > 200, 5000);
        QVERIFY(m_app.settle());
        keepPicture(QStringLiteral("signin"));

        clickAt(centreOf(emailRow));
        // The field's editing hold gives the panel the keyboard before anything is typed.
        QTRY_VERIFY_WITH_TIMEOUT(panel().isActive(), 3000);
        xdotool({"type", "--delay", "15", m_email});
        xdotool({"key", "Return"});
        xdotool({"type", "--delay", "15", kPassword});
        xdotool({"key", "Return"});

        QTRY_COMPARE_WITH_TIMEOUT(named(panel(), QStringLiteral("toastText"))
                                      ? named(panel(), QStringLiteral("toastText"))->property("text").toString()
                                      : QString(),
                                  QStringLiteral("Connecté"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!gated(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(shownNamed(panel(), QStringLiteral("homeGrid")).size() == 1, 5000);
        QCOMPARE(m_app.delegate().account().email(), m_email);
        // The forced sync and the device registration follow the sign-in.
        QTRY_VERIFY_WITH_TIMEOUT(m_app.delegate().settingsSync().lastSync().has_value(), 10000);

        QQuickItem* glyph = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((glyph = dockGlyph(panel(), QStringLiteral("Compte"))), 5000);
        QVERIFY(m_app.settle());
        clickAt(centreOf(glyph));
        QQuickItem* email = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((email = named(panel(), QStringLiteral("emailText"))), 5000);
        QCOMPARE(email->property("text").toString(), m_email);
        QTRY_VERIFY_WITH_TIMEOUT(named(panel(), QStringLiteral("syncStatus"))
                                     && named(panel(), QStringLiteral("syncStatus"))->property("text").toString().startsWith(
                                         QStringLiteral("Synchronisé ")),
                                 5000);
        keepPicture(QStringLiteral("page"));

        // The face lock's row leads to its settings, and back.
        clickAt(centreOf(named(panel(), QStringLiteral("faceLockRow"))));
        QQuickItem* back = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((back = named(panel(), QStringLiteral("settingsBack"))), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(named(panel(), QStringLiteral("accountContent"))->opacity(), 1.0, 3000);
        keepPicture(QStringLiteral("facelock-settings"));
        clickAt(centreOf(back));
        QTRY_VERIFY_WITH_TIMEOUT(named(panel(), QStringLiteral("signOutButton")) && !named(panel(), QStringLiteral("settingsBack")),
                                 5000);

        QQuickItem* signOut = named(panel(), QStringLiteral("signOutButton"));
        QVERIFY(signOut);
        clickAt(centreOf(signOut));
        QTRY_VERIFY_WITH_TIMEOUT(!m_app.delegate().account().hasSession(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(gated(), 5000);
    }
};

QTEST_MAIN(TestAccountApp)
#include "tst_accountapp.moc"
