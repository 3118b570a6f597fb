#include "panel/HomeArrangement.h"

namespace zarn {

HomeArrangement HomeArrangement::placeCard(const QString& id, qsizetype slot, const HomeArrangement& arrangement)
{
    if (slot < 0 || slot >= arrangement.cards.size() || arrangement.cards[slot] == id)
        return arrangement;
    HomeArrangement result = arrangement;
    if (const qsizetype from = result.cards.indexOf(id); from >= 0) {
        result.cards.swapItemsAt(from, slot);
    } else if (const qsizetype inReserve = result.reserve.indexOf(id); inReserve >= 0) {
        result.reserve.removeAt(inReserve);
        result.reserve.prepend(result.cards[slot]);
        result.cards[slot] = id;
    }
    return result;
}

} // namespace zarn
