#pragma once

// The full board both the rules benchmark and the level benchmark shoot at, with the roles
// above the rules doing nothing. Each benchmark is its own program, so this stays a header.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "level/board/Level.hpp"
#include "level/board/LevelInfo.hpp"
#include "level/board/LevelUtils.hpp"
#include "level/bubbles/ColorBubble.hpp"
#include "level/pools/BubbleFactory.hpp"
#include "level/pools/BubblePool.hpp"
#include "level/pools/FxPool.hpp"
#include "level/pools/ObjectPool.hpp"
#include "platform/content/Instantiate.hpp"
#include "platform/content/Resources.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "rules/GameLogic.hpp"
#include "screens/GameComponents.hpp"

namespace qy::bench {

// The level controller and the queue as the rules see them, doing nothing on their own.
class QuietScreen : public Component, public RulesScreen {
  public:
    bool IsInputLocked() const override { return false; }
    void LockInput() override {}
    void UnlockInput() override {}
    void MoveNeighbours(Bubble&, int, float) override {}
    void ShakeBubble(Bubble&, Vector2, float, std::function<void()> onDone) override {
        if (onDone) onDone();
    }
    void OnGameContinued() override {}
    void OnGameRestarted() override {}
    void InitializeLevel() override {}
    void OpenLevelCompletedAnimation() override {}
    void OpenWinPopupAsync() override {}
    void OpenOutOfBubblesPopupAsync() override {}
};

class QuietQueue : public PlayerQueue {
  public:
    bool HasBubblesLeftToShoot() const override { return true; }
    void OnGameEnded() override {}
    void OnGameContinued(int) override {}
    void PlayEndOfGameSequence() override {}
    void ShowStopBubble(Vector2) override {}
    void OnSpecialBubbleShot() override {}
};

// 299 bubbles on 29 rows of 11, built by the factory from the shipped templates. Rows 0-18:
// 200 anchor bubbles in four colours that never meet red. Rows 19-22: the red band, one cell
// of row 22 left for the shot. Below: 60 more that hang only from the band, so the shot
// bursts 40 and drops 60.
struct RedBandBoard {
    static constexpr int kColumns = 11;
    static constexpr int kRows = 29;
    static constexpr float kTile = 0.8f;
    static constexpr int kShotRow = 22;
    static constexpr int kShotColumn = 4;
    static constexpr int kAnchor = 200;
    static constexpr int kBubbles = 299;

    GameLogic* logic = nullptr;
    QuietQueue* queue = nullptr;
    BubblePool* pools = nullptr;
    BubbleFactory* factory = nullptr;
    FxPool* fx = nullptr;
    std::unique_ptr<Level> level;
    LevelInfo info;
    int bubbles = 0;

    // Builds the rules' objects in the current engine: a camera of half-height `cameraSize`,
    // the board to hang with its top at `top`.
    RedBandBoard(float cameraSize, float top) {
        GameComponents::RegisterAll();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->orthographicSize = cameraSize;
        pools =
            Instantiate(Resources::LoadTemplate("Prefabs/BubblePool"))->GetComponent<BubblePool>();
        fx = Instantiate(Resources::LoadTemplate("Prefabs/FxPool"))->GetComponent<FxPool>();
        auto* screen = GameObject::Create("GameScreen")->AddComponent<QuietScreen>();
        logic = GameObject::Create("GameLogic")->AddComponent<GameLogic>();
        queue = GameObject::Create("PlayerBubbles")->AddComponent<QuietQueue>();
        GameObject* host = GameObject::Create("BubbleFactory");
        host->SetActive(false);
        factory = host->AddComponent<BubbleFactory>();
        factory->BubblePool = pools;
        factory->GameLogic = logic;
        factory->PlayerBubbles = queue;
        host->SetActive(true);
        logic->gameScreen = screen;
        logic->playerBubbles = queue;
        logic->bubbleFactory = factory;
        logic->fxPool = fx;
        layout_.TileWidth = kTile;
        layout_.TileHeight = kTile;
        layout_.TotalWidth = kTile * kColumns * 0.91f;
        layout_.TotalHeight = kTile * kRows * 0.85f;
        layout_.BaseLineY = top - layout_.TotalHeight;
    }

    // Lays the bubbles and starts the game; the caller may hand the rules more collaborators
    // before.
    void Start() {
        info.Number = 900;
        info.Rows = kRows;
        info.Columns = kColumns;
        info.NumBubbles = 5;
        info.Goals = {CollectBubblesGoal{ColorBubbleType::Red, 1000}};
        level = std::make_unique<Level>(kRows, kColumns);
        std::vector<std::vector<Vector2>> positions(kRows);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < level->WidthOf(r); ++c) {
                Vector2 at = LevelUtils::CalculatePosition(layout_, r, c);
                positions[static_cast<std::size_t>(r)].push_back(at);
                if ((r == kShotRow && c == kShotColumn) || bubbles >= kBubbles) continue;
                Bubble* b = factory->CreateBubble(
                    TileInfo{BubbleTileInfo{ColourAt(r, c), CoverType::None}});
                ++bubbles;
                b->Row = r;
                b->Column = c;
                b->transform().SetPosition(at);
                level->Tiles[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = b;
            }
        logic->SetGameInfo(*level, info, layout_, positions, {});
        logic->StartGame();
    }

    // A level that has been played for a while has its effect pools filled; a first shot that
    // bursts 100 bubbles would otherwise price the pools making their copies.
    void FillEffectPools() {
        for (ObjectPool* pool : fx->AllPools()) {
            std::vector<GameObject*> taken;
            for (int i = 0; i < 110; ++i) taken.push_back(pool->GetObject());
            for (GameObject* object : taken) pool->ReturnObject(object);
        }
    }

    // A red shot lands in the band's gap, touching its left neighbour.
    void Shoot() {
        auto* shot = pools->GetColorBubblePool(ColorBubbleType::Red)
                         ->GetObject()
                         ->GetComponent<ColorBubble>();
        shot->GameLogic = logic;
        shot->transform().SetPosition(
            LevelUtils::CalculatePosition(logic->layout, kShotRow, kShotColumn));
        queue->LastShotBubble = shot;
        logic->HandleMatches(*shot, *level->GetTile(kShotRow, kShotColumn - 1));
    }

    int OnBoard() const {
        int n = 0;
        for (const auto& row : level->Tiles)
            for (const Bubble* b : row) n += b ? 1 : 0;
        return n;
    }

  private:
    static ColorBubbleType ColourAt(int row, int column) {
        if (row >= 19 && row <= 22 && !(row == 22 && column >= 9)) return ColorBubbleType::Red;
        return static_cast<ColorBubbleType>((row + 2 * column) % 4);  // Black, Blue, Brown, Green
    }

    ScreenLayoutInfo layout_;
};

}  // namespace qy::bench
