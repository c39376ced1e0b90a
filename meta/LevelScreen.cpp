/*
 * Builds the level map and runs it: scrolling, the player's token, the keys and the popups opened
 * from here. BuildMap creates the pictures and buttons once; Start then places the token, or walks
 * it up from the last selected level after an unlock, with scrolling locked meanwhile. Smooth
 * scrolling only stores a target, which Update approaches frame by frame, and LateUpdate then
 * makes whatever is far from the view transparent. ShowProgress brings the built map up to date
 * without making it again.
 */
#include "meta/LevelScreen.hpp"

#include <algorithm>
#include <cmath>

#include "audio/BackgroundMusic.hpp"
#include "economy/LivesSystem.hpp"
#include "level/content/FileUtils.hpp"
#include "level/content/GameConfiguration.hpp"
#include "meta/CurrentLevelBtn.hpp"
#include "meta/DailyPopup.hpp"
#include "meta/FreeCoinsPopup.hpp"
#include "meta/LevelAvatar.hpp"
#include "meta/LevelButton.hpp"
#include "meta/LevelMapLayout.hpp"
#include "meta/MapProgress.hpp"
#include "meta/SettingsPopup.hpp"
#include "meta/SpinPopup.hpp"
#include "meta/StartGamePopup.hpp"
#include "platform/content/Instantiate.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/input/InputState.hpp"
#include "platform/loop/Time.hpp"
#include "platform/tween/Sequence.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/UiTweens.hpp"
#include "screens/Popup.hpp"
#include "services/AnalyticsManager.hpp"

namespace qy {
namespace {

// How quickly a glide (wheel, keys, shortcut) closes on its target: the share of the way
// left after one second is e^-kGlideRate.
constexpr float kGlideRate = 10.0f;
// The decorations stand this far beside the path, on the side it is swinging away from.
constexpr float kDecorGap = 330.0f;
// Height of one landscape tile; both the number of tiles and their places follow from it.
constexpr float kBackgroundTile = 1920.0f;

void Send(std::string_view event) {
    if (AnalyticsManager* a = AnalyticsManager::Instance()) a->SendEvent(event);
}

// Anchors the picture to the middle of the parent's top edge, the origin LevelMapLayout counts
// from. HideFarContent relies on the same anchoring when it works out where a picture stands.
RectTransform& MakeImage(const char* name, Transform& parent, const std::string& sprite,
                         Vector2 position, Vector2 size) {
    GameObject* obj = GameObject::Create(name, &parent);
    RectTransform& rect = RectTransform::Of(*obj);
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    auto* image = obj->AddComponent<Image>();
    image->SetSprite(sprite);
    // Scenery must not catch touches meant for the buttons or the scroll.
    image->raycastTarget = false;
    return rect;
}

}  // namespace

// Searches by object name on each call; null when there is no such object or it carries no
// LevelScreen, so callers must check.
LevelScreen* LevelScreen::Find() {
    GameObject* obj = GameObject::Find(kObjectName);
    return obj ? obj->GetComponent<LevelScreen>() : nullptr;
}

void LevelScreen::Awake() {
    BuildMap();
}

// Takes the viewport's height, or the scroll object's own when no viewport is set. With no scroll
// at all, a fixed height keeps the layout usable.
float LevelScreen::ViewHeight() const {
    if (ScrollRect* s = scrollRect.get()) {
        RectTransform* view = s->viewport.get();
        if (!view) view = &RectTransform::Of(s->gameObject());
        return view->rect().height;
    }
    return 1920.0f;
}

void LevelScreen::BuildMap() {
    if (built_) return;
    // Awake and Start both call this, and the flag turns the second call away. It is set before
    // the checks below, so a failed build is not tried again.
    built_ = true;
    RectTransform* content = scrollView.get();
    if (!content) {
        Debug::LogError("LevelScreen has no scroll content; the map stays empty");
        return;
    }
    levels_ = MapProgress::PlayableLevels();
    const int count = static_cast<int>(levels_.size());
    const float view = ViewHeight();
    const float height = LevelMapLayout::ContentHeight(count, view);
    // Sets the scroll range; the positions below must use the same count and view to fit inside
    // it.
    content->sizeDelta.y = height;

    Transform& parent = content->transform();
    // The landscape under everything, tile after tile from the top.
    if (!backgroundSprites.empty()) {
        // Rounded up, so the last tile may reach past the bottom: a height of 3240 takes 2 tiles,
        // centred at -960 and -2880.
        int tiles = static_cast<int>(std::ceil(height / kBackgroundTile));
        for (int t = 0; t < tiles; ++t) {
            const std::string& sprite =
                backgroundSprites[static_cast<size_t>(t) % backgroundSprites.size()];
            Track(MakeImage("Land", parent, sprite, {0.0f, -kBackgroundTile * (t + 0.5f)},
                            {1080.0f, kBackgroundTile}));
        }
    }
    for (Vector2 dot : LevelMapLayout::PathDots(count, view))
        Track(MakeImage("PathDot", parent, pathDotSprite, dot, {34.0f, 34.0f}));
    // Trees, rocks and flowers beside the path, picked by the level so a map looks the same
    // on every visit.
    if (!decorSprites.empty()) {
        for (int i = 0; i < count; ++i) {
            Vector2 at = LevelMapLayout::ButtonPosition(i, count, view);
            // A button right of the middle gets its decoration on the left: at x 200 it stands at
            // 200 - 330 = -130.
            float side = at.x > 0.0f ? -1.0f : 1.0f;
            // The multipliers only scatter the results. Index 2 gives pick 17 modulo the list
            // size, a size of 150 + 14 = 164 and a vertical shift of 16 - 45 = -29.
            size_t pick = static_cast<size_t>(i * 7 + 3) % decorSprites.size();
            float size = 150.0f + static_cast<float>((i * 37) % 60);
            Track(MakeImage(
                "Decor", parent, decorSprites[pick],
                {at.x + side * kDecorGap, at.y + static_cast<float>((i * 53) % 90) - 45.0f},
                {size, size}));
        }
    }

    auto source = Resources::LoadTemplate(levelButtonTemplate);
    if (!source) {
        Debug::LogError("cannot load the level button \"" + levelButtonTemplate + "\"");
        return;
    }
    for (int i = 0; i < count; ++i) {
        GameObject* obj = Instantiate(source, &parent);
        // A failed copy leaves a gap, so buttons_ can be shorter than levels_: find a button by
        // its level number, not by its index.
        if (!obj) continue;
        obj->SetName("Level" + std::to_string(levels_[static_cast<size_t>(i)]));
        RectTransform& rect = RectTransform::Of(*obj);
        rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rect.anchoredPosition = LevelMapLayout::ButtonPosition(i, count, view);
        // Inside this class LevelButton names the shortcut member, so the type needs its qy::
        // prefix.
        auto* button = obj->GetComponent<qy::LevelButton>();
        if (!button) {
            Debug::LogError("\"" + levelButtonTemplate + "\" has no LevelButton");
            // The same template serves every level, so the build stops at the first copy without
            // the component.
            GameObject::Destroy(obj);
            return;
        }
        button->NumLevel = levels_[static_cast<size_t>(i)];
        buttons_.emplace_back(button);
        Track(rect);
    }
}

// Registers a picture for HideFarContent, which works through a CanvasGroup; one already on the
// object is reused.
void LevelScreen::Track(RectTransform& rect) {
    CanvasGroup* group = rect.gameObject().GetComponent<CanvasGroup>();
    if (!group) group = rect.gameObject().AddComponent<CanvasGroup>();
    content_.push_back({group, &rect});
}

void LevelScreen::HideFarContent() {
    RectTransform* content = scrollView.get();
    if (!content) return;
    // The content hangs from the top of the view and its pictures from its top edge, so a
    // picture stands at its own height plus the content's offset below the view's top.
    const Vector2 now{content->anchoredPosition.y, ViewHeight()};
    // A map at rest costs one comparison per frame. In return, a picture tracked later waits for
    // the next change of offset or view height.
    if (hiddenFor_ == now) return;
    hiddenFor_ = now;
    const float offset = now.x, view = now.y, margin = view * kKeptMargin;
    for (const Far& far : content_) {
        CanvasGroup* group = far.group.get();
        RectTransform* rect = far.rect.get();
        if (!group || !rect) continue;
        // Here 0 is the view's top edge and -view its bottom edge.
        const float y = rect->anchoredPosition.y + offset;
        // Its own size either way: room for what stands around a picture (a level's stars
        // and the glow of the current one).
        const float reach = std::max(rect->sizeDelta.x, rect->sizeDelta.y);
        // In a 1920 view, a dot of size 34 is kept while y lies between -1954 - margin and 34 +
        // margin.
        const bool near = y + reach > -view - margin && y - reach < margin;
        const float alpha = near ? 1.0f : 0.0f;
        // Written only on a change, so a scroll touches just the pictures that cross the border.
        if (group->alpha != alpha) group->alpha = alpha;
    }
}

qy::LevelButton* LevelScreen::FindButton(int level) const {
    for (const auto& b : buttons_)
        if (qy::LevelButton* button = b.get(); button && button->NumLevel == level) return button;
    return nullptr;
}

// A level without a button, such as one past the end of the map, gets the last button instead.
// Null is left for a map with no buttons.
qy::LevelButton* LevelScreen::ButtonForCurrent(int level) const {
    if (qy::LevelButton* exact = FindButton(level)) return exact;
    return buttons_.empty() ? nullptr : buttons_.back().get();
}

void LevelScreen::Start() {
    BaseScreen::Start();
    // The loading screen starts the music; a run started on the map itself starts it here.
    if (!BackgroundMusic::Current()) BackgroundMusic::Create();
    BuildMap();
    ScrollRect* scroll = scrollRect.get();
    // Locked until the token is in place. Each early return below has to unlock it again, or the
    // player could not scroll; HandleKeys obeys the same flag.
    if (scroll) scroll->vertical = false;
    RectTransform* content = scrollView.get();
    if (content && !avatarTemplate.empty()) {
        if (GameObject* obj =
                Instantiate(Resources::LoadTemplate(avatarTemplate), &content->transform())) {
            // The token needs the buttons' anchors, because their positions are copied to it
            // unchanged.
            RectTransform::Of(*obj).SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
            avatar_ = obj->GetComponent<LevelAvatar>();
        }
    }

    const int current = MapProgress::CurrentLevel();
    if (CurrentLevelBtn* shortcut = LevelButton.get()) shortcut->InitInfo(current);
    qy::LevelButton* here = ButtonForCurrent(current);
    if (!here) {
        if (scroll) scroll->vertical = true;
        return;
    }
    // A jump, not a glide, so the view is already in place when the walk begins.
    ScrollToLevel(here->NumLevel, false);

    Vector2 target = RectTransform::Of(here->gameObject()).anchoredPosition;
    target.y += kAvatarRise;
    LevelAvatar* token = avatar_.get();
    if (!token) {
        if (scroll) scroll->vertical = true;
        return;
    }
    RectTransform& avatarRect = RectTransform::Of(token->gameObject());
    // Walking takes both a fresh unlock and a button for the level last selected; otherwise the
    // token is put straight on its target.
    qy::LevelButton* from =
        MapProgress::UnlockedNextLevel() ? FindButton(MapProgress::LastSelectedLevel()) : nullptr;
    if (from) {
        avatarRect.anchoredPosition = RectTransform::Of(from->gameObject()).anchoredPosition;
        avatarRect.anchoredPosition.y += kAvatarRise;
        // The callback runs later, when the token or the scroll may be gone, so it holds Refs and
        // checks them instead of keeping raw pointers.
        Ref<LevelAvatar> walker = token;
        Ref<ScrollRect> scrollRef = scrollRect;
        Tweens::NewSequence()
            .AppendInterval(kWalkDelay)
            .Append(UiTweens::AnchorPos(avatarRect, target, kWalkDuration))
            .AppendCallback([walker, scrollRef] {
                // Bobbing waits for the end of the walk, since LevelAvatar::Update also writes the
                // height that the tween is driving.
                if (LevelAvatar* a = walker.get()) a->floating = true;
                if (ScrollRect* s = scrollRef.get()) s->vertical = true;
            });
    } else {
        avatarRect.anchoredPosition = target;
        token->floating = true;
        if (scroll) scroll->vertical = true;
    }
}

// Refreshes the existing buttons, the shortcut, the token and the view for the present level; the
// set of buttons stays as it was built.
void LevelScreen::ShowProgress() {
    const int current = MapProgress::CurrentLevel();
    for (const auto& b : buttons_)
        if (qy::LevelButton* button = b.get()) button->Refresh(current);
    if (CurrentLevelBtn* shortcut = LevelButton.get()) shortcut->InitInfo(current);
    qy::LevelButton* here = ButtonForCurrent(current);
    if (!here) return;
    if (LevelAvatar* token = avatar_.get()) {
        RectTransform& rect = RectTransform::Of(token->gameObject());
        Tweens::KillTarget(&rect);
        rect.anchoredPosition = RectTransform::Of(here->gameObject()).anchoredPosition;
        rect.anchoredPosition.y += kAvatarRise;
    }
    ScrollToLevel(here->NumLevel, true);
}

// Lives are checked first: with none left, the offer to buy some replaces the start popup whatever
// the level. A level whose file is absent is then ignored without a message.
void LevelScreen::PickLevel(int level) {
    if (LivesSystem::Lives(GameConfiguration::Current()) < 1) {
        OpenPopup<Popup>("Popups/BuyLivesPopup");
        return;
    }
    if (!FileUtils::FileExists(FileUtils::LevelKey(level))) return;
    OpenPopup<StartGamePopup>("Popups/StartGamePopup",
                              [level](StartGamePopup& popup) { popup.LoadLevelData(level); });
    if (AnalyticsManager* a = AnalyticsManager::Instance()) a->SendEvent("a_gq", level);
}

// Centres the level's button. A smooth scroll only stores the target for Glide, while the other
// kind moves the content at once.
void LevelScreen::ScrollToLevel(int level, bool smooth) {
    ScrollRect* scroll = scrollRect.get();
    qy::LevelButton* button = ButtonForCurrent(level);
    if (!scroll || !button) return;
    float y = RectTransform::Of(button->gameObject()).anchoredPosition.y;
    float offset = LevelMapLayout::OffsetToCentre(y, ViewHeight(), scroll->maxOffset());
    scroll->StopMovement();
    if (smooth) {
        scrollTarget_ = offset;
    } else {
        // A target left over from an earlier glide would pull the view away again.
        scrollTarget_.reset();
        scroll->SetContentOffset(offset);
    }
}

void LevelScreen::ScrollBy(float canvasUnits) {
    ScrollRect* scroll = scrollRect.get();
    if (!scroll) return;
    // Counts from the pending target, so quick steps add up: two steps of 100 from offset 500 aim
    // at 700, even when the glide has only reached 530.
    float from = scrollTarget_.value_or(scroll->contentOffset());
    scroll->StopMovement();
    scrollTarget_ = std::clamp(from + canvasUnits, 0.0f, scroll->maxOffset());
}

// Keys come first, so a target set in this frame starts moving in the same frame.
void LevelScreen::Update() {
    HandleKeys();
    Glide();
}

// Runs after Update, so it sees the offset Glide has just set.
void LevelScreen::LateUpdate() {
    HideFarContent();
}

void LevelScreen::HandleKeys() {
    const bool popupOpen = !CurrentPopups.empty();
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // Escape (a phone's back button) closes the popup on top, or asks before quitting.
        if (popupOpen) {
            CloseCurrentPopup();
        } else {
            AskToQuit();
        }
        return;
    }
    ScrollRect* scroll = scrollRect.get();
    // A popup on top keeps the map still, and so does the lock during the token's walk.
    if (popupOpen || !scroll || !scroll->vertical) return;
    const float page = ViewHeight() * kPageShare;
    // Offsets grow towards the bottom of the map, where level 1 is.
    if (Input::GetKeyDown(KeyCode::PageUp)) ScrollBy(-page);
    if (Input::GetKeyDown(KeyCode::PageDown)) ScrollBy(page);
    if (Input::GetKeyDown(KeyCode::UpArrow)) ScrollBy(-kWheelStep);
    if (Input::GetKeyDown(KeyCode::DownArrow)) ScrollBy(kWheelStep);
    if (Input::GetKeyDown(KeyCode::Home)) ScrollToLevel(MapProgress::CurrentLevel(), true);
    // End: the far end of the map, its last level at the top.
    if (Input::GetKeyDown(KeyCode::End)) ScrollBy(-scroll->maxOffset());
    // A positive wheel delta lowers the offset, towards the later levels at the top.
    if (float wheel = Input::mouseScrollDelta(); wheel != 0.0f) ScrollBy(-wheel * kWheelStep);
}

void LevelScreen::Glide() {
    ScrollRect* scroll = scrollRect.get();
    if (!scroll || !scrollTarget_) return;
    if (scroll->isDragging()) {
        // The finger wins over a glide.
        scrollTarget_.reset();
        return;
    }
    float offset = scroll->contentOffset();
    float left = *scrollTarget_ - offset;
    // Each step covers only a share of the way left and would never quite arrive, so the last half
    // unit is closed at once.
    if (std::fabs(left) < 0.5f) {
        scroll->SetContentOffset(*scrollTarget_);
        scrollTarget_.reset();
        return;
    }
    // The share follows the elapsed time, which keeps the glide equally quick at any frame rate: a
    // frame of 1/60 s covers about 0.15 of the way left.
    float step = 1.0f - std::exp(-kGlideRate * Time::deltaTime());
    scroll->SetContentOffset(offset + left * step);
}

void LevelScreen::Setting() {
    OpenPopup<SettingsPopup>("Popups/SettingsPopup");
}

void LevelScreen::OpenSpin() {
    OpenPopup<SpinPopup>("Popups/SpinPopup", [](SpinPopup&) { Send("a_main_spin"); });
}

void LevelScreen::OpenFreeCoins() {
    OpenPopup<FreeCoinsPopup>("Popups/FreeCoinsPopup",
                              [](FreeCoinsPopup&) { Send("a_main_freecoins"); });
}

// Sends no event here, unlike the two above, because DailyPopup reports its own showing in Awake.
void LevelScreen::OpenDaily() {
    OpenPopup<DailyPopup>("Popups/DailyPopup");
}

void LevelScreen::AskToQuit() {
    OpenPopup<Popup>("Popups/QuitPopup");
}

}  // namespace qy
