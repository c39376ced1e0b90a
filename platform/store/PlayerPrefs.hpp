#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qy {

// The kind of value a key holds. The numbers are what the store file records.
enum class PrefKind { Int = 0, Float = 1, Text = 2 };

// The key-value preference store: 32-bit ints, 32-bit floats and texts by key, kept in an
// SQLite file in the user's data folder. Every set call is committed before it returns, so
// a process killed at any moment keeps everything a set call returned from.
// A key holds one value of one kind; reading it as another kind gives the caller's default.
class PlayerPrefs {
  public:
    // Opens (or creates) the store at dir/prefs.sqlite. A file that cannot be opened or read
    // is moved aside under a new name, logged, and a fresh store is started in its place.
    // Returns false only when even a fresh store cannot be made (the store then keeps values
    // in memory for this run).
    static bool Open(const std::filesystem::path& dir);
    static void Close();
    static bool IsOpen();
    static std::filesystem::path FilePath();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // For tools and diagnostics: the kind a key holds (nothing when absent), and every key
    // in byte order.
    static std::optional<PrefKind> KindOf(std::string_view key);
    static std::vector<std::string> Keys();

    // Write batches: one player action that changes several keys (coins for a booster pack)
    // must land whole or not at all, so a crash between two writes can neither take the coins
    // without the goods nor hand the goods out twice. Use PrefsBatch (PrefsBatch.hpp) rather
    // than these. Batches nest: only the outermost one commits. Reads inside a batch see its
    // writes.
    static bool BeginBatch();
    // False (and everything since the outermost begin undone) when the batch cannot be
    // committed, or when an inner batch was cancelled.
    static bool CommitBatch();
    static void CancelBatch();
    static bool InBatch();
};

}  // namespace qy
