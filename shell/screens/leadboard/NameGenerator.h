#pragma once

#include "framework/json/KilnJSONArray.h"

#include <memory>
#include <string>

namespace Brindle {

/// Random entries of four word lists (Kiln JSON arrays of texts). A missing list is an
/// empty one, whose entries are "".
class NameGenerator {
public:
    using List = std::shared_ptr<Kiln::Json::KilnJSONArray>;

    /// nullptr lists stand for empty ones.
    NameGenerator(List aNames, List aFirstNames, List aMiddleNames, List aPlaces);

    /// An entry drawn with Kiln's integer range over 0 .. count - 1; "" for an empty list.
    [[nodiscard]] std::string GetName() const;
    [[nodiscard]] std::string GetFirstName() const;
    [[nodiscard]] std::string GetMiddleName() const;
    [[nodiscard]] std::string GetPlace() const;
    /// The name list's entry for a given uniform value aU in [0, 1] (the same mapping).
    [[nodiscard]] std::string GetNameAt(float aU) const;

    [[nodiscard]] int NameCount() const noexcept { return _names->NumChildren(); }

private:
    [[nodiscard]] static std::string EntryAt(const List& aList, float aU);

    List _names;
    List _firstNames;
    List _middleNames;
    List _places;
};

} // namespace Brindle
