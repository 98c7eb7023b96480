/*
 * Checks that the object factory copies a template from the data folder, places the copy under an
 * optional parent and returns the requested component from it. Each test names a template by path
 * and then looks the copy up in the scene to see where it landed. A path that gives no scene
 * object must log an error, return null and leave the parent untouched.
 */
#include "../ShellTestWorld.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/LogConsole.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWidget.h"
#include "shell/core/ObjectFactory.h"

#include <gtest/gtest.h>

using namespace Brindle;
using Engine::GameObject;
using Engine::LogChannel;
using Engine::ScopedLogCapture;

namespace {

class ObjectFactoryTest : public ShellTest::ShellWorld {
protected:
    // The parent stands away from the origin so that local and world positions differ; at the
    // origin a copy that kept its world pose would pass as well.
    ObjectFactoryTest() : ShellWorld(ShellTest::DataRoot()) { parent.transform().SetPosition({100, 0, 0}); }

    GameObject& parent = GameObject::Create("Parent");
};

} // namespace

TEST_F(ObjectFactoryTest, ACopyGoesUnderTheParentWithTheTemplatesLocalPose)
{
    auto* view = ObjectFactory::Create<Engine::UIWidget>("Templates/TestView", &parent.transform());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(&view->gameObject(), GameObject::Find("Parent/TestView"));
    EXPECT_EQ(view->transform().localPosition(), Engine::Vector3(0, 5, 0));
    // Parent (100, 0, 0) plus the template's local (0, 5, 0).
    EXPECT_EQ(view->transform().position(), Engine::Vector3(100, 5, 0));
    EXPECT_TRUE(view->gameObject().activeInHierarchy());
}

TEST_F(ObjectFactoryTest, TheRootsOwnComponentComesFirstThenTheFirstInTheChildren)
{
    auto* rootWidget = ObjectFactory::Create<Engine::UIWidget>("Templates/TestView");
    ASSERT_NE(rootWidget, nullptr);
    EXPECT_EQ(rootWidget->gameObject().name(), "TestView");

    // The root of this template has no label of its own, so the search goes on to its children.
    auto* childLabel = ObjectFactory::Create<Engine::UILabel>("Templates/Plain", &parent.transform());
    ASSERT_NE(childLabel, nullptr);
    EXPECT_EQ(&childLabel->gameObject(), GameObject::Find("Parent/Plain/Label"));
}

TEST_F(ObjectFactoryTest, APathThatNamesNoTemplateAssertsAndGivesNothing)
{
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"UI/NoView/NoView", "Can't create `UI/NoView/NoView` prefab."},
        {"Templates/Missing", "Can't create `Templates/Missing` prefab."},
        {"Data/Build", "Can't create `Data/Build` prefab."}, // a data asset, not a scene object
    };
    for (const auto& testCase : cases) {
        // A new capture for each path, so an error logged for an earlier case can't satisfy a
        // later one.
        ScopedLogCapture capture;
        EXPECT_EQ(ObjectFactory::Create<Engine::UIWidget>(testCase.path, &parent.transform()), nullptr);
        EXPECT_TRUE(capture.Contains(LogChannel::Error, testCase.expected)) << testCase.path;
        EXPECT_EQ(parent.transform().childCount(), 0);
    }
}
