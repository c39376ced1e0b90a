#pragma once

#include "app/common/GameOptions.hpp"

namespace qy {

class Engine;

// Everything a run needs before its first frame, shared by the window and headless modes:
// content folder, data folder, log file, preference store, random seed and scenes.
class GameBoot {
  public:
    static void Prepare(const GameOptions& options);
    static void StartScenes(Engine& engine, const GameOptions& options);
    // Closes the store (folding its write-ahead log back into the file) and the log.
    static void Shutdown();
};

}  // namespace qy
