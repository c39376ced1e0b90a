/*
 * Times one pointer move of the aim against a full board that stands still. AimScene builds the
 * engine, a headless 1080 by 1920 backend, the colliders and a wired Shooter, then runs two frames
 * and puts the finger down, which leaves HandleTouchMove as the timed work. The setup order
 * matters: the engine comes first because the backend is built on it, and the Shooter's references
 * are filled in while its object is inactive. The benchmark argument indexes a table of three
 * angles, and the loop shifts the resulting screen point a little between moves.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/headless/HeadlessBackend.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/LayerMask.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "shooting/AimDots.hpp"
#include "shooting/ChangeRayColor.hpp"
#include "shooting/Shooter.hpp"
#include "shooting/ShootingScreen.hpp"

namespace {

using namespace qy;

constexpr int kColumns = 11;
constexpr int kRows = 14;
constexpr float kTile = 0.8f;
// The pitch is smaller than the tile: 0.8 * 0.91 = 0.728 across and 0.8 * 0.85 = 0.68 down.
// Circles of radius 0.38 are 0.76 wide, so neighbours in a row overlap by 0.032 and leave no gap
// between them.
constexpr float kDx = kTile * 0.91f;
constexpr float kDy = kTile * 0.85f;
constexpr float kBoardTop = 7.0f;

// A level controller that always lets the player shoot.
class OpenScreen : public Component, public ShootingScreen {
  public:
    bool CanPlayerShoot() const override { return true; }
    bool IsInputLocked() const override { return false; }
    // Empty on purpose of the fixed answers above: a lock request changes nothing, so
    // IsInputLocked stays false for the moves that follow.
    void LockInput() override {}
    void UnlockInput() override {}
    bool IsPopupOpen() const override { return false; }
    void CloseLevelCompletedAnimation() override {}
};

GameObject* Box(const std::string& name, Vector2 at, Vector2 size, const char* layer,
                const char* tag = nullptr) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    go->SetLayer(LayerMask::NameToLayer(layer));
    // Without a tag the object keeps its default one; the return strips pass a tag, the walls do
    // not.
    if (tag) go->SetTag(tag);
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetTrigger(true);
    return go;
}

// The returned object is bare and the sprite and AimDots sit on its child, so whoever places the
// segment moves the parent and the dots follow.
GameObject* Segment(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    GameObject* dots = GameObject::Create("Dots", &go->transform());
    dots->AddComponent<SpriteRenderer>()->SetSprite("aim_dot");
    dots->AddComponent<AimDots>();
    return go;
}

GameObject* Marker(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<SpriteRenderer>()->SetSprite("aim_end");
    return go;
}

// A full board (14 rows of 11 and 10 bubbles, 147 colliders), the launcher's bubble, the walls
// with their bounce strips and a wall above the board, and the aim line's pieces: what one
// pointer move of the aim ray-casts against and moves.
struct AimScene {
    // Declared before the backend, whose initializer dereferences it; members are destroyed in
    // reverse, so the backend also goes before the engine it refers to.
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    std::unique_ptr<HeadlessBackend> backend =
        std::make_unique<HeadlessBackend>(*engine, 1080, 1920);
    Shooter* shooter = nullptr;
    Camera* camera = nullptr;

    AimScene() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 8.0f;
        GameObject* screen = GameObject::Create("GameScreen");
        screen->AddComponent<OpenScreen>();
        int bubble = LayerMask::NameToLayer("Bubble");
        for (int row = 0; row < kRows; ++row) {
            // Even rows hold 11 cells from x = -3.64 to 3.64, odd rows 10 cells from -3.276 to
            // 3.276, so both are centred on 0. The last row, 13, lies at y = 7 - 13 * 0.68 =
            // -1.84.
            int cells = row % 2 == 0 ? kColumns : kColumns - 1;
            float x0 = -0.5f * kColumns * kDx + kDx * (row % 2 == 0 ? 0.5f : 1.0f);
            for (int c = 0; c < cells; ++c) {
                GameObject* b = GameObject::Create("RedBubble(Clone)");
                b->SetLayer(bubble);
                b->transform().SetPosition({x0 + c * kDx, kBoardTop - row * kDy});
                auto* col = b->AddComponent<CircleCollider2D>();
                col->SetRadius(0.38f);
                col->SetTrigger(true);
            }
        }
        GameObject* loaded = GameObject::Create("BlueBubble(Clone)");
        loaded->SetLayer(bubble);
        loaded->transform().SetPosition({0.0f, -6.0f});
        auto* col = loaded->AddComponent<CircleCollider2D>();
        col->SetRadius(0.38f);
        col->SetTrigger(true);
        Box("LeftWall", {-5.0f, 0.0f}, {1.0f, 40.0f}, "Wall");
        Box("RightWall", {5.0f, 0.0f}, {1.0f, 40.0f}, "Wall");
        // Each strip touches the inner face of its wall: the left wall spans x -5.5 to -4.5 and
        // the strip -4.5 to -4.1. The outermost bubbles reach 3.64 + 0.38 = 4.02, just short of
        // the strips.
        Box("LeftReturn", {-4.3f, 0.0f}, {0.4f, 40.0f}, "Return", "LeftReturn");
        Box("RightReturn", {4.3f, 0.0f}, {0.4f, 40.0f}, "Return", "RightReturn");
        Box("TopWall", {0.0f, 8.5f}, {20.0f, 1.0f}, "Wall");

        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* pivot = GameObject::Create("Launcher", &canvas->transform());
        RectTransform& rt = RectTransform::Of(*pivot);
        // 1920 pixels over a view 16 units high make 120 pixels a unit, so -720 corresponds to the
        // y of -6 used for the loaded bubble and the holder.
        rt.anchoredPosition = {0.0f, -720.0f};

        GameObject* holder = GameObject::Create("Shooter");
        // Kept inactive until the fields below are set, so the Shooter first becomes active with
        // its references in place.
        holder->SetActive(false);
        holder->transform().SetPosition({0.0f, -6.0f});
        shooter = holder->AddComponent<Shooter>();
        shooter->GameScreen = screen;
        shooter->PrimaryBubblePivot = &rt;
        GameObject* ray0 = Segment("ShootRay");
        ray0->transform().SetParent(&holder->transform(), false);
        shooter->ShootRay = ray0;
        shooter->ReturnRay1 = Segment("ReturnRay1");
        shooter->ReturnRay2 = Segment("ReturnRay2");
        shooter->ReturnRayPoint1 = Marker("ReturnRayPoint1");
        shooter->ReturnRayPoint2 = Marker("ReturnRayPoint2");
        shooter->BobOrWallPoint = Marker("BobOrWallPoint");
        GameObject* colour = GameObject::Create("RayColour");
        colour->AddComponent<ChangeRayColor>();
        shooter->ChangeColorObj = colour;
        holder->SetActive(true);
        backend->RunFrames(2, 1.0f / 60.0f);
        shooter->HandleTouchDown();
    }
};

// One pointer move of the aim: the band test, one to three all-hits ray casts through a full
// board, and the segments, markers and their fades moved into place. The argument picks the
// path: 0 straight into the board, 1 off one wall, 2 off both walls.
void BM_AimPointerMove(benchmark::State& state) {
    AimScene scene;
    const float angles[] = {80.0f, 58.0f, 29.0f};
    Vector2 point = scene.shooter->ScreenPointForAngle(angles[state.range(0)]);
    Vector2 jiggle{1.0f, 0.0f};
    int n = 0;
    for (auto _ : state) {
        // n & 3 cycles through offsets 0, 1, 2, 3, so two moves in a row never pass the same point
        // while the aim stays on nearly the same path.
        scene.shooter->HandleTouchMove(point + jiggle * static_cast<float>(n & 3));
        if (++n % 256 == 0) {
            // Let the engine retire the fades the moves started, as frames would.
            state.PauseTiming();
            scene.backend->RunFrames(1, 1.0f / 60.0f);
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(scene.shooter->hitDetected());
}
BENCHMARK(BM_AimPointerMove)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
