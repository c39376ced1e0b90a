/*
 * Lays out a grid of cells in world space and replays a short timed script in each. Start measures
 * the grid first, since the cells are placed and sized from it, then adds the cells, and builds
 * the canvas last because the names are read back from the finished cells. From then on Update
 * moves each cell's own clock, Advance picks the steps that came due, and Run carries them out on
 * whatever parts the cell has.
 */
#include "screens/GalleryEffectsScreen.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/content/Instantiate.hpp"
#include "platform/content/Resources.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/loop/Time.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ParticleSystem.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "rules/StarFlight.hpp"
#include "screens/AnimatedButton.hpp"
#include "screens/ScreenTransition.hpp"

namespace qy {
namespace {

// Canvas units (of the 1080 x 1920 reference) kept for the title and the button bar.
constexpr float kTitleHeight = 150.0f;
constexpr float kButtonBarHeight = 200.0f;
constexpr float kLabelHeight = 0.45f;  // world units at the bottom of a cell
constexpr Color kTitleColor = Color::FromRgba8(255, 226, 122);
constexpr Color kTileColor = Color::FromRgba8(58, 76, 128);

// What each burst comes out of, so its colours can be checked against the picture.
const std::map<std::string, std::string>& SourceSprites() {
    static const std::map<std::string, std::string> sources{
        {"BlackBubbleFx", "bubble_black"},
        {"BlueBubbleFx", "bubble_blue"},
        {"BrownBubbleFx", "bubble_brown"},
        {"GreenBubbleFx", "bubble_green"},
        {"OrangeBubbleFx", "bubble_orange"},
        {"PinkBubbleFx", "bubble_pink"},
        {"PurpleBubbleFx", "bubble_purple"},
        {"RedBubbleFx", "bubble_red"},
        {"WhiteBubbleFx", "bubble_white"},
        {"YellowBubbleFx", "bubble_yellow"},
        {"StoneFx", "blocker_stone"},
        {"IronFx", "blocker_iron"},
        {"VoidFx", "blocker_void"},
        {"StickyFx", "blocker_sticky"},
        {"BombFx", "bomb"},
        {"HorizontalBombFx", "bomb_horizontal"},
        {"ColorBombFx", "bomb_colour"},
        {"FishFx", "collectable_fish"},
        {"EnergyFx", "energy_bubble"},
        {"LeafFx", "leaf"},
        {"IceFx", "cover_ice"},
        {"CloudFx", "cover_cloud"},
    };
    return sources;
}

GameObject* MakeSprite(const char* name, Transform& parent, const std::string& sprite,
                       Vector2 local, Vector2 size, int order) {
    GameObject* obj = GameObject::Create(name, &parent);
    obj->transform().SetLocalPosition(local);
    auto* sr = obj->AddComponent<SpriteRenderer>();
    sr->SetSprite(sprite);
    sr->SetSize(size);
    sr->sortingOrder = order;
    return obj;
}

// Fits a picture of the manifest into a box, keeping its aspect.
Vector2 FitSize(const std::string& sprite, float box) {
    const SpriteInfo* info = Sprites::Find(sprite);
    if (!info || info->size.x <= 0.0f || info->size.y <= 0.0f) return {box, box};
    // The longer side fills the box: a 200 x 100 picture in a box of 0.8 gets k = 0.004 and
    // becomes 0.8 x 0.4. An unknown or empty picture has returned the square box above, so there
    // is no division by zero.
    float k = box / std::max(info->size.x, info->size.y);
    return info->size * k;
}

}  // namespace

// The order here is the order in the grid: these 22 take cells 0 to 21, the star takes 22 and the
// clips 23 to 29.
const std::vector<std::string>& GalleryEffectsScreen::EffectPrefabs() {
    static const std::vector<std::string> names{
        "RedBubbleFx",    "OrangeBubbleFx", "YellowBubbleFx",   "GreenBubbleFx", "BlueBubbleFx",
        "PurpleBubbleFx", "PinkBubbleFx",   "BrownBubbleFx",    "WhiteBubbleFx", "BlackBubbleFx",
        "StoneFx",        "IronFx",         "VoidFx",           "StickyFx",      "IceFx",
        "CloudFx",        "BombFx",         "HorizontalBombFx", "ColorBombFx",   "FishFx",
        "EnergyFx",       "LeafFx"};
    return names;
}

// A name added here also needs an entry in the samples of AddClipCell, or its cell shows just the
// tile and the name.
const std::vector<std::string>& GalleryEffectsScreen::Clips() {
    static const std::vector<std::string> names{"Explode",  "Falling", "Pressed", "Close",
                                                "Achieved", "Release", "Reset"};
    return names;
}

void GalleryEffectsScreen::Start() {
    BaseScreen::Start();
    Canvas* c = canvas.get();
    Camera* cam = Camera::main();
    // With no canvas or main camera nothing can be measured, so cells_ stays empty and Update has
    // nothing to step.
    if (!c || !cam) return;
    // Turns canvas units into screen pixels: at a scale of 0.5 the 150 units of the title take 75
    // pixels.
    const float s = c->scaleFactor();
    const float w = static_cast<float>(engine().screenWidth());
    const float h = static_cast<float>(engine().screenHeight());
    // The grid fills the screen between the title and the button bar.
    Vector2 topLeft = cam->ScreenToWorldPoint({0.0f, h - kTitleHeight * s});
    Vector2 bottomRight = cam->ScreenToWorldPoint({w, kButtonBarHeight * s});
    // The one on top of the two lists is the star's cell.
    const int total = static_cast<int>(EffectPrefabs().size() + Clips().size()) + 1;
    // Rounds up so that a part-filled row still gets its space: 30 cells in 5 columns give 34 / 5
    // = 6 rows, and 31 would give 7.
    const int rows = (total + kColumns - 1) / kColumns;
    gridTopLeft_ = topLeft;
    // World y grows upwards, so the height is top minus bottom and both sizes come out positive.
    cellSize_ = {(bottomRight.x - topLeft.x) / kColumns, (topLeft.y - bottomRight.y) / rows};

    int index = 0;
    for (const auto& prefab : EffectPrefabs()) AddEffectCell(prefab, index++);
    AddStarCell(index++);
    for (const auto& clip : Clips()) AddClipCell(clip, index++);
    BuildCanvas(c->rectTransform());
}

// Cells run left to right and then down. Index 7 is column 2, row 1, so its centre lies 2.5 widths
// right of the grid's top left corner and 1.5 heights below it.
Vector2 GalleryEffectsScreen::CellCentre(int index) const {
    const int column = index % kColumns;
    const int row = index / kColumns;
    return {gridTopLeft_.x + cellSize_.x * (static_cast<float>(column) + 0.5f),
            gridTopLeft_.y - cellSize_.y * (static_cast<float>(row) + 0.5f)};
}

// The reference points into cells_, and the next call may move the vector's storage, so a caller
// must finish with its cell before another is added.
GalleryEffectsScreen::Cell& GalleryEffectsScreen::NewCell(const std::string& name, int index) {
    Cell& cell = cells_.emplace_back();
    cell.name = name;
    GameObject* root = GameObject::Create(name, &transform());
    root->transform().SetPosition(CellCentre(index));
    cell.root = root;
    // A tile behind the cell, so the grid reads as cells even while nothing plays.
    GameObject* tile = MakeSprite("Tile", root->transform(), "panel", {0.0f, 0.0f},
                                  cellSize_ - Vector2{0.12f, 0.12f}, -20);
    tile->GetComponent<SpriteRenderer>()->color = kTileColor.WithAlpha(0.55f);
    // Cells start out of step so that any moment shows some effects mid-flight.
    cell.time = -0.1f - 0.015f * static_cast<float>(index);
    return cell;
}

void GalleryEffectsScreen::AddEffectCell(const std::string& prefab, int index) {
    Cell& cell = NewCell(prefab, index);
    Transform& root = cell.root->transform();
    // Raised by half the label strip, which centres the picture in the space above the name; the
    // burst is put at the same point.
    const Vector2 picture{0.0f, kLabelHeight * 0.5f};
    auto it = SourceSprites().find(prefab);
    if (it != SourceSprites().end())
        cell.source = MakeSprite("Source", root, it->second, picture, FitSize(it->second, 0.8f), 0);
    // When no copy is made cell.effect stays empty, and Run skips the particles but still hides
    // and shows the picture.
    if (GameObject* fx = Instantiate(Resources::LoadTemplate("Prefabs/" + prefab), &root)) {
        fx->transform().SetLocalPosition(picture);
        cell.effect = fx;
    }
    // The burst hides the picture at 0 and it comes back at 0.75 s, halfway through the default
    // period of 1.5 s.
    cell.steps = {{0.0f, "burst", ""}, {0.75f, "show", ""}};
}

void GalleryEffectsScreen::AddStarCell(int index) {
    Cell& cell = NewCell("StarFlight", index);
    Transform& root = cell.root->transform();
    const Vector2 half = cellSize_ * 0.5f;
    // Both ends scale with the cell and are world positions. In a 2 x 2 cell the star starts at
    // (-0.6, 0) from the centre, as -0.45 + 0.45 = 0, and ends at (0.55, 0.6).
    cell.starFrom = root.position() + Vector2{-half.x * 0.6f, -half.y * 0.45f + kLabelHeight};
    cell.starTo = root.position() + Vector2{half.x * 0.55f, half.y * 0.6f};
    // MakeSprite takes a place relative to its parent, so the root's position is taken off the
    // world position again.
    MakeSprite("Target", root, "star_off", cell.starTo - root.position(), {0.7f, 0.7f}, 0);
    if (GameObject* star = Instantiate(Resources::LoadTemplate("Prefabs/StarFlight"), &root)) {
        star->transform().SetPosition(cell.starFrom);
        cell.star = star->GetComponent<StarFlight>();
        if (StarFlight* flight = cell.star.get()) flight->Arc = half.x * 0.5f;
    }
    cell.steps = {{0.0f, "fly", ""}};
}

void GalleryEffectsScreen::AddClipCell(const std::string& clip, int index) {
    Cell& cell = NewCell(clip, index);
    Transform& root = cell.root->transform();
    // box is the wanted size in world units, before the frame's scale is allowed for. The step
    // times must stay within period, or the clock wraps before they come due.
    struct Sample {
        std::string controller, sprite;
        float box;
        std::vector<Step> steps;
        float period;
    };
    // Each clip on a sample of what plays it in the game, with the steps that show it.
    static const std::map<std::string, Sample> samples{
        {"Explode",
         {"Bubble", "bubble_red", 0.9f, {{0.0f, "trigger", "Explode"}, {0.6f, "rest", ""}}, 1.5f}},
        {"Falling", {"Bubble", "bubble_blue", 0.9f, {{0.0f, "trigger", "Falling"}}, 1.5f}},
        {"Pressed", {"Button", "button_green", 1.7f, {{0.0f, "trigger", "Pressed"}}, 1.5f}},
        {"Close",
         {"Popup", "popup_frame", 1.7f, {{0.0f, "play", "Open"}, {0.8f, "play", "Close"}}, 1.5f}},
        {"Achieved", {"Goal", "bubble_green", 0.9f, {{0.0f, "trigger", "Achieved"}}, 1.5f}},
        {"Release",
         {"Leaf", "leaf", 0.9f, {{0.0f, "trigger", "Release"}, {1.7f, "trigger", "Reset"}}, 2.0f}},
        {"Reset",
         {"Leaf", "leaf", 0.9f, {{0.0f, "trigger", "Release"}, {0.7f, "trigger", "Reset"}}, 2.0f}},
    };
    auto it = samples.find(clip);
    if (it == samples.end()) return;
    const Sample& sample = it->second;
    // The leaf's clip moves it three world units; the sample sits in a half-size frame so
    // the fall stays near its cell.
    const bool leaf = sample.controller == "Leaf";
    // In the leaf's frame a move of three units covers 3 * 0.4 = 1.2 world units.
    const float frame = leaf ? 0.4f : 1.0f;
    GameObject* holder = GameObject::Create("Frame", &root);
    // The leaf starts 0.3 of a cell above the centre to leave room for its fall; the others sit
    // centred above the name.
    holder->transform().SetLocalPosition({0.0f, leaf ? cellSize_.y * 0.3f : kLabelHeight * 0.5f});
    holder->transform().SetLocalScale({frame, frame});
    // Dividing by the frame's scale cancels it out: the leaf is made 0.9 / 0.4 = 2.25 units large
    // and shows at 0.9, so the frame shortens the movement but not the picture.
    GameObject* obj = MakeSprite("Sample", holder->transform(), sample.sprite, {},
                                 FitSize(sample.sprite, sample.box / frame), 0);
    auto* animator = obj->AddComponent<Animator>();
    animator->SetController(sample.controller);
    cell.animator = animator;
    // Taken before any step has run, while the scale is still the sample's own; Run puts it back
    // between plays.
    cell.restScale = obj->transform().localScale();
    cell.steps = sample.steps;
    cell.period = sample.period;
}

void GalleryEffectsScreen::Update() {
    const float dt = Time::deltaTime();
    for (Cell& cell : cells_) {
        // New cells start below zero, so their steps at 0 wait a little: cell 0 begins after 0.1 s
        // and cell 20 after 0.4 s.
        float from = cell.time;
        cell.time += dt;
        Advance(cell, from, cell.time);
        if (cell.time >= cell.period) {
            // Keeps the part beyond the period, so rounds do not drift: 1.51 s of 1.5 goes on at
            // 0.01. One period is taken off per frame, so after a very long frame the next ones
            // wrap again until the clock has caught up.
            cell.time -= cell.period;
            // Advance leaves out its lower bound, so starting from exactly 0 would miss the steps
            // at 0; a start just below it lets them run.
            Advance(cell, -1e-6f, cell.time);
        }
    }
}

// Runs the steps whose time lies in (from, to].
void GalleryEffectsScreen::Advance(Cell& cell, float from, float to) {
    // Leaving out one end of the range makes a step that falls on the border between two frames
    // run once, not twice.
    for (const Step& step : cell.steps)
        if (step.at > from && step.at <= to) Run(cell, step);
}

// The first three kinds work without an animator, the other three need one. A part the cell lacks
// is skipped, and an unknown kind does nothing.
void GalleryEffectsScreen::Run(Cell& cell, const Step& step) {
    if (step.kind == "burst") {
        if (GameObject* fx = cell.effect.get())
            for (auto* particles : fx->GetComponentsInChildren<ParticleSystem>()) particles->Play();
        if (GameObject* source = cell.source.get()) source->SetActive(false);
    } else if (step.kind == "show") {
        if (GameObject* source = cell.source.get()) source->SetActive(true);
    } else if (step.kind == "fly") {
        if (StarFlight* flight = cell.star.get()) {
            // The last flight carried the star away, so it goes back to the start before it flies
            // again.
            flight->transform().SetPosition(cell.starFrom);
            flight->FlyTo(cell.starTo);
        }
    } else if (Animator* animator = cell.animator.get()) {
        if (step.kind == "trigger") {
            // A clip that ends in a resting state keeps its last pose; each round starts
            // from the sample's own size.
            animator->transform().SetLocalScale(cell.restScale);
            animator->SetTrigger(step.value);
        } else if (step.kind == "play") {
            // Unlike a trigger, this leaves the scale as it is, so the "Close" sample goes from
            // Open to Close without a reset between them.
            animator->Play(step.value);
        } else if (step.kind == "rest") {
            // Gives back the size without starting a clip; the "Explode" sample does so at 0.6 s
            // and rests for the remaining 0.9 s of its round.
            animator->transform().SetLocalScale(cell.restScale);
        }
    }
}

// Carries a world position over to the canvas, through screen pixels and then canvas units, so
// that a name drawn by the interface lines up with a cell drawn in the world.
void GalleryEffectsScreen::AddLabel(RectTransform& root, const std::string& value, Vector2 world) {
    Camera* cam = Camera::main();
    Canvas* c = canvas.get();
    if (!cam || !c) return;
    const float s = c->scaleFactor();
    Vector2 screen = cam->WorldToScreenPoint(world);
    GameObject* obj = GameObject::Create("Name", &root.transform());
    RectTransform& rect = RectTransform::Of(*obj);
    // Anchored to the canvas's bottom left corner, where screen coordinates start too, so the
    // scaled screen point can serve as the position.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = screen / s;
    // As wide as the cell, turned from world units into pixels and then canvas units: 2 units at
    // 0.01 units per pixel and a scale of 0.5 give 200 pixels, or 400 canvas units.
    rect.sizeDelta = {cellSize_.x / cam->unitsPerPixel() / s, 44.0f};
    auto* text = obj->AddComponent<Text>();
    text->SetText(value);
    text->fontSize = 23.0f;
    text->wrap = false;
    text->color = Color::white();
    text->alignment = TextAnchor::MiddleCenter;
    // Keeps the names from catching pointer events.
    text->raycastTarget = false;
}

void GalleryEffectsScreen::BuildCanvas(RectTransform& root) {
    Transform& rootT = root.transform();
    GameObject* title = GameObject::Create("Title", &rootT);
    RectTransform& titleRect = RectTransform::Of(*title);
    // Stretched along the top edge: the zero width in sizeDelta means as wide as the canvas, and
    // the pivot at the top makes the title hang down from the edge.
    titleRect.SetAnchors({0, 1}, {1, 1});
    titleRect.pivot = {0.5f, 1};
    titleRect.sizeDelta = {0, kTitleHeight};
    auto* titleText = title->AddComponent<Text>();
    titleText->SetText("Effects");
    titleText->fontSize = 72.0f;
    titleText->color = kTitleColor;
    titleText->alignment = TextAnchor::MiddleCenter;
    titleText->outline = true;

    // A name is centred in the strip at the bottom of its cell: in a cell 2 units high it sits at
    // -1 + 0.225 = -0.775 from the centre.
    for (const Cell& cell : cells_)
        if (const GameObject* obj = cell.root.get())
            AddLabel(root, cell.name,
                     obj->transform().position() +
                         Vector2{0.0f, -cellSize_.y * 0.5f + kLabelHeight * 0.5f});

    GameObject* button = GameObject::Create("BackButton", &rootT);
    RectTransform& rect = RectTransform::Of(*button);
    rect.SetAnchors({0.5f, 0}, {0.5f, 0});
    rect.pivot = {0.5f, 0.5f};
    // Centres the button in the bar: its middle is at 100 of 200 units, and a height of 140 leaves
    // 30 free above and below.
    rect.anchoredPosition = {0, kButtonBarHeight * 0.5f};
    rect.sizeDelta = {440, 140};
    button->AddComponent<Image>()->SetSprite("button_blue");
    // Added before the AnimatedButton, whose Awake looks for an animator on its own object when
    // none is set.
    auto* animator = button->AddComponent<Animator>();
    animator->SetController("Button");
    auto* animated = button->AddComponent<AnimatedButton>();
    animated->animator = animator;
    auto* toGallery = button->AddComponent<ScreenTransition>();
    toGallery->Scene = "Gallery";
    // The action runs 0.1 s after the press, and the transition may be gone by then, so the
    // listener holds a Ref and tests it.
    Ref<ScreenTransition> transition = toGallery;
    animated->onClick.AddListener([transition] {
        if (ScreenTransition* t = transition.get()) t->PerformTransition();
    });
    GameObject* label = GameObject::Create("Label", &button->transform());
    RectTransform& labelRect = RectTransform::Of(*label);
    // With the anchors on opposite corners and a zero sizeDelta the label covers the whole button,
    // which centres its text there.
    labelRect.SetAnchors({0, 0}, {1, 1});
    labelRect.sizeDelta = {};
    auto* text = label->AddComponent<Text>();
    text->SetText("Back");
    text->fontSize = 54.0f;
    text->color = Color::white();
    text->alignment = TextAnchor::MiddleCenter;
    text->outline = true;
    text->outlineColor = Color::FromRgba8(20, 50, 110);
}

}  // namespace qy
