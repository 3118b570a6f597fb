#pragma once

#include "platform/tray/TrayIcon.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QList>
#include <QVariantMap>

#include <functional>

namespace zarn {

// The answer to an org.freedesktop.DBus.Properties call on an object whose properties are fixed
// values of one interface: Get and GetAll read them, Set is refused, anything else is an error.
QDBusMessage readOnlyProperties(
    const QDBusMessage& call, const QString& interface, const QVariantMap& values);

// Answers a call to one of our virtual objects, whose own interface is `interface`, and sends the
// reply: introspection is left to the bus library (false), the properties interface goes to
// `properties`, the object's interface (or none named) to `call`, and any other interface is
// unknown. The reply is built whole before it is sent: a slot the call runs may delete the object.
bool answerObjectCall(const QDBusMessage& message, const QDBusConnection& connection, const QString& interface,
                      const std::function<QDBusMessage()>& properties, const std::function<QDBusMessage()>& call);

// A tray menu published as com.canonical.dbusmenu at one object path, for the tray host to draw:
// the host reads the layout and the entries' properties, and sends back the clicks. Entries are
// numbered 1…N in pre-order of the current menu, 0 being the root; a new menu renumbers them and
// bumps the revision, and the host then reads the layout again.
//
// Everything the host sends is checked here (argument types, ids): a bad call answers a D-Bus error
// and changes nothing.
class DBusMenuExporter final : public QDBusVirtualObject {
    Q_OBJECT
public:
    static inline const QString kInterface = QStringLiteral("com.canonical.dbusmenu");

    explicit DBusMenuExporter(QObject* parent = nullptr);
    ~DBusMenuExporter() override;

    // Registers the object at the path on the connection; false when the path is taken or the
    // connection is closed.
    bool publish(const QDBusConnection& connection, const QString& path);
    void withdraw();
    bool isPublished() const { return !m_path.isEmpty(); }

    // Replaces the menu; a different one bumps the revision and tells the host. An equal menu
    // changes nothing.
    void setMenu(const QList<TrayMenuItem>& items);
    const QList<TrayMenuItem>& menu() const { return m_items; }
    uint revision() const { return m_revision; }

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

signals:
    // An enabled entry without children was clicked, named by its indexes from the top level down.
    // Emitted once the host has its answer, from the event loop: a slot may replace the menu or
    // drop the icon.
    void triggered(const QList<int>& path);
    // The host is about to open the menu: a setMenu() from a slot shows in it.
    void aboutToShow();

private:
    struct Entry {
        QVariantMap properties;
        QList<int> children;
        QList<int> path;
        // An enabled leaf that is not a separator: a click on it means something.
        bool clickable = false;
    };

    void rebuild();
    // The parent's path comes by value: adding entries moves m_entries, where it lives.
    void addEntries(const QList<TrayMenuItem>& items, int parent, QList<int> parentPath,
        bool branchEnabled);
    bool hasEntry(qint64 id) const { return id >= 0 && id < m_entries.size(); }
    QVariantMap filtered(int id, const QStringList& names) const;
    QVariant layout(int id, int depth, const QStringList& names) const;
    // Acts on one event; false when the id is unknown.
    bool deliverEvent(int id, const QString& eventId);
    // Emits aboutToShow() for the root; whether the layout changed meanwhile.
    bool prepare(int id);

    QDBusMessage getLayout(const QDBusMessage& message);
    QDBusMessage getGroupProperties(const QDBusMessage& message);
    QDBusMessage getProperty(const QDBusMessage& message);
    QDBusMessage eventCall(const QDBusMessage& message);
    QDBusMessage eventGroup(const QDBusMessage& message);
    QDBusMessage aboutToShowCall(const QDBusMessage& message);
    QDBusMessage aboutToShowGroup(const QDBusMessage& message);
    QDBusMessage properties(const QDBusMessage& message);

    QDBusConnection m_connection;
    QString m_path;
    QList<TrayMenuItem> m_items;
    // Index = id; the root first.
    QList<Entry> m_entries;
    uint m_revision = 1;
};

} // namespace zarn
