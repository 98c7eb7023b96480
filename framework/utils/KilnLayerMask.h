#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Kiln::Utils {

/// Layer masks: a 32-bit set, bit n for layer n, held as a signed integer so that bit 31
/// reads negative. Names resolve through the engine's layer table (`Engine::Layers`),
/// where an unknown name has layer -1; shift counts are taken modulo 32, so an unknown
/// name sets bit 31.
class KilnLayerMask {
public:
    /// OR of the bits of the named layers; an unknown name sets bit 31.
    [[nodiscard]] static int32_t NamesToMask(std::span<const std::string> aLayerNames) noexcept;
    [[nodiscard]] static int32_t NamesToMask(std::initializer_list<std::string_view> aLayerNames) noexcept;
    /// Same as NamesToMask.
    [[nodiscard]] static int32_t Create(std::span<const std::string> aLayerNames) noexcept;
    [[nodiscard]] static int32_t Create(std::initializer_list<std::string_view> aLayerNames) noexcept;
    /// OR of 1 << (number modulo 32) for each number.
    [[nodiscard]] static int32_t LayerNumbersToMask(std::span<const int> aLayerNumbers) noexcept;
    [[nodiscard]] static int32_t LayerNumbersToMask(std::initializer_list<int> aLayerNumbers) noexcept;
    /// Same as LayerNumbersToMask.
    [[nodiscard]] static int32_t Create(std::span<const int> aLayerNumbers) noexcept;
    [[nodiscard]] static int32_t Create(std::initializer_list<int> aLayerNumbers) noexcept;
    /// Bitwise complement.
    [[nodiscard]] static int32_t Inverse(int32_t aOriginal) noexcept;
    /// aOriginal with the named layers' bits set.
    [[nodiscard]] static int32_t AddToMask(int32_t aOriginal, std::span<const std::string> aLayerNames) noexcept;
    [[nodiscard]] static int32_t AddToMask(int32_t aOriginal,
                                           std::initializer_list<std::string_view> aLayerNames) noexcept;
    /// aOriginal with the named layers' bits cleared.
    [[nodiscard]] static int32_t RemoveFromMask(int32_t aOriginal, std::span<const std::string> aLayerNames) noexcept;
    [[nodiscard]] static int32_t RemoveFromMask(int32_t aOriginal,
                                                std::initializer_list<std::string_view> aLayerNames) noexcept;
    /// Names of the set layers from 0 to 31; layers without a name are left out.
    [[nodiscard]] static std::vector<std::string> MaskToNames(int32_t aOriginal);
    /// MaskToNames joined by aDelimiter.
    [[nodiscard]] static std::string MaskToString(int32_t aOriginal, std::string_view aDelimiter = ", ");
    /// True when the object's layer bit is set and the masked value is positive as a signed
    /// 32-bit number, so an object on layer 31 never matches.
    [[nodiscard]] static bool IsInLayerMask(const Engine::GameObject& aObject, int32_t aLayerMask) noexcept;
    /// The mask of the names (same as NamesToMask).
    [[nodiscard]] static int32_t SetLayerMask(std::span<const std::string> aLayerNames) noexcept;
    [[nodiscard]] static int32_t SetLayerMask(std::initializer_list<std::string_view> aLayerNames) noexcept;
    /// The complement of the names' mask: -1 (every layer) for no names.
    [[nodiscard]] static int32_t SetNotLayerMask(std::span<const std::string> aLayerNames) noexcept;
    [[nodiscard]] static int32_t SetNotLayerMask(std::initializer_list<std::string_view> aLayerNames) noexcept;
};

} // namespace Kiln::Utils
