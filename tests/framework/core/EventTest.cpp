/*
 * Checks in what order an event calls its handlers, and how that holds when a handler adds,
 * removes, clears or throws while the event is being raised. Each test gets a fresh event and log
 * from the fixture. Handlers append to the log, so its final contents show which of them ran and
 * in what order.
 */
#include "framework/core/Event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using Kiln::Core::Event;

namespace {

class EventTest : public testing::Test {
protected:
    Event<int> event;
    std::vector<std::string> log;
};

} // namespace

TEST_F(EventTest, HandlersRunInTheOrderTheyWereAddedWithTheArguments)
{
    event.Add([this](int aValue) { log.push_back("a" + std::to_string(aValue)); });
    event.Add([this](int aValue) { log.push_back("b" + std::to_string(aValue)); });
    event(7);
    EXPECT_EQ(log, (std::vector<std::string>{"a7", "b7"}));
    EXPECT_EQ(event.Count(), 2);
}

TEST_F(EventTest, RemoveByIdAndByOwnerTakeOutOneHandlerEach)
{
    // Only the address of this local matters: it is the key that ties two handlers to one owner.
    const int owner = 0;
    const auto first = event.Add([this](int) { log.push_back("first"); });
    event.Add([this](int) { log.push_back("owned1"); }, &owner);
    event.Add([this](int) { log.push_back("owned2"); }, &owner);

    EXPECT_TRUE(event.Remove(first));
    EXPECT_FALSE(event.Remove(first));
    EXPECT_TRUE(event.RemoveOwner(&owner));
    event(0);
    EXPECT_EQ(log, (std::vector<std::string>{"owned1"})) << "the most recent handler of the owner goes first";
    EXPECT_TRUE(event.RemoveOwner(&owner));
    EXPECT_FALSE(event.RemoveOwner(&owner));
    EXPECT_FALSE(event.HasListeners());
}

TEST_F(EventTest, AHandlerAddedDuringARaiseRunsFromTheNextRaise)
{
    event.Add([this](int) {
        log.push_back("outer");
        // The count is 1 only in the first raise, so inner is added once.
        if (event.Count() == 1)
            event.Add([this](int) { log.push_back("inner"); });
    });
    event(0);
    EXPECT_EQ(log, (std::vector<std::string>{"outer"}));
    EXPECT_EQ(event.Count(), 2);
    log.clear();
    event(0);
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(EventTest, AHandlerRemovedDuringARaiseIsNotCalledAfterwards)
{
    // Captured by reference, because the id is known only after the first handler has been added.
    // The second raise removes the same id again, which changes nothing.
    Event<int>::Id second = 0;
    event.Add([&](int) {
        log.push_back("first");
        event.Remove(second);
    });
    second = event.Add([this](int) { log.push_back("second"); });
    event(0);
    event(0);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "first"}));
    EXPECT_EQ(event.Count(), 1);
}

TEST_F(EventTest, AThrowingHandlerLeavesTheEventUsable)
{
    bool shouldThrow = true;
    event.Add([&](int) {
        if (shouldThrow)
            throw std::runtime_error("handler failed");
    });
    event.Add([this](int) { log.push_back("after"); });
    EXPECT_THROW(event(0), std::runtime_error);
    shouldThrow = false;
    event.Add([this](int) { log.push_back("added after the error"); });
    event(0);
    // A single "after" for two raises shows that the exception ended the first raise before the
    // second handler was reached.
    EXPECT_EQ(log, (std::vector<std::string>{"after", "added after the error"}));
}

TEST_F(EventTest, ClearDuringARaiseStopsTheRemainingHandlers)
{
    event.Add([this](int) {
        log.push_back("clearer");
        event.Clear();
    });
    event.Add([this](int) { log.push_back("never"); });
    event(0);
    EXPECT_EQ(log, (std::vector<std::string>{"clearer"}));
    EXPECT_EQ(event.Count(), 0);
}
