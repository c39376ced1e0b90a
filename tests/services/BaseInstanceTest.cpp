/*
 * Checks two ways to hold a single instance: BaseInstance, where a newer component takes over and
 * the older one is destroyed, and Singleton, which makes its object on first use.
 */
#include "services/BaseInstance.hpp"

#include <gtest/gtest.h>

#include "platform/core/GameObject.hpp"
#include "services/Singleton.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy {
namespace {

class Service : public BaseInstance<Service> {
  public:
    static int destroyed;
    void OnDestroy() override {
        // The override replaces the base version, so it has to call it for the base's own clean-up
        // to run.
        BaseInstance<Service>::OnDestroy();
        ++destroyed;
    }
};
int Service::destroyed = 0;

TEST(BaseInstanceTest, TheNewestInstanceWinsAndThePreviousIsDestroyed) {
    test::GameHarness harness;
    // The counter is static and outlives a test, so it starts from 0 here.
    Service::destroyed = 0;
    EXPECT_FALSE(Service::IsInit());
    auto* first = GameObject::Create("First")->AddComponent<Service>();
    EXPECT_EQ(Service::Instance(), first);
    auto* second = GameObject::Create("Second")->AddComponent<Service>();
    EXPECT_EQ(Service::Instance(), second);
    harness.Frames(1);
    EXPECT_EQ(Service::destroyed, 1);
    // The first one's OnDestroy ran after the second took over, and it must not clear the newer
    // instance.
    EXPECT_EQ(Service::Instance(), second);
    // Destroying the current one leaves no instance rather than a dangling one.
    GameObject::Destroy(&second->gameObject());
    harness.Frames(1);
    EXPECT_FALSE(Service::IsInit());
}

struct Counter : Singleton<Counter> {
    int value = 0;
};

TEST(SingletonTest, OneInstanceMadeOnFirstUse) {
    Counter::Instance().value = 4;
    EXPECT_EQ(&Counter::Instance(), &Counter::Instance());
    EXPECT_EQ(Counter::Instance().value, 4);
}

}  // namespace
}  // namespace qy
