#pragma once

// The contract of objects raised to a processing stage lives with the items it serves;
// it is part of the unlockable-object contract all the same.
#include "gameplay/items/IUpgradeable.h"
