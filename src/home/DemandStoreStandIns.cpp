/*
 * Appends the current demand at each notification, without comparing it with the last.
 */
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

} // namespace zarn
