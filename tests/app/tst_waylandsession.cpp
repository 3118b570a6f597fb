// The application's binary in a Wayland session, on a headless sway of the test's own: the pointer
// pushed against the bottom edge slides the panel out on the compositor's overlay layer, leaving
// hides it, a second launch with --toggle shows and hides it, clicks reach the panel's scene (the
// way on without an account, then a home card that opens its page), and a text another client
// copies reaches the clipboard history while the one there before the launch does not; a jump off
// the edge's strip and a move out of it are no push, a pointer unplugged and plugged in again still
// pushes; the status menu moves the panel to the top edge and quits, and the application ends well.
#include "platform/tray/StatusNotifierItem.h"
#include "support/HeadlessSway.h"
#include "support/PrivateSession.h"
#include "support/StatusWatcher.h"
#include "support/Screenshots.h"
#include "support/Slowdown.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>
#include <utility>

using namespace zarn;
using namespace zarn::test;

namespace {

// The id of the menu entry with this label anywhere in the menu's layout; -1 when there is none.
int entryId(const QDBusArgument& layout, const QString& label)
{
    int found = -1;
    int id = 0;
    QVariantMap properties;
    layout.beginStructure();
    layout >> id >> properties;
    if (properties.value(QStringLiteral("label")).toString().remove(u'_') == label)
        found = id;
    layout.beginArray();
    while (!layout.atEnd()) {
        QDBusVariant child;
        layout >> child;
        const int inChild = entryId(child.variant().value<QDBusArgument>(), label);
        if (found < 0)
            found = inChild;
    }
    layout.endArray();
    layout.endStructure();
    return found;
}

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

    std::unique_ptr<HeadlessSway> m_sway;
    std::unique_ptr<PrivateSession> m_bus;
    StatusWatcher m_watcher;
    QProcess m_copiedBefore;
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
        environment.insert("QT_LOGGING_RULES", "zarn.app.info=true;zarn.panel.info=true");
        return environment;
    }

    bool said(const char* line) { return (m_said += m_app.readAllStandardError()).contains(line); }

    // What another client pastes now.
    QByteArray pasted() const
    {
        QProcess paste;
        paste.setProcessEnvironment(environment());
        paste.start(QStringLiteral("wl-paste"), {QStringLiteral("--no-newline")});
        if (!paste.waitForFinished(10000)) {
            stopProcess(paste);
            return {};
        }
        return paste.readAllStandardOutput();
    }

    int panelHeight() const { return heightAtBottomEdge(m_sway->picture()); }

    // A key of the settings file, as it is on disk.
    QString storedSetting(const QString& key) const
    {
        QFile file(m_home.filePath(QStringLiteral("config/Zarn+/Zarn+.json")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object().value(key).toString();
    }

    // What find sees in the pictures of the output, taken one after the other until it sees
    // something or the time is up: none then. A picture takes a while, so the time is the clock's.
    template <typename Find>
    auto seen(Find find, int milliseconds) const
    {
        const QDeadlineTimer deadline(milliseconds);
        for (;;) {
            auto found = find(m_sway->picture());
            if (found || deadline.hasExpired())
                return found;
            QTest::qWait(50);
        }
    }

    // The pointer reaches the bottom edge, then the mouse keeps pushing down against it: only the
    // device's movement says so, the pointer itself no longer moves.
    void pushAgainstTheBottomEdge()
    {
        const QSize size = m_sway->size();
        QVERIFY(m_sway->pointerTo({size.width() / 2, size.height() - 3}));
        for (int i = 0; i < 6; ++i)
            QVERIFY(m_sway->pointerMoveBy({0, 4}));
    }

    // A second launch of the binary, as a compositor's key binding runs it.
    // Starts a second copy, which hands its arguments to the running one and ends; an empty text
    // when it ended well, else what went wrong and what it wrote.
    QString secondLaunch(const QStringList& arguments)
    {
        QProcess second;
        QProcessEnvironment environment = this->environment();
        // Sanitized, the leak checker counts what Qt's Wayland plugin leaves bound at exit, which
        // only whole stacks tell from ours (the common suppressions name the plugin). A copy that
        // only hands over its arguments can afford them.
        if (environment.contains(QStringLiteral("ASAN_OPTIONS")))
            environment.insert(QStringLiteral("ASAN_OPTIONS"),
                               environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":fast_unwind_on_malloc=0"));
        second.setProcessEnvironment(environment);
        second.setProcessChannelMode(QProcess::MergedChannels);
        second.start(qEnvironmentVariable("ZARN_BINARY_DIR") + QStringLiteral("/bin/zarnplus"), arguments);
        if (!second.waitForFinished(20000 * kSlower))
            return QStringLiteral("the second copy did not end: ") + QString::fromLocal8Bit(second.readAll().right(4000));
        if (second.exitStatus() != QProcess::NormalExit || second.exitCode() != 0)
            return QStringLiteral("the second copy ended with status %1: ").arg(second.exitCode())
                   + QString::fromLocal8Bit(second.readAll().right(4000));
        return {};
    }

    // Chooses the status menu's entry of this label as the bar does when it is clicked; an empty
    // text when it went, else what went wrong.
    QString choose(const QString& label)
    {
        if (m_watcher.registered.isEmpty())
            return QStringLiteral("no status item was registered");
        QDBusConnection bus = QDBusConnection::connectToBus(m_bus->address(), QStringLiteral("wayland-bar"));
        QDBusMessage call = QDBusMessage::createMethodCall(m_watcher.registered.first(), StatusNotifierItem::kMenuPath,
                                                           QStringLiteral("com.canonical.dbusmenu"),
                                                           QStringLiteral("GetLayout"));
        call.setArguments({0, -1, QStringList()});
        const QDBusMessage layout = bus.call(call, QDBus::Block, 5000);
        if (layout.type() != QDBusMessage::ReplyMessage)
            return QStringLiteral("no menu layout: ") + layout.errorMessage();
        const int id = entryId(layout.arguments().value(1).value<QDBusArgument>(), label);
        if (id <= 0)
            return QStringLiteral("no entry ") + label;
        QDBusMessage event = QDBusMessage::createMethodCall(m_watcher.registered.first(), StatusNotifierItem::kMenuPath,
                                                            QStringLiteral("com.canonical.dbusmenu"),
                                                            QStringLiteral("Event"));
        event.setArguments({id, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u});
        const QDBusMessage reply = bus.call(event, QDBus::Block, 5000);
        return reply.type() == QDBusMessage::ReplyMessage ? QString() : QStringLiteral("no answer: ") + reply.errorMessage();
    }

    // Whether the panel stays hidden for a while.
    bool staysHidden(int milliseconds)
    {
        const QDeadlineTimer deadline(milliseconds);
        while (!deadline.hasExpired()) {
            if (panelHeight() >= kRevealedHeight)
                return false;
            QTest::qWait(50);
        }
        return true;
    }

    void keepPicture(const QString& name)
    {
        const QString folder = screenshotFolder();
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
        // The bar, whose menu the status item exports.
        QDBusConnection bar = QDBusConnection::connectToBus(m_bus->address(), QStringLiteral("wayland-bar"));
        QVERIFY(bar.registerObject(StatusNotifierItem::kWatcherPath, &m_watcher,
                                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
        QVERIFY(bar.registerService(StatusNotifierItem::kWatcherService));
        // What another client copied before the launch, still on the clipboard.
        m_copiedBefore.setProcessEnvironment(environment());
        m_copiedBefore.start(QStringLiteral("wl-copy"), {QStringLiteral("--foreground"), QStringLiteral("Copié avant le lancement")});
        QVERIFY2(m_copiedBefore.waitForStarted(5000), qPrintable(m_copiedBefore.errorString()));
        QTRY_COMPARE_WITH_TIMEOUT(pasted(), QByteArray("Copié avant le lancement"), 10000);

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
        stopProcess(m_copiedBefore);
        if (m_app.state() != QProcess::NotRunning) {
            const QString ended = stopApplication(m_app);
            QVERIFY2(ended.isEmpty(), qPrintable(ended + u'\n' + QString::fromLocal8Bit(m_said + m_app.readAllStandardError())));
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("wayland-bar"));
    }

    void thePushAgainstTheBottomEdgeRevealsThePanel()
    {
        pushAgainstTheBottomEdge();
        QTRY_VERIFY2_WITH_TIMEOUT(panelHeight() > kRevealedHeight, m_said.constData(), 15000);
        // Once its motion has come to rest, for people to look at: two pictures in a row agree.
        int lastHeight = -1;
        const auto atRest = [&lastHeight](const QImage& picture) {
            const int height = heightAtBottomEdge(picture);
            return std::exchange(lastHeight, height) == height;
        };
        QVERIFY(seen(atRest, 15000));
        keepPicture(QStringLiteral("revealed"));
        // Drawn in software without a graphics device: the GL stack never loads. Set up and
        // failed on this machine, it used to stay mapped, some 50 MB.
        QFile maps(QStringLiteral("/proc/%1/maps").arg(m_app.processId()));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        QVERIFY2(!mapped.contains("libLLVM") && !mapped.contains("libEGL_mesa"), "the GL stack is loaded");
        QVERIFY2(said("the panel draws with Qt Quick's software renderer"), m_said.constData());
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
        const QString shown = secondLaunch({QStringLiteral("--toggle")});
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
        QTRY_VERIFY_WITH_TIMEOUT(panelHeight() > kRevealedHeight, 15000);
        const QString hidden = secondLaunch({QStringLiteral("--toggle")});
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
        QTRY_VERIFY_WITH_TIMEOUT(panelHeight() < kRevealedHeight, 15000);
    }

    // A click goes through the compositor to the panel's scene: "Utiliser Zarn+ sans compte" on the
    // sign-in view (the account service can't be reached: the build names none) lets the home in,
    // then a click on a card opens its page, which the settings file remembers.
    // Clicks go through the compositor to the panel's scene: "Utiliser Zarn+ sans compte" on the
    // sign-in view (the build names no account service, so it can't be reached) lets the home in,
    // then a click on the clipboard's card opens its page, which the settings file remembers.
    void aClickOnACardOpensItsPage()
    {
        QTRY_VERIFY_WITH_TIMEOUT(panelHeight() < kRevealedHeight, 15000);
        pushAgainstTheBottomEdge();
        const std::optional<QPoint> button = seen(withoutAccountButton, 15000);
        keepPicture(QStringLiteral("sign-in"));
        QVERIFY2(button, "the revealed panel shows no sign-in view");
        QVERIFY(m_sway->pointerTo(*button));
        QVERIFY(m_sway->click());
        const std::optional<QPoint> card = seen(clipboardCard, 15000);
        keepPicture(QStringLiteral("home"));
        QVERIFY2(card, "the click on the way on without an account did not let the home in");
        QVERIFY(m_sway->pointerTo(*card));
        QVERIFY(m_sway->click());
        QTRY_COMPARE_WITH_TIMEOUT(storedSetting(QStringLiteral("panel.lastModule")), QStringLiteral("clipboard"), 15000);
        keepPicture(QStringLiteral("clipboard-page"));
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
        // What was there before the launch is no copy of the user's: it used to be recorded too.
        QVERIFY(history.open(QIODevice::ReadOnly));
        QVERIFY(!QString::fromUtf8(history.readAll()).contains(QStringLiteral("Copié avant le lancement")));
    }

    // The pointer jumps off the edge's strip (a warp, a tablet, a touch) while the push reveals the
    // panel: nobody tells where it went, and it counts as gone. The strip used to place it 24 px
    // above the edge, inside the panel, which stayed out for good.
    void aJumpOffTheStripHidesThePanel()
    {
        QTRY_VERIFY_WITH_TIMEOUT(panelHeight() < kRevealedHeight, 15000);
        pushAgainstTheBottomEdge();
        QTRY_VERIFY2_WITH_TIMEOUT(panelHeight() > kRevealedHeight, m_said.constData(), 15000);
        QVERIFY(m_sway->pointerTo({m_sway->size().width() / 2, 40}));
        QTRY_VERIFY2_WITH_TIMEOUT(panelHeight() < kRevealedHeight, m_said.constData(), 15000);
    }

    // From the strip, one move of 20 px up and away: no push. It used to be judged in the strip,
    // as a push of 20 px, and the panel flashed open.
    void aMoveOutOfTheStripNeverRevealsThePanel()
    {
        QTRY_VERIFY_WITH_TIMEOUT(panelHeight() < kRevealedHeight, 15000);
        const QSize size = m_sway->size();
        QVERIFY(m_sway->pointerTo({size.width() / 2, 200}));
        QTest::qWait(300);
        QVERIFY(m_sway->pointerTo({size.width() / 2, size.height() - 3}));
        QTest::qWait(300);
        QVERIFY(m_sway->pointerMoveBy({0, -20}));
        QVERIFY(staysHidden(1500));
    }

    // The mouse unplugged and plugged in again: the push still reveals the panel. The old pointer
    // used to be kept, and the edge stayed dead until a restart.
    void aPointerThatCameBackStillPushes()
    {
        QTRY_VERIFY_WITH_TIMEOUT(panelHeight() < kRevealedHeight, 15000);
        QVERIFY(m_sway->removePointer());
        QTest::qWait(300);
        pushAgainstTheBottomEdge();
        QTRY_VERIFY2_WITH_TIMEOUT(panelHeight() > kRevealedHeight, m_said.constData(), 15000);
        QVERIFY(m_sway->pointerTo({m_sway->size().width() / 2, 40}));
        QTRY_VERIFY_WITH_TIMEOUT(panelHeight() < kRevealedHeight, 15000);
    }

    // The menu's Position → En haut moves the panel to the top edge: the panel's window is made
    // anew there, and the old one's end used to crash the application.
    void theMenuMovesThePanelToTheTopEdge()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!m_watcher.registered.isEmpty(), 10000);
        const QString chosen = choose(QStringLiteral("En haut"));
        QVERIFY2(chosen.isEmpty(), qPrintable(chosen));
        QTRY_COMPARE_WITH_TIMEOUT(storedSetting(QStringLiteral("panel.edge")), QStringLiteral("top"), 10000);
        // Its toggle shows it at the top now, and the application is still there.
        const QString shown = secondLaunch({QStringLiteral("--toggle")});
        QVERIFY2(shown.isEmpty(), qPrintable(shown + QString::fromLocal8Bit(m_said)));
        QTRY_VERIFY_WITH_TIMEOUT(m_sway->picture().pixel(m_sway->size().width() / 2, 100)
                                     != m_sway->picture().pixel(0, 0),
                                 15000);
        keepPicture(QStringLiteral("top-edge"));
        const QString back = choose(QStringLiteral("En bas"));
        QVERIFY2(back.isEmpty(), qPrintable(back));
        QTRY_COMPARE_WITH_TIMEOUT(storedSetting(QStringLiteral("panel.edge")), QStringLiteral("bottom"), 10000);
        QTest::qWait(500);
        QVERIFY2(m_app.state() == QProcess::Running, qPrintable(applicationEnding(m_app) + QString::fromLocal8Bit(m_said)));
    }

    // Quitting from the menu ends the application well, everything written. The panel's window
    // used to crash it on the way out, after everything was written.
    void quittingFromTheMenuEndsWell()
    {
        // The application may be gone before its answer to the bar leaves.
        const QString chosen = choose(QStringLiteral("Quitter Zarn+"));
        QVERIFY2(m_app.waitForFinished(20000 * kSlower), qPrintable(chosen));
        const QString ended = applicationEnding(m_app);
        QVERIFY2(ended.isEmpty(), qPrintable(ended + u'\n' + QString::fromLocal8Bit(m_said + m_app.readAllStandardError())));
        QVERIFY2(said("terminated: everything written"), m_said.constData());
    }
};

QTEST_GUILESS_MAIN(TestWaylandSession)
#include "tst_waylandsession.moc"
