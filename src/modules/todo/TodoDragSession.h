#pragma once

#include <QList>
#include <QObject>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <utility>

namespace zarn {

// The reordering of the open tasks by dragging a row. Nothing is measured: rows are taken to be 32
// points high, 45 with a note, and the dragged row takes a slot when its midpoint passes a
// neighbour's midpoint. One per page, main thread only.
class TodoDragSession : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the to-do page controller owns its drag session")
    // The identifier text of the task being dragged, "" while idle.
    Q_PROPERTY(QString draggedID READ draggedIDText NOTIFY draggedIDChanged)
    // The gesture's vertical translation in points, down positive.
    Q_PROPERTY(double translation READ translation NOTIFY translationChanged)
    // The slot the dragged task would take among the open tasks; -1 when none.
    Q_PROPERTY(int target READ targetValue NOTIFY targetChanged)
public:
    static constexpr double kRowHeight = 32;
    static constexpr double kRowWithNoteHeight = 45;

    explicit TodoDragSession(QObject* parent = nullptr);

    const std::optional<QUuid>& draggedID() const { return m_draggedID; }
    QString draggedIDText() const;
    double translation() const { return m_translation; }
    const std::optional<qsizetype>& target() const { return m_target; }
    int targetValue() const { return m_target ? int(*m_target) : -1; }
    qsizetype origin() const { return m_origin; }
    const QList<QUuid>& order() const { return m_order; }
    const QList<double>& heights() const { return m_heights; }

    // Starts dragging `id` when `order` holds it; otherwise nothing changes.
    void begin(const QUuid& id, const QList<QUuid>& order, const QList<double>& heights);
    void setTranslation(double translation);
    void setTarget(std::optional<qsizetype> target);
    // The vertical offset of another task's row while a drag runs: minus or plus the dragged row's
    // height for the rows between the origin and the target, 0 for every other row.
    double offset(const QUuid& id) const;
    Q_INVOKABLE double offset(const QString& id) const;
    // The dragged task and its slot (the origin while no slot was taken); none while idle.
    std::optional<std::pair<QUuid, qsizetype>> pendingMove() const;
    // Back to idle; the order, heights and origin stay until the next drag.
    void reset();

    // The slot of the row at `origin` moved by `translation`: the number of other rows whose
    // midpoint lies strictly above the moved midpoint. An origin outside the heights is its own slot.
    static qsizetype targetIndex(qsizetype origin, const QList<double>& heights, double translation);

signals:
    void draggedIDChanged();
    void translationChanged();
    void targetChanged();

private:
    std::optional<QUuid> m_draggedID;
    double m_translation = 0;
    std::optional<qsizetype> m_target;
    qsizetype m_origin = 0;
    QList<QUuid> m_order;
    QList<double> m_heights;
};

} // namespace zarn
