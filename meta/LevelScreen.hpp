#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "screens/BaseScreen.hpp"

namespace qy {

class CurrentLevelBtn;
class LevelAvatar;
class LevelButton;

// The level map: a tall landscape with one button per playable level along a winding path,
// scrolled by drag (with inertia), the mouse wheel and the keys. The avatar stands at the
// current level and walks there after a win that opened it.
class LevelScreen : public BaseScreen {
  public:
    static constexpr const char* kObjectName = "LevelScreen";
    static constexpr float kAvatarRise = 60.0f;  // half a world unit above the button
    static constexpr float kWalkDelay = 0.5f;
    static constexpr float kWalkDuration = 0.8f;
    static constexpr float kWheelStep = 220.0f;
    // Page Up/Down move by this share of the view.
    static constexpr float kPageShare = 0.8f;

    Ref<ScrollRect> scrollRect;
    // The scroll content, holding the level buttons.
    Ref<RectTransform> scrollView;
    std::string avatarTemplate = "Prefabs/LevelAvatar";
    Ref<CurrentLevelBtn> LevelButton;
    std::string levelButtonTemplate = "Prefabs/LevelButton";
    std::vector<std::string> backgroundSprites;
    std::vector<std::string> decorSprites;
    std::string pathDotSprite = "map_path_dot";

    // The screen of the map scene, if it is running.
    static LevelScreen* Find();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // What a press on a level's button does: the start popup with a life to spend, the
    // lives offer without one; nothing for a level that has no playable file.
    void PickLevel(int level);
    // Scrolls so the level's button is in the middle of the view, gliding or at once.
    void ScrollToLevel(int level, bool smooth);
    void ScrollBy(float canvasUnits);
    // Shows the stored progress again (after a reset of progress): buttons, shortcut, avatar.
    void ShowProgress();

    void Setting();
    void OpenSpin();
    void OpenFreeCoins();
    void OpenDaily();
    void AskToQuit();

    const std::vector<int>& levelNumbers() const { return levels_; }
    const std::vector<Ref<qy::LevelButton>>& buttons() const { return buttons_; }
    qy::LevelButton* FindButton(int level) const;
    LevelAvatar* avatar() const { return avatar_.get(); }
    std::optional<float> scrollTarget() const { return scrollTarget_; }

    // Every picture of the map's content (land, path, decorations, level buttons) carries a
    // group whose alpha is 0 while it stands more than half a view away from the view: a frame
    // then passes over it whole instead of drawing it clipped to nothing. The avatar is always
    // drawn.
    static constexpr float kKeptMargin = 0.5f;  // of the view's height, above and below

  private:
    struct Far {
        Ref<CanvasGroup> group;
        Ref<RectTransform> rect;
    };
    void BuildMap();
    void Track(RectTransform& rect);
    void HideFarContent();
    float ViewHeight() const;
    void HandleKeys();
    void Glide();
    qy::LevelButton* ButtonForCurrent(int level) const;

    std::vector<int> levels_;
    std::vector<Ref<qy::LevelButton>> buttons_;
    Ref<LevelAvatar> avatar_;
    std::optional<float> scrollTarget_;
    bool built_ = false;
    std::vector<Far> content_;
    // The content offset and view height the groups were last set for.
    std::optional<Vector2> hiddenFor_;
};

}  // namespace qy
