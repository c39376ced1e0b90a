/*
 * Opens one popup, or the booster row, in a small scene of its own and fills it with sample
 * values. RegisterScenes passes the names in kPages to RegisterPage, which stores a builder with
 * the engine under the prefixed name. When run, that builder makes the camera, services, lives
 * checker and canvas, then a PopupPreview carrying the page name and an optional opener. Start
 * picks what to open from those two fields, so they must be set before it runs.
 */
#include "screens/endgame/PopupPreview.hpp"

#include "economy/CheckForFreeLives.hpp"
#include "level/board/LevelInfo.hpp"
#include "platform/content/Instantiate.hpp"
#include "platform/content/Resources.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "screens/boosters/BoosterPopups.hpp"
#include "screens/economy/EconomyWidgets.hpp"
#include "screens/endgame/ConfirmationPopup.hpp"
#include "screens/endgame/EndGamePopups.hpp"
#include "screens/endgame/FreeBubbles.hpp"
#include "screens/endgame/OutOfBubblesPopup.hpp"
#include "screens/endgame/PausePopup.hpp"
#include "services/PersistentServices.hpp"
#include "shooting/boosters/InGameBoosters.hpp"

namespace qy {

namespace {

// A name here is a page, not always a template: OutOfBubblesPopup2 and RatingQuestion are further
// looks at templates that other pages also use. A name without a branch in Start, such as
// PausePopup, is opened from "Popups/" plus the name, so a new entry needs either its own branch
// or a template of that name.
constexpr const char* kPages[] = {"WinPopup",           "LosePopup",       "OutOfBubblesPopup",
                                  "OutOfBubblesPopup2", "PausePopup",      "ConfirmationPopup",
                                  "RatingQuestion",     "FreeBubblePopup", "BuyLivesPopup",
                                  "BuyBoostersPopup",   "PropsGuidePopup", "InGameBoosters"};

}  // namespace

void PopupPreview::Start() {
    BaseScreen::Start();
    // An opener given to RegisterPage wins over the name, so such a page does not reach the chain
    // below.
    if (open) {
        open(*this);
    } else if (what == "WinPopup") {
        OpenPopup<WinPopup>("Popups/WinPopup", [](WinPopup& p) {
            p.SetScore(12340);
            p.SetStars(2);
        });
    } else if (what == "LosePopup") {
        OpenPopup<LosePopup>("Popups/LosePopup", [](LosePopup& p) { p.SetScore(4210); });
    } else if (what == "OutOfBubblesPopup" || what == "OutOfBubblesPopup2") {
        const bool first = what == "OutOfBubblesPopup";
        OpenPopup<OutOfBubblesPopup>("Popups/OutOfBubblesPopup", [first](OutOfBubblesPopup& p) {
            p.SetInfo(nullptr, first ? 100 : 200, first);
        });
    } else if (what == "ConfirmationPopup") {
        OpenPopup<ConfirmationPopup>("Popups/ConfirmationPopup", [](ConfirmationPopup& p) {
            p.SetInfo(ConfirmationType::restart, "Do you really want to restart the game?",
                      "(You will lose a life)", {}, "Yes", "No");
        });
    } else if (what == "RatingQuestion") {
        OpenPopup<ConfirmationPopup>("Popups/ConfirmationPopup", [](ConfirmationPopup& p) {
            p.SetInfo(ConfirmationType::evaluate, "Having fun?", "Are you enjoying Quillamy! ?", {},
                      "Evaluate", "Not really");
        });
    } else if (what == "BuyBoostersPopup") {
        auto* button = GameObject::Create("PreviewBooster")->AddComponent<InGameBoosterButton>();
        // The callback holds a Ref and asks it again when the popup opens, so the setup is skipped
        // if the button is gone by then.
        Ref<InGameBoosterButton> target(button);
        OpenPopup<BuyBoostersPopup>("Popups/BuyBoostersPopup", [target](BuyBoostersPopup& p) {
            if (InGameBoosterButton* b = target.get())
                p.Initialize(PurchasableBoosterBubbleType::RainbowBubble, *b);
        });
    } else if (what == "InGameBoosters") {
        GameObject* row =
            Instantiate(Resources::LoadTemplate("Prefabs/InGameBoosters"), &canvas->transform());
        if (auto* widget = row ? row->GetComponent<InGameBoostersWidget>() : nullptr) {
            LevelInfo info;
            info.IsRainbowBombAvailable = info.IsHorizontalBombAvailable = true;
            info.IsCircleBombAvailable = true;
            widget->Initialize(GameConfiguration::Current(), info);
        }
    } else {
        OpenPopup<Popup>("Popups/" + what);
    }
}

void PopupPreview::RegisterScenes(Engine& engine) {
    for (const char* page : kPages) RegisterPage(engine, page);
}

void PopupPreview::RegisterPage(Engine& engine, std::string name, Opener open) {
    // Name and opener are captured by value because the builder may run after RegisterPage has
    // returned.
    engine.RegisterScene(std::string(kScenePrefix) + name, [name, open](Engine& e) {
        GameObject* cam = e.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->orthographicSize = 8.0f;
        PersistentServices::Ensure(e);
        e.CreateObject("Lives")->AddComponent<CheckForFreeLives>();
        auto* canvas = e.CreateObject("Canvas")->AddComponent<Canvas>();
        auto* screen = e.CreateObject("PreviewScreen")->AddComponent<PopupPreview>();
        screen->canvas = canvas;
        screen->what = name;
        screen->open = open;
    });
}

}  // namespace qy
