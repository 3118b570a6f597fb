/*
 * Keeps the user's module order and hidden set in memory, mirrors them to the defaults and turns
 * them into a home arrangement. Changes go through setOrder and setHiddenSet, which emit signals
 * only on a real difference, and then to save, or to write alone for a synced layout.
 * orderedDescriptors merges the saved order with the modules it is given, and arrange cuts that
 * list into cards, reserve and dock. Reading an arrangement changes nothing stored, so identifiers
 * of absent modules stay in the order.
 */
#include "panel/PanelLayout.h"

#include "platform/Defaults.h"
#include "platform/Logging.h"

#include <QHash>

#include <algorithm>

namespace zarn {

namespace {

// The texts of a stored list, first occurrence of each kept; elements of another type are skipped
// rather than losing the whole list.
QStringList storedTexts(const Defaults& defaults, const QString& key)
{
    QStringList texts;
    const auto list = defaults.list(key);
    if (!list) {
        // A missing key is normal on a first run and stays silent; only a value of the wrong type
        // is worth a warning.
        if (defaults.contains(key))
            qCWarning(lcPanel) << "ignoring" << key << ": not a list";
        return texts;
    }
    for (const QVariant& value : *list) {
        if (value.typeId() != QMetaType::QString) {
            qCWarning(lcPanel) << "ignoring a value of" << key << "that is not a text:" << value;
            continue;
        }
        if (!texts.contains(value.toString()))
            texts << value.toString();
    }
    return texts;
}

QStringList withoutRepeats(const QStringList& list)
{
    QStringList result;
    QSet<QString> seen;
    for (const QString& id : list)
        if (!seen.contains(id)) {
            seen.insert(id);
            result << id;
        }
    return result;
}

// Both the stored and the synced hidden lists pass through here, so neither can bring the account
// module into the set.
QSet<QString> hiddenSet(const QStringList& ids)
{
    QSet<QString> set(ids.begin(), ids.end());
    set.remove(kAccountModuleID);
    return set;
}

} // namespace

// Fills the members directly rather than through the setters, so loading emits no signal and
// writes nothing.
PanelLayout::PanelLayout(Defaults& defaults, QObject* parent)
    : QObject(parent), m_defaults(defaults), m_order(storedTexts(defaults, kLayoutOrderKey)),
      m_hidden(hiddenSet(storedTexts(defaults, kLayoutHiddenKey)))
{
}

QStringList PanelLayout::hiddenList() const
{
    // QSet has no stable iteration order; sorting makes equal sets give equal lists, in the
    // defaults as in QML.
    QStringList list(m_hidden.begin(), m_hidden.end());
    list.sort();
    return list;
}

void PanelLayout::setOrder(const QStringList& order)
{
    if (order == m_order)
        return;
    // isCustomized is computed from the members, so its old value must be read before the
    // assignment.
    const bool wasCustomized = isCustomized();
    m_order = order;
    emit orderChanged();
    if (wasCustomized != isCustomized())
        emit customizedChanged();
}

void PanelLayout::setHiddenSet(const QSet<QString>& hidden)
{
    if (hidden == m_hidden)
        return;
    const bool wasCustomized = isCustomized();
    m_hidden = hidden;
    emit hiddenChanged();
    if (wasCustomized != isCustomized())
        emit customizedChanged();
}

void PanelLayout::write()
{
    m_defaults.set(kLayoutOrderKey, m_order);
    m_defaults.set(kLayoutHiddenKey, hiddenList());
}

void PanelLayout::save()
{
    // The defaults are written before onChange runs, so a handler that reads them finds the new
    // layout.
    write();
    if (onChange)
        onChange();
}

QList<ModuleDescriptor> PanelLayout::orderedDescriptors(const QList<ModuleDescriptor>& modules) const
{
    QHash<QString, qsizetype> rank;
    for (qsizetype i = m_order.size() - 1; i >= 0; --i) // so the first occurrence wins
        rank[m_order[i]] = i;

    QList<ModuleDescriptor> placed;
    for (const ModuleDescriptor& d : modules)
        if (rank.contains(d.id))
            placed << d;
    std::stable_sort(placed.begin(), placed.end(), [&](const auto& a, const auto& b) {
        return rank.value(a.id) < rank.value(b.id);
    });

    QList<ModuleDescriptor> extra;
    // Modules the saved order doesn't know: dock modules and default cards go in at their registry
    // index, cut to the current length, the others wait in extra. With modules A, B, C and a saved
    // order C, A, placed starts as C, A and B goes in at index 1: C, B, A. With an empty order
    // this gives the registry order.
    for (qsizetype i = 0; i < modules.size(); ++i) {
        const ModuleDescriptor& d = modules[i];
        if (rank.contains(d.id))
            continue;
        if (d.placement == ModulePlacement::Dock || d.isDefaultOnHome)
            placed.insert(std::min(i, placed.size()), d);
        else
            extra << d;
    }

    QList<ModuleDescriptor> result;
    for (const ModuleDescriptor& d : placed)
        if (d.placement == ModulePlacement::Card)
            result << d;
    // Extra cards follow the placed ones, so they reach the reserve before displacing a card the
    // user placed.
    result << extra;
    for (const ModuleDescriptor& d : placed)
        if (d.placement == ModulePlacement::Dock)
            result << d;
    return result;
}

HomeArrangement PanelLayout::arrange(const QList<ModuleDescriptor>& modules) const
{
    HomeArrangement arrangement;
    // The slots come from the default cards among the given modules, in registry order, whatever
    // the user saved. With four default cards out of six, the first four ordered cards fill the
    // slots and two go to the reserve.
    for (const ModuleDescriptor& d : modules)
        if (d.placement == ModulePlacement::Card && d.isDefaultOnHome)
            arrangement.slotSizes << d.tile;
    QStringList cardIds;
    for (const ModuleDescriptor& d : orderedDescriptors(modules)) {
        if (d.placement == ModulePlacement::Card)
            cardIds << d.id;
        else
            arrangement.dock << d.id;
    }
    arrangement.cards = cardIds.first(std::min(cardIds.size(), arrangement.slotSizes.size()));
    arrangement.reserve = cardIds.sliced(arrangement.cards.size());
    return arrangement;
}

void PanelLayout::setHidden(const QString& id, bool hidden)
{
    if (hidden && id == kAccountModuleID)
        return;
    // Works on a copy: setHiddenSet compares with m_hidden, so a change made in place would look
    // like no change and emit nothing.
    QSet<QString> set = m_hidden;
    if (hidden)
        set.insert(id);
    else
        set.remove(id);
    if (set == m_hidden)
        return;
    setHiddenSet(set);
    save();
}

void PanelLayout::storeOrder(const QStringList& cards, const QStringList& dock, const QStringList& reserve)
{
    // The reserve comes before the dock here, unlike in the parameter list.
    const QStringList order = cards + reserve + dock;
    if (order == m_order)
        return;
    setOrder(order);
    save();
}

void PanelLayout::restoreModule(const QString& id, qsizetype slot, const HomeArrangement& current)
{
    const HomeArrangement placed = HomeArrangement::placeCard(id, slot, current);
    // Checks the outcome of placeCard instead of the module's kind: unless the identifier ended up
    // in the wanted slot, nothing is changed, not even its hidden state.
    if (slot < 0 || slot >= placed.cards.size() || placed.cards[slot] != id)
        return;
    bool changed = false;
    if (placed != current && placed.order() != m_order) {
        setOrder(placed.order());
        changed = true;
    }
    if (m_hidden.contains(id)) {
        QSet<QString> set = m_hidden;
        set.remove(id);
        setHiddenSet(set);
        changed = true;
    }
    // One save covers both changes, so onChange runs once.
    if (changed)
        save();
}

void PanelLayout::resetToDefault()
{
    if (!isCustomized())
        return;
    // When both parts are set, customizedChanged comes only from the second call, since the hidden
    // set still counts as customized after the first.
    setOrder({});
    setHiddenSet({});
    save();
}

void PanelLayout::applyRemote(const QStringList& order, const QStringList& hidden)
{
    // Normalized before comparing, so a received A, B, A equals a held A, B and causes neither
    // signals nor a write.
    const QStringList newOrder = withoutRepeats(order);
    const QSet<QString> newHidden = hiddenSet(hidden);
    if (newOrder == m_order && newHidden == m_hidden)
        return;
    setOrder(newOrder);
    setHiddenSet(newHidden);
    write();
}

} // namespace zarn
