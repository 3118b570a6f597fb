#pragma once

#include "home/WidgetDemand.h"

#include <QList>
#include <QString>

namespace zarn {

// Stand-ins for the stores that fetch on demand (Google calendars, GitHub), until those stores
// exist. They do no work: they record every reaction with the demand it saw, so the demand
// plumbing can be wired and checked on its own.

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

// The GitHub store: it picks its sections from which viewers are present, so every viewer change
// reaches it, not only a flip of wanted.
class GitHubDemandStandIn : public DemandStoreStandIn {
    Q_OBJECT
public:
    explicit GitHubDemandStandIn(QObject* parent = nullptr);

    void viewerAppeared(WidgetViewer viewer) override;
    void viewerDisappeared(WidgetViewer viewer) override;
    // A flip caused by the panel opening or closing.
    void demandChanged() override { reconcileDemand(); }
    void reconcileDemand() { record(); }
};

} // namespace zarn
