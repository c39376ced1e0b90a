#include "platform/store/PlayerPrefs.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <variant>

#include "platform/debug/Debug.hpp"

namespace qy {
namespace {

using Value = std::variant<int, float, std::string>;

// The kind numbers written to the file; PrefKind's values match them.
constexpr int kKindInt = static_cast<int>(PrefKind::Int);
constexpr int kKindFloat = static_cast<int>(PrefKind::Float);
constexpr int kKindText = static_cast<int>(PrefKind::Text);

constexpr const char* kFileName = "prefs.sqlite";

// WITHOUT ROWID keeps the rows in the key's own B-tree, so a read is a single lookup.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
    "WITHOUT ROWID";

// Resets a reused statement when a call is done with it. Bindings are cleared as well, because
// texts are bound without copying and must not outlive the call that bound them.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    void BindText(int index, std::string_view text) {
        // An empty view may carry a null pointer, which SQLite would bind as NULL, not as "".
        const char* data = text.data() ? text.data() : "";
        sqlite3_bind_text(statement_, index, data, static_cast<int>(text.size()), SQLITE_STATIC);
    }
    sqlite3_stmt* get() const { return statement_; }

  private:
    sqlite3_stmt* statement_;
};

struct Store {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* keys = nullptr;
    std::filesystem::path file;
    // Used while no file is open: before Open, or when no store could be made. Lets the game run
    // (without keeping anything) instead of failing.
    std::map<std::string, Value, std::less<>> memory;
    // Reads happen every frame in places; a broken file must not flood the log.
    bool readErrorLogged = false;
    // A full disk fails every write of a run; the first failure after a success is logged.
    bool writeErrorLogged = false;
    bool cannotSave = false;
    std::string lastWriteError;
    std::string problem;
};

Store& TheStore() {
    static Store store;
    return store;
}

enum class OpenResult { Ok, Damaged, Unusable };

struct OpenAttempt {
    OpenResult result = OpenResult::Unusable;
    sqlite3* db = nullptr;
    std::string reason;
};

// Result codes that mean the bytes on disk are not a store we can read. Anything else (a lock
// held by another process, an I/O or permission error) says nothing about the contents, so the
// file is left where it is.
bool MeansDamaged(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// Runs a statement that yields at most one text row (pragmas). Returns the sqlite result code.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        out = text ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        out.clear();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc;
}

struct Column {
    std::string name;
    std::string type;
    int pk = 0;
};

int ReadColumns(sqlite3* db, std::vector<Column>& columns) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        auto text = [&](int i) {
            const unsigned char* t = sqlite3_column_text(statement, i);
            return std::string(t ? reinterpret_cast<const char*>(t) : "");
        };
        columns.push_back({text(1), text(2), sqlite3_column_int(statement, 5)});
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool HasOurSchema(const std::vector<Column>& columns) {
    return columns.size() == 3 && columns[0].name == "key" && columns[0].type == "TEXT" &&
           columns[0].pk == 1 && columns[1].name == "kind" && columns[1].type == "INTEGER" &&
           columns[2].name == "value";
}

OpenAttempt Fail(OpenAttempt attempt, OpenResult result, std::string reason) {
    sqlite3_close(attempt.db);
    attempt.db = nullptr;
    attempt.result = result;
    attempt.reason = std::move(reason);
    return attempt;
}

OpenAttempt Fail(OpenAttempt attempt, int code) {
    std::string reason = sqlite3_errstr(code);
    if (attempt.db) reason = sqlite3_errmsg(attempt.db);
    return Fail(std::move(attempt), MeansDamaged(code) ? OpenResult::Damaged : OpenResult::Unusable,
                reason);
}

// Opens the file and proves it is a readable store with our table (creating the table in an
// empty file).
OpenAttempt OpenChecked(const std::filesystem::path& file) {
    OpenAttempt attempt;
    int rc = sqlite3_open_v2(file.c_str(), &attempt.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc != SQLITE_OK) return Fail(std::move(attempt), rc);
    sqlite3_extended_result_codes(attempt.db, 1);
    // The tool may write while the game runs; wait for its short transaction instead of failing.
    sqlite3_busy_timeout(attempt.db, 2000);

    std::string check;
    rc = QueryText(attempt.db, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK) return Fail(std::move(attempt), rc);
    if (check != "ok") return Fail(std::move(attempt), OpenResult::Damaged, "check: " + check);

    std::string tableCount;
    rc = QueryText(attempt.db, "SELECT count(*) FROM sqlite_master", tableCount);
    if (rc != SQLITE_OK) return Fail(std::move(attempt), rc);
    std::vector<Column> columns;
    rc = ReadColumns(attempt.db, columns);
    if (rc != SQLITE_OK) return Fail(std::move(attempt), rc);
    const bool fresh = columns.empty() && tableCount == "0";
    if (!fresh && !HasOurSchema(columns))
        return Fail(std::move(attempt), OpenResult::Damaged, "not a preference store");

    // A fresh store holds nothing yet, so making it need not wait for the disk: without this,
    // switching the empty file to WAL and creating the table cost two rollback transactions and
    // a first WAL header, about ten fsyncs, all before the first frame (tens to hundreds of
    // milliseconds each on a busy disk). A power cut in the middle can leave at worst an empty
    // or torn file, which the next open recognises, moves aside and starts afresh; no value was
    // in it to lose. The table is made after the switch, so it goes to the WAL with the rest.
    if (fresh) {
        rc = sqlite3_exec(attempt.db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Fail(std::move(attempt), rc);
    }

    // Durability. Every set runs in autocommit, so it is committed before the call returns.
    // With WAL, a commit appends the change to the -wal file with write(): from then on the bytes
    // belong to the operating system, and a process killed with SIGKILL right after keeps them
    // (the next open replays the WAL). synchronous=NORMAL skips the fsync on each commit; that
    // only matters for a power cut or kernel crash, which may roll back the last few commits but
    // never corrupts the file. An fsync per write would cost milliseconds on a phone's flash, and
    // the game writes several keys a second (the lives countdown, scrolling). Where WAL is not
    // available (no shared memory on the file system) the rollback journal is used with
    // synchronous=FULL, the setting that keeps the same guarantees in that mode.
    std::string mode;
    rc = QueryText(attempt.db, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return Fail(std::move(attempt), rc);
    if (fresh) {
        rc = sqlite3_exec(attempt.db, kCreateTable, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Fail(std::move(attempt), rc);
    }
    const char* sync = mode == "wal" ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL";
    rc = sqlite3_exec(attempt.db, sync, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(std::move(attempt), rc);

    attempt.result = OpenResult::Ok;
    return attempt;
}

std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Moves a damaged store (and its journal files, which must not be replayed into the fresh store)
// to prefs.sqlite.damaged-<UTC time>[-n]. Returns the new name, or an empty path on failure.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::error_code& ec) {
    namespace fs = std::filesystem;
    std::string base = file.string() + ".damaged-" + UtcStamp();
    fs::path target = base;
    for (int n = 2; fs::exists(target, ec) || fs::exists(target.string() + "-wal", ec); ++n)
        target = base + "-" + std::to_string(n);
    fs::rename(file, target, ec);
    if (ec) return {};
    for (const char* suffix : {"-wal", "-journal"}) {
        fs::path side = file.string() + suffix;
        std::error_code sideError;
        if (fs::exists(side, sideError)) fs::rename(side, target.string() + suffix, sideError);
    }
    std::error_code shmError;
    fs::remove(file.string() + "-shm", shmError);
    return target;
}

bool Prepare(sqlite3* db, const char* sql, sqlite3_stmt** out) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
}

bool PrepareAll(Store& s) {
    return Prepare(s.db, "SELECT kind, value FROM prefs WHERE key = ?1", &s.get) &&
           Prepare(s.db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)",
                   &s.set) &&
           Prepare(s.db, "DELETE FROM prefs WHERE key = ?1", &s.remove) &&
           Prepare(s.db, "DELETE FROM prefs", &s.removeAll) &&
           Prepare(s.db, "SELECT key FROM prefs ORDER BY key", &s.keys);
}

void CloseStore(Store& s) {
    for (sqlite3_stmt** statement : {&s.get, &s.set, &s.remove, &s.removeAll, &s.keys}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    // The last connection closing checkpoints the WAL into the main file and removes it.
    sqlite3_close(s.db);
    s.db = nullptr;
    s.file.clear();
}

void LogReadError(Store& s, std::string_view key) {
    if (s.readErrorLogged) return;
    s.readErrorLogged = true;
    Debug::Log("PlayerPrefs: cannot read \"" + std::string(key) + "\" from " + s.file.string() +
               ": " + sqlite3_errmsg(s.db) + " (further read errors are not logged)");
}

// Records the outcome of a write that reached SQLite. Returns whether it was committed.
bool WriteDone(Store& s, int rc, std::string_view what, std::string_view key) {
    if (rc == SQLITE_DONE) {
        s.writeErrorLogged = false;
        s.lastWriteError.clear();
        return true;
    }
    s.lastWriteError = sqlite3_errmsg(s.db);
    s.cannotSave = true;
    if (!s.writeErrorLogged) {
        s.writeErrorLogged = true;
        Debug::Log("PlayerPrefs: cannot " + std::string(what) + " \"" + std::string(key) +
                   "\" in " + s.file.string() + ": " + s.lastWriteError +
                   " (progress is not being saved; further failures are not logged)");
    }
    return false;
}

// Steps the read statement for key. Returns true with the row ready when the key exists.
bool FindRow(Store& s, StatementUse& use, std::string_view key) {
    use.BindText(1, key);
    int rc = sqlite3_step(use.get());
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) LogReadError(s, key);
    return false;
}

bool Write(std::string_view key, const Value& value) {
    Store& s = TheStore();
    if (!s.db) {
        s.memory.insert_or_assign(std::string(key), value);
        return true;
    }
    StatementUse use(s.set);
    use.BindText(1, key);
    sqlite3_bind_int(use.get(), 2, static_cast<int>(value.index()));
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(use.get(), 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        // A NaN is stored as NULL by SQLite; GetFloat turns a NULL float back into NaN.
        sqlite3_bind_double(use.get(), 3, static_cast<double>(*f));
    } else {
        use.BindText(3, std::get<std::string>(value));
    }
    return WriteDone(s, sqlite3_step(use.get()), "write", key);
}

// ---- Reading a store without writing it (salvage, read-only folders, tools that only look)

// What a scan of a possibly damaged file gave: the rows that read, and how many did not (-1
// when the file cannot even count its rows).
struct Salvage {
    std::map<std::string, Value, std::less<>> rows;
    long long lost = 0;
    bool readAny = false;
    std::string error;
};

// A row of our table as a value, or nothing when its kind and value do not agree.
std::optional<Value> RowValue(sqlite3_stmt* statement) {
    int kind = sqlite3_column_int(statement, 1);
    int type = sqlite3_column_type(statement, 2);
    if (kind == kKindInt && type == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(statement, 2);
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return std::nullopt;
        return Value(static_cast<int>(v));
    }
    if (kind == kKindFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER))
        return Value(static_cast<float>(sqlite3_column_double(statement, 2)));
    if (kind == kKindFloat && type == SQLITE_NULL)
        return Value(std::numeric_limits<float>::quiet_NaN());
    if (kind == kKindText && type == SQLITE_TEXT) {
        const unsigned char* text = sqlite3_column_text(statement, 2);
        int size = sqlite3_column_bytes(statement, 2);
        return Value(
            std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)));
    }
    return std::nullopt;
}

// Walks the table in key order until a damaged page stops the walk. Returns the sqlite code
// that ended it (SQLITE_DONE when every row was read).
int ScanRows(sqlite3* db, const char* sql, Salvage& out, long long& unreadable) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        out.readAny = true;
        const unsigned char* key = sqlite3_column_text(statement, 0);
        if (!key) {
            ++unreadable;
            continue;
        }
        std::string name(reinterpret_cast<const char*>(key),
                         static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
        // The backward walk stops where the forward one got to.
        if (out.rows.count(name)) break;
        if (std::optional<Value> value = RowValue(statement))
            out.rows.emplace(std::move(name), std::move(*value));
        else
            ++unreadable;
    }
    if (rc == SQLITE_ROW) rc = SQLITE_DONE;
    sqlite3_finalize(statement);
    return rc;
}

// Reads every row that still reads. A damaged page ends a walk in key order, so the walk is
// made from both ends: the rows on either side of one bad page are kept.
Salvage ReadRows(sqlite3* db) {
    Salvage out;
    long long unreadable = 0;
    int rc = ScanRows(db, "SELECT key, kind, value FROM prefs ORDER BY key", out, unreadable);
    if (rc != SQLITE_DONE) {
        out.error = sqlite3_errmsg(db);
        ScanRows(db, "SELECT key, kind, value FROM prefs ORDER BY key DESC", out, unreadable);
        std::string count;
        if (QueryText(db, "SELECT count(*) FROM prefs", count) == SQLITE_OK && !count.empty()) {
            long long total = std::stoll(count);
            out.lost = std::max(total - static_cast<long long>(out.rows.size()), unreadable);
        } else {
            out.lost = -1;
        }
    } else {
        out.lost = unreadable;
    }
    return out;
}

std::string ImmutableUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (char c : file.string()) {
        // Only the characters a URI reserves need escaping in a path.
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            uri += hex;
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// Opens a file for reading only, creating nothing. With no -wal file beside it the file is
// opened immutable, so SQLite makes no side files either; with one (a game running, or one
// that was killed) the WAL must be read, and its side files are there already.
sqlite3* OpenReadOnly(const std::filesystem::path& file, std::string& reason) {
    std::error_code ec;
    const bool withWal = std::filesystem::exists(file.string() + "-wal", ec);
    for (bool immutable : {!withWal, true}) {
        sqlite3* db = nullptr;
        int rc = immutable ? sqlite3_open_v2(ImmutableUri(file).c_str(), &db,
                                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                           : sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        std::string probe;
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(db, 2000);
            rc = QueryText(db, "SELECT count(*) FROM sqlite_master", probe);
            if (rc == SQLITE_OK) return db;
        }
        reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        // Damage reads the same either way; so does a file already opened immutable.
        if (MeansDamaged(rc) || immutable) return nullptr;
    }
    return nullptr;
}

Salvage ReadFile(const std::filesystem::path& file) {
    Salvage out;
    sqlite3* db = OpenReadOnly(file, out.error);
    if (!db) {
        out.lost = -1;
        return out;
    }
    out = ReadRows(db);
    sqlite3_close(db);
    return out;
}

std::string LostText(long long lost) {
    return lost < 0 ? "an unknown number" : std::to_string(lost);
}

// Copies the rows of a damaged file into the fresh store in one transaction.
std::string CopyInto(sqlite3* db, const Salvage& salvage) {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)",
                       -1, &insert, nullptr);
    std::size_t saved = 0;
    for (const auto& [key, value] : salvage.rows) {
        if (!insert) break;
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(insert, 2, static_cast<int>(value.index()));
        if (const int* i = std::get_if<int>(&value))
            sqlite3_bind_int(insert, 3, *i);
        else if (const float* f = std::get_if<float>(&value))
            sqlite3_bind_double(insert, 3, static_cast<double>(*f));
        else
            sqlite3_bind_text(insert, 3, std::get<std::string>(value).data(),
                              static_cast<int>(std::get<std::string>(value).size()), SQLITE_STATIC);
        if (sqlite3_step(insert) == SQLITE_DONE) ++saved;
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
    }
    sqlite3_finalize(insert);
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        saved = 0;
    }
    long long lost =
        salvage.lost < 0 ? -1 : salvage.lost + static_cast<long long>(salvage.rows.size() - saved);
    return "saved " + std::to_string(saved) + " of its values into it and lost " + LostText(lost);
}

// Drops an open batch when the store closes under it (closing rolls its transaction back).
void ForgetBatch();

template <typename T>
const T* FindInMemory(const Store& s, std::string_view key) {
    auto it = s.memory.find(key);
    return it == s.memory.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

namespace {

// SQLite makes a new file readable by everyone, and gives its -wal and -shm files the modes of
// the store. The store is the player's own, so a missing one is made owner-only first (an
// empty file is a fresh store).
void CreateOwnerOnly(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}

// The file cannot be written (a read-only folder or file, a full disk): play on with what it
// holds, in memory, and say that nothing will be saved.
bool ReadWithoutSaving(const std::filesystem::path& file, const std::string& reason) {
    Store& s = TheStore();
    s.cannotSave = true;
    s.problem = reason;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        Debug::Log("PlayerPrefs: cannot open " + file.string() + " (" + reason +
                   "); values are kept in memory for this run");
        return false;
    }
    Salvage salvage = ReadFile(file);
    s.memory = std::move(salvage.rows);
    Debug::Log("PlayerPrefs: cannot write " + file.string() + " (" + reason + "); read " +
               std::to_string(s.memory.size()) +
               " values from it, and changes are kept in memory for this run only");
    return false;
}

}  // namespace

bool PlayerPrefs::Open(const std::filesystem::path& dir) {
    Close();
    Store& s = TheStore();
    s.cannotSave = false;
    s.problem.clear();
    if (dir.empty()) {
        // An empty folder would put the store in whatever folder the game was started from.
        s.cannotSave = true;
        s.problem = "no folder was given for the store";
        Debug::Log("PlayerPrefs: " + s.problem + "; values are kept in memory for this run");
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::exists(dir, ec)) {
        std::filesystem::create_directories(dir, ec);
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
    }
    const std::filesystem::path file = dir / kFileName;
    CreateOwnerOnly(file);

    OpenAttempt attempt = OpenChecked(file);
    if (attempt.result == OpenResult::Damaged) {
        std::filesystem::path kept = MoveAside(file, ec);
        if (kept.empty()) {
            Debug::Log("PlayerPrefs: " + file.string() + " cannot be read (" + attempt.reason +
                       ") nor moved aside (" + ec.message() +
                       "); values are kept in memory for this run");
            return false;
        }
        std::string reason = attempt.reason;
        attempt = OpenChecked(file);
        if (attempt.result == OpenResult::Ok) {
            Salvage salvage = ReadFile(kept);
            std::string outcome = salvage.rows.empty() ? "nothing of it could be read"
                                                       : CopyInto(attempt.db, salvage);
            Debug::Log("PlayerPrefs: " + file.string() + " could not be read (" + reason +
                       "); kept it as " + kept.filename().string() +
                       " and started a fresh store; " + outcome);
        } else {
            Debug::Log("PlayerPrefs: " + file.string() + " could not be read (" + reason +
                       "), kept it as " + kept.filename().string() +
                       ", and cannot create a fresh store (" + attempt.reason +
                       "); values are kept in memory for this run");
            return false;
        }
    } else if (attempt.result == OpenResult::Unusable) {
        return ReadWithoutSaving(file, attempt.reason);
    }

    if (sqlite3_db_readonly(attempt.db, "main") == 1) {
        sqlite3_close(attempt.db);
        return ReadWithoutSaving(file, "the file is read-only");
    }
    s.db = attempt.db;
    s.file = file;
    if (!PrepareAll(s)) {
        Debug::Log("PlayerPrefs: cannot prepare the store " + file.string() + ": " +
                   sqlite3_errmsg(s.db) + "; values are kept in memory for this run");
        CloseStore(s);
        return false;
    }
    s.memory.clear();
    s.readErrorLogged = false;
    s.writeErrorLogged = false;
    return true;
}

bool PlayerPrefs::OpenForReading(const std::filesystem::path& dir) {
    Close();
    Store& s = TheStore();
    const std::filesystem::path file = dir / kFileName;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        s.problem = "there is no store in " + dir.string();
        return false;
    }
    Salvage salvage = ReadFile(file);
    s.memory = std::move(salvage.rows);
    s.cannotSave = true;
    if (!salvage.error.empty()) {
        s.problem = file.string() + " is damaged (" + salvage.error + ")";
        if (!salvage.readAny) return false;
        Debug::Log("PlayerPrefs: " + s.problem + "; read " + std::to_string(s.memory.size()) +
                   " values, lost " + LostText(salvage.lost));
    }
    return true;
}

void PlayerPrefs::Close() {
    Store& s = TheStore();
    ForgetBatch();
    if (s.db) CloseStore(s);
    s.memory.clear();
    s.cannotSave = false;
    s.lastWriteError.clear();
}

bool PlayerPrefs::IsOpen() {
    return TheStore().db != nullptr;
}

std::filesystem::path PlayerPrefs::FilePath() {
    return TheStore().file;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    Store& s = TheStore();
    if (!s.db) {
        const int* v = FindInMemory<int>(s, key);
        return v ? *v : defaultValue;
    }
    StatementUse use(s.get);
    if (!FindRow(s, use, key) || sqlite3_column_int(use.get(), 0) != kKindInt ||
        sqlite3_column_type(use.get(), 1) != SQLITE_INTEGER)
        return defaultValue;
    // A value out of range can only come from an edited file; it is not ours to narrow.
    sqlite3_int64 v = sqlite3_column_int64(use.get(), 1);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return defaultValue;
    return static_cast<int>(v);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    Store& s = TheStore();
    if (!s.db) {
        const float* v = FindInMemory<float>(s, key);
        return v ? *v : defaultValue;
    }
    StatementUse use(s.get);
    if (!FindRow(s, use, key) || sqlite3_column_int(use.get(), 0) != kKindFloat)
        return defaultValue;
    switch (sqlite3_column_type(use.get(), 1)) {
        case SQLITE_FLOAT:
        case SQLITE_INTEGER:
            // The double was widened from a float, so narrowing it back is exact.
            return static_cast<float>(sqlite3_column_double(use.get(), 1));
        case SQLITE_NULL:
            return std::numeric_limits<float>::quiet_NaN();
        default:
            return defaultValue;
    }
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    Store& s = TheStore();
    if (!s.db) {
        const std::string* v = FindInMemory<std::string>(s, key);
        return v ? *v : std::string(defaultValue);
    }
    StatementUse use(s.get);
    if (!FindRow(s, use, key) || sqlite3_column_int(use.get(), 0) != kKindText ||
        sqlite3_column_type(use.get(), 1) != SQLITE_TEXT)
        return std::string(defaultValue);
    const unsigned char* text = sqlite3_column_text(use.get(), 1);
    int size = sqlite3_column_bytes(use.get(), 1);
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

bool PlayerPrefs::SetInt(std::string_view key, int value) {
    return Write(key, Value(value));
}

bool PlayerPrefs::SetFloat(std::string_view key, float value) {
    return Write(key, Value(value));
}

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    return Write(key, Value(std::string(value)));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return KindOf(key).has_value();
}

std::optional<PrefKind> PlayerPrefs::KindOf(std::string_view key) {
    Store& s = TheStore();
    if (!s.db) {
        auto it = s.memory.find(key);
        if (it == s.memory.end()) return std::nullopt;
        return static_cast<PrefKind>(it->second.index());
    }
    StatementUse use(s.get);
    if (!FindRow(s, use, key)) return std::nullopt;
    int kind = sqlite3_column_int(use.get(), 0);
    if (kind < kKindInt || kind > kKindText) return std::nullopt;
    return static_cast<PrefKind>(kind);
}

std::vector<std::string> PlayerPrefs::Keys() {
    Store& s = TheStore();
    std::vector<std::string> keys;
    if (!s.db) {
        for (const auto& entry : s.memory) keys.push_back(entry.first);
        return keys;
    }
    StatementUse use(s.keys);
    int rc;
    while ((rc = sqlite3_step(use.get())) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(use.get(), 0);
        int size = sqlite3_column_bytes(use.get(), 0);
        keys.emplace_back(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
    }
    if (rc != SQLITE_DONE) LogReadError(s, "(every key)");
    return keys;
}

bool PlayerPrefs::DeleteKey(std::string_view key) {
    Store& s = TheStore();
    if (!s.db) {
        auto it = s.memory.find(key);
        if (it != s.memory.end()) s.memory.erase(it);
        return true;
    }
    StatementUse use(s.remove);
    use.BindText(1, key);
    return WriteDone(s, sqlite3_step(use.get()), "delete", key);
}

bool PlayerPrefs::DeleteAll() {
    Store& s = TheStore();
    if (!s.db) {
        s.memory.clear();
        return true;
    }
    StatementUse use(s.removeAll);
    return WriteDone(s, sqlite3_step(use.get()), "delete", "every key");
}

std::string PlayerPrefs::LastWriteError() {
    return TheStore().lastWriteError;
}

bool PlayerPrefs::CannotSave() {
    return TheStore().cannotSave;
}

std::string PlayerPrefs::Problem() {
    return TheStore().problem;
}

}  // namespace qy

// Write batches. Kept apart from the single-key operations above: a batch only wraps them in
// one SQLite transaction (or, without a file, in a copy of the memory values to go back to).
namespace qy {
namespace {

struct BatchState {
    int depth = 0;
    bool cancelled = false;
    bool inTransaction = false;
    std::map<std::string, Value, std::less<>> memoryBefore;
};

BatchState& TheBatch() {
    static BatchState batch;
    return batch;
}

bool Exec(Store& s, const char* sql) {
    char* error = nullptr;
    int rc = sqlite3_exec(s.db, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        Debug::Log(std::string("PlayerPrefs: ") + sql + " failed in " + s.file.string() + ": " +
                   (error ? error : sqlite3_errstr(rc)));
        sqlite3_free(error);
        return false;
    }
    return true;
}

void EndBatch(BatchState& b) {
    b.depth = 0;
    b.cancelled = false;
    b.inTransaction = false;
    b.memoryBefore.clear();
}

// Goes back to the values before the outermost begin.
void Undo(Store& s, BatchState& b) {
    if (b.inTransaction && s.db) {
        Exec(s, "ROLLBACK");
    } else if (!s.db) {
        s.memory = std::move(b.memoryBefore);
    }
    EndBatch(b);
}

void ForgetBatch() {
    EndBatch(TheBatch());
}

}  // namespace

bool PlayerPrefs::BeginBatch() {
    Store& s = TheStore();
    BatchState& b = TheBatch();
    if (b.depth++ > 0) return true;
    if (!s.db) {
        b.memoryBefore = s.memory;
        return true;
    }
    // IMMEDIATE takes the write lock now, so a tool writing at the same time waits for us
    // (or we for it) instead of failing half-way through the batch.
    b.inTransaction = Exec(s, "BEGIN IMMEDIATE");
    if (!b.inTransaction) {
        // Without a transaction the writes would land one by one: refuse the batch.
        b.depth = 0;
        return false;
    }
    return true;
}

bool PlayerPrefs::CommitBatch() {
    Store& s = TheStore();
    BatchState& b = TheBatch();
    if (b.depth == 0) return false;
    if (--b.depth > 0) return !b.cancelled;
    if (b.cancelled) {
        Undo(s, b);
        return false;
    }
    if (b.inTransaction && s.db && !Exec(s, "COMMIT")) {
        Undo(s, b);
        return false;
    }
    EndBatch(b);
    return true;
}

void PlayerPrefs::CancelBatch() {
    Store& s = TheStore();
    BatchState& b = TheBatch();
    if (b.depth == 0) return;
    b.cancelled = true;
    if (--b.depth == 0) Undo(s, b);
}

bool PlayerPrefs::InBatch() {
    return TheBatch().depth > 0;
}

}  // namespace qy
