#pragma once

#include <functional>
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
    // Opens a page's popup with its sample contents on the preview screen.
    using Opener = std::function<void(PopupPreview&)>;

    std::string what;
    Opener open;

    void Start() override;
    // Registers one preview scene per popup.
    static void RegisterScenes(Engine& engine);
    // Registers "Preview/<name>": the popup "Popups/<name>" opened by `open`, or plainly
    // without one. Higher layers add their own popups this way.
    static void RegisterPage(Engine& engine, std::string name, Opener open = {});
};

}  // namespace qy
