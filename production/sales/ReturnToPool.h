#pragma once

namespace Engine {
class GameObject;
}

/// Gives a pooled object back: it becomes a child of the pooler's object (when there is a
/// pooler) and is deactivated, which makes it free for the pool's next hand-out.
void ReturnToPool(Engine::GameObject& aObject);
