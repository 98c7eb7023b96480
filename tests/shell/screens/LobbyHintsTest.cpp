// The lobby's two hints, as the lobby's template places them: the hand that taps and the
// hand that glides between its way-points.

#include "MenuScreensTestWorld.h"

#include "platform/core/Transform.h"
#include "platform/ui/UISprite.h"
#include "shell/screens/lobby/TutorialDragToMove.h"
#include "shell/screens/lobby/TutorialTapToPlay.h"

#include <algorithm>

namespace {

using LobbyHintsTest = MenuScreensTest::MenuScreensWorld;

TEST_F(LobbyHintsTest, TheDragHintGoesBackAndForthBetweenItsTwoWayPoints)
{
    auto* hint = lobby->View()->GetComponentInChildren<Brindle::TutorialDragToMove>(true);
    ASSERT_NE(hint, nullptr);
    ASSERT_EQ(hint->wayPoints.size(), 2u);
    lobby->Show();
    const float left = hint->wayPoints[0]->localPosition().x;
    const float right = hint->wayPoints[1]->localPosition().x;
    int turns = 0;
    int index = hint->Index();
    float lowest = 1e9f;
    float highest = -1e9f;
    for (int frame = 0; frame < 400; ++frame) {
        StepFrames(1);
        const float x = hint->handPivot->localPosition().x;
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
        // A turn is seen as a change of the target index between two frames; with two way-points,
        // two changes inside one frame would cancel out and go uncounted.
        if (hint->Index() != index) {
            ++turns;
            index = hint->Index();
        }
    }
    EXPECT_GE(turns, 4) << "it keeps going";
    // The hand may turn back once within arriveDistance of a way-point, so the extremes need only
    // come that close, plus one unit of slack. With way-points at -100 and 100 and a distance of
    // 5, x must pass below -94 and above 94.
    EXPECT_LT(lowest, left + hint->arriveDistance + 1.0f);
    EXPECT_GT(highest, right - hint->arriveDistance - 1.0f);
}

TEST_F(LobbyHintsTest, TheTapHintTipsTheHandAndSpreadsItsWaveOverAndOver)
{
    auto* hint = lobby->View()->GetComponentInChildren<Brindle::TutorialTapToPlay>(true);
    ASSERT_NE(hint, nullptr);
    lobby->Show();
    float mostTurned = 0.0f;
    float widestWave = 0.0f;
    int restarts = 0;
    float lastWave = 0.0f;
    for (int frame = 0; frame < 100; ++frame) { // five seconds: several taps of 0.35 + 0.35 + 0.5 s
        StepFrames(1);
        mostTurned = std::max(mostTurned, hint->handPivot->localEulerAngles().z);
        const float wave = hint->handWave->transform().localScale().x;
        widestWave = std::max(widestWave, wave);
        // The wave's scale grows during a tap, so a drop of more than 0.3 in one frame marks the
        // jump back to its start; smaller dips are not counted.
        if (wave < lastWave - 0.3f)
            ++restarts;
        lastWave = wave;
    }
    // Sampling once per 0.05 s frame can miss the exact peak, hence 80 % of the full turn and
    // scale.
    EXPECT_GT(mostTurned, 0.8f * hint->toRotation.z);
    EXPECT_GT(widestWave, 0.8f * hint->toScale.x);
    EXPECT_GE(restarts, 2);

    lobby->Hide();
    RunSeconds(0.6f);
    ASSERT_FALSE(hint->gameObject().activeInHierarchy());
    // The reference scale is taken only after the slide-out has ended and the hint is inactive,
    // since the wave may still move while the lobby leaves.
    const Engine::Vector3 resting = hint->handWave->transform().localScale();
    int changed = 0;
    for (int frame = 0; frame < 30; ++frame) { // longer than a whole tap
        StepFrames(1);
        changed += hint->handWave->transform().localScale() != resting ? 1 : 0;
    }
    EXPECT_EQ(changed, 0) << "a hidden hint rests";
}

} // namespace
