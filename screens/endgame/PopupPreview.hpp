#pragma once

#include <string>
#include <string_view>

#include "screens/BaseScreen.hpp"

namespace qy {

class Engine;

// A designers' page that opens one popup of the level's end, pause or boosters with sample
// contents, so its layout can be checked in the window without playing to that moment:
// `--scene Preview/WinPopup`. "Preview/InGameBoosters" shows the booster row.
class PopupPreview : public BaseScreen {
  public:
    static constexpr std::string_view kScenePrefix = "Preview/";
    std::string what;

    void Start() override;
    // Registers one preview scene per popup.
    static void RegisterScenes(Engine& engine);
};

}  // namespace qy
