#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/Resources.hpp"
#include "platform/content/Template.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/loop/Routine.hpp"
#include "platform/ui/Canvas.hpp"

namespace qy {

class GameObject;
class Popup;

// The one screen component of a scene: it owns the scene's interface canvas and the stack of
// open popups, each with the dimming backdrop drawn behind it.
class BaseScreen : public Component {
  public:
    // Alpha of the black backdrop behind an open popup, and how long it takes to fade.
    static constexpr float kBackdropAlpha = 0.859375f;
    static constexpr float kBackdropFade = 0.2f;

    Ref<Canvas> canvas;
    // Open popups, the newest last (the top of the stack).
    std::vector<Ref<GameObject>> CurrentPopups;
    // The backdrop of each open popup, in the same order.
    std::vector<Ref<GameObject>> currentPanels;

    // Loads the template "popupName" (a resource key, "Popups/WinPopup") over the next
    // frames, puts a copy above a fresh backdrop under the canvas and hands the copy's T to
    // onOpened for its set-up. Popups stack in the order their templates finish loading.
    template <class T>
    void OpenPopup(std::string popupName, std::function<void(T&)> onOpened = {});

    // Asks the popup on top to close with its animation; nothing when the stack is empty or
    // the top popup is already gone.
    void CloseCurrentPopup();
    // Called by a closing popup: drops the top popup and fades its backdrop away.
    void ClosePopup();

    // Screens run the base start first: it points the sound player at the scene's sounds.
    void Start() override;

  private:
    template <class T>
    Routine OpenPopupAsync(std::string popupName, std::function<void(T&)> onOpened);
    // The backdrop, pushed on currentPanels and fading in.
    GameObject* CreateBackdrop();
    // The copy of a loaded template above the backdrop, its ParentScreen set; nullptr (and
    // the backdrop taken back) when the template could not be made.
    GameObject* PlacePopup(const std::shared_ptr<const Template>& source, const std::string& key);
    Transform* PopupParent();
};

template <class T>
void BaseScreen::OpenPopup(std::string popupName, std::function<void(T&)> onOpened) {
    StartCoroutine(OpenPopupAsync<T>(std::move(popupName), std::move(onOpened)));
}

template <class T>
Routine BaseScreen::OpenPopupAsync(std::string popupName, std::function<void(T&)> onOpened) {
    struct Request {
        std::shared_ptr<const Template> source;
        bool done = false;
    };
    auto request = std::make_shared<Request>();
    Resources::LoadAsync(popupName, [request](std::shared_ptr<const Template> source) {
        request->source = std::move(source);
        request->done = true;
    });
    while (!request->done) co_await NextFrame{};
    GameObject* copy = PlacePopup(request->source, popupName);
    if (!copy) co_return;
    if (onOpened) {
        if (T* popup = copy->GetComponent<T>()) onOpened(*popup);
    }
    CurrentPopups.emplace_back(copy);
}

}  // namespace qy
