#pragma once

#include "framework/core/KilnBaseScenario.h"

#include <string>

namespace Kiln::Core {

/// The scenario that the framework's and the game's scenarios derive from.
class KilnScenario : public KilnBaseScenario {
public:
    explicit KilnScenario(std::string aName) : KilnBaseScenario(std::move(aName)) {}
};

} // namespace Kiln::Core
