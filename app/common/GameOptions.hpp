#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qy {

// The game's command line.
struct GameOptions {
    bool headless = false;
    std::optional<int> frames;              // run this many frames, then exit
    std::optional<std::uint32_t> seed;      // --seed N
    std::optional<std::string> dataDir;     // --data-dir DIR
    std::optional<std::string> contentDir;  // --content DIR
    std::string scene;                      // --scene NAME (empty: the start scene)
    int windowWidth = 540;                  // --window WxH
    int windowHeight = 960;
    std::string renderer = "auto";          // --renderer auto|accelerated|software
    bool perfOverlay = false;               // --perf-overlay (F3 in the window too)
    std::optional<std::string> screenshot;  // --screenshot FILE
    std::optional<std::string> fontFile;    // --font FILE
    std::optional<int> level;               // --level N: the level the game scene plays
    bool mute = false;                      // --mute: no sound device
    bool help = false;                      // --help
    std::optional<std::string> record;      // --record FILE: write the session's input there
    std::optional<std::string> replay;      // --replay FILE: play a recorded session back

    // Parses argv; on a bad command line returns nullopt and sets error.
    [[nodiscard]] static std::optional<GameOptions> Parse(const std::vector<std::string>& args,
                                                          std::string& error);
    static const char* Usage();
    // What the parser cannot know: that --content names a folder, that there is a data folder
    // at all, that --screenshot does not name one of the game's own files in dataDir. The
    // message for the first fault found.
    std::optional<std::string> CheckPaths(const std::filesystem::path& dataDir) const;
};

}  // namespace qy
