/*
 * Checks the static KilnInject front, which passes Inject and Container calls to the injector last
 * given to SetInjector. That injector is shared by the whole process, so the fixture clears it
 * around each test. Bootstrapper walks the full start path: adding it to a game object installs a
 * new container and runs Configure, and the first world step runs Start, which injects the
 * component itself.
 */
#include "framework/inject/KilnInject.h"

#include "framework/inject/InjectException.h"
#include "framework/inject/KilnAbstractBootstrapper.h"
#include "framework/inject/KilnInjectContainer.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace Kiln::Inject;

struct Settings {
    int volume = 3;
};

struct Screen {
    // Stays null until injection fills it, so the tests can tell an untouched screen from an
    // injected one.
    Settings* settings = nullptr;
    static void InjectMembers(MemberList<Screen>& aList) { aList.Field(&Screen::settings); }
};

/// Injects but registers nothing: not a container.
class PlainInjector final : public IInjector {
public:
    using IInjector::Inject;
    void* Inject(const Type&, void* aObject) override { return aObject; }
};

class Bootstrapper final : public KilnAbstractBootstrapper {
public:
    // Static, so that the expected address can be named without going through the component.
    static inline Settings settings;
    static inline IInjectContainer* configured = nullptr;

    Settings* injectedSettings = nullptr;
    static void InjectMembers(MemberList<Bootstrapper>& aList) { aList.Field(&Bootstrapper::injectedSettings); }

    void Start() override { KilnInject::InjectMono(this); }

protected:
    void Configure(IInjectContainer& aContainer) override
    {
        configured = &aContainer;
        // Both registrations hand over ready instances by address; the second is the component
        // that is still uninjected after AddComponent.
        aContainer.RegisterSingleton<Settings>(&settings);
        aContainer.RegisterSingleton<Bootstrapper>(this);
    }
};

class KilnInjectTest : public ::testing::Test {
protected:
    void SetUp() override { KilnInject::SetInjector(nullptr); }
    void TearDown() override { KilnInject::SetInjector(nullptr); }
};

TEST_F(KilnInjectTest, InjectingBeforeAnInjectorIsInstalledFailsAndInjectsNothing)
{
    Screen screen;
    EXPECT_EQ(KilnInject::Injector(), nullptr);
    EXPECT_EQ(KilnInject::Container(), nullptr);
    EXPECT_THROW(KilnInject::Inject(&screen), InjectException);
    EXPECT_EQ(screen.settings, nullptr);
}

TEST_F(KilnInjectTest, AnInjectorThatIsNotAContainerCannotServeAsContainer)
{
    KilnInject::SetInjector(std::make_shared<PlainInjector>());
    // With nothing installed Container gives null, but an installed injector of the wrong kind
    // makes it throw.
    EXPECT_THROW((void)KilnInject::Container(), InjectException);
}

TEST_F(KilnInjectTest, InjectGoesThroughTheInstalledContainer)
{
    auto container = std::make_shared<KilnInjectContainer>();
    KilnInject::SetInjector(container);
    Settings settings;
    KilnInject::Container()->RegisterSingleton<Settings>(&settings);

    Screen screen;
    KilnInject::Inject(&screen);
    EXPECT_EQ(screen.settings, &settings);
}

TEST_F(KilnInjectTest, BootstrapperInstallsAFreshContainerAndConfiguresItWhenCreated)
{
    Engine::World world;
    // A container is already in place, so the check below proves replacement and not just a first
    // installation.
    KilnInject::SetInjector(std::make_shared<KilnInjectContainer>());
    IInjector* earlier = KilnInject::Injector();

    Engine::GameObject& object = Engine::GameObject::Create("Game");
    Bootstrapper& bootstrapper = object.AddComponent<Bootstrapper>();
    ASSERT_NE(KilnInject::Injector(), earlier);
    EXPECT_EQ(KilnInject::Container(), Bootstrapper::configured);
    EXPECT_EQ(bootstrapper.injectedSettings, nullptr) << "a ready instance is not injected by the container";

    // The step runs Start, and its InjectMono call fills the field.
    world.Step(0.02f);
    EXPECT_EQ(bootstrapper.injectedSettings, &Bootstrapper::settings);
}

} // namespace
