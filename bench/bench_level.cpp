// The busiest frame of a level beside the floor of drawing a board at all.
//
// BM_BareSdlCircles is a plain SDL2 program's frame: clear a 540x960 window and draw 250
// filled circles (24-triangle fans, one SDL_RenderGeometry call each) with the software
// renderer, then present. BM_BusiestFrame is one frame of the game scene in the same kind of
// window while a shot's 40-bubble ripple bursts, 60 bubbles fall, score texts float and stars
// fly to the energy orb. Both run in the same process, one after the other, so the two figures
// come from the same machine state. Run under Xvfb (or any display); without one SDL's dummy
// video driver is used and the window is never shown.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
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
#include "platform/loop/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/sdl/BareCircles.hpp"
#include "platform/sdl/SdlBackend.hpp"
#include "rules/GameLogic.hpp"
#include "rules/widgets/GameUi.hpp"
#include "screens/GameComponents.hpp"
#include "shooting/StarEnergy.hpp"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
void BM_BareSdlCircles(benchmark::State& state) {
    qy::BareCircles bare(kWidth, kHeight, static_cast<int>(state.range(0)));
    if (!bare.ok()) {
        state.SkipWithError(bare.error().c_str());
        return;
    }
    for (auto _ : state) bare.DrawFrame();
}

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

using namespace qy;

// The level controller and the queue as the rules see them, doing nothing on their own: the
// frame priced is the rules' ripple and fall with everything they set moving.
class BenchScreen : public Component, public RulesScreen {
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

class BenchQueue : public PlayerQueue {
  public:
    bool HasBubblesLeftToShoot() const override { return true; }
    void OnGameEnded() override {}
    void OnGameContinued(int) override {}
    void PlayEndOfGameSequence() override {}
    void ShowStopBubble(Vector2) override {}
    void OnSpecialBubbleShot() override {}
};

// 300 bubbles on 29 rows of 11: a red band on rows 19-22 (40 bubbles with the shot) holds
// the 60 bubbles below it; the 200 above never meet red. The camera shows the whole board.
struct BusyBoard {
    static constexpr int kColumns = 11;
    static constexpr int kRows = 29;
    static constexpr float kTile = 0.8f;
    static constexpr int kShotRow = 22;
    static constexpr int kShotColumn = 4;

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    std::unique_ptr<SdlBackend> backend;
    GameLogic* logic = nullptr;
    BenchQueue* queue = nullptr;
    BubblePool* pools = nullptr;
    std::unique_ptr<qy::Level> level;
    LevelInfo info;

    BusyBoard() {
        GameComponents::RegisterAll();
        SdlBackend::Options options;
        options.renderer = SdlBackend::Renderer::Software;
        options.vsync = false;
        options.offscreen = std::getenv("DISPLAY") == nullptr;
        backend = std::make_unique<SdlBackend>(*engine, options);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->orthographicSize = 12.5f;
        pools =
            Instantiate(Resources::LoadTemplate("Prefabs/BubblePool"))->GetComponent<BubblePool>();
        auto* fx = Instantiate(Resources::LoadTemplate("Prefabs/FxPool"))->GetComponent<FxPool>();
        auto* screen = GameObject::Create("GameScreen")->AddComponent<BenchScreen>();
        logic = GameObject::Create("GameLogic")->AddComponent<GameLogic>();
        queue = GameObject::Create("PlayerBubbles")->AddComponent<BenchQueue>();
        GameObject* host = GameObject::Create("BubbleFactory");
        host->SetActive(false);
        auto* factory = host->AddComponent<BubbleFactory>();
        factory->BubblePool = pools;
        factory->GameLogic = logic;
        factory->PlayerBubbles = queue;
        host->SetActive(true);
        auto* texts = GameObject::Create("ScoreTextPool")->AddComponent<ObjectPool>();
        texts->SetTemplateKey("Prefabs/ScoreText");
        // Stars fly from every falling bubble to the orb's place at the bottom right.
        GameObject* starHost = GameObject::Create("StarEnergy");
        starHost->SetActive(false);
        auto* starPool = starHost->AddComponent<ObjectPool>();
        starPool->SetTemplateKey("Prefabs/StarFlight");
        auto* stars = starHost->AddComponent<StarEnergy>();
        stars->Stars = starPool;
        stars->targetV3 = {5.0f, -11.0f};
        starHost->SetActive(true);
        logic->gameScreen = screen;
        logic->playerBubbles = queue;
        logic->bubbleFactory = factory;
        logic->fxPool = fx;
        logic->scoreTextPool = texts;

        info.Number = 900;
        info.Rows = kRows;
        info.Columns = kColumns;
        info.NumBubbles = 5;
        info.Goals = {CollectBubblesGoal{ColorBubbleType::Red, 1000}};
        level = std::make_unique<qy::Level>(kRows, kColumns);
        ScreenLayoutInfo layout;
        layout.TileWidth = kTile;
        layout.TileHeight = kTile;
        layout.TotalWidth = kTile * kColumns * 0.91f;
        layout.TotalHeight = kTile * kRows * 0.85f;
        layout.BaseLineY = 11.5f - layout.TotalHeight;
        int made = 0;
        std::vector<std::vector<Vector2>> positions(kRows);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < level->WidthOf(r); ++c) {
                Vector2 at = LevelUtils::CalculatePosition(layout, r, c);
                positions[static_cast<std::size_t>(r)].push_back(at);
                if ((r == kShotRow && c == kShotColumn) || made >= 299) continue;
                bool red = r >= 19 && r <= 22 && !(r == 22 && c >= 9);
                auto colour =
                    red ? ColorBubbleType::Red : static_cast<ColorBubbleType>((r + 2 * c) % 4);
                Bubble* b =
                    factory->CreateBubble(TileInfo{BubbleTileInfo{colour, CoverType::None}});
                ++made;
                b->Row = r;
                b->Column = c;
                b->transform().SetPosition(at);
                level->Tiles[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = b;
            }
        logic->SetGameInfo(*level, info, layout, positions, {});
        logic->StartGame();
        // A level under way has its effect pools filled.
        for (ObjectPool* pool : fx->AllPools()) {
            std::vector<GameObject*> taken;
            for (int i = 0; i < 110; ++i) taken.push_back(pool->GetObject());
            for (GameObject* object : taken) pool->ReturnObject(object);
        }
        backend->RunFrames(3, 1.0f / 60.0f);
    }

    // Fires the shot and returns the CPU seconds of the dearest frame of the next 2.5 s.
    double BusiestFrame() {
        auto* shot = pools->GetColorBubblePool(ColorBubbleType::Red)
                         ->GetObject()
                         ->GetComponent<ColorBubble>();
        shot->GameLogic = logic;
        shot->transform().SetPosition(
            LevelUtils::CalculatePosition(logic->layout, kShotRow, kShotColumn));
        queue->LastShotBubble = shot;
        logic->HandleMatches(*shot, *level->GetTile(kShotRow, kShotColumn - 1));
        double dearest = 0.0;
        for (int i = 0; i < 150; ++i) {
            double before = CpuSeconds();
            backend->RunFrames(1, 1.0f / 60.0f);
            dearest = std::max(dearest, CpuSeconds() - before);
        }
        return dearest;
    }
};

void BM_BusiestFrame(benchmark::State& state) {
    qy::BareCircles::UseDummyVideoWithoutDisplay();
    for (auto _ : state) {
        state.PauseTiming();
        auto board = std::make_unique<BusyBoard>();
        state.ResumeTiming();
        state.SetIterationTime(board->BusiestFrame());
        state.PauseTiming();
        board.reset();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_BusiestFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSdlCircles)
    ->Arg(250)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
