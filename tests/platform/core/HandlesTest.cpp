/*
 * Checks when two kinds of weak handle stop answering. Ref answers until the frame in which its
 * target was destroyed has ended, while UseRef also goes empty when its object begins another use.
 * Destroy only marks the object, so the tests run engine.Frame before they expect handles to be
 * empty.
 */
#include <gtest/gtest.h>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"

namespace qy {
namespace {

struct Marker : Component {};

TEST(HandlesTest, RefAnswersGoneOnceDestructionTakesEffect) {
    Engine engine;
    GameObject* obj = engine.CreateObject("x");
    Ref<GameObject> ref = obj;
    Ref<Marker> comp = obj->AddComponent<Marker>();
    // Made from the derived handle, so both must go empty together.
    Ref<Component> base = comp;
    GameObject::Destroy(obj);
    EXPECT_EQ(ref.get(), obj);  // still there until the frame ends
    EXPECT_TRUE(obj->IsDestroying());
    engine.Frame(0.016f);
    EXPECT_TRUE(ref.gone());
    EXPECT_FALSE(comp);
    EXPECT_EQ(base.get(), nullptr);
    EXPECT_TRUE(ref == nullptr);  // a gone handle compares like an empty one
    EXPECT_FALSE(ref != nullptr);
    EXPECT_EQ(Ref<GameObject>{}.get(), nullptr);
}

TEST(HandlesTest, UseRefAnswersGoneAfterReuseFromAPool) {
    Engine engine;
    GameObject* bubble = engine.CreateObject("bubble");
    auto* marker = bubble->AddComponent<Marker>();
    bubble->BeginNewUse();  // taken from the pool
    // Bound to the use begun just above: the second BeginNewUse ends it, though the object itself
    // lives on.
    UseRef<GameObject> firstUse = bubble;
    UseRef<Marker> firstUseMarker = marker;
    EXPECT_EQ(firstUse.get(), bubble);
    bubble->SetActive(false);  // returned
    bubble->SetActive(true);
    bubble->BeginNewUse();  // taken again
    EXPECT_EQ(firstUse.get(), nullptr);
    EXPECT_EQ(firstUseMarker.get(), nullptr);
    UseRef<GameObject> secondUse = bubble;
    EXPECT_EQ(secondUse.get(), bubble);
    GameObject::Destroy(bubble);
    engine.Frame(0.016f);
    EXPECT_EQ(secondUse.get(), nullptr);
}

}  // namespace
}  // namespace qy
