/*
 * Launches a private sway process and drives it from outside. The constructor prepares a runtime
 * folder, starts the process and polls until its IPC answers; only then does m_socket stay set,
 * which is what isValid() tests, so a failed start leaves an error text and an empty socket.
 * Absolute pointer positions go through swaymsg, while relative motion and clicks use a Wayland
 * connection held in this process. Keys and pictures come from child processes that run in
 * clientEnvironment(). The destructor takes these clients down before the compositor they are
 * connected to.
 */
#include "HeadlessSway.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QEventLoop>
#include <QTimer>

#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <wayland-client.h>

#include <linux/input-event-codes.h>
#include <pwd.h>
#include <unistd.h>

namespace zarn::test {

namespace {

// The tests' stopProcess, which lives in their support library: a benchmark builds this file alone.
void endProcess(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    // A process that ignores the polite request is killed after three seconds, so this can block
    // for about six in all.
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

// The unprivileged user sway runs as when the test is root; made on first use.
const passwd* swayUser(QString& error)
{
    // The entry lies in the C library's static storage: it must not be freed, and a later lookup
    // may overwrite it.
    if (const passwd* user = ::getpwnam(HeadlessSway::kUser))
        return user;
    QProcess add;
    add.start(QStringLiteral("useradd"), {QStringLiteral("--system"), QStringLiteral("--no-create-home"),
                                          QStringLiteral("--shell"), QStringLiteral("/usr/sbin/nologin"),
                                          QString::fromLatin1(HeadlessSway::kUser)});
    // The exit code is not looked at, since useradd also fails when the name already exists; the
    // second lookup decides.
    add.waitForFinished(10000);
    // Another test may have made it meanwhile.
    if (const passwd* user = ::getpwnam(HeadlessSway::kUser))
        return user;
    error = QStringLiteral("the user for sway could not be made: ") + QString::fromLocal8Bit(add.readAllStandardError());
    return nullptr;
}

} // namespace

// The test's own client of the compositor with a virtual pointer on its seat.
struct HeadlessSway::VirtualPointer {
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    // Stays null when the compositor does not announce the virtual pointer protocol;
    // ensurePointer() then gives up.
    zwlr_virtual_pointer_manager_v1* manager = nullptr;
    zwlr_virtual_pointer_v1* pointer = nullptr;
    // The time stamp of the last event in milliseconds. It is counted up by 16 per event instead
    // of read from a clock, so a first click is pressed at 16 and released at 32.
    quint32 time = 0;

    // Runs in reverse order of creation, because the proxies belong to the display and must go
    // before it is disconnected. Each is tested, as setup may have stopped at any stage.
    ~VirtualPointer()
    {
        if (pointer)
            zwlr_virtual_pointer_v1_destroy(pointer);
        if (manager)
            zwlr_virtual_pointer_manager_v1_destroy(manager);
        if (registry)
            wl_registry_destroy(registry);
        if (display)
            wl_display_disconnect(display);
    }

    // Called during a roundtrip, once for each global the compositor announces; data is the
    // VirtualPointer given with the listener.
    static void global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
    {
        auto* self = static_cast<VirtualPointer*>(data);
        if (qstrcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
            self->manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
                wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
    }
    // libwayland keeps a pointer to this table, not a copy, so it must outlive the registry. The
    // removal handler does nothing but has to be there: libwayland aborts on an event whose
    // handler is null.
    static constexpr wl_registry_listener listener = {.global = &global,
                                                      .global_remove = [](void*, wl_registry*, uint32_t) {}};

    // Sends the queued requests and waits until the compositor has handled them, so a true result
    // means the input has arrived there and not merely been buffered.
    bool sync() { return display && wl_display_roundtrip(display) >= 0; }
};

// Builds the connection once and the pointer whenever it is missing: after removePointer() only
// the last step runs again. When the connection could not be made, m_pointer stays with a null
// manager, and later calls return false without trying again.
bool HeadlessSway::ensurePointer()
{
    if (!m_pointer) {
        m_pointer = std::make_unique<VirtualPointer>();
        m_pointer->display = wl_display_connect(qPrintable(m_socket));
        if (!m_pointer->display)
            return false;
        m_pointer->registry = wl_display_get_registry(m_pointer->display);
        wl_registry_add_listener(m_pointer->registry, &VirtualPointer::listener, m_pointer.get());
        // The globals arrive during this roundtrip; without it the manager would still be null
        // below.
        if (!m_pointer->sync())
            return false;
    }
    if (m_pointer->pointer)
        return true;
    if (!m_pointer->manager)
        return false;
    m_pointer->pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(m_pointer->manager, nullptr);
    return m_pointer->sync();
}

bool HeadlessSway::removePointer()
{
    if (!m_pointer || !m_pointer->pointer)
        return false;
    zwlr_virtual_pointer_v1_destroy(m_pointer->pointer);
    // Null makes the next ensurePointer() create a new device and keeps the destructor from
    // destroying this one twice.
    m_pointer->pointer = nullptr;
    return m_pointer->sync();
}

bool HeadlessSway::pointerMoveBy(QPoint delta)
{
    if (!ensurePointer())
        return false;
    // The protocol takes 24.8 fixed-point numbers, so a movement of 4 pixels is sent as 1024.
    zwlr_virtual_pointer_v1_motion(m_pointer->pointer, m_pointer->time += 16, wl_fixed_from_int(delta.x()),
                                   wl_fixed_from_int(delta.y()));
    zwlr_virtual_pointer_v1_frame(m_pointer->pointer);
    return m_pointer->sync();
}

bool HeadlessSway::click()
{
    if (!ensurePointer())
        return false;
    for (const auto state : {WL_POINTER_BUTTON_STATE_PRESSED, WL_POINTER_BUTTON_STATE_RELEASED}) {
        zwlr_virtual_pointer_v1_button(m_pointer->pointer, m_pointer->time += 16, BTN_LEFT, state);
        // A frame closes a group of events that belong together; press and release each get their
        // own, so clients see two separate steps.
        zwlr_virtual_pointer_v1_frame(m_pointer->pointer);
    }
    return m_pointer->sync();
}

HeadlessSway::HeadlessSway(QSize size) : m_size(size)
{
    if (!m_folder.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    const bool asRoot = ::geteuid() == 0;
    const passwd* user = nullptr;
    if (asRoot && !(user = swayUser(m_error)))
        return;
    // The folder is the test's; sway's runtime folder inside it is the user's alone.
    QFile::setPermissions(m_folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup
                                               | QFile::ExeOther);
    m_runtime = m_folder.filePath(QStringLiteral("runtime"));
    QDir().mkpath(m_runtime);
    const QString config = m_runtime + QStringLiteral("/config");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("sway's configuration could not be written");
        return;
    }
    // With the default size the first line reads "output * mode 1280x800 position 0 0". The origin
    // at 0 0 makes desktop positions equal to pixels in the picture.
    file.write(QStringLiteral("output * mode %1x%2 position 0 0\nxwayland disable\nfocus_follows_mouse no\n")
                   .arg(size.width())
                   .arg(size.height())
                   .toUtf8());
    file.close();
    // As root, the test has just made both as root's own, yet sway's user must read the
    // configuration and create its sockets in the folder.
    if (user && (::chown(qPrintable(m_runtime), user->pw_uid, user->pw_gid) != 0
                 || ::chown(qPrintable(config), user->pw_uid, user->pw_gid) != 0)) {
        m_error = QStringLiteral("the runtime folder could not be given to sway's user");
        return;
    }
    QFile::setPermissions(m_runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // Built from nothing, not from the test's environment, so that the display variables of a
    // surrounding desktop session don't reach sway.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH", QStringLiteral("/usr/bin:/bin")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
    environment.insert(QStringLiteral("HOME"), m_runtime);
    environment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    environment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    environment.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    m_sway.setProcessEnvironment(environment);
    m_sway.setProcessChannelMode(QProcess::MergedChannels);
    if (user)
        m_sway.start(QStringLiteral("runuser"), {QStringLiteral("-u"), QString::fromLatin1(kUser), QStringLiteral("--"),
                                                 QStringLiteral("sway"), QStringLiteral("-c"), config});
    else
        m_sway.start(QStringLiteral("sway"), {QStringLiteral("-c"), config});
    if (!m_sway.waitForStarted(5000)) {
        m_error = QStringLiteral("sway did not start: ") + m_sway.errorString();
        return;
    }
    // Ready once both its sockets are there and its IPC answers.
    QElapsedTimer waited;
    waited.start();
    const QDir runtime(m_runtime);
    // Ends early when sway exits, otherwise after 15 seconds.
    while (waited.elapsed() < 15000 && m_sway.state() == QProcess::Running) {
        // QDir counts sockets as system entries, so the filter is needed to list them.
        const QStringList ipc = runtime.entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System);
        if (!ipc.isEmpty() && runtime.exists(QStringLiteral("wayland-1"))) {
            m_ipc = runtime.filePath(ipc.first());
            // The socket file can exist before sway answers on it, so a failed query just leads to
            // another round. swaymsg() reads m_ipc, which must be set first.
            if (swaymsg({QStringLiteral("-t"), QStringLiteral("get_outputs")})) {
                // Set before the pointer is made, because ensurePointer() connects to it, and
                // cleared again if that fails.
                m_socket = runtime.filePath(QStringLiteral("wayland-1"));
                // A mouse from the start, as on a desk: without one the seat has no pointer for
                // clients to see.
                if (!ensurePointer()) {
                    m_error = QStringLiteral("no virtual pointer could be made on sway's seat");
                    m_socket.clear();
                }
                return;
            }
        }
        // Wakes on output or after 50 ms, and lets QProcess notice that sway has ended, which the
        // loop's condition relies on.
        m_sway.waitForReadyRead(50);
    }
    m_error = QStringLiteral("sway did not come up: ") + QString::fromLocal8Bit(log());
}

HeadlessSway::~HeadlessSway()
{
    // The temporary folder is removed after this body, along with the members, once sway has been
    // ended.
    unplugKeyboard();
    m_pointer.reset();
    if (m_sway.state() != QProcess::NotRunning)
        endProcess(m_sway);
}

QProcessEnvironment HeadlessSway::clientEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), m_socket);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    return environment;
}

std::optional<QString> HeadlessSway::swaymsg(const QStringList& arguments) const
{
    QProcess process;
    // The socket is named explicitly, so a sway that the developer's own session runs is never
    // addressed.
    process.start(QStringLiteral("swaymsg"), QStringList{QStringLiteral("-s"), m_ipc} + arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    // A command without output gives an empty text, which is still a success; callers must test
    // for a value, as pointerTo() does.
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool HeadlessSway::pointerTo(QPoint position) const
{
    return swaymsg({QStringLiteral("seat"), QStringLiteral("seat0"), QStringLiteral("cursor"), QStringLiteral("set"),
                    QString::number(position.x()), QString::number(position.y())})
        .has_value();
}

QString HeadlessSway::plugKeyboard()
{
    // An empty text means success, so plugging twice keeps the first keyboard.
    if (m_keyboard.state() != QProcess::NotRunning)
        return {};
    m_keyboard.setProcessEnvironment(clientEnvironment());
    // It holds its keyboard while it waits, a day at most.
    m_keyboard.start(QStringLiteral("wtype"), {QStringLiteral("-s"), QStringLiteral("86400000")});
    if (!m_keyboard.waitForStarted(5000))
        return QStringLiteral("no keyboard: ") + m_keyboard.errorString();
    // Its keyboard reaches the seat once it has connected.
    QEventLoop connecting;
    // An event loop instead of a sleep keeps the test's own windows and QProcess working
    // meanwhile, so a client that ended at once shows in the state checked below.
    QTimer::singleShot(300, &connecting, &QEventLoop::quit);
    connecting.exec();
    return m_keyboard.state() == QProcess::Running ? QString() : QStringLiteral("the keyboard's client ended");
}

void HeadlessSway::unplugKeyboard()
{
    if (m_keyboard.state() != QProcess::NotRunning)
        endProcess(m_keyboard);
}

QString HeadlessSway::pressKeys(const QStringList& keys) const
{
    QStringList arguments;
    // "Escape" and "Down" become "-k Escape -k Down", typed by a single wtype process.
    for (const QString& key : keys)
        arguments << QStringLiteral("-k") << key;
    return runWtype(arguments);
}

QString HeadlessSway::typeText(const QString& text) const { return runWtype({text}); }

QString HeadlessSway::runWtype(const QStringList& arguments) const
{
    QProcess typing;
    typing.setProcessEnvironment(clientEnvironment());
    typing.setProcessChannelMode(QProcess::MergedChannels);
    typing.start(QStringLiteral("wtype"), arguments);
    // Also false when wtype could not be started; endProcess() then returns at once.
    if (!typing.waitForFinished(10000)) {
        endProcess(typing);
        return QStringLiteral("wtype did not end");
    }
    return typing.exitCode() == 0 ? QString() : QStringLiteral("wtype: ") + QString::fromLocal8Bit(typing.readAll());
}

QImage HeadlessSway::picture() const
{
    QProcess grim;
    grim.setProcessEnvironment(clientEnvironment());
    grim.start(QStringLiteral("grim"), {QStringLiteral("-t"), QStringLiteral("png"), QStringLiteral("-")});
    if (!grim.waitForFinished(10000) || grim.exitCode() != 0)
        return {};
    // The channels are not merged here, as messages of grim mixed into its output would spoil the
    // PNG data.
    return QImage::fromData(grim.readAllStandardOutput(), "PNG");
}

QByteArray HeadlessSway::log() const
{
    // Reading empties the process's buffer, which a const method may not do directly. Each call
    // thus returns only what sway wrote since the last one.
    auto& sway = const_cast<QProcess&>(m_sway);
    return sway.readAll();
}

} // namespace zarn::test
