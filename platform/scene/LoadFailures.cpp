/*
 * Counts load failures in the current world's service and keeps only the first kMaxKept messages;
 * with no world, reports are dropped.
 */
#include "platform/scene/LoadFailures.h"

namespace Engine {

void LoadFailures::Report(std::string_view aMessage)
{
    if (!World::HasCurrent())
        return;
    World::Current().Service<LoadFailures>().Add(aMessage);
}

void LoadFailures::Add(std::string_view aMessage)
{
    ++_count;
    if (_messages.size() < kMaxKept)
        _messages.emplace_back(aMessage);
}

} // namespace Engine
