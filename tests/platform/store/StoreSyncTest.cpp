#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/debug/Debug.hpp"
#include "platform/store/PlayerPrefs.hpp"

namespace qy {
namespace {

namespace fs = std::filesystem;

// A file system layer over SQLite's own that counts every flush to the disk (xSync) and
// otherwise passes each call through, so a test can see what a store operation waits for.
struct SyncCounter {
    static inline int syncs = 0;
    static inline sqlite3_vfs* real = nullptr;
    static inline sqlite3_vfs vfs{};
    static inline sqlite3_io_methods methods{};

    struct File {
        sqlite3_file base;
        sqlite3_file* real;  // lives right after this struct, in the same allocation
    };

    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out) {
        File* file = reinterpret_cast<File*>(f);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        int rc = real->xOpen(real, name, file->real, flags, out);
        file->base.pMethods = file->real->pMethods ? &methods : nullptr;
        return rc;
    }

    static void FillMethods() {
        methods.iVersion = 3;
        methods.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
        methods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
            return Real(f)->pMethods->xRead(Real(f), b, n, o);
        };
        methods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            return Real(f)->pMethods->xWrite(Real(f), b, n, o);
        };
        methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) {
            return Real(f)->pMethods->xTruncate(Real(f), n);
        };
        methods.xSync = [](sqlite3_file* f, int flags) {
            ++syncs;
            return Real(f)->pMethods->xSync(Real(f), flags);
        };
        methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) {
            return Real(f)->pMethods->xFileSize(Real(f), n);
        };
        methods.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
        methods.xUnlock = [](sqlite3_file* f, int l) {
            return Real(f)->pMethods->xUnlock(Real(f), l);
        };
        methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
        };
        methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return Real(f)->pMethods->xFileControl(Real(f), op, arg);
        };
        methods.xSectorSize = [](sqlite3_file* f) {
            return Real(f)->pMethods->xSectorSize(Real(f));
        };
        methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
        };
        methods.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** p) {
            return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, p);
        };
        methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
        };
        methods.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
        methods.xShmUnmap = [](sqlite3_file* f, int drop) {
            return Real(f)->pMethods->xShmUnmap(Real(f), drop);
        };
        methods.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
            return Real(f)->pMethods->xFetch(Real(f), o, n, p);
        };
        methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
            return Real(f)->pMethods->xUnfetch(Real(f), o, p);
        };
    }

    // Becomes the default file system layer; every store opened from now on goes through it.
    static void Install() {
        if (real) return;
        real = sqlite3_vfs_find(nullptr);
        vfs = *real;
        vfs.zName = "qy_sync_counter";
        vfs.pNext = nullptr;
        vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
        vfs.xOpen = Open;
        FillMethods();
        ASSERT_EQ(sqlite3_vfs_register(&vfs, 1), SQLITE_OK);
    }
};

class StoreSyncTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "qy_prefs_sync_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        PlayerPrefs::Close();
        Debug::SetEchoToStderr(false);
        SyncCounter::Install();
        SyncCounter::syncs = 0;
    }
    void TearDown() override {
        PlayerPrefs::Close();
        Debug::SetEchoToStderr(true);
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

// The first launch makes the store before the first frame: on a busy disk every flush costs
// tens to hundreds of milliseconds, so making it and the writes of play must not wait for one.
// What was written is still there for the next run, and the file is in WAL mode (where a
// commit needs no flush to survive the process being killed).
TEST_F(StoreSyncTest, AFreshStoreAndItsWritesWaitForNoFlush) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(PlayerPrefs::SetInt("key_" + std::to_string(i), i));
    EXPECT_EQ(SyncCounter::syncs, 0) << "flushes while making a fresh store and writing to it";

    PlayerPrefs::Close();
    SyncCounter::syncs = 0;
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    EXPECT_EQ(SyncCounter::syncs, 0) << "flushes while opening an existing store";
    for (int i = 0; i < 20; ++i) EXPECT_EQ(PlayerPrefs::GetInt("key_" + std::to_string(i), -1), i);
    PlayerPrefs::Close();

    // Byte 18 of an SQLite file is its write version: 2 means WAL.
    std::ifstream in(dir_ / "prefs.sqlite", std::ios::binary);
    char header[20] = {};
    in.read(header, sizeof header);
    ASSERT_EQ(std::memcmp(header, "SQLite format 3", 15), 0);
    EXPECT_EQ(header[18], 2) << "the store is not in WAL mode";
}

}  // namespace
}  // namespace qy
