#pragma once

#include <optional>
#include <vector>

namespace zarn {

// What the pixels of a face's two eyes read, as much as an enrolment keeps of its open eyes to
// judge the same face's later scans by. A lid of skin has far weaker edges than the same eyes open
// and shows the eye detectors nothing, whatever the camera; fixed limits can't tell it from some
// faces' narrow or soft open eyes, the owner's own open eyes can.
struct FaceEyeReadings {
    // The root mean square of the edges' strength inside the two eyes over the grey of the skin
    // under them (FaceAnalyzer::EyesSeen::edgeContrast).
    double edgeContrast = 0;
    // The windows that the trained eye detectors (of eyes, and of eyes with or without glasses)
    // accept around the two eyes, all together.
    double windows = 0;

    // Below both of these shares of the owner's open eyes, a scan's eyes are shut: its detector
    // windows and its edge contrast. Chosen on the calibration part of bench/faceprints, each
    // enrolment of a person's photo against the same person's other photos: no scan of their open
    // eyes (as they are, tilted, farther, dimmer, recompressed and blurred) fell below both, and
    // lids lowered a tenth of the eye's width past the fitted contour, which show only skin, were
    // refused on 64.6 % of those scans instead of 40.7 %. A window share of 0.5 with a contrast
    // share of 0.45 refused as many; the detectors' silence is the surer sign of skin. The closest
    // open eyes kept 0.11 of their owner's windows at 0.50 of the contrast.
    static constexpr double kShutWindowShare = 0.1;
    static constexpr double kShutContrastShare = 0.6;

    // Whether eyes reading `scan` look shut beside the same person's open eyes reading `open`;
    // never when `open` holds no edges to compare with.
    static bool lookShutBeside(const FaceEyeReadings& scan, const FaceEyeReadings& open);
    // Each reading's median over `readings`; none for no readings.
    static std::optional<FaceEyeReadings> median(const std::vector<FaceEyeReadings>& readings);
    // The lower of each reading: the open eyes that either of two appearances vouches for.
    static FaceEyeReadings lower(const FaceEyeReadings& a, const FaceEyeReadings& b);

    bool operator==(const FaceEyeReadings&) const = default;
};

} // namespace zarn
