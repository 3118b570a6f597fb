#include "platform/tray/DBusMenuExporter.h"

#include <QBuffer>
#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QKeySequence>
#include <QPointer>

#include <algorithm>
#include <mutex>

namespace zarn {

// One node of the layout, (ia{sv}av): the children travel as variants of the same structure, which
// is how the protocol nests a tree in a fixed signature.
struct DBusMenuLayoutNode {
    int id = 0;
    QVariantMap properties;
    QVariantList children;
};

// One entry's properties, (ia{sv}).
struct DBusMenuItemProperties {
    int id = 0;
    QVariantMap properties;
};

} // namespace zarn

Q_DECLARE_METATYPE(zarn::DBusMenuLayoutNode)
Q_DECLARE_METATYPE(zarn::DBusMenuItemProperties)

namespace zarn {

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuLayoutNode& node)
{
    argument.beginStructure();
    argument << node.id << node.properties;
    argument.beginArray(QMetaType::fromType<QDBusVariant>());
    for (const QVariant& child : node.children)
        argument << QDBusVariant(child);
    argument.endArray();
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuLayoutNode& node)
{
    argument.beginStructure();
    argument >> node.id >> node.properties;
    node.children.clear();
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        node.children << child.variant();
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItemProperties& item)
{
    argument.beginStructure();
    argument << item.id << item.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItemProperties& item)
{
    argument.beginStructure();
    argument >> item.id >> item.properties;
    argument.endStructure();
    return argument;
}

QDBusMessage readOnlyProperties(
    const QDBusMessage& call, const QString& interface, const QVariantMap& values)
{
    const QString member = call.member();
    const QVariantList arguments = call.arguments();
    // An empty interface name stands for any, as the bus's own convention has it.
    auto unknownInterface
        = [&](const QString& asked) { return !asked.isEmpty() && asked != interface; };
    if (member == QLatin1String("Get") && call.signature() == QLatin1String("ss")) {
        if (unknownInterface(arguments.at(0).toString()))
            return call.createErrorReply(QDBusError::UnknownInterface,
                QStringLiteral("No interface %1 here").arg(arguments.at(0).toString()));
        const QString name = arguments.at(1).toString();
        const auto found = values.constFind(name);
        if (found == values.constEnd())
            return call.createErrorReply(QDBusError::UnknownProperty,
                QStringLiteral("No property %1 in %2").arg(name, interface));
        return call.createReply(QVariant::fromValue(QDBusVariant(*found)));
    }
    if (member == QLatin1String("GetAll") && call.signature() == QLatin1String("s")) {
        if (unknownInterface(arguments.at(0).toString()))
            return call.createErrorReply(QDBusError::UnknownInterface,
                QStringLiteral("No interface %1 here").arg(arguments.at(0).toString()));
        return call.createReply(QVariant(values));
    }
    if (member == QLatin1String("Set") && call.signature() == QLatin1String("ssv"))
        return call.createErrorReply(QDBusError::PropertyReadOnly,
            QStringLiteral("The properties of %1 are read-only").arg(interface));
    return call.createErrorReply(QDBusError::UnknownMethod,
        QStringLiteral("No method %1(%2) in org.freedesktop.DBus.Properties")
            .arg(member, call.signature()));
}

bool answerObjectCall(const QDBusMessage& message, const QDBusConnection& connection, const QString& interface,
                      const std::function<QDBusMessage()>& properties, const std::function<QDBusMessage()>& call)
{
    const QString asked = message.interface();
    // The introspection document, with the standard interfaces and the object's fragment, is the
    // bus library's.
    if (asked == QLatin1String("org.freedesktop.DBus.Introspectable")
        || (asked.isEmpty() && message.member() == QLatin1String("Introspect")))
        return false;
    QDBusMessage reply;
    if (asked == QLatin1String("org.freedesktop.DBus.Properties"))
        reply = properties();
    else if (asked.isEmpty() || asked == interface)
        reply = call();
    else
        reply = message.createErrorReply(QDBusError::UnknownInterface,
                                         QStringLiteral("No interface %1 at %2").arg(asked, message.path()));
    connection.send(reply);
    return true;
}

namespace {

const char kMenuIntrospection[] = R"xml(  <interface name="com.canonical.dbusmenu">
    <property name="Version" type="u" access="read"/>
    <property name="TextDirection" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="IconThemePath" type="as" access="read"/>
    <method name="GetLayout">
      <arg name="parentId" type="i" direction="in"/>
      <arg name="recursionDepth" type="i" direction="in"/>
      <arg name="propertyNames" type="as" direction="in"/>
      <arg name="revision" type="u" direction="out"/>
      <arg name="layout" type="(ia{sv}av)" direction="out"/>
    </method>
    <method name="GetGroupProperties">
      <arg name="ids" type="ai" direction="in"/>
      <arg name="propertyNames" type="as" direction="in"/>
      <arg name="properties" type="a(ia{sv})" direction="out"/>
    </method>
    <method name="GetProperty">
      <arg name="id" type="i" direction="in"/>
      <arg name="name" type="s" direction="in"/>
      <arg name="value" type="v" direction="out"/>
    </method>
    <method name="Event">
      <arg name="id" type="i" direction="in"/>
      <arg name="eventId" type="s" direction="in"/>
      <arg name="data" type="v" direction="in"/>
      <arg name="timestamp" type="u" direction="in"/>
    </method>
    <method name="EventGroup">
      <arg name="events" type="a(isvu)" direction="in"/>
      <arg name="idErrors" type="ai" direction="out"/>
    </method>
    <method name="AboutToShow">
      <arg name="id" type="i" direction="in"/>
      <arg name="needUpdate" type="b" direction="out"/>
    </method>
    <method name="AboutToShowGroup">
      <arg name="ids" type="ai" direction="in"/>
      <arg name="updatesNeeded" type="ai" direction="out"/>
      <arg name="idErrors" type="ai" direction="out"/>
    </method>
    <signal name="ItemsPropertiesUpdated">
      <arg name="updatedProps" type="a(ia{sv})" direction="out"/>
      <arg name="removedProps" type="a(ias)" direction="out"/>
    </signal>
    <signal name="LayoutUpdated">
      <arg name="revision" type="u" direction="out"/>
      <arg name="parent" type="i" direction="out"/>
    </signal>
  </interface>
)xml";

void registerMenuTypes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        qDBusRegisterMetaType<DBusMenuLayoutNode>();
        qDBusRegisterMetaType<DBusMenuItemProperties>();
        qDBusRegisterMetaType<QList<DBusMenuItemProperties>>();
        qDBusRegisterMetaType<QList<QStringList>>();
    });
}

QDBusMessage menuArgumentsError(const QDBusMessage& call, const char* expected)
{
    return call.createErrorReply(QDBusError::InvalidArgs,
        QStringLiteral("%1 takes (%2), not (%3)")
            .arg(call.member(), QLatin1String(expected), call.signature()));
}

QDBusMessage menuUnknownId(const QDBusMessage& call, qint64 id)
{
    return call.createErrorReply(
        QDBusError::InvalidArgs, QStringLiteral("No menu entry has the id %1").arg(id));
}

// dbusmenu reads "_" as the mark of a mnemonic, and "__" as the character itself.
QString menuLabel(const QString& title)
{
    QString label = title;
    return label.replace(QLatin1Char('_'), QLatin1String("__"));
}

// "Ctrl+Shift+Q" → [["Control", "Shift", "q"]]: the modifiers by the names the hosts know, then the
// key. Single characters are lower-case as hosts expect; named keys ("F5", "Return") keep their
// name. Text QKeySequence can't read gives no shortcut at all.
QList<QStringList> menuShortcut(const QString& text)
{
    QList<QStringList> chords;
    const QKeySequence sequence = QKeySequence::fromString(text, QKeySequence::PortableText);
    for (int i = 0; i < sequence.count(); ++i) {
        const QKeyCombination combination = sequence[i];
        const Qt::Key key = combination.key();
        if (key == Qt::Key_unknown || key == 0)
            return {};
        QStringList chord;
        const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
        if (modifiers & Qt::ControlModifier)
            chord << QStringLiteral("Control");
        if (modifiers & Qt::AltModifier)
            chord << QStringLiteral("Alt");
        if (modifiers & Qt::ShiftModifier)
            chord << QStringLiteral("Shift");
        if (modifiers & Qt::MetaModifier)
            chord << QStringLiteral("Super");
        QString name = QKeySequence(key).toString(QKeySequence::PortableText);
        if (name.isEmpty())
            return {};
        if (name.size() == 1)
            name = name.toLower();
        chord << name;
        chords << chord;
    }
    return chords;
}

QVariantMap menuEntryProperties(const TrayMenuItem& item)
{
    QVariantMap properties;
    if (item.kind == TrayMenuItem::Kind::Separator) {
        properties.insert(QStringLiteral("type"), QStringLiteral("separator"));
        return properties;
    }
    properties.insert(QStringLiteral("label"), menuLabel(item.title));
    if (!item.enabled)
        properties.insert(QStringLiteral("enabled"), false);
    if (item.checkable) {
        properties.insert(QStringLiteral("toggle-type"), QStringLiteral("checkmark"));
        properties.insert(QStringLiteral("toggle-state"), item.checked ? 1 : 0);
    }
    if (!item.children.isEmpty())
        properties.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    if (!item.shortcut.isEmpty()) {
        const QList<QStringList> chords = menuShortcut(item.shortcut);
        if (!chords.isEmpty())
            properties.insert(QStringLiteral("shortcut"), QVariant::fromValue(chords));
    }
    if (!item.subtitle.isEmpty())
        properties.insert(QStringLiteral("accessible-desc"), item.subtitle);
    if (!item.icon.isNull()) {
        QByteArray png;
        QBuffer buffer(&png);
        if (buffer.open(QIODevice::WriteOnly) && item.icon.save(&buffer, "PNG"))
            properties.insert(QStringLiteral("icon-data"), png);
    }
    return properties;
}

} // namespace

DBusMenuExporter::DBusMenuExporter(QObject* parent)
    : QDBusVirtualObject(parent)
    , m_connection(QString())
{
    registerMenuTypes();
    rebuild();
}

DBusMenuExporter::~DBusMenuExporter()
{
    withdraw();
}

bool DBusMenuExporter::publish(const QDBusConnection& connection, const QString& path)
{
    withdraw();
    if (!connection.isConnected())
        return false;
    m_connection = connection;
    if (!m_connection.registerVirtualObject(path, this, QDBusConnection::SingleNode))
        return false;
    m_path = path;
    return true;
}

void DBusMenuExporter::withdraw()
{
    if (m_path.isEmpty())
        return;
    m_connection.unregisterObject(m_path);
    m_path.clear();
}

void DBusMenuExporter::setMenu(const QList<TrayMenuItem>& items)
{
    if (items == m_items)
        return;
    m_items = items;
    ++m_revision;
    rebuild();
    if (isPublished()) {
        QDBusMessage signal
            = QDBusMessage::createSignal(m_path, kInterface, QStringLiteral("LayoutUpdated"));
        signal << m_revision << 0;
        m_connection.send(signal);
    }
}

void DBusMenuExporter::rebuild()
{
    m_entries.clear();
    Entry root;
    root.properties.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    m_entries << root;
    addEntries(m_items, 0, {}, true);
}

void DBusMenuExporter::addEntries(
    const QList<TrayMenuItem>& items, int parent, QList<int> parentPath, bool branchEnabled)
{
    for (int index = 0; index < items.size(); ++index) {
        const TrayMenuItem& item = items.at(index);
        const int id = int(m_entries.size());
        Entry entry;
        entry.properties = menuEntryProperties(item);
        entry.path = parentPath;
        entry.path << index;
        const bool separator = item.kind == TrayMenuItem::Kind::Separator;
        // The entries of a disabled submenu can't be chosen, whatever their own state.
        entry.clickable = !separator && branchEnabled && item.enabled && item.children.isEmpty();
        m_entries << entry;
        m_entries[parent].children << id;
        if (!separator && !item.children.isEmpty())
            addEntries(item.children, id, m_entries.at(id).path, branchEnabled && item.enabled);
    }
}

QVariantMap DBusMenuExporter::filtered(int id, const QStringList& names) const
{
    const QVariantMap& properties = m_entries.at(id).properties;
    if (names.isEmpty())
        return properties;
    QVariantMap kept;
    for (const QString& name : names) {
        const auto found = properties.constFind(name);
        if (found != properties.constEnd())
            kept.insert(name, *found);
    }
    return kept;
}

QVariant DBusMenuExporter::layout(int id, int depth, const QStringList& names) const
{
    DBusMenuLayoutNode node;
    node.id = id;
    node.properties = filtered(id, names);
    if (depth != 0) {
        for (int child : m_entries.at(id).children)
            node.children << layout(child, depth < 0 ? depth : depth - 1, names);
    }
    return QVariant::fromValue(node);
}

bool DBusMenuExporter::deliverEvent(int id, const QString& eventId)
{
    if (!hasEntry(id))
        return false;
    const Entry& entry = m_entries.at(id);
    if (eventId == QLatin1String("clicked") && entry.clickable) {
        // From the event loop, once the host has its answer: the slot may replace the menu, hide
        // the icon or delete it.
        QMetaObject::invokeMethod(
            this, [this, path = entry.path] { emit triggered(path); }, Qt::QueuedConnection);
    }
    // "opened", "closed", "hovered" and vendors' own events need nothing from us.
    return true;
}

bool DBusMenuExporter::prepare(int id)
{
    if (id != 0)
        return false;
    const uint before = m_revision;
    QPointer<DBusMenuExporter> self(this);
    emit aboutToShow();
    return self && m_revision != before;
}

QDBusMessage DBusMenuExporter::getLayout(const QDBusMessage& message)
{
    if (message.signature() != QLatin1String("iias"))
        return menuArgumentsError(message, "iias");
    const QVariantList arguments = message.arguments();
    const int parent = arguments.at(0).toInt();
    const int depth = arguments.at(1).toInt();
    if (!hasEntry(parent))
        return menuUnknownId(message, parent);
    if (depth < -1)
        return message.createErrorReply(QDBusError::InvalidArgs,
            QStringLiteral("The recursion depth is -1 (all) or more, not %1").arg(depth));
    return message.createReply({m_revision, layout(parent, depth, arguments.at(2).toStringList())});
}

QDBusMessage DBusMenuExporter::getGroupProperties(const QDBusMessage& message)
{
    if (message.signature() != QLatin1String("aias"))
        return menuArgumentsError(message, "aias");
    const QVariantList arguments = message.arguments();
    QList<int> ids = qdbus_cast<QList<int>>(arguments.at(0));
    if (ids.isEmpty()) {
        for (int id = 0; id < m_entries.size(); ++id)
            ids << id;
    }
    const QStringList names = arguments.at(1).toStringList();
    QList<DBusMenuItemProperties> answer;
    // Ids of an older layout are left out: the host reads the new layout on LayoutUpdated.
    for (int id : std::as_const(ids)) {
        if (hasEntry(id))
            answer << DBusMenuItemProperties{id, filtered(id, names)};
    }
    return message.createReply(QVariant::fromValue(answer));
}

QDBusMessage DBusMenuExporter::getProperty(const QDBusMessage& message)
{
    if (message.signature() != QLatin1String("is"))
        return menuArgumentsError(message, "is");
    const QVariantList arguments = message.arguments();
    const int id = arguments.at(0).toInt();
    const QString name = arguments.at(1).toString();
    if (!hasEntry(id))
        return menuUnknownId(message, id);
    const QVariantMap& properties = m_entries.at(id).properties;
    const auto found = properties.constFind(name);
    if (found == properties.constEnd())
        return message.createErrorReply(QDBusError::InvalidArgs,
            QStringLiteral("The menu entry %1 has no property %2").arg(id).arg(name));
    return message.createReply(QVariant::fromValue(QDBusVariant(*found)));
}

QDBusMessage DBusMenuExporter::eventCall(const QDBusMessage& message)
{
    if (message.signature() != QLatin1String("isvu"))
        return menuArgumentsError(message, "isvu");
    const QVariantList arguments = message.arguments();
    const int id = arguments.at(0).toInt();
    if (!deliverEvent(id, arguments.at(1).toString()))
        return menuUnknownId(message, id);
    return message.createReply();
}

QDBusMessage DBusMenuExporter::eventGroup(const QDBusMessage& message)
{
    if (message.signature() != QLatin1String("a(isvu)"))
        return menuArgumentsError(message, "a(isvu)");
    const QDBusArgument events = message.arguments().at(0).value<QDBusArgument>();
    QList<std::pair<int, QString>> received;
    events.beginArray();
    while (!events.atEnd()) {
        int id = 0;
        QString eventId;
        QDBusVariant data;
        uint timestamp = 0;
        events.beginStructure();
        events >> id >> eventId >> data >> timestamp;
        events.endStructure();
        received.append({id, eventId});
    }
    events.endArray();
    QList<int> notFound;
    for (const auto& [id, eventId] : std::as_const(received)) {
        if (!deliverEvent(id, eventId))
            notFound << id;
    }
    return message.createReply(QVariant::fromValue(notFound));
}

QDBusMessage DBusMenuExporter::aboutToShowCall(const QDBusMessage& message)
{
    if (message.signature() != QLatin1String("i"))
        return menuArgumentsError(message, "i");
    const int id = message.arguments().at(0).toInt();
    if (!hasEntry(id))
        return menuUnknownId(message, id);
    return message.createReply(prepare(id));
}

QDBusMessage DBusMenuExporter::aboutToShowGroup(const QDBusMessage& message)
{
    if (message.signature() != QLatin1String("ai"))
        return menuArgumentsError(message, "ai");
    const QList<int> ids = qdbus_cast<QList<int>>(message.arguments().at(0));
    // The ids are the host's, read from the layout it has: they are checked before a slot may
    // replace the menu.
    QList<int> known;
    QList<int> errors;
    for (int id : ids)
        (hasEntry(id) ? known : errors) << id;
    const bool changed = known.contains(0) && prepare(0);
    return message.createReply(
        {QVariant::fromValue(changed ? known : QList<int>()), QVariant::fromValue(errors)});
}

QDBusMessage DBusMenuExporter::properties(const QDBusMessage& message)
{
    const QVariantMap values = {
        {QStringLiteral("Version"), 3u},
        {QStringLiteral("TextDirection"), QStringLiteral("ltr")},
        {QStringLiteral("Status"), QStringLiteral("normal")},
        {QStringLiteral("IconThemePath"), QStringList()},
    };
    return readOnlyProperties(message, kInterface, values);
}

QString DBusMenuExporter::introspect(const QString&) const
{
    return QString::fromLatin1(kMenuIntrospection);
}

bool DBusMenuExporter::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    return answerObjectCall(message, connection, kInterface, [&] { return properties(message); }, [&] {
        const QString member = message.member();
        if (member == QLatin1String("GetLayout"))
            return getLayout(message);
        if (member == QLatin1String("GetGroupProperties"))
            return getGroupProperties(message);
        if (member == QLatin1String("GetProperty"))
            return getProperty(message);
        if (member == QLatin1String("Event"))
            return eventCall(message);
        if (member == QLatin1String("EventGroup"))
            return eventGroup(message);
        if (member == QLatin1String("AboutToShow"))
            return aboutToShowCall(message);
        if (member == QLatin1String("AboutToShowGroup"))
            return aboutToShowGroup(message);
        return message.createErrorReply(QDBusError::UnknownMethod,
                                        QStringLiteral("No method %1 in %2").arg(member, kInterface));
    });
}

} // namespace zarn
