#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Text.hpp"

namespace qy {

// The guide on the levels that unlock a bubble booster (4, 6, 8): the board darkens, the
// unlocked booster's button stands out with its "unlimited" badge and a bobbing arrow, until
// the player uses it; then the guide popup explains it. On the swap level (3) it opens the
// swap guide straight away.
class DaojuMask : public Component {
  public:
    Ref<GameObject> Button1, Button2, Button3;
    Ref<GameObject> MaxUseImg1, MaxUseImg2, MaxUseImg3;
    Ref<GameObject> ButtonMask;
    Ref<Text> Introduce;
    Ref<GameObject> JianTou;
    Ref<GameObject> OkBtn;
    bool Showed = false;

    // How far and how fast the arrow bobs, in world units and seconds each way.
    static constexpr float kBob = 0.3f;
    static constexpr float kBobTime = 0.8f;

    void Start() override;
    void OnDestroy() override;

  private:
    void OnShowGuide();
    void OnApplyBooster();
    bool listeningToApply_ = false;
};

// The swap panel of level 3: a highlight over the swap button with a bobbing arrow.
class ChangePanel : public Component {
  public:
    int levelnum = 3;
    Ref<GameObject> JT;
    void Start() override;
};

// Makes an object bob up and down for ever (the guides' arrows).
void StartBobbing(GameObject& object, float height, float seconds);

}  // namespace qy
