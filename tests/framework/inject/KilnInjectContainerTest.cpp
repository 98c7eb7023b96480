/*
 * Registers small types in a container and checks what it resolves, when it makes instances, and
 * which members it fills. The types describe their members in static InjectMembers lists, which
 * the container follows both when it makes an object and when Inject is called on an existing one.
 * Failures arrive as InjectException, and ErrorOf turns them into text for comparison. Each test
 * has its own container, but the count of constructed objects is static and is reset before each
 * test.
 */
#include "framework/inject/KilnInjectContainer.h"

#include "framework/inject/InjectException.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// A named namespace keeps the full type names in the expected messages stable.
namespace InjectTestTypes {

using namespace Kiln::Inject;

// Value tells the implementations apart through the interface: 1 is ServiceA, 2 is ServiceB.
struct IService {
    virtual ~IService() = default;
    [[nodiscard]] virtual int Value() const = 0;
};

struct ServiceA : IService {
    int Value() const override { return 1; }
};

struct ServiceB : IService {
    int Value() const override { return 2; }
};

// Counts constructions, so a test can see when an instance is made and not just that one was
// returned.
struct Counted {
    static inline int made = 0;
    Counted() { ++made; }
};

struct Missing {};

// Declaring a constructor with a parameter removes the implicit default one, so the container has
// no way to make this type.
struct NotMadeByContainer {
    explicit NotMadeByContainer(int) {}
};

/// Both kinds of member, the property declared first, and a keyed field.
struct Consumer {
    IServiceLocator* locator = nullptr;
    IService* service = nullptr;
    IService* keyedService = nullptr;

    // Notes at the moment of the call whether both fields are already filled. After Inject returns
    // everything is set, and the order could no longer be seen.
    void SetLocator(IServiceLocator* aLocator)
    {
        locator = aLocator;
        sawServiceWhenSet = service != nullptr && keyedService != nullptr;
    }

    bool sawServiceWhenSet = false;

    static void InjectMembers(MemberList<Consumer>& aList)
    {
        // The property stands first in the list so that the test can tell filling by kind from
        // filling in list order. "b" is the key under which `keyedService` is resolved.
        aList.Property(&Consumer::SetLocator).Field(&Consumer::service).Field(&Consumer::keyedService, "b");
    }
};

/// Its middle field names a type nobody registers.
struct Broken {
    Counted* first = nullptr;
    Missing* missing = nullptr;
    Counted* last = nullptr;
    Counted* property = nullptr;
    void SetProperty(Counted* aValue) { property = aValue; }

    static void InjectMembers(MemberList<Broken>& aList)
    {
        // `missing` stands between two fields that can be resolved, so the point where the
        // injection stops is visible on either side.
        aList.Field(&Broken::first).Field(&Broken::missing).Field(&Broken::last).Property(&Broken::SetProperty);
    }
};

struct Base {
    IServiceLocator* baseLocator = nullptr;
    static void InjectMembers(MemberList<Base>& aList) { aList.Field(&Base::baseLocator); }
};

/// Injects its base's list, having none of its own.
struct DerivedWithoutList : Base {};

struct DerivedWithList : Base {
    Counted* counted = nullptr;
    static void InjectMembers(MemberList<DerivedWithList>& aList)
    {
        // This InjectMembers hides the one in Base, so Inherit<Base>() is what brings
        // `baseLocator` into the list.
        aList.Field(&DerivedWithList::counted).Inherit<Base>();
    }
};

// Its only member comes from the container, so a null `counted` means that the object was not
// injected.
struct SingletonHolder {
    Counted* counted = nullptr;
    static void InjectMembers(MemberList<SingletonHolder>& aList) { aList.Field(&SingletonHolder::counted); }
};

// Needs only the locator, which the container supplies without a registration, so this type works
// with an empty container.
struct Transient {
    IServiceLocator* locator = nullptr;
    static void InjectMembers(MemberList<Transient>& aList) { aList.Field(&Transient::locator); }
};

} // namespace InjectTestTypes

namespace {

using namespace InjectTestTypes;

/// The message of the InjectException aCall throws, or "<no error>".
std::string ErrorOf(const std::function<void()>& aCall, std::string* aInnerMessage = nullptr)
{
    try {
        aCall();
    } catch (const InjectException& aError) {
        // The inner message is written only when an InjectException is caught; otherwise the
        // caller's string keeps its value. Exceptions of other types are not caught here.
        if (aInnerMessage != nullptr)
            *aInnerMessage = aError.InnerMessage();
        return aError.what();
    }
    return "<no error>";
}

class KilnInjectContainerTest : public ::testing::Test {
protected:
    void SetUp() override { Counted::made = 0; }
    KilnInjectContainer container;
};

TEST_F(KilnInjectContainerTest, ResolvingTheServiceLocatorGivesTheContainerItself)
{
    EXPECT_EQ(container.Resolve<IServiceLocator>(), static_cast<IServiceLocator*>(&container));
}

TEST_F(KilnInjectContainerTest, TransientsAreNewPerResolveAndSingletonsMadeOnceOnFirstResolve)
{
    container.Register<Counted>();
    // Two resolves make two objects, which is the count of 2 checked below and again after the
    // singleton registrations.
    EXPECT_NE(container.Resolve<Counted>(), container.Resolve<Counted>());
    EXPECT_EQ(Counted::made, 2);

    container.RegisterSingleton<IService, ServiceB>("lazy");
    container.RegisterSingleton<SingletonHolder>();
    EXPECT_EQ(Counted::made, 2) << "registration makes nothing";
    SingletonHolder* holder = container.Resolve<SingletonHolder>();
    EXPECT_EQ(container.Resolve<SingletonHolder>(), holder);
    EXPECT_NE(holder->counted, nullptr) << "the singleton is injected when made";
    EXPECT_EQ(container.Resolve<IService>("lazy"), container.Resolve<IService>("lazy"));
    EXPECT_EQ(container.Resolve<IService>("lazy")->Value(), 2);
}

TEST_F(KilnInjectContainerTest, InterfacesResolveToTheirImplementationByKey)
{
    container.Register<IService, ServiceA>();
    container.Register<IService, ServiceB>("b");
    EXPECT_EQ(container.Resolve<IService>()->Value(), 1);
    EXPECT_EQ(container.Resolve<IService>("")->Value(), 1) << "an absent key and the empty key are the same";
    EXPECT_EQ(container.Resolve<IService>("b")->Value(), 2);
}

TEST_F(KilnInjectContainerTest, RegisteringAKeyTwiceFailsAndKeepsTheFirstRegistration)
{
    ServiceA first;
    ServiceA second;
    container.RegisterSingleton<IService>(&first);
    std::string inner;
    // The outer message is the same for each failed registration; the reason is in the inner one.
    // The empty backticks there stand for the default key.
    EXPECT_EQ(ErrorOf([&] { container.RegisterSingleton<IService>(&second); }, &inner), "Register type is failed!");
    EXPECT_EQ(inner, "The key `` is already registered for the type `InjectTestTypes::IService`.");
    EXPECT_EQ(container.Resolve<IService>(), &first);
}

TEST_F(KilnInjectContainerTest, AnImplementationRegisteredTwiceFailsButItsNewKeyStays)
{
    container.Register<IService, ServiceA>("a");
    std::string inner;
    // Key "b" is still free for IService, but ServiceA is already known as an implementation. The
    // key is recorded before that conflict is raised, and it stays.
    EXPECT_EQ(ErrorOf([&] { container.Register<IService, ServiceA>("b"); }, &inner), "Register type is failed!");
    EXPECT_EQ(inner, "The type `InjectTestTypes::ServiceA` is already registered.");
    EXPECT_EQ(container.Resolve<IService>("b")->Value(), 1) << "the key added before the conflict remains";
}

TEST_F(KilnInjectContainerTest, AReadyInstanceIsReturnedUnchangedAndNeverInjectedByTheContainer)
{
    // Counted is registered so that the null `counted` below proves that no injection took place,
    // and not that the type could not be resolved.
    container.Register<Counted>();
    SingletonHolder ready;
    container.RegisterSingleton<SingletonHolder>(&ready);
    EXPECT_EQ(container.Resolve<SingletonHolder>(), &ready);
    EXPECT_EQ(container.Resolve<SingletonHolder>(), &ready);
    EXPECT_EQ(ready.counted, nullptr);

    container.Inject(&ready);
    EXPECT_NE(ready.counted, nullptr) << "its owner injects it explicitly";
}

TEST_F(KilnInjectContainerTest, InjectingAnUnregisteredTypeMakesItResolvableAsANewInjectedTransient)
{
    Transient consumer;
    // Inject returns its argument and, as a side effect, makes the type resolvable. The object
    // passed in does not become the resolved instance: later resolves make new ones.
    EXPECT_EQ(container.Inject(&consumer), &consumer);
    EXPECT_EQ(consumer.locator, &container);

    Transient* first = container.Resolve<Transient>();
    Transient* second = container.Resolve<Transient>();
    EXPECT_NE(first, second);
    EXPECT_NE(first, &consumer);
    EXPECT_EQ(first->locator, &container);
}

TEST_F(KilnInjectContainerTest, FieldsAreFilledBeforePropertiesWithTheirKeys)
{
    container.Register<IService, ServiceA>();
    container.Register<IService, ServiceB>("b");
    Consumer consumer;
    container.Inject(&consumer);
    EXPECT_EQ(consumer.service->Value(), 1);
    EXPECT_EQ(consumer.keyedService->Value(), 2);
    EXPECT_EQ(consumer.locator, &container);
    EXPECT_TRUE(consumer.sawServiceWhenSet) << "the property declared first is set after every field";
}

TEST_F(KilnInjectContainerTest, AFailedResolveStopsTheInjectionWhereItFailed)
{
    container.Register<Counted>();
    Broken broken;
    // The failure leaves Inject as an exception, and nothing is rolled back: `first` keeps its
    // value, while the members after `missing` stay null.
    EXPECT_EQ(ErrorOf([&] { container.Inject(&broken); }), "The type `Missing` is not registered.");
    EXPECT_NE(broken.first, nullptr);
    EXPECT_EQ(broken.last, nullptr);
    EXPECT_EQ(broken.property, nullptr);
}

// `name` labels the row when it fails, and `call` receives an empty container in which it makes
// its own registrations.
struct ResolveErrorCase {
    const char* name;
    std::function<void(KilnInjectContainer&)> call;
    const char* message;
};

TEST_F(KilnInjectContainerTest, FailedResolvesNameTheTypeAndKey)
{
    // The message for an unregistered type gives the short name `Missing`, while the others give
    // the name with its namespace.
    const std::vector<ResolveErrorCase> cases = {
        {"unregistered type", [](KilnInjectContainer& aContainer) { (void)aContainer.Resolve<Missing>(); },
         "The type `Missing` is not registered."},
        {"unknown key",
         [](KilnInjectContainer& aContainer) {
             aContainer.Register<IService, ServiceA>();
             (void)aContainer.Resolve<IService>("x");
         },
         "There is no implementation registered with the key `x` for the type `InjectTestTypes::IService`."},
        {"default key missing",
         [](KilnInjectContainer& aContainer) {
             aContainer.Register<IService, ServiceA>("a");
             (void)aContainer.Resolve<IService>();
         },
         "There is no implementation registered with the key `` for the type `InjectTestTypes::IService`."},
        {"no constructor without arguments",
         [](KilnInjectContainer& aContainer) {
             aContainer.Register<NotMadeByContainer>();
             (void)aContainer.Resolve<NotMadeByContainer>();
         },
         "The type `InjectTestTypes::NotMadeByContainer` cannot be made: it has no public constructor without "
         "arguments."},
    };
    for (const ResolveErrorCase& testCase : cases) {
        // Each row needs its own container: two rows register ServiceA, and in a shared one the
        // second would fail at Register instead of at Resolve.
        KilnInjectContainer fresh;
        EXPECT_EQ(ErrorOf([&] { testCase.call(fresh); }), testCase.message) << testCase.name;
    }
}

TEST_F(KilnInjectContainerTest, ADerivedTypeInjectsTheListItInheritsOrDeclares)
{
    container.Register<Counted>();
    // Name lookup finds Base's InjectMembers here, since the derived type declares none.
    DerivedWithoutList withoutList;
    container.Inject(&withoutList);
    EXPECT_EQ(withoutList.baseLocator, &container);

    DerivedWithList withList;
    container.Inject(&withList);
    EXPECT_EQ(withList.baseLocator, &container);
    EXPECT_NE(withList.counted, nullptr);
}

TEST_F(KilnInjectContainerTest, InjectionUsesTheMembersOfTheStaticTypeNotTheRunTimeType)
{
    container.Register<Counted>();
    DerivedWithList derived;
    // The template argument chooses the list. With Base only `baseLocator` is filled, and
    // `counted` stays null although Counted is registered and the object has that member.
    container.Inject<Base>(&derived);
    EXPECT_EQ(derived.baseLocator, &container);
    EXPECT_EQ(derived.counted, nullptr);
}

TEST_F(KilnInjectContainerTest, SetupMakesAnInjectedInstance)
{
    // Setup takes the type as a run-time value, so the cast must name the same type that was given
    // to Type::Of. Transient was not registered beforehand.
    auto* made = static_cast<Transient*>(container.Setup(Type::Of<Transient>()));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->locator, &container);
}

} // namespace
