/*
 * Forwards both static calls to the current engine, which holds the scene state.
 */
#include "platform/loop/SceneManager.hpp"

#include "platform/loop/Engine.hpp"

namespace qy {

void SceneManager::LoadScene(const std::string& name) {
    Engine::Current().LoadScene(name);
}
const std::string& SceneManager::activeScene() {
    return Engine::Current().activeScene();
}

}  // namespace qy
