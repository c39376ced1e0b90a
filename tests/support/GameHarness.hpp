#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/headless/HeadlessBackend.hpp"
#include "platform/input/InputState.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/sdk/ScriptedAdNetwork.hpp"
#include "platform/sdk/ScriptedAnalyticsSdk.hpp"
#include "platform/sdk/ScriptedAttributionSdk.hpp"
#include "platform/sdk/ScriptedReviewBridge.hpp"

namespace qy::test {

// Boots the engine headless for a test: a temporary data folder, a seeded random generator,
// a fixed frame delta, scripted outside services (ads, analytics, attribution, store review:
// nothing reaches a file or a network unless a test installs it), and helpers that act like a
// player (press, drag, release, tap).
class GameHarness {
  public:
    struct Options {
        float frameDelta = 1.0f / 60.0f;
        std::uint32_t seed = 12345;
        int screenWidth = HeadlessBackend::kDefaultWidth;
        int screenHeight = HeadlessBackend::kDefaultHeight;
    };

    GameHarness();
    explicit GameHarness(Options options);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    Engine& engine() { return *engine_; }
    HeadlessBackend& backend() { return *backend_; }
    float frameDelta() const { return options_.frameDelta; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // The scripted SDKs installed in this engine's SdkRegistry. A test that installs another
    // implementation of a kind must not ask for the scripted one afterwards (it throws).
    ScriptedAdNetwork& ads();
    ScriptedAnalyticsSdk& analytics();
    ScriptedAttributionSdk& attribution();
    ScriptedReviewBridge& review();
    // True while the scripted analytics SDK is the installed one.
    bool HasScriptedAnalytics();

    // Registers the game's scenes and loads one now.
    void BootScene(const std::string& name);

    void Frames(int count);
    void RunFor(float seconds);

    // Pointer actions in screen pixels; each takes effect in the next frame.
    void Press(Vector2 screen);
    void DragTo(Vector2 screen, int steps = 5);
    void Release();
    // Presses and releases over an active object found by name: the middle of its rectangle
    // for interface objects, else its position seen through the main camera. False when
    // there is no such object (or, for a world object, no camera).
    bool TapObject(std::string_view name);
    Vector2 ScreenPointOf(std::string_view name) const;

    // Keys; each takes effect in the next frame (TapKey plays that frame and the release's).
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void TapKey(KeyCode key);

    // Aiming through the scene's shooter (the object named "Shooter"), as a player would:
    // the screen point that aims at an angle from the horizontal (degrees), and one whose aim
    // settles the shot in a board cell (nothing when no aim gets there, or no shooter).
    std::optional<Vector2> AimPointForAngle(float degrees) const;
    std::optional<Vector2> AimPointForCell(int row, int column);
    // A whole shot: press just above the launcher, drag to the point, release. False when
    // the scene has no shooter.
    bool ShootAt(Vector2 screen, int steps = 4);

    static bool LogContains(std::string_view fragment);

  private:
    Options options_;
    std::filesystem::path dataDir_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<HeadlessBackend> backend_;
    Vector2 pointer_;
};

}  // namespace qy::test
