/*
 * Handles a pooled copy's side of the exchange with its pool. ReturnToPool passes the object to
 * the container's Add, which calls back into ReturnedToPool; the container's Get calls
 * ExtractedFromPool. Both update the flag first, so listeners already see the new state.
 */
#include "framework/pools/KilnPoolable.h"

#include "framework/A.h"
#include "framework/pools/KilnPoolContainer.h"
#include "platform/core/GameObject.h"

#include <string>

namespace Kiln::Pools {

KilnPoolable& KilnPoolable::ReturnToPool()
{
    if (_pool == nullptr) {
        A::Editor::Warning("Object `" + gameObject().name() + "` is not polled and trying to returning to the pool.", this);
        return *this;
    }
    _pool->Add(this);
    return *this;
}

KilnPoolable& KilnPoolable::OnExtracted(Callback aCallback)
{
    _extractedCallback = std::move(aCallback);
    return *this;
}

KilnPoolable& KilnPoolable::OnReturned(Callback aCallback)
{
    _returnedCallback = std::move(aCallback);
    return *this;
}

void KilnPoolable::ExtractedFromPool()
{
    _isInPool = false;
    // Emptied before the call, so the callback fires once and one it registers itself is kept for
    // the next extraction.
    if (Callback callback = std::exchange(_extractedCallback, nullptr))
        callback();
    EventExtractedFromPool();
    gameObject().SetActive(true);
}

void KilnPoolable::ReturnedToPool()
{
    _isInPool = true;
    if (Callback callback = std::exchange(_returnedCallback, nullptr))
        callback();
    EventPlacedToPool();
    gameObject().SetActive(false);
}

void KilnPoolable::OnDestroy()
{
    // A copy destroyed by its scene must not be handed out again.
    if (_pool != nullptr && _isInPool)
        _pool->Forget(this);
    // With the pointer cleared, a later ReturnToPool only warns instead of pushing a destroyed
    // copy.
    _pool = nullptr;
}

} // namespace Kiln::Pools
