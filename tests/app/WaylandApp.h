#pragma once

// The application's binary in a Wayland session of the test's own: a headless sway, a private bus
// with a bar's StatusNotifierWatcher on it, private folders, and the copy launched there, with what
// a person sees of it (pictures of the output) and the ways they reach it (the pointer, a second
// launch, the bar's menu).
#include "platform/tray/StatusNotifierItem.h"
#include "support/HeadlessSway.h"
#include "support/PrivateSession.h"
#include "support/Screenshots.h"
#include "support/Slowdown.h"
#include "support/StatusWatcher.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace zarn::test {

class WaylandApp {
public:
    // The panel, revealed, is far taller than anything the edge shows while it is hidden.
    static constexpr int kRevealedHeight = 150;

    std::unique_ptr<HeadlessSway> sway;
    std::unique_ptr<PrivateSession> bus;
    StatusWatcher watcher;
    QTemporaryDir home;
    QProcess app;
    QByteArray log;

    explicit WaylandApp(QString barName) : m_barName(std::move(barName)) {}
    ~WaylandApp() { QDBusConnection::disconnectFromBus(m_barName); }

    // Makes the session, with `settings` in the settings file (a returning user who goes on without
    // an account when none), and launches the application in it, the pointer in the screen's
    // middle, until its launch has settled. `beforeLaunch` runs once the session is there. An empty
    // text when it went, else what went wrong.
    QString launch(QJsonObject settings = {}, const std::function<QString()>& beforeLaunch = {})
    {
        sway = std::make_unique<HeadlessSway>();
        if (!sway->isValid())
            return sway->errorString();
        bus = std::make_unique<PrivateSession>(PrivateSession::Activation::None);
        if (!bus->isValid())
            return bus->errorString();
        if (!home.isValid())
            return QStringLiteral("no temporary folder");
        for (const char* name : {"home", "config/Zarn+", "data", "cache", "runtime"})
            QDir().mkpath(home.filePath(QString::fromLatin1(name)));
        QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (!settings.contains(QStringLiteral("welcome.shown")))
            settings.insert(QStringLiteral("welcome.shown"), true);
        QFile file(home.filePath(QStringLiteral("config/Zarn+/Zarn+.json")));
        if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(settings).toJson()) < 0)
            return QStringLiteral("the settings file could not be written");
        file.close();
        // The bar, whose menu the status item exports.
        QDBusConnection bar = QDBusConnection::connectToBus(bus->address(), m_barName);
        if (!bar.registerObject(StatusNotifierItem::kWatcherPath, &watcher,
                                QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties)
            || !bar.registerService(StatusNotifierItem::kWatcherService))
            return QStringLiteral("the bar could not take its place on the bus");
        if (beforeLaunch)
            if (QString problem = beforeLaunch(); !problem.isEmpty())
                return problem;
        if (!sway->pointerTo({sway->size().width() / 2, sway->size().height() / 2}))
            return QStringLiteral("the pointer could not be placed");
        // The seat's keyboard, there from before the launch as a person's is.
        if (QString problem = sway->plugKeyboard(); !problem.isEmpty())
            return problem;
        app.setProcessEnvironment(environment());
        app.start(qEnvironmentVariable("ZARN_BINARY_DIR") + QStringLiteral("/bin/zarnplus"));
        if (!app.waitForStarted(10000))
            return app.errorString();
        if (!QTest::qWaitFor([this] { return said("launch settled:") || app.state() == QProcess::NotRunning; },
                             60000 * kSlower)
            || !said("launch settled:"))
            return QStringLiteral("the launch did not settle: ") + QString::fromLocal8Bit(log);
        return {};
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = sway->clientEnvironment();
        environment.insert("HOME", home.filePath(QStringLiteral("home")));
        environment.insert("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")));
        environment.insert("XDG_DATA_HOME", home.filePath(QStringLiteral("data")));
        environment.insert("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")));
        environment.insert("XDG_RUNTIME_DIR", home.filePath(QStringLiteral("runtime")));
        environment.insert("DBUS_SESSION_BUS_ADDRESS", bus->address());
        environment.insert("QT_LOGGING_RULES", "zarn.app.info=true;zarn.panel.info=true;zarn.platform.info=true");
        return environment;
    }

    bool said(const char* line) { return (log += app.readAllStandardError()).contains(line); }
    // What the application wrote so far, for a failure's report.
    QByteArray told() { return log += app.readAllStandardError(); }

    // Ends the application by SIGTERM, as a logout does; an empty text when it ended well, else
    // how it ended and what it wrote.
    QString stop()
    {
        const QString ended = stopApplication(app);
        return ended.isEmpty() ? ended : ended + u'\n' + QString::fromLocal8Bit(told());
    }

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

    int panelHeight() const { return heightAtBottomEdge(sway->picture()); }
    bool panelShown() const { return panelHeight() > kRevealedHeight; }
    bool panelHidden() const
    {
        const int height = panelHeight();
        return height >= 0 && height < kRevealedHeight;
    }
    // Whether the panel stays hidden for a while.
    bool staysHidden(int milliseconds) const
    {
        const QDeadlineTimer deadline(milliseconds);
        while (!deadline.hasExpired()) {
            if (panelHeight() >= kRevealedHeight)
                return false;
            QTest::qWait(50);
        }
        return true;
    }

    // A key of the settings file, as it is on disk.
    QString storedSetting(const QString& key) const
    {
        QFile file(home.filePath(QStringLiteral("config/Zarn+/Zarn+.json")));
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
            auto found = find(sway->picture());
            if (found || deadline.hasExpired())
                return found;
            QTest::qWait(50);
        }
    }

    // A second launch of the binary, as a compositor's key binding runs it: it hands its arguments
    // to the running copy and ends. An empty text when it ended well, else what went wrong and what
    // it wrote.
    QString secondLaunch(const QStringList& arguments) const
    {
        QProcess second;
        second.setProcessEnvironment(environment());
        second.setProcessChannelMode(QProcess::MergedChannels);
        second.start(qEnvironmentVariable("ZARN_BINARY_DIR") + QStringLiteral("/bin/zarnplus"), arguments);
        if (!second.waitForFinished(20000 * kSlower)) {
            stopProcess(second);
            return QStringLiteral("the second copy did not end: ") + QString::fromLocal8Bit(second.readAll().right(4000));
        }
        if (second.exitStatus() != QProcess::NormalExit || second.exitCode() != 0)
            return QStringLiteral("the second copy ended with status %1: ").arg(second.exitCode())
                   + QString::fromLocal8Bit(second.readAll().right(4000));
        return {};
    }

    // Presses and releases these keys (xkb names: "Escape", "Down") on the seat.
    QString pressKeys(const QStringList& keys) const { return sway->pressKeys(keys); }

    // Asks the status item for its menu at a desktop point, as sway's bar does on a click (it draws
    // no menu of its own); an empty text when the item answered.
    QString askForMenu(QPoint at, const QString& method = QStringLiteral("ContextMenu"))
    {
        if (watcher.registered.isEmpty())
            return QStringLiteral("no status item was registered");
        QDBusConnection bar = QDBusConnection::connectToBus(bus->address(), m_barName);
        QDBusMessage call = QDBusMessage::createMethodCall(watcher.registered.first(), StatusNotifierItem::kItemPath,
                                                           StatusNotifierItem::kInterface, method);
        call.setArguments({at.x(), at.y()});
        const QDBusMessage reply = bar.call(call, QDBus::Block, 5000);
        return reply.type() == QDBusMessage::ReplyMessage ? QString() : QStringLiteral("no answer: ") + reply.errorMessage();
    }

    // Whether the status menu's entries carry one of this label.
    bool menuHasEntry(const QString& label)
    {
        const QDBusMessage layout = menuLayout();
        return layout.type() == QDBusMessage::ReplyMessage
            && entryId(layout.arguments().value(1).value<QDBusArgument>(), label) > 0;
    }

    // Chooses the status menu's entry of this label as the bar does when it is clicked; an empty
    // text when it went, else what went wrong.
    QString choose(const QString& label)
    {
        if (watcher.registered.isEmpty())
            return QStringLiteral("no status item was registered");
        QDBusConnection bar = QDBusConnection::connectToBus(bus->address(), m_barName);
        const QDBusMessage layout = menuLayout();
        if (layout.type() != QDBusMessage::ReplyMessage)
            return QStringLiteral("no menu layout: ") + layout.errorMessage();
        const int id = entryId(layout.arguments().value(1).value<QDBusArgument>(), label);
        if (id <= 0)
            return QStringLiteral("no entry ") + label;
        QDBusMessage event = QDBusMessage::createMethodCall(watcher.registered.first(), StatusNotifierItem::kMenuPath,
                                                            QStringLiteral("com.canonical.dbusmenu"),
                                                            QStringLiteral("Event"));
        event.setArguments({id, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u});
        const QDBusMessage reply = bar.call(event, QDBus::Block, 5000);
        return reply.type() == QDBusMessage::ReplyMessage ? QString() : QStringLiteral("no answer: ") + reply.errorMessage();
    }

    bool keepPicture(const QString& name) const
    {
        return sway->picture().save(screenshotFolder() + QStringLiteral("/wayland-") + name + QStringLiteral(".png"));
    }

private:
    // The whole exported menu, as a bar reads it; an error when there is no item.
    QDBusMessage menuLayout()
    {
        if (watcher.registered.isEmpty())
            return QDBusMessage::createError(QDBusError::ServiceUnknown, QStringLiteral("no status item was registered"));
        QDBusConnection bar = QDBusConnection::connectToBus(bus->address(), m_barName);
        QDBusMessage call = QDBusMessage::createMethodCall(watcher.registered.first(), StatusNotifierItem::kMenuPath,
                                                           QStringLiteral("com.canonical.dbusmenu"),
                                                           QStringLiteral("GetLayout"));
        call.setArguments({0, -1, QStringList()});
        return bar.call(call, QDBus::Block, 5000);
    }

    // The id of the menu entry with this label anywhere in the menu's layout; -1 when there is none.
    static int entryId(const QDBusArgument& layout, const QString& label)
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

    QString m_barName;
};

} // namespace zarn::test
