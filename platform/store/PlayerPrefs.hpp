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
    // When the damaged file still holds rows that read, they are copied into the fresh store.
    // A file that can be read but not written (a read-only folder, a full disk) is read into
    // memory: the game plays on with the stored progress and CannotSave() turns true.
    [[nodiscard]] static bool Open(const std::filesystem::path& dir);
    // Reads the store in dir into memory without creating, moving or writing any file (for
    // tools that only look). A damaged file gives whatever rows still read. Returns false when
    // there is no file or nothing of it can be read; Problem() then tells why.
    [[nodiscard]] static bool OpenForReading(const std::filesystem::path& dir);
    static void Close();
    static bool IsOpen();
    static std::filesystem::path FilePath();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    // Writes return false when the change did not reach the file (a lock held by another
    // writer, a full disk, a read-only file); the key then keeps what it held. While no file is
    // open, values live in memory and writes succeed. The store logs each failure itself;
    // LastWriteError() gives the reason.
    static bool SetInt(std::string_view key, int value);
    static bool SetFloat(std::string_view key, float value);
    static bool SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();
    static std::string LastWriteError();

    // True once the store knows that changes are not being saved: it was opened read-only,
    // could not be opened at all, or a write failed. The game tells the player once.
    static bool CannotSave();
    // Why the last Open or OpenForReading could not give a writable store ("" when it could).
    static std::string Problem();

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
