/*
 * Builds the gallery page in code under the canvas: a background, a title, a scrolling grid of
 * sprites and two buttons along the bottom. Start runs the base start, then BuildBoard, which lays
 * out the page from top to bottom and hands the scroll content to BuildGrid and the canvas root to
 * BuildOpenButton. The small helpers in the unnamed namespace create rects and texts with their
 * whole layout given at once. One button opens the sample popup through the screen, and the other
 * starts a scene change through a ScreenTransition on its own object.
 */
#include "screens/GalleryScreen.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/render/Sprites.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectMask2D.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Text.hpp"
#include "screens/AnimatedButton.hpp"
#include "screens/GalleryEffectsScreen.hpp"
#include "screens/Popup.hpp"
#include "screens/ScreenTransition.hpp"

namespace qy {
namespace {

// The title and button bar heights also size the viewport, so changing either one moves the edges
// of the grid with it.
constexpr float kTitleHeight = 150.0f;
constexpr float kButtonBarHeight = 240.0f;
constexpr Color kBoardColor = Color::FromRgba8(38, 52, 92);
constexpr Color kTileColor = Color::FromRgba8(58, 76, 128);
constexpr Color kTitleColor = Color::FromRgba8(255, 226, 122);

// Creates a child object and sets its whole rect. Position and size are relative to the anchors:
// where the anchors span the parent, sizeDelta is added to the parent's size, and where they meet
// in a point it is the size itself.
RectTransform& MakeRect(const char* name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax,
                        Vector2 pivot, Vector2 position, Vector2 sizeDelta) {
    GameObject* obj = GameObject::Create(name, &parent);
    RectTransform& rect = RectTransform::Of(*obj);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = sizeDelta;
    return rect;
}

// Covers the parent exactly: the anchors sit on its corners and both offset and size difference
// are zero. Callers that need margins change sizeDelta afterwards, as the viewport does.
RectTransform& MakeStretched(const char* name, Transform& parent) {
    return MakeRect(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
}

Text& AddText(GameObject& obj, std::string value, float size, Color color) {
    auto* text = obj.AddComponent<Text>();
    text->SetText(std::move(value));
    text->fontSize = size;
    text->color = color;
    text->alignment = TextAnchor::MiddleCenter;
    return *text;
}

// Long keys break after the underscore nearest their middle, so a key never splits inside
// a word.
std::string LabelFor(const std::string& key) {
    constexpr size_t kOneLine = 16;
    // Keys of up to 16 characters stay on one line.
    if (key.size() <= kOneLine) return key;
    size_t best = std::string::npos;
    const double middle = static_cast<double>(key.size()) / 2.0;
    // For "progress_bar_frame" (18 characters, middle 9) the underscores at 8 and 12 lie 1 and 3
    // away, so the label becomes "progress_" over "bar_frame". The strict comparison keeps the
    // earlier of two equally near ones, and stopping before the last character means a trailing
    // underscore cannot leave an empty second line.
    for (size_t i = 0; i + 1 < key.size(); ++i) {
        if (key[i] != '_') continue;
        if (best == std::string::npos || std::abs(static_cast<double>(i) - middle) <
                                             std::abs(static_cast<double>(best) - middle))
            best = i;
    }
    // A long key without a usable underscore stays whole.
    if (best == std::string::npos) return key;
    return key.substr(0, best + 1) + "\n" + key.substr(best + 1);
}

}  // namespace

void GalleryScreen::Start() {
    BaseScreen::Start();
    // Without a canvas there is no root to build under, so the board is skipped. The popup request
    // below does not depend on it, but comes after it so that the board is already there.
    if (Canvas* c = canvas.get()) BuildBoard(c->rectTransform());
    if (openPopupOnStart) OpenSamplePopup();
}

void GalleryScreen::OpenSamplePopup() {
    // The key names the popup's template, and Popup is the component type expected on it.
    OpenPopup<Popup>(kSamplePopup);
}

void GalleryScreen::BuildBoard(RectTransform& root) {
    Transform& rootT = root.transform();
    // Made before the other parts so that it lies behind them.
    MakeStretched("Background", rootT).gameObject().AddComponent<Image>()->color = kBoardColor;

    RectTransform& title =
        MakeRect("Title", rootT, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kTitleHeight});
    Text& titleText = AddText(title.gameObject(), "Gallery", 72.0f, kTitleColor);
    titleText.outline = true;

    // The viewport fills the space between the title and the button bar and clips the grid.
    RectTransform& viewport = MakeStretched("Scroll", rootT);
    // The height is the canvas height less 150 + 240 = 390. Centred, that would leave 195 at each
    // end, so the rect moves up by (240 - 150) / 2 = 45, which gives 240 free below and 150 above.
    viewport.sizeDelta = {-40.0f, -(kTitleHeight + kButtonBarHeight)};
    viewport.anchoredPosition = {0.0f, (kButtonBarHeight - kTitleHeight) * 0.5f};
    viewport.gameObject().AddComponent<RectMask2D>();
    // The viewport takes the drags: a transparent image is its ray cast target.
    viewport.gameObject().AddComponent<Image>()->color = Color::clear();
    auto* scroll = viewport.gameObject().AddComponent<ScrollRect>();

    // Hangs from the viewport's top edge and grows downwards. Its height is zero until BuildGrid
    // sets it from the number of rows.
    RectTransform& content =
        MakeRect("Content", viewport.transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    BuildGrid(content);
    scroll->content = &content;
    scroll->viewport = &viewport;

    BuildOpenButton(root);
}

void GalleryScreen::BuildGrid(RectTransform& content) {
    const auto sprites = Sprites::All();
    // Rounds up so that a part-filled last row counts: 9 sprites in 4 columns give (9 + 3) / 4 = 3
    // rows and a content height of 3 * 280 + 20 = 860. With no sprites there are 0 rows and only
    // the 20 of margin.
    const int rows = (static_cast<int>(sprites.size()) + kColumns - 1) / kColumns;
    content.sizeDelta = {0.0f, static_cast<float>(rows) * kCellHeight + 20.0f};
    // The x of the first column's centre, measured from the content's middle: -250 * 3 / 2 = -375,
    // so the four columns stand at -375, -125, 125 and 375.
    const float left = -kCellWidth * (kColumns - 1) * 0.5f;

    for (size_t i = 0; i < sprites.size(); ++i) {
        const SpriteInfo& info = *sprites[i];
        const int column = static_cast<int>(i) % kColumns;
        const int row = static_cast<int>(i) / kColumns;
        // y runs down from the content's top edge: a margin of 10, then half a cell to reach the
        // centre, so row 0 is at -150 and row 1 at -430.
        const Vector2 centre{left + kCellWidth * static_cast<float>(column),
                             -10.0f - kCellHeight * (static_cast<float>(row) + 0.5f)};
        RectTransform& cell = MakeRect("Cell", content.transform(), {0.5f, 1}, {0.5f, 1},
                                       {0.5f, 0.5f}, centre, {kCellWidth - 16, kCellHeight - 16});
        // The cell object takes the sprite's key as its name in place of the generic one.
        cell.gameObject().SetName(info.key);
        auto* tile = cell.gameObject().AddComponent<Image>();
        tile->color = kTileColor;
        // Tiles and pictures ignore ray casts, so they do not cover the viewport's transparent
        // image, which takes the drags.
        tile->raycastTarget = false;

        // Every picture fills the same square box, keeping its aspect, so small pieces
        // (a leaf's tear) can be checked as closely as the big ones.
        const float longest = std::max(info.size.x, info.size.y);
        // A 340 by 170 sprite gets scale 170 / 340 = 0.5 and is shown at 170 by 85. A sprite with
        // no size keeps scale 1, which avoids dividing by zero.
        const float scale = longest > 0.0f ? kPictureBox / longest : 1.0f;
        // Raised by 24 to clear the label: in a cell 264 high the picture box starts 132 + 24 - 85
        // = 71 above the bottom, while the label ends at 8 + 50 = 58.
        RectTransform& picture =
            MakeRect("Picture", cell.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 24},
                     {info.size.x * scale, info.size.y * scale});
        auto* image = picture.gameObject().AddComponent<Image>();
        image->SetSprite(info.key);
        image->raycastTarget = false;

        RectTransform& label =
            MakeRect("Name", cell.transform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {-8, 50});
        AddText(label.gameObject(), LabelFor(info.key), 24.0f, Color::white());
    }
}

void GalleryScreen::BuildOpenButton(RectTransform& root) {
    // The two buttons are 470 wide with centres at -255 and 255, which leaves a gap of 40 between
    // them. Their y is half the bar's height, so they sit midway up it.
    RectTransform& button = MakeRect("OpenPopupButton", root.transform(), {0.5f, 0}, {0.5f, 0},
                                     {0.5f, 0.5f}, {-255, kButtonBarHeight * 0.5f}, {470, 150});
    auto* image = button.gameObject().AddComponent<Image>();
    image->SetSprite("button_green");
    auto* animator = button.gameObject().AddComponent<Animator>();
    animator->SetController("Button");
    auto* animated = button.gameObject().AddComponent<AnimatedButton>();
    animated->animator = animator;
    // The listener keeps a Ref rather than a bare this and tests it on every click, so a click
    // does nothing once the Ref gives null.
    Ref<GalleryScreen> self = this;
    animated->onClick.AddListener([self] {
        if (GalleryScreen* screen = self.get()) screen->OpenSamplePopup();
    });

    RectTransform& label = MakeStretched("Label", button.transform());
    Text& text = AddText(label.gameObject(), "Open popup", 54.0f, Color::white());
    text.outline = true;
    text.outlineColor = Color::FromRgba8(20, 90, 30);

    // The second page: the particle effects, clips and the star flight.
    RectTransform& effects = MakeRect("EffectsButton", root.transform(), {0.5f, 0}, {0.5f, 0},
                                      {0.5f, 0.5f}, {255, kButtonBarHeight * 0.5f}, {470, 150});
    effects.gameObject().AddComponent<Image>()->SetSprite("button_blue");
    auto* effectsAnimator = effects.gameObject().AddComponent<Animator>();
    effectsAnimator->SetController("Button");
    auto* effectsButton = effects.gameObject().AddComponent<AnimatedButton>();
    effectsButton->animator = effectsAnimator;
    // Page changes are scene changes like any other: the bus is emptied and the screen fades.
    auto* toEffects = effects.gameObject().AddComponent<ScreenTransition>();
    // Only the scene name is set; Duration and Color keep the component's defaults of 1.0 and
    // black.
    toEffects->Scene = GalleryEffectsScreen::kSceneName;
    Ref<ScreenTransition> transition = toEffects;
    effectsButton->onClick.AddListener([transition] {
        if (ScreenTransition* t = transition.get()) t->PerformTransition();
    });
    RectTransform& effectsLabel = MakeStretched("Label", effects.transform());
    Text& effectsText = AddText(effectsLabel.gameObject(), "Effects", 54.0f, Color::white());
    effectsText.outline = true;
    effectsText.outlineColor = Color::FromRgba8(20, 50, 110);
}

}  // namespace qy
