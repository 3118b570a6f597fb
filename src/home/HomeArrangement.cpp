/*
 * Reorders the cards or the dock on a copy of the arrangement, and lists the modules that may fill
 * a slot without changing anything. Both edits permute a single list, so no identifier is added or
 * lost.
 */
#include "home/HomeArrangement.h"

#include <algorithm>

namespace zarn {

HomeArrangement swapCards(const HomeArrangement& arrangement, const QString& a, const QString& b)
{
    if (a == b)
        return arrangement;
    const qsizetype i = arrangement.cards.indexOf(a);
    const qsizetype j = arrangement.cards.indexOf(b);
    if (i < 0 || j < 0)
        return arrangement;
    HomeArrangement result = arrangement;
    result.cards.swapItemsAt(i, j);
    return result;
}

HomeArrangement moveInDock(const HomeArrangement& arrangement, const QString& id,
                           qsizetype destination)
{
    const qsizetype from = arrangement.dock.indexOf(id);
    if (from < 0)
        return arrangement;
    // The identifier was found, so the dock holds at least one entry and the upper bound is never
    // below 0. In a dock of three, destination 9 becomes 2.
    const qsizetype to = std::clamp<qsizetype>(destination, 0, arrangement.dock.size() - 1);
    if (to == from)
        return arrangement;
    HomeArrangement result = arrangement;
    result.dock.move(from, to);
    return result;
}

QStringList slotChoices(const HomeArrangement& arrangement, qsizetype slot,
                        const QStringList& cardModules, const QSet<QString>& hidden)
{
    if (slot < 0 || slot >= arrangement.cards.size())
        return {};
    const QString& current = arrangement.cards[slot];
    QStringList choices{current};
    for (const QString& id : cardModules) {
        if (id == current)
            continue;
        // A module whose card is visible is left out, and a hidden one counts only if it holds a
        // card slot, not when it sits in the dock.
        if (arrangement.reserve.contains(id) || (hidden.contains(id) && arrangement.cards.contains(id)))
            choices.append(id);
    }
    return choices;
}

} // namespace zarn
