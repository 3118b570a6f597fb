#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

namespace zarn {

// How a call to a player ended. Not running covers a name nobody owns and a call left unanswered
// (the player may have quit; the caller checks); denied is the bus's own refusal; anything else (a
// player's error, a malformed answer) is a failure.
enum class MprisError { NotRunning, Denied, Failed };

// The players' properties of one interface, or why they could not be read.
struct MprisProperties {
    std::optional<MprisError> error;
    QVariantMap values;
};

// The media players of the session bus: every "org.mpris.MediaPlayer2.*" name, their properties,
// their methods and their change signals. Reading is asynchronous and never blocks the main
// thread; the calls that send (`call`, `send`, `setProperty`) may be made from any thread.
class MprisPlayers : public QObject {
    Q_OBJECT
public:
    static inline const QString kPrefix = QStringLiteral("org.mpris.MediaPlayer2.");
    static inline const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
    static inline const QString kRootInterface = QStringLiteral("org.mpris.MediaPlayer2");
    static inline const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
    // How long a read waits for its answer, and a command for its reply when it waits at all.
    static constexpr int kReadTimeoutMs = 2000;
    static constexpr int kCommandTimeoutMs = 1000;

    explicit MprisPlayers(QDBusConnection connection, QObject* parent = nullptr);

    QDBusConnection connection() const { return m_connection; }

    // The players' bus names, sorted; empty when the bus can't be asked.
    QCoro::Task<QStringList> playerNames();
    // Whether someone owns the name now; false when the bus can't be asked.
    QCoro::Task<bool> hasOwner(const QString& service);
    // Properties.GetAll of one interface of the player, waiting at most kReadTimeoutMs.
    QCoro::Task<MprisProperties> properties(const QString& service, const QString& interface);

    // Any thread, with any connection. Calls a method and waits for the reply at most
    // kCommandTimeoutMs; the reply and any error are dropped.
    static void call(QDBusConnection connection, const QString& service, const QString& interface,
                     const QString& method, const QVariantList& arguments = {});
    // Any thread. Sends a method call that expects no reply.
    static void send(QDBusConnection connection, const QString& service, const QString& interface,
                     const QString& method, const QVariantList& arguments = {});
    // Any thread. Properties.Set of a player property, waiting for the reply as `call` does.
    static void setProperty(QDBusConnection connection, const QString& service, const QString& interface,
                            const QString& name, const QVariant& value);

    // Maps a D-Bus error name to how a read failed.
    static MprisError errorOf(const QString& dbusErrorName);

signals:
    // A player's properties changed, or its name appeared or vanished. The name is the
    // well-known one ("org.mpris.MediaPlayer2.spotify").
    void playerChanged(const QString& service);

private slots:
    void propertiesChanged(const QDBusMessage& message);
    void nameOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner);

private:
    QCoro::Task<> learnOwners();
    // A failure is logged when it starts and its end when it ends, not at every read: the music
    // card reads every 0.9 s. True when the state changed. The bus's own listing is "".
    bool startsFailing(const QString& what);
    bool endsFailing(const QString& what);

    QDBusConnection m_connection;
    // Unique connection name → the players' well-known names it owns.
    QHash<QString, QStringList> m_owners;
    // What is failing now: bus names whose reads fail, and "" for the bus's listing.
    QSet<QString> m_failing;
};

} // namespace zarn
