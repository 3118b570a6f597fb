#pragma once

#include "home/WidgetDemand.h"

#include <QList>
#include <QString>

namespace zarn {

// A stand-in for the stores that fetch on demand. It does no work: it records every reaction with
// the demand it saw, so the demand plumbing can be wired and checked on its own.

// A calendar store: reacts only when wanted flips.
class DemandStoreStandIn : public WidgetDemandTarget {
    Q_OBJECT
public:
    explicit DemandStoreStandIn(QString name, QObject* parent = nullptr);

    const QString& name() const { return m_name; }
    // The demand at each reaction, oldest first.
    const QList<WidgetDemand>& reactions() const { return m_reactions; }

    void demandChanged() override;

protected:
    void record() { m_reactions.append(demand()); }

private:
    QString m_name;
    QList<WidgetDemand> m_reactions;
};

} // namespace zarn
