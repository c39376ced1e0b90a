// CPU of one frame (engine step, draw list and SDL software drawing) for a board of 300
// sprites under a full interface canvas, in three cases: everything changes every frame,
// only a few sprites move, and nothing changes. Runs on SDL's dummy video driver.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/sdl/SdlBackend.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace {

using namespace qy;

// Chooses what Step alters before each frame; Nothing takes neither of its branches and goes
// straight to the engine frame.
enum class Change { Everything, FewSprites, Nothing };

// The backend holds on to the engine it was built with, so the engine is declared first and
// destroyed last. The vectors own nothing: they point at components of the scene's objects, for
// Step to change.
struct Scene {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<SdlBackend> backend;
    std::vector<SpriteRenderer*> sprites;
    std::vector<Image*> images;
    std::vector<Text*> texts;
};

GameObject* UiRect(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform& rt = RectTransform::Of(*go);
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return go;
}

// Builds the scene and runs its first frames, so that none of this falls inside the timed loop.
// Returns null when the backend cannot start, which the caller has to check.
std::unique_ptr<Scene> Build(bool caching) {
    // The last argument 0 keeps a driver already set in the environment. This has to come before
    // the backend is made, since SDL reads the variable when its video starts.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    auto s = std::make_unique<Scene>();
    s->engine = std::make_unique<Engine>();
    SdlBackend::Options o;
    o.renderer = SdlBackend::Renderer::Software;
    o.offscreen = true;
    o.caching = caching;
    s->backend = std::make_unique<SdlBackend>(*s->engine, o);
    if (!s->backend->ok()) return nullptr;

    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->orthographicSize = 8.0f;
    GameObject* bg = GameObject::Create("Background");
    auto* bgr = bg->AddComponent<SpriteRenderer>();
    bgr->SetSprite("bg_meadow");
    bgr->SetSize({9.0f, 16.0f});
    // Lower than the 0 and 5 used by the bubbles, which keeps the background behind them.
    bgr->sortingOrder = -10;
    const char* colours[] = {"bubble_red",    "bubble_blue",   "bubble_green",
                             "bubble_yellow", "bubble_purple", "bubble_orange"};
    // 299 board bubbles and the shot bubble, which moves in the "few" case with 4 others
    // that fly above the board.
    for (int i = 0; i < 300; ++i) {
        GameObject* b = GameObject::Create("Bubble");
        int row = i / 11, col = i % 11;
        // Eleven to a row, odd rows shifted by 0.4: bubble 299 is in row 27, column 2, at x = -4 +
        // 1.6 + 0.4 = -2 and y = 7 - 13.5 = -6.5.
        b->transform().SetPosition({-4.0f + col * 0.8f + (row % 2) * 0.4f, 7.0f - row * 0.5f});
        auto* sr = b->AddComponent<SpriteRenderer>();
        sr->SetSprite(colours[i % 6]);
        // Indices 295 to 299 are the five sprites that Step moves in the FewSprites case; a change
        // to this number must be matched there.
        sr->sortingOrder = i >= 295 ? 5 : 0;
        s->sprites.push_back(sr);
    }
    // A full canvas: a top bar with texts and icons, a bottom bar with booster slots.
    GameObject* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<Canvas>();
    Transform* canvas = &canvasGo->transform();
    GameObject* top = UiRect("Top", canvas, {0, 860}, {1080, 200});
    s->images.push_back(top->AddComponent<Image>());
    s->images.back()->SetSprite("panel");
    GameObject* bottom = UiRect("Bottom", canvas, {0, -860}, {1080, 200});
    s->images.push_back(bottom->AddComponent<Image>());
    s->images.back()->SetSprite("panel");
    for (int i = 0; i < 8; ++i) {
        // Centres run from -420 to 420 in steps of 120, so slots 110 wide leave gaps of 10. Being
        // a child of the bottom bar, each slot is placed relative to it.
        GameObject* slot = UiRect("Slot", &bottom->transform(), {-420.0f + i * 120, 0}, {110, 110});
        s->images.push_back(slot->AddComponent<Image>());
        s->images.back()->SetSprite(i % 2 ? "booster_slot" : "icon_circle_bomb");
        GameObject* count = UiRect("Count", &slot->transform(), {30, -30}, {80, 50});
        s->texts.push_back(count->AddComponent<Text>());
        s->texts.back()->text = std::to_string(i + 1);
        s->texts.back()->fontSize = 36;
    }
    for (int i = 0; i < 4; ++i) {
        GameObject* label = UiRect("Label", &top->transform(), {-360.0f + i * 240, 0}, {220, 80});
        s->texts.push_back(label->AddComponent<Text>());
        s->texts.back()->text = "Score " + std::to_string(i * 1000);
        s->texts.back()->fontSize = 40;
        s->texts.back()->outline = true;
    }
    // Three frames pass here so that the first drawing of a new scene is not timed.
    s->backend->RunFrames(3, 1.0f / 60.0f);
    return s;
}

// Applies one frame's changes and runs that frame. The background is not in the sprite list, so it
// stays still even when everything else changes.
void Step(Scene& s, Change change, long frame) {
    // Runs from 0 to 0.19 and starts again every 20 frames, so it differs from one frame to the
    // next.
    float wobble = static_cast<float>(frame % 20) * 0.01f;
    if (change == Change::Everything) {
        for (SpriteRenderer* sr : s.sprites) {
            Vector2 p = sr->transform().position();
            // Odd frames go up and even frames down by the same amount, so the board shakes in
            // place and does not drift off however many iterations run.
            sr->transform().SetPosition({p.x, p.y + (frame % 2 ? 0.01f : -0.01f)});
        }
        for (Image* img : s.images) img->color.a = 0.9f + wobble;
        for (Text* t : s.texts) t->color.a = 0.9f + wobble;
    } else if (change == Change::FewSprites) {
        // The subtraction is unsigned and needs at least five sprites; Build makes 300, so this
        // covers 295 to 299.
        for (size_t i = s.sprites.size() - 5; i < s.sprites.size(); ++i) {
            Vector2 p = s.sprites[i]->transform().position();
            s.sprites[i]->transform().SetPosition({p.x, p.y + (frame % 2 ? 0.05f : -0.05f)});
        }
    }
    s.engine->Frame(1.0f / 60.0f);
}

// Shared body of the four benchmarks: each gets a scene of its own, so no changes or cached
// drawing carry over from another case.
void Run(benchmark::State& state, Change change, bool caching) {
    auto s = Build(caching);
    if (!s) {
        state.SkipWithError("no SDL window");
        return;
    }
    long frame = 0;
    // The count is raised before the call, so the first step is frame 1 and moves upwards.
    for (auto _ : state) Step(*s, change, ++frame);
    auto stats = s->backend->stats();
    // These are plain totals, not rates per iteration, so they grow with the number of iterations
    // and are best read against each other.
    state.counters["drawn"] = static_cast<double>(stats.framesDrawn);
    state.counters["skipped"] = static_cast<double>(stats.framesSkipped);
    state.counters["fullFrames"] = static_cast<double>(stats.fullFrames);
}

void BM_FrameEverythingChanges(benchmark::State& st) {
    Run(st, Change::Everything, true);
}
void BM_FrameFewSpritesMove(benchmark::State& st) {
    Run(st, Change::FewSprites, true);
}
void BM_FrameNothingChanges(benchmark::State& st) {
    Run(st, Change::Nothing, true);
}
// The same frames drawn in full every time, for comparison.
void BM_FrameFewSpritesMoveNoCache(benchmark::State& st) {
    Run(st, Change::FewSprites, false);
}

// Process CPU time also counts work done on threads other than the one running the loop.
BENCHMARK(BM_FrameEverythingChanges)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_FrameFewSpritesMove)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_FrameFewSpritesMoveNoCache)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
// Reported in microseconds, unlike the three cases above, so divide by 1000 before comparing.
BENCHMARK(BM_FrameNothingChanges)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace
