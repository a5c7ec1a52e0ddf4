// SQLite behind IPreferenceStore. Open locks the file, then validates it before trusting it
// (magic, quick_check, schema marks) and never writes into a file it did not recognise; see the
// header for guarantees.
#include "engine/prefs/SqlitePreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"

namespace engine {
namespace {

// The schema is recognised by all three marks; anything else in the file is not ours to touch.
constexpr const char* kCreateTable = "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
constexpr int kSchemaVersion = 1;
constexpr int kApplicationId = 0x42445046;  // "BDPF"
constexpr int kBusyTimeoutMs = 2000;

// Stored in the type column; the value column holds INTEGER, REAL or TEXT accordingly.
// A float NaN is stored as NULL, because SQLite turns a NaN double into NULL anyway.
enum class ValueType : int { Int = 0, Float = 1, String = 2 };

enum class OpenOutcome {
  Ready,
  Corrupt,  // SQLite says not a database, or damaged: keep it aside, start fresh
  Failed,   // could not be used (locked, I/O, permissions, not ours): leave the path alone
};

const char* const kSidecars[] = {"-journal", "-wal", "-shm"};

bool Exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// An empty file is a valid new database; anything else must start with SQLite's magic.
bool LooksLikeSqlite(const std::string& target) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(target, ec)) return true;  // let SQLite report what it is
  if (std::filesystem::file_size(target, ec) == 0 || ec) return true;
  std::ifstream in(target, std::ios::binary);
  char magic[16] = {};
  in.read(magic, sizeof magic);
  // A file that cannot be read is not known to be foreign; SQLite will say what is wrong.
  if (!in && in.gcount() == 0 && !in.eof()) return true;
  return in.gcount() == sizeof magic &&
         std::string_view(magic, sizeof magic) == std::string_view("SQLite format 3\0", 16);
}

OpenOutcome Classify(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return OpenOutcome::Corrupt;
    default:
      return OpenOutcome::Failed;
  }
}

std::string UtcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  if (text.size() > static_cast<std::size_t>(INT_MAX)) return SQLITE_TOOBIG;
  // An empty view may have no data pointer; SQLite would bind NULL for that.
  const char* data = text.data() != nullptr ? text.data() : "";
  return sqlite3_bind_text(statement, index, data, static_cast<int>(text.size()), SQLITE_STATIC);
}

// Leaves a shared statement ready for the next call, whatever path the caller returns by.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
  ~StatementUse() {
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* _statement;
};

std::string Quoted(std::string_view key) {
  std::string text = "\"";
  text.append(key);
  text += '"';
  return text;
}

// Holds an exclusive advisory lock on the file for as long as the store uses it, so that a
// second game started on the same progress is refused at once instead of waiting on SQLite.
class FileLock {
 public:
  ~FileLock() { Release(); }

  // Creates the file when absent (an empty file is a valid new store). Empty on success.
  std::string Acquire(const std::string& path) {
    Release();
    _fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (_fd < 0) return std::strerror(errno);
    if (::flock(_fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      Release();
      return error == EWOULDBLOCK ? "another running game is using it" : std::strerror(error);
    }
    return {};
  }

  void Release() {
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
  }

 private:
  int _fd = -1;
};

}  // namespace

struct SqlitePreferenceStore::Impl {
  std::filesystem::path path;
  std::string openError;
  std::optional<std::filesystem::path> movedAside;
  FileLock lock;
  sqlite3* db = nullptr;
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* exists = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;
  // Values whose set did not reach the disk: reads prefer them for the rest of the run.
  MemoryPreferenceStore unsaved;
  std::optional<std::string> unsavedReason;
  std::function<void(const std::string&)> unsavedNotice;

  ~Impl() { Close(); }

  void Close() {
    for (sqlite3_stmt** statement : {&select, &upsert, &exists, &remove, &removeAll}) {
      sqlite3_finalize(*statement);
      *statement = nullptr;
    }
    sqlite3_close(db);
    db = nullptr;
  }

  // SQLite's message for the last failure, with the system's reason when there is one.
  std::string Error() const {
    if (db == nullptr) return "out of memory";
    std::string text = sqlite3_errmsg(db);
    if (const int system = sqlite3_system_errno(db); system != 0) {
      text += ": ";
      text += std::strerror(system);
    }
    return text;
  }

  // One statement run to completion; the only SQL text here is our own constants.
  int Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

  // Ends a failed transaction; the failure's own message was read before, since ROLLBACK
  // replaces it.
  void RollBack() {
    if (sqlite3_get_autocommit(db) == 0) Exec("ROLLBACK");
  }

  int QueryInt(const char* sql, int& out) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(statement);
      if (rc == SQLITE_ROW) {
        out = sqlite3_column_int(statement, 0);
        rc = SQLITE_OK;
      }
    }
    sqlite3_finalize(statement);
    return rc;
  }

  OpenOutcome Open(const std::string& target, std::string& reason) {
    // Checked before SQLite sees the file: opening it would also act on any journal beside it.
    if (!LooksLikeSqlite(target)) {
      reason = "not an SQLite database";
      return OpenOutcome::Corrupt;
    }
    auto fail = [&](int rc) {
      reason = Error();
      Close();
      return Classify(rc);
    };
    int rc = sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    // Each set is its own transaction; FULL makes the commit wait for the disk.
    if ((rc = Exec("PRAGMA synchronous = FULL")) != SQLITE_OK) return fail(rc);

    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
      const unsigned char* verdict = sqlite3_column_text(check, 0);
      bool ok = verdict != nullptr && std::string_view(reinterpret_cast<const char*>(verdict)) == "ok";
      if (!ok) reason = verdict != nullptr ? reinterpret_cast<const char*>(verdict) : "integrity check failed";
      sqlite3_finalize(check);
      if (!ok) {
        Close();
        return OpenOutcome::Corrupt;
      }
    } else {
      sqlite3_finalize(check);
      return fail(rc);
    }

    int objects = 0, version = 0, application = 0;
    if ((rc = QueryInt("SELECT count(*) FROM sqlite_master", objects)) != SQLITE_OK) return fail(rc);
    if ((rc = QueryInt("PRAGMA user_version", version)) != SQLITE_OK) return fail(rc);
    if ((rc = QueryInt("PRAGMA application_id", application)) != SQLITE_OK) return fail(rc);

    if (objects == 0 && version == 0 && application == 0) {
      std::string create = std::string("BEGIN; ") + kCreateTable +
                           "; PRAGMA user_version = " + std::to_string(kSchemaVersion) +
                           "; PRAGMA application_id = " + std::to_string(kApplicationId) + "; COMMIT;";
      if ((rc = Exec(create.c_str())) != SQLITE_OK) {
        reason = Error();
        RollBack();
        Close();
        return Classify(rc);
      }
    } else if (version > kSchemaVersion && application == kApplicationId) {
      reason = "saved by a newer version of the game (schema " + std::to_string(version) + ")";
      Close();
      return OpenOutcome::Failed;
    } else if (version != kSchemaVersion || application != kApplicationId || !HasOurTable()) {
      reason = "an SQLite database that holds no preferences of this game";
      Close();
      return OpenOutcome::Failed;
    }

    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&select, "SELECT type, value FROM prefs WHERE key = ?1"},
        {&upsert,
         "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&exists, "SELECT 1 FROM prefs WHERE key = ?1"},
        {&remove, "DELETE FROM prefs WHERE key = ?1"},
        {&removeAll, "DELETE FROM prefs"},
    };
    for (const auto& [statement, sql] : statements) {
      if ((rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr)) != SQLITE_OK) {
        return fail(rc);
      }
    }
    return OpenOutcome::Ready;
  }

  bool HasOurTable() {
    sqlite3_stmt* statement = nullptr;
    bool ours = false;
    if (sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", -1, &statement,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      const unsigned char* sql = sqlite3_column_text(statement, 0);
      ours = sql != nullptr && std::string_view(reinterpret_cast<const char*>(sql)) == kCreateTable;
    }
    sqlite3_finalize(statement);
    return ours;
  }

  // Renames the file (and any journal files SQLite keeps beside it) to a name not yet taken.
  std::optional<std::filesystem::path> MoveAside(std::string& error) {
    const std::string base = path.string() + ".corrupt-" + UtcStamp();
    std::string target = base;
    for (int n = 1;; ++n) {
      bool taken = Exists(target);
      for (const char* sidecar : kSidecars) taken = taken || Exists(target + sidecar);
      if (!taken) break;
      target = base + "-" + std::to_string(n);
    }
    std::error_code ec;
    std::filesystem::rename(path, target, ec);
    if (ec) {
      error = ec.message();
      return std::nullopt;
    }
    for (const char* sidecar : kSidecars) {
      std::filesystem::path from = path.string() + sidecar;
      if (!Exists(from)) continue;
      // A stale journal left beside the fresh file would be replayed into it.
      std::filesystem::rename(from, target + sidecar, ec);
      if (ec) {
        error = "could not move " + from.string() + ": " + ec.message();
        return std::nullopt;
      }
    }
    return std::filesystem::path(target);
  }

  // Locks and opens; moves a corrupt file aside once and starts afresh. Empty on success.
  std::string OpenLocked() {
    const std::string where = path.string();
    if (std::string error = lock.Acquire(where); !error.empty()) return error;
    std::string reason;
    OpenOutcome outcome = Open(where, reason);
    if (outcome == OpenOutcome::Corrupt) {
      lock.Release();
      std::string moveError;
      movedAside = MoveAside(moveError);
      if (!movedAside) return reason + ", and it could not be moved aside: " + moveError;
      Log::Error("Preference file " + where + " is not usable (" + reason + "); kept as " + movedAside->string() +
                 " and started afresh with defaults");
      if (std::string error = lock.Acquire(where); !error.empty()) return error;
      outcome = Open(where, reason);
    }
    return outcome == OpenOutcome::Ready ? std::string() : reason;
  }

  int Upsert(const PreferenceWrite& write) {
    StatementUse use(upsert);
    int rc = BindText(upsert, 1, write.key);
    if (rc != SQLITE_OK) return rc;
    rc = std::visit(
        [this](const auto& value) {
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, std::int32_t>) {
            int result = sqlite3_bind_int(upsert, 2, static_cast<int>(ValueType::Int));
            return result == SQLITE_OK ? sqlite3_bind_int64(upsert, 3, value) : result;
          } else if constexpr (std::is_same_v<T, float>) {
            int result = sqlite3_bind_int(upsert, 2, static_cast<int>(ValueType::Float));
            if (result != SQLITE_OK) return result;
            return std::isnan(value) ? sqlite3_bind_null(upsert, 3)
                                     : sqlite3_bind_double(upsert, 3, static_cast<double>(value));
          } else {
            int result = sqlite3_bind_int(upsert, 2, static_cast<int>(ValueType::String));
            return result == SQLITE_OK ? BindText(upsert, 3, value) : result;
          }
        },
        write.value);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(upsert);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  // The batch in one transaction; the first failure's message, or empty.
  std::string Write(std::span<const PreferenceWrite> writes) {
    if (db == nullptr) return openError.empty() ? "the preference file is not open" : openError;
    int rc = Exec("BEGIN IMMEDIATE");
    for (std::size_t i = 0; rc == SQLITE_OK && i < writes.size(); ++i) rc = Upsert(writes[i]);
    if (rc == SQLITE_OK) rc = Exec("COMMIT");
    if (rc == SQLITE_OK) return {};
    std::string error = Error();
    RollBack();
    return error;
  }

  void KeepUnsaved(std::span<const PreferenceWrite> writes, const std::string& error) {
    (void)unsaved.SetAll(writes);  // memory never fails
    std::string keys;
    for (const PreferenceWrite& write : writes) keys += (keys.empty() ? "" : ", ") + Quoted(write.key);
    Log::Error("Could not save preference " + keys + ": " + error + " (kept for this run only)");
    if (unsavedReason) return;
    unsavedReason = error;
    if (unsavedNotice) unsavedNotice(error);
  }
};

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path path) : _impl(std::make_unique<Impl>()) {
  Impl& impl = *_impl;
  impl.path = std::move(path);
  std::error_code ec;
  if (impl.path.has_parent_path()) std::filesystem::create_directories(impl.path.parent_path(), ec);
  if (std::string reason = impl.OpenLocked(); !reason.empty()) {
    impl.Close();
    impl.lock.Release();
    impl.openError = "Preference file " + impl.path.string() + " cannot be used (" + reason + "); it was left as it is";
  }
}

SqlitePreferenceStore::~SqlitePreferenceStore() = default;

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::OpenInFolder(const std::filesystem::path& folder) {
  return std::make_unique<SqlitePreferenceStore>(folder / kFileName);
}

const std::filesystem::path& SqlitePreferenceStore::Path() const { return _impl->path; }
bool SqlitePreferenceStore::IsOpen() const { return _impl->db != nullptr; }
const std::string& SqlitePreferenceStore::OpenError() const { return _impl->openError; }
const std::optional<std::filesystem::path>& SqlitePreferenceStore::MovedAsidePath() const { return _impl->movedAside; }
const std::optional<std::string>& SqlitePreferenceStore::UnsavedReason() const { return _impl->unsavedReason; }
void SqlitePreferenceStore::SetUnsavedNotice(std::function<void(const std::string& reason)> notice) {
  _impl->unsavedNotice = std::move(notice);
}

namespace {

// Runs the lookup and hands the value column to read() when the key holds the wanted type.
template <class T, class Read>
T Lookup(sqlite3* db, sqlite3_stmt* select, std::string_view key, ValueType wanted, T defaultValue, Read read) {
  if (select == nullptr) return defaultValue;
  StatementUse use(select);
  int rc = BindText(select, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(select);
  if (rc == SQLITE_DONE) return defaultValue;
  if (rc != SQLITE_ROW) {
    Log::Error("Could not read preference " + Quoted(key) + ": " + sqlite3_errmsg(db));
    return defaultValue;
  }
  // A key of another type reads as the default, as callers of PlayerPrefs expect.
  if (sqlite3_column_int(select, 0) != static_cast<int>(wanted)) return defaultValue;
  std::optional<T> value = read(select);
  if (!value) {
    Log::Warning("Preference " + Quoted(key) + " holds a malformed value; default used");
    return defaultValue;
  }
  return *value;
}

}  // namespace

std::int32_t SqlitePreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) {
  if (_impl->unsaved.HasKey(key)) return _impl->unsaved.GetInt(key, defaultValue);
  return Lookup<std::int32_t>(
      _impl->db, _impl->select, key, ValueType::Int, defaultValue,
      [](sqlite3_stmt* row) -> std::optional<std::int32_t> {
        if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return std::nullopt;
        sqlite3_int64 value = sqlite3_column_int64(row, 1);
        if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
          return std::nullopt;
        }
        return static_cast<std::int32_t>(value);
      });
}

float SqlitePreferenceStore::GetFloat(std::string_view key, float defaultValue) {
  if (_impl->unsaved.HasKey(key)) return _impl->unsaved.GetFloat(key, defaultValue);
  return Lookup<float>(
      _impl->db, _impl->select, key, ValueType::Float, defaultValue, [](sqlite3_stmt* row) -> std::optional<float> {
        switch (sqlite3_column_type(row, 1)) {
          case SQLITE_NULL:
            return std::numeric_limits<float>::quiet_NaN();
          case SQLITE_INTEGER:
            return static_cast<float>(sqlite3_column_int64(row, 1));
          case SQLITE_FLOAT: {
            double value = sqlite3_column_double(row, 1);
            // Converting a finite double beyond float range is undefined.
            if (std::isfinite(value) && std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
              return std::nullopt;
            }
            return static_cast<float>(value);
          }
          default:
            return std::nullopt;
        }
      });
}

std::string SqlitePreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
  if (_impl->unsaved.HasKey(key)) return _impl->unsaved.GetString(key, defaultValue);
  return Lookup<std::string>(_impl->db, _impl->select, key, ValueType::String, std::string(defaultValue),
                             [](sqlite3_stmt* row) -> std::optional<std::string> {
                               int type = sqlite3_column_type(row, 1);
                               if (type != SQLITE_TEXT && type != SQLITE_BLOB) return std::nullopt;
                               const void* data = type == SQLITE_TEXT
                                                      ? static_cast<const void*>(sqlite3_column_text(row, 1))
                                                      : sqlite3_column_blob(row, 1);
                               int size = sqlite3_column_bytes(row, 1);
                               if (data == nullptr) return std::string();
                               return std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
                             });
}

bool SqlitePreferenceStore::SetAll(std::span<const PreferenceWrite> writes) {
  if (writes.empty()) return true;
  const std::string error = _impl->Write(writes);
  if (!error.empty()) {
    _impl->KeepUnsaved(writes, error);
    return false;
  }
  // On disk now: the copy kept from an earlier failure is stale.
  for (const PreferenceWrite& write : writes) _impl->unsaved.DeleteKey(write.key);
  return true;
}

namespace {

void RunKeyed(sqlite3* db, sqlite3_stmt* statement, std::string_view key, const char* what) {
  if (statement == nullptr) return;
  StatementUse use(statement);
  int rc = BindText(statement, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE)
    Log::Error(std::string("Could not ") + what + " preference " + Quoted(key) + ": " + sqlite3_errmsg(db));
}

}  // namespace

bool SqlitePreferenceStore::HasKey(std::string_view key) {
  if (_impl->unsaved.HasKey(key)) return true;
  sqlite3_stmt* exists = _impl->exists;
  if (exists == nullptr) return false;
  StatementUse use(exists);
  int rc = BindText(exists, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(exists);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) Log::Error("Could not read preference " + Quoted(key) + ": " + sqlite3_errmsg(_impl->db));
  return false;
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
  _impl->unsaved.DeleteKey(key);
  RunKeyed(_impl->db, _impl->remove, key, "delete");
}

void SqlitePreferenceStore::DeleteAll() {
  _impl->unsaved.DeleteAll();
  sqlite3_stmt* removeAll = _impl->removeAll;
  if (removeAll == nullptr) return;
  StatementUse use(removeAll);
  if (sqlite3_step(removeAll) != SQLITE_DONE) {
    Log::Error(std::string("Could not delete all preferences: ") + sqlite3_errmsg(_impl->db));
  }
}

}  // namespace engine
