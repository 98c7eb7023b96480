#pragma once

#include "production/conveyors/ConveyorWorldFixture.h"

#include "production/lines/Line.h"
#include "production/lines/Multiline.h"

#include <string>

namespace LineWorld {

using ItemWorld::Frame;

/// The conveyor world with helpers for the line templates of assets/Production.
class LineWorldTest : public ConveyorWorld::ConveyorWorldTest {
protected:
    /// A single-input line (flour, raised to stage 1 by its machine) under "Stage", owned
    /// from the start unless aOverrides says otherwise, after its first frame.
    Line& MakeLine(const std::string& aOverrides = R"({"#Line": {"_isUnlocked": true}})", Engine::Vector3 aPosition = {})
    {
        Line& line = *Place("Production/Line", aPosition, aOverrides, "Line").GetComponent<Line>();
        world.Step(Frame);
        return line;
    }
    /// A recipe line (flour and milk into dough, one product per matched set) under
    /// "Stage", with the stage loop running, after its first frame.
    Multiline& MakeMultiline(const std::string& aOverrides = "{}", Engine::Vector3 aPosition = {})
    {
        Multiline& line = *Place("Production/Multiline", aPosition, aOverrides, "Multiline").GetComponent<Multiline>();
        StartLoop();
        world.Step(Frame);
        return line;
    }

    /// The tray of aLine at aPath (a child of the line).
    static ConveyorContainer& TrayOf(const Engine::Behaviour& aLine, const char* aPath)
    {
        return *aLine.transform().Find(aPath)->GetComponent<ConveyorContainer>();
    }
    /// aCount new items of aType put straight on aTray.
    void Fill(ConveyorContainer& aTray, ItemType aType, int aCount)
    {
        for (int i = 0; i < aCount; ++i)
            aTray.AddItem(Spawn(aType));
    }
};

} // namespace LineWorld
