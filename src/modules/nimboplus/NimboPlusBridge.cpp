/*
 * Keeps a local picture of the companion's settings and carries edits back to it. Reading has one
 * path, reload, used by the constructor, the notifications, the process observers and the poll; it
 * signals only differences. An edit takes the other way: it updates m_state, emits, writes the
 * suite and restarts a short delay, after which applyNow synchronizes the suite and posts the
 * notification. The presence of m_observer marks the bridge as started. The destructor stops
 * observing and sends a pending announcement at once.
 */
#include "modules/nimboplus/NimboPlusBridge.h"

#include "platform/CompanionLink.h"
#include "platform/JsonText.h"
#include "platform/SuiteDefaults.h"
#include "services/CompanionProbe.h"

#include <QDBusConnection>
#include <QJsonArray>
#include <QPointer>

#include <algorithm>

namespace zarn {

namespace {

const QString kSuite = QString::fromLatin1(NimboPlusBridge::kIdentifier);

std::shared_ptr<SuiteDefaults> companionSuite()
{
    return std::make_shared<SuiteDefaults>(SuiteDefaults::standardFilePath(kSuite));
}

} // namespace

const QString NimboPlusBridge::changedNotification = QStringLiteral("com.skyloom.app.changed");
const QString NimboPlusBridge::applyNotification = QStringLiteral("com.skyloom.app.apply");

QUrl NimboPlusBridge::webSite()
{
    static const QUrl site(QStringLiteral("https://skyloom.app"));
    return site;
}

bool NimboPlusBridge::probeInstalled() { return probeCompanionInstalled(); }

// The defaults pointer is copied, not moved, because m_injectedDefaults tests d.defaults after it,
// in the order the members are declared.
NimboPlusBridge::NimboPlusBridge(Dependencies d)
    : m_clock(d.clock),
      m_defaults(d.defaults ? d.defaults : companionSuite()),
      m_injectedDefaults(d.defaults != nullptr),
      m_isInstalledProbe(d.isInstalledProbe ? std::move(d.isInstalledProbe) : &NimboPlusBridge::probeInstalled),
      m_link(d.link ? std::move(d.link)
                    : std::make_shared<BusCompanionLink>(QDBusConnection::sessionBus(), kSuite))
{
    // Comes last, as it uses the probe, the link and the suite. m_isInstalled starts false, so an
    // installed companion already causes one rebind here.
    reload();
}

NimboPlusBridge::~NimboPlusBridge()
{
    stop();
    // stop leaves a pending announcement alone, so it is sent here; its scheduled callback holds a
    // bare this and must not outlive the object.
    if (m_apply.isPending()) {
        m_apply.cancel();
        applyNow();
    }
}

void NimboPlusBridge::reload()
{
    const bool installed = m_isInstalledProbe();
    // Rebinding happens only on the step from absent to installed, and before the reference to the
    // suite is taken below, since it can replace the object behind m_defaults.
    if (installed && !m_isInstalled)
        rebindDefaults();
    if (installed != m_isInstalled) {
        m_isInstalled = installed;
        emit isInstalledChanged();
    }
    setAppRunning(m_link->isRunning());

    const SuiteDefaults& suite = *m_defaults;
    NimboPlusState next;
    next.scene = nimboPlusSceneFromRaw(suite.integer(QStringLiteral("sceneIndex"))).value_or(NimboPlusScene::brume);
    // Presence is tested apart from the value, so a stored false or 0 is kept and only a missing
    // key gets the default.
    next.isRunning = suite.contains(QStringLiteral("isRunning")) ? suite.boolean(QStringLiteral("isRunning")) : true;
    next.intensity = suite.contains(QStringLiteral("intensity")) ? suite.number(QStringLiteral("intensity")) : 0.7;
    next.speed = suite.contains(QStringLiteral("speed")) ? suite.number(QStringLiteral("speed")) : 0.9;
    QList<qint64> colors;
    if (const std::optional<QJsonArray> stored = suite.array(QStringLiteral("paletteHex"))) {
        for (const QJsonValue& element : *stored) {
            // Only whole numbers count: a boolean, a text or 1.5 voids the whole list.
            const std::optional<qint64> color = element.isDouble() ? json::integer(element) : std::nullopt;
            if (!color) {
                // An emptied list fails the count of five in paletteFor, which then gives the
                // table's first palette.
                colors.clear();
                break;
            }
            colors.append(*color);
        }
    }
    next.palette = paletteFor(suite.string(QStringLiteral("paletteName")).value_or(QString()), colors);
    // Without this comparison the poll would signal every two seconds with nothing changed.
    if (next != m_state) {
        m_state = std::move(next);
        emit stateChanged();
    }
}

NimboPlusPalette NimboPlusBridge::paletteFor(const QString& storedName, const QList<qint64>& storedColors)
{
    const QList<NimboPlusPalette>& table = NimboPlusPalette::all();
    if (storedColors.size() != 5)
        return table.first();
    // Colours alone decide the match: five colours of the table bring back the table's name,
    // whatever name was stored beside them.
    for (const NimboPlusPalette& palette : table) {
        if (palette.colors == storedColors)
            return palette;
    }
    return {storedName, storedColors};
}

double NimboPlusBridge::clamped(double value, double upper)
{
    // A NaN passes neither test and would be stored as is: it counts as nothing, 0.
    if (!(value > 0))
        return 0;
    // With an upper bound of 1.5, 2 and infinity both give 1.5, and 0.9 stays as it is.
    return std::min(value, upper);
}

void NimboPlusBridge::rebindDefaults()
{
    // Counted before the test below, so an injected suite raises the count too, though it is kept.
    ++m_rebindCount;
    if (m_injectedDefaults)
        return;
    // A suite that appeared with the companion is read from a fresh handle.
    m_defaults->synchronize();
    // A reference taken earlier from defaults() doesn't follow this replacement, so callers
    // shouldn't keep one across a reload.
    m_defaults = companionSuite();
}

void NimboPlusBridge::setAppRunning(bool running)
{
    if (running == m_isAppRunning)
        return;
    m_isAppRunning = running;
    emit isAppRunningChanged();
}

void NimboPlusBridge::start()
{
    reload();
    if (m_observer)
        return;
    // The link is shared and may outlive the bridge, so its callbacks hold a guarded pointer that
    // turns null on destruction.
    QPointer<NimboPlusBridge> self(this);
    m_observer = m_link->observe(changedNotification, [self] {
        if (self)
            self->reload();
    });
    const auto onProcess = [self](const QString& identifier) {
        // The link reports an identifier with each process event; those of other applications are
        // ignored.
        if (self && identifier == QLatin1String(kIdentifier))
            self->reload();
    };
    m_processObservers.append(m_link->observeLaunches(onProcess));
    m_processObservers.append(m_link->observeTerminations(onProcess));
    m_poll = m_clock.schedule(kPollInterval, [this] { poll(); }, kPollInterval / 4);
}

void NimboPlusBridge::poll()
{
    reload();
    // The poll arms itself again one round at a time. The test follows the reload because a slot
    // reached by its signals may have called stop, and rearming would undo that.
    if (m_observer)
        m_poll = m_clock.schedule(kPollInterval, [this] { poll(); }, kPollInterval / 4);
}

// Can be called twice or without a start: the tokens are forgotten once removed. m_apply is
// deliberately not cancelled, which lets a recent edit still be announced.
void NimboPlusBridge::stop()
{
    if (m_observer) {
        m_link->removeObserver(*m_observer);
        m_observer.reset();
    }
    for (quint64 token : std::as_const(m_processObservers))
        m_link->removeObserver(token);
    m_processObservers.clear();
    m_poll.cancel();
}

void NimboPlusBridge::write(const QString& key, const QJsonValue& value)
{
    m_defaults->set(key, value);
}

void NimboPlusBridge::selectScene(NimboPlusScene scene)
{
    m_state.scene = scene;
    emit stateChanged();
    write(QStringLiteral("sceneIndex"), rawValue(scene));
    // Choosing a scene also sets the wallpaper mode, which no other edit here touches.
    write(QStringLiteral("wallpaperMode"), QStringLiteral("scene"));
    scheduleApply();
}

void NimboPlusBridge::selectScene(int raw)
{
    if (const std::optional<NimboPlusScene> scene = nimboPlusSceneFromRaw(raw))
        selectScene(*scene);
}

void NimboPlusBridge::selectPalette(const QString& name, const QList<qint64>& colors)
{
    // Taken as given, without the table lookup. Callers should pass five colours: the next reload
    // reads any other count as the table's first palette.
    m_state.palette = {name, colors};
    emit stateChanged();
    write(QStringLiteral("paletteName"), name);
    // Colours are stored as whole JSON numbers, the one form reload accepts.
    QJsonArray hex;
    for (qint64 color : colors)
        hex.append(color);
    write(QStringLiteral("paletteHex"), hex);
    scheduleApply();
}

void NimboPlusBridge::selectTablePalette(int index)
{
    const QList<NimboPlusPalette>& table = NimboPlusPalette::all();
    if (index >= 0 && index < table.size())
        selectPalette(table.at(index).name, table.at(index).colors);
}

void NimboPlusBridge::togglePlayback()
{
    // This is the companion's animation, not its process, which m_isAppRunning follows.
    m_state.isRunning = !m_state.isRunning;
    emit stateChanged();
    write(QStringLiteral("isRunning"), m_state.isRunning);
    scheduleApply();
}

void NimboPlusBridge::setIntensity(double value)
{
    m_state.intensity = clamped(value, 1.0);
    emit stateChanged();
    write(QStringLiteral("intensity"), m_state.intensity);
    scheduleApply();
}

void NimboPlusBridge::setSpeed(double value)
{
    m_state.speed = clamped(value, 1.5);
    emit stateChanged();
    write(QStringLiteral("speed"), m_state.speed);
    scheduleApply();
}

void NimboPlusBridge::scheduleApply()
{
    // Each edit replaces the pending call and so restarts the delay: edits at 0, 20 and 50 ms give
    // one announcement at 90 ms.
    m_apply = m_clock.schedule(kApplyDelay, [this] { applyNow(); });
}

void NimboPlusBridge::applyNow()
{
    // Synchronized before the post, so that the companion finds the new values when it reacts.
    m_defaults->synchronize();
    m_link->post(applyNotification);
}

// The flag is set ahead of any process event; the next reload asks the link again and may turn it
// back.
void NimboPlusBridge::launchApp()
{
    // Counted as running only when the launch started: a refused one changes nothing.
    if (m_link->launch())
        setAppRunning(true);
}

QVariantList NimboPlusBridge::swatchList() const
{
    QVariantList list;
    for (const QColor& colour : m_state.palette.swatches())
        list.append(colour);
    return list;
}

int NimboPlusBridge::paletteIndex() const { return NimboPlusPalette::all().indexOf(m_state.palette); }

// Differs from paletteIndex for a custom palette that bears a table name: the full comparison
// gives -1 there, while this still finds the name.
int NimboPlusBridge::paletteNameIndex() const
{
    const QList<NimboPlusPalette>& table = NimboPlusPalette::all();
    for (int i = 0; i < table.size(); ++i) {
        if (table.at(i).name == m_state.palette.name)
            return i;
    }
    return -1;
}

} // namespace zarn
