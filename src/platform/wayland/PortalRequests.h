#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>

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

private slots:
    void onResponse(const QDBusMessage& message);

private:
    void stopListening(const QString& path);

    QDBusConnection m_bus;
    int m_tokens = 0;
    QHash<QString, Answered> m_pending;
};

} // namespace zarn
