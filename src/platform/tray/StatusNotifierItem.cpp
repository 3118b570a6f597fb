/*
 * Publishes a tray icon on a D-Bus connection as an item object and a menu object, then asks the
 * watcher to take it. show() registers both objects, takes a bus name of the icon's own and sends
 * the registration; the icon counts as shown only once the watcher has answered.
 * StatusNotifierItemObject serves the host's property reads and clicks and signals changes, while
 * DBusMenuExporter serves the entries. m_attempt ties a reply to the registration that asked for
 * it, so hiding the icon or changing watcher voids older replies. A click reported at a point
 * comes back through showMenuAt() to the popup, if one was given.
 */
#include "platform/tray/StatusNotifierItem.h"

#include "platform/tray/DBusMenuExporter.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QDBusVirtualObject>
#include <QLoggingCategory>
#include <QtEndian>

#include <atomic>
#include <functional>
#include <mutex>

namespace zarn {

// One picture of the icon, (iiay): ARGB32 pixels in network byte order, row after row.
struct StatusNotifierPixmap {
    int width = 0;
    int height = 0;
    // Four bytes a pixel with no padding between rows: width * height * 4 in all, so a picture of
    // 22 by 22 takes 1936.
    QByteArray bytes;
    bool operator==(const StatusNotifierPixmap&) const = default;
};

// (sa(iiay)ss): an icon name, its pictures, a title and the text under it.
struct StatusNotifierToolTip {
    QString iconName;
    QList<StatusNotifierPixmap> pixmaps;
    QString title;
    QString text;
};

} // namespace zarn

// The macro specialises a Qt template at global scope, which is why the namespace is closed above
// and opened again below.
Q_DECLARE_METATYPE(zarn::StatusNotifierPixmap)
Q_DECLARE_METATYPE(zarn::StatusNotifierToolTip)

namespace zarn {

// Qt's templates find this operator through the type's namespace, so it has to stay in zarn. The
// order of the fields is the wire format: two integers, then the byte array.
QDBusArgument& operator<<(QDBusArgument& argument, const StatusNotifierPixmap& pixmap)
{
    argument.beginStructure();
    argument << pixmap.width << pixmap.height << pixmap.bytes;
    argument.endStructure();
    return argument;
}

// qDBusRegisterMetaType() needs a reader as well as a writer, and both must go through the fields
// in the same order.
const QDBusArgument& operator>>(const QDBusArgument& argument, StatusNotifierPixmap& pixmap)
{
    argument.beginStructure();
    argument >> pixmap.width >> pixmap.height >> pixmap.bytes;
    argument.endStructure();
    return argument;
}

// The list of pictures is streamed as an array through the operator for a single picture, which
// gives the a(iiay) inside the structure.
QDBusArgument& operator<<(QDBusArgument& argument, const StatusNotifierToolTip& toolTip)
{
    argument.beginStructure();
    argument << toolTip.iconName << toolTip.pixmaps << toolTip.title << toolTip.text;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, StatusNotifierToolTip& toolTip)
{
    argument.beginStructure();
    argument >> toolTip.iconName >> toolTip.pixmaps >> toolTip.title >> toolTip.text;
    argument.endStructure();
    return argument;
}

namespace {

// Warnings and above are logged by default; the info line in showMenuAt() appears only when a
// logging rule enables it.
Q_LOGGING_CATEGORY(lcStatusNotifier, "zarn.tray", QtWarningMsg)


const QString kNoWatcher = QStringLiteral("aucune zone de notification sur le bus de session");
const QString kItemNotPublished
    = QStringLiteral("l'icône n'a pas pu être publiée sur le bus de session");

// Hosts pick the picture nearest their size; these are the panels' usual sizes, at 1× and 2×.
constexpr int kItemPixmapHeights[] = {22, 44};

// Only the interface element is given, as the bus library puts the enclosing node around it. The
// names and types here have to agree with the map built by properties() and with the signatures
// handleMessage() accepts: a change in one place needs the same change in the other.
const char kItemIntrospection[] = R"xml(  <interface name="org.kde.StatusNotifierItem">
    <property name="Category" type="s" access="read"/>
    <property name="Id" type="s" access="read"/>
    <property name="Title" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="WindowId" type="i" access="read"/>
    <property name="IconName" type="s" access="read"/>
    <property name="IconPixmap" type="a(iiay)" access="read"/>
    <property name="OverlayIconName" type="s" access="read"/>
    <property name="OverlayIconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionIconName" type="s" access="read"/>
    <property name="AttentionIconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionMovieName" type="s" access="read"/>
    <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
    <property name="ItemIsMenu" type="b" access="read"/>
    <property name="Menu" type="o" access="read"/>
    <property name="IconThemePath" type="s" access="read"/>
    <method name="ContextMenu">
      <arg name="x" type="i" direction="in"/>
      <arg name="y" type="i" direction="in"/>
    </method>
    <method name="Activate">
      <arg name="x" type="i" direction="in"/>
      <arg name="y" type="i" direction="in"/>
    </method>
    <method name="SecondaryActivate">
      <arg name="x" type="i" direction="in"/>
      <arg name="y" type="i" direction="in"/>
    </method>
    <method name="Scroll">
      <arg name="delta" type="i" direction="in"/>
      <arg name="orientation" type="s" direction="in"/>
    </method>
    <signal name="NewTitle"/>
    <signal name="NewIcon"/>
    <signal name="NewAttentionIcon"/>
    <signal name="NewOverlayIcon"/>
    <signal name="NewToolTip"/>
    <signal name="NewStatus">
      <arg name="status" type="s"/>
    </signal>
  </interface>
)xml";

// Done once per process, whichever thread makes the first icon. Until then QtDBus cannot marshal
// these types inside a variant, so IconPixmap and ToolTip could not be sent.
void registerItemTypes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        qDBusRegisterMetaType<StatusNotifierPixmap>();
        qDBusRegisterMetaType<QList<StatusNotifierPixmap>>();
        qDBusRegisterMetaType<StatusNotifierToolTip>();
    });
}

StatusNotifierPixmap itemPixmap(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    StatusNotifierPixmap pixmap{argb.width(), argb.height(), {}};
    // Widened before the multiplication, so that the size of a large picture is not computed in
    // int.
    pixmap.bytes.resize(qsizetype(argb.width()) * argb.height() * 4);
    char* out = pixmap.bytes.data();
    // Each row is fetched by its scan line and written packed behind the one before. An opaque red
    // pixel, 0xFFFF0000, comes out as the bytes FF FF 00 00 whatever the machine's byte order.
    for (int y = 0; y < argb.height(); ++y) {
        // QRgb is 0xAARRGGBB in the machine's order; the protocol wants A, R, G, B bytes.
        qToBigEndian<quint32>(argb.constScanLine(y), argb.width(), out);
        out += qsizetype(argb.width()) * 4;
    }
    return pixmap;
}

// The icon at its own size, and scaled down to each usual height it exceeds.
QList<StatusNotifierPixmap> itemPixmaps(const QImage& image)
{
    // A null image gives an empty list rather than one picture of 0 by 0.
    if (image.isNull())
        return {};
    QList<StatusNotifierPixmap> pixmaps{itemPixmap(image)};
    for (int height : kItemPixmapHeights) {
        // Pictures are never scaled up: an icon 64 high yields heights 64, 22 and 44, one 32 high
        // yields 32 and 22, and one 22 high yields only its own.
        if (image.height() <= height)
            continue;
        const QImage scaled = image.scaledToHeight(height, Qt::SmoothTransformation);
        // A picture so narrow that it scales to no width at all is left at its own size.
        if (!scaled.isNull() && scaled.width() > 0)
            pixmaps << itemPixmap(scaled);
    }
    return pixmaps;
}

// The bus itself answers with these names when nobody owns the name called. registerWithWatcher()
// uses this to tell an absent watcher from one that refused the icon.
bool isNoWatcherError(const QString& name)
{
    return name == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")
        || name == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner");
}

} // namespace

// The org.kde.StatusNotifierItem object: fixed values but for the icon and the tooltip. The menu is
// the icon's one action: a host that asks for it at a point instead of drawing it is handed on.
class StatusNotifierItemObject final : public QDBusVirtualObject {
public:
    // QDBusConnection has no default constructor, so m_connection starts as a placeholder; it is
    // not used until publish() has put the real one in its place and set m_path.
    StatusNotifierItemObject(QString id, QString title, QObject* parent)
        : QDBusVirtualObject(parent)
        , m_connection(QString())
        , m_id(std::move(id))
        , m_title(std::move(title))
    {
    }

    ~StatusNotifierItemObject() override { withdraw(); }

    bool publish(const QDBusConnection& connection, const QString& path)
    {
        // Lets a second publish() move the object: the old path is freed on the connection it was
        // registered on, before m_connection is replaced.
        withdraw();
        if (!connection.isConnected())
            return false;
        m_connection = connection;
        if (!m_connection.registerVirtualObject(path, this, QDBusConnection::SingleNode))
            return false;
        // Set only once the registration has succeeded, since withdraw() and notify() take a
        // non-empty path to mean that the object is on the bus.
        m_path = path;
        return true;
    }

    void withdraw()
    {
        if (m_path.isEmpty())
            return;
        m_connection.unregisterObject(m_path);
        m_path.clear();
    }

    void setIcon(const QImage& icon)
    {
        // Compared once converted: the same picture in another format changes nothing for the host.
        QImage argb = icon.convertToFormat(QImage::Format_ARGB32);
        if (argb == m_icon)
            return;
        m_icon = std::move(argb);
        // Scaled once per change and kept, so that a host's reads of IconPixmap cost no
        // conversion.
        m_pixmaps = itemPixmaps(m_icon);
        notify(QStringLiteral("NewIcon"));
    }

    void setToolTip(const QString& text)
    {
        if (text == m_toolTip)
            return;
        m_toolTip = text;
        notify(QStringLiteral("NewToolTip"));
    }

    // A host asked for the menu at a desktop point instead of drawing it.
    std::function<void(QPoint)> onMenuRequested;

    QString introspect(const QString&) const override
    {
        return QString::fromLatin1(kItemIntrospection);
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        // The lambda bears the name of the member function it calls, hence the this-> inside. The
        // map is built when the lambda runs, so it holds the icon and tooltip of that moment.
        const auto properties = [&] {
            return readOnlyProperties(message, StatusNotifierItem::kInterface, this->properties());
        };
        return answerObjectCall(message, connection, StatusNotifierItem::kInterface, properties, [&] {
            const QString member = message.member();
            const QString signature = message.signature();
            const bool atPoint = member == QLatin1String("ContextMenu") || member == QLatin1String("Activate")
                || member == QLatin1String("SecondaryActivate");
            const bool scroll = member == QLatin1String("Scroll");
            if (!atPoint && !scroll)
                return message.createErrorReply(
                    QDBusError::UnknownMethod,
                    QStringLiteral("No method %1 in %2").arg(member, StatusNotifierItem::kInterface));
            // Checked before the arguments are read: a call with other types gets InvalidArgs and
            // opens nothing. Scroll takes an integer and a string, the three click methods two
            // integers. A well-formed Scroll is acknowledged and has no further effect.
            if (signature != QLatin1String(atPoint ? "ii" : "is"))
                return message.createErrorReply(QDBusError::InvalidArgs,
                                                QStringLiteral("%1 takes (%2), not (%3)")
                                                    .arg(member, QLatin1String(atPoint ? "ii" : "is"), signature));
            // The item is a menu: whichever click the host reports, the menu opens where it was
            // made, once the answer has left.
            if (atPoint && onMenuRequested) {
                const QPoint at(message.arguments().value(0).toInt(), message.arguments().value(1).toInt());
                // The queued call has parent(), the StatusNotifierItem, as its context and is
                // dropped if that is destroyed first. It carries its own copy of the callback, so
                // it does not reach back into this object.
                QMetaObject::invokeMethod(parent(), [show = onMenuRequested, at] { show(at); }, Qt::QueuedConnection);
            }
            return message.createReply();
        });
    }

private:
    QVariantMap properties() const
    {
        // An empty list that keeps its type still goes out as a(iiay); an invalid QVariant would
        // have no signature to send.
        const QVariant none = QVariant::fromValue(QList<StatusNotifierPixmap>());
        return {
            {QStringLiteral("Category"), QStringLiteral("ApplicationStatus")},
            {QStringLiteral("Id"), m_id},
            {QStringLiteral("Title"), m_title},
            {QStringLiteral("Status"), QStringLiteral("Active")},
            {QStringLiteral("WindowId"), 0},
            {QStringLiteral("IconName"), QString()},
            {QStringLiteral("IconPixmap"), QVariant::fromValue(m_pixmaps)},
            {QStringLiteral("OverlayIconName"), QString()},
            {QStringLiteral("OverlayIconPixmap"), none},
            {QStringLiteral("AttentionIconName"), QString()},
            {QStringLiteral("AttentionIconPixmap"), none},
            {QStringLiteral("AttentionMovieName"), QString()},
            {QStringLiteral("ToolTip"),
                QVariant::fromValue(StatusNotifierToolTip{{}, {}, m_title, m_toolTip})},
            // A click opens the menu: the icon has no action of its own.
            {QStringLiteral("ItemIsMenu"), true},
            {QStringLiteral("Menu"),
                QVariant::fromValue(QDBusObjectPath(StatusNotifierItem::kMenuPath))},
            {QStringLiteral("IconThemePath"), QString()},
        };
    }

    // The signal carries no value: it tells the host to read the property again. Before
    // publication it can be skipped without loss, because the first read gets the current values
    // anyway.
    void notify(const QString& name)
    {
        if (!m_path.isEmpty())
            m_connection.send(
                QDBusMessage::createSignal(m_path, StatusNotifierItem::kInterface, name));
    }

    QDBusConnection m_connection;
    // Empty while the object is not on the bus.
    QString m_path;
    const QString m_id;
    const QString m_title;
    QImage m_icon;
    QList<StatusNotifierPixmap> m_pixmaps;
    QString m_toolTip;
};

StatusNotifierItem::StatusNotifierItem(
    QDBusConnection bus, const QString& id, const QString& title, QObject* parent)
    : TrayIcon(parent)
    , m_bus(std::move(bus))
{
    registerItemTypes();
    static std::atomic<int> made = 0;
    // The process id sets processes apart and the counter sets apart the icons within one: the
    // second icon made by process 4242 gets org.kde.StatusNotifierItem-4242-2. fetch_add() returns
    // the count before the addition, hence the + 1.
    m_serviceName = QStringLiteral("org.kde.StatusNotifierItem-%1-%2")
                        .arg(QCoreApplication::applicationPid())
                        .arg(made.fetch_add(1) + 1);
    // Owned as a child, like the exporter and the bus watcher below, so none of them outlives the
    // icon that their callbacks capture.
    m_item = new StatusNotifierItemObject(id, title, this);
    m_item->onMenuRequested = [this](QPoint at) { showMenuAt(at); };
    m_menu = new DBusMenuExporter(this);
    connect(m_menu, &DBusMenuExporter::triggered, this, &TrayIcon::triggered);
    connect(m_menu, &DBusMenuExporter::aboutToShow, this, &TrayIcon::aboutToShowMenu);
    // Watching the owner reports a watcher that goes, comes or is replaced through one signal;
    // watcherOwnerChanged() tells the cases apart by whether the new owner is empty.
    m_watcher = new QDBusServiceWatcher(
        kWatcherService, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
        [this](const QString&, const QString&, const QString& newOwner) {
            watcherOwnerChanged(newOwner);
        });
}

StatusNotifierItem::~StatusNotifierItem()
{
    // No shownChanged() from here: whoever listens may be half gone.
    withdraw();
}

// Asks the bus whether the watcher's name has an owner and waits for the answer. The watcher
// itself is not called, and a closed bus or a failed query counts as no.
bool StatusNotifierItem::hostAvailable(const QDBusConnection& bus)
{
    if (!bus.isConnected() || !bus.interface())
        return false;
    const QDBusReply<bool> registered = bus.interface()->isServiceRegistered(kWatcherService);
    return registered.isValid() && registered.value();
}

void StatusNotifierItem::setIcon(const QImage& icon)
{
    m_item->setIcon(icon);
}

void StatusNotifierItem::setToolTip(const QString& text)
{
    m_item->setToolTip(text);
}

void StatusNotifierItem::setMenu(const QList<TrayMenuItem>& items)
{
    // Kept besides the exporter's copy because showMenuAt() hands the entries to the popup.
    m_items = items;
    m_menu->setMenu(items);
    // Only an open popup is refreshed at once; a closed one gets the current entries when
    // showMenuAt() next opens it.
    if (m_popup && m_popup->isOpen())
        m_popup->setItems(items);
}

// Takes ownership and destroys the previous popup, whose connection goes with it. Its clicks come
// out through the same triggered() signal as those from the exporter, so a listener need not know
// who drew the menu. With a null popup, showMenuAt() does no more than log the request.
void StatusNotifierItem::setMenuPopup(std::unique_ptr<TrayMenuPopup> popup)
{
    m_popup = std::move(popup);
    if (m_popup)
        connect(m_popup.get(), &TrayMenuPopup::triggered, this, &TrayIcon::triggered);
}

void StatusNotifierItem::showMenuAt(const QPoint& at)
{
    // m_published is checked here as well because the request arrives through the event loop: the
    // icon may have been hidden since the host's click.
    if (!m_popup || !m_published) {
        qCInfo(lcStatusNotifier) << "the tray's host asked for the menu, which it draws itself here";
        return;
    }
    // The entries are made anew for the opening, as for a host that draws them.
    emit aboutToShowMenu();
    // m_items is read after the signal, so entries that a directly connected slot has just set
    // through setMenu() are the ones shown.
    m_popup->popup(m_items, at);
}

void StatusNotifierItem::show()
{
    // Once published, a further show() sends no second registration, even while the first still
    // awaits its answer.
    if (m_published)
        return;
    if (!publish()) {
        setState(false, kItemNotPublished);
        return;
    }
    // The state is left alone here; the reply decides whether the icon is shown or has a problem.
    registerWithWatcher();
}

void StatusNotifierItem::hide()
{
    // Withdrawn before the state is set, so that a reply still on its way can no longer mark the
    // hidden icon as shown.
    withdraw();
    setState(false, {});
}

bool StatusNotifierItem::publish()
{
    // The objects first: the watcher reads them as soon as it has the name.
    if (!m_item->publish(m_bus, kItemPath) || !m_menu->publish(m_bus, kMenuPath)) {
        qCWarning(lcStatusNotifier)
            << "could not publish the tray icon's objects on the bus" << m_bus.name()
            << "(paths taken, or the bus closed):" << m_bus.lastError().message();
        // The item may already be registered when the menu fails, so its path is freed and a later
        // show() starts afresh.
        withdraw();
        return false;
    }
    if (!m_bus.registerService(m_serviceName)) {
        qCWarning(lcStatusNotifier)
            << "could not take the bus name" << m_serviceName << ":" << m_bus.lastError().message();
        // Both objects are registered by now but m_published is still false, so withdraw() frees
        // the paths without releasing a name that was not obtained.
        withdraw();
        return false;
    }
    m_published = true;
    return true;
}

void StatusNotifierItem::withdraw()
{
    // Voids any registration still awaiting its reply.
    ++m_attempt;
    // The name goes before the objects, the reverse of publish(), so that nobody finds the name
    // with nothing behind it.
    if (m_published)
        m_bus.unregisterService(m_serviceName);
    m_published = false;
    m_item->withdraw();
    m_menu->withdraw();
}

void StatusNotifierItem::registerWithWatcher()
{
    // The lambda keeps this number and compares it when the reply comes. If this is attempt 5 and
    // hide() follows, m_attempt becomes 6 and the answer to 5 is ignored.
    const quint64 attempt = ++m_attempt;
    QDBusMessage call = QDBusMessage::createMethodCall(kWatcherService, kWatcherPath,
        kWatcherService, QStringLiteral("RegisterStatusNotifierItem"));
    call << m_serviceName;
    // Asynchronous, so a slow watcher does not block the caller. The pending call is a child of
    // this object, so its handler cannot run after the icon is destroyed.
    auto* pending = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kRegisterTimeoutMs), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
        [this, attempt](QDBusPendingCallWatcher* call) {
            // Scheduled before the check below, so that the watcher of an outdated call is deleted
            // too.
            call->deleteLater();
            if (attempt != m_attempt)
                return;
            const QDBusMessage reply = call->reply();
            // Anything but a proper reply is a failure; a timeout also arrives here, as an error
            // message.
            if (reply.type() == QDBusMessage::ReplyMessage) {
                setState(true, {});
                return;
            }
            qCWarning(lcStatusNotifier) << "the watcher did not take" << m_serviceName << ":"
                                        << reply.errorName() << reply.errorMessage();
            // The objects and the bus name stay published after a failure, which lets
            // watcherOwnerChanged() register again as soon as another watcher appears.
            if (isNoWatcherError(reply.errorName())) {
                setState(false, kNoWatcher);
                return;
            }
            // An error may come without a text; its name then serves as the reason.
            const QString why
                = reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
            setState(
                false, QStringLiteral("la zone de notification a refusé l'icône : %1").arg(why));
        });
}

void StatusNotifierItem::watcherOwnerChanged(const QString& newOwner)
{
    // An icon that is hidden, or that could not be published, has nothing to register.
    if (!m_published)
        return;
    if (newOwner.isEmpty()) {
        // A reply still due from the watcher that left must not overwrite the state set here.
        ++m_attempt;
        setState(false, kNoWatcher);
        return;
    }
    // A new watcher knows nothing of us, and its predecessor is gone with our registration.
    setState(false, m_problem);
    // This takes a new attempt number, so a late answer from the predecessor is ignored; the icon
    // counts as shown again once the new watcher has accepted it.
    registerWithWatcher();
}

void StatusNotifierItem::setState(bool shown, const QString& problem)
{
    // A change of the problem alone is announced as well, through the same signal; a repeated
    // state is not.
    if (shown == m_shown && problem == m_problem)
        return;
    // Both fields are stored before the signal, so that a slot sees the new state together with
    // its problem. The argument may be m_problem itself, as in watcherOwnerChanged(), and the
    // assignment then changes nothing.
    m_shown = shown;
    m_problem = problem;
    emit shownChanged();
}

} // namespace zarn
