#pragma once

#include "registry/ModuleDescriptor.h"

#include <QList>
#include <QStringList>

namespace zarn {

// The home page's arrangement: the modules in the card slots (in slot order) with each slot's size,
// the dock row, and the card modules that sit in no slot.
struct HomeArrangement {
    QStringList cards;
    // The size of each card slot (`slots` is a Qt keyword).
    QList<TileSize> slotSizes;
    QStringList dock;
    QStringList reserve;

    bool operator==(const HomeArrangement&) const = default;

    // Puts module `id` into slot `slot`. Another card swaps places with it; a reserve module takes
    // the slot and the card it displaces goes to the front of the reserve. Unchanged when the slot
    // is outside the cards, already holds the id, or the id is neither a card nor in the reserve.
    static HomeArrangement placeCard(const QString& id, qsizetype slot, const HomeArrangement& arrangement);
    // The order a stored layout keeps: cards, then reserve, then dock.
    QStringList order() const { return cards + reserve + dock; }
};

} // namespace zarn
