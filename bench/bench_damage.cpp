// CPU of a frame drawn only where it changed, next to the same frame drawn whole, with SDL's
// software renderer on its dummy video driver: a board with five moving bubbles and a
// looping particle burst (a level at play), everything changing every frame (where drawing
// in parts must not cost more than drawing whole), and nothing changing (the idle screen).
// The counters give the pixels redrawn and the commands drawn per frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/sdl/SdlBackend.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ParticleSystem.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace {

using namespace qy;

// Selects what Step alters before a frame: the last five bubbles, with Build adding the particle
// burst; the whole set of bubbles and labels; or nothing.
enum class Change { FewAndBurst, Everything, Nothing };

struct Board {
    // The engine is declared first so that it outlives the backend built on it. The pointers in
    // the two vectors do not own their components and must not be used once the engine is gone.
    std::unique_ptr<Engine> engine;
    std::unique_ptr<SdlBackend> backend;
    std::vector<SpriteRenderer*> bubbles;
    std::vector<Text*> texts;
};

// Builds the scene and draws it a few times. `damage` sets the caching option and nothing else, so
// the two benchmarks of a pair run the same scene. Returns null if the backend cannot start, which
// the caller has to check.
std::unique_ptr<Board> Build(bool damage, bool burst) {
    // The final 0 keeps a driver already set in the environment. This has to come before the
    // backend is made, as SDL looks at the variable when its video starts.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    auto b = std::make_unique<Board>();
    b->engine = std::make_unique<Engine>();
    SdlBackend::Options o;
    o.renderer = SdlBackend::Renderer::Software;
    o.offscreen = true;
    // Waiting for the display would put idle time into the wall-clock figures.
    o.vsync = false;
    o.caching = damage;
    b->backend = std::make_unique<SdlBackend>(*b->engine, o);
    if (!b->backend->ok()) return nullptr;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->orthographicSize = 8.0f;
    auto* bg = GameObject::Create("Background")->AddComponent<SpriteRenderer>();
    bg->SetSprite("bg_meadow");
    bg->SetSize({9.0f, 16.0f});
    bg->sortingOrder = -10;
    const char* colours[] = {"bubble_red",    "bubble_blue",   "bubble_green",
                             "bubble_yellow", "bubble_purple", "bubble_orange"};
    for (int i = 0; i < 110; ++i) {
        GameObject* go = GameObject::Create("Bubble");
        // Ten rows of 11, odd rows shifted by 0.4. Bubble 0 is at (-4, 7) and bubble 109, row 9
        // and column 10, at (4.4, 0.7).
        int row = i / 11, col = i % 11;
        go->transform().SetPosition({-4.0f + col * 0.8f + (row % 2) * 0.4f, 7.0f - row * 0.7f});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(colours[i % 6]);
        // Bubbles 105 to 109 are drawn over the others. They are the same five that Step moves by
        // counting back from the end, so the two numbers must change together.
        sr->sortingOrder = i >= 105 ? 5 : 0;
        b->bubbles.push_back(sr);
    }
    if (burst) {
        GameObject* fx = GameObject::Create("Burst");
        fx->transform().SetPosition({1.0f, -2.0f});
        auto* ps = fx->AddComponent<ParticleSystem>();
        ps->loop = true;
        ps->burstCount = 12;
        ps->emissionRate = 30.0f;
        ps->duration = 1.0f;
        // A fixed seed makes the random part of the burst repeatable, so the partial and the whole
        // drawing are compared on like particles.
        ps->Seed(7);
        ps->Play();
    }
    GameObject* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<Canvas>();
    for (int i = 0; i < 4; ++i) {
        GameObject* label = GameObject::Create("Label", &canvasGo->transform());
        RectTransform& rt = RectTransform::Of(*label);
        // Centres at -360, -120, 120 and 360 with a width of 220 leave 20 between labels, so they
        // do not overlap.
        rt.anchoredPosition = {-360.0f + i * 240, 860};
        rt.sizeDelta = {220, 80};
        auto* t = label->AddComponent<Text>();
        t->text = "Score " + std::to_string(i * 1000);
        t->fontSize = 40;
        t->outline = true;
        b->texts.push_back(t);
    }
    // The first frames, with their one-off work, are drawn here, before Run takes its starting
    // statistics.
    b->backend->RunFrames(3, 1.0f / 60.0f);
    return b;
}

void Step(Board& b, Change change, long frame) {
    // The sign flips with each frame, so things swing between two places and do not drift: frame 1
    // adds 0.03 and frame 2 takes it away again.
    const float wobble = frame % 2 ? 0.03f : -0.03f;
    if (change == Change::FewAndBurst) {
        for (std::size_t i = b.bubbles.size() - 5; i < b.bubbles.size(); ++i) {
            Vector2 p = b.bubbles[i]->transform().position();
            b.bubbles[i]->transform().SetPosition({p.x + wobble, p.y});
        }
    } else if (change == Change::Everything) {
        for (SpriteRenderer* sr : b.bubbles) {
            Vector2 p = sr->transform().position();
            sr->transform().SetPosition({p.x, p.y + wobble});
        }
        // The labels stay where they are and change by alpha, 0.9 on odd frames and 1 on even
        // ones, so their pixels differ from the frame before.
        for (Text* t : b.texts) t->color.a = frame % 2 ? 0.9f : 1.0f;
    }
    // Reached for Change::Nothing too, so the idle case still pays for a full pass of the engine
    // loop.
    b.engine->Frame(1.0f / 60.0f);
}

void Run(benchmark::State& state, Change change, bool damage) {
    auto b = Build(damage, change == Change::FewAndBurst);
    if (!b) {
        state.SkipWithError("no SDL window");
        return;
    }
    // Plain `auto` makes a copy, so later frames cannot alter this snapshot; the counters are
    // differences from it and leave out the frames drawn in Build.
    const auto before = b->backend->stats();
    long frame = 0;
    for (auto _ : state) Step(*b, change, ++frame);
    const auto after = b->backend->stats();
    // At least 1, so the divisions below hold even if the loop body never ran.
    const double frames = static_cast<double>(std::max<long>(1, frame));
    state.counters["px_per_frame"] =
        static_cast<double>(after.pixelsDrawn - before.pixelsDrawn) / frames;
    state.counters["commands_per_frame"] =
        static_cast<double>(after.commandsDrawn - before.commandsDrawn) / frames;
    // A total over the run, unlike the two per-frame counters above: with drawing in parts it
    // shows how often a frame was still drawn whole.
    state.counters["full_frames"] = static_cast<double>(after.fullFrames - before.fullFrames);
}

void BM_BoardAndBurst_Damage(benchmark::State& s) {
    Run(s, Change::FewAndBurst, true);
}
void BM_BoardAndBurst_Full(benchmark::State& s) {
    Run(s, Change::FewAndBurst, false);
}
void BM_EverythingChanges_Damage(benchmark::State& s) {
    Run(s, Change::Everything, true);
}
void BM_EverythingChanges_Full(benchmark::State& s) {
    Run(s, Change::Everything, false);
}
void BM_NothingChanges_Damage(benchmark::State& s) {
    Run(s, Change::Nothing, true);
}
void BM_NothingChanges_Full(benchmark::State& s) {
    Run(s, Change::Nothing, false);
}

// Process CPU time counts the work of every thread, so drawing done off the main thread would be
// included.
BENCHMARK(BM_BoardAndBurst_Damage)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_BoardAndBurst_Full)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_EverythingChanges_Damage)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_EverythingChanges_Full)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_NothingChanges_Damage)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_NothingChanges_Full)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace
