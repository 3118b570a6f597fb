// The application's binary in a Wayland session, on a headless sway of the test's own: the pointer
// pushed against the bottom edge slides the panel out on the compositor's overlay layer, leaving
// hides it, a second launch with --toggle shows and hides it, and a text another client copies
// reaches the clipboard history.
#include "support/HeadlessSway.h"
#include "support/PrivateSession.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <utility>

using namespace zarn::test;

namespace {

// How high above the bottom edge the picture holds something other than the empty desktop's
// colour without a break, in the screen's middle: the height of what sits at the bottom edge, 0
// for nothing. The pointer, drawn into the picture elsewhere, does not count.
int heightAtBottomEdge(const QImage& picture)
{
    if (picture.isNull())
        return -1;
    const QRgb desktop = picture.pixel(0, 0);
    const int middle = picture.width() / 2;
    int height = 0;
    for (int y = picture.height() - 1; y >= 0; --y, ++height) {
        bool covered = false;
        for (int x = middle - 150; x <= middle + 150 && !covered; ++x)
            covered = picture.pixel(x, y) != desktop;
        if (!covered)
            break;
    }
    return height;
}

// The panel, revealed, is far taller than anything the edge shows while it is hidden.
constexpr int kRevealedHeight = 150;

} // namespace

class TestWaylandSession : public QObject {
    Q_OBJECT

    std::unique_ptr<HeadlessSway> m_sway;
    std::unique_ptr<PrivateSession> m_bus;
    QTemporaryDir m_home;
    QProcess m_app;
    QByteArray m_said;

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = m_sway->clientEnvironment();
        environment.insert("HOME", m_home.filePath(QStringLiteral("home")));
        environment.insert("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")));
        environment.insert("XDG_DATA_HOME", m_home.filePath(QStringLiteral("data")));
        environment.insert("XDG_CACHE_HOME", m_home.filePath(QStringLiteral("cache")));
        environment.insert("XDG_RUNTIME_DIR", m_home.filePath(QStringLiteral("runtime")));
        environment.insert("DBUS_SESSION_BUS_ADDRESS", m_bus->address());
        environment.insert("QT_LOGGING_RULES", "zarn.app.info=true");
        return environment;
    }

    bool said(const char* line) { return (m_said += m_app.readAllStandardError()).contains(line); }

    int panelHeight() const { return heightAtBottomEdge(m_sway->picture()); }

    // A second launch of the binary, as a compositor's key binding runs it.
    bool secondLaunch(const QStringList& arguments)
    {
        QProcess second;
        second.setProcessEnvironment(environment());
        second.start(qEnvironmentVariable("ZARN_BINARY_DIR") + QStringLiteral("/bin/zarnplus"), arguments);
        return second.waitForFinished(20000) && second.exitStatus() == QProcess::NormalExit && second.exitCode() == 0;
    }

    void keepPicture(const QString& name)
    {
        const QString folder = qEnvironmentVariable("ZARN_BINARY_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
        QDir().mkpath(folder);
        QVERIFY(m_sway->picture().save(folder + QStringLiteral("/wayland-") + name + QStringLiteral(".png")));
    }

private slots:
    void initTestCase()
    {
        m_sway = std::make_unique<HeadlessSway>();
        QVERIFY2(m_sway->isValid(), qPrintable(m_sway->errorString()));
        m_bus = std::make_unique<PrivateSession>(PrivateSession::Activation::None);
        QVERIFY2(m_bus->isValid(), qPrintable(m_bus->errorString()));
        QVERIFY(m_home.isValid());
        for (const char* name : {"home", "config/Zarn+", "data", "cache", "runtime"})
            QVERIFY(QDir().mkpath(m_home.filePath(QString::fromLatin1(name))));
        QFile::setPermissions(m_home.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // A returning user who goes on without an account.
        QFile settings(m_home.filePath(QStringLiteral("config/Zarn+/Zarn+.json")));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write(QJsonDocument(QJsonObject{{QStringLiteral("welcome.shown"), true}}).toJson());
        settings.close();

        QVERIFY(m_sway->pointerTo({m_sway->size().width() / 2, m_sway->size().height() / 2}));
        m_app.setProcessEnvironment(environment());
        m_app.start(qEnvironmentVariable("ZARN_BINARY_DIR") + QStringLiteral("/bin/zarnplus"));
        QVERIFY2(m_app.waitForStarted(10000), qPrintable(m_app.errorString()));
        QTRY_VERIFY2_WITH_TIMEOUT(said("launch settled:"), m_said.constData(), 60000);
        QVERIFY2(m_said.contains("Wayland session"), m_said.constData());
        keepPicture(QStringLiteral("launched"));
        QVERIFY2(panelHeight() < kRevealedHeight, m_said.constData());
    }

    void cleanupTestCase()
    {
        if (m_app.state() != QProcess::NotRunning)
            stopProcess(m_app);
    }

    // The pointer reaches the bottom edge, then the mouse keeps pushing down against it: only the
    // device's movement says so, the pointer itself no longer moves.
    void thePushAgainstTheBottomEdgeRevealsThePanel()
    {
        const QSize size = m_sway->size();
        QVERIFY(m_sway->pointerTo({size.width() / 2, size.height() - 3}));
        for (int i = 0; i < 6; ++i)
            QVERIFY(m_sway->pointerMoveBy({0, 4}));
        QTRY_VERIFY2_WITH_TIMEOUT(panelHeight() > kRevealedHeight, m_said.constData(), 15000);
        // Once its motion has come to rest, for people to look at: two pictures in a row agree.
        int lastHeight = -1;
        QTRY_VERIFY_WITH_TIMEOUT(std::exchange(lastHeight, panelHeight()) == lastHeight, 15000);
        keepPicture(QStringLiteral("revealed"));
    }

    void leavingThePanelHidesIt()
    {
        QVERIFY(panelHeight() > kRevealedHeight);
        // Out of the panel across its top, then far away, as a hand moves.
        const QSize size = m_sway->size();
        QVERIFY(m_sway->pointerTo({size.width() / 2, size.height() - 100}));
        QVERIFY(m_sway->pointerMoveBy({0, -400}));
        QTRY_VERIFY_WITH_TIMEOUT(panelHeight() < kRevealedHeight, 15000);
    }

    void aSecondLaunchWithToggleShowsAndHidesThePanel()
    {
        QTRY_VERIFY_WITH_TIMEOUT(panelHeight() < kRevealedHeight, 15000);
        QVERIFY(secondLaunch({QStringLiteral("--toggle")}));
        QTRY_VERIFY_WITH_TIMEOUT(panelHeight() > kRevealedHeight, 15000);
        QVERIFY(secondLaunch({QStringLiteral("--toggle")}));
        QTRY_VERIFY_WITH_TIMEOUT(panelHeight() < kRevealedHeight, 15000);
    }

    // Another client copies while Zarn+ has no keyboard focus at all: the compositor's data control
    // reports the new selection, and the text lands in the history that the application keeps.
    void aTextCopiedByAnotherClientReachesTheHistory()
    {
        const QString text = QStringLiteral("Copié dans un autre client Wayland");
        QProcess copy;
        copy.setProcessEnvironment(environment());
        copy.start(QStringLiteral("wl-copy"), {QStringLiteral("--foreground"), text});
        QVERIFY2(copy.waitForStarted(5000), qPrintable(copy.errorString()));
        const auto guard = qScopeGuard([&copy] { stopProcess(copy); });
        QFile history(m_home.filePath(QStringLiteral("data/Zarn+/clipboard.json")));
        const auto holds = [&] {
            if (!history.open(QIODevice::ReadOnly))
                return false;
            const bool found = QString::fromUtf8(history.readAll()).contains(text);
            history.close();
            return found;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(holds(), m_said.constData(), 20000);
    }
};

QTEST_GUILESS_MAIN(TestWaylandSession)
#include "tst_waylandsession.moc"
