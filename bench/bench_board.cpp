// A full board made by the bubble factory from the shipped templates: one frame with one
// physics step while a shot flies, and the aim's three all-hits casts across the board.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "level/bubbles/ColorBubble.hpp"
#include "level/pools/BubbleFactory.hpp"
#include "level/pools/BubblePool.hpp"
#include "level/pools/ObjectPool.hpp"
#include "platform/content/Instantiate.hpp"
#include "platform/content/Resources.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/physics/LayerMask.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/Camera.hpp"
#include "screens/GameComponents.hpp"

namespace qy {
namespace {

constexpr int kColumns = 11;
constexpr int kBubbles = 300;
// Across 0.728 and down 0.68, the same pitch as the aim benchmark's board.
constexpr float kDx = 0.8f * 0.91f;
constexpr float kDy = 0.8f * 0.85f;
constexpr float kTop = 7.0f;

struct FactoryBoard {
    // First member, so the engine exists before the constructor body creates objects; shot is a
    // plain pointer to a pooled bubble and does not own it.
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    ColorBubble* shot = nullptr;

    FactoryBoard() {
        GameComponents::RegisterAll();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->orthographicSize = 8.0f;
        // Put at y = 50, far above the height of 8 at which the benchmarks relaunch the shot.
        GameObject::Create("TopLine(Clone)")->transform().SetPosition({0.0f, 50.0f});
        auto* pools =
            Instantiate(Resources::LoadTemplate("Prefabs/BubblePool"))->GetComponent<BubblePool>();
        GameObject* host = GameObject::Create("BubbleFactory");
        // The factory is inactive while its pool is assigned, so it is activated with the
        // reference already set.
        host->SetActive(false);
        auto* factory = host->AddComponent<BubbleFactory>();
        factory->BubblePool = pools;
        host->SetActive(true);
        float half = 0.5f * kColumns * kDx;
        int made = 0;
        // The row loop is bounded by the bubble count alone, and the inner loop stops mid-row. A
        // pair of rows holds 21, so rows 0 to 27 take 294 and row 28 gets the last 6, at y = 7 -
        // 28 * 0.68 = -12.04.
        for (int row = 0; made < kBubbles; ++row) {
            int cells = row % 2 == 0 ? kColumns : kColumns - 1;
            float x0 = -half + kDx * (row % 2 == 0 ? 0.5f : 1.0f);
            for (int c = 0; c < cells && made < kBubbles; ++c, ++made) {
                // Odd rows are shifted by 3 and a step sideways adds 1, so touching cells differ
                // by 1 to 5 modulo 6 and never share a colour. Row 0 starts 0, 1, 2 and row 1
                // starts 3, 4, 5.
                auto colour = static_cast<ColorBubbleType>((row * 3 + c) % 6);
                Bubble* b =
                    factory->CreateBubble(TileInfo{BubbleTileInfo{colour, CoverType::None}});
                b->Row = row;
                b->Column = c;
                b->transform().SetPosition({x0 + c * kDx, kTop - row * kDy});
            }
        }
        shot = pools->GetColorBubblePool(ColorBubbleType::Red)
                   ->GetObject()
                   ->GetComponent<ColorBubble>();
        Relaunch();
        engine->Frame(Engine::kFixedDeltaTime);  // Start, first contacts of the board
    }
    // Sends the same pooled bubble off again, so a new flight takes nothing from the pool.
    void Relaunch() {
        shot->transform().SetPosition({0.0f, -7.5f});
        // The predicted point is far off: the shot flies the whole board unarmed, bouncing.
        shot->Shoot({0.3f, 1.0f}, false, {100.0f, 100.0f});
    }
};

void BM_BoardFrameWithFlyingShot(benchmark::State& state) {
    FactoryBoard b;
    for (auto _ : state) {
        b.engine->Frame(Engine::kFixedDeltaTime);
        // The limit is one unit above the top row at y = 7. The relaunch is inside the timed loop,
        // so its cost is part of the result.
        if (b.shot->transform().position().y > 8.0f) b.Relaunch();
    }
    state.counters["bodies"] = b.engine->GetSystem<PhysicsWorld>().bodyCount();
}
BENCHMARK(BM_BoardFrameWithFlyingShot)->Unit(benchmark::kMicrosecond);

// Calls the shot's FixedUpdate and then the world's step directly, bypassing Engine::Frame, so the
// difference from the frame benchmark is what the rest of a frame costs.
void BM_BoardPhysicsStepWithFlyingShot(benchmark::State& state) {
    FactoryBoard b;
    auto& world = b.engine->GetSystem<PhysicsWorld>();
    for (auto _ : state) {
        b.shot->FixedUpdate();
        world.FixedStep(Engine::kFixedDeltaTime);
        if (b.shot->transform().position().y > 8.0f) b.Relaunch();
    }
}
BENCHMARK(BM_BoardPhysicsStepWithFlyingShot)->Unit(benchmark::kMicrosecond);

// The aim with two bounces over the full board: three all-hits casts.
void BM_BoardAimThreeRaycasts(benchmark::State& state) {
    FactoryBoard b;
    int mask = LayerMask::GetMask("Bubble", "Wall", "Return");
    std::size_t hits = 0;
    for (auto _ : state) {
        // The origins are constants, not points taken from a hit. From (0, -7.5) along (1, 1.2)
        // the ray reaches x = 4 at y = -7.5 + 4 * 1.2 = -2.7, where the second cast starts.
        auto first = Physics2D::RaycastAll({0.0f, -7.5f}, {1.0f, 1.2f}, Physics2D::kInfinity, mask);
        auto second =
            Physics2D::RaycastAll({4.0f, -2.7f}, {-1.0f, 1.2f}, Physics2D::kInfinity, mask);
        auto third = Physics2D::RaycastAll({-4.0f, 2.1f}, {1.0f, 1.2f}, Physics2D::kInfinity, mask);
        // Overwritten on each pass, so the counter reports the hits of one set of three casts, not
        // a running total. No frame runs in between, so the board stays put.
        hits = first.size() + second.size() + third.size();
        benchmark::DoNotOptimize(third.data());
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_BoardAimThreeRaycasts)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qy
