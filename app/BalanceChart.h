#pragma once

#include "app/SweepReport.h"

#include <string>
#include <vector>

/// The balance chart of a sweep as one SVG document a browser opens: the areas bought
/// against simulated time (one thin line per seed, the median, the 10th–90th percentile
/// band, the purchases' names along the first variant's median) above the money against
/// time drawn the same way. Each variant has its own colour. Per-seed lines carry
/// class="seed" (areas) and class="money-seed" (money) with a data-seed attribute.
class BalanceChart {
public:
    [[nodiscard]] static std::string Svg(const std::vector<SweepVariant>& aVariants);
};
