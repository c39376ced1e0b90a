#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/common/GameOptions.hpp"
#include "platform/input/InputRecording.hpp"

namespace qy {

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
};

}  // namespace qy
