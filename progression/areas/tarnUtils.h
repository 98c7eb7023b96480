#pragma once

#include "platform/math/Vector3.h"

#include <string_view>

class CostConfig;

/// Look-ups in cost tables and a text-to-vector helper. No state.
class tarnUtils {
public:
    tarnUtils() = delete;

    /// The Value of the first entry of aData.Struct (from index 0) whose Key equals aKey
    /// exactly (case-sensitive); -1 when none does.
    [[nodiscard]] static int FindStructValuesByKey(const CostConfig& aData, std::string_view aKey);
    /// "(x, y, z)" or "x, y, z" as a vector; the enclosing parentheses are dropped only when
    /// both are there. Text with fewer than three parts, or a part that is not a number,
    /// logs a warning naming the text and gives the zero vector.
    [[nodiscard]] static Engine::Vector3 StringToVector3(std::string_view aVector);
};
