/*
 * Draws random entries from four JSON word lists. The constructor swaps each null list for an
 * empty array, so the other methods read the lists without null checks. The random getters feed a
 * uniform value to EntryAt, which turns it into an index; GetNameAt passes the caller's value
 * instead, which makes a draw repeatable.
 */
#include "shell/screens/leadboard/NameGenerator.h"

#include "framework/utils/KilnRandom.h"
#include "platform/core/Random.h"

namespace Brindle {
namespace {

NameGenerator::List OrEmpty(NameGenerator::List aList)
{
    return aList != nullptr ? std::move(aList) : std::make_shared<Kiln::Json::KilnJSONArray>();
}

} // namespace

NameGenerator::NameGenerator(List aNames, List aFirstNames, List aMiddleNames, List aPlaces)
    : _names(OrEmpty(std::move(aNames))), _firstNames(OrEmpty(std::move(aFirstNames))),
      _middleNames(OrEmpty(std::move(aMiddleNames))), _places(OrEmpty(std::move(aPlaces)))
{
}

std::string NameGenerator::EntryAt(const List& aList, float aU)
{
    const int count = aList->NumChildren();
    if (count == 0)
        return {};
    // The last index is count - 1, so ten names give the range 0 to 9; an empty list has already
    // returned.
    const int index = Kiln::Utils::KilnRandom::RangeAt(0, count - 1, aU);
    return aList->Children()[static_cast<size_t>(index)]->Value();
}

// The count is checked before the draw, here and in the getters below, so an empty list uses up no
// random number.
std::string NameGenerator::GetName() const { return _names->NumChildren() == 0 ? "" : EntryAt(_names, Engine::Random::value()); }

std::string NameGenerator::GetFirstName() const
{
    return _firstNames->NumChildren() == 0 ? "" : EntryAt(_firstNames, Engine::Random::value());
}

std::string NameGenerator::GetMiddleName() const
{
    return _middleNames->NumChildren() == 0 ? "" : EntryAt(_middleNames, Engine::Random::value());
}

std::string NameGenerator::GetPlace() const { return _places->NumChildren() == 0 ? "" : EntryAt(_places, Engine::Random::value()); }

std::string NameGenerator::GetNameAt(float aU) const { return EntryAt(_names, aU); }

} // namespace Brindle
