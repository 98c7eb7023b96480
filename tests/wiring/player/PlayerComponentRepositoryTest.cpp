#include "PlayerWorldFixture.h"

#include "wiring/player/PlayerComponentRepository.h"

using namespace Engine;
using PlayerWorld::Frame;
using PlayerWorld::PlayerWorldTest;

namespace {

class PlayerComponentRepositoryTest : public PlayerWorldTest {
protected:
    /// The repository on a rig object, with the player (from its template) as its child when aWithPlayer.
    PlayerComponentRepository& MakeRig(bool aWithPlayer)
    {
        GameObject& rig = FromJson(aWithPlayer ? R"({"name": "Rig",
            "components": [{"type": "PlayerComponentRepository", "_player": "./Player"}],
            "children": [{"name": "Player", "template": "Player/Player"}]})"
                                               : R"({"name": "Rig", "components": [{"type": "PlayerComponentRepository"}]})");
        rig.transform().SetParent(&stage->transform());
        if (aWithPlayer) {
            movement = rig.GetComponentInChildren<PlayerMovement>();
            interactor = rig.GetComponentInChildren<PlayerInteractor>();
        }
        return *rig.GetComponent<PlayerComponentRepository>();
    }
};

} // namespace

TEST_F(PlayerComponentRepositoryTest, SwitchingOffStopsWalkingAndExchangesAndReleasesTheStick)
{
    Place("Sources/ItemSource", {3.0f, 0.0f, 0.0f});
    PlayerComponentRepository& repository = MakeRig(true);
    StartLoop();
    ASSERT_EQ(PlayerComponentRepository::Instance(), &repository);
    ASSERT_EQ(repository.GetPlayerMovement(), movement);
    ASSERT_EQ(repository.GetPlayerInteractor(), interactor);

    Steer({1.0f, 0.0f});
    for (int frame = 0; frame < 100 && !interactor->IsInteracting(); ++frame)
        world.Step(Frame);
    ASSERT_TRUE(interactor->IsInteracting()) << "walked into the source";

    repository.DisableComponents();
    EXPECT_FALSE(movement->IsEnabled());
    EXPECT_FALSE(interactor->IsEnabled());
    EXPECT_FALSE(interactor->IsInteracting());
    EXPECT_FALSE(stick->IsTouched());
    EXPECT_EQ(stick->Direction(), Vector2(0.0f, 0.0f));
    const Vector3 stopped = PlayerPosition();
    RunSeconds(1.5f);
    EXPECT_EQ(PlayerPosition(), stopped);
    EXPECT_EQ(Carried(), 0);

    repository.EnableComponents();
    EXPECT_TRUE(movement->IsEnabled());
    EXPECT_TRUE(interactor->IsEnabled());
    RunSeconds(1.1f);
    EXPECT_EQ(Carried(), 1) << "standing in the source, the exchanges start again";
    EXPECT_EQ(PlayerPosition(), stopped) << "the stick was reset, so nothing steers";
}

TEST_F(PlayerComponentRepositoryTest, WithoutAPlayerItsReferencesStayEmptyAndSwitchingOnlyResetsTheStick)
{
    PlayerComponentRepository& repository = MakeRig(false);
    StartLoop();
    EXPECT_EQ(repository.GetPlayerMovement(), nullptr);
    EXPECT_EQ(repository.GetPlayerInteractor(), nullptr);
    Steer({0.0f, 1.0f});
    ASSERT_TRUE(stick->IsTouched());
    repository.DisableComponents();
    EXPECT_FALSE(stick->IsTouched());
    repository.EnableComponents();
    world.Step(Frame);
}
