#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/SoundPlayer.hpp"
#include "audio/SoundSystem.hpp"
#include "level/board/GameplayConstants.hpp"
#include "level/board/Level.hpp"
#include "level/board/LevelUtils.hpp"
#include "level/bubbles/Bubble.hpp"
#include "level/bubbles/ColorBubble.hpp"
#include "level/bubbles/Falling.hpp"
#include "level/bubbles/Leaf.hpp"
#include "level/bubbles/PurchasableBoosterBubble.hpp"
#include "level/content/GameConfiguration.hpp"
#include "level/pools/BubbleFactory.hpp"
#include "level/pools/BubblePool.hpp"
#include "level/pools/FxPool.hpp"
#include "level/pools/ObjectPool.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/HeadlessAudioDevice.hpp"
#include "platform/content/Instantiate.hpp"
#include "platform/content/Resources.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/loop/Time.hpp"
#include "platform/render/Camera.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "rules/GameLogic.hpp"
#include "services/EventManager.hpp"
#include "services/MessageCenter.hpp"
#include "services/PrefKeys.hpp"
#include "tests/support/GameHarness.hpp"
#include "tests/support/TextBoard.hpp"

namespace qy::test {

// The level controller as the rules see it, recording what it is asked. The shake ends at
// once; the input lock behaves as the controller's does (it stays while a void chain runs).
class FakeScreen : public Component, public RulesScreen {
  public:
    GameLogic* logic = nullptr;
    bool locked = false;
    std::vector<std::string> calls;
    struct Push {
        int row;
        float strength;
        bool operator==(const Push&) const = default;
    };
    std::vector<Push> pushes;
    std::vector<float> shakeStrengths;
    std::vector<Vector2> shakeDirections;
    std::function<void()> onInitializeLevel;

    bool IsInputLocked() const override { return locked; }
    void LockInput() override { locked = true; }
    void UnlockInput() override {
        if (logic && logic->IsChainingVoids()) return;
        locked = false;
    }
    void MoveNeighbours(Bubble&, int row, float strength) override {
        pushes.push_back({row, strength});
    }
    void ShakeBubble(Bubble&, Vector2 direction, float strength,
                     std::function<void()> onDone) override {
        shakeDirections.push_back(direction);
        shakeStrengths.push_back(strength);
        calls.push_back("ShakeBubble");
        if (onDone) onDone();
    }
    void OnGameContinued() override {
        calls.push_back("OnGameContinued");
        UnlockInput();
    }
    void OnGameRestarted() override {
        calls.push_back("OnGameRestarted");
        if (logic) logic->Reset();
    }
    void InitializeLevel() override {
        calls.push_back("InitializeLevel");
        if (onInitializeLevel) onInitializeLevel();
    }
    void OpenLevelCompletedAnimation() override { calls.push_back("OpenLevelCompletedAnimation"); }
    void OpenWinPopupAsync() override { calls.push_back("OpenWinPopupAsync"); }
    void OpenOutOfBubblesPopupAsync() override { calls.push_back("OpenOutOfBubblesPopupAsync"); }

    long Count(std::string_view name) const { return std::count(calls.begin(), calls.end(), name); }
};

class FakeScroll : public Component, public BoardScroll {
  public:
    std::vector<float> times;
    void PerformScroll() override { times.push_back(Time::time()); }
};

// The player's queue: shots left and whether one is loaded are set by the test.
class FakeQueue : public PlayerQueue {
  public:
    bool loaded = true;
    std::vector<std::string> calls;
    std::vector<Vector2> stopBubbles;
    int continuedWith = 0;

    bool HasBubblesLeftToShoot() const override { return loaded; }
    void OnGameEnded() override { calls.push_back("OnGameEnded"); }
    void OnGameContinued(int numBubbles) override {
        calls.push_back("OnGameContinued");
        continuedWith = numBubbles;
        NumBubblesLeft += numBubbles;
        loaded = true;
    }
    void PlayEndOfGameSequence() override { calls.push_back("PlayEndOfGameSequence"); }
    void ShowStopBubble(Vector2 position) override { stopBubbles.push_back(position); }
    void OnSpecialBubbleShot() override { calls.push_back("OnSpecialBubbleShot"); }

    long Count(std::string_view name) const { return std::count(calls.begin(), calls.end(), name); }
};

// A game scene for the rules alone: a camera that shows x in [-4.5, 4.5] and y in [-8, 8],
// the bubble and effect pools from content, the factory, GameLogic with recording stand-ins
// for the controller, the scroll and the queue, the sound system on the silent recording
// device, and a fixed frame of 0.01 s. Load() builds a text board through the factory the way
// the level controller does; Shoot() lands a bubble next to a cell as a flight would, and
// every frame after that records which board bubble left the grid, when and how.
struct RulesScene {
    static constexpr float kDelta = 0.01f;
    static constexpr float kTile = 0.8f;  // sprite width; cells sit 0.728 apart
    static constexpr float kTopRowY = 6.5f;

    GameHarness harness{GameHarness::Options{.frameDelta = kDelta}};
    GameLogic* logic = nullptr;
    FakeScreen* screen = nullptr;
    FakeScroll* scroll = nullptr;
    FakeQueue* queue = nullptr;
    BubblePool* pools = nullptr;
    FxPool* fx = nullptr;
    BubbleFactory* factory = nullptr;

    TextBoard board;
    std::unique_ptr<Level> level;
    ScreenLayoutInfo layout;
    std::vector<std::vector<Vector2>> positions;
    std::vector<Ref<Leaf>> leaves;

    // One bubble leaving the grid after the last shot's contact (the shot included, once it
    // has settled).
    struct Left {
        std::string mark;
        int row;
        int column;
        float at;     // seconds after contact
        bool falls;   // it fell (Falling); otherwise it burst (went back to its pool)
        int counted;  // ExplodedBubbles[All] in the frame it left
    };
    std::vector<Left> left;
    float contactTime = 0.0f;
    // Seconds after contact at which the phase flags first changed, or -1.
    float wonAt = -1.0f;
    float lostAt = -1.0f;

    RulesScene() {
        MessageCenter::ClearALLMessageListener();
        PlayerPrefs::DeleteAll();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->orthographicSize = 8.0f;
        SoundSystem::CreateInScene();
        SoundPlayer::Initialize();
        GameObject* poolObject = Instantiate(Resources::LoadTemplate("Prefabs/BubblePool"));
        GameObject* fxObject = Instantiate(Resources::LoadTemplate("Prefabs/FxPool"));
        EXPECT_NE(poolObject, nullptr);
        EXPECT_NE(fxObject, nullptr);
        pools = poolObject->GetComponent<BubblePool>();
        fx = fxObject->GetComponent<FxPool>();

        GameObject* screenObject = GameObject::Create("GameScreen");
        screen = screenObject->AddComponent<FakeScreen>();
        logic = GameObject::Create("GameLogic")->AddComponent<GameLogic>();
        screen->logic = logic;
        scroll = GameObject::Create("GameScroll")->AddComponent<FakeScroll>();
        queue = GameObject::Create("PlayerBubbles")->AddComponent<FakeQueue>();

        GameObject* factoryObject = GameObject::Create("BubbleFactory");
        factoryObject->SetActive(false);
        factory = factoryObject->AddComponent<BubbleFactory>();
        factory->GameLogic = logic;
        factory->BubblePool = pools;
        factory->PlayerBubbles = queue;
        for (auto& pool : pools->ColorBubblePools)
            factory->Allpool.emplace_back(&pool->gameObject());
        factoryObject->SetActive(true);

        logic->gameScreen = screen;
        logic->gameScroll = scroll;
        logic->playerBubbles = queue;
        logic->bubbleFactory = factory;
        logic->fxPool = fx;
        harness.Frames(1);
    }
    ~RulesScene() { MessageCenter::ClearALLMessageListener(); }

    HeadlessAudioDevice& audio() { return *harness.engine().GetSystem<AudioSystem>().recording(); }
    std::size_t SoundsNamed(std::string_view name) { return audio().PlayedNamed(name).size(); }
    qy::GameState& state() { return logic->GameState(); }

    // Builds the board, hands it to the rules and starts play with `shots` shots left (one of
    // them loaded). Level 900 has no scripted bubble list.
    void Load(std::string_view text, std::vector<LevelGoal> goals = {}, int shots = 10,
              int number = 900) {
        board = TextBoard::Parse(text);
        LevelInfo& info = board.Info;
        info.Number = number;
        info.NumBubbles = shots;
        info.Goals = std::move(goals);
        for (int i = 0; i < 10; ++i)
            info.AvailableColors.push_back(static_cast<ColorBubbleType>(i));
        factory->PreLevelInitialize(info);

        level = std::make_unique<Level>(info.Rows, info.Columns);
        constexpr float kW = GameplayConstants::TileWidthMultiplier;
        constexpr float kH = GameplayConstants::TileHeightMultiplier;
        layout.TileWidth = kTile;
        layout.TileHeight = kTile;
        layout.TotalWidth = kTile * static_cast<float>(info.Columns) * kW;
        layout.TotalHeight = kTile * static_cast<float>(info.Rows) * kH;
        layout.BaseLineY = kTopRowY - layout.TotalHeight;
        positions.clear();
        for (int r = 0; r < info.Rows; ++r) {
            std::vector<Vector2> row;
            for (int c = 0; c < level->WidthOf(r); ++c)
                row.push_back(LevelUtils::CalculatePosition(layout, r, c));
            positions.push_back(std::move(row));
        }
        for (int r = 0; r < info.Rows; ++r) {
            const auto& cells = info.Tiles[static_cast<std::size_t>(r)].Tiles;
            for (int c = 0; c < level->WidthOf(r); ++c) {
                Bubble* b = factory->CreateBubble(cells[static_cast<std::size_t>(c)]);
                if (!b) continue;
                b->Row = r;
                b->Column = c;
                b->transform().SetPosition(
                    positions[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
                level->Tiles[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = b;
            }
        }
        leaves.clear();
        if (!board.Leaves.empty()) {
            for (std::size_t c = 0; c < board.Leaves.size(); ++c) {
                if (!board.Leaves[c] || c >= positions.front().size()) {
                    leaves.emplace_back(nullptr);
                    continue;
                }
                GameObject* leafObject = pools->LeafPool->GetObject();
                leafObject->transform().SetPosition(positions.front()[c] + Vector2{0.0f, 0.6f});
                leaves.emplace_back(leafObject->GetComponent<Leaf>());
            }
        }
        factory->PostLevelInitialize(*level);
        logic->SetGameInfo(*level, info, layout, positions, leaves);
        queue->NumBubblesLeft = shots;
        queue->loaded = shots > 0;
        logic->StartGame();
        harness.Frames(1);
    }

    // Replaces the running level's goals (the rules read them at every goal check).
    void levelInfoGoals(std::vector<LevelGoal> goals) { board.Info.Goals = std::move(goals); }

    std::string Board() const { return TextBoard::Print(*level); }

    Vector2 CellAt(int row, int column) const {
        return LevelUtils::CalculatePosition(layout, row, column);
    }

    // A colour bubble of the launcher.
    Bubble* Colour(ColorBubbleType type) {
        auto* b = pools->GetColorBubblePool(type)->GetObject()->GetComponent<Bubble>();
        b->GameLogic = logic;
        return b;
    }
    Bubble* Energy() {
        auto* b = pools->EnergyBubblePool->GetObject()->GetComponent<Bubble>();
        b->GameLogic = logic;
        return b;
    }
    Bubble* Fired(PurchasableBoosterBubbleType type) {
        auto* b = pools->GetPurchasableBoosterBubblePool(static_cast<std::int32_t>(type))
                      ->GetObject()
                      ->GetComponent<Bubble>();
        b->GameLogic = logic;
        return b;
    }

    // Lands `shot` in the free cell (row, column) as a flight that touched a board bubble next
    // to it would (the upper neighbours first), or as a top-row hit when the cell is in row 0
    // and `topHit` is set. Then runs `seconds` of frames, recording what leaves the grid.
    void Shoot(Bubble* shot, int row, int column, float seconds = 2.0f, bool topHit = false) {
        ASSERT_EQ(level->GetTile(row, column), nullptr) << "the target cell must be free";
        shot->transform().SetPosition(CellAt(row, column) + Vector2{0.0f, -0.05f});
        queue->LastShotBubble = shot;
        queue->LastShotDir = {0.0f, 1.0f};
        logic->CanShowLight = true;
        Bubble* touched = nullptr;
        if (!topHit)
            for (auto [r, c] : LevelUtils::NeighbourCells(row, column))
                if (Bubble* b = level->GetTile(r, c)) {
                    touched = b;
                    break;
                }
        Track();
        contactTime = Time::time();
        wonAt = lostAt = -1.0f;
        left.clear();
        if (touched) {
            logic->HandleMatches(*shot, *touched);
        } else {
            logic->HandleTopRowMatches(*shot);
        }
        // The shot is placed at once; from here on it is watched like the board.
        if (shot->gameObject().activeInHierarchy() &&
            level->GetTile(shot->Row, shot->Column) == shot)
            watched_.push_back({shot, MarkOf(shot->Row, shot->Column), shot->Row, shot->Column});
        Run(seconds);
    }

    // The queue as it stands after its last shot: nothing left, nothing loaded.
    void LastShot() {
        queue->NumBubblesLeft = 0;
        queue->loaded = false;
    }

    // Called after every frame of Run with the seconds since contact.
    std::function<void(float)> onFrame;

    // Runs frames, recording what leaves the grid and when the phase changes.
    void Run(float seconds) {
        const int frames = static_cast<int>(seconds / kDelta + 0.5f);
        for (int i = 0; i < frames; ++i) {
            harness.Frames(1);
            Observe();
            if (onFrame) onFrame(Now());
        }
    }

    float Now() const { return Time::time() - contactTime; }

    const Left* Find(int row, int column) const {
        for (const Left& l : left)
            if (l.row == row && l.column == column) return &l;
        return nullptr;
    }

  private:
    struct Watched {
        UseRef<Bubble> bubble;
        std::string mark;
        int row;
        int column;
    };
    std::vector<Watched> watched_;

    void Track() {
        watched_.clear();
        for (int r = 0; r < level->Rows; ++r)
            for (int c = 0; c < level->WidthOf(r); ++c)
                if (Bubble* b = level->GetTile(r, c)) watched_.push_back({b, MarkOf(r, c), r, c});
    }
    std::string MarkOf(int r, int c) const {
        Level one(1, level->Columns);
        one.Tiles[0][0] = level->GetTile(r, c);
        std::string printed = TextBoard::Print(one);
        return printed.substr(0, printed.find(' '));
    }
    void Observe() {
        const float now = Now();
        if (wonAt < 0 && logic->GameWon()) wonAt = now;
        if (lostAt < 0 && logic->GameLost()) lostAt = now;
        for (auto it = watched_.begin(); it != watched_.end();) {
            Bubble* b = it->bubble.get();
            const bool inGrid = b && b->gameObject().activeInHierarchy() &&
                                level->GetTile(it->row, it->column) == b;
            if (inGrid) {
                ++it;
                continue;
            }
            bool falls = false;
            if (b && b->gameObject().activeInHierarchy()) {
                auto* falling = b->GetComponent<Falling>();
                falls = falling != nullptr;
            }
            left.push_back({it->mark, it->row, it->column, now, falls,
                            state().ExplodedBubbles[ColorBubbleType::All]});
            it = watched_.erase(it);
        }
    }
};

}  // namespace qy::test
