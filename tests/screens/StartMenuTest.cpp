#include <gtest/gtest.h>

#include "platform/core/GameObject.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy {
namespace {

// The first screen offers what there is to see, and each button leads to its scene through
// the fade.
TEST(StartMenuTest, EachButtonLeadsToItsScene) {
    struct Case {
        const char* button;
        const char* scene;
    };
    for (const Case& c : {Case{"Gallery", "Gallery"}, Case{"AdsCheck", "AdsCheck"},
                          Case{"RenderCheck", "RenderCheck"}}) {
        test::GameHarness harness;
        harness.BootScene("Loading");
        harness.Frames(2);
        ASSERT_NE(GameObject::Find("StartMenu(Clone)"), nullptr);
        ASSERT_TRUE(harness.TapObject(c.button)) << c.button;
        harness.RunFor(1.5f);
        EXPECT_EQ(harness.engine().activeScene(), c.scene) << c.button;
    }
}

}  // namespace
}  // namespace qy
