// One engine frame of a busy board: 300 active objects, each drawn by a SpriteRenderer,
// moved by an endless yoyo tween and running a routine that keeps waiting half a second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/loop/Time.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/tween/Tweens.hpp"

namespace qy {
namespace {

class Blinker : public Component {
  public:
    int ticks = 0;
    void Start() override { StartCoroutine(Loop()); }

  private:
    Routine Loop() {
        for (;;) {
            co_await WaitForSeconds{0.5f};
            ++ticks;
        }
    }
};

std::unique_ptr<Engine> MakeBoard(int count) {
    auto engine = std::make_unique<Engine>();
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    for (int i = 0; i < count; ++i) {
        GameObject* g = GameObject::Create("Bubble" + std::to_string(i));
        Vector2 at{static_cast<float>(i % 12) * 0.5f - 3.0f,
                   static_cast<float>(i / 12) * 0.4f - 5.0f};
        g->transform().SetPosition(at);
        auto* sprite = g->AddComponent<SpriteRenderer>();
        sprite->SetSize({0.5f, 0.5f});
        g->AddComponent<Blinker>();
        Tweens::Move(g->transform(), at + Vector2{0.0f, 0.3f}, 0.75f)
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutSine);
    }
    // Past the first frame (Start, tween start values) so the loop measures steady frames.
    engine->Frame(1.0f / 60.0f);
    return engine;
}

void BM_Frame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto engine = MakeBoard(count);
    for (auto _ : state) engine->Frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["time_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_Frame)->Arg(300)->Unit(benchmark::kMicrosecond);

// A frame that ends in a scene load tearing down a board of `count` objects (two components
// and a waiting routine each) and building it again: the cost must grow with the objects,
// not with their square.
void BM_SceneReload(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    engine.RegisterScene("Board", [count](Engine& e) {
        for (int i = 0; i < count; ++i) {
            GameObject* g = e.CreateObject("Bubble" + std::to_string(i));
            g->AddComponent<SpriteRenderer>()->SetSize({0.5f, 0.5f});
            g->AddComponent<Blinker>();
        }
    });
    engine.LoadScene("Board");
    engine.FlushSceneLoad();
    for (auto _ : state) {
        // One frame of the board (its routines start), then the load at the frame's end.
        engine.LoadScene("Board");
        engine.Frame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_SceneReload)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qy
