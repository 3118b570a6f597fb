#pragma once

#include <QRectF>
#include <QSizeF>

#include <optional>

// The pure arithmetic of the notch wings beside a camera housing. The panel shapes its closed form
// and places the wing click targets with it; the notch presentation draws from the same values.
namespace zarn {

// What a wing beside the camera housing shows.
enum class NotchWingContent { Artwork, Equalizer, Timer };
enum class NotchWingSide { Left, Right };

// The wing pair to show; absent sides show nothing.
struct NotchWings {
    std::optional<NotchWingContent> left;
    std::optional<NotchWingContent> right;
    bool operator==(const NotchWings&) const = default;
};

// The room a screen leaves beside its camera housing: the widths of the areas left and right of it
// and the smaller of their heights.
struct NotchWingRoom {
    double left = 0;
    double right = 0;
    double height = 0;
    bool operator==(const NotchWingRoom&) const = default;
};

// The closed panel's outline around a camera housing: the housing, the wings actually shown and the
// size of their slots.
struct NotchSilhouette {
    QSizeF camera;
    NotchWings wings;
    double left = 0;
    double right = 0;
    double band = 0;

    // Fits the wings into the band beside a housing of this size. Wings that the room can't hold
    // (each side needs its slot plus 10), or a band of no height, show nothing on either side.
    static NotchSilhouette make(QSizeF camera, NotchWings wings, std::optional<NotchWingRoom> room);
    // The width of one slot of a band this high.
    static double slotWidth(std::optional<NotchWingContent> content, double band);

    bool operator==(const NotchSilhouette&) const = default;
};

} // namespace zarn
