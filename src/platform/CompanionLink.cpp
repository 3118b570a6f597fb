#include "platform/CompanionLink.h"

#include "platform/DesktopEntryLauncher.h"
#include "platform/Logging.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>

namespace zarn {

namespace {

// "com.skyloom.app.changed" → ("com.skyloom.app", "changed"); none without a dot.
std::optional<std::pair<QString, QString>> splitNotification(const QString& notification)
{
    const qsizetype dot = notification.lastIndexOf(u'.');
    if (dot <= 0 || dot == notification.size() - 1)
        return std::nullopt;
    return std::pair(notification.left(dot), notification.mid(dot + 1));
}

} // namespace

BusCompanionLink::BusCompanionLink(QDBusConnection connection, const QString& identifier, QObject* parent)
    : QObject(parent), m_connection(std::move(connection)), m_identifier(identifier)
{
    if (!m_connection.isConnected()) {
        qCDebug(lcPlatform) << "no session bus: the companion" << identifier << "counts as not running";
        return;
    }
    m_watcher = new QDBusServiceWatcher(identifier, m_connection, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &BusCompanionLink::ownerChanged);
    // One question when made; the watcher follows every change after it.
    if (QDBusConnectionInterface* bus = m_connection.interface())
        m_running = bus->isServiceRegistered(identifier).value();
}

BusCompanionLink::~BusCompanionLink()
{
    for (auto it = m_observers.begin(); it != m_observers.end();) {
        const Token token = it->first;
        ++it;
        removeObserver(token);
    }
}

QString BusCompanionLink::pathOf(const QString& domain)
{
    return u'/' + QString(domain).replace(u'.', u'/');
}

bool BusCompanionLink::launch()
{
    const std::optional<QString> entry = desktopEntries::find({m_identifier});
    if (!entry)
        return false;
    if (!desktopEntries::launch(*entry)) {
        qCWarning(lcPlatform) << "the companion's entry" << *entry << "did not start";
        return false;
    }
    return true;
}

void BusCompanionLink::post(const QString& notification)
{
    const auto parts = splitNotification(notification);
    if (!parts || !m_connection.isConnected())
        return;
    const QDBusMessage signal = QDBusMessage::createSignal(pathOf(parts->first), parts->first, parts->second);
    if (!m_connection.send(signal))
        qCWarning(lcPlatform) << "notification" << notification << "could not be sent:" << m_connection.lastError().message();
}

int BusCompanionLink::subscriptions(const QString& domain, const QString& name) const
{
    int count = 0;
    for (const auto& [token, observer] : m_observers)
        count += observer.kind == Observer::Kind::Notification && observer.domain == domain && observer.name == name;
    return count;
}

void BusCompanionLink::subscribe(const QString& domain, const QString& name, bool on)
{
    if (!m_connection.isConnected())
        return;
    // Any sender: the companion posts from whatever connection it has.
    if (on)
        m_connection.connect(QString(), pathOf(domain), domain, name, this, SLOT(signalArrived(QDBusMessage)));
    else
        m_connection.disconnect(QString(), pathOf(domain), domain, name, this, SLOT(signalArrived(QDBusMessage)));
}

CompanionLink::Token BusCompanionLink::observe(const QString& notification, std::function<void()> handler)
{
    const auto parts = splitNotification(notification);
    const Token token = m_nextToken++;
    Observer observer{Observer::Kind::Notification, parts ? parts->first : QString(), parts ? parts->second : QString(),
                      std::move(handler), {}};
    if (parts && subscriptions(observer.domain, observer.name) == 0)
        subscribe(observer.domain, observer.name, true);
    m_observers.emplace(token, std::move(observer));
    return token;
}

CompanionLink::Token BusCompanionLink::observeLaunches(NameHandler handler)
{
    const Token token = m_nextToken++;
    m_observers.emplace(token, Observer{Observer::Kind::Launch, {}, {}, {}, std::move(handler)});
    return token;
}

CompanionLink::Token BusCompanionLink::observeTerminations(NameHandler handler)
{
    const Token token = m_nextToken++;
    m_observers.emplace(token, Observer{Observer::Kind::Termination, {}, {}, {}, std::move(handler)});
    return token;
}

void BusCompanionLink::removeObserver(Token token)
{
    const auto it = m_observers.find(token);
    if (it == m_observers.end())
        return;
    const Observer observer = std::move(it->second);
    m_observers.erase(it);
    if (observer.kind == Observer::Kind::Notification && !observer.domain.isEmpty()
        && subscriptions(observer.domain, observer.name) == 0)
        subscribe(observer.domain, observer.name, false);
}

void BusCompanionLink::ownerChanged(const QString& name, const QString&, const QString& newOwner)
{
    m_running = !newOwner.isEmpty();
    const auto kind = m_running ? Observer::Kind::Launch : Observer::Kind::Termination;
    // A handler may remove observers: run over a copy.
    QList<NameHandler> handlers;
    for (const auto& [token, observer] : m_observers) {
        if (observer.kind == kind && observer.nameHandler)
            handlers.append(observer.nameHandler);
    }
    for (const NameHandler& handler : handlers)
        handler(name);
}

void BusCompanionLink::signalArrived(const QDBusMessage& message)
{
    QList<std::function<void()>> handlers;
    for (const auto& [token, observer] : m_observers) {
        if (observer.kind == Observer::Kind::Notification && observer.domain == message.interface()
            && observer.name == message.member() && observer.handler)
            handlers.append(observer.handler);
    }
    for (const auto& handler : handlers)
        handler();
}

} // namespace zarn
