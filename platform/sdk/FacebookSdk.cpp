/*
 * Keeps the start-up state in two globals and completes synchronously: the flag is set before the
 * completion callback runs, so the callback already sees IsInitialized as true.
 */
#include "platform/sdk/FacebookSdk.h"

namespace Engine {
namespace {

bool gIsInitialized = false;
std::function<void(bool)> gOnHideUnity;

} // namespace

void FacebookSdk::Init(const std::function<void()>& aOnInitComplete, std::function<void(bool)> aOnHideUnity)
{
    gOnHideUnity = std::move(aOnHideUnity);
    gIsInitialized = true;
    if (aOnInitComplete)
        aOnInitComplete();
}

bool FacebookSdk::IsInitialized() { return gIsInitialized; }

void FacebookSdk::Reset()
{
    gIsInitialized = false;
    gOnHideUnity = nullptr;
}

} // namespace Engine
