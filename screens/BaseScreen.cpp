#include "screens/BaseScreen.hpp"

#include "audio/SoundPlayer.hpp"
#include "platform/content/Instantiate.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiTweens.hpp"
#include "screens/Popup.hpp"

namespace qy {
void BaseScreen::Start() {
    SoundPlayer::Initialize();
}

Transform* BaseScreen::PopupParent() {
    if (Canvas* c = canvas.get()) return &c->gameObject().transform();
    return nullptr;
}

GameObject* BaseScreen::CreateBackdrop() {
    GameObject* panel = GameObject::Create("Panel", PopupParent());
    RectTransform& rect = RectTransform::Of(*panel);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {};
    rect.sizeDelta = {};
    auto* image = panel->AddComponent<Image>();
    image->color = Color::black().WithAlpha(0.0f);
    currentPanels.emplace_back(panel);
    UiTweens::Fade(*image, kBackdropAlpha, kBackdropFade);
    return panel;
}

GameObject* BaseScreen::PlacePopup(const std::shared_ptr<const Template>& source,
                                   const std::string& key) {
    GameObject* panel = CreateBackdrop();
    GameObject* copy = source ? Instantiate(source, PopupParent()) : nullptr;
    if (!copy) {
        // A missing or broken template is a content fault: say so, and leave no backdrop
        // dimming a screen that has no popup to close it.
        Debug::LogError("cannot open popup \"" + key + "\"");
        currentPanels.pop_back();
        GameObject::Destroy(panel);
        return nullptr;
    }
    auto* popup = copy->GetComponent<Popup>();
    if (!popup) {
        // Without its Popup nothing could ever close it: the popup and its backdrop would stay
        // on screen for good.
        Debug::LogError("cannot open popup \"" + key + "\": its template has no Popup component");
        currentPanels.pop_back();
        GameObject::Destroy(panel);
        GameObject::Destroy(copy);
        return nullptr;
    }
    popup->ParentScreen = this;
    return copy;
}

void BaseScreen::CloseCurrentPopup() {
    if (CurrentPopups.empty()) return;
    GameObject* top = CurrentPopups.back().get();
    if (!top) return;
    if (auto* popup = top->GetComponent<Popup>()) popup->Close();
}

void BaseScreen::ClosePopup() {
    if (CurrentPopups.empty()) return;
    CurrentPopups.pop_back();
    // The entry's backdrop goes with it even when its popup is gone already (a popup closed
    // from below took that popup's entry, and the popup then closed on its own): otherwise
    // the screen stays dimmed for good.
    if (currentPanels.empty()) return;
    Ref<GameObject> panel = currentPanels.back();
    currentPanels.pop_back();
    GameObject* backdrop = panel.get();
    if (!backdrop) return;
    Image* image = backdrop->GetComponent<Image>();
    if (!image) {
        GameObject::Destroy(backdrop);
        return;
    }
    UiTweens::Fade(*image, 0.0f, kBackdropFade).OnComplete([panel] {
        if (GameObject* p = panel.get()) GameObject::Destroy(p);
    });
}

}  // namespace qy
