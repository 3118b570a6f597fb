#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace zarn {

// Calls of the desktop portal (org.freedesktop.portal.Desktop) whose answer comes later: the call
// returns a Request object's path, and the results arrive in that object's Response signal with a
// code (0 done, 1 cancelled by the user, 2 ended otherwise). Main thread only.
class PortalRequests final : public QObject {
    Q_OBJECT
public:
    static const QString kService;
    static const QString kPath;
    // The code given when the call itself failed or the request was dropped; `results` then hold
    // "error" (a sentence) and "errorName" (the D-Bus error's name, when there was one).
    static constexpr uint kEnded = 2;

    using Answered = std::function<void(uint code, const QVariantMap& results)>;

    explicit PortalRequests(QDBusConnection bus, QObject* parent = nullptr);
    ~PortalRequests() override;

    QDBusConnection& bus() { return m_bus; }
    // A token for the next request ("zarnplus1", "zarnplus2", …), unique on this connection.
    QString nextToken();
    // Calls `method` of the portal's `interface`; `answered` runs once, with the Response's code and
    // results, or with kEnded when the call failed.
    void call(const QString& interface, const QString& method, const QList<QVariant>& arguments,
              const QString& token, Answered answered);
    // Ends every request still waiting, each answered with kEnded and `why` (the portal went away:
    // its answers will never come).
    void dropAll(const QString& why);
    bool isWaiting() const { return !m_pending.isEmpty(); }

    // What the portal says of one of its interfaces: its version, or the D-Bus error's name when it
    // gave none.
    using Probed = std::function<void(std::optional<uint> version, const QString& errorName)>;
    // Asks the portal for an interface's version; `probed` runs once with the answer, within 10 s,
    // unless a later question was asked meanwhile.
    void probeVersion(const QString& interface, QObject* context, Probed probed);
    // Calls `cameOrWent` whenever the portal comes or goes, once the requests a portal gone will
    // never answer are ended.
    void watchPortal(std::function<void()> cameOrWent);
    // Whether an error's name says that no portal is on the bus.
    static bool nobodyAnswers(const QString& errorName);
    // Whether an error's name says that the portal lacks the interface or the method.
    static bool notOffered(const QString& errorName);

private slots:
    void onResponse(const QDBusMessage& message);

private:
    void stopListening(const QString& path);

    QDBusConnection m_bus;
    int m_tokens = 0;
    int m_probes = 0;
    QDBusServiceWatcher* m_watcher = nullptr;
    QHash<QString, Answered> m_pending;
};

} // namespace zarn
