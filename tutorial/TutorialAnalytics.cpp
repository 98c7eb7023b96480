/*
 * Turns a checkpoint's number into text once and uses it twice: first in a log line, then as the
 * value of the tracked event.
 */
#include "tutorial/TutorialAnalytics.h"

#include "monetization/analytics/StatsWrapper.h"
#include "monetization/analytics/TrackId.h"
#include "platform/log/LogConsole.h"

#include <string>

void TutorialAnalytics::CheckpointPassed(int aCheckpointId)
{
    const std::string stage = std::to_string(aCheckpointId);
    Engine::LogConsole::Log("[Tutorial] checkpoint " + stage + " passed");
    Brindle::StatsWrapper::Track(Brindle::TrackId::TutorialCheckpoint, "stage", stage);
}
