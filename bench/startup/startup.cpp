// The application's budget beside a panel people use, on one X server: start-up (exec to the event
// loop, exec to "launch settled", the CPU spent to get there, when the process goes quiet), memory
// (RSS and PSS from /proc/<pid>/smaps_rollup, threads) after launch, after the first reveal and after
// every module page has been opened once and the panel has been dismissed for a minute, the CPU and
// the frames of each reveal, the first frame after the push, and the wake-ups of a hidden panel with
// the pointer still; the threads by name while hidden and after the first reveal; and the machine's
// load as each round began, which falls on every program of the round alike.
//
// Every memory figure stands beside the floor: a bare Qt Quick window (one Window, a rounded Rectangle,
// a Text) on the software renderer with the application's system font, shown by startup_floor, a
// program beside this one that links Qt Quick alone, started on the same X server in the same rounds.
// What Qt Quick costs on its own is the floor's; "ours − floor" is what the application adds. With tint2 installed, tint2 is started in the same
// rounds too and its start-up and memory are printed beside ours.
//
// The X server is watched from outside: XTest moves the pointer as a mouse does, and DAMAGE on every
// top-level window reports each drawing the server receives, so frames are counted where they land.
//
// Both rounds run the application hosted in this program, as main() makes it, for a returning user.
//
//   bench_startup [--runs N] [--idle SECONDS] [--dismissed SECONDS] [--reveals N]
//                                  (9 runs, 30 s idle windows, the page tour dismissed 60 s, then
//                                  200 reveals in a row, once)
//   bench_startup --sway [--runs N] the memory after launch and after the first reveal in a Wayland
//                                  session (a headless sway) beside that on this X server
//   bench_startup --host           the application itself, driven on its standard input
//
// record-startup-order.sh drives the hosted application under Callgrind and gdb to list the code and
// the compiled QML that launch, reveal and page tour use, in that order, for the linker's layout
// (cmake/startup-order.txt).
#include "BenchFigures.h"
#include "BenchHostedFolders.h"
#include "HeadlessSway.h"
#include "account/AccountStore.h"
#include "app/AppDelegate.h"
#include "app/AppFacilities.h"
#include "panel/FramePacing.h"
#include "platform/Allocator.h"
#include "platform/Defaults.h"
#include "platform/Keychain.h"
#include "panel/SidebarPanelController.h"
#include "panel/SidebarPresentation.h"
#include "platform/TerminationSignals.h"
#include "registry/ModuleRegistry.h"
#include "registry/ZarnModule.h"
#include "services/KeychainStore.h"
#include "ui/Fonts.h"
#include "ui/QmlScripts.h"

#include <QGuiApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <optional>
#include <set>
#include <unistd.h>
#include <vector>

using zarn::bench::median;

namespace {

// MARK: - The application, hosted for the page tour

// A returning user: signed in on this machine before, the session kept by the keychain (here in
// memory), the account server out of reach (nothing listens on the discard port). Signed out, the
// panel would show the sign-in form in place of the home.
zarn::AppFacilities returningUser(zarn::AppFacilities facilities)
{
    auto keychain = std::make_shared<zarn::MemoryKeychain>();
    const QString service = QString::fromLatin1(zarn::KeychainStore::kApplicationService);
    const QDateTime expires = QDateTime::currentDateTimeUtc().addDays(30);
    for (const auto& [account, value] : {std::pair{zarn::AccountStore::kAccessAccount, QStringLiteral("access")},
                                         std::pair{zarn::AccountStore::kRefreshAccount, QStringLiteral("refresh")},
                                         std::pair{zarn::AccountStore::kExpiresAccount, zarn::AccountStore::expiryText(expires)},
                                         std::pair{zarn::AccountStore::kUserAccount, QStringLiteral("bench-user")},
                                         std::pair{zarn::AccountStore::kEmailAccount, QStringLiteral("bench@zarnplus.test")}})
        keychain->write(service, account, value);
    facilities.accountKeychain = zarn::KeychainStore(service, keychain, zarn::KeychainStore::sharedQueue());
    facilities.accountBaseURL = QStringLiteral("https://127.0.0.1:9");
    return facilities;
}

// The application as main() makes it, for a returning user, driven by lines on standard input: "pages" opens every
// module page in turn while the panel is revealed, then goes back to the home and answers "pages <count>"; "reveal"
// shows the panel as the hot key does; "quit" ends the application as the tray menu does.
int host(int argc, char** argv)
{
    zarn::boundMemoryArenas();
    const zarn::FontConfigurationPreload fontConfiguration;
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Zarn+"));
    QGuiApplication::setOrganizationDomain(QStringLiteral("zarnplus.com"));
    QGuiApplication::setQuitOnLastWindowClosed(false);
    zarn::setUpRendering(&application);
    zarn::runScriptsInterpreted();
    zarn::DesktopFacilities desktop;
    zarn::AppDelegate delegate(returningUser(desktop.facilities()));
    zarn::TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &zarn::TerminationSignals::received, &application, &QCoreApplication::quit);
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &delegate,
                     &zarn::AppDelegate::applicationWillTerminate);
    delegate.applicationDidFinishLaunching();

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char line[64] = {};
        if (::read(STDIN_FILENO, line, sizeof line - 1) <= 0) {
            input.setEnabled(false);
            return;
        }
        if (qstrncmp(line, "reveal", 6) == 0) {
            delegate.revealPanel();
            return;
        }
        if (qstrncmp(line, "quit", 4) == 0) {
            QCoreApplication::quit();
            return;
        }
        if (qstrncmp(line, "pages", 5) != 0)
            return;
        QStringList ids;
        for (const auto* list : {&delegate.registry().modules(), &delegate.registry().pages()})
            for (const zarn::ZarnModule* module : *list)
                ids << module->descriptor().id;
        ids.removeDuplicates();
        zarn::SidebarPresentation& presentation = delegate.panelController().presentation();
        // One page after the other, each given the time to load and draw.
        auto* step = new QTimer(&application);
        step->setInterval(300);
        QObject::connect(step, &QTimer::timeout, [ids, step, &presentation, index = 0]() mutable {
            if (index < ids.size()) {
                presentation.setOpenModuleID(ids.at(index++));
                return;
            }
            presentation.setOpenModuleID(QString());
            step->deleteLater();
            std::printf("pages %lld\n", qsizetype(ids.size()));
            std::fflush(stdout);
        });
        step->start();
    });
    return application.exec();
}

// MARK: - Figures

QByteArray readProc(qint64 pid, const QString& name)
{
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A "Name:  value kB" field of a /proc file, or 0.
double field(const QByteArray& text, const QByteArray& name)
{
    for (const QByteArray& line : text.split('\n')) {
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').value(0).toDouble();
    }
    return 0;
}

// The machine's load over the last minute: what else ran beside the rounds.
double loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').value(0).toDouble() : 0;
}

// Private: the pages no other process maps (clean and dirty), what ending the process would give back.
// Private dirty: the part of it that no other process can share, whatever else runs (the clean part is
// a library's pages that no other process happens to map at that moment, which the machine decides).
struct Memory {
    double rssMB = 0, pssMB = 0, privateMB = 0, threads = 0, dirtyMB = 0;
};

Memory memoryOf(qint64 pid)
{
    const QByteArray rollup = readProc(pid, QStringLiteral("smaps_rollup"));
    return {field(rollup, "Rss") / 1024, field(rollup, "Pss") / 1024,
            (field(rollup, "Private_Clean") + field(rollup, "Private_Dirty")) / 1024,
            field(readProc(pid, QStringLiteral("status")), "Threads"), field(rollup, "Private_Dirty") / 1024};
}

// With ZARN_BENCH_SMAPS set to a folder, the process's mappings (/proc/<pid>/smaps) at a figure are
// copied there as "<moment>-<pid>.smaps", for a look at where the memory of that figure lies.
void keepMappings(qint64 pid, const char* moment)
{
    const QString folder = qEnvironmentVariable("ZARN_BENCH_SMAPS");
    if (folder.isEmpty())
        return;
    QFile file(QStringLiteral("%1/%2-%3.smaps").arg(folder, QLatin1String(moment)).arg(pid));
    if (file.open(QIODevice::WriteOnly))
        file.write(readProc(pid, QStringLiteral("smaps")));
}

// The /proc folders of the process's live threads, by thread id.
std::map<QString, QString> threadFolders(qint64 pid)
{
    std::map<QString, QString> folders;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        folders[task] = tasks + '/' + task + '/';
    return folders;
}

// The process's live threads by name ("name × count" where several share one), sorted.
QString threadNames(qint64 pid)
{
    std::map<QString, int> counts;
    for (const auto& [task, folder] : threadFolders(pid)) {
        QFile file(folder + QStringLiteral("comm"));
        if (file.open(QIODevice::ReadOnly))
            ++counts[QString::fromUtf8(file.readAll().trimmed())];
    }
    QStringList names;
    for (const auto& [name, count] : counts)
        names << (count > 1 ? QStringLiteral("%1 × %2").arg(name).arg(count) : name);
    return names.join(QStringLiteral(", "));
}

// CPU time of the whole process, exited threads included, in milliseconds (clock-tick resolution).
double cpuMilliseconds(qint64 pid)
{
    const QByteArray stat = readProc(pid, QStringLiteral("stat"));
    // The fields after the command name, which may hold spaces, start after its closing parenthesis.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return (fields[11].toDouble() + fields[12].toDouble()) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// CPU time of the live threads in nanoseconds: finer than the clock ticks, for short spans.
double runNanoseconds(qint64 pid)
{
    double total = 0;
    for (const auto& [task, folder] : threadFolders(pid)) {
        QFile file(folder + QStringLiteral("schedstat"));
        if (file.open(QIODevice::ReadOnly))
            total += file.readAll().split(' ').value(0).toDouble();
    }
    return total;
}

// How often each live thread of the process has been woken, by thread id.
std::map<QString, double> wakeUpsByThread(qint64 pid)
{
    std::map<QString, double> counts;
    for (const auto& [task, folder] : threadFolders(pid)) {
        QFile file(folder + QStringLiteral("status"));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray status = file.readAll();
        counts[task] = field(status, "voluntary_ctxt_switches") + field(status, "nonvoluntary_ctxt_switches");
    }
    return counts;
}

// The wake-ups since `before`: a thread that ended in between takes its count with it, one that
// began counts whole.
double wakeUpsSince(qint64 pid, const std::map<QString, double>& before)
{
    double total = 0;
    for (const auto& [thread, count] : wakeUpsByThread(pid)) {
        const auto earlier = before.find(thread);
        total += count - (earlier == before.end() ? 0 : earlier->second);
    }
    return total;
}

// A program built moments ago lies in pages the kernel has not yet written to disk (it waits up to
// ten minutes here), and smaps counts every such page a process maps as its private dirty memory:
// a fresh build's executable alone added some 6 MB to the application's private dirty figure, and
// none to the floor's, which changes rarely. Written back first, the programs' pages count as the
// clean file pages they are. The libraries the application opens on first use lie on the same file
// system as the program.
void writeBackPrograms(const QString& program)
{
    const int descriptor = ::open(QFile::encodeName(program).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0 || ::syncfs(descriptor) != 0)
        std::fprintf(stderr, "startup: %s could not be written back; its fresh pages count as dirty\n",
                     qPrintable(program));
    if (descriptor >= 0)
        ::close(descriptor);
}

// MARK: - The X server, seen from outside

class ServerWatch {
public:
    ServerWatch()
    {
        m_c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_c))
            return;
        m_screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(m_c, &xcb_damage_id);
        const xcb_query_extension_reply_t* test = xcb_get_extension_data(m_c, &xcb_test_id);
        if (!damage || !damage->present || !test || !test->present)
            return;
        m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(m_c, xcb_damage_query_version(m_c, 1, 1), nullptr));
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, m_screen->root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_c);
        m_ok = true;
    }
    ~ServerWatch() { xcb_disconnect(m_c); }

    bool isValid() const { return m_ok; }
    int width() const { return m_screen->width_in_pixels; }
    int height() const { return m_screen->height_in_pixels; }

    // Only relative moves, as a mouse makes: an absolute move of the test extension hands the
    // application's raw input the place itself as its values, which no mouse does.
    void moveTo(int x, int y)
    {
        xcb_query_pointer_reply_t* pointer = xcb_query_pointer_reply(m_c, xcb_query_pointer(m_c, m_screen->root), nullptr);
        if (!pointer)
            return;
        moveBy(x - pointer->root_x, y - pointer->root_y);
        free(pointer);
    }
    void moveBy(int dx, int dy) { motion(dx, dy); }

    // Takes the server's pending events: new windows get a damage watch, drawings are stamped.
    void poll(const QElapsedTimer& clock)
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_c)) {
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
                const xcb_damage_damage_t damage = xcb_generate_id(m_c);
                xcb_damage_create(m_c, damage, created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                m_damages[created->window] = damage;
                xcb_flush(m_c);
            } else if (type == XCB_MAP_NOTIFY) {
                mapped.insert(reinterpret_cast<xcb_map_notify_event_t*>(event)->window);
                lastMap = clock.nsecsElapsed();
            } else if (type == XCB_UNMAP_NOTIFY) {
                mapped.erase(reinterpret_cast<xcb_unmap_notify_event_t*>(event)->window);
            } else if (type == XCB_DESTROY_NOTIFY) {
                const auto window = reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window;
                mapped.erase(window);
                m_damages.erase(window);
            } else if (type == m_damageEvent) {
                const auto* notify = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                xcb_damage_subtract(m_c, notify->damage, XCB_NONE, XCB_NONE);
                xcb_flush(m_c);
                drawings.push_back(clock.nsecsElapsed());
            }
            free(event);
        }
    }

    // tint2 waits for a window manager before it shows its panel: this stands for one, as EWMH
    // announces it (_NET_SUPPORTING_WM_CHECK on the root and on a window of the manager's own, one
    // desktop and its work area).
    void announceWindowManager(bool present)
    {
        const xcb_atom_t check = atom("_NET_SUPPORTING_WM_CHECK");
        const xcb_atom_t desktops = atom("_NET_NUMBER_OF_DESKTOPS");
        const xcb_atom_t current = atom("_NET_CURRENT_DESKTOP");
        const xcb_atom_t workArea = atom("_NET_WORKAREA");
        if (!present) {
            for (xcb_atom_t property : {check, desktops, current, workArea})
                xcb_delete_property(m_c, m_screen->root, property);
            if (m_manager)
                xcb_destroy_window(m_c, m_manager);
            m_manager = 0;
            xcb_flush(m_c);
            return;
        }
        m_manager = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_manager, m_screen->root, -1, -1, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        for (xcb_window_t window : {m_screen->root, m_manager})
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, window, check, XCB_ATOM_WINDOW, 32, 1, &m_manager);
        const uint32_t one = 1, first = 0;
        const uint32_t area[4] = {0, 0, m_screen->width_in_pixels, m_screen->height_in_pixels};
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_screen->root, desktops, XCB_ATOM_CARDINAL, 32, 1, &one);
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_screen->root, current, XCB_ATOM_CARDINAL, 32, 1, &first);
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_screen->root, workArea, XCB_ATOM_CARDINAL, 32, 4, area);
        const QByteArray name = "bench";
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_manager, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8,
                            uint32_t(name.size()), name.constData());
        xcb_flush(m_c);
    }

    std::vector<qint64> drawings; // when each drawing reached the server
    std::set<xcb_window_t> mapped;
    qint64 lastMap = 0;

private:
    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply
            = xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(qstrlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return atom;
    }

    void motion(int dx, int dy)
    {
        xcb_test_fake_input(m_c, XCB_MOTION_NOTIFY, 1, XCB_CURRENT_TIME, XCB_NONE, int16_t(dx), int16_t(dy), 0);
        xcb_flush(m_c);
    }

    xcb_connection_t* m_c = nullptr;
    xcb_screen_t* m_screen = nullptr;
    uint8_t m_damageEvent = 0;
    std::map<xcb_window_t, xcb_damage_damage_t> m_damages;
    xcb_window_t m_manager = 0;
    bool m_ok = false;
};

// Drawings closer together than this belong to one frame.
constexpr qint64 kFrameGap = 4'000'000;

int framesIn(const std::vector<qint64>& drawings, qint64 from, qint64 to)
{
    int frames = 0;
    qint64 last = -kFrameGap * 2;
    for (qint64 at : drawings) {
        if (at < from || at > to)
            continue;
        if (at - last > kFrameGap)
            ++frames;
        last = at;
    }
    return frames;
}

std::optional<qint64> firstDrawingAfter(const std::vector<qint64>& drawings, qint64 from)
{
    for (qint64 at : drawings)
        if (at >= from)
            return at;
    return std::nullopt;
}

// MARK: - One program under watch

class Watched {
public:
    Watched(ServerWatch& display, QElapsedTimer& clock) : m_display(display), m_clock(clock) {}
    ~Watched() { stop(); }

    bool start(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
    {
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_started = m_clock.nsecsElapsed();
        m_process.start(program, arguments);
        return m_process.waitForStarted(5000);
    }
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }
    qint64 pid() const { return m_process.processId(); }
    bool running() const { return m_process.state() == QProcess::Running; }
    qint64 started() const { return m_started; }
    void write(const QByteArray& line) { m_process.write(line); }

    // Keeps reading the program and the server for `milliseconds`, or until `done` holds.
    template<typename Done>
    bool pump(int milliseconds, Done done)
    {
        const qint64 until = m_clock.nsecsElapsed() + qint64(milliseconds) * 1'000'000;
        while (m_clock.nsecsElapsed() < until) {
            m_display.poll(m_clock);
            if (m_process.waitForReadyRead(1) || m_process.bytesAvailable() || m_process.state() == QProcess::Running) {
                m_errors += m_process.readAllStandardError();
                m_output += m_process.readAllStandardOutput();
                stamp();
            }
            m_display.poll(m_clock);
            if (done())
                return true;
            if (m_process.state() == QProcess::NotRunning)
                return done();
        }
        return done();
    }
    void wait(int milliseconds)
    {
        pump(milliseconds, [] { return false; });
    }

    // When a text first appeared in the program's error output.
    std::optional<qint64> seen(const QByteArray& text) const
    {
        const auto found = m_seen.find(text);
        return found == m_seen.end() ? std::nullopt : std::optional(found->second);
    }
    void watchFor(const QByteArray& text) { m_watched.push_back(text); }
    bool saidOut(const QByteArray& text) const { return m_output.contains(text); }
    QByteArray errors() const { return m_errors; }

    // Waits until the process spends no CPU for `stillMs`; answers when it last did.
    qint64 quiet(int stillMs, int capMs)
    {
        double last = runNanoseconds(pid());
        qint64 lastChange = m_clock.nsecsElapsed();
        pump(capMs, [&] {
            const double now = runNanoseconds(pid());
            if (now != last) {
                last = now;
                lastChange = m_clock.nsecsElapsed();
            }
            return m_clock.nsecsElapsed() - lastChange > qint64(stillMs) * 1'000'000;
        });
        return lastChange;
    }

private:
    void stamp()
    {
        for (const QByteArray& text : m_watched)
            if (!m_seen.count(text) && m_errors.contains(text))
                m_seen[text] = m_clock.nsecsElapsed();
    }

    ServerWatch& m_display;
    QElapsedTimer& m_clock;
    QProcess m_process;
    qint64 m_started = 0;
    QByteArray m_errors, m_output;
    std::vector<QByteArray> m_watched;
    std::map<QByteArray, qint64> m_seen;
};

double ms(qint64 nanoseconds) { return double(nanoseconds) / 1e6; }

// MARK: - The rounds

struct Figures {
    std::vector<double> toLoop, toSettled, settleCpu, toQuiet, quietCpu;
    std::vector<double> rssSettled, pssSettled, privateSettled, threadsSettled, threadsHidden;
    std::vector<double> rssRevealed, pssRevealed, privateRevealed, threadsRevealed, dirtyRevealed;
    std::vector<double> rssPages, pssPages, privatePages, threadsPages, dirtyPages;
    std::vector<double> floorRss, floorPss, floorPrivate, floorThreads, floorDirty;
    QString namesHidden, namesRevealed, namesPages; // the last round's
    std::vector<double> firstFrame, warmFrame, revealCpu, revealFrames, dismissCpu;
    std::vector<double> idleWakeUps, pagesWakeUps;
    std::vector<double> peerStart, peerCpu, peerPss, peerRss;
    std::vector<double> load; // the machine's load (1 minute) as each round began
    // Resident memory after the first reveal and after many more (once, not every round).
    double rssFirstReveal = 0, rssManyReveals = 0;
    int manyReveals = 0;
};

class Bench {
public:
    Bench(ServerWatch& display, const QString& host, const QString& floor, int idleSeconds, int dismissedSeconds)
        : m_display(display), m_host(host), m_floor(floor), m_idleMs(idleSeconds * 1000), m_dismissedMs(dismissedSeconds * 1000)
    {
        m_clock.start();
        // A returning user's settings, on folders of the bench's own: a first launch would open the
        // welcome window, which takes the keyboard and keeps the panel from hiding.
        zarn::Defaults defaults(m_config.filePath(QStringLiteral("Zarn+/Zarn+.json")));
        defaults.set(QStringLiteral("welcome.shown"), true);
        defaults.sync();
    }

    Figures figures;

    // Pushes against the bottom edge as a mouse does: to the edge, then on against it.
    qint64 push(Watched& app)
    {
        m_display.moveTo(m_display.width() / 2, m_display.height() - 3);
        m_display.moveBy(0, 2);
        app.wait(60);
        m_display.moveBy(0, 6);
        m_display.moveBy(0, 6);
        return m_clock.nsecsElapsed();
    }
    void parkPointer() { m_display.moveTo(m_display.width() / 2, m_display.height() / 2); }

    // Waits for the drawings of a reveal to stop; answers when the last one came.
    qint64 settleDrawing(Watched& app, qint64 since)
    {
        app.pump(4000, [&] {
            const qint64 last = m_display.drawings.empty() ? 0 : m_display.drawings.back();
            return last >= since && m_clock.nsecsElapsed() - last > 400'000'000;
        });
        return m_display.drawings.empty() ? since : m_display.drawings.back();
    }

    bool waitHidden(Watched& app)
    {
        return app.pump(5000, [&] {
                   return std::includes(m_resident.begin(), m_resident.end(), m_display.mapped.begin(),
                                        m_display.mapped.end());
               }) && (app.wait(300), true);
    }

    QProcessEnvironment environment() const
    {
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("zarn.app.info=true"));
        zarn::bench::hostIn(environment, m_config.path());
        return environment;
    }

    bool launch(Watched& app, const QStringList& arguments)
    {
        parkPointer();
        app.watchFor("launched:");
        app.watchFor("launch settled:");
        if (!app.start(m_host, arguments, environment()))
            return false;
        bool settled = app.pump(10000, [&] { return app.seen("launch settled:").has_value(); });
        if (!settled)
            std::fprintf(stderr, "startup: the application did not settle\n%s\n", app.errors().constData());
        // What stays on screen with the panel hidden: the edge indicators.
        m_resident = m_display.mapped;
        return settled;
    }

    // The product itself: launch, quiet, idle, the first reveal, warm reveals.
    bool applicationRound()
    {
        Watched app(m_display, m_clock);
        if (!launch(app, {QStringLiteral("--host")}))
            return false;
        const double settledCpu = cpuMilliseconds(app.pid());
        figures.toLoop.push_back(ms(*app.seen("launched:") - app.started()));
        figures.toSettled.push_back(ms(*app.seen("launch settled:") - app.started()));
        figures.settleCpu.push_back(settledCpu);
        const qint64 quietAt = app.quiet(300, 5000);
        figures.toQuiet.push_back(ms(quietAt - app.started()));
        figures.quietCpu.push_back(cpuMilliseconds(app.pid()));
        Memory memory = memoryOf(app.pid());
        figures.rssSettled.push_back(memory.rssMB);
        figures.pssSettled.push_back(memory.pssMB);
        figures.privateSettled.push_back(memory.privateMB);
        figures.threadsSettled.push_back(memory.threads);

        const auto before = wakeUpsByThread(app.pid());
        app.wait(m_idleMs);
        figures.idleWakeUps.push_back(wakeUpsSince(app.pid(), before));
        figures.threadsHidden.push_back(memoryOf(app.pid()).threads);
        figures.namesHidden = threadNames(app.pid());

        // The first reveal after launch.
        const qint64 pushed = push(app);
        const qint64 end = settleDrawing(app, pushed);
        if (const auto first = firstDrawingAfter(m_display.drawings, pushed); first && *first <= end)
            figures.firstFrame.push_back(ms(*first - pushed));
        else
            std::fprintf(stderr, "startup: the first push showed no panel\n");
        memory = memoryOf(app.pid());
        figures.rssRevealed.push_back(memory.rssMB);
        figures.pssRevealed.push_back(memory.pssMB);
        figures.privateRevealed.push_back(memory.privateMB);
        figures.dirtyRevealed.push_back(memory.dirtyMB);
        figures.threadsRevealed.push_back(memory.threads);
        figures.namesRevealed = threadNames(app.pid());
        keepMappings(app.pid(), "revealed");

        for (int reveal = 0; reveal < 5; ++reveal) {
            parkPointer();
            const double dismissStart = runNanoseconds(app.pid());
            if (!waitHidden(app)) {
                std::fprintf(stderr, "startup: the panel did not hide\n");
                return false;
            }
            figures.dismissCpu.push_back((runNanoseconds(app.pid()) - dismissStart) / 1e6);
            const double cpu = runNanoseconds(app.pid());
            const qint64 at = push(app);
            const qint64 last = settleDrawing(app, at);
            const auto first = firstDrawingAfter(m_display.drawings, at);
            if (!first || *first > last) {
                std::fprintf(stderr, "startup: a warm push showed no panel\n");
                continue;
            }
            figures.revealCpu.push_back((runNanoseconds(app.pid()) - cpu) / 1e6);
            figures.warmFrame.push_back(ms(*first - at));
            figures.revealFrames.push_back(framesIn(m_display.drawings, at, last));
        }
        parkPointer();
        waitHidden(app);
        return true;
    }

    // Many reveals in a row, pushed and left as a person does: the resident memory after them
    // beside that after the first. A process that keeps a little of every reveal grows here.
    bool revealsRound(int count)
    {
        Watched app(m_display, m_clock);
        if (!launch(app, {QStringLiteral("--host")}))
            return false;
        app.quiet(300, 5000);
        for (int reveal = 0; reveal <= count; ++reveal) {
            const qint64 at = push(app);
            settleDrawing(app, at);
            parkPointer();
            if (!waitHidden(app)) {
                std::fprintf(stderr, "startup: the panel did not hide after reveal %d\n", reveal);
                return false;
            }
            if (reveal == 0) {
                app.quiet(300, 5000);
                figures.rssFirstReveal = memoryOf(app.pid()).rssMB;
            }
        }
        app.quiet(300, 5000);
        figures.rssManyReveals = memoryOf(app.pid()).rssMB;
        figures.manyReveals = count;
        return true;
    }

    // The application with every module page opened once, then dismissed a while (a minute): the
    // wake-ups are counted in the last idle window of it.
    bool pagesRound()
    {
        Watched app(m_display, m_clock);
        app.watchFor("launched:");
        app.watchFor("launch settled:");
        parkPointer();
        if (!app.start(m_host, {QStringLiteral("--host")}, environment()))
            return false;
        if (!app.pump(10000, [&] { return app.seen("launch settled:").has_value(); })) {
            std::fprintf(stderr, "startup: the hosted application did not settle\n%s\n", app.errors().constData());
            return false;
        }
        app.quiet(300, 5000);
        const qint64 pushed = push(app);
        settleDrawing(app, pushed);
        app.write("pages\n");
        if (!app.pump(60000, [&] { return app.saidOut("pages "); })) {
            std::fprintf(stderr, "startup: the page tour did not end\n");
            return false;
        }
        settleDrawing(app, m_clock.nsecsElapsed());
        parkPointer();
        if (!waitHidden(app))
            return false;
        const int window = std::min(m_idleMs, m_dismissedMs - 1000);
        app.wait(m_dismissedMs - window);
        const auto before = wakeUpsByThread(app.pid());
        app.wait(window);
        figures.pagesWakeUps.push_back(wakeUpsSince(app.pid(), before));
        const Memory memory = memoryOf(app.pid());
        figures.rssPages.push_back(memory.rssMB);
        figures.pssPages.push_back(memory.pssMB);
        figures.privatePages.push_back(memory.privateMB);
        figures.dirtyPages.push_back(memory.dirtyMB);
        figures.threadsPages.push_back(memory.threads);
        figures.namesPages = threadNames(app.pid());
        keepMappings(app.pid(), "pages");
        return true;
    }

    // The bare Qt Quick window: exec to its first drawing, then quiet.
    bool floorRound()
    {
        Watched floor(m_display, m_clock);
        if (!showUntilQuiet(floor, m_floor, {}, "the floor"))
            return false;
        const Memory memory = memoryOf(floor.pid());
        figures.floorRss.push_back(memory.rssMB);
        figures.floorPss.push_back(memory.pssMB);
        figures.floorPrivate.push_back(memory.privateMB);
        figures.floorThreads.push_back(memory.threads);
        figures.floorDirty.push_back(memory.dirtyMB);
        end(floor);
        return true;
    }

    // tint2 with its default configuration: exec to its panel's first drawing, then quiet.
    bool peerRound(const QString& tint2)
    {
        Watched peer(m_display, m_clock);
        m_display.announceWindowManager(true);
        const auto withdraw = qScopeGuard([this] { m_display.announceWindowManager(false); });
        const std::optional<qint64> drawn = showUntilQuiet(peer, tint2, {}, "tint2");
        if (!drawn)
            return false;
        figures.peerStart.push_back(ms(*drawn - peer.started()));
        figures.peerCpu.push_back(cpuMilliseconds(peer.pid()));
        const Memory memory = memoryOf(peer.pid());
        figures.peerPss.push_back(memory.pssMB);
        figures.peerRss.push_back(memory.rssMB);
        end(peer);
        return true;
    }

private:
    // Starts a program that shows a window, waits for its first drawing to reach the server, then
    // for the program to go quiet; answers when that drawing came.
    std::optional<qint64> showUntilQuiet(Watched& program, const QString& path, const QStringList& arguments,
                                         const char* name)
    {
        parkPointer();
        const size_t drawn = m_display.drawings.size();
        if (!program.start(path, arguments, QProcessEnvironment::systemEnvironment()))
            return std::nullopt;
        if (!program.pump(10000, [&] { return !m_display.mapped.empty() && m_display.drawings.size() > drawn; })) {
            std::fprintf(stderr, "startup: %s showed no window (%zu windows mapped, %zu drawings)\n%s\n", name,
                         m_display.mapped.size(), m_display.drawings.size() - drawn, program.errors().constData());
            return std::nullopt;
        }
        const qint64 first = m_display.drawings.at(drawn);
        program.quiet(300, 5000);
        return first;
    }

    // Ends a program and waits for its windows to go.
    void end(Watched& program)
    {
        program.stop();
        program.pump(2000, [&] { return m_display.mapped.empty(); });
    }

    ServerWatch& m_display;
    QString m_host;
    QString m_floor;
    QTemporaryDir m_config;
    std::set<xcb_window_t> m_resident;
    QElapsedTimer m_clock;
    int m_idleMs;
    int m_dismissedMs;
};

void print(const char* label, const std::vector<double>& values, const char* unit, const char* target = "")
{
    if (values.empty()) {
        std::printf("  %-46s —\n", label);
        return;
    }
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    std::printf("  %-46s %8.1f %-3s (%.1f … %.1f)%s%s\n", label, median(values), unit, *low, *high,
                *target ? "   target " : "", target);
}

// A memory figure beside the floor's: both, what ours adds, and how many floors it makes.
void versusFloor(const char* label, const std::vector<double>& ours, const std::vector<double>& floor,
                 const char* target = "")
{
    if (ours.empty() || floor.empty()) {
        std::printf("  %-38s —\n", label);
        return;
    }
    const double o = median(ours), f = median(floor);
    std::printf("  %-38s %7.1f %7.1f %9.1f %9.2f ×%s%s\n", label, f, o, o - f, f > 0 ? o / f : 0.0,
                *target ? "   target " : "", target);
}

void ratio(const char* label, const std::vector<double>& ours, const std::vector<double>& theirs, const char* target)
{
    if (ours.empty() || theirs.empty() || median(theirs) == 0)
        return;
    std::printf("  %-46s %8.2f ×%s%s\n", label, median(ours) / median(theirs), *target ? "   target " : "", target);
}

// MARK: - Under sway

// The hosted application in a Wayland session of its own, on a headless sway: the panel a layer
// surface of the compositor's, drawn in software. The figures of one round each, after launch and
// after the first reveal, and whether the GL stack came to be mapped.
struct SwayFigures {
    std::vector<double> rssSettled, rssRevealed, pssRevealed, privateRevealed, threadsRevealed, glMapped;
    QString namesRevealed, glLibraries;
};

// The libraries of the GL stack the process maps, by file name.
QString glLibraries(qint64 pid)
{
    QStringList found;
    for (const QByteArray& line : readProc(pid, QStringLiteral("maps")).split('\n')) {
        const QByteArray file = line.mid(line.lastIndexOf('/') + 1);
        for (const char* name : {"libEGL", "libGLX", "libGL.", "libgbm", "libLLVM", "_dri.so", "libglapi"})
            if (file.contains(name) && !found.contains(QString::fromUtf8(file)))
                found << QString::fromUtf8(file);
    }
    return found.join(QStringLiteral(", "));
}

bool swayRound(ServerWatch& display, QElapsedTimer& clock, const QString& host, const QString& config,
               SwayFigures& figures)
{
    zarn::test::HeadlessSway sway;
    if (!sway.isValid()) {
        std::fprintf(stderr, "startup: %s\n", qPrintable(sway.errorString()));
        return false;
    }
    QProcessEnvironment environment = sway.clientEnvironment();
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("zarn.app.info=true"));
    zarn::bench::hostIn(environment, config);
    const QSize size = sway.size();
    sway.pointerTo({size.width() / 2, size.height() / 2});
    Watched app(display, clock);
    app.watchFor("launch settled:");
    if (!app.start(host, {QStringLiteral("--host")}, environment)
        || !app.pump(20000, [&] { return app.seen("launch settled:").has_value(); })) {
        std::fprintf(stderr, "startup: the application did not settle under sway\n%s\n", app.errors().constData());
        return false;
    }
    app.quiet(300, 5000);
    figures.rssSettled.push_back(memoryOf(app.pid()).rssMB);

    // The push, as on X11: to the edge, then on against it.
    sway.pointerTo({size.width() / 2, size.height() - 3});
    sway.pointerMoveBy({0, 2});
    app.wait(60);
    for (int i = 0; i < 2; ++i)
        sway.pointerMoveBy({0, 6});
    // Revealed once two pictures of the output in a row show the same panel.
    int last = -1;
    if (!app.pump(15000, [&] {
            const int height = zarn::test::heightAtBottomEdge(sway.picture());
            return height > 150 && std::exchange(last, height) == height;
        })) {
        std::fprintf(stderr, "startup: the push showed no panel under sway\n%s\n", app.errors().constData());
        return false;
    }
    app.quiet(300, 5000);
    const Memory memory = memoryOf(app.pid());
    figures.rssRevealed.push_back(memory.rssMB);
    figures.pssRevealed.push_back(memory.pssMB);
    figures.privateRevealed.push_back(memory.privateMB);
    figures.threadsRevealed.push_back(memory.threads);
    figures.namesRevealed = threadNames(app.pid());
    figures.glLibraries = glLibraries(app.pid());
    figures.glMapped.push_back(figures.glLibraries.isEmpty() ? 0 : 1);
    app.write("quit\n");
    app.pump(5000, [&] { return !app.running(); });
    return true;
}

// `--sway`: the memory of the hosted application in a Wayland session beside that on this X server,
// in interleaved rounds, so that whatever else the machine does falls on both alike.
int compareWithSway(ServerWatch& display, const QString& self, int runs)
{
    Bench bench(display, self, QString(), 1, 2);
    SwayFigures sway;
    QTemporaryDir config;
    zarn::Defaults defaults(config.filePath(QStringLiteral("Zarn+/Zarn+.json")));
    defaults.set(QStringLiteral("welcome.shown"), true);
    defaults.sync();
    QElapsedTimer clock;
    clock.start();
    for (int run = 0; run < runs; ++run) {
        std::fprintf(stderr, "startup: round %d of %d, X11 then sway\n", run + 1, runs);
        if (!bench.applicationRound() || !swayRound(display, clock, self, config.path(), sway))
            return 1;
    }
    const Figures& x11 = bench.figures;
    std::printf("startup --sway: medians of %d rounds (lowest … highest) of the hosted application, on this X "
                "server and on a headless sway\n",
                runs);
    print("X11: RSS after launch settled", x11.rssSettled, "MB");
    print("sway: RSS after launch settled", sway.rssSettled, "MB");
    print("X11: RSS after the first reveal", x11.rssRevealed, "MB");
    print("sway: RSS after the first reveal", sway.rssRevealed, "MB");
    ratio("RSS after the first reveal, sway / X11", sway.rssRevealed, x11.rssRevealed, "≤ 1.1");
    print("X11: PSS after the first reveal", x11.pssRevealed, "MB");
    print("sway: PSS after the first reveal", sway.pssRevealed, "MB");
    print("X11: private after the first reveal", x11.privateRevealed, "MB");
    print("sway: private after the first reveal", sway.privateRevealed, "MB");
    print("X11: threads after the first reveal", x11.threadsRevealed, "");
    print("sway: threads after the first reveal", sway.threadsRevealed, "");
    std::printf("  X11, after the first reveal: %s\n", qPrintable(x11.namesRevealed));
    std::printf("  sway, after the first reveal: %s\n", qPrintable(sway.namesRevealed));
    std::printf("  GL stack mapped under sway: %s\n",
                sway.glLibraries.isEmpty() ? "none" : qPrintable(sway.glLibraries));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const QStringList arguments = [&] {
        QStringList list;
        for (int i = 1; i < argc; ++i)
            list << QString::fromLocal8Bit(argv[i]);
        return list;
    }();
    if (arguments.contains(QStringLiteral("--host")))
        return host(argc, argv);

    QCoreApplication application(argc, argv);
    const auto option = [&](const QString& name, int fallback) {
        const qsizetype at = arguments.indexOf(name);
        return at >= 0 ? arguments.value(at + 1).toInt() : fallback;
    };
    const int runs = std::max(1, option(QStringLiteral("--runs"), 9));
    const int idle = std::max(1, option(QStringLiteral("--idle"), 30));
    const int dismissed = std::max(2, option(QStringLiteral("--dismissed"), 60));
    const int reveals = std::max(0, option(QStringLiteral("--reveals"), 200));

    ServerWatch display;
    if (!display.isValid()) {
        std::fprintf(stderr, "startup: needs an X server with the DAMAGE and XTEST extensions\n");
        return 1;
    }
    const QString tint2 = QStandardPaths::findExecutable(QStringLiteral("tint2"));
    const QString self = QCoreApplication::applicationFilePath();
    if (arguments.contains(QStringLiteral("--sway")))
        return compareWithSway(display, self, runs);
    const QString floor = QCoreApplication::applicationDirPath() + QStringLiteral("/startup_floor");
    if (!QFileInfo(floor).isExecutable()) {
        std::fprintf(stderr, "startup: %s is missing: it is built with this program\n", qPrintable(floor));
        return 1;
    }
    writeBackPrograms(self);
    Bench bench(display, self, floor, idle, dismissed);
    // Interleaved rounds, so that whatever else the machine does falls on every program alike.
    for (int run = 0; run < runs; ++run) {
        std::fprintf(stderr, "startup: round %d of %d\n", run + 1, runs);
        bench.figures.load.push_back(loadAverage());
        if (!bench.applicationRound() || !bench.pagesRound() || !bench.floorRound())
            return 1;
        if (!tint2.isEmpty() && !bench.peerRound(tint2))
            return 1;
    }
    if (reveals > 0) {
        std::fprintf(stderr, "startup: %d reveals in a row\n", reveals);
        if (!bench.revealsRound(reveals))
            return 1;
    }

    const Figures& f = bench.figures;
    std::printf("startup: medians of %d rounds (lowest … highest) of the hosted application on this X server\n",
                runs);
    print("load (1 minute) as a round began", f.load, "");
    std::printf(" start-up\n");
    print("exec → event loop", f.toLoop, "ms");
    print("exec → launch settled", f.toSettled, "ms");
    print("CPU used to settle", f.settleCpu, "ms");
    print("exec → process quiet", f.toQuiet, "ms");
    print("CPU used until quiet", f.quietCpu, "ms");
    std::printf(" memory, MB: %-27s %7s %7s %9s %9s\n", "", "floor", "ours", "ours−floor", "ours/floor");
    versusFloor("RSS after launch settled", f.rssSettled, f.floorRss);
    versusFloor("PSS after launch settled", f.pssSettled, f.floorPss);
    versusFloor("private after launch settled", f.privateSettled, f.floorPrivate);
    versusFloor("RSS after the first reveal", f.rssRevealed, f.floorRss, "≤ 1.8 ×");
    versusFloor("PSS after the first reveal", f.pssRevealed, f.floorPss);
    versusFloor("private after the first reveal", f.privateRevealed, f.floorPrivate, "≤ floor + 14 MB");
    versusFloor("RSS, every page opened, dismissed", f.rssPages, f.floorRss);
    versusFloor("PSS, every page opened, dismissed", f.pssPages, f.floorPss);
    versusFloor("private, every page opened, dismissed", f.privatePages, f.floorPrivate);
    ratio("private, every page opened / first reveal", f.privatePages, f.privateRevealed, "≤ 1.1");
    versusFloor("private dirty after the first reveal", f.dirtyRevealed, f.floorDirty);
    versusFloor("private dirty, every page opened, dismissed", f.dirtyPages, f.floorDirty);
    ratio("private dirty, every page opened / first reveal", f.dirtyPages, f.dirtyRevealed, "");
    if (f.manyReveals > 0)
        std::printf("  RSS after %d more reveals: %.1f MB, after the first %.1f MB: %+.2f KB a reveal\n", f.manyReveals,
                    f.rssManyReveals, f.rssFirstReveal, (f.rssManyReveals - f.rssFirstReveal) * 1024 / f.manyReveals);
    std::printf(" threads (the floor: %.0f)\n", median(f.floorThreads));
    print("threads after launch settled", f.threadsSettled, "");
    print("threads while hidden", f.threadsHidden, "", "≤ 10");
    print("threads after the first reveal", f.threadsRevealed, "", "≤ 12");
    print("threads, every page opened, dismissed", f.threadsPages, "");
    std::printf("  while hidden: %s\n", qPrintable(f.namesHidden));
    std::printf("  after the first reveal: %s\n", qPrintable(f.namesRevealed));
    std::printf("  every page opened, dismissed: %s\n", qPrintable(f.namesPages));
    std::printf(" reveal\n");
    print("first frame of the first reveal after push", f.firstFrame, "ms", "≤ 50 ms");
    print("first frame of a warm reveal after push", f.warmFrame, "ms", "≤ 8 ms");
    print("CPU per warm reveal", f.revealCpu, "ms", "≤ 90 ms");
    print("frames per warm reveal", f.revealFrames, "");
    print("CPU per dismissal", f.dismissCpu, "ms");
    std::printf(" idle, hidden, pointer still (%d s; after the page tour, the last %d s of %d s dismissed)\n", idle,
                std::min(idle, dismissed - 1), dismissed);
    print("wake-ups after launch", f.idleWakeUps, "", "0");
    print("wake-ups after the page tour", f.pagesWakeUps, "", "0");
    if (tint2.isEmpty()) {
        std::printf(" tint2 is not installed: no figures beside ours\n");
        return 0;
    }
    std::printf(" tint2 (default configuration), same rounds\n");
    print("tint2: exec → panel drawn", f.peerStart, "ms");
    print("tint2: CPU until quiet", f.peerCpu, "ms");
    print("tint2: RSS", f.peerRss, "MB");
    print("tint2: PSS", f.peerPss, "MB");
    ratio("launch settled / tint2 start-up", f.toSettled, f.peerStart, "≤ 3");
    ratio("PSS after the first reveal / tint2 PSS", f.pssRevealed, f.peerPss, "");
    ratio("PSS after every page / tint2 PSS", f.pssPages, f.peerPss, "");
    ratio("floor PSS / tint2 PSS", f.floorPss, f.peerPss, "");
    return 0;
}
