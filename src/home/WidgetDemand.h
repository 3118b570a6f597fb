#pragma once

#include <QHashFunctions>
#include <QObject>
#include <QSet>
#include <QtQml/qqmlregistration.h>

#include <type_traits>

namespace zarn {

namespace WidgetViewers {
Q_NAMESPACE
QML_NAMED_ELEMENT(WidgetViewer)
// Which of a module's views is on screen: its home card or its full page.
enum class WidgetViewer { Card, Page };
Q_ENUM_NS(WidgetViewer)
} // namespace WidgetViewers
using WidgetViewers::WidgetViewer;

inline size_t qHash(WidgetViewer viewer, size_t seed = 0)
{
    return ::qHash(int(viewer), seed);
}

// Whether a fetching store's data can be seen: the panel is open and at least one of the module's
// views is on screen. The store works only while both hold ("wanted").
struct WidgetDemand {
    // The panel was shown and its modules activated, and it has not been hidden since.
    bool isPanelOpen = false;
    // The module's views on screen while the panel is revealed.
    QSet<WidgetViewer> viewers;

    bool operator==(const WidgetDemand&) const = default;

    bool isWanted() const { return isPanelOpen && !viewers.isEmpty(); }

    // Each answers whether wanted has just flipped. With the panel closed the viewers still
    // change, but nothing is reported.
    bool insertViewer(WidgetViewer viewer);
    bool removeViewer(WidgetViewer viewer);
    // The modules' half: shown (true) or hidden (false).
    bool setPanelOpen(bool open);
};

// A store that works only while its data can be seen. The demand-tracking views call
// `viewerAppeared` and `viewerDisappeared`; the module's activate and deactivate call
// `setPanelOpen`. By default a viewer change calls `demandChanged` only when wanted flips.
// Main thread only.
class WidgetDemandTarget : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a store tracks its own demand")
    // Whether the store's data can be seen now.
    Q_PROPERTY(bool isWanted READ isWanted NOTIFY demandUpdated)
public:
    using QObject::QObject;

    const WidgetDemand& demand() const { return m_demand; }
    bool isWanted() const { return m_demand.isWanted(); }

    virtual void viewerAppeared(WidgetViewer viewer);
    virtual void viewerDisappeared(WidgetViewer viewer);
    // The panel was shown (true) or hidden (false); reacts when wanted flips.
    void setPanelOpen(bool open);

    // The store's reaction to a flip of wanted: start or stop its work.
    virtual void demandChanged() = 0;

signals:
    // `demand` has a new value.
    void demandUpdated();

protected:
    // One observed change of `demand`: applies the change, notifies when the value differs, and
    // answers what the change answered.
    template<typename Change>
    auto changeDemand(Change&& change)
    {
        const WidgetDemand before = m_demand;
        if constexpr (std::is_void_v<std::invoke_result_t<Change, WidgetDemand&>>) {
            change(m_demand);
            if (m_demand != before)
                emit demandUpdated();
        } else {
            auto result = change(m_demand);
            if (m_demand != before)
                emit demandUpdated();
            return result;
        }
    }

private:
    WidgetDemand m_demand;
};

} // namespace zarn
