#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Image.hpp"

namespace qy {

// The loading bar of the first screen: it fills in two seconds, then fades over to the map,
// once.
class LoadingImg : public Component {
  public:
    static constexpr const char* kNextScene = "LevelScreen";
    static constexpr float kFillPerSecond = 0.5f;
    static constexpr float kFadeDuration = 1.0f;

    Ref<Image> Loading;
    bool HaveLoaded = false;
    bool HaveChanged = false;

    void Start() override;
    void Update() override;
};

}  // namespace qy
