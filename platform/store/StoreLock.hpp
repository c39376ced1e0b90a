#pragma once

#include <filesystem>

struct sqlite3;

namespace qy {

// Another writer on a store file: holds an exclusive transaction on its own connection until
// released, so every write through the game's store meets a locked file. For tests of what a
// player sees when a second copy of the game or a tool holds the store.
class StoreWriteLock {
  public:
    explicit StoreWriteLock(const std::filesystem::path& file);
    ~StoreWriteLock();
    StoreWriteLock(const StoreWriteLock&) = delete;
    StoreWriteLock& operator=(const StoreWriteLock&) = delete;

    // Whether the lock was taken.
    bool held() const { return held_; }
    // Gives the lock back (rolling the empty transaction back); the destructor does it too.
    void Release();

  private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

}  // namespace qy
