/*
 * Plays both ends of the tray protocols in one process: the icon under test sits on the default
 * session connection, and a pretend panel talks to it over a second connection to the same bus. A
 * typical case makes a FakeWatcher appear, shows an item, waits for the watcher to take it, then
 * sends host calls and decodes the raw D-Bus answers into plain values to compare. The cases share
 * the bus itself, its names and object paths, so each watcher withdraws when it is destroyed. Menu
 * ids are positions in a pre-order walk of the menu, with 0 for the root, and many expected
 * numbers come from applicationMenu().
 */
#include "platform/tray/StatusNotifierItem.h"
#include "support/RunApart.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QTest>

using namespace zarn;

namespace {

// The item looks for this exact name on the bus, so owning it is what makes the panel exist.
const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kItemInterface = QStringLiteral("org.kde.StatusNotifierItem");
const QString kMenuInterface = QStringLiteral("com.canonical.dbusmenu");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
// Compared word for word with problem(), so a change in the item's wording has to be repeated
// here.
const QString kNoHost = QStringLiteral("aucune zone de notification sur le bus de session");

// The connection that plays the panel: its watcher, and the host that reads the icon and its menu.
QDBusConnection panelBus()
{
    // The same connection name gives the same connection back at each call, so what one helper
    // registers another can unregister. It is kept apart from sessionBus(), where the items live,
    // so that calls and signals really cross the bus.
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("watcher"));
}

// The panel's watcher: records the names it is given, and refuses them when told to.
class FakeWatcher : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isStatusNotifierHostRegistered)
public:
    // One entry per registration call, refused ones included and duplicates kept, so its size
    // tells how many times the icon has asked.
    QStringList registered;
    // Empty means the icon is accepted; otherwise it is the message of the error reply.
    QString refusal;

    // Exported as a D-Bus property. A watcher may run without a host to draw the icons, so this
    // one says that it has a host.
    bool isStatusNotifierHostRegistered() const { return true; }

    // The object is registered before the name. Taking the name is what announces the panel, and
    // an item reacting to it at once must already find an object to call.
    void appear()
    {
        QVERIFY(panelBus().registerObject(QStringLiteral("/StatusNotifierWatcher"), this,
            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
        QVERIFY(panelBus().registerService(kWatcherService));
    }

    // Undoes appear() in the opposite order: the name goes first, so nobody is led to an object
    // that has already left. Calling it when nothing is registered is harmless, which the
    // destructor relies on after a case has already called it.
    void vanish()
    {
        panelBus().unregisterService(kWatcherService);
        panelBus().unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
    }

    // Frees the name and the path for the next case, which registers its own watcher on the same
    // connection.
    ~FakeWatcher() override { vanish(); }

public slots:
    // The slot's name is the D-Bus method name, because all the slots are exported as they are
    // spelled.
    void RegisterStatusNotifierItem(const QString& service)
    {
        // Recorded before the refusal is looked at, so a refused attempt is counted too. An error
        // reply can only be sent from here, while the D-Bus call is being handled.
        registered << service;
        if (!refusal.isEmpty())
            sendErrorReply(QStringLiteral("org.kde.StatusNotifierWatcher.Error.Refused"), refusal);
    }
};

// The signals the icon sends, as the host receives them.
class SignalRecorder : public QObject {
    Q_OBJECT
public:
    // Subscribes to one signal of one sender. A signal sent before the recorder is built is not
    // seen, so the cases build it once the item is shown and count from there.
    SignalRecorder(
        const QString& service, const QString& path, const QString& interface, const QString& name)
    {
        // The slot takes the whole message, so a single recorder class fits signals with different
        // arguments.
        panelBus().connect(service, path, interface, name, this, SLOT(record(QDBusMessage)));
    }
    QList<QDBusMessage> received;
public slots:
    void record(const QDBusMessage& message) { received << message; }
};

// A call from the host, answered while the item's side runs its event loop.
QDBusMessage hostCall(const StatusNotifierItem& item, const QString& path, const QString& interface,
    const QString& method, const QVariantList& arguments = {})
{
    // Addressed to the item's own bus name, so the call only reaches it while it holds that name;
    // once the item is hidden the bus answers with an error.
    QDBusMessage call = QDBusMessage::createMethodCall(item.serviceName(), path, interface, method);
    call.setArguments(arguments);
    // The item lives in this same thread. A plain blocking call would keep it from answering and
    // end in the 5000 ms timeout, whereas BlockWithGui runs the event loop while it waits.
    const QDBusMessage reply = panelBus().call(call, QDBus::BlockWithGui, 5000);
    // Whatever the item queued while answering (signals, deferred slots) is delivered too.
    QCoreApplication::processEvents();
    return reply;
}

QDBusMessage menuCall(
    const StatusNotifierItem& item, const QString& method, const QVariantList& arguments = {})
{
    return hostCall(item, StatusNotifierItem::kMenuPath, kMenuInterface, method, arguments);
}

// On an error the reply has no map in it, so the result is empty and the caller's comparisons
// fail; the warning keeps the real cause in the log.
QVariantMap itemProperties(const StatusNotifierItem& item)
{
    // GetAll takes the interface name as its argument and answers with one map of names to
    // variants.
    const QDBusMessage reply = hostCall(item, StatusNotifierItem::kItemPath, kPropertiesInterface,
        QStringLiteral("GetAll"), {kItemInterface});
    if (reply.type() != QDBusMessage::ReplyMessage)
        qWarning() << reply.errorName() << reply.errorMessage();
    return qdbus_cast<QVariantMap>(reply.arguments().value(0));
}

struct Pixmap {
    int width = 0;
    int height = 0;
    // Four bytes per pixel, alpha first, with no padding between rows.
    QByteArray bytes;
};

// Reading moves the argument's cursor even though it is const. The array is consumed from where
// the cursor stands, and what follows it can be read next, as the tooltip check does.
QList<Pixmap> readPixmaps(const QDBusArgument& argument)
{
    QList<Pixmap> pixmaps;
    argument.beginArray();
    while (!argument.atEnd()) {
        Pixmap pixmap;
        argument.beginStructure();
        // The order is that of the wire structure (iiay): width, height, then the bytes.
        argument >> pixmap.width >> pixmap.height >> pixmap.bytes;
        argument.endStructure();
        pixmaps << pixmap;
    }
    argument.endArray();
    return pixmaps;
}

QList<Pixmap> readPixmaps(const QVariant& value)
{
    // D-Bus structures and arrays of structures stay undecoded inside a variant, as a
    // QDBusArgument, until someone reads them.
    return readPixmaps(value.value<QDBusArgument>());
}

// The layout as the host reads it: (ia{sv}av), children nested in variants.
struct Node {
    // No real entry has a negative id and the root is 0, so -1 marks a node that was never read.
    int id = -1;
    QVariantMap properties;
    QList<Node> children;
};

// Recurses once per level of the menu. The fields must be read in wire order, and each begin needs
// its matching end before the next sibling can be read.
Node readNode(const QDBusArgument& argument)
{
    Node node;
    argument.beginStructure();
    argument >> node.id >> node.properties;
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        // The children's type is av and not an array of nodes, since a D-Bus signature can't refer
        // to itself. Each child is therefore unwrapped from its own variant and read through its
        // own argument.
        node.children << readNode(child.variant().value<QDBusArgument>());
    }
    argument.endArray();
    argument.endStructure();
    return node;
}

// Shortcuts arrive as aas inside the variant: readable values make the maps comparable.
QVariantMap plain(QVariantMap properties)
{
    // The map is a copy, so the caller's node keeps its raw value. Without this conversion the
    // variant would hold an opaque argument, which can't be compared with an expected list of
    // keys.
    const auto shortcut = properties.find(QStringLiteral("shortcut"));
    if (shortcut != properties.end())
        *shortcut
            = QVariant::fromValue(qdbus_cast<QList<QStringList>>(shortcut->value<QDBusArgument>()));
    return properties;
}

// One line per node, indented by depth: "id label" and the entry's other properties, sorted.
void outline(const Node& node, int depth, QStringList& lines)
{
    // The id stays first and the label is inserted at position 1, ahead of properties that sort
    // before it. That is how entry 1 reads "1 Zarn+ accessible-desc=Version 1.2 enabled=false"
    // although "accessible-desc" comes before "label" in the map.
    QStringList parts{QString::number(node.id)};
    const QVariantMap properties = plain(node.properties);
    for (auto it = properties.constBegin(); it != properties.constEnd(); ++it) {
        if (it.key() == QLatin1String("label"))
            parts.insert(1, it.value().toString());
        else if (it.key() == QLatin1String("shortcut"))
            parts << QStringLiteral("shortcut=%1")
                         .arg(it.value().value<QList<QStringList>>().value(0).join(u'+'));
        else
            parts << QStringLiteral("%1=%2").arg(it.key(), it.value().toString());
    }
    // Two spaces per level, and the parent's line before its children's, so the lines follow the
    // same pre-order as the ids.
    lines << QString(depth * 2, u' ') + parts.join(u' ');
    for (const Node& child : node.children)
        outline(child, depth + 1, lines);
}

struct Layout {
    // Stays 0 when the layout could not be read; menuLayout() checks that a real one is above 0.
    uint revision = 0;
    Node root;
};

// A depth of -1 asks for the whole subtree, 0 for the node alone, 1 for its children too. An empty
// list of names asks for every property.
Layout getLayout(
    const StatusNotifierItem& item, int parent, int depth, const QStringList& names = {})
{
    const QDBusMessage reply = menuCall(item, QStringLiteral("GetLayout"), {parent, depth, names});
    // The signature is checked before anything is decoded, because readNode() takes the structure
    // for granted and would misread another one.
    if (reply.type() != QDBusMessage::ReplyMessage
        || reply.signature() != QLatin1String("u(ia{sv}av)")) {
        qWarning() << "GetLayout answered" << reply.signature() << reply.errorName()
                   << reply.errorMessage();
        // An empty layout has revision 0 and a root with id -1, so the caller fails on its
        // comparison instead of reading arguments that aren't there.
        return {};
    }
    // The node is read on its own argument, extracted from the reply; the revision is a plain
    // number and needs no decoding.
    return {
        reply.arguments().at(0).toUInt(), readNode(reply.arguments().at(1).value<QDBusArgument>())};
}

QStringList outlineOf(const Node& root)
{
    QStringList lines;
    outline(root, 0, lines);
    return lines;
}

TrayMenuItem entry(const QString& title, const QString& subtitle = {})
{
    return {.title = title, .subtitle = subtitle};
}

TrayMenuItem check(const QString& title, bool checked)
{
    return {.title = title, .checkable = true, .checked = checked};
}

// The application's menu, with fewer languages.
// A menu of our own that records what it was asked to show.
class RecordingPopup final : public TrayMenuPopup {
public:
    // Each opening with the items and the point it was given, oldest first.
    QList<std::pair<QList<TrayMenuItem>, QPoint>> opened;
    QList<QList<TrayMenuItem>> updated;
    void popup(const QList<TrayMenuItem>& items, const QPoint& at) override { opened.append({items, at}); }
    void setItems(const QList<TrayMenuItem>& items) override { updated.append(items); }
    // Nothing empties the list, so this stays true from the first opening on.
    bool isOpen() const override { return !opened.isEmpty(); }
};

// Many cases depend on the order here. In pre-order the ids are: header 1, separator 2, "Ouvrir"
// 3, "Bienvenue" 4, "Position" 5 with 6 and 7, "Langue" 8 with 9 to 12, the login check 13,
// updates 14, separator 15, "Quitter" 16. Paths count positions in each list instead, separators
// included, so the login check is {6} while its id is 13. Adding or moving an entry shifts the
// expected numbers below.
QList<TrayMenuItem> applicationMenu()
{
    // Disabled but still labelled: it gives the click cases an ordinary entry that must not
    // trigger.
    TrayMenuItem header = entry(QStringLiteral("Zarn+"), QStringLiteral("Version 1.2"));
    header.enabled = false;
    TrayMenuItem position = entry(QStringLiteral("Position"));
    position.children
        = {check(QStringLiteral("En bas"), true), check(QStringLiteral("En haut"), false)};
    TrayMenuItem language = entry(QStringLiteral("Langue"));
    // The separator inside the submenu makes ids and paths harder to get right: it takes id 10 and
    // position 1, so "English" is id 12 at position 3.
    language.children = {check(QStringLiteral("Automatique (la langue du système)"), true),
        TrayMenuItem::separator(), check(QStringLiteral("Français"), false),
        check(QStringLiteral("English"), false)};
    TrayMenuItem login = check(QStringLiteral("Ouvrir au démarrage"), false);
    // Both checkable and disabled, the combination whose click must be ignored;
    // aboutToShowRefreshesTheMenu() later enables it.
    login.enabled = false;
    login.subtitle = QStringLiteral("Depuis une copie installée seulement");
    TrayMenuItem quit = entry(QStringLiteral("Quitter Zarn+"));
    quit.shortcut = QStringLiteral("Ctrl+Q");
    return {header, TrayMenuItem::separator(),
        entry(QStringLiteral("Ouvrir Zarn+"),
            QStringLiteral("Alt+Espace, ou le curseur contre le bord bas")),
        entry(QStringLiteral("Bienvenue et autorisations…")), position, language, login,
        entry(QStringLiteral("Rechercher les mises à jour…")), TrayMenuItem::separator(), quit};
}

// One event of an EventGroup call, (isvu).
struct MenuEvent {
    // The fields follow the order of the wire structure, and the initialisers in
    // eventGroupAnswersTheUnknownIds() rely on it.
    int id = 0;
    QString eventId;
    QDBusVariant data;
    uint timestamp = 0;
};

// Writes the structure for the calls the tests send. The order of the fields decides the
// signature: int, string, variant, unsigned give (isvu).
QDBusArgument& operator<<(QDBusArgument& argument, const MenuEvent& event)
{
    argument.beginStructure();
    argument << event.id << event.eventId << event.data << event.timestamp;
    argument.endStructure();
    return argument;
}

// Mirrors the writer field by field. Registering the type with D-Bus needs both directions, even
// where a test only sends events.
const QDBusArgument& operator>>(const QDBusArgument& argument, MenuEvent& event)
{
    argument.beginStructure();
    argument >> event.id >> event.eventId >> event.data >> event.timestamp;
    argument.endStructure();
    return argument;
}

// The entries live outside the table: a type holding a list of itself can't be a QVariant.
QList<std::pair<TrayMenuItem, QVariantMap>> entryCases()
{
    // The cases are picked by position, so their order must be that of the row names in
    // entryProperties_data().
    QList<std::pair<TrayMenuItem, QVariantMap>> cases;
    // In a menu label a single underscore marks the mnemonic letter and a doubled one stands for
    // itself. Each underscore of the title is therefore doubled: one becomes two, and two become
    // four.
    cases.append({entry(QStringLiteral("mode_sombre__bis")), {{"label", "mode__sombre____bis"}}});
    TrayMenuItem disabledCheck = check(QStringLiteral("Ouvrir au démarrage"), true);
    disabledCheck.enabled = false;
    // "enabled" is listed because it is false; an enabled entry leaves it out, as the other cases
    // show. The check mark is still 1, since being disabled doesn't hide the state.
    cases.append({disabledCheck,
        {{"label", "Ouvrir au démarrage"}, {"enabled", false}, {"toggle-type", "checkmark"},
            {"toggle-state", 1}}});
    TrayMenuItem separator = TrayMenuItem::separator();
    // A title and children are given on purpose: a separator must send its type and nothing else.
    separator.title = QStringLiteral("ignored");
    separator.children = {entry(QStringLiteral("never shown"))};
    cases.append({separator, {{"type", "separator"}}});
    TrayMenuItem quit = entry(QStringLiteral("Quitter"));
    quit.shortcut = QStringLiteral("Ctrl+Q");
    // The shortcut is a list of key combinations, each a list of key names. "Ctrl" becomes
    // "Control" and the letter goes to lower case, so "Ctrl+Q" is one combination, Control then q.
    cases.append({quit,
        {{"label", "Quitter"},
            {"shortcut", QVariant::fromValue(QList<QStringList>{{"Control", "q"}})}}});
    TrayMenuItem modifiers = entry(QStringLiteral("Tout"));
    modifiers.shortcut = QStringLiteral("Meta+Alt+Shift+F5");
    // The modifiers come out in a fixed order and not as written: "Meta+Alt+Shift" gives Alt,
    // Shift, Super, where Meta has become Super. A named key such as F5 keeps its capital.
    cases.append({modifiers,
        {{"label", "Tout"},
            {"shortcut",
                QVariant::fromValue(QList<QStringList>{{"Alt", "Shift", "Super", "F5"}})}}});
    TrayMenuItem garbage = entry(QStringLiteral("Rien"));
    // A shortcut that can't be read costs the entry only that property; the label is still sent.
    garbage.shortcut = QStringLiteral("Ctrl+Truc+");
    cases.append({garbage, {{"label", "Rien"}}});
    TrayMenuItem submenu = entry(QStringLiteral("Langue"), QStringLiteral("la langue des menus"));
    submenu.children = {entry(QStringLiteral("English"))};
    // The subtitle travels as the accessible description, and having children is what adds
    // "children-display".
    cases.append({submenu,
        {{"label", "Langue"}, {"children-display", "submenu"},
            {"accessible-desc", "la langue des menus"}}});
    return cases;
}

} // namespace

// Has to stand at global scope, outside the unnamed namespace that holds the type, because it
// specialises a global template.
Q_DECLARE_METATYPE(MenuEvent)

class TestStatusNotifierItem : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Qt Test runs this first and skips the other cases if it fails, so a missing bus is
        // reported once and not by each of them.
        QVERIFY(panelBus().isConnected());
        qDBusRegisterMetaType<MenuEvent>();
        // The list needs its own registration: it is the list that EventGroup takes as its
        // argument, and it is written with the element's operators.
        qDBusRegisterMetaType<QList<MenuEvent>>();
    }

    void followsTheWatcher()
    {
        // Built but not yet on the bus: until appear() is called, the item finds no watcher.
        FakeWatcher watcher;
        StatusNotifierItem item(QDBusConnection::sessionBus());
        QSignalSpy changes(&item, &TrayIcon::shownChanged);
        QVERIFY(!StatusNotifierItem::hostAvailable(QDBusConnection::sessionBus()));
        // The process id makes the name differ between programs. What follows the last dash isn't
        // checked here, only in the case with two items.
        QVERIFY(item.serviceName().startsWith(QStringLiteral("org.kde.StatusNotifierItem-%1-")
                                                  .arg(QCoreApplication::applicationPid())));

        // No watcher: the name is taken all the same, and the reason is told.
        item.show();
        // Waits with the event loop running, since the answer about the watcher needs not be there
        // when show() returns.
        QTRY_COMPARE(item.problem(), kNoHost);
        QVERIFY(!item.isShown());
        // Asked over the panel's connection, so this checks what the bus itself knows and not what
        // the item believes.
        QVERIFY(panelBus().interface()->isServiceRegistered(item.serviceName()));

        // A panel starting later gets the icon.
        watcher.appear();
        QVERIFY(StatusNotifierItem::hostAvailable(QDBusConnection::sessionBus()));
        QTRY_VERIFY(item.isShown());
        QCOMPARE(item.problem(), QString());
        // Exactly one registration: the attempt made without a watcher left nothing behind that
        // would be repeated.
        QCOMPARE(watcher.registered, QStringList{item.serviceName()});

        // The panel quits, and comes back.
        const qsizetype before = changes.count();
        watcher.vanish();
        // No call tells the item that the panel has left; it has to notice that the name lost its
        // owner.
        QTRY_VERIFY(!item.isShown());
        QCOMPARE(item.problem(), kNoHost);
        // Only an increase is asked for, not a number of signals.
        QVERIFY(changes.count() > before);
        watcher.appear();
        QTRY_VERIFY(item.isShown());
        // A new watcher knows nothing of earlier icons, so the item has to register again, under
        // the name it already holds.
        QCOMPARE(watcher.registered, QStringList(2, item.serviceName()));

        // Hidden on purpose: the name and the objects go, the panel's watcher is left alone.
        item.hide();
        // Checked without waiting: hiding takes effect before hide() returns.
        QVERIFY(!item.isShown());
        // Hidden by choice is not a fault, so the reason is empty here although the item isn't
        // shown.
        QCOMPARE(item.problem(), QString());
        QVERIFY(!panelBus().interface()->isServiceRegistered(item.serviceName()));
        watcher.vanish();
        watcher.appear();
        // A question on the item's own connection: the watcher's comings and goings were sent to
        // it before the answer, and are delivered by now.
        QVERIFY(StatusNotifierItem::hostAvailable(QDBusConnection::sessionBus()));
        // Runs whatever slots the item queued on hearing of the watcher, so the checks below can't
        // pass merely because it hadn't reacted yet.
        QCoreApplication::processEvents();
        QVERIFY(!item.isShown());
        QCOMPARE(item.problem(), QString());
        // Still two: the watcher came back while the item was hidden, and no third registration
        // was made.
        QCOMPARE(watcher.registered.size(), 2);

        // Shown again, under the same name.
        item.show();
        QTRY_VERIFY(item.isShown());
        QCOMPARE(watcher.registered, QStringList(3, item.serviceName()));
    }

    void aRefusalIsTheProblem()
    {
        FakeWatcher watcher;
        // Set before the watcher appears, so that the very first registration is refused.
        watcher.refusal = QStringLiteral("trop d'icônes");
        watcher.appear();
        StatusNotifierItem item(QDBusConnection::sessionBus());
        QSignalSpy changes(&item, &TrayIcon::shownChanged);
        item.show();
        // The item puts its own words before the watcher's message, and both parts must match.
        QTRY_COMPARE(item.problem(),
            QStringLiteral("la zone de notification a refusé l'icône : trop d'icônes"));
        QVERIFY(!item.isShown());
        // One signal although isShown() was false before and after: it also reports that the
        // problem changed.
        QCOMPARE(changes.count(), 1);

        // A panel restarted in a better mood takes it.
        watcher.vanish();
        watcher.refusal.clear();
        watcher.appear();
        QTRY_VERIFY(item.isShown());
        QCOMPARE(item.problem(), QString());
    }

    void itemsOfOneProcessTakeTheirOwnNames()
    {
        FakeWatcher watcher;
        watcher.appear();
        // A second connection is needed because the object paths are fixed: two items on one
        // connection would collide, as the next case shows.
        QDBusConnection second
            = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("second"));
        {
            StatusNotifierItem first(QDBusConnection::sessionBus());
            StatusNotifierItem other(second);
            first.show();
            other.show();
            QTRY_VERIFY(first.isShown() && other.isShown());
            // The process id is the same for both, so the last part of the name must tell them
            // apart.
            QVERIFY(first.serviceName() != other.serviceName());
            QCOMPARE(watcher.registered.size(), 2);
        }
        // Both items ended with the block above, so neither is still using the connection when its
        // name is dropped.
        QDBusConnection::disconnectFromBus(QStringLiteral("second"));
    }

    void anObjectPathTakenIsAProblemNotACrash()
    {
        FakeWatcher watcher;
        watcher.appear();
        StatusNotifierItem first(QDBusConnection::sessionBus());
        first.show();
        // The same connection already has its objects at those paths.
        StatusNotifierItem second(QDBusConnection::sessionBus());
        second.show();
        // No waiting: the clash of paths is known as soon as the objects are registered, before
        // the watcher plays any part.
        QVERIFY(!second.isShown());
        QCOMPARE(second.problem(),
            QStringLiteral("l'icône n'a pas pu être publiée sur le bus de session"));
        // A failed show() must not keep the bus name, or a name with no objects behind it would
        // remain.
        QVERIFY(!panelBus().interface()->isServiceRegistered(second.serviceName()));
        // Waited for only now, so it also shows that the second item's failure did not take down
        // the first one's registration.
        QTRY_VERIFY(first.isShown());
        // The first one's objects still answer.
        QCOMPARE(itemProperties(first).value(QStringLiteral("Id")).toString(),
            QStringLiteral("zarnplus"));
    }

    void itemPropertiesAsTheHostReadsThem()
    {
        FakeWatcher watcher;
        watcher.appear();
        StatusNotifierItem item(
            QDBusConnection::sessionBus(), QStringLiteral("essai"), QStringLiteral("Essai+"));
        // Set before the item is shown, so the values must be kept and served to a host that reads
        // them later.
        item.setToolTip(QStringLiteral("Alt+Espace pour ouvrir"));
        item.show();
        QTRY_VERIFY(item.isShown());

        const QVariantMap all = itemProperties(item);
        // What every icon answers here, with the id and the title given to the constructor. The
        // icon names are empty because the picture is sent as pixels instead.
        const QVariantMap fixed = {
            {"Category", "ApplicationStatus"},
            {"Id", "essai"},
            {"Title", "Essai+"},
            {"Status", "Active"},
            {"WindowId", 0},
            {"IconName", ""},
            {"OverlayIconName", ""},
            {"AttentionIconName", ""},
            {"AttentionMovieName", ""},
            {"ItemIsMenu", true},
            {"IconThemePath", ""},
        };
        for (auto it = fixed.constBegin(); it != fixed.constEnd(); ++it)
            QCOMPARE(all.value(it.key()), it.value());
        // The type matters as much as the text: the property must be an object path and not a
        // string.
        QCOMPARE(all.value("Menu").value<QDBusObjectPath>().path(), QStringLiteral("/MenuBar"));
        for (const char* empty : {"IconPixmap", "OverlayIconPixmap", "AttentionIconPixmap"}) {
            // No icon was set, yet the property has to be an array of pixmaps with nothing in it.
            // Without the right signature a host could not decode it.
            QCOMPARE(all.value(empty).value<QDBusArgument>().currentSignature(),
                QStringLiteral("a(iiay)"));
            QVERIFY2(readPixmaps(all.value(empty)).isEmpty(), empty);
        }

        // (sa(iiay)ss): no icon of its own, the title, then the text.
        const QDBusArgument toolTip = all.value("ToolTip").value<QDBusArgument>();
        // Has to come before beginStructure(): the signature is that of the value at the cursor,
        // and entering the structure moves it on.
        QCOMPARE(toolTip.currentSignature(), QStringLiteral("(sa(iiay)ss)"));
        QString iconName, title, text;
        toolTip.beginStructure();
        toolTip >> iconName;
        // Takes the argument by reference, so it consumes the array in the middle of the structure
        // and leaves the cursor on the title.
        QVERIFY(readPixmaps(toolTip).isEmpty());
        toolTip >> title >> text;
        toolTip.endStructure();
        QCOMPARE(iconName, QString());
        QCOMPARE(title, QStringLiteral("Essai+"));
        QCOMPARE(text, QStringLiteral("Alt+Espace pour ouvrir"));

        // Get of one property, and the introspection a host may read first.
        const QDBusMessage status = hostCall(item, StatusNotifierItem::kItemPath,
            kPropertiesInterface, "Get", {kItemInterface, QStringLiteral("Status")});
        // Get wraps its answer in a variant, so there is one more layer to remove than with
        // GetAll.
        QCOMPARE(status.arguments().value(0).value<QDBusVariant>().variant().toString(),
            QStringLiteral("Active"));
        // The two objects are described separately: the icon's interface on one path and the
        // menu's on the other, both with the standard properties.
        for (const QString& path : {StatusNotifierItem::kItemPath, StatusNotifierItem::kMenuPath}) {
            const QDBusMessage xml = hostCall(
                item, path, QStringLiteral("org.freedesktop.DBus.Introspectable"), "Introspect");
            const QString document = xml.arguments().value(0).toString();
            QVERIFY2(document.contains(
                         path == StatusNotifierItem::kItemPath ? kItemInterface : kMenuInterface),
                qPrintable(document));
            QVERIFY(document.contains(kPropertiesInterface));
        }
        const QDBusMessage menuVersion = hostCall(
            item, StatusNotifierItem::kMenuPath, kPropertiesInterface, "GetAll", {kMenuInterface});
        const QVariantMap menuProperties
            = qdbus_cast<QVariantMap>(menuVersion.arguments().value(0));
        QCOMPARE(menuProperties.value("Version").toUInt(), 3u);
        QCOMPARE(menuProperties.value("TextDirection").toString(), QStringLiteral("ltr"));
        QCOMPARE(menuProperties.value("Status").toString(), QStringLiteral("normal"));
        // A list of strings for the menu, though the icon has a property of the same name that is
        // a single string.
        QCOMPARE(menuProperties.value("IconThemePath").toStringList(), QStringList());
    }

    void iconPixmapBytesAreARGBInNetworkOrder()
    {
        FakeWatcher watcher;
        watcher.appear();
        StatusNotifierItem item(QDBusConnection::sessionBus());
        QImage image(2, 1, QImage::Format_ARGB32);
        image.setPixel(0, 0, qRgba(255, 0, 0, 255));
        // Half transparent, so that premultiplying would change the colour bytes; the opaque pixel
        // beside it would look the same either way.
        image.setPixel(1, 0, qRgba(0x10, 0x20, 0x30, 0x80));
        // A premultiplied picture is sent unpremultiplied, as the protocol's ARGB32 is.
        item.setIcon(image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                         .convertToFormat(QImage::Format_ARGB32));
        item.setIcon(image);
        item.show();
        QTRY_VERIFY(item.isShown());

        const QList<Pixmap> pixmaps = readPixmaps(itemProperties(item).value("IconPixmap"));
        QCOMPARE(pixmaps.size(), 1);
        QCOMPARE(pixmaps.at(0).width, 2);
        QCOMPARE(pixmaps.at(0).height, 1);
        // Each pixel is alpha, red, green, blue from the first byte to the last. Opaque red is ff
        // ff 00 00, and the second pixel is 80 10 20 30. On a little-endian machine QImage holds
        // these bytes in reverse, so copying its memory as it is would fail here.
        QCOMPARE(pixmaps.at(0).bytes,
            QByteArray::fromHex("ffff0000"
                                "80102030"));
    }

    void iconPixmapSizes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<QSize>>("sent");
        QTest::newRow("small, as it is") << QSize(16, 16) << QList<QSize>{{16, 16}};
        QTest::newRow("at 22 exactly") << QSize(22, 22) << QList<QSize>{{22, 22}};
        // A picture taller than 22 gets a copy 22 high besides its own size, and one taller than
        // 44 gets a copy 44 high as well. At 30, only the first applies. Nothing is scaled up.
        QTest::newRow("between") << QSize(30, 30) << QList<QSize>{{30, 30}, {22, 22}};
        QTest::newRow("at 44 exactly") << QSize(44, 44) << QList<QSize>{{44, 44}, {22, 22}};
        QTest::newRow("large") << QSize(64, 64) << QList<QSize>{{64, 64}, {22, 22}, {44, 44}};
        // The height decides and the width follows: 96×48 is halved in width to its height, so 22
        // high gives 44 wide and 44 high gives 88 wide.
        QTest::newRow("oblong keeps its proportions")
            << QSize(96, 48) << QList<QSize>{{96, 48}, {44, 22}, {88, 44}};
        QTest::newRow("no icon") << QSize() << QList<QSize>{};
    }

    void iconPixmapSizes()
    {
        QFETCH(QSize, size);
        QFETCH(QList<QSize>, sent);
        FakeWatcher watcher;
        watcher.appear();
        StatusNotifierItem item(QDBusConnection::sessionBus());
        QImage image;
        // The row without an icon has an invalid size, which leaves a null image: the item must
        // send an empty list and not a pixmap of no size.
        if (size.isValid()) {
            image = QImage(size, QImage::Format_ARGB32);
            image.fill(Qt::blue);
        }
        item.setIcon(image);
        item.show();
        QTRY_VERIFY(item.isShown());
        QList<QSize> sizes;
        for (const Pixmap& pixmap : readPixmaps(itemProperties(item).value("IconPixmap"))) {
            sizes << QSize(pixmap.width, pixmap.height);
            // Rules out padding at the end of rows as well as a size that doesn't match its
            // pixels.
            QCOMPARE(pixmap.bytes.size(), pixmap.width * pixmap.height * 4);
        }
        // The order in which sizes are sent is free, so both lists are sorted. The heights differ
        // within each row, which makes sorting on height alone enough.
        std::sort(
            sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.height() > b.height(); });
        std::sort(
            sent.begin(), sent.end(), [](QSize a, QSize b) { return a.height() > b.height(); });
        QCOMPARE(sizes, sent);
    }

    void iconAndToolTipSignalOnlyOnChange()
    {
        FakeWatcher watcher;
        watcher.appear();
        StatusNotifierItem item(QDBusConnection::sessionBus());
        item.show();
        QTRY_VERIFY(item.isShown());
        SignalRecorder newIcon(
            item.serviceName(), StatusNotifierItem::kItemPath, kItemInterface, "NewIcon");
        SignalRecorder newToolTip(
            item.serviceName(), StatusNotifierItem::kItemPath, kItemInterface, "NewToolTip");

        QImage red(8, 8, QImage::Format_ARGB32);
        red.fill(Qt::red);
        item.setIcon(red);
        item.setToolTip(QStringLiteral("Zarn+"));
        // Waits for the first signals before sending more, so that the repeated values below are
        // compared with what was really announced.
        QTRY_COMPARE(newIcon.received.size(), 1);
        QTRY_COMPARE(newToolTip.received.size(), 1);

        // The same picture in another format, the same text: nothing to redraw.
        item.setIcon(red.convertToFormat(QImage::Format_RGB32));
        // A deep copy has other memory but the same pixels, so the item must compare contents and
        // not whether the data is shared.
        item.setIcon(red.copy());
        item.setToolTip(QStringLiteral("Zarn+"));
        itemProperties(item); // a round trip: a signal sent before it has arrived by now
        QCOMPARE(newIcon.received.size(), 1);
        QCOMPARE(newToolTip.received.size(), 1);

        // Filling detaches this image from any copy that shares its data, so the red picture the
        // item was given is left as it was and the change can be noticed.
        red.fill(Qt::green);
        item.setIcon(red);
        QTRY_COMPARE(newIcon.received.size(), 2);
    }

    void itemMethodsAreAcknowledged()
    {
        FakeWatcher watcher;
        watcher.appear();
        StatusNotifierItem item(QDBusConnection::sessionBus());
        QSignalSpy triggered(&item, &TrayIcon::triggered);
        item.show();
        QTRY_VERIFY(item.isShown());
        // The three kinds of click carry a point, and Scroll carries a distance and an
        // orientation. No menu or popup was set, and the calls must still get an ordinary reply.
        const QList<std::pair<QString, QVariantList>> calls = {{"ContextMenu", {10, 20}},
            {"Activate", {10, 20}}, {"SecondaryActivate", {0, 0}}, {"Scroll", {3, "vertical"}}};
        for (const auto& [method, arguments] : calls) {
            const QDBusMessage reply
                = hostCall(item, StatusNotifierItem::kItemPath, kItemInterface, method, arguments);
            QVERIFY2(reply.type() == QDBusMessage::ReplyMessage,
                qPrintable(method + ": " + reply.errorMessage()));
        }
        // A click on the icon is not a choice: triggered() is for menu entries only.
        QCOMPARE(triggered.count(), 0);
    }

    // A host that asks for the menu at a point (sway's bar draws none) has it shown there, made
    // anew for the opening, whichever click it reports; a choice in it is the icon's. Scrolling
    // opens nothing, and an item the bar has not taken shows nothing.
    void aHostAskingForTheMenuHasItShown()
    {
        FakeWatcher watcher;
        watcher.appear();
        StatusNotifierItem item(QDBusConnection::sessionBus());
        auto owned = std::make_unique<RecordingPopup>();
        // Ownership moves to the item on the next line; this pointer is for looking inside the
        // popup while the item is alive.
        RecordingPopup* popup = owned.get();
        item.setMenuPopup(std::move(owned));
        item.setMenu(applicationMenu());
        QSignalSpy triggered(&item, &TrayIcon::triggered);
        int rebuilt = 0;
        // Replaces the menu from inside the signal. The new title lets the checks below tell
        // whether the popup got this menu or the one set before.
        connect(&item, &TrayIcon::aboutToShowMenu, &item, [&] {
            ++rebuilt;
            QList<TrayMenuItem> menu = applicationMenu();
            menu[0].title = QStringLiteral("Refait");
            item.setMenu(menu);
        });
        item.show();
        QTRY_VERIFY(item.isShown());
        // Sent before the clicks: had it opened or rebuilt anything, the totals of 3 below would
        // be exceeded.
        QVERIFY(hostCall(item, StatusNotifierItem::kItemPath, kItemInterface, "Scroll", {3, "vertical"}).type()
                == QDBusMessage::ReplyMessage);
        for (const auto& [method, at] : {std::pair{"ContextMenu", QPoint(10, 20)}, std::pair{"Activate", QPoint(640, 30)},
                                         std::pair{"SecondaryActivate", QPoint(5, 6)}}) {
            const qsizetype before = popup->opened.size();
            QVERIFY(hostCall(item, StatusNotifierItem::kItemPath, kItemInterface, method, {at.x(), at.y()}).type()
                    == QDBusMessage::ReplyMessage);
            // The reply may come before the popup opens, so the opening is waited for.
            QTRY_COMPARE(popup->opened.size(), before + 1);
            QCOMPARE(popup->opened.last().second, at);
            // The header was renamed in the handler, so the item must emit the signal first and
            // read its menu afterwards.
            QCOMPARE(popup->opened.last().first.first().title, QStringLiteral("Refait"));
        }
        // Once per click and not for Scroll.
        QCOMPARE(rebuilt, 3);
        // Stands for the user choosing in the popup; the item passes the path on unchanged as its
        // own signal.
        emit popup->triggered({5, 1});
        QCOMPARE(triggered.count(), 1);
        QCOMPARE(triggered.first().first().value<QList<int>>(), (QList<int>{5, 1}));

        item.hide();
        // Hiding gave up the bus name, so the call can't reach the item and comes back as an
        // error.
        QVERIFY(hostCall(item, StatusNotifierItem::kItemPath, kItemInterface, "ContextMenu", {1, 1}).type()
                != QDBusMessage::ReplyMessage);
        // An opening that never comes can't be waited for, so a late one is given 50 ms to show
        // itself.
        QTest::qWait(50);
        QCOMPARE(popup->opened.size(), 3);
    }

    void menuLayout()
    {
        FakeWatcher watcher;
        watcher.appear();
        StatusNotifierItem item(QDBusConnection::sessionBus());
        item.setMenu(applicationMenu());
        item.show();
        QTRY_VERIFY(item.isShown());

        // Only what differs from the defaults is sent: no "enabled=true" and no type for ordinary
        // entries. A check sends its state even when it is 0, which tells it from an entry that
        // can't be checked.
        const QStringList whole = {
            "0 children-display=submenu",
            "  1 Zarn+ accessible-desc=Version 1.2 enabled=false",
            "  2 type=separator",
            "  3 Ouvrir Zarn+ accessible-desc=Alt+Espace, ou le curseur contre le bord bas",
            "  4 Bienvenue et autorisations…",
            "  5 Position children-display=submenu",
            "    6 En bas toggle-state=1 toggle-type=checkmark",
            "    7 En haut toggle-state=0 toggle-type=checkmark",
            "  8 Langue children-display=submenu",
            "    9 Automatique (la langue du système) toggle-state=1 toggle-type=checkmark",
            "    10 type=separator",
            "    11 Français toggle-state=0 toggle-type=checkmark",
            "    12 English toggle-state=0 toggle-type=checkmark",
            "  13 Ouvrir au démarrage accessible-desc=Depuis une copie installée seulement "
            "enabled=false "
            "toggle-state=0 toggle-type=checkmark",
            "  14 Rechercher les mises à jour…",
            "  15 type=separator",
            "  16 Quitter Zarn+ shortcut=Control+q",
        };
        const Layout all = getLayout(item, 0, -1);
        QCOMPARE(outlineOf(all.root), whole);
        QVERIFY(all.revision > 0);

        // Depth 0 is the node alone, 1 its children without theirs; a submenu's own subtree.
        QCOMPARE(outlineOf(getLayout(item, 0, 0).root), QStringList{whole.first()});
        QStringList firstLevel;
        // Four leading spaces mean depth 2 or more, so this keeps the root and its direct
        // children. "Position" still says it has a submenu, although its entries are not sent.
        for (const QString& line : whole) {
            if (!line.startsWith(QLatin1String("    ")))
                firstLevel << line;
        }
        QCOMPARE(outlineOf(getLayout(item, 0, 1).root), firstLevel);
        // The indentation starts again at the node asked for, while the ids stay those of the
        // whole menu.
        QCOMPARE(outlineOf(getLayout(item, 5, -1).root),
            (QStringList{"5 Position children-display=submenu",
                "  6 En bas toggle-state=1 toggle-type=checkmark",
                "  7 En haut toggle-state=0 toggle-type=checkmark"}));
        QCOMPARE(outlineOf(getLayout(item, 12, 0).root),
            QStringList{"12 English toggle-state=0 toggle-type=checkmark"});

        // Only the properties asked for, and none of an entry that lacks them.
        const Node labels = getLayout(item, 0, -1, {"label", "toggle-state"}).root;
        // The root has neither of the two properties asked for, only "children-display"; the
        // separator checked next has only its type.
        QCOMPARE(labels.properties, QVariantMap());
        QCOMPARE(labels.children.at(1).properties, QVariantMap());
        QCOMPARE(labels.children.at(4).children.at(0).properties,
            (QVariantMap{{"label", "En bas"}, {"toggle-state", 1}}));

        // GetGroupProperties: the ids asked for, the ones that exist; all of them when none is
        // asked.
        const QDBusMessage group = menuCall(item, "GetGroupProperties",
            {QVariant::fromValue(QList<int>{16, 99, 2}), QStringList{"label", "type"}});
        QCOMPARE(group.signature(), QStringLiteral("a(ia{sv})"));
        QList<std::pair<int, QVariantMap>> read;
        const QDBusArgument entries = group.arguments().at(0).value<QDBusArgument>();
        entries.beginArray();
        while (!entries.atEnd()) {
            std::pair<int, QVariantMap> one;
            entries.beginStructure();
            entries >> one.first >> one.second;
            entries.endStructure();
            read << one;
        }
        entries.endArray();
        QCOMPARE(read,
            (QList<std::pair<int, QVariantMap>>{
                {16, {{"label", "Quitter Zarn+"}}}, {2, {{"type", "separator"}}}}));
        const QDBusMessage everything = menuCall(
            item, "GetGroupProperties", {QVariant::fromValue(QList<int>()), QStringList()});
        // The root and its 16 entries. Only the count matters here, so the structures are left
        // undecoded.
        QCOMPARE(qdbus_cast<QList<QVariant>>(everything.arguments().at(0)).size(), 17);

        const QDBusMessage one = menuCall(item, "GetProperty", {16, QStringLiteral("label")});
        QCOMPARE(one.arguments().value(0).value<QDBusVariant>().variant().toString(),
            QStringLiteral("Quitter Zarn+"));
    }

    void entryProperties_data()
    {
        QTest::addColumn<int>("index");
        // Same order as entryCases(): a row carries only an index, and a name in the wrong place
        // would label another case.
        const char* names[] = {"underscores are not mnemonics", "disabled and checked", "separator",
            "shortcut", "every modifier, a named key", "unreadable shortcut left out",
            "submenu with a description"};
        for (int index = 0; index < int(std::size(names)); ++index)
            QTest::newRow(names[index]) << index;
    }

    void entryProperties()
    {
        QFETCH(int, index);
        // Copies the pair out of the list. The list is a temporary that ends with this line, so
        // binding by reference would leave both names dangling.
        const auto [item, properties] = entryCases().at(index);
        FakeWatcher watcher;
        watcher.appear();
        StatusNotifierItem icon(QDBusConnection::sessionBus());
        icon.setMenu({item});
        icon.show();
        QTRY_VERIFY(icon.isShown());
        const Layout layout = getLayout(icon, 0, -1);
        QCOMPARE(layout.root.children.size(), 1);
        // The whole maps are compared, so a property too many fails just as a missing one does.
        QCOMPARE(plain(layout.root.children.at(0).properties), properties);
        // A separator's children never show.
        const bool opens = item.kind == TrayMenuItem::Kind::Item && !item.children.isEmpty();
        // The separator case has a child in the application's menu and must show none here.
        QCOMPARE(layout.root.children.at(0).children.size(), opens ? item.children.size() : 0);
    }

    void clicks_data()
    {
        QTest::addColumn<int>("id");
        // The position in each list from the top of the menu down. An empty path means that the
        // click must trigger nothing.
        QTest::addColumn<QList<int>>("path");
        QTest::newRow("top-level entry") << 3 << QList<int>{2};
        QTest::newRow("entry of a submenu") << 7 << QList<int>{4, 1};
        // "Langue" is at position 5 and "English" at position 3 inside it, the separator counting
        // as one: {5, 3}.
        QTest::newRow("after a separator in a submenu") << 12 << QList<int>{5, 3};
        QTest::newRow("checked entry") << 6 << QList<int>{4, 0};
        QTest::newRow("last entry") << 16 << QList<int>{9};
        // An entry with children opens and is not chosen, so clicking it must stay silent.
        QTest::newRow("submenu itself") << 5 << QList<int>{};
        QTest::newRow("disabled header") << 1 << QList<int>{};
        QTest::newRow("disabled check") << 13 << QList<int>{};
        QTest::newRow("separator") << 15 << QList<int>{};
        QTest::newRow("root") << 0 << QList<int>{};
    }

    void clicks()
    {
        QFETCH(int, id);
        QFETCH(QList<int>, path);
        FakeWatcher watcher;
        watcher.appear();
        StatusNotifierItem item(QDBusConnection::sessionBus());
        QSignalSpy triggered(&item, &TrayIcon::triggered);
        item.setMenu(applicationMenu());
        item.show();
        QTRY_VERIFY(item.isShown());

        // Hovering and opening ask for nothing.
        for (const char* event : {"hovered", "opened", "closed", "x-vendor-thing"}) {
            const QDBusMessage reply = menuCall(item, "Event",
                {id, QString::fromLatin1(event), QVariant::fromValue(QDBusVariant(0)), 0u});
            QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        }
        const QDBusMessage reply = menuCall(item, "Event",
            {id, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(QString())), 12345u});
        // A click that does nothing is still answered normally; only an unknown id is an error, as
        // badCallsAnswerErrors() checks.
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        if (path.isEmpty()) {
            QCOMPARE(triggered.count(), 0);
        } else {
            // Exactly one also proves that the four events above added none.
            QTRY_COMPARE(triggered.count(), 1);
            QCOMPARE(triggered.at(0).at(0).value<QList<int>>(), path);
        }
    }

    void entriesOfADisabledSubmenuTriggerNothing()
    {
        FakeWatcher watcher;
        watcher.appear();
        StatusNotifierItem item(QDBusConnection::sessionBus());
        QSignalSpy triggered(&item, &TrayIcon::triggered);
        TrayMenuItem submenu = entry(QStringLiteral("Position"));
        // Only the parent is disabled. Its entry, id 2, is enabled itself, so the item has to look
        // at the ancestors too.
        submenu.enabled = false;
        submenu.children = {entry(QStringLiteral("En bas"))};
        item.setMenu({submenu});
        item.show();
        QTRY_VERIFY(item.isShown());
        QCOMPARE(menuCall(item, "Event",
                     {2, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u})
                     .type(),
            QDBusMessage::ReplyMessage);
        QCOMPARE(triggered.count(), 0);
    }

    // Entries of a submenu long enough to move the exporter's table while it was being filled
    // took a path read from the table's old, freed storage: a click on them named another entry.
    void clicksInLongSubmenusNameTheirOwnEntries()
    {
        FakeWatcher watcher;
        watcher.appear();
        StatusNotifierItem item(QDBusConnection::sessionBus());
        QSignalSpy triggered(&item, &TrayIcon::triggered);
        // Placed after 40 siblings and holding 40 entries itself, so the table grows at two depths
        // while it is being filled.
        TrayMenuItem inner = entry(QStringLiteral("Plus"));
        for (int index = 0; index < 40; ++index)
            inner.children << entry(QStringLiteral("Profond %1").arg(index));
        TrayMenuItem outer = entry(QStringLiteral("Langue"));
        for (int index = 0; index < 40; ++index)
            outer.children << entry(QStringLiteral("Langue %1").arg(index));
        outer.children << inner << entry(QStringLiteral("Dernière"));
        // The entry before the submenu keeps the first number of the path from being 0, so a path
        // lost to zeros would be noticed.
        item.setMenu({entry(QStringLiteral("Ouvrir Zarn+")), outer});
        item.show();
        QTRY_VERIFY(item.isShown());

        // Ids in pre-order: 1 the first entry, 2 the submenu, 3…42 its languages, 43 "Plus",
        // 44…83 its entries, 84 the last one.
        const QList<std::pair<int, QList<int>>> cases = {{3, {1, 0}}, {42, {1, 39}},
            {44, {1, 40, 0}}, {83, {1, 40, 39}}, {84, {1, 41}}};
        // The cases are the first and last entry at each depth: id 42 is 3 + 39, so {1, 39}; id 83
        // is 44 + 39, so {1, 40, 39}. Id 84 returns to the outer list at position 41, after
        // "Plus".
        for (const auto& [id, path] : cases) {
            // The spy keeps its signals between rounds, so without this the count of 1 would hold
            // only for the first.
            triggered.clear();
            QCOMPARE(menuCall(item, "Event",
                         {id, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u})
                         .type(),
                QDBusMessage::ReplyMessage);
            QTRY_COMPARE(triggered.count(), 1);
            QCOMPARE(triggered.at(0).at(0).value<QList<int>>(), path);
        }
    }

    void eventGroupAnswersTheUnknownIds()
    {
        FakeWatcher watcher;
        watcher.appear();
        StatusNotifierItem item(QDBusConnection::sessionBus());
        QSignalSpy triggered(&item, &TrayIcon::triggered);
        item.setMenu(applicationMenu());
        item.show();
        QTRY_VERIFY(item.isShown());

        // Each event is handled on its own: the click on 7 must work although others in the group
        // fail, and hovering over 3 is a known id and so not an error.
        const QList<MenuEvent> events
            = {{7, "clicked", QDBusVariant(0), 1}, {99, "clicked", QDBusVariant(0), 1},
                {3, "hovered", QDBusVariant(0), 1}, {-4, "opened", QDBusVariant(0), 1}};
        const QDBusMessage reply = menuCall(item, "EventGroup", {QVariant::fromValue(events)});
        QCOMPARE(reply.signature(), QStringLiteral("ai"));
        // Unknown ids come back in the order they were sent, whatever the event was.
        QCOMPARE(qdbus_cast<QList<int>>(reply.arguments().at(0)), (QList<int>{99, -4}));
        QTRY_COMPARE(triggered.count(), 1);
        QCOMPARE(triggered.at(0).at(0).value<QList<int>>(), (QList<int>{4, 1}));
    }

    void aboutToShowRefreshesTheMenu()
    {
        FakeWatcher watcher;
        watcher.appear();
        StatusNotifierItem item(QDBusConnection::sessionBus());
        item.setMenu(applicationMenu());
        item.show();
        QTRY_VERIFY(item.isShown());
        SignalRecorder layoutUpdated(
            item.serviceName(), StatusNotifierItem::kMenuPath, kMenuInterface, "LayoutUpdated");
        const uint revision = getLayout(item, 0, 0).revision;

        // The application refreshes its "Ouvrir au démarrage" check when the menu opens.
        QList<TrayMenuItem> refreshed = applicationMenu();
        // Position 6 in the list is the login check, whose id is 13.
        refreshed[6].enabled = true;
        refreshed[6].checked = true;
        // The handler below reads this variable by reference, so the test changes what the
        // application will offer next just by assigning to it.
        QList<TrayMenuItem> next = refreshed;
        int asked = 0;
        connect(&item, &TrayIcon::aboutToShowMenu, this, [&] {
            ++asked;
            item.setMenu(next);
        });
        // Id 0 is the whole menu about to open. The application is asked before the reply is sent,
        // which is how the reply can say whether the menu changed.
        QDBusMessage reply = menuCall(item, "AboutToShow", {0});
        QCOMPARE(asked, 1);
        QCOMPARE(reply.arguments().value(0), QVariant(true));
        QTRY_COMPARE(layoutUpdated.received.size(), 1);
        const QVariantList updated = layoutUpdated.received.at(0).arguments();
        // The signal carries the revision that a host then reads, so it can tell whether it
        // already has that layout.
        QCOMPARE(updated.value(0).toUInt(), getLayout(item, 0, 0).revision);
        QVERIFY(updated.value(0).toUInt() > revision);
        // The second argument names the node to read again, and 0 means the whole menu.
        QCOMPARE(updated.value(1), QVariant(0));
        QCOMPARE(getLayout(item, 13, 0).root.properties.value("toggle-state"), QVariant(1));

        // Nothing new: nothing to read again.
        reply = menuCall(item, "AboutToShow", {0});
        // The application was asked again and set an equal menu: the answer is false and no signal
        // follows.
        QCOMPARE(asked, 2);
        QCOMPARE(reply.arguments().value(0), QVariant(false));
        QCOMPARE(layoutUpdated.received.size(), 1);

        // A submenu opening is the host's business only.
        reply = menuCall(item, "AboutToShow", {5});
        // The count stays at 2, so the application isn't asked for submenus.
        QCOMPARE(asked, 2);
        QCOMPARE(reply.arguments().value(0), QVariant(false));

        // The group form: the known ids need reading again when the menu changed, the others are
        // errors.
        next = applicationMenu();
        reply = menuCall(item, "AboutToShowGroup", {QVariant::fromValue(QList<int>{0, 5, 99})});
        // One question for the whole group, not one per id.
        QCOMPARE(asked, 3);
        QCOMPARE(reply.signature(), QStringLiteral("aiai"));
        // A change concerns the whole menu, so every known id of the group is listed, the submenu
        // included.
        QCOMPARE(qdbus_cast<QList<int>>(reply.arguments().at(0)), (QList<int>{0, 5}));
        QCOMPARE(qdbus_cast<QList<int>>(reply.arguments().at(1)), QList<int>{99});
        reply = menuCall(item, "AboutToShowGroup", {QVariant::fromValue(QList<int>{0, 99})});
        // The handler sets the same menu again, so no id needs reading; the unknown one is
        // reported all the same.
        QCOMPARE(qdbus_cast<QList<int>>(reply.arguments().at(0)), QList<int>());
        QCOMPARE(qdbus_cast<QList<int>>(reply.arguments().at(1)), QList<int>{99});
        // One signal for each of the two changes, however many ids the group had.
        QTRY_COMPARE(layoutUpdated.received.size(), 2);
    }

    void layoutUpdatedOnlyForAnotherMenu()
    {
        FakeWatcher watcher;
        watcher.appear();
        StatusNotifierItem item(QDBusConnection::sessionBus());
        item.setMenu(applicationMenu());
        item.show();
        QTRY_VERIFY(item.isShown());
        SignalRecorder layoutUpdated(
            item.serviceName(), StatusNotifierItem::kMenuPath, kMenuInterface, "LayoutUpdated");
        const uint revision = getLayout(item, 0, 0).revision;

        // Built anew but equal, so the comparison has to be by value for the revision to stay.
        item.setMenu(applicationMenu());
        QCOMPARE(getLayout(item, 0, 0).revision,
            revision); // a round trip: a signal would be here by now
        QCOMPARE(layoutUpdated.received.size(), 0);

        QList<TrayMenuItem> shorter = applicationMenu();
        // Drops "Quitter", the last entry in pre-order, so the ids before it don't move and 16 no
        // longer exists.
        shorter.removeLast();
        item.setMenu(shorter);
        QTRY_COMPARE(layoutUpdated.received.size(), 1);
        const Layout layout = getLayout(item, 0, -1);
        QCOMPARE(layoutUpdated.received.at(0).arguments().value(0).toUInt(), layout.revision);
        // A host compares revisions to know which layout is newer, so the number must grow and not
        // just differ.
        QVERIFY(layout.revision > revision);
        QCOMPARE(layout.root.children.size(), shorter.size());
        // The ids follow the new menu: the one past the end is gone.
        QCOMPARE(menuCall(item, "GetProperty", {16, QStringLiteral("label")}).type(),
            QDBusMessage::ErrorMessage);
    }

    void badCallsAnswerErrors_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("interface");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QString>("error");
        const QString menu = StatusNotifierItem::kMenuPath;
        const QString itemPath = StatusNotifierItem::kItemPath;
        const QString invalid = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");
        const QVariant data = QVariant::fromValue(QDBusVariant(0));
        // Turns the method name into a QString, since the column's type has to match what is
        // streamed into it.
        auto row = [&](const char* name, const QString& path, const QString& interface,
                       const char* method, const QVariantList& arguments, const QString& error) {
            QTest::newRow(name) << path << interface << QString::fromLatin1(method) << arguments
                                << error;
        };
        row("layout of an unknown id", menu, kMenuInterface, "GetLayout", {99, -1, QStringList()},
            invalid);
        row("layout of a negative id", menu, kMenuInterface, "GetLayout", {-1, -1, QStringList()},
            invalid);
        // -1 is the value that means no limit; another negative depth is refused and not taken for
        // the same.
        row("layout with a bad depth", menu, kMenuInterface, "GetLayout", {0, -7, QStringList()},
            invalid);
        // The texts could be converted to numbers, but the types on the wire are what counts.
        row("layout with strings", menu, kMenuInterface, "GetLayout", {"0", "-1", "label"},
            invalid);
        row("layout without arguments", menu, kMenuInterface, "GetLayout", {}, invalid);
        row("property of an unknown id", menu, kMenuInterface, "GetProperty", {99, "label"},
            invalid);
        // Id 2 is a separator, which has no label: the answer is an error and not an empty value.
        row("property an entry lacks", menu, kMenuInterface, "GetProperty", {2, "label"}, invalid);
        row("property with swapped types", menu, kMenuInterface, "GetProperty", {"label", 3},
            invalid);
        row("group properties of a list of strings", menu, kMenuInterface, "GetGroupProperties",
            {QStringList{"1"}, QStringList()}, invalid);
        row("click on an unknown id", menu, kMenuInterface, "Event", {99, "clicked", data, 0u},
            invalid);
        // The third argument is a plain string where a variant is expected, so the signature is
        // wrong although the value would do.
        row("click without the variant", menu, kMenuInterface, "Event", {3, "clicked", "data", 0u},
            invalid);
        row("event group of plain ids", menu, kMenuInterface, "EventGroup",
            {QVariant::fromValue(QList<int>{3})}, invalid);
        // Alone, an unknown id is an error; AboutToShowGroup lists it in a normal reply instead.
        row("opening an unknown id", menu, kMenuInterface, "AboutToShow", {99}, invalid);
        row("opening a string", menu, kMenuInterface, "AboutToShow", {"0"}, invalid);
        row("opening a group of strings", menu, kMenuInterface, "AboutToShowGroup",
            {QStringList{"0"}}, invalid);
        row("unknown menu method", menu, kMenuInterface, "Explode", {},
            "org.freedesktop.DBus.Error.UnknownMethod");
        row("unknown interface", menu, "org.example.Nothing", "GetLayout", {0, -1, QStringList()},
            "org.freedesktop.DBus.Error.UnknownInterface");
        row("unknown menu property", menu, kPropertiesInterface, "Get", {kMenuInterface, "Colour"},
            "org.freedesktop.DBus.Error.UnknownProperty");
        // Each object knows only its own interface: the icon's, asked for on the menu's path, is
        // unknown there.
        row("menu property of another interface", menu, kPropertiesInterface, "Get",
            {kItemInterface, "Version"}, "org.freedesktop.DBus.Error.UnknownInterface");
        row("setting a menu property", menu, kPropertiesInterface, "Set",
            {kMenuInterface, "Status", QVariant::fromValue(QDBusVariant("notice"))},
            "org.freedesktop.DBus.Error.PropertyReadOnly");
        // Wrong arguments on the properties interface are answered as an unknown method, unlike
        // those on the menu's own interface.
        row("properties with a number", menu, kPropertiesInterface, "GetAll", {3},
            "org.freedesktop.DBus.Error.UnknownMethod");
        row("unknown item property", itemPath, kPropertiesInterface, "Get",
            {kItemInterface, "Colour"}, "org.freedesktop.DBus.Error.UnknownProperty");
        row("setting an item property", itemPath, kPropertiesInterface, "Set",
            {kItemInterface, "Title", QVariant::fromValue(QDBusVariant("autre"))},
            "org.freedesktop.DBus.Error.PropertyReadOnly");
        // The icon's methods check types just as strictly as the menu's.
        row("activate with strings", itemPath, kItemInterface, "Activate", {"10", "20"}, invalid);
        row("scroll without orientation", itemPath, kItemInterface, "Scroll", {3}, invalid);
        row("unknown item method", itemPath, kItemInterface, "Explode", {},
            "org.freedesktop.DBus.Error.UnknownMethod");
    }

    void badCallsAnswerErrors()
    {
        QFETCH(QString, path);
        QFETCH(QString, interface);
        QFETCH(QString, method);
        QFETCH(QVariantList, arguments);
        QFETCH(QString, error);
        FakeWatcher watcher;
        watcher.appear();
        StatusNotifierItem item(QDBusConnection::sessionBus());
        QSignalSpy triggered(&item, &TrayIcon::triggered);
        QSignalSpy aboutToShow(&item, &TrayIcon::aboutToShowMenu);
        item.setMenu(applicationMenu());
        item.show();
        QTRY_VERIFY(item.isShown());
        // Read before the bad call, to be compared once it has been refused.
        const uint revision = getLayout(item, 0, 0).revision;

        const QDBusMessage reply = hostCall(item, path, interface, method, arguments);
        QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
        // The exact name is checked because a host tells by it whether the method, the interface
        // or the arguments were wrong.
        QCOMPARE(reply.errorName(), error);
        QVERIFY(!reply.errorMessage().isEmpty());
        // Nothing happened, and the item still answers.
        QCOMPARE(triggered.count(), 0);
        // A refused opening must not make the application rebuild its menu.
        QCOMPARE(aboutToShow.count(), 0);
        // Reads the whole menu over the bus, so it shows both that the item still answers and that
        // its menu wasn't touched.
        QCOMPARE(getLayout(item, 0, -1).revision, revision);
        QVERIFY(item.isShown());
    }
};

int main(int argc, char** argv)
{
    // A core application is enough: QImage works without a graphical one, and the only popup used
    // here records instead of drawing.
    return zarn::test::runApart<QCoreApplication, TestStatusNotifierItem>(argc, argv, {.bus = true});
}

#include "tst_statusnotifieritem.moc"
