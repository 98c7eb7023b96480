#pragma once

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <string>
#include <string_view>

namespace Kiln::Json {

/// The text forms of the values a Kiln JSON data item holds. Every value is stored as
/// text; these read and write it. Readers never throw: text that does not read gives the
/// default named on each.
class KilnJSONText {
public:
    /// A 32-bit integer: surrounding white space and one leading sign allowed; 0 otherwise.
    [[nodiscard]] static int ParseInt(std::string_view aText) noexcept;
    /// Every "," read as ".", then surrounding white space, a leading sign, a "$" and a
    /// decimal point allowed. An exponent is read too, so every number the writer makes
    /// reads back. 0 for anything else.
    [[nodiscard]] static float ParseFloat(std::string_view aText) noexcept;
    [[nodiscard]] static double ParseDouble(std::string_view aText) noexcept;
    /// "true" or "false" in any letter case; false for anything else.
    [[nodiscard]] static bool ParseBool(std::string_view aText) noexcept;

    [[nodiscard]] static std::string FromInt(int aValue);
    /// The shortest text that reads back as the same float ("0.1", "3", "1e+20").
    [[nodiscard]] static std::string FromFloat(float aValue);
    [[nodiscard]] static std::string FromDouble(double aValue);
    /// "True" or "False".
    [[nodiscard]] static std::string FromBool(bool aValue);
    /// Components separated by single spaces: "x y", "x y z", "x y z w".
    [[nodiscard]] static std::string FromVector2(Engine::Vector2 aValue);
    [[nodiscard]] static std::string FromVector3(Engine::Vector3 aValue);
    [[nodiscard]] static std::string FromQuaternion(Engine::Quaternion aValue);
    /// Eight upper-case hexadecimal digits RRGGBBAA, no "#".
    [[nodiscard]] static std::string FromColor(const Engine::Color& aValue);

    /// The first two / three / four single-space-separated parts; the zero vector (or the
    /// identity rotation) when there are fewer.
    [[nodiscard]] static Engine::Vector2 ParseVector2(std::string_view aText) noexcept;
    [[nodiscard]] static Engine::Vector3 ParseVector3(std::string_view aText) noexcept;
    [[nodiscard]] static Engine::Quaternion ParseQuaternion(std::string_view aText) noexcept;
    /// RRGGBB[AA] with or without a leading "#" (so the writer's form reads back), or the
    /// space-separated float form; clear (0, 0, 0, 0) when the text is no colour.
    [[nodiscard]] static Engine::Color ParseColor(std::string_view aText) noexcept;

    /// Whether aText is exactly what FromInt writes for some 32-bit integer (no sign "+",
    /// no leading zero, no "-0").
    [[nodiscard]] static bool IsCanonicalInt(std::string_view aText) noexcept;
};

} // namespace Kiln::Json
