/*
 * Tests floating labels from pool to removal in a headless world that moves on only when a test
 * steps it. The base fixture builds the camera, UI root and controller. SpawnLabel then hands back
 * a pooled label, a nearby label it merged into, or null when the kind has none free. Stepped
 * frames carry the label through rising, fading and leaving the engine, so checks made before the
 * first step see it where it was placed. Labels left from an earlier spawn in the same test can
 * change the next one.
 */
#include "LabelsTestWorld.h"

#include "framework/core/KilnEntity.h"
#include "platform/core/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWidget.h"
#include "production/labels/FlyingLabel.h"
#include "production/labels/FlyingLabelsView.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

using Engine::Vector3;
using ValueMode = FlyingLabelsController::ValueMode;

namespace {

// Adds two counts from different sides: labels showing, and label nodes known to the Kiln engine.
// They differ for a moment after a fade, when a hidden label is still registered.
class FlyingLabelsControllerTest : public LabelsTest::ShellStageWorld {
protected:
    // Includes labels that are fading out, since IsVisible stays true until the fade ends.
    [[nodiscard]] int VisibleCount(const std::string& aKind) const
    {
        int count = 0;
        for (const auto& label : labels->Labels())
            if (label->IsVisible() && label->kind == aKind)
                ++count;
        return count;
    }
    [[nodiscard]] static std::string Text(FlyingLabel& aLabel) { return aLabel.Caption(); }
    [[nodiscard]] static int RegisteredCount()
    {
        // Asks the engine rather than the controller's list, so a label registered twice can show
        // up here.
        auto nodes = Kiln::Core::KilnEngine::GetNodes<FlyingLabelNode>();
        return nodes->Count();
    }
};

} // namespace

TEST_F(FlyingLabelsControllerTest, ThePoolsOfTheViewTemplateAreFilledHiddenUnderTheView)
{
    FlyingLabelsView* view = labels->View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(&view->transform().parent()->gameObject(), &root->gameObject());
    EXPECT_FLOAT_EQ(view->Widget()->width(), root->width() + 20.0f) << "anchored 10 units beyond each edge";
    EXPECT_TRUE(view->gameObject().activeSelf());
    std::map<std::string, int> perKind;
    for (const auto& handle : labels->Labels()) {
        ASSERT_TRUE(handle);
        FlyingLabel& label = *handle;
        // A kind not met before starts at zero, so the comparison below also fails on an
        // unexpected fourth kind.
        ++perKind[label.kind];
        EXPECT_FALSE(label.gameObject().activeSelf());
        EXPECT_TRUE(label.IsFree());
        EXPECT_FALSE(label.IsVisible());
        EXPECT_EQ(label.transform().parent(), &view->transform());
    }
    EXPECT_EQ(perKind, (std::map<std::string, int>{{"Dollar", 20}, {"Coin", 10}, {"Default", 5}}));
}

TEST_F(FlyingLabelsControllerTest, LabelsCloseTogetherMergeAndThoseFartherApartDoNot)
{
    struct Case {
        const char* name;
        Vector3 second;
        ValueMode mode;
        int visible;
        int value;
    };
    // The diagonal offset is 0.3 long too, as sqrt(0.04 + 0.05) = 0.3, and 5 units in z do not
    // count. Add turns 5 and 7 into 12, Replace leaves 7, and a separate label starts with its own
    // 7.
    const Case cases[] = {
        {"0.3 apart adds", {0.3f, 0.0f, 0.0f}, ValueMode::Add, 1, 12},
        {"0.3 apart diagonally adds", {0.2f, 0.2236f, 0.0f}, ValueMode::Add, 1, 12},
        {"far in z only still merges", {0.0f, 0.3f, 5.0f}, ValueMode::Add, 1, 12},
        {"0.3 apart replaces", {0.3f, 0.0f, 0.0f}, ValueMode::Replace, 1, 7},
        {"0.8 apart in x starts another", {0.8f, 0.0f, 0.0f}, ValueMode::Add, 2, 7},
        {"0.8 apart in x and y starts another", {0.8f, 0.8f, 0.0f}, ValueMode::Add, 2, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlyingLabel* first = labels->SpawnLabel(5, Vector3{1.0f, 1.0f, 0.0f}, LabelKind::Dollar);
        ASSERT_NE(first, nullptr);
        FlyingLabel* second = labels->SpawnLabel(7, Vector3{1.0f, 1.0f, 0.0f} + c.second, LabelKind::Dollar, c.mode);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(VisibleCount("Dollar"), c.visible);
        EXPECT_EQ(second->Value(), c.value);
        EXPECT_EQ(Text(*second), "+$" + std::to_string(c.value));
        // A merge returns the label already showing, so pointer identity and the visible count
        // must agree.
        EXPECT_EQ(second == first, c.visible == 1);
        RunSeconds(2.5f); // every label of the case gone
        // Stops the test if a label is left, because the next case spawns at the same point and
        // could merge into it.
        ASSERT_EQ(VisibleCount("Dollar"), 0);
    }
}

TEST_F(FlyingLabelsControllerTest, ALabelThatWouldOverlapAnotherOfItsKindIsRaisedAboveIt)
{
    FlyingLabel* first = labels->SpawnLabel(3, Vector3{0.0f, 0.0f, 0.0f}, LabelKind::Dollar);
    FlyingLabel* second = labels->SpawnLabel(3, Vector3{0.8f, 0.0f, 0.0f}, LabelKind::Dollar);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    const auto& size = *first->GetComponent<Engine::UIWidget>();
    const float firstY = first->transform().localPosition().y;
    // 0.8 world units are 143.36 UI units (1792 / 10 = 179.2 per unit): too far to merge but close
    // enough to overlap. The second label goes up by exactly one label height and keeps its
    // converted x.
    EXPECT_FLOAT_EQ(second->transform().localPosition().y, firstY + size.height());
    EXPECT_FLOAT_EQ(second->transform().localPosition().x, labels->ConvertToUICoordinates({0.8f, 0.0f, 0.0f}).x);
    // A burst of sales along a counter: no two of its labels overlap.
    for (const float x : {1.6f, 2.4f, -0.8f})
        ASSERT_NE(labels->SpawnLabel(3, Vector3{x, 0.0f, 0.0f}, LabelKind::Dollar), nullptr);
    // Collected before any frame runs, so these are the places chosen at spawn, without any rise.
    std::vector<Vector3> places;
    for (const auto& label : labels->Labels())
        if (label->IsVisible() && label->kind == "Dollar")
            places.push_back(label->transform().localPosition());
    ASSERT_EQ(places.size(), 5u);
    // Compares each pair once, ten pairs for five labels. One clear axis is enough: labels at the
    // same height pass if they are at least 0.8 of a width apart.
    for (size_t i = 0; i < places.size(); ++i)
        for (size_t j = i + 1; j < places.size(); ++j)
            EXPECT_TRUE(std::abs(places[i].x - places[j].x) >= size.width() * 0.8f ||
                        std::abs(places[i].y - places[j].y) >= size.height())
                << i << " and " << j;
    // Another kind keeps its own place.
    FlyingLabel* coin = labels->SpawnLabel(3, Vector3{0.0f, 0.0f, 0.0f}, LabelKind::Coin);
    ASSERT_NE(coin, nullptr);
    EXPECT_FLOAT_EQ(coin->transform().localPosition().y, firstY);
}

TEST_F(FlyingLabelsControllerTest, AMergeDoesNotCrossKinds)
{
    // Both labels start at the same point, so only their kinds can keep them apart.
    FlyingLabel* dollar = labels->SpawnLabel(5, Vector3::zero(), LabelKind::Dollar);
    FlyingLabel* coin = labels->SpawnLabel(3, Vector3::zero(), "Coin");
    ASSERT_NE(dollar, nullptr);
    ASSERT_NE(coin, nullptr);
    EXPECT_NE(dollar, coin);
    EXPECT_EQ(coin->Value(), 3);
    EXPECT_EQ(Text(*coin), "+3");
}

TEST_F(FlyingLabelsControllerTest, ALabelRisesLivesItsTimeFadesAndLeavesTheEngine)
{
    FlyingLabel* label = labels->SpawnLabel(4, Vector3::zero(), LabelKind::Dollar);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->gameObject().activeSelf());
    EXPECT_EQ(label->transform().localPosition(), Vector3::zero()) << "the camera looks at the origin";
    EXPECT_EQ(RegisteredCount(), 1);
    auto* entity = label->GetComponent<Kiln::Core::KilnEntity>();
    EXPECT_TRUE(entity->IsAddedToEngine());

    // 25 frames of 0.02 s. The label climbs flyingSpeed units per second, so half a second gives
    // half of flyingSpeed.
    RunSeconds(0.5f);
    EXPECT_NEAR(label->transform().localPosition().y, 0.5f * label->flyingSpeed, 0.01f);
    EXPECT_NEAR(label->LifeTime(), label->initialLifeTime - 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(label->Widget()->alpha(), 1.0f) << "faded in within 0.5 s";
    EXPECT_EQ(label->transform().localScale(), Vector3::one());

    // With the first half second this makes 51 frames, or 1.02 s. IsFree turns true when hiding
    // starts but IsVisible waits for the fade, so both hold for a while.
    RunSeconds(0.52f);
    EXPECT_TRUE(label->IsFree()) << "its life is over: hiding";
    EXPECT_TRUE(label->IsVisible()) << "still fading";
    RunSeconds(1.0f);
    EXPECT_FALSE(label->IsVisible());
    EXPECT_FALSE(label->gameObject().activeSelf());
    StepFrames(1); // the walk after the fade lets the entity go
    EXPECT_FALSE(entity->IsAddedToEngine());
    EXPECT_EQ(RegisteredCount(), 0);
}

TEST_F(FlyingLabelsControllerTest, AMergeRefreshesTheLabelsLife)
{
    FlyingLabel* label = labels->SpawnLabel(1, Vector3::zero(), LabelKind::Dollar);
    // The label is still alive at this point. The second spawn sets its life back to the full
    // initial value instead of adding to what is left.
    RunSeconds(0.8f);
    ASSERT_EQ(labels->SpawnLabel(1, Vector3{0.1f, 0, 0}, LabelKind::Dollar), label);
    EXPECT_FLOAT_EQ(label->LifeTime(), label->initialLifeTime);
    // Now 1.6 s have passed since the first spawn but only 0.8 s since the merge.
    RunSeconds(0.8f);
    EXPECT_FALSE(label->IsFree()) << "alive past its first second";
    EXPECT_EQ(RegisteredCount(), 1) << "registered once";
}

TEST_F(FlyingLabelsControllerTest, ALabelReusedInTheFrameItFinishedFadingIsRegisteredOnce)
{
    // A pool of one Default label makes the reuse certain.
    for (const auto& handle : labels->Labels())
        if (handle->kind == "Default")
            handle->kind = "Spare";
    // The kind field decides which pool a label belongs to, so this one becomes the whole Default
    // pool, whatever kind it had before.
    labels->Labels().front()->kind = "Default";
    FlyingLabel* label = labels->SpawnLabel(1, Vector3::zero(), LabelKind::Default);
    ASSERT_NE(label, nullptr);
    // Single steps stop at the very frame in which the fade ends. A longer run would let the next
    // walk remove the entity, and the case under test would be missed.
    while (label->IsVisible())
        StepFrames(1);
    EXPECT_TRUE(label->GetComponent<Kiln::Core::KilnEntity>()->IsAddedToEngine()) << "let go by the next walk";
    ASSERT_EQ(labels->SpawnLabel(2, Vector3::zero(), LabelKind::Default), label);
    EXPECT_EQ(RegisteredCount(), 1);
}

TEST_F(FlyingLabelsControllerTest, AKindWithoutAFreeLabelWarnsAndShowsNothing)
{
    // The spots run from -9 to 9, 2 units apart, too far to merge, so ten spawns use up all ten
    // coins.
    for (int i = 0; i < 10; ++i)
        ASSERT_NE(labels->SpawnLabel(1, Vector3{static_cast<float>(i) * 2.0f - 9.0f, 0, 0}, LabelKind::Coin), nullptr);
    Engine::ScopedLogCapture capture;
    // The nearest coins are at x = -1 and 1, over 4 units away, so this spawn cannot merge and
    // needs a free label.
    EXPECT_EQ(labels->SpawnLabel(1, Vector3{0, 4, 0}, LabelKind::Coin), nullptr);
    EXPECT_TRUE(capture.Contains(Engine::LogChannel::Warning, "Can't spawn label `Coin`"));
    EXPECT_EQ(VisibleCount("Coin"), 10) << "pools do not grow";
    // No pool has a Gem label, and the result is the same as for a used-up kind: a warning and
    // null.
    EXPECT_EQ(labels->SpawnLabel("Full", Vector3{0, -4, 0}, "Gem"), nullptr);
    EXPECT_TRUE(capture.Contains(Engine::LogChannel::Warning, "Can't spawn label `Gem`"));
}

TEST_F(FlyingLabelsControllerTest, TheTextFormShowsItsTextAndReplacesANearbyLabelsText)
{
    FlyingLabel* label = labels->SpawnLabel("Full!", Vector3::zero(), LabelKind::Default);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(Text(*label), "Full!");
    // No mode is passed, and the new text replaces the old one. The same pointer shows that no
    // second label was taken.
    EXPECT_EQ(labels->SpawnLabel("Max", Vector3{0.2f, 0, 0}, LabelKind::Default), label);
    EXPECT_EQ(Text(*label), "Max");
    EXPECT_EQ(VisibleCount("Default"), 1);
}

TEST_F(FlyingLabelsControllerTest, WorldPointsMapToUiPointsAroundTheScreensCentre)
{
    // 1080 x 1920 pixels with an active height of 1792: W = ceiling(1792 / 1920 x 1080) = 1008.
    const float halfWidth = 5.0f * camera->aspect();
    struct Case {
        Vector3 world;
        Vector3 ui;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{halfWidth, 5, 0}, {504, 896, 0}},
        {{-halfWidth, -5, 0}, {-504, -896, 0}},
        {{0, 2.5f, 0}, {0, 448, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 ui = labels->ConvertToUICoordinates(c.world);
        EXPECT_NEAR(ui.x, c.ui.x, 0.01f);
        EXPECT_NEAR(ui.y, c.ui.y, 0.01f);
        EXPECT_FLOAT_EQ(ui.z, 0.0f);
    }
}

TEST_F(FlyingLabelsControllerTest, RemovingTheControllerDestroysTheLabelsAndTheView)
{
    labels->SpawnLabel(5, Vector3::zero(), LabelKind::Dollar);
    // Handles are taken before the controller goes, so the checks below can ask whether the
    // objects still exist.
    Engine::Handle<FlyingLabel> label = labels->Labels().front();
    Engine::Handle<FlyingLabelsView> view(labels->View());
    menu->DestroyController<FlyingLabelsController>();
    StepFrames(1);
    EXPECT_FALSE(label);
    EXPECT_FALSE(view);
    EXPECT_TRUE(labels->Labels().empty());
    EXPECT_EQ(RegisteredCount(), 0);
}

TEST_F(FlyingLabelsControllerTest, FloatingLabelsAllocateNothingPerFrameOnceWarm)
{
    // Positions from -4 to 3.5 in steps of 1.5 are too far apart to merge, so six labels float at
    // once.
    for (int i = 0; i < 6; ++i)
        labels->SpawnLabel(i, Vector3{static_cast<float>(i) * 1.5f - 4.0f, 0, 0}, LabelKind::Dollar);
    // Warm-up frames may allocate, so the counter is created after them. 5 + 20 frames are 0.5 s,
    // less than a label's life, so no label ends while counting.
    StepFrames(5);
    const TestSupport::AllocationCounter allocations;
    StepFrames(20);
    EXPECT_EQ(allocations.Count(), 0u);
}
