#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <functional>
#include <map>

class QDBusServiceWatcher;

namespace zarn {

// Another desktop application known by its reverse-DNS identifier ("com.skyloom.app"), as far as a
// companion needs it: whether it runs, opening it, the notifications the two post to each other,
// and its launches and terminations. Observers are tokens that stay until removed.
class CompanionLink {
public:
    using Token = quint64;
    using NameHandler = std::function<void(const QString& identifier)>;

    virtual ~CompanionLink() = default;

    virtual QString identifier() const = 0;
    // Whether a process of the application runs now.
    virtual bool isRunning() const = 0;
    // Opens the application, not waiting for it to start; false when the desktop has no entry for
    // it or its command won't start.
    virtual bool launch() = 0;
    // Posts the notification "<domain>.<name>" ("com.skyloom.app.apply"), without arguments.
    virtual void post(const QString& notification) = 0;
    // Runs handler on the main thread for every such notification, whoever posts it.
    virtual Token observe(const QString& notification, std::function<void()> handler) = 0;
    // Runs handler with the application's identifier when one starts, or when one ends.
    virtual Token observeLaunches(NameHandler handler) = 0;
    virtual Token observeTerminations(NameHandler handler) = 0;
    virtual void removeObserver(Token token) = 0;
};

// The link over the session bus: the application runs while it owns the bus name of its identifier
// (launches and terminations come from the bus's owner changes); a notification "<domain>.<name>" is
// the signal <name> of interface <domain> on the path made of the domain ("/com/skyloom/app"); the
// application is opened from its desktop entry "<identifier>.desktop", the Exec line's field codes
// removed, detached from this process.
class BusCompanionLink final : public QObject, public CompanionLink {
    Q_OBJECT
public:
    BusCompanionLink(QDBusConnection connection, const QString& identifier, QObject* parent = nullptr);
    ~BusCompanionLink() override;

    QString identifier() const override { return m_identifier; }
    bool isRunning() const override { return m_running; }
    bool launch() override;
    void post(const QString& notification) override;
    Token observe(const QString& notification, std::function<void()> handler) override;
    Token observeLaunches(NameHandler handler) override;
    Token observeTerminations(NameHandler handler) override;
    void removeObserver(Token token) override;

    // The object path of a domain: "com.skyloom.app" → "/com/skyloom/app".
    static QString pathOf(const QString& domain);

private slots:
    void ownerChanged(const QString& name, const QString& oldOwner, const QString& newOwner);
    void signalArrived(const QDBusMessage& message);

private:
    struct Observer {
        enum class Kind { Notification, Launch, Termination } kind;
        QString domain;
        QString name;
        std::function<void()> handler;
        NameHandler nameHandler;
    };
    void subscribe(const QString& domain, const QString& name, bool on);
    int subscriptions(const QString& domain, const QString& name) const;

    QDBusConnection m_connection;
    QString m_identifier;
    QDBusServiceWatcher* m_watcher = nullptr;
    bool m_running = false;
    Token m_nextToken = 1;
    std::map<Token, Observer> m_observers;
};

} // namespace zarn
