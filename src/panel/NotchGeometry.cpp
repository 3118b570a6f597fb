#include "panel/NotchGeometry.h"

#include <algorithm>

namespace zarn {

double NotchSilhouette::slotWidth(std::optional<NotchWingContent> content, double band)
{
    if (!content)
        return 0;
    if (*content == NotchWingContent::Timer)
        return 63;
    const double m = band - 12;
    if (m < 14)
        return 31;
    if (m < 24)
        return std::max(23.0, m + 3) + 8;
    return 35;
}

NotchSilhouette NotchSilhouette::make(QSizeF camera, NotchWings wings, std::optional<NotchWingRoom> room)
{
    NotchSilhouette s;
    s.camera = camera;
    s.band = room ? std::min(room->height, camera.height()) : camera.height();
    s.wings = wings;
    s.left = slotWidth(wings.left, s.band);
    s.right = slotWidth(wings.right, s.band);
    const bool cramped = room && (room->left < s.left + 10 || room->right < s.right + 10);
    if (cramped || s.band <= 0) {
        s.wings = {};
        s.left = 0;
        s.right = 0;
    }
    return s;
}

} // namespace zarn
