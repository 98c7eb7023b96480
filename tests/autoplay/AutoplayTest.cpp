// The autoplay on a small level of a source, a line and a counter: with nothing but one
// finger on the touch stick it runs the chain (fetch, feed the line, collect the raised
// items, sell, pick up the money), and the touches it makes are a person's.

#include "autoplay/Autoplay.h"
#include "autoplay/StickDriver.h"
#include "gameplay/core/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"

#include "app/GameSession.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

namespace {

/// Passes the autoplay's touches on and keeps them.
class RecordingSource final : public InputSource {
public:
    explicit RecordingSource(InputSource& aInner) : _inner(aInner) {}
    void Poll(std::vector<PointerEvent>& aEvents) override
    {
        const size_t first = aEvents.size();
        _inner.Poll(aEvents);
        events.insert(events.end(), aEvents.begin() + static_cast<std::ptrdiff_t>(first), aEvents.end());
    }
    std::vector<PointerEvent> events;

private:
    InputSource& _inner;
};

TEST(AutoplayTest, RunsAChainWithOneFingerOnTheStickAndEarns)
{
    Random::InitState(11);
    TestSupport::GameSession session("../app/data-chain", 1.0f / 60.0f);
    ASSERT_TRUE(session.IsReady());
    Autoplay autoplay;
    RecordingSource recorder(autoplay);
    session.World().Service<Input>().SetSource(&recorder);
    ASSERT_TRUE(session.RunUntil([] { return GameObject::Find("Stage/Player") != nullptr; }, 2.0f));
    session.RunFrames(30); // the saved game (a new one) is loaded and play begins
    const int purse = GameManager::Instance()->Money();

    // An order of 10 raised flours (4 + 2 each) sold and its money picked up.
    ASSERT_TRUE(session.RunUntil([&] { return GameManager::Instance()->Money() >= purse + 60; }, 240.0f))
        << "money " << GameManager::Instance()->Money() << " after " << autoplay.TaskCount() << " tasks";

    // One finger: pressed, dragged, lifted, pressed again; never a second finger.
    ASSERT_FALSE(recorder.events.empty());
    bool isDown = false;
    for (const PointerEvent& event : recorder.events) {
        EXPECT_EQ(event.id, StickDriver::FingerId);
        if (event.phase == TouchPhase::Began) {
            EXPECT_FALSE(isDown) << "a press while pressed";
            isDown = true;
        } else {
            EXPECT_TRUE(isDown) << "a drag or release without a press";
            isDown = event.phase == TouchPhase::Moved;
        }
    }
    session.World().Service<Input>().SetSource(nullptr);
}

TEST(StickDriverTest, PressesThenDragsTowardsTheDirectionAndLiftsOnStop)
{
    StickDriver driver;
    std::vector<PointerEvent> events;
    driver.Poll(events, 100.0f, 0.0f);
    EXPECT_TRUE(events.empty()) << "no walk wanted, no touch";

    driver.Steer({1.0f, 0.0f});
    driver.Poll(events, 100.0f, 0.1f);
    driver.Poll(events, 100.0f, 0.2f);
    driver.Poll(events, 100.0f, 0.3f); // same direction: nothing new
    driver.Steer({0.0f, -0.5f});
    driver.Poll(events, 100.0f, 0.4f);
    driver.Stop();
    driver.Poll(events, 100.0f, 0.5f);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].phase, TouchPhase::Began);
    EXPECT_EQ(events[1].phase, TouchPhase::Moved);
    EXPECT_EQ(events[1].position - events[0].position, Vector2(100.0f, 0.0f));
    EXPECT_EQ(events[2].position - events[0].position, Vector2(0.0f, -50.0f));
    EXPECT_EQ(events[3].phase, TouchPhase::Ended);
    EXPECT_EQ(events[3].position, events[2].position);
    EXPECT_FALSE(driver.IsPressed());
}

} // namespace
