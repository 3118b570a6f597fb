#pragma once

#include "modules/system/MonitorStore.h"
#include "modules/system/ProcessViewerLauncher.h"
#include "registry/ZarnModule.h"

#include <QPointF>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace zarn {

// The system monitor in the registry: its card with the processor load, its graph and the memory in
// use; its page with every core, the memory categories, temperatures and the extras; and the button
// beside the page title that opens the desktop's process viewer. The panel's showing and hiding
// count in the store's demand. The views read `face`, the latest snapshot put into the texts and
// figures they show.
class MonitorModule final : public ZarnModule {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // The store, for the views' demand trackers.
    Q_PROPERTY(zarn::WidgetDemandTarget* store READ demandTarget CONSTANT)
    // The latest snapshot as the views show it (see describe()); "hasSnapshot" false before the
    // first sample.
    Q_PROPERTY(QVariantMap face READ face NOTIFY faceChanged)
    // The processor history: x the time in seconds since 2001-01-01 UTC, y the load 0…1.
    Q_PROPERTY(QList<QPointF> history READ history NOTIFY historyChanged)
    // The time of the newest point, where the graph ends; 0 without points.
    Q_PROPERTY(double historyEnd READ historyEnd NOTIFY historyChanged)
public:
    explicit MonitorModule(std::unique_ptr<MonitorStore> store,
                           ProcessViewerLauncher launcher = ProcessViewerLauncher(), QObject* parent = nullptr);

    ModuleDescriptor descriptor() const override;
    QUrl cardView() const override;
    QUrl pageView() const override;
    QUrl headerAccessory() const override;
    void activate() override { m_store.setPanelOpen(true); }
    void deactivate() override { m_store.setPanelOpen(false); }

    MonitorStore& store() const { return m_store; }
    WidgetDemandTarget* demandTarget() const { return &m_store; }
    QVariantMap face() const { return m_face; }
    QList<QPointF> history() const { return m_history; }
    double historyEnd() const { return m_history.isEmpty() ? 0 : m_history.last().x(); }

    // Opens the desktop's process viewer; nothing when none is installed.
    Q_INVOKABLE void openActivityMonitor() const;

    // What the views show of a snapshot, in `locale`:
    //   hasSnapshot; cpuTotal (the load 0…1, absent without one); cpuText (its percent text, or "—");
    //   cores (loads in processor order), coreGroups (lists of {index, kind} maps: "performance",
    //   "efficiency", "unknown"), coresText (the loads' percents joined in processor order),
    //   performanceCount, efficiencyCount, showsLegend;
    //   memoryShares (apps, wired, compressed of the total; empty without memory), memoryText
    //   ("used / total"), memoryUsageText ("used sur total"), memoryValue (units of 100 MiB),
    //   amounts ({app, wired, compressed, cached} texts, absent without memory), pressure (0…2, -1
    //   without), pressureLabel, swapText (empty without a swap reading);
    //   hasSensors, temperatureText, temperatureValue (whole Celsius), hottestText, thermalLabel;
    //   extras (maps {symbol, text, compact}).
    static QVariantMap describe(const std::optional<MonitorSnapshot>& snapshot, bool fahrenheit,
                                const QLocale& locale);

signals:
    void faceChanged();
    void historyChanged();

private:
    void refreshFace();
    void refreshHistory();

    MonitorStore& m_store;
    ProcessViewerLauncher m_launcher;
    QVariantMap m_face;
    QList<QPointF> m_history;
};

} // namespace zarn
