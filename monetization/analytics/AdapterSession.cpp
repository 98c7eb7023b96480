/*
 * Draws bounded random numbers from a generator seeded once and kept between calls.
 */
#include "monetization/analytics/AdapterSession.h"

#include <random>

namespace Brindle {

int64_t RandomSessionId()
{
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int64_t>(1000, 9998)(generator);
}

} // namespace Brindle
