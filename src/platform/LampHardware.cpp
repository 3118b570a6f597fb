#include "platform/LampHardware.h"

#include "platform/SerialQueue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSocketNotifier>

#include <fcntl.h>
#include <linux/input.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

Q_LOGGING_CATEGORY(lcPhare, "zarn.phare", QtInfoMsg)

namespace zarn {

QString accessWord(InputAccess access)
{
    switch (access) {
    case InputAccess::Granted:
        return QStringLiteral("accordée");
    case InputAccess::Denied:
        return QStringLiteral("refusée");
    case InputAccess::Unknown:
        break;
    }
    return QStringLiteral("jamais demandée");
}

QString UnavailableLamp::reason() const
{
    return QCoreApplication::translate("SignalLamp", "Aucun témoin ni bord à faire battre.");
}

// MARK: - Composite

void CompositeLamp::setLit(bool on)
{
    // A retry that finds LEDs lets this very call light them.
    if (on && !m_primary->isAvailable())
        m_primary->retry();
    if (m_primary->isAvailable())
        m_primary->setLit(on);
    else
        m_fallback->setLit(on);
}

// MARK: - evdev devices

EvdevLedDevices::EvdevLedDevices(QString sysRoot, QString devRoot)
    : m_sysRoot(std::move(sysRoot)), m_devRoot(std::move(devRoot))
{
}

EvdevLedDevices::~EvdevLedDevices() { unwatch(); }

bool EvdevLedDevices::hasCapability(const QByteArray& bitmap, int bit)
{
    const QList<QByteArray> words = bitmap.trimmed().split(' ');
    constexpr int kWordBits = int(sizeof(long) * CHAR_BIT);
    const int index = words.size() - 1 - bit / kWordBits; // the last word holds the lowest bits
    if (bit < 0 || index < 0)
        return false;
    bool ok = false;
    const qulonglong word = words[index].toULongLong(&ok, 16);
    return ok && (word >> (bit % kWordBits)) & 1;
}

QList<LedDevices::Keyboard> EvdevLedDevices::keyboards() const
{
    QList<Keyboard> found;
    QDir root(m_sysRoot);
    QStringList names = root.entryList({QStringLiteral("event*")}, QDir::Dirs | QDir::Files | QDir::System);
    // event2 before event10.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.mid(5).toInt() < b.mid(5).toInt();
    });
    for (const QString& name : names) {
        const auto read = [&](const char* what) {
            QFile file(root.filePath(name + QStringLiteral("/device/capabilities/") + QLatin1String(what)));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QByteArray keys = read("key");
        // A keyboard types letters: a mouse, a power button or a remote has keys, but not these.
        if (!hasCapability(keys, KEY_Q) || !hasCapability(keys, KEY_A) || !hasCapability(keys, KEY_Z))
            continue;
        found << Keyboard{m_devRoot + QLatin1Char('/') + name, hasCapability(read("led"), LED_CAPSL)};
    }
    return found;
}

std::expected<int, int> EvdevLedDevices::open(const QString& node)
{
    const int fd = ::open(QFile::encodeName(node).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::unexpected(errno);
    return fd;
}

void EvdevLedDevices::close(int handle) { ::close(handle); }

void EvdevLedDevices::write(int handle, bool on)
{
    input_event events[2] = {};
    events[0].type = EV_LED;
    events[0].code = LED_CAPSL;
    events[0].value = on ? 1 : 0;
    events[1].type = EV_SYN;
    events[1].code = SYN_REPORT;
    [[maybe_unused]] const ssize_t written = ::write(handle, events, sizeof events);
}

void EvdevLedDevices::watch(std::function<void()> onChange)
{
    m_onChange = std::move(onChange);
    if (m_inotify >= 0)
        return;
    m_inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_inotify < 0)
        return;
    // A new node comes with root's permissions and gets the group "input" a moment later: the
    // attribute change is the moment it can be opened.
    if (inotify_add_watch(m_inotify, QFile::encodeName(m_devRoot).constData(),
                          IN_CREATE | IN_DELETE | IN_ATTRIB | IN_MOVED_TO | IN_MOVED_FROM)
        < 0) {
        ::close(m_inotify);
        m_inotify = -1;
        return;
    }
    m_notifier = new QSocketNotifier(m_inotify, QSocketNotifier::Read);
    QObject::connect(m_notifier, &QSocketNotifier::activated, m_notifier, [this] {
        char buffer[4096];
        while (::read(m_inotify, buffer, sizeof buffer) > 0) {
        }
        if (m_onChange)
            m_onChange();
    });
}

void EvdevLedDevices::unwatch()
{
    m_onChange = nullptr;
    delete m_notifier;
    m_notifier = nullptr;
    if (m_inotify >= 0)
        ::close(m_inotify);
    m_inotify = -1;
}

// MARK: - Keyboard LED lamp

KeyboardLEDLamp::KeyboardLEDLamp(Dependencies deps)
    : m_clock(deps.clock), m_devices(deps.devices), m_checkAccess(std::move(deps.checkAccess)),
      m_log(std::move(deps.log)), m_queue(std::make_unique<SerialQueue>(QStringLiteral("app.zarnplus.lamp")))
{
    if (!m_log)
        m_log = [](const QString& line) { qCInfo(lcPhare).noquote() << line; };
    openManager();
}

KeyboardLEDLamp::~KeyboardLEDLamp()
{
    if (m_open || !m_opened.empty())
        close();
}

bool KeyboardLEDLamp::hasTargets() const
{
    std::lock_guard guard(m_targets->lock);
    return !m_targets->handles.isEmpty();
}

QString KeyboardLEDLamp::reason() const
{
    if (hasTargets())
        return {};
    if (m_refused)
        return QCoreApplication::translate("SignalLamp",
                                           "Les claviers refusent Zarn+ : il faut pouvoir écrire dans /dev/input "
                                           "(groupe « input »), puis rouvrir la session.");
    return QCoreApplication::translate("SignalLamp", "Aucun clavier à témoin Verr. Maj. n'est accessible.");
}

InputAccess KeyboardLEDLamp::currentAccess() const
{
    if (m_notedAccess)
        return *m_notedAccess;
    return m_checkAccess ? m_checkAccess() : InputAccess::Granted;
}

void KeyboardLEDLamp::openManager()
{
    m_open = true;
    m_devices.watch([this] { rescan(); });
    rescan();
}

void KeyboardLEDLamp::rescan()
{
    if (!m_open) {
        std::lock_guard guard(m_targets->lock);
        m_targets->handles.clear();
        return;
    }
    const QList<LedDevices::Keyboard> attached = m_devices.keyboards();
    const auto isAttached = [&](const QString& node) {
        return std::any_of(attached.begin(), attached.end(), [&](const auto& k) { return k.node == node; });
    };
    // Vanished keyboards: no queued write may reach their handles once closed (a number the system
    // may hand out again), so they leave the targets and the queue runs dry first.
    std::vector<int> vanished;
    for (auto it = m_opened.begin(); it != m_opened.end();) {
        if (isAttached(it->first)) {
            ++it;
            continue;
        }
        vanished.push_back(it->second);
        it = m_opened.erase(it);
    }
    if (!vanished.empty()) {
        {
            std::lock_guard guard(m_targets->lock);
            m_targets->handles.removeIf([&](int h) { return std::ranges::count(vanished, h) > 0; });
        }
        m_queue->drain();
        for (int handle : vanished)
            m_devices.close(handle);
    }

    const InputAccess access = currentAccess();
    QList<int> failures;
    if (access == InputAccess::Granted) {
        for (const auto& keyboard : attached) {
            if (m_opened.contains(keyboard.node))
                continue;
            const auto opened = m_devices.open(keyboard.node);
            if (opened)
                m_opened[keyboard.node] = *opened;
            else
                failures << opened.error();
        }
    }
    QList<int> handles;
    for (const auto& keyboard : attached) {
        const auto it = m_opened.find(keyboard.node);
        if (it != m_opened.end() && keyboard.hasCapsLock)
            handles << it->second;
    }
    {
        std::lock_guard guard(m_targets->lock);
        m_targets->handles = handles;
    }
    m_refused = m_opened.empty()
                && std::ranges::any_of(failures, [](int code) { return code == EACCES || code == EPERM; });

    QString line = QStringLiteral("LED : Surveillance de l'entrée ") + accessWord(access)
                   + QStringLiteral(" : %1/%2 clavier(s) ouverts, %3 témoin(s)")
                         .arg(m_opened.size())
                         .arg(attached.size())
                         .arg(handles.size());
    if (!failures.isEmpty()) {
        QStringList codes;
        for (int code : failures)
            codes << QString::asprintf("0x%08x", unsigned(code));
        line += QStringLiteral(", refus ") + codes.join(QLatin1Char(','));
    }
    if (line != m_lastReport) {
        m_lastReport = line;
        m_log(line);
    }
}

void KeyboardLEDLamp::setLEDs(LedDevices& devices, Targets& targets, bool on)
{
    QList<int> handles;
    {
        std::lock_guard guard(targets.lock);
        handles = targets.handles;
    }
    for (int handle : handles)
        devices.write(handle, on);
}

void KeyboardLEDLamp::setLit(bool on)
{
    m_queue->post([&devices = m_devices, targets = m_targets, on] { setLEDs(devices, *targets, on); });
}

void KeyboardLEDLamp::drain() { m_queue->drain(); }

void KeyboardLEDLamp::close()
{
    m_queue->sync([&devices = m_devices, targets = m_targets] { setLEDs(devices, *targets, false); });
    {
        std::lock_guard guard(m_targets->lock);
        m_targets->handles.clear();
    }
    for (const auto& [node, handle] : m_opened)
        m_devices.close(handle);
    m_opened.clear();
    m_refused = false;
    if (m_open) {
        m_devices.unwatch();
        m_open = false;
    }
}

void KeyboardLEDLamp::retry()
{
    if (hasTargets())
        return;
    const Instant now = m_clock.now();
    if (m_lastCheck && now - *m_lastCheck < 1s)
        return;
    m_lastCheck = now;
    if (currentAccess() != InputAccess::Granted)
        return;
    if (m_open)
        rescan();
    else
        openManager();
}

void KeyboardLEDLamp::noteAccess(InputAccess access)
{
    const InputAccess previous = currentAccess();
    m_notedAccess = access;
    if (access == InputAccess::Granted && previous != InputAccess::Granted && !hasTargets()) {
        if (m_open)
            rescan();
        else
            openManager();
    }
}

} // namespace zarn
