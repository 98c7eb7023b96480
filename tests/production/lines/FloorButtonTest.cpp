/*
 * Tests a floor button that boosts the production lines linked to it while it is held down. Press
 * and Release change line speeds, check delays and the particle effect at once, while the button's
 * top needs about a quarter of a second of frames to move. The fixture loads the objects from
 * templates, puts them under the stage and starts the loop before looking up the parts.
 */
#include "production/lines/LineWorldFixture.h"

#include "platform/animation/ParticleSystem.h"
#include "production/lines/FloorButton.h"

using namespace Engine;
using LineWorld::Frame;
using LineWorld::LineWorldTest;

namespace {

class FloorButtonTest : public LineWorldTest {
protected:
    void SetUp() override
    {
        LineWorldTest::SetUp();
        // The button's links start from the button itself: ../ reaches its siblings and ./ its own
        // child, so renaming an object here means changing its path too.
        GameObject& floor = FromJson(R"({"name": "Floor", "children": [
            {"name": "Line", "template": "Production/Line", "overrides": {"#Line": {"_isUnlocked": true}}},
            {"name": "Multiline", "template": "Production/Multiline", "position": [10, 0, 0]},
            {"name": "Tray", "template": "Production/ConveyorContainer", "position": [-10, 0, 0]},
            {"name": "Button", "template": "Production/FloorButton", "position": [0, 0, -8],
             "overrides": {"#FloorButton": {"_affectedObjects": ["../Line", "../Multiline", "../Tray"],
                                            "_boostParticle": ["./Sparkle#ParticleSystem"]}}}]})");
        floor.transform().SetParent(&stage->transform());
        StartLoop();
        world.Step(Frame);
        line = floor.transform().Find("Line")->GetComponent<Line>();
        recipe = floor.transform().Find("Multiline")->GetComponent<Multiline>();
        button = floor.transform().Find("Button")->GetComponent<FloorButton>();
        top = floor.transform().Find("Button/Top");
        sparkle = floor.transform().Find("Button/Sparkle")->GetComponent<ParticleSystem>();
    }

    Line* line = nullptr;
    Multiline* recipe = nullptr;
    FloorButton* button = nullptr;
    // Rests at a local y of 0 and sinks to -0.3 while the button is pressed.
    Transform* top = nullptr;
    ParticleSystem* sparkle = nullptr;
};

} // namespace

TEST_F(FloorButtonTest, StandingOnTheButtonBoostsEveryAffectedLineUntilItIsReleased)
{
    button->Press();
    EXPECT_TRUE(button->IsPressed());
    // Twice the speed goes with half the wait: 1 becomes 2, and a delay of 1 becomes 0.5. No frame
    // has run since the press.
    EXPECT_FLOAT_EQ(line->CurrentConveyorSpeed(), 2.0f);
    EXPECT_FLOAT_EQ(line->CurrentContainerCheckDelay(), 0.5f);
    EXPECT_FLOAT_EQ(recipe->CurrentConveyorSpeed(), 2.0f);
    EXPECT_FLOAT_EQ(recipe->CurrentContainerCheckDelay(), 0.5f);
    EXPECT_TRUE(sparkle->isPlaying());
    EXPECT_FLOAT_EQ(sparkle->simulationSpeed(), 2.0f);
    RunSeconds(0.26f);
    EXPECT_FLOAT_EQ(top->localPosition().y, -0.3f);

    button->Release();
    EXPECT_FALSE(button->IsPressed());
    EXPECT_FLOAT_EQ(line->CurrentConveyorSpeed(), 1.0f);
    EXPECT_FLOAT_EQ(line->CurrentContainerCheckDelay(), 1.0f);
    EXPECT_FLOAT_EQ(recipe->CurrentConveyorSpeed(), 1.0f);
    EXPECT_FLOAT_EQ(recipe->CurrentContainerCheckDelay(), 1.0f);
    EXPECT_FALSE(sparkle->isPlaying());
    EXPECT_FLOAT_EQ(sparkle->simulationSpeed(), 1.0f);
    RunSeconds(0.26f);
    EXPECT_FLOAT_EQ(top->localPosition().y, 0.0f);
}

TEST_F(FloorButtonTest, APressWhilePressedAndAReleaseWhileReleasedChangeNothing)
{
    Fill(*line->StartContainer(), ItemType::Agriculture_Flour, 4);
    button->Release();
    EXPECT_FLOAT_EQ(line->CurrentConveyorSpeed(), 1.0f);
    // Shorter than the unboosted delay of 1 s, so all four items are still there when the button
    // goes down.
    RunSeconds(0.6f);
    button->Press();
    RunSeconds(0.3f);
    button->Press();
    // 0.3 + 0.22 = 0.52 s since the first press, just past the boosted delay of 0.5 s, so one of
    // four items has gone. Had the second press begun the wait again, only 0.22 s would have
    // passed and four would remain.
    RunSeconds(0.22f);
    EXPECT_EQ(line->StartContainer()->CurrentItems().size(), 3u) << "the second press did not restart the intake";
}

TEST_F(FloorButtonTest, ReleasingHalfwayThroughTheSinkRaisesTheTopFromWhereItIs)
{
    button->Press();
    RunSeconds(0.1f);
    const float halfway = top->localPosition().y;
    // A height strictly between both ends shows that the top is still sinking when Release comes.
    EXPECT_LT(halfway, 0.0f);
    EXPECT_GT(halfway, -0.3f);
    button->Release();
    // The sink must end when the rise begins; if both went on, the top would not settle at exactly
    // 0.
    RunSeconds(0.26f);
    EXPECT_FLOAT_EQ(top->localPosition().y, 0.0f);
}
