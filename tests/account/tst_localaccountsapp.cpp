// The account server of a development run, started as `tools/dev run` starts it (tools/local-accounts
// over a cluster of its folder), and the real application pointed at it by the run's information
// file alone: the sign-in view finds the service reachable, a new account is made there with the X
// server's keyboard and reaches the home, and after signing out it signs in again. A second run on
// the same folder keeps the account and the token secret.
#include "account/SupabaseClient.h"
#include "platform/ApplicationInformation.h"
#include "support/AppDriving.h"
#include "support/RunningApp.h"

#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QUuid>

#include <sys/stat.h>

using namespace zarn;
using namespace zarn::test;

namespace {

const QString kPassword = QStringLiteral("premier lancement");

// Runs tools/local-accounts; its standard output, or none with the reason.
std::optional<QString> localAccounts(const QStringList& arguments, QString* error)
{
    QProcess process;
    process.start(QStringLiteral("bash"),
                  QStringList{qEnvironmentVariable("ZARN_SOURCE_DIR") + QStringLiteral("/tools/local-accounts")} + arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = QStringLiteral("local-accounts %1 failed (%2): %3")
                     .arg(arguments.value(0))
                     .arg(process.exitCode())
                     .arg(QString::fromLocal8Bit(process.readAllStandardError()));
        return std::nullopt;
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

} // namespace

class TestLocalAccountsApp : public QObject {
    Q_OBJECT

    // A short path: the folder's run files are named in the cluster's messages.
    QTemporaryDir m_root{QStringLiteral("/tmp/zarn-first-run-XXXXXX")};
    QString m_folder;
    RunningApp m_app;

    QString m_email;

    QQuickWindow& panel() { return m_app.panel(); }
    bool gated() { return named(panel(), QStringLiteral("panelSignInView")) != nullptr; }

    std::optional<QString> start(QString* error)
    {
        return localAccounts({QStringLiteral("start"), m_folder,
                              qEnvironmentVariable("ZARN_BINARY_DIR") + QStringLiteral("/server/accounts/zarnplus-accounts"),
                              applicationInformation::installedPath(qEnvironmentVariable("ZARN_BINARY_DIR") + QStringLiteral("/bin"))},
                             error);
    }
    QString infoFile() const { return m_folder + QStringLiteral("/run/info.json"); }
    QByteArray secret() const
    {
        QFile file(m_folder + QStringLiteral("/secret"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Types into the sign-in view's two fields and submits with Return, as a person would.
    void typeCredentials(const QString& email)
    {
        QQuickItem* emailRow = named(panel(), QStringLiteral("emailRow"));
        QVERIFY(emailRow);
        clickAt(centreOf(emailRow));
        QTRY_VERIFY_WITH_TIMEOUT(panel().isActive(), 3000);
        xdotool({"type", "--delay", "15", email});
        xdotool({"key", "Return"});
        xdotool({"type", "--delay", "15", kPassword});
        xdotool({"key", "Return"});
    }

private slots:
    // The sign-in view's model: an object of the view, not an item.
    QObject* signInModel()
    {
        QObject* found = panel().findChild<QObject*>(QStringLiteral("signInModel"));
        return found ? found : panel().contentItem()->findChild<QObject*>(QStringLiteral("signInModel"));
    }

    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        // As root the cluster runs as PostgreSQL's own role, which passes through to its folder.
        QVERIFY(QFile::setPermissions(m_root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                         | QFile::ExeGroup | QFile::ExeOther));
        m_folder = m_root.filePath(QStringLiteral("accounts"));
        QString error;
        const std::optional<QString> url = start(&error);
        QVERIFY2(url, qPrintable(error));

        // The run's information is the build's with the server's address and key.
        const auto information = applicationInformation::read(infoFile());
        if (!information)
            QFAIL(qPrintable(information.error()));
        QCOMPARE(information->value(QStringLiteral("SupabaseURL")).toString(), *url);
        QVERIFY(!information->value(QStringLiteral("SupabaseAnonKey")).toString().isEmpty());
        QVERIFY(information->contains(QStringLiteral("CFBundleShortVersionString")));
        struct stat status{};
        QCOMPARE(::stat(QFile::encodeName(m_folder + QStringLiteral("/secret")).constData(), &status), 0);
        QCOMPARE(status.st_mode & 07777, mode_t(0600));

        qputenv(applicationInformation::kOverrideVariable, QFile::encodeName(infoFile()));
        m_app.passesAccountGate = false;
        QVERIFY(m_app.launch());
    }

    void cleanupTestCase()
    {
        QString error;
        if (!m_folder.isEmpty())
            localAccounts({QStringLiteral("stop"), m_folder}, &error);
    }

    void newAccountThenSignInAgain()
    {
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(gated(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(named(panel(), QStringLiteral("emailRow")), 5000);
        // Reachable: no "injoignable", and no way on without an account.
        QTRY_VERIFY_WITH_TIMEOUT(m_app.delegate().account().didCheckService(), 5000);
        QVERIFY(!m_app.delegate().account().isServiceUnreachable());
        QTRY_COMPARE_WITH_TIMEOUT(named(panel(), QStringLiteral("subtitle"))->property("text").toString(),
                                  QStringLiteral("Un compte garde vos réglages d'un ordinateur à l'autre."), 5000);
        QVERIFY(shownNamed(panel(), QStringLiteral("withoutAccountButton")).isEmpty());
        QVERIFY(m_app.settle()); // the panel at rest before its picture and the clicks
        // The body grows to the sign-in view's height once the view has laid out.
        QTRY_VERIFY_WITH_TIMEOUT(named(panel(), QStringLiteral("panelBody"))->height() > 200, 5000);
        QVERIFY(m_app.settle());
        QVERIFY(m_app.keepPicture(QStringLiteral("first-run-signin")));

        // The other mode makes an account.
        QQuickItem* mode = named(panel(), QStringLiteral("modeButton"));
        QVERIFY(mode);
        clickAt(centreOf(mode));
        QVERIFY(signInModel());
        QTRY_COMPARE_WITH_TIMEOUT(signInModel()->property("mode").toInt(), 1, 3000);
        const QString email
            = QStringLiteral("first.%1@zarnplus.test").arg(QUuid::createUuid().toString(QUuid::Id128).left(10));
        typeCredentials(email);
        QTRY_VERIFY_WITH_TIMEOUT(m_app.delegate().account().hasSession(), 10000);
        QCOMPARE(m_app.delegate().account().email(), email);
        QTRY_VERIFY_WITH_TIMEOUT(!gated(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(shownNamed(panel(), QStringLiteral("homeGrid")).size() == 1, 5000);

        // Signed out, the sign-in view comes back, and the account signs in there.
        QCoro::waitFor(m_app.delegate().account().signOut());
        QTRY_VERIFY_WITH_TIMEOUT(gated(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(named(panel(), QStringLiteral("emailRow")), 5000);
        QObject* model = signInModel();
        QVERIFY(model);
        if (model->property("mode").toInt() != 0) {
            clickAt(centreOf(named(panel(), QStringLiteral("modeButton"))));
            QTRY_COMPARE_WITH_TIMEOUT(model->property("mode").toInt(), 0, 3000);
        }
        typeCredentials(email);
        QTRY_VERIFY_WITH_TIMEOUT(m_app.delegate().account().hasSession(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(shownNamed(panel(), QStringLiteral("homeGrid")).size() == 1, 5000);
        m_email = email;
    }

    // The next run starts on the same folder: the cluster keeps the account, the secret is the same.
    void aSecondRunKeepsTheAccount()
    {
        QVERIFY(!m_email.isEmpty());
        const QByteArray before = secret();
        QVERIFY(before.size() >= 32);
        QString error;
        QVERIFY2(localAccounts({QStringLiteral("stop"), m_folder}, &error), qPrintable(error));
        const std::optional<QString> url = start(&error);
        QVERIFY2(url, qPrintable(error));
        QCOMPARE(secret(), before);

        const auto information = applicationInformation::read(infoFile());
        if (!information)
            QFAIL(qPrintable(information.error()));
        SystemClock clock;
        const SupabaseClient client(SupabaseClient::configuredBaseURL(*information),
                                    SupabaseClient::configuredAnonKey(*information),
                                    std::make_shared<URLSessionTransport>(), clock);
        QCOMPARE(client.baseURL(), *url);
        const auto session = QCoro::waitFor(client.signIn(m_email, kPassword));
        QVERIFY2(session, session ? "" : qPrintable(session.error().message()));
        QCOMPARE(session->email, m_email);
    }
};

QTEST_MAIN(TestLocalAccountsApp)
#include "tst_localaccountsapp.moc"
