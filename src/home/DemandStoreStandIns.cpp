#include "home/DemandStoreStandIns.h"

namespace zarn {

DemandStoreStandIn::DemandStoreStandIn(QString name, QObject* parent)
    : WidgetDemandTarget(parent), m_name(std::move(name))
{
}

void DemandStoreStandIn::demandChanged()
{
    record();
}

GitHubDemandStandIn::GitHubDemandStandIn(QObject* parent)
    : DemandStoreStandIn(QStringLiteral("github"), parent)
{
}

void GitHubDemandStandIn::viewerAppeared(WidgetViewer viewer)
{
    changeDemand([viewer](WidgetDemand& d) { d.viewers.insert(viewer); });
    reconcileDemand();
}

void GitHubDemandStandIn::viewerDisappeared(WidgetViewer viewer)
{
    changeDemand([viewer](WidgetDemand& d) { d.viewers.remove(viewer); });
    reconcileDemand();
}

} // namespace zarn
