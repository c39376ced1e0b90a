#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/tool/Commands.hpp"
#include "level/content/FileUtils.hpp"
#include "level/pools/ListShuffle.hpp"
#include "meta/MapScenes.hpp"
#include "platform/audio/ClipBaker.hpp"
#include "platform/content/Resources.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/math/Random.hpp"
#include "platform/sdk/ScriptedAdNetwork.hpp"
#include "platform/sdk/SdkRegistry.hpp"
#include "platform/sdl/ContactSheet.hpp"
#include "platform/sdl/SdlBackend.hpp"
#include "platform/store/DataDir.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "services/PrefKeys.hpp"

namespace qy::tool {
namespace {

namespace fs = std::filesystem;

// The phone-shaped window the game opens by default.
constexpr int kWidth = 540;
constexpr int kHeight = 960;
// With reduced motion the camera rests on the board from the start and the goals popup opens
// after half a second; the picture is taken just before it.
constexpr int kFrames = 24;

int Fail(const std::string& message) {
    std::fprintf(stderr, "quillamy-tool levels render: %s\n", message.c_str());
    return 1;
}

// A throw-away player: its own data folder, so rendering never touches a real player's
// progress, with the camera intro cut short.
class ScratchPlayer {
  public:
    bool Open(std::string& error) {
        std::string pattern = (fs::temp_directory_path() / "quillamy-render-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            error = "cannot make a scratch data folder in " + fs::temp_directory_path().string();
            return false;
        }
        dir_ = pattern;
        DataDir::Set(dir_);
        if (!PlayerPrefs::Open(dir_)) {
            error = "cannot open a preference store in " + dir_.string();
            return false;
        }
        PlayerPrefs::SetInt(PrefKeys::ReducedMotion.Name, 1);
        return true;
    }
    ~ScratchPlayer() {
        PlayerPrefs::Close();
        DataDir::Reset();
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }

  private:
    fs::path dir_;
};

}  // namespace

// levels render N --out FILE.png | levels render --all --out DIR: the board of a level as the
// game shows it when the level starts, drawn in software without a display.
int RunLevelsRender(const std::vector<std::string>& operands, const std::string& out, bool all,
                    std::uint32_t seed) {
    if (out.empty()) return Fail("--out is needed");
    std::vector<int> levels;
    if (all) {
        if (!operands.empty()) return Fail("--all takes no level number");
        for (int n = 1; FileUtils::FileExists(FileUtils::LevelKey(n)); ++n) levels.push_back(n);
        if (levels.empty()) return Fail("no levels in " + Resources::ContentRoot().string());
        std::error_code ec;
        fs::create_directories(out, ec);
        if (!fs::is_directory(out, ec)) return Fail("cannot make the folder " + out);
    } else {
        if (operands.size() != 1) return Fail("render takes one level number, or --all");
        const std::string& n = operands[0];
        if (n.empty() || n.size() > 6 || n.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(n) < 1)
            return Fail("not a level number: " + n);
        levels.push_back(std::stoi(n));
        if (!FileUtils::FileExists(FileUtils::LevelKey(levels[0])))
            return Fail("no level " + n + " in " + Resources::ContentRoot().string());
    }

    // The game's own log lines (analytics, start-up) would bury the list of files written.
    Debug::SetEchoToStderr(false);
    std::string error;
    ScratchPlayer player;
    if (!player.Open(error)) return Fail(error);
    Engine engine;
    SdlBackend::Options options;
    options.width = kWidth;
    options.height = kHeight;
    options.renderer = SdlBackend::Renderer::Software;
    options.offscreen = true;
    options.vsync = false;
    // A board picture has no banner strip under it: this network serves nothing by itself.
    engine.GetSystem<SdkRegistry>().InstallAds<ScriptedAdNetwork>();
    SdlBackend backend(engine, options);
    if (!backend.ok()) return Fail("cannot draw: " + backend.error());
    backend.OpenAudio(true);
    // A picture has no sound: the game's clips are made silent, not synthesised.
    ClipBaker::SetSilent(true);
    MapScenes::RegisterAll(engine);

    const auto started = std::chrono::steady_clock::now();
    std::vector<ContactSheet::Item> sheet;
    const float dt = 1.0f / static_cast<float>(engine.targetFrameRate());
    for (int n : levels) {
        // The same seed for every level: boards of random slots come out the same each run.
        Random::InitState(seed);
        ListShuffle::Seed(seed);
        PlayerPrefs::SetInt(PrefKeys::LastSelectedLevel.Name, n);
        engine.LoadScene(MapScenes::kGame);
        engine.FlushSceneLoad();
        backend.RunFrames(kFrames, dt);
        const std::string file =
            all ? (fs::path(out) / (std::to_string(n) + ".png")).string() : out;
        if (!backend.SaveScreenshot(file)) return Fail("cannot write " + file);
        std::printf("%s\n", file.c_str());
        sheet.push_back({file, std::to_string(n)});
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (all) {
        const std::string contact = (fs::path(out) / "contact.png").string();
        if (!ContactSheet::Write(sheet, ContactSheet::Layout{}, backend.fontFile(), contact, error))
            return Fail(error);
        std::printf("%s\n", contact.c_str());
    }
    std::printf("rendered %zu level%s (%dx%d) in %.2f s\n", levels.size(),
                levels.size() == 1 ? "" : "s", kWidth, kHeight, seconds);
    engine.NotifyQuit();
    return 0;
}

}  // namespace qy::tool
