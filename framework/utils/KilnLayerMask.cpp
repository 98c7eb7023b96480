/*
 * Turns lists of layer names or layer numbers into 32-bit masks, edits those masks and reads them
 * back. The overloads that take a list end in one of two templates, so a span and an
 * initializer_list holding the same layers give the same bits. Both templates and both readers,
 * MaskToNames and IsInLayerMask, go through LayerBit, which fixes the bit for a layer. Nothing is
 * kept between calls: names are looked up in the engine's table each time.
 */
#include "framework/utils/KilnLayerMask.h"

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"

namespace Kiln::Utils {
namespace {

// Bits are built unsigned so that layer 31 shifts into the sign bit without overflow.
uint32_t LayerBit(int aLayer) noexcept { return 1u << (static_cast<uint32_t>(aLayer) & 31u); }

// A template because callers pass either a span of std::string or an initializer_list of
// string_view; the loop views both as string_view, so no text is copied.
template <typename Names>
int32_t MaskOfNames(const Names& aLayerNames) noexcept
{
    uint32_t mask = 0;
    // Names on layers 3 and 5 give 8 | 32 = 40. A repeated name changes nothing, and an empty list
    // leaves 0.
    for (std::string_view name : aLayerNames)
        mask |= LayerBit(Engine::Layers::NameToLayer(name));
    return static_cast<int32_t>(mask);
}

template <typename Numbers>
int32_t MaskOfNumbers(const Numbers& aLayerNumbers) noexcept
{
    uint32_t mask = 0;
    // Numbers wrap instead of failing: 33 & 31 is 1, so 33 sets the same bit as layer 1.
    for (const int number : aLayerNumbers)
        mask |= LayerBit(number);
    return static_cast<int32_t>(mask);
}

} // namespace

int32_t KilnLayerMask::NamesToMask(std::span<const std::string> aLayerNames) noexcept { return MaskOfNames(aLayerNames); }

int32_t KilnLayerMask::NamesToMask(std::initializer_list<std::string_view> aLayerNames) noexcept
{
    return MaskOfNames(aLayerNames);
}

int32_t KilnLayerMask::Create(std::span<const std::string> aLayerNames) noexcept { return MaskOfNames(aLayerNames); }

int32_t KilnLayerMask::Create(std::initializer_list<std::string_view> aLayerNames) noexcept
{
    return MaskOfNames(aLayerNames);
}

int32_t KilnLayerMask::LayerNumbersToMask(std::span<const int> aLayerNumbers) noexcept
{
    return MaskOfNumbers(aLayerNumbers);
}

int32_t KilnLayerMask::LayerNumbersToMask(std::initializer_list<int> aLayerNumbers) noexcept
{
    return MaskOfNumbers(aLayerNumbers);
}

int32_t KilnLayerMask::Create(std::span<const int> aLayerNumbers) noexcept { return MaskOfNumbers(aLayerNumbers); }

int32_t KilnLayerMask::Create(std::initializer_list<int> aLayerNumbers) noexcept { return MaskOfNumbers(aLayerNumbers); }

int32_t KilnLayerMask::Inverse(int32_t aOriginal) noexcept { return ~aOriginal; }

int32_t KilnLayerMask::AddToMask(int32_t aOriginal, std::span<const std::string> aLayerNames) noexcept
{
    return aOriginal | MaskOfNames(aLayerNames);
}

int32_t KilnLayerMask::AddToMask(int32_t aOriginal, std::initializer_list<std::string_view> aLayerNames) noexcept
{
    return aOriginal | MaskOfNames(aLayerNames);
}

int32_t KilnLayerMask::RemoveFromMask(int32_t aOriginal, std::span<const std::string> aLayerNames) noexcept
{
    // Taking a name on layer 3 from mask 40 gives 40 & ~8 = 32; bits that were already clear stay
    // clear.
    return aOriginal & ~MaskOfNames(aLayerNames);
}

int32_t KilnLayerMask::RemoveFromMask(int32_t aOriginal, std::initializer_list<std::string_view> aLayerNames) noexcept
{
    return aOriginal & ~MaskOfNames(aLayerNames);
}

std::vector<std::string> KilnLayerMask::MaskToNames(int32_t aOriginal)
{
    std::vector<std::string> names;
    const auto mask = static_cast<uint32_t>(aOriginal);
    for (int layer = 0; layer < Engine::Layers::Count; ++layer) {
        if ((mask & LayerBit(layer)) == 0)
            continue;
        // A set bit whose layer has no name is dropped here, so feeding the result back into
        // NamesToMask can give fewer bits than aOriginal had.
        const std::string_view name = Engine::Layers::LayerToName(layer);
        if (!name.empty())
            names.emplace_back(name);
    }
    return names;
}

std::string KilnLayerMask::MaskToString(int32_t aOriginal, std::string_view aDelimiter)
{
    std::string text;
    for (const std::string& name : MaskToNames(aOriginal)) {
        // Empty text marks the first name; this works because MaskToNames leaves out empty names.
        if (!text.empty())
            text += aDelimiter;
        text += name;
    }
    return text;
}

bool KilnLayerMask::IsInLayerMask(const Engine::GameObject& aObject, int32_t aLayerMask) noexcept
{
    return (aLayerMask & static_cast<int32_t>(LayerBit(aObject.layer()))) > 0;
}

int32_t KilnLayerMask::SetLayerMask(std::span<const std::string> aLayerNames) noexcept { return MaskOfNames(aLayerNames); }

int32_t KilnLayerMask::SetLayerMask(std::initializer_list<std::string_view> aLayerNames) noexcept
{
    return MaskOfNames(aLayerNames);
}

int32_t KilnLayerMask::SetNotLayerMask(std::span<const std::string> aLayerNames) noexcept
{
    // A name on layer 3 gives ~8 = -9, every bit except bit 3.
    return ~MaskOfNames(aLayerNames);
}

int32_t KilnLayerMask::SetNotLayerMask(std::initializer_list<std::string_view> aLayerNames) noexcept
{
    return ~MaskOfNames(aLayerNames);
}

} // namespace Kiln::Utils
