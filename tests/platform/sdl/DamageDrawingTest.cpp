// Drawing only what changed must give the picture a full redraw gives, pixel for pixel.
// Two software renderers on hidden windows draw the same frames: one redraws the changed
// boxes over its last picture (in the window, or in a picture of its own as an accelerated
// renderer does), the other draws every frame whole; after each frame both windows are read
// back and compared.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/render/FrameBuilder.hpp"
#include "platform/render/Sprites.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "tests/support/BuildPaths.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy::test {
namespace {

struct Output {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> drawer;

    Output(int w, int h, bool caching, bool ownPicture) {
        window = SDL_CreateWindow("t", 0, 0, w, h, SDL_WINDOW_HIDDEN);
        if (!window) return;
        sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        if (!sdl) return;
        drawer = std::make_unique<SdlRenderer>(sdl, std::string(qy::test::FontFile()));
        drawer->SetCaching(caching);
        drawer->SetOwnPicture(ownPicture);
    }
    ~Output() {
        drawer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (window) SDL_DestroyWindow(window);
    }
    void Resize(int w, int h) {
        SDL_SetWindowSize(window, w, h);
        SDL_PumpEvents();  // the renderer hears of the new size through the event queue
        drawer->SetViewport({});
    }
    std::vector<Uint32> Pixels() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdl, &w, &h);
        std::vector<Uint32> px(static_cast<std::size_t>(w) * h);
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGB888, px.data(), w * 4);
        for (Uint32& p : px) p &= 0xffffffu;
        return px;
    }
};

// Both suites draw through SDL's video (the dummy driver) and its fonts, started once a suite.
template <class Base>
class WithVideoAndFonts : public Base {
  protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_EQ(TTF_Init(), 0);
    }
    static void TearDownTestSuite() {
        TTF_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

class DamageDrawingTest : public WithVideoAndFonts<::testing::TestWithParam<bool>> {
  protected:
    void SetUp() override { Open(540, 960); }
    void Open(int w, int h) {
        damaged = std::make_unique<Output>(w, h, true, GetParam());
        // The reference draws rotated sprites the way the damaged side can (straight into
        // the window's pixels, or through the renderer when it draws into a picture).
        full = std::make_unique<Output>(w, h, false, GetParam());
        ASSERT_TRUE(damaged->drawer && full->drawer) << SDL_GetError();
    }

    // Draws the frame both ways and fails on the first pixel that differs.
    void Check(const DrawList& list, const std::string& what) {
        damaged->drawer->Render(list);
        full->drawer->Render(list);
        std::vector<Uint32> a = damaged->Pixels(), b = full->Pixels();
        ASSERT_EQ(a.size(), b.size()) << what;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(full->sdl, &w, &h);
        long differ = 0;
        std::size_t first = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i] && differ++ == 0) first = i;
        ASSERT_EQ(differ, 0) << what << ": first at (" << first % w << ", " << first / w << ") "
                             << std::hex << a[first] << " instead of " << b[first];
        ++checked;
    }

    std::unique_ptr<Output> damaged, full;
    int checked = 0;
};

// Frames written by hand: a screen of sprites and texts and, over it, what moves.
struct Frame {
    DrawList list;
    std::vector<std::unique_ptr<std::string>> strings;

    Frame(int w, int h) {
        list.width = w;
        list.height = h;
        list.background = Color{0.2f, 0.3f, 0.5f, 1.0f};
    }
    DrawCommand& Sprite(const char* key, Vector2 c, Vector2 size, float rot = 0, float a = 1) {
        DrawCommand& d = list.Add();
        d.kind = DrawCommand::Kind::Sprite;
        d.sprite = Sprites::Find(key);
        d.center = c;
        d.size = size;
        d.rotation = rot;
        d.color = Color{1, 1, 1, a};
        return d;
    }
    DrawCommand& Solid(Vector2 c, Vector2 size, Color color, float rot = 0) {
        DrawCommand& d = list.Add();
        d.kind = DrawCommand::Kind::Solid;
        d.center = c;
        d.size = size;
        d.rotation = rot;
        d.color = color;
        return d;
    }
    DrawCommand& Label(std::string text, Vector2 c, float px, bool outline) {
        strings.push_back(std::make_unique<std::string>(std::move(text)));
        DrawCommand& d = list.Add();
        d.kind = DrawCommand::Kind::Text;
        d.text = strings.back().get();
        d.center = c;
        d.size = {300, 80};
        d.fontPixels = px;
        d.outlinePixels = outline ? 3.0f : 0.0f;
        d.color = Color{1, 1, 0.8f, 1};
        d.outlineColor = Color{0.3f, 0.1f, 0.0f, 1};
        return d;
    }
    // A board under a score bar: what every scripted frame starts from.
    void Screen(int score) {
        float w = static_cast<float>(list.width), h = static_cast<float>(list.height);
        Sprite("bg_meadow", {w / 2, h / 2}, {w, h});
        const char* colours[] = {"bubble_red", "bubble_blue", "bubble_green", "bubble_yellow"};
        for (int i = 0; i < 60; ++i)
            Sprite(colours[i % 4],
                   {30.0f + (i % 10) * 49.0f + (i / 10 % 2) * 24.5f, h - 150.0f - (i / 10) * 43.0f},
                   {48.7f, 48.7f});
        Solid({w / 2, h - 40}, {w, 80}, Color{0.1f, 0.1f, 0.2f, 0.8f});
        Label("Score " + std::to_string(score), {w / 2, h - 40}, 36, true);
    }
    const DrawList& Done() {
        list.Finish();
        return list;
    }
};

using Script = std::function<void(Frame&, int)>;

struct ScriptCase {
    const char* name;
    int frames;
    Script draw;
};

const ScriptCase kScripts[] = {
    {"a popup opens over a dimmed screen", 30,
     [](Frame& f, int i) {
         f.Screen(100);
         float t = std::min(1.0f, i / 20.0f);
         f.Solid({270, 480}, {540, 960}, Color{0, 0, 0, 0.5f * t});
         float s = 0.6f + 0.4f * t;
         f.Sprite("panel", {270, 480}, {420 * s, 520 * s}, 0, t);
         f.Label("Level 7", {270, 480 + 180 * s}, 40 * s, true).color.a = t;
         f.Sprite("booster_slot", {270, 480 - 150 * s}, {160 * s, 70 * s}, 0, t);
     }},
    {"a small popup grows without a dim", 24,
     [](Frame& f, int i) {
         f.Screen(100);
         float s = std::min(1.0f, 0.3f + i * 0.05f);
         f.Sprite("panel", {200, 300}, {180 * s, 120 * s});
         f.Label("+" + std::to_string(i), {200, 300}, 28, false);
     }},
    {"a particle burst", 40,
     [](Frame& f, int i) {
         f.Screen(250);
         for (int k = 0; k < 36; ++k) {
             float ang = k * 0.1745f, r = 4.0f + i * 3.3f;
             float size = std::max(2.0f, 22.0f - i * 0.45f);
             DrawCommand& d = f.Sprite(k % 2 ? "bubble_red" : "bubble_yellow",
                                       {300 + r * std::cos(ang), 500 + r * std::sin(ang)},
                                       {size, size}, i * 7.0f + k, 1.0f - i / 45.0f);
             if (k % 5 == 0) d.additive = true;
         }
         f.Solid({300, 500}, {6 + i * 0.5f, 6 + i * 0.5f}, Color{1, 1, 1, 0.7f}, i * 11.0f);
     }},
    {"a clipped list scrolls and a bar fills", 30,
     [](Frame& f, int i) {
         f.Screen(10 * i);
         Rect clip{40, 200, 220, 300};
         for (int k = 0; k < 9; ++k) {
             DrawCommand& d = f.Sprite("panel", {150, 180 + k * 60.0f + i * 7.3f}, {200, 50});
             d.clipped = true;
             d.clip = clip;
             DrawCommand& t =
                 f.Label("Row " + std::to_string(k), {150, 180 + k * 60.0f + i * 7.3f}, 24, false);
             t.clipped = true;
             t.clip = clip;
         }
         DrawCommand& bar = f.Sprite("panel", {400, 120}, {200, 30});
         float fill = i / 30.0f;
         bar.polygon = {{0, 0}, {fill, 0}, {fill, 1}, {0, 1}};
     }},
    {"the board scrolls under a fixed bar", 16,
     [](Frame& f, int i) {
         float w = 540, h = 960;
         f.Sprite("bg_meadow", {w / 2, h / 2}, {w, h});
         for (int k = 0; k < 40; ++k)
             f.Sprite("bubble_green",
                      {30.0f + (k % 10) * 49.0f, 700.0f - (k / 10) * 43.0f + i * 4.6f},
                      {48.7f, 48.7f});
         f.Solid({w / 2, h - 40}, {w, 80}, Color{0.1f, 0.1f, 0.2f, 0.8f});
     }},
    {"the screen fades out", 20,
     [](Frame& f, int i) {
         f.Screen(5);
         f.Solid({270, 480}, {540, 960}, Color{0, 0, 0, i / 19.0f});
     }},
    {"an aim line of turned dots swings after a moving hand", 30,
     [](Frame& f, int i) {
         f.Screen(0);
         // The line turns a little each frame, so near the launcher its dots move by less
         // than a pixel and far out by several; their boxes overlap along the diagonal.
         float turn = 0.9f + 0.013f * i;
         Vector2 dir{std::cos(turn), std::sin(turn)};
         for (int k = 1; k < 40; ++k) {
             float r = 13.0f * k;
             f.Sprite("bubble_red", {270 + r * dir.x, 110 + r * dir.y}, {11, 11},
                      turn * 57.29578f - 90.0f);
         }
         f.Sprite("panel", {330 + 3.3f * i, 320}, {50, 62}, 0, 0.9f);
     }},
    {"an opaque card slides over the board, a bubble over it", 20,
     [](Frame& f, int i) {
         f.Screen(0);
         // Where the card covers a redrawn box, nothing below it is drawn there.
         f.Sprite("bg_meadow", {150 + 6.5f * i, 600}, {260, 300});
         f.Sprite("bubble_blue", {200 + 4.2f * i, 640 - 3.1f * i}, {50, 50});
         // Rays are not opaque inside: what is under them still shows.
         f.Sprite("shine", {400, 300}, {220, 220});
         f.Sprite("bubble_red", {370 + 2.5f * i, 300}, {24, 24});
     }},
    {"a shine turning in steps under a button that bobs and swells", 30,
     [](Frame& f, int i) {
         f.Screen(0);
         // The shine turns a whole degree every fourth frame, tinted; the button over it
         // redraws a part of it every frame, a part that moves, sometimes past where the
         // frames before redrew it.
         f.Sprite("shine", {120, 480}, {230, 230}, -static_cast<float>(i / 4)).color =
             Color{1.0f, 0.9f, 0.6f, 0.8f};
         const float bob = 10.0f * std::sin(i * 0.4f), swell = 1.0f + 0.2f * std::sin(i * 0.3f);
         const float jump = i % 4 != 3 ? 0.0f : i % 8 == 3 ? 45.0f : -45.0f;
         f.Sprite("button_green", {120, 480 + bob + jump}, {60 * swell, 70 * swell});
     }},
    {"overlapping bubbles trade places in the order", 6,
     [](Frame& f, int i) {
         f.Screen(5);
         bool swap = i % 2 == 1;
         f.Sprite(swap ? "bubble_blue" : "bubble_red", {250, 400}, {90, 90});
         f.Sprite(swap ? "bubble_red" : "bubble_blue", {290, 420}, {90, 90});
     }},
};

TEST_P(DamageDrawingTest, ScriptedScenesMatchAFullRedraw) {
    for (const ScriptCase& script : kScripts) {
        damaged->drawer->Invalidate();
        for (int i = 0; i < script.frames; ++i) {
            Frame f(540, 960);
            script.draw(f, i);
            Check(f.Done(), std::string(script.name) + ", frame " + std::to_string(i));
            if (HasFatalFailure()) return;
        }
    }
    // Most of those frames were drawn in part: the comparison was not between two full
    // redraws.
    const auto& s = damaged->drawer->stats();
    EXPECT_GT(s.framesDrawn - s.fullFrames, s.framesDrawn / 2);
}

TEST_P(DamageDrawingTest, AResizedWindowIsDrawnAnewAndThenInPartsAgain) {
    struct Size {
        int w, h;
    } sizes[] = {{540, 960}, {360, 640}, {600, 900}};
    for (const Size& size : sizes) {
        damaged->Resize(size.w, size.h);
        full->Resize(size.w, size.h);
        long fullBefore = damaged->drawer->stats().fullFrames;
        for (int i = 0; i < 6; ++i) {
            Frame f(size.w, size.h);
            f.Screen(i);
            f.Sprite("bubble_red", {100.0f + i * 9, 200.0f}, {40, 40}, i * 20.0f);
            Check(f.Done(), "window " + std::to_string(size.w) + "x" + std::to_string(size.h) +
                                ", frame " + std::to_string(i));
            if (HasFatalFailure()) return;
        }
        EXPECT_EQ(damaged->drawer->stats().fullFrames - fullBefore, 1)
            << "the first frame after a resize alone is drawn whole";
    }
}

// The window game does not wait for a full-screen background: the first frame shows a quick
// stand-in while the picture is rasterised on another thread. Once it has landed, the next
// frame must show exactly what a renderer that waited shows, even though the draw list did
// not change.
TEST_P(DamageDrawingTest, ABackgroundThatLandsLateIsDrawnAsIfItHadBeenThere) {
    damaged->drawer->SetDeferLargeSprites(true);
    auto frame = [](int i) {
        auto f = std::make_unique<Frame>(540, 960);
        f->Screen(7);
        f->Sprite("bubble_red", {100.0f + i * 9, 200.0f}, {40, 40});
        return f;
    };
    auto first = frame(0);
    damaged->drawer->Render(first->Done());
    full->drawer->Render(first->Done());
    EXPECT_NE(damaged->Pixels(), full->Pixels()) << "the first frame shows the stand-in";

    damaged->drawer->WaitDeferredSprites();
    Check(first->Done(), "the same frame once the background is in");
    for (int i = 1; i < 4 && !HasFatalFailure(); ++i) {
        auto next = frame(i);
        Check(next->Done(), "frame " + std::to_string(i));
    }
}

TEST_P(DamageDrawingTest, GameScenesMatchAFullRedraw) {
    struct SceneCase {
        const char* scene;
        int frames;
    } scenes[] = {{"RenderCheck", 90}, {"GalleryPopup", 60}, {"GalleryEffects", 60}};
    for (const SceneCase& sc : scenes) {
        GameHarness::Options options;
        options.screenWidth = 540;
        options.screenHeight = 960;
        GameHarness harness(options);
        harness.BootScene(sc.scene);
        DrawList list;
        damaged->drawer->Invalidate();
        for (int i = 0; i < sc.frames; ++i) {
            harness.Frames(1);
            FrameBuilder::Build(harness.engine(), list);
            Check(list, std::string(sc.scene) + ", frame " + std::to_string(i));
            if (HasFatalFailure()) return;
        }
    }
}

// A rotated sprite written straight into the window's pixels must land where the renderer's
// own rotated copy puts it: same place (centre of what was drawn) and same amount of picture,
// whatever the turn. An offset in how the window path finds its picture would move it.
class RotatedInWindowTest : public WithVideoAndFonts<::testing::Test> {};

TEST_F(RotatedInWindowTest, ARotatedSpriteLandsWhereTheRenderersOwnCopyPutsIt) {
    Output window(540, 960, false, false), reference(540, 960, false, true);
    ASSERT_TRUE(window.drawer && reference.drawer) << SDL_GetError();
    for (float degrees : {0.0f, 30.0f, 90.0f, -135.0f}) {
        Frame f(540, 960);
        f.Sprite("button_green", {250.0f, 400.0f}, {160.0f, 58.0f}, degrees);
        window.drawer->Render(f.list);  // straight into the window's pixels
        reference.drawer->Render(f.list);
        struct Centre {
            double x = 0, y = 0, weight = 0;
        };
        auto centre = [](const std::vector<Uint32>& px) {
            Centre c;
            const Uint32 background = px[0];
            for (std::size_t i = 0; i < px.size(); ++i) {
                if (px[i] == background) continue;
                auto channel = [&](Uint32 p, int shift) {
                    return static_cast<int>((p >> shift) & 0xFFu);
                };
                double w = 0;
                for (int shift : {0, 8, 16})
                    w += std::abs(channel(px[i], shift) - channel(background, shift));
                c.x += w * static_cast<double>(i % 540);
                c.y += w * static_cast<double>(i / 540);
                c.weight += w;
            }
            if (c.weight > 0) {
                c.x /= c.weight;
                c.y /= c.weight;
            }
            return c;
        };
        const Centre a = centre(window.Pixels()), b = centre(reference.Pixels());
        ASSERT_GT(b.weight, 0.0) << degrees;
        EXPECT_NEAR(a.x, b.x, 0.35) << degrees;
        EXPECT_NEAR(a.y, b.y, 0.35) << degrees;
        EXPECT_NEAR(a.weight / b.weight, 1.0, 0.03) << degrees;
    }
}

// Tinted, faded and added upright copies drawn straight into the window's pixels give the
// pixels the renderer's own copy gives (drawing into a picture of its own), at places that
// are not whole pixels (on both sides of the window's top-left corner), under clips.
TEST_F(RotatedInWindowTest, TintedUprightCopiesGiveTheRenderersOwnPixels) {
    Output window(540, 960, false, false), reference(540, 960, false, true);
    ASSERT_TRUE(window.drawer && reference.drawer) << SDL_GetError();
    std::mt19937 rng(1224);
    auto unit = [&] { return static_cast<float>(rng() % 1000) / 999.0f; };
    const char* sprites[] = {"panel", "bubble_red", "button_green", "booster_slot"};
    for (int frame = 0; frame < 12; ++frame) {
        Frame f(540, 960);
        f.Screen(frame);
        for (int i = 0; i < 14; ++i) {
            // Places from 40 px off the top-left corner to the far edges, in tenths of a pixel.
            const Vector2 at{-40.0f + static_cast<float>(rng() % 6200) / 10.0f,
                             -40.0f + static_cast<float>(rng() % 10400) / 10.0f};
            DrawCommand& d = f.Sprite(sprites[rng() % 4], at,
                                      {20.0f + unit() * 200.0f, 20.0f + unit() * 120.0f});
            d.color = Color{unit(), unit(), unit(), i % 3 == 0 ? 1.0f : unit()};
            d.additive = i % 4 == 1;
            if (i % 5 == 2) {
                d.clipped = true;
                d.clip = Rect{at.x - 30.0f, at.y - 20.0f, 50.0f, 45.0f};
            }
        }
        // A faded panel and an outlined text that keep their tints from frame to frame (so
        // the window side draws them from pictures kept in those tints), moving.
        f.Sprite("panel", {100.0f + 7.3f * static_cast<float>(frame), 300.0f}, {190, 95}).color =
            Color{1, 1, 1, 0.93f};
        DrawCommand& kept =
            f.Label("Kept", {120.0f + 5.1f * static_cast<float>(frame), 300.0f}, 30, true);
        kept.outlineColor = Color{0.5f, 0.2f, 0.7f, 1};
        for (int i = 0; i < 3; ++i) {
            DrawCommand& t =
                f.Label("Tinted " + std::to_string(i), {-20.0f + unit() * 560.0f, unit() * 960.0f},
                        18.0f + unit() * 30.0f, i != 1);
            t.color = Color{unit(), unit(), 1.0f, 0.3f + 0.7f * unit()};
            t.outlineColor = Color{unit(), 0.1f, unit(), unit()};
        }
        const DrawList& list = f.Done();
        window.drawer->Render(list);
        reference.drawer->Render(list);
        const std::vector<Uint32> a = window.Pixels(), b = reference.Pixels();
        ASSERT_EQ(a.size(), b.size());
        long differ = 0;
        std::size_t first = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i] && differ++ == 0) first = i;
        ASSERT_EQ(differ, 0) << "frame " << frame << ": first at (" << first % 540 << ", "
                             << first / 540 << ") " << std::hex << a[first] << " instead of "
                             << b[first];
    }
}

INSTANTIATE_TEST_SUITE_P(Where, DamageDrawingTest, ::testing::Values(false, true),
                         [](const auto& info) {
                             return info.param ? "InAPictureOfItsOwn" : "InTheWindow";
                         });

}  // namespace
}  // namespace qy::test
