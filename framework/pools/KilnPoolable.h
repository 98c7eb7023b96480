#pragma once

#include "framework/core/Event.h"
#include "platform/core/Behaviour.h"

#include <functional>

namespace Kiln::Pools {

class KilnPoolContainer;

/// Marks a pooled copy: knows its pool, returns itself to it and tells listeners when it
/// is taken out (its object activated) or put back (deactivated).
class KilnPoolable : public Engine::Behaviour {
public:
    using Callback = std::function<void()>;

    Kiln::Core::Event<> EventExtractedFromPool;
    Kiln::Core::Event<> EventPlacedToPool;

    /// The owning pool, or nullptr for an object that came from no pool.
    [[nodiscard]] KilnPoolContainer* Pool() const noexcept { return _pool; }
    void SetPool(KilnPoolContainer* aPool) noexcept { _pool = aPool; }
    /// True while the object sits in its pool's stack.
    [[nodiscard]] bool IsInPool() const noexcept { return _isInPool; }

    /// Puts the object back into its pool; without a pool writes a warning and changes nothing.
    KilnPoolable& ReturnToPool();
    /// One-shot callbacks for the next extraction / return, replacing any earlier one.
    KilnPoolable& OnExtracted(Callback aCallback);
    KilnPoolable& OnReturned(Callback aCallback);

    /// Called by the pool: the callback, then the event, then the object is activated.
    void ExtractedFromPool();
    /// Called by the pool: the callback, then the event, then the object is deactivated.
    void ReturnedToPool();

    void OnDestroy() override;

private:
    KilnPoolContainer* _pool = nullptr;
    bool _isInPool = false;
    Callback _extractedCallback;
    Callback _returnedCallback;
};

} // namespace Kiln::Pools
