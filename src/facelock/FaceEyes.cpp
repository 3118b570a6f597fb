/*
 * Compares a scan's eyes with the same person's open ones as ratios, and reduces several readings
 * to one, field by field.
 */
#include "facelock/FaceEyes.h"

#include <algorithm>
#include <cmath>

namespace zarn {

bool FaceEyeReadings::lookShutBeside(const FaceEyeReadings& scan, const FaceEyeReadings& open)
{
    // Written as a negation so that NaN is refused too, along with the zero that cannot be a
    // divisor.
    if (!(open.edgeContrast > 0) || !std::isfinite(open.edgeContrast) || !std::isfinite(open.windows))
        return false;
    // An enrolment whose detectors found one window or none still counts one, so that a scan
    // showing none is not judged against nothing.
    const double windowShare = scan.windows / std::max(1.0, open.windows);
    const double contrastShare = scan.edgeContrast / open.edgeContrast;
    // Both must be low: 1 window against 12 and contrast 0.2 against 0.4 give 0.083 and 0.5, so
    // shut; 2 windows give 0.167, so not shut.
    return windowShare < kShutWindowShare && contrastShare < kShutContrastShare;
}

std::optional<FaceEyeReadings> FaceEyeReadings::median(const std::vector<FaceEyeReadings>& readings)
{
    if (readings.empty())
        return std::nullopt;
    // Each field is sorted alone, so the result may match no single reading; for two values 2 and
    // 5 it is 3.5.
    const auto middle = [&](double FaceEyeReadings::*field) {
        std::vector<double> values;
        values.reserve(readings.size());
        for (const FaceEyeReadings& r : readings)
            values.push_back(r.*field);
        std::sort(values.begin(), values.end());
        const size_t half = values.size() / 2;
        return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
    };
    return FaceEyeReadings{middle(&FaceEyeReadings::edgeContrast), middle(&FaceEyeReadings::windows)};
}

FaceEyeReadings FaceEyeReadings::lower(const FaceEyeReadings& a, const FaceEyeReadings& b)
{
    return {std::min(a.edgeContrast, b.edgeContrast), std::min(a.windows, b.windows)};
}

} // namespace zarn
