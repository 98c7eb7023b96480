#include "tutorial/TutorialAnalytics.h"

#include "platform/log/LogConsole.h"

#include <string>

void TutorialAnalytics::CheckpointPassed(int aCheckpointId)
{
    Engine::LogConsole::Log("[Tutorial] checkpoint " + std::to_string(aCheckpointId) + " passed");
}
