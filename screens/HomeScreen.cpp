/*
 * Makes sure a music player exists once the home screen starts, from a template if one is named
 * and otherwise from the built-in player.
 */
#include "screens/HomeScreen.hpp"

#include "audio/BackgroundMusic.hpp"
#include "platform/content/Instantiate.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/debug/Debug.hpp"

namespace qy {

void HomeScreen::Start() {
    BaseScreen::Start();
    // A player that already exists is kept; making another would leave two at once.
    if (BackgroundMusic::Current()) return;
    if (bgMusicTemplate.empty()) {
        BackgroundMusic::Create();
        return;
    }
    auto source = Resources::LoadTemplate(bgMusicTemplate);
    GameObject* player = Instantiate(source);
    // Covers both a failed instantiation and an object that lacks the component. The latter is
    // destroyed before the built-in player replaces it.
    if (!player || !player->GetComponent<BackgroundMusic>()) {
        // A broken template must not leave the home screen silent.
        Debug::LogError("music player template \"" + bgMusicTemplate +
                        "\" made no BackgroundMusic; playing the built-in track");
        if (player) GameObject::Destroy(player);
        BackgroundMusic::Create();
    }
}

}  // namespace qy
