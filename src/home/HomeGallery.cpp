/*
 * Stores the gallery's slot, folding negatives into -1, and signals only changes.
 */
#include "home/HomeGallery.h"

#include <algorithm>

namespace zarn {

void HomeGallery::setSlot(int slot)
{
    slot = std::max(slot, -1);
    if (m_slot == slot)
        return;
    m_slot = slot;
    emit slotChanged();
}

} // namespace zarn
