#include "facelock/FaceSignature.h"

#include <algorithm>
#include <cmath>

namespace zarn {

FaceSignature FaceSignature::normalized(std::vector<float> values)
{
    float sum = 0;
    for (float v : values)
        sum += v * v;
    const float norm = std::sqrt(sum);
    if (norm > 0) {
        for (float& v : values)
            v /= norm;
    }
    return FaceSignature{std::move(values)};
}

float FaceSignature::distance(const FaceSignature& a, const FaceSignature& b)
{
    const size_t n = a.values.size();
    if (n == 0 || n != b.values.size())
        return kInfinity;
    const float* x = a.values.data();
    const float* y = b.values.data();
    // Eight running sums: independent additions the processor overlaps (and a vector unit takes
    // side by side), which one running sum would chain one after the other.
    float lanes[8] = {};
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        for (size_t k = 0; k < 8; ++k) {
            const float d = x[i + k] - y[i + k];
            lanes[k] += d * d;
        }
    }
    for (; i < n; ++i) {
        const float d = x[i] - y[i];
        lanes[0] += d * d;
    }
    const float sum = ((lanes[0] + lanes[4]) + (lanes[1] + lanes[5])) + ((lanes[2] + lanes[6]) + (lanes[3] + lanes[7]));
    return std::sqrt(sum);
}

std::optional<FaceSignature> FaceSignature::mean(const std::vector<FaceSignature>& signatures)
{
    if (signatures.empty())
        return std::nullopt;
    const size_t n = signatures.front().values.size();
    std::vector<float> sum(n, 0.0f);
    for (const FaceSignature& signature : signatures) {
        if (signature.values.size() != n)
            return std::nullopt;
        for (size_t i = 0; i < n; ++i)
            sum[i] += signature.values[i];
    }
    return normalized(std::move(sum));
}

float nearestDistance(const FaceSignature& probe, const std::vector<FaceSignature>& signatures)
{
    float nearest = kInfinity;
    for (const FaceSignature& signature : signatures)
        nearest = std::min(nearest, FaceSignature::distance(probe, signature));
    return nearest;
}

float FaceTemplate::matchThreshold(const std::vector<FaceSignature>& signatures, qint64 revision)
{
    // How far apart one enrolment's frames lie says little of how far the same face lies another
    // day: the embedding's distance means the same for every face, so its threshold is fixed.
    if (revision >= 2)
        return kEmbeddingThreshold;
    constexpr float kFloor = 0.2f, kCeiling = 0.36f;
    if (signatures.size() < 2)
        return kFloor;
    std::vector<float> nearest;
    nearest.reserve(signatures.size());
    for (size_t i = 0; i < signatures.size(); ++i) {
        float best = kInfinity;
        for (size_t j = 0; j < signatures.size(); ++j) {
            if (j != i)
                best = std::min(best, FaceSignature::distance(signatures[i], signatures[j]));
        }
        if (std::isfinite(best))
            nearest.push_back(best);
    }
    if (nearest.empty())
        return kFloor;
    std::sort(nearest.begin(), nearest.end());
    const size_t n = nearest.size();
    const float median = n % 2 ? nearest[n / 2] : (nearest[n / 2 - 1] + nearest[n / 2]) / 2;
    return std::min(std::max(1.5f * median, kFloor), kCeiling);
}

} // namespace zarn
