#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/ui/ParticleSystem.hpp"
#include "platform/ui/TrailRenderer.hpp"
#include "platform/ui/UiSystem.hpp"

namespace qy {
namespace {

// Each registered component keeps where it sits in its list, and a removal moves the last
// one into the hole. Effects switched on and off in any order, objects put away and
// destroyed, must leave each list holding exactly the live components, each once.
TEST(UiSystemTest, ListsHoldExactlyTheLiveComponentsWhateverTheOrderOfSwitches) {
    Engine engine;
    auto& ui = engine.GetSystem<UiSystem>();
    std::vector<GameObject*> objects;
    std::vector<ParticleSystem*> particles;
    std::vector<TrailRenderer*> trails;
    for (int i = 0; i < 24; ++i) {
        objects.push_back(GameObject::Create("Fx" + std::to_string(i)));
        particles.push_back(objects.back()->AddComponent<ParticleSystem>());
        trails.push_back(objects.back()->AddComponent<TrailRenderer>());
    }
    std::set<const void*> destroyed;
    std::mt19937 random(11);
    for (int step = 0; step < 2000; ++step) {
        const std::size_t i = random() % objects.size();
        if (destroyed.count(objects[i])) continue;
        switch (random() % 8) {
            case 0:
                objects[i]->SetActive(!objects[i]->activeSelf());
                break;
            case 1:
            case 2:
            case 3:
                particles[i]->SetEnabled(!particles[i]->enabled());
                break;
            case 7:
                if (step % 50 == 0) {
                    GameObject::Destroy(objects[i]);
                    engine.Frame(0.01f);  // destruction takes effect at the end of a frame
                    destroyed.insert(objects[i]);
                    break;
                }
                [[fallthrough]];
            default:
                trails[i]->SetEnabled(!trails[i]->enabled());
                break;
        }
        std::multiset<const void*> wantParticles, wantTrails;
        for (std::size_t k = 0; k < objects.size(); ++k) {
            if (destroyed.count(objects[k])) continue;
            if (particles[k]->isActiveAndEnabled()) wantParticles.insert(particles[k]);
            if (trails[k]->isActiveAndEnabled()) wantTrails.insert(trails[k]);
        }
        ASSERT_EQ(
            std::multiset<const void*>(ui.particleSystems().begin(), ui.particleSystems().end()),
            wantParticles)
            << "after step " << step;
        ASSERT_EQ(std::multiset<const void*>(ui.trails().begin(), ui.trails().end()), wantTrails)
            << "after step " << step;
    }
}

}  // namespace
}  // namespace qy
