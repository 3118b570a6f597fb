#pragma once

// The figures every benchmark program prints from its timings.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace zarn::bench {

// The middle value, or the mean of the two middle ones; 0 for no value.
inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The value below which a share `p` (0…1) of the values lie, the nearest rank; 0 for no value.
inline double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5))];
}

} // namespace zarn::bench
