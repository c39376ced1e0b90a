#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "meta/MapProgress.hpp"
#include "meta/MapScenes.hpp"
#include "platform/content/Resources.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/headless/HeadlessBackend.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/store/DataDir.hpp"
#include "platform/store/PlayerPrefs.hpp"

namespace {

namespace fs = std::filesystem;

// The shipped content with `count` playable levels (copies of level 1), as a full map has.
struct MapContent {
    fs::path root;
    fs::path original = qy::Resources::ContentRoot();
    explicit MapContent(int count) {
        root = fs::temp_directory_path() / ("quillamy-bench-map-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "Levels");
        fs::create_directories(root / "Json");
        for (const auto& e : fs::directory_iterator(original)) {
            auto name = e.path().filename().string();
            if (name != "Levels" && name != "Json")
                fs::create_directory_symlink(e.path(), root / name);
        }
        std::ifstream levelIn(original / "Levels" / "1.json");
        auto level = nlohmann::json::parse(levelIn);
        std::ifstream listIn(original / "Json" / "BubbleList.json");
        auto list = nlohmann::json::parse(listIn);
        auto first = list["BubbleList"][0];
        list["BubbleList"] = nlohmann::json::array();
        for (int n = 1; n <= count; ++n) {
            level["Number"] = n;
            std::ofstream(root / "Levels" / (std::to_string(n) + ".json")) << level.dump();
            list["BubbleList"].push_back(first);
        }
        std::ofstream(root / "Json" / "BubbleList.json") << list.dump();
        qy::Resources::SetContentRoot(root);
        // Everything the services write stays in the temporary folder.
        fs::create_directories(root / "store");
        qy::DataDir::Set(root / "store");
        // Without a store the map would measure its fallbacks instead of its real work.
        if (!qy::PlayerPrefs::Open(root / "store")) std::abort();
        qy::Debug::SetEchoToStderr(false);
    }
    ~MapContent() {
        qy::PlayerPrefs::Close();
        qy::DataDir::Reset();
        qy::Resources::SetContentRoot(original);
        fs::remove_all(root);
    }
};

// Finding the playable levels: every level file read and checked, with the bubble list.
void BM_PlayableLevels(benchmark::State& state) {
    MapContent content(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(qy::MapProgress::PlayableLevels());
}
BENCHMARK(BM_PlayableLevels)->Arg(60)->Unit(benchmark::kMillisecond);

// Opening the map: the scene built, one button per level placed, and its first frame.
void BM_OpenMap(benchmark::State& state) {
    MapContent content(static_cast<int>(state.range(0)));
    qy::Engine engine;
    qy::HeadlessBackend backend(engine, 1080, 1920);
    qy::MapScenes::RegisterAll(engine);
    for (auto _ : state) {
        engine.LoadScene(qy::MapScenes::kMap);
        engine.FlushSceneLoad();
        engine.Frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_OpenMap)->Arg(60)->Unit(benchmark::kMillisecond);

// One frame of the map standing still (the avatar bobbing, the counters, the interface).
void BM_MapFrame(benchmark::State& state) {
    MapContent content(static_cast<int>(state.range(0)));
    qy::Engine engine;
    qy::HeadlessBackend backend(engine, 1080, 1920);
    qy::MapScenes::RegisterAll(engine);
    engine.LoadScene(qy::MapScenes::kMap);
    engine.FlushSceneLoad();
    for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60.0f);
    for (auto _ : state) engine.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_MapFrame)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace
