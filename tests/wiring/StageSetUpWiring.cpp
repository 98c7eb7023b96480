// The game wires its set-up into the game manager once at start, with its type
// registration; the test program does the same before any test, so a test that makes a
// game manager without registering every type gets the game's own set-up.
#include "gameplay/core/GameManager.h"
#include "wiring/StageSetUp.h"

namespace {

const bool gStageSetUpWired = (GameManager::SetSetUpFactory(&StageSetUp::Make), true);

} // namespace
