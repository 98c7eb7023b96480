#pragma once

#include <string>

namespace Brindle {

/// What the list shows for one data index.
struct LeadboardEntry {
    std::string name;
    std::string flag; ///< sprite name
    int place = 0;    ///< the data index the place text is made from: "#" + (count - place)
};

} // namespace Brindle
