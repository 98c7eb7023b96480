/*
 * Parks an object under the pooler and deactivates it; without a pooler it is only deactivated.
 */
#include "production/sales/ReturnToPool.h"

#include "gameplay/items/ObjectPooler.h"
#include "platform/core/GameObject.h"

void ReturnToPool(Engine::GameObject& aObject)
{
    if (ObjectPooler* pooler = ObjectPooler::Instance())
        aObject.transform().SetParent(&pooler->transform(), true);
    aObject.SetActive(false);
}
