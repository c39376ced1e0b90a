/*
 * Sets up the scene that the widget tests share: a camera, the sound system and a canvas, run by a
 * game harness. Tests derive from the scene or create it directly, hang their widgets under
 * canvasRoot and ask Played how often a sound was heard.
 */
#pragma once

#include <string>

#include "audio/SoundPlayer.hpp"
#include "audio/SoundSystem.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/HeadlessAudioDevice.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "rules/BoardBubbleCounter.hpp"
#include "screens/GameComponents.hpp"
#include "services/MessageCenter.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy::test {

// A board count the test sets by hand.
class FakeBoardCount : public BoardBubbleCounter {
  public:
    int count = 0;
    int intChangeNum() const override { return count; }
};

// An interface canvas with the sound system on the recording device, 60 frames a second.
struct WidgetScene {
    GameHarness harness;
    Canvas* canvas = nullptr;

    WidgetScene() {
        GameComponents::RegisterAll();
        MessageCenter::ClearALLMessageListener();
        GameObject* cam = GameObject::Create("Main Camera");
        // Camera::main() is how the score text test finds this camera.
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->orthographicSize = 8.0f;
        SoundSystem::CreateInScene();
        SoundPlayer::Initialize();
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        harness.Frames(1);
    }
    // Runs before the harness member is destroyed, so no message listener of this scene is carried
    // into the next test.
    ~WidgetScene() { MessageCenter::ClearALLMessageListener(); }

    Transform& canvasRoot() { return canvas->transform(); }
    std::size_t Played(const std::string& sound) {
        auto* device = harness.engine().GetSystem<AudioSystem>().recording();
        // Without a recording device the answer is also 0, the same as for a sound that was not
        // played.
        return device ? device->PlayedNamed(sound).size() : 0;
    }
};

}  // namespace qy::test
