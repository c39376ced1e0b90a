/*
 * Times the physics world by itself: single fixed steps over a packed board with a shot flying
 * through it, and all-hits raycasts through the same board. Each benchmark builds its own Board,
 * which owns an engine and fills it with bubbles, walls and the shot, then calls the world or
 * Physics2D directly without running engine frames. The step benchmarks send the shot back below
 * the board once it has passed the top, so the load repeats however long the loop runs.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/LayerMask.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody2D.hpp"

namespace {

using namespace qy;

constexpr int kColumns = 11;
constexpr int kBubbles = 300;
constexpr float kRadius = 0.4f;
constexpr float kDx = 0.8f * 0.91f;
constexpr float kDy = 0.8f * 0.85f;
constexpr float kBoardTop = 4.0f;
constexpr float kHalfWidth = 0.5f * kColumns * kDx;

class ContactCounter : public Component {
  public:
    long contacts = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++contacts; }
};

// A full board of static trigger bubbles (even rows 11 cells, odd rows 10 shifted half a
// cell), the side walls with their bounce strips, and a flying shot.
struct Board {
    // Initialised before the constructor body, so the engine exists when the first GameObject is
    // created.
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    GameObject* board = nullptr;
    GameObject* shot = nullptr;
    float bottom = 0.0f;

    Board() {
        board = GameObject::Create("Board");
        int bubbleLayer = LayerMask::NameToLayer("Bubble");
        int made = 0;
        // The count ends both loops, so the last row may be partial: rows 0 to 27 hold 14 * 21 =
        // 294 bubbles and row 28 takes the other 6.
        for (int row = 0; made < kBubbles; ++row) {
            int cells = row % 2 == 0 ? kColumns : kColumns - 1;
            // Even rows start at -4.004 + 0.364 = -3.64 and odd rows at -4.004 + 0.728 = -3.276,
            // which centres both on x = 0.
            float x0 = -kHalfWidth + kDx * (row % 2 == 0 ? 0.5f : 1.0f);
            for (int c = 0; c < cells && made < kBubbles; ++c, ++made) {
                GameObject* b = GameObject::Create("RedBubble(Clone)", &board->transform());
                b->SetLayer(bubbleLayer);
                b->transform().SetLocalPosition({x0 + c * kDx, kBoardTop - row * kDy});
                auto* col = b->AddComponent<CircleCollider2D>();
                col->SetRadius(kRadius);
                col->SetTrigger(true);
                // Overwritten for every bubble, so it ends at the height of the last row: 4 - 28 *
                // 0.68 = -15.04.
                bottom = kBoardTop - row * kDy;
            }
        }
        for (int side : {-1, 1}) {
            GameObject* wall = GameObject::Create(side < 0 ? "LeftWall" : "RightWall");
            wall->SetLayer(LayerMask::NameToLayer("Wall"));
            // The centre lies half the 0.5 thickness beyond the board's edge, which puts the inner
            // face at 4.004.
            wall->transform().SetPosition({side * (kHalfWidth + 0.25f), 0.0f});
            wall->AddComponent<BoxCollider2D>()->SetSize({0.5f, 40.0f});
            GameObject* strip = GameObject::Create(side < 0 ? "LeftReturn" : "RightReturn");
            strip->SetLayer(LayerMask::NameToLayer("Return"));
            strip->SetTag(side < 0 ? "LeftReturn" : "RightReturn");
            // The strip fills the last 0.1 before the wall's face, x from 3.904 to 4.004, and y
            // from -19 to -1.
            strip->transform().SetPosition({side * (kHalfWidth - 0.05f), -10.0f});
            auto* box = strip->AddComponent<BoxCollider2D>();
            box->SetSize({0.1f, 18.0f});
            box->SetTrigger(true);
        }
        shot = GameObject::Create("Shot");
        shot->SetLayer(bubbleLayer);
        auto* col = shot->AddComponent<CircleCollider2D>();
        col->SetRadius(kRadius);
        col->SetTrigger(true);
        auto* rb = shot->AddComponent<Rigidbody2D>();
        // Kinematic, so contacts do not deflect it: the climb from -16.04 to 4 takes about 1.43 s
        // and carries x from -2 to about 2.3, clear of the side walls.
        rb->SetBodyType(RigidbodyType2D::Kinematic);
        rb->SetVelocity({3.0f, 14.0f});
        shot->AddComponent<ContactCounter>();
        ResetShot();
    }
    // Puts back only the position; the velocity carries on. It reads bottom, so the board must be
    // filled first.
    void ResetShot() { shot->transform().SetPosition({-2.0f, bottom - 1.0f}); }
};

void BM_PhysicsStepBoardAndShot(benchmark::State& state) {
    Board b;
    auto& world = b.engine->GetSystem<PhysicsWorld>();
    for (auto _ : state) {
        world.FixedStep(Engine::kFixedDeltaTime);
        // Keep the shot inside the board so it always overlaps bubbles.
        if (b.shot->transform().position().y > kBoardTop) b.ResetShot();
    }
    // The count runs over the whole loop, so it is divided by the iterations here.
    state.counters["contacts/step"] =
        benchmark::Counter(static_cast<double>(b.shot->GetComponent<ContactCounter>()->contacts) /
                           static_cast<double>(state.iterations()));
    state.counters["bodies"] = world.bodyCount();
}
BENCHMARK(BM_PhysicsStepBoardAndShot);

// The same step while the board scrolls: every bubble body is moved by its parent.
void BM_PhysicsStepScrollingBoard(benchmark::State& state) {
    Board b;
    auto& world = b.engine->GetSystem<PhysicsWorld>();
    float y = 0.0f;
    for (auto _ : state) {
        // The offset climbs by 0.01 a step and returns to 0 after passing 1, so the parent moves
        // on every step. The walls and the shot are not its children and stay out of the scroll.
        y = y > 1.0f ? 0.0f : y + 0.01f;
        b.board->transform().SetPosition({0.0f, y});
        world.FixedStep(Engine::kFixedDeltaTime);
        if (b.shot->transform().position().y > kBoardTop) b.ResetShot();
    }
}
BENCHMARK(BM_PhysicsStepScrollingBoard);

// One all-hits cast from the launcher up through the whole board.
void BM_RaycastAllAcrossBoard(benchmark::State& state) {
    Board b;
    int mask = LayerMask::GetMask("Bubble", "Wall", "Return");
    std::size_t hits = 0;
    for (auto _ : state) {
        auto h = Physics2D::RaycastAll({0.0f, -8.0f}, {0.05f, 1.0f}, Physics2D::kInfinity, mask);
        hits = h.size();
        benchmark::DoNotOptimize(h.data());
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_RaycastAllAcrossBoard);

// An aim with two bounces: three all-hits casts, the first starting inside the loaded bubble.
void BM_AimThreeRaycasts(benchmark::State& state) {
    Board b;
    GameObject* loaded = GameObject::Create("BlueBubble(Clone)");
    loaded->SetLayer(LayerMask::NameToLayer("Bubble"));
    loaded->transform().SetPosition({0.0f, -8.0f});
    loaded->AddComponent<CircleCollider2D>()->SetRadius(kRadius);
    int mask = LayerMask::GetMask("Bubble", "Wall", "Return");
    std::size_t hits = 0;
    for (auto _ : state) {
        auto first = Physics2D::RaycastAll({0.0f, -8.0f}, {1.0f, 1.2f}, Physics2D::kInfinity, mask);
        // Each bounce starts at the second hit of the cast before; with fewer than two hits it
        // starts from a default Vector2.
        Vector2 p1 = first.size() > 1 ? first[1].point : Vector2{};
        auto second = Physics2D::RaycastAll(p1, {-1.0f, 1.2f}, Physics2D::kInfinity, mask);
        Vector2 p2 = second.size() > 1 ? second[1].point : Vector2{};
        auto third = Physics2D::RaycastAll(p2, {1.0f, 1.2f}, Physics2D::kInfinity, mask);
        hits = first.size() + second.size() + third.size();
        benchmark::DoNotOptimize(third.data());
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_AimThreeRaycasts);

}  // namespace
