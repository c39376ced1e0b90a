/*
 * Builds a fixed scene that puts the main drawing features on one screen. The world part comes
 * first: camera, background, bubble rows, launcher with a trailing shot, and a looping particle
 * burst. The canvas part follows, with a panel, two kinds of filled image, a button and a masked
 * scrolling list. Everything is placed by constant numbers, so the layout is the same on each run.
 */
#include "screens/RenderCheckScene.hpp"

#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ParticleSystem.hpp"
#include "platform/ui/RectMask2D.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/TrailRenderer.hpp"

namespace qy {
namespace {

// Creates an interface object and sets its anchors, position and size. The pivot is left alone, so
// a caller that needs another one sets it afterwards, as the list's content does.
GameObject* UiObject(const std::string& name, Transform* parent, Vector2 anchorMin,
                     Vector2 anchorMax, Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform& rt = RectTransform::Of(*go);
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return go;
}

// Adds an outlined text whose box is centred on an offset from the parent's middle.
Text* Label(const std::string& name, Transform* parent, const std::string& text, float size,
            Vector2 pos, Vector2 box) {
    GameObject* go = UiObject(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, box);
    Text* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->outline = true;
    t->outlineColor = Color::FromRgba8(40, 30, 80);
    return t;
}

}  // namespace

void RenderCheckScene::Build(Engine& engine) {
    GameObject* cam = engine.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    // An orthographic size is half the visible height, so 8 shows 16 world units, which is the
    // height of the background below.
    cam->AddComponent<Camera>()->orthographicSize = 8.0f;

    GameObject* bg = GameObject::Create("Background");
    auto* bgr = bg->AddComponent<SpriteRenderer>();
    bgr->SetSprite("bg_meadow");
    bgr->SetSize({9.0f, 16.0f});
    // The negative order keeps the background behind the bubbles and the launcher.
    bgr->sortingOrder = -10;

    const char* colours[] = {"bubble_red",    "bubble_blue",   "bubble_green", "bubble_yellow",
                             "bubble_purple", "bubble_orange", "bubble_pink",  "bubble_white"};
    for (int row = 0; row < 8; ++row) {
        // Even rows hold 11 bubbles from x -4.0 to 4.0. Odd rows hold 10, shifted by half a bubble
        // step (0.4), from -3.6 to 3.6, so each sits between two of the row above.
        int cols = row % 2 == 0 ? 11 : 10;
        for (int col = 0; col < cols; ++col) {
            GameObject* b = GameObject::Create("Bubble");
            float x = -4.0f + col * 0.8f + (row % 2) * 0.4f;
            // Rows are 0.7 apart while bubbles in a row are 0.8 apart, so the staggered rows nest.
            // The eight rows run from y 6.5 down to 1.6.
            b->transform().SetPosition({x, 6.5f - row * 0.7f});
            auto* sr = b->AddComponent<SpriteRenderer>();
            // Each row starts three colours further on, which keeps the columns from repeating:
            // row 1 starts at index 3, yellow, and row 3 at 9 % 8 = 1, blue.
            sr->SetSprite(colours[(row * 3 + col) % 8]);
        }
    }
    GameObject* launcher = GameObject::Create("Launcher");
    launcher->transform().SetPosition({0.0f, -6.0f});
    launcher->AddComponent<SpriteRenderer>()->SetSprite("launcher");
    // A child of the launcher with no position of its own set; the higher sorting order draws it
    // over the launcher.
    GameObject* shot = GameObject::Create("Shot", &launcher->transform());
    auto* shotSr = shot->AddComponent<SpriteRenderer>();
    shotSr->SetSprite("bubble_red");
    shotSr->sortingOrder = 5;
    shot->AddComponent<TrailRenderer>()->startColor = Color::FromRgba8(255, 230, 150);

    GameObject* fx = GameObject::Create("Burst");
    fx->transform().SetPosition({2.0f, 1.0f});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->playOnAwake = true;
    // Looping keeps the burst on screen for as long as the scene is open.
    ps->loop = true;
    ps->emissionRate = 20.0f;
    ps->startColor = Color::FromRgba8(255, 220, 90);

    GameObject* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<Canvas>()->sortingOrder = 0;
    Transform* canvas = &canvasGo->transform();

    // Anchored to both top corners, so the panel follows the canvas width and stays 40 units
    // narrower than it.
    GameObject* top =
        UiObject("TopPanel", canvas, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -90.0f}, {-40.0f, 160.0f});
    top->AddComponent<Image>()->SetSprite("panel");
    Label("Title", &top->transform(), "Level 12", 64.0f, {0.0f, 20.0f}, {600.0f, 90.0f});
    GameObject* bar = UiObject("Progress", &top->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                               {0.0f, -40.0f}, {600.0f, 40.0f});
    bar->AddComponent<Image>()->SetSprite("progress_bar_frame");
    // Stretched over the frame but 8 units smaller each way: 592 by 32 inside 600 by 40.
    GameObject* fill = UiObject("Fill", &bar->transform(), {0, 0}, {1, 1}, {}, {-8.0f, -8.0f});
    auto* fillImg = fill->AddComponent<Image>();
    fillImg->SetSprite("progress_bar_fill");
    // The fill amount only has an effect on an image of type Filled; here 65% of the picture
    // shows.
    fillImg->type = Image::Type::Filled;
    fillImg->SetFillAmount(0.65f);

    GameObject* orb = UiObject("Orb", canvas, {1.0f, 0.0f}, {1.0f, 0.0f}, {-140.0f, 300.0f}, {});
    auto* orbImg = orb->AddComponent<Image>();
    orbImg->SetSprite("energy_orb_fill");
    // The orb is created with no size, so it takes the sprite's own. This has to come after
    // SetSprite, which supplies that size.
    orbImg->SetNativeSize();
    orbImg->type = Image::Type::Filled;
    orbImg->fillMethod = Image::FillMethod::Radial360;
    orbImg->fillOrigin = Image::kRadialTop;
    // With a full-circle fill starting at the top, 0.7 shows 252 of the 360 degrees.
    orbImg->SetFillAmount(0.7f);

    GameObject* button = UiObject("PlayButton", canvas, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 140.0f},
                                  {420.0f, 150.0f});
    button->AddComponent<Image>()->SetSprite("button_green");
    button->AddComponent<Button>();
    Label("Label", &button->transform(), "Play", 72.0f, {0.0f, 6.0f}, {400.0f, 120.0f});

    GameObject* list =
        UiObject("List", canvas, {0.0f, 0.5f}, {0.0f, 0.5f}, {230.0f, -150.0f}, {380.0f, 520.0f});
    list->AddComponent<Image>()->color = Color::FromRgba8(20, 20, 40, 160);
    // Clips the rows to the list's 380 by 520 box; the content is 1200 high, so just over five
    // rows fit at a time.
    list->AddComponent<RectMask2D>();
    auto* scroll = list->AddComponent<ScrollRect>();
    GameObject* content = UiObject("Content", &list->transform(), {0, 1}, {1, 1}, {}, {0, 1200.0f});
    // With the pivot on the top edge, y 0 lines the content's top up with the list's top, and the
    // content extends downwards from there.
    RectTransform::Of(*content).pivot = {0.5f, 1.0f};
    scroll->content = &RectTransform::Of(*content);
    // Twelve rows at a step of 100 fill the 1200 of content. Each is 90 high, which leaves gaps of
    // 10: row 0 is centred at -50 and row 11 at -1150. Object names count from 0, the visible
    // labels from 1.
    for (int i = 0; i < 12; ++i) {
        GameObject* item = UiObject("Item" + std::to_string(i), &content->transform(), {0, 1},
                                    {1, 1}, {0.0f, -50.0f - i * 100.0f}, {-20.0f, 90.0f});
        item->AddComponent<Image>()->SetSprite(i % 2 ? "button_blue" : "button_gray");
        Label("Text", &item->transform(), "Row " + std::to_string(i + 1), 44.0f, {},
              {300.0f, 80.0f});
    }
}

}  // namespace qy
