/*
 * Holds SQLite's exclusive lock on a store file by keeping an empty transaction open on a separate
 * connection.
 */
#include "platform/store/StoreLock.hpp"

#include <sqlite3.h>

namespace qy {

StoreWriteLock::StoreWriteLock(const std::filesystem::path& file) {
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) return;
    held_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
}

StoreWriteLock::~StoreWriteLock() {
    Release();
}

void StoreWriteLock::Release() {
    if (held_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    held_ = false;
    // sqlite3_open can leave a handle even when it fails, so closing depends on db_, not held_.
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

}  // namespace qy
