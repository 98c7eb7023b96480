/*
 * Compares a flag with its last copy and forwards changes.
 */
#include "production/animals/AnimalGrowing.h"

void AnimalGrowing::Update()
{
    if (isEat == _isEat)
        return;
    _isEat = isEat;
    if (animator != nullptr)
        animator->SetBool("IsEat", _isEat);
}
