#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/common/GameOptions.hpp"
#include "platform/input/InputRecording.hpp"

namespace qy {

class Engine;

// The game's side of --record and --replay: what a recording must hold for the session to
// replay the same (seed, level, scene, the player's stored values) and putting it back.
class SessionRecording {
  public:
    // --record: a session needs a known seed; one is drawn when none was given.
    static void PrepareRecord(GameOptions& options);
    // After GameBoot::Prepare: the header of the recording about to start.
    static InputRecording Header(const GameOptions& options, int screenWidth, int screenHeight,
                                 double step);

    // --replay: reads the file and takes the session's seed, level and scene into the
    // options. Nothing, with the reason, when the file is refused.
    static std::optional<InputRecording> PrepareReplay(GameOptions& options, std::string& error);
    // After GameBoot::Prepare: the player's stored values as they were when the session began.
    static void RestorePrefs(const InputRecording& recording);

    static std::vector<InputRecording::Pref> SnapshotPrefs();

    // Where a session ended, for comparing two runs of one recording (a window replay and a
    // headless one): the level's score, shots left and board as text rows while the game
    // scene is up; empty on any other scene.
    static std::string EndState(Engine& engine);
};

}  // namespace qy
