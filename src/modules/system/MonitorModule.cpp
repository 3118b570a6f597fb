/*
 * Turns the store's snapshot and history into values that QML can bind to. The store's signals
 * lead to refreshFace() and refreshHistory(), which rebuild their value in full, compare it with
 * the cached one and notify the views only on a difference. The formatting is done in describe(),
 * a static function that depends on its arguments and not on the module's state.
 */
#include "modules/system/MonitorModule.h"

#include "modules/system/MonitorViewMath.h"

#include <QCoreApplication>

namespace zarn {

namespace {

// An empty QVariant reaches QML as undefined, so a missing number cannot be mistaken for zero. The
// conversion to double matches QML's number type.
QVariant optionalNumber(std::optional<qint64> value)
{
    return value ? QVariant(double(*value)) : QVariant();
}

} // namespace

// The store must not be null, as it is dereferenced here. release() gives up the unique_ptr's
// ownership and setParent() below hands it to the module as QObject parent, so the reference stays
// valid as long as the module does and nothing else may delete the store.
MonitorModule::MonitorModule(std::unique_ptr<MonitorStore> store, ProcessViewerLauncher launcher, QObject* parent)
    : ZarnModule(parent), m_store(*store.release()), m_launcher(std::move(launcher))
{
    m_store.setParent(this);
    connect(&m_store, &MonitorStore::snapshotChanged, this, &MonitorModule::refreshFace);
    connect(&m_store, &MonitorStore::historyChanged, this, &MonitorModule::refreshHistory);
    // Fills both properties at once, so the views have a complete face before the store's first
    // signal.
    refreshFace();
    refreshHistory();
}

ModuleDescriptor MonitorModule::descriptor() const
{
    return {
        .id = QStringLiteral("monitor"),
        // Titles of the registry's modules share one translation context.
        .title = QCoreApplication::translate("Modules", "Moniteur"),
        .subtitle = QCoreApplication::translate("Modules", "Processeur et mémoire"),
        .symbolName = QStringLiteral("cpu"),
        .shade = ModuleShade::Light,
        .isExpandable = true,
        .placement = ModulePlacement::Card,
        .tile = TileSize::Small,
        .preferredHeight = 168,
        .isDefaultOnHome = false,
    };
}

QUrl MonitorModule::cardView() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/System/MonitorCard.qml"));
}

QUrl MonitorModule::pageView() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/System/MonitorPage.qml"));
}

QUrl MonitorModule::headerAccessory() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/System/MonitorActivityButton.qml"));
}

void MonitorModule::openActivityMonitor() const
{
    m_launcher.launch();
}

void MonitorModule::refreshFace()
{
    // The unit and the default locale are read at each refresh, so a change of either shows from
    // the next one on.
    QVariantMap face = describe(m_store.snapshot(), m_store.prefersFahrenheit(), QLocale());
    if (face == m_face)
        return;
    m_face = std::move(face);
    emit faceChanged();
}

void MonitorModule::refreshHistory()
{
    QList<QPointF> history;
    for (const monitorview::SparkSample& sample : monitorview::sparkSamples(m_store.history()))
        history.append({sample.time, sample.value});
    if (history == m_history)
        return;
    m_history = std::move(history);
    emit historyChanged();
}

QVariantMap MonitorModule::describe(const std::optional<MonitorSnapshot>& snapshot, bool fahrenheit,
                                    const QLocale& locale)
{
    using namespace monitorview;
    QVariantMap face;
    face[QStringLiteral("hasSnapshot")] = snapshot.has_value();

    // Processor.
    const std::optional<double> total = snapshot && snapshot->cpu ? std::optional(snapshot->cpu->total) : std::nullopt;
    // The key is present even without a load, with an empty value, while the text beside it falls
    // back to a dash.
    face[QStringLiteral("cpuTotal")] = total ? QVariant(*total) : QVariant();
    face[QStringLiteral("cpuText")] = total ? monitorPercentText(*total, locale) : QStringLiteral("—");

    // Cores: zeros for the known cores before the first load.
    const QList<CoreKind> kinds = snapshot ? snapshot->coreKinds : QList<CoreKind>();
    const QList<double> loads = snapshot && snapshot->cpu ? snapshot->cpu->cores : QList<double>(kinds.size(), 0.0);
    QVariantList cores;
    QStringList coreTexts;
    for (const double load : loads) {
        cores.append(load);
        coreTexts.append(monitorPercentText(load, locale));
    }
    QVariantList groups;
    // The number of loads is passed along with the kinds because the list of kinds can be empty
    // while there are loads: the probe leaves it so when it cannot tell the cores apart.
    for (const QList<CoreBar>& group : coreGroups(kinds, int(loads.size()))) {
        QVariantList bars;
        for (const CoreBar& bar : group)
            bars.append(QVariantMap{{QStringLiteral("index"), bar.index}, {QStringLiteral("kind"), toRaw(bar.kind)}});
        // The QVariant wrapper keeps the group as one element. Appending the bare list would pick
        // the overload that adds its items one by one, and the groups would run together.
        groups.append(QVariant(bars));
    }
    const qsizetype performance = kinds.count(CoreKind::Performance);
    const qsizetype efficiency = kinds.count(CoreKind::Efficiency);
    face[QStringLiteral("cores")] = cores;
    face[QStringLiteral("coreGroups")] = groups;
    face[QStringLiteral("coresText")] = coreTexts.join(QStringLiteral(", "));
    face[QStringLiteral("performanceCount")] = int(performance);
    face[QStringLiteral("efficiencyCount")] = int(efficiency);
    // A legend is of use only with both kinds present: 8 performance and 4 efficiency cores show
    // it, 8 and 0 do not.
    face[QStringLiteral("showsLegend")] = performance > 0 && efficiency > 0;

    // Memory.
    const std::optional<MemoryUsage> memory = snapshot ? snapshot->memory : std::nullopt;
    QVariantList shares;
    for (const double share : memoryShares(memory))
        shares.append(share);
    if (memory) {
        face[QStringLiteral("amounts")] = QVariantMap{
            {QStringLiteral("app"), monitorMemoryText(memory->app, locale)},
            {QStringLiteral("wired"), monitorMemoryText(memory->wired, locale)},
            {QStringLiteral("compressed"), monitorMemoryText(memory->compressed, locale)},
            {QStringLiteral("cached"), monitorMemoryText(memory->cached, locale)},
        };
    }
    face[QStringLiteral("memoryShares")] = shares;
    face[QStringLiteral("memoryText")] = memoryPairText(memory, locale);
    face[QStringLiteral("memoryUsageText")] = memoryUsageText(memory, locale);
    const std::optional<quint64> value = memoryValue(memory);
    face[QStringLiteral("memoryValue")] = value ? QVariant(double(*value)) : QVariant();
    const std::optional<MemoryPressure> pressure = snapshot ? snapshot->pressure : std::nullopt;
    // Here -1 stands for no reading, as 0 is a pressure level of its own.
    face[QStringLiteral("pressure")] = pressure ? int(*pressure) : -1;
    face[QStringLiteral("pressureLabel")] = pressure ? label(*pressure) : QString();
    QString swap;
    if (snapshot && snapshot->swap) {
        // Three cases: no reading leaves the text empty, a reading of zero says there is no swap
        // in use, and anything else shows the amount. The amount replaces "%@" after translation,
        // so a translation may place it anywhere in the sentence.
        swap = snapshot->swap->used == 0
                   ? monitorText(QT_TRANSLATE_NOOP("Monitor", "Swap : aucun"))
                   : monitorText(QT_TRANSLATE_NOOP("Monitor", "Swap : %@")).replace(QLatin1String("%@"), monitorMemoryText(snapshot->swap->used, locale));
    }
    face[QStringLiteral("swapText")] = swap;

    // Temperatures.
    const SensorSummary* sensors = snapshot && snapshot->sensors ? &*snapshot->sensors : nullptr;
    face[QStringLiteral("hasSensors")] = sensors != nullptr;
    // Without sensors the three temperature keys are missing from the map, so the views have to
    // look at "hasSensors" first.
    if (sensors) {
        face[QStringLiteral("temperatureText")] = monitorTemperatureText(sensors->average, fahrenheit);
        // This figure stays in Celsius whatever the unit; the flag changes the two texts alone.
        face[QStringLiteral("temperatureValue")] = optionalNumber(celsiusValue(sensors->average));
        face[QStringLiteral("hottestText")]
            = monitorText(QT_TRANSLATE_NOOP("Monitor", "%@ au plus chaud")).replace(QLatin1String("%@"), monitorTemperatureText(sensors->maximum, fahrenheit))
              + QStringLiteral(" · ") + monitorSensorCountText(sensors->count);
    }
    // The thermal level belongs to the snapshot itself, so its label is there even when no sensor
    // was read.
    face[QStringLiteral("thermalLabel")] = snapshot ? label(snapshot->thermal) : QString();

    // Extras.
    QVariantList extras;
    for (const MonitorExtra& extra : monitorExtras(snapshot, locale)) {
        extras.append(QVariantMap{{QStringLiteral("symbol"), extra.symbol},
                                  {QStringLiteral("text"), extra.text},
                                  {QStringLiteral("compact"), extra.compact}});
    }
    face[QStringLiteral("extras")] = extras;
    return face;
}

} // namespace zarn
