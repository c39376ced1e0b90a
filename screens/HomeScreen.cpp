#include "screens/HomeScreen.hpp"

#include "platform/Debug.hpp"
#include "platform/GameObject.hpp"
#include "platform/Instantiate.hpp"

namespace qy {

void HomeScreen::Start() {
    BaseScreen::Start();
    if (bgMusicTemplate.empty()) return;
    auto source = Resources::LoadTemplate(bgMusicTemplate);
    if (!source || !source->ok()) {
        Debug::LogError("no background music template \"" + bgMusicTemplate + "\"");
        return;
    }
    // The player is kept across scenes under its copy's name; one is enough.
    if (GameObject::Find(source->name() + "(Clone)")) return;
    if (GameObject* player = Instantiate(source)) GameObject::DontDestroyOnLoad(player);
}

}  // namespace qy
