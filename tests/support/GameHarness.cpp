/*
 * Runs the engine without a window for one test, with fixed seeds, a data folder of its own and
 * scripted SDKs. The constructor resets the state that outlives an engine, then creates the engine
 * and the backend that feeds it. Press, DragTo and Release send pointer events and run frames
 * between them, so the game sees each event in turn; ShootAt and TapObject are built from these.
 * The destructor takes things down in the opposite direction and deletes the folder.
 */
#include "tests/support/GameHarness.hpp"

#include <gtest/gtest.h>
#include <unistd.h>
#include <atomic>
#include <stdexcept>

#include "level/pools/ListShuffle.hpp"
#include "meta/MapScenes.hpp"
#include "meta/MetaComponents.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/math/Random.hpp"
#include "platform/render/Camera.hpp"
#include "platform/sdk/SdkRegistry.hpp"
#include "platform/store/DataDir.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/ui/RectTransform.hpp"
#include "screens/GameComponents.hpp"
#include "screens/SceneCatalog.hpp"
#include "services/CtrlADsState.hpp"
#include "shooting/Shooter.hpp"

namespace qy::test {
namespace {

// The process id keeps test programs running side by side apart, and the counter separates
// harnesses within one process: process 4321 gets quillamy-test-4321-0, then -1. An old folder may
// remain from an earlier process with the same id, so it is emptied first.
std::filesystem::path MakeTempDir() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("quillamy-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options options) : options_(options), dataDir_(MakeTempDir()) {
    Debug::SetEchoToStderr(false);
    // The record is static, so without this LogContains could match lines from an earlier test.
    Debug::ClearRecord();
    Random::InitState(options_.seed);
    ListShuffle::Seed(options_.seed);
    DataDir::Set(dataDir_);
    // A store that fell back to memory would let a test pass that loses progress on disk.
    if (!PlayerPrefs::Open(dataDir_))
        ADD_FAILURE() << "the test store in " << dataDir_
                      << " did not open: " << PlayerPrefs::Problem();
    MetaComponents::RegisterAll();
    CtrlADsState::Instance().Reset();
    engine_ = std::make_unique<Engine>();
    backend_ =
        std::make_unique<HeadlessBackend>(*engine_, options_.screenWidth, options_.screenHeight);
    // The screen centre, from which a DragTo without an earlier Press sets out.
    pointer_ = {options_.screenWidth * 0.5f, options_.screenHeight * 0.5f};
    auto& sdks = engine_->GetSystem<SdkRegistry>();
    sdks.InstallAds<ScriptedAdNetwork>();
    sdks.InstallAnalytics<ScriptedAnalyticsSdk>();
    sdks.InstallAttribution<ScriptedAttributionSdk>();
    sdks.InstallReview<ScriptedReviewBridge>();
}

namespace {

// The pointer form of dynamic_cast yields null on a mismatch, which lets the error name the SDK
// that was replaced.
template <class Scripted, class Base>
Scripted& AsScripted(Base& installed, const char* kind) {
    if (auto* s = dynamic_cast<Scripted*>(&installed)) return *s;
    throw std::logic_error(std::string("the test replaced the scripted ") + kind);
}

}  // namespace

ScriptedAdNetwork& GameHarness::ads() {
    return AsScripted<ScriptedAdNetwork>(engine_->GetSystem<SdkRegistry>().ads(), "ad network");
}
ScriptedAnalyticsSdk& GameHarness::analytics() {
    return AsScripted<ScriptedAnalyticsSdk>(engine_->GetSystem<SdkRegistry>().analytics(),
                                            "analytics SDK");
}
ScriptedAttributionSdk& GameHarness::attribution() {
    return AsScripted<ScriptedAttributionSdk>(engine_->GetSystem<SdkRegistry>().attribution(),
                                              "attribution SDK");
}
ScriptedReviewBridge& GameHarness::review() {
    return AsScripted<ScriptedReviewBridge>(engine_->GetSystem<SdkRegistry>().review(),
                                            "review bridge");
}
// Asks without throwing, unlike analytics().
bool GameHarness::HasScriptedAnalytics() {
    return dynamic_cast<ScriptedAnalyticsSdk*>(&engine_->GetSystem<SdkRegistry>().analytics());
}

GameHarness::~GameHarness() {
    // The backend was built on a reference to the engine, so it goes first. The store is closed
    // before its folder is removed, and the error_code form keeps a failed removal from throwing
    // out of the destructor.
    backend_.reset();
    engine_.reset();
    PlayerPrefs::Close();
    DataDir::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

void GameHarness::BootScene(const std::string& name) {
    MapScenes::RegisterAll(*engine_);
    engine_->LoadScene(name);
    // Completes the load here, so the caller need not run a frame for it.
    engine_->FlushSceneLoad();
}

void GameHarness::Frames(int count) {
    backend_->RunFrames(count, options_.frameDelta);
}
void GameHarness::RunFor(float seconds) {
    backend_->RunFor(seconds, options_.frameDelta);
}

void GameHarness::Press(Vector2 screen) {
    pointer_ = screen;
    backend_->PointerDown(screen);
    Frames(1);
}

void GameHarness::DragTo(Vector2 screen, int steps) {
    // Copied because pointer_ changes in the loop. From y = 400 to 700 in 3 steps, the moves go to
    // 500, 600 and 700, with a frame after each. With steps at 0 nothing is sent.
    Vector2 from = pointer_;
    for (int i = 1; i <= steps; ++i) {
        pointer_ = Vector2::Lerp(from, screen, static_cast<float>(i) / static_cast<float>(steps));
        backend_->PointerMove(pointer_);
        Frames(1);
    }
}

void GameHarness::Release() {
    backend_->PointerUp(pointer_);
    Frames(1);
}

// Returns {-1, -1} when the object or the camera is missing. TapObject tests only for a negative
// x, so it also refuses an object left of the screen.
Vector2 GameHarness::ScreenPointOf(std::string_view name) const {
    GameObject* obj = engine_->Find(name);
    if (!obj) return {-1.0f, -1.0f};
    // Interface objects are placed by their rectangle, world objects by the main camera.
    if (auto* rect = obj->GetComponent<RectTransform>()) return rect->screenRect().center();
    Camera* cam = Camera::main();
    if (!cam) return {-1.0f, -1.0f};
    return cam->WorldToScreenPoint(obj->transform().position());
}

bool GameHarness::TapObject(std::string_view name) {
    Vector2 at = ScreenPointOf(name);
    if (at.x < 0.0f) return false;
    Press(at);
    Release();
    return true;
}

// Only queues the key; the caller must run a frame before the game can react. TapKey runs one with
// the key down and one after it is up.
void GameHarness::KeyDown(KeyCode key) {
    engine_->input().PushKey(key, true);
}

void GameHarness::KeyUp(KeyCode key) {
    engine_->input().PushKey(key, false);
}

void GameHarness::TapKey(KeyCode key) {
    KeyDown(key);
    Frames(1);
    KeyUp(key);
    Frames(1);
}

namespace {

// Looked up anew on each call, so no pointer is kept across a scene load.
Shooter* SceneShooter(Engine& engine) {
    GameObject* object = engine.Find("Shooter");
    return object ? object->GetComponent<Shooter>() : nullptr;
}

}  // namespace

std::optional<Vector2> GameHarness::AimPointForAngle(float degrees) const {
    Shooter* shooter = SceneShooter(*engine_);
    if (!shooter) return std::nullopt;
    return shooter->ScreenPointForAngle(degrees);
}

std::optional<Vector2> GameHarness::AimPointForCell(int row, int column) {
    Shooter* shooter = SceneShooter(*engine_);
    if (!shooter) return std::nullopt;
    return shooter->ScreenPointForCell(row, column);
}

bool GameHarness::ShootAt(Vector2 screen, int steps) {
    Shooter* shooter = SceneShooter(*engine_);
    Camera* camera = Camera::main();
    if (!shooter || !camera) return false;
    // A world unit above the launcher: above the height an aim must start from, and clear
    // of the launcher's bubble, whose press would be a tap on the queue.
    Vector2 start =
        camera->WorldToScreenPoint(shooter->transform().position() + Vector2{0.0f, 1.0f});
    Press(start);
    DragTo(screen, steps);
    Release();
    // True means the gesture was sent, in steps + 2 frames, not that a bubble flew: locked input
    // does not change the result.
    return true;
}

bool GameHarness::LogContains(std::string_view fragment) {
    return Debug::Contains(fragment);
}

}  // namespace qy::test
