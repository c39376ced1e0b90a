#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/SoundPlayer.hpp"
#include "audio/SoundSystem.hpp"
#include "level/ShotResolver.hpp"
#include "level/bubbles/Bubble.hpp"
#include "level/bubbles/ColorBubble.hpp"
#include "level/pools/BubbleFactory.hpp"
#include "level/pools/BubblePool.hpp"
#include "level/pools/FxPool.hpp"
#include "level/pools/ObjectPool.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/HeadlessAudioDevice.hpp"
#include "platform/content/Instantiate.hpp"
#include "platform/content/Resources.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "services/MessageCenter.hpp"
#include "shooting/PlayerBubbles.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy::test {

// Stands in for the rules controller: keeps every shot that ends, in order, and hands out the
// board it is given. A top-row hit is stopped here as the rules would stop it.
class RecordingResolver : public ShotResolver {
  public:
    struct ShotCall {
        enum class Kind { Matches, TopRow };
        Kind kind = Kind::Matches;
        Ref<Bubble> shot;
        Ref<Bubble> touched;  // empty for a top-row hit
    };

    qy::Level* level = nullptr;

    void HandleMatches(Bubble& shot, Bubble& touched) override {
        shotCalls_.push_back({ShotCall::Kind::Matches, &shot, &touched});
    }
    void HandleTopRowMatches(Bubble& bubble) override {
        bubble.ForceStop();
        shotCalls_.push_back({ShotCall::Kind::TopRow, &bubble, nullptr});
    }
    qy::Level* GetLevel() override { return level; }

    const std::vector<ShotCall>& shotCalls() const { return shotCalls_; }

  private:
    std::vector<ShotCall> shotCalls_;
};

// Records the payloads of one named message.
struct MessageLog {
    std::vector<ParamData> received;
    void On(const ParamData& data) { received.push_back(data); }
    std::vector<bool> Flags() const {
        std::vector<bool> out;
        for (const auto& d : received)
            if (const bool* b = d.Get<bool>()) out.push_back(*b);
        return out;
    }
};

// A game scene as the level controller sets it up, without the controller: a camera that
// shows x in [-4.5, 4.5] and y in [-8, 8], the bubble and effect pools from content, the rules
// controller on "GameScreen", the player's queue, a factory wired to all of them, and the
// sound system on the silent recording device. One physics step per frame.
struct BubbleScene {
    GameHarness harness{GameHarness::Options{.frameDelta = 0.02f}};
    RecordingResolver* logic = nullptr;
    PlayerBubbles* queue = nullptr;
    BubblePool* pools = nullptr;
    FxPool* fx = nullptr;
    BubbleFactory* factory = nullptr;

    BubbleScene() {
        MessageCenter::ClearALLMessageListener();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->orthographicSize = 8.0f;
        SoundSystem::CreateInScene();
        SoundPlayer::Initialize();
        logic = GameObject::Create("GameScreen")->AddComponent<RecordingResolver>();
        queue = GameObject::Create("PlayerBubbles")->AddComponent<PlayerBubbles>();
        GameObject* poolObject = Instantiate(Resources::LoadTemplate("Prefabs/BubblePool"));
        GameObject* fxObject = Instantiate(Resources::LoadTemplate("Prefabs/FxPool"));
        EXPECT_NE(poolObject, nullptr);
        EXPECT_NE(fxObject, nullptr);
        pools = poolObject->GetComponent<BubblePool>();
        fx = fxObject->GetComponent<FxPool>();
        GameObject* factoryObject = GameObject::Create("BubbleFactory");
        factoryObject->SetActive(false);
        factory = factoryObject->AddComponent<BubbleFactory>();
        factory->GameLogic = logic;
        factory->BubblePool = pools;
        factory->PlayerBubbles = queue;
        for (auto& pool : pools->ColorBubblePools)
            factory->Allpool.emplace_back(&pool->gameObject());
        factoryObject->SetActive(true);
        harness.Frames(1);
    }
    ~BubbleScene() { MessageCenter::ClearALLMessageListener(); }

    HeadlessAudioDevice& audio() { return *harness.engine().GetSystem<AudioSystem>().recording(); }
    std::size_t SoundsNamed(std::string_view name) { return audio().PlayedNamed(name).size(); }

    ColorBubble* Colour(ColorBubbleType type, Vector2 at) {
        auto* b = pools->GetColorBubblePool(type)->GetObject()->GetComponent<ColorBubble>();
        b->GameLogic = logic;
        b->transform().SetPosition(at);
        return b;
    }
    GameObject* MakeTopLine(float y) {
        GameObject* line = GameObject::Create("TopLine(Clone)");
        line->transform().SetPosition({0.0f, y});
        return line;
    }
};

}  // namespace qy::test
