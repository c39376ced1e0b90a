/*
 * Times single PlayerPrefs reads and writes against a store that already holds 402 keys. Each
 * benchmark makes a PrefsStore, which opens and fills the store before the timed loop and closes
 * and deletes it afterwards. The store is reached through static calls, so two PrefsStore objects
 * must not be alive together.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/debug/Debug.hpp"
#include "platform/store/PlayerPrefs.hpp"

namespace {

namespace fs = std::filesystem;

// A real store in a fresh folder (on the usual temporary file system), filled like a player's
// store after some weeks of play.
class PrefsStore {
  public:
    PrefsStore() {
        std::string pattern = (fs::temp_directory_path() / "qy_bench_prefs_XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so it needs the string's own
        // buffer, and dir_ is taken only afterwards.
        if (!mkdtemp(pattern.data())) std::abort();
        dir_ = pattern;
        if (!qy::PlayerPrefs::Open(dir_)) std::abort();
        for (int n = 1; n <= 200; ++n) {
            qy::PlayerPrefs::SetInt("level_stars_" + std::to_string(n), n % 4);
            qy::PlayerPrefs::SetInt("level_score_" + std::to_string(n), n * 1000);
        }
        qy::PlayerPrefs::SetInt("num_coins", 1234);
        qy::PlayerPrefs::SetFloat("scrolled_height", 1.5f);
    }
    ~PrefsStore() {
        // Closed first, so that the folder is not deleted under an open store.
        qy::PlayerPrefs::Close();
        fs::remove_all(dir_);
    }

  private:
    fs::path dir_;
};

void BM_GetIntExisting(benchmark::State& state) {
    PrefsStore store;
    for (auto _ : state) benchmark::DoNotOptimize(qy::PlayerPrefs::GetInt("num_coins", 0));
}
BENCHMARK(BM_GetIntExisting);

void BM_GetFloatExisting(benchmark::State& state) {
    PrefsStore store;
    for (auto _ : state)
        benchmark::DoNotOptimize(qy::PlayerPrefs::GetFloat("scrolled_height", 0.0f));
}
BENCHMARK(BM_GetFloatExisting);

void BM_GetIntAbsent(benchmark::State& state) {
    PrefsStore store;
    for (auto _ : state) benchmark::DoNotOptimize(qy::PlayerPrefs::GetInt("never_written", 7));
}
BENCHMARK(BM_GetIntAbsent);

// Each call is one committed transaction.
void BM_SetInt(benchmark::State& state) {
    PrefsStore store;
    // Counting up makes every write differ from the value already stored.
    int value = 0;
    for (auto _ : state) qy::PlayerPrefs::SetInt("num_coins", ++value);
}
BENCHMARK(BM_SetInt);

}  // namespace
