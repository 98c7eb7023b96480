/*
 * Writes the live stage as text lines and condenses such lines into one number. Capture puts money
 * first, then the areas, then the other kinds through one shared template. Labels, fields and
 * their order all feed Hash, so changing one of them changes the hash of an unchanged stage.
 */
#include "autoplay/StageState.h"

#include "assistants/Assistant.h"
#include "assistants/AssistantSearch.h"
#include "gameplay/core/GameManager.h"
#include "production/lines/Line.h"
#include "production/sales/PickupPoint.h"
#include "progression/areas/UnlockableArea.h"
#include "progression/targets/BigDoors.h"
#include "progression/targets/Doors.h"
#include "progression/targets/SimpleUnlockable.h"

namespace {

// Works for a type that offers ID() and IsUnlocked(); aKind is the label that starts each line.
template <typename T>
void AppendUnlockables(std::vector<std::string>& aLines, const char* aKind)
{
    std::vector<T*> objects;
    AssistantSearch::Collect(objects, true);
    for (const T* object : objects)
        aLines.push_back(std::string(aKind) + " " + std::to_string(object->ID()) + " unlocked " + (object->IsUnlocked() ? "1" : "0"));
}

} // namespace

std::vector<std::string> StageState::Capture()
{
    std::vector<std::string> lines;
    const GameManager* manager = GameManager::Instance();
    // A stage without a manager reads as money 0.
    lines.push_back("money " + std::to_string(manager != nullptr ? manager->Money() : 0));
    std::vector<UnlockableArea*> areas;
    AssistantSearch::Collect(areas, true);
    for (const UnlockableArea* area : areas)
        lines.push_back("area " + std::to_string(area->ID()) + " unlocked " + (area->IsUnlocked() ? "1" : "0") + " visible "
                        + (area->IsVisible() ? "1" : "0") + " deposited " + std::to_string(area->DepositedMoney()) + " discount "
                        + std::to_string(area->Discount()));
    AppendUnlockables<Line>(lines, "line");
    AppendUnlockables<PickupPoint>(lines, "pickup-point");
    AppendUnlockables<Assistant>(lines, "assistant");
    AppendUnlockables<Doors>(lines, "door");
    AppendUnlockables<BigDoors>(lines, "gate");
    AppendUnlockables<SimpleUnlockable>(lines, "prop");
    return lines;
}

uint64_t StageState::Hash(const std::vector<std::string>& aLines)
{
    uint64_t hash = 14695981039346656037ull;
    // FNV-1a mixes the byte in before it multiplies; the product wraps modulo 2^64, as unsigned
    // arithmetic defines.
    auto mix = [&hash](unsigned char aByte) {
        hash ^= aByte;
        hash *= 1099511628211ull;
    };
    for (const std::string& line : aLines) {
        for (const char c : line)
            mix(static_cast<unsigned char>(c));
        // The line end is hashed too, so that "ab", "c" and "a", "bc" feed different bytes.
        mix('\n');
    }
    return hash;
}
