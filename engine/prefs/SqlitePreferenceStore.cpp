#include "engine/prefs/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

#include "engine/core/DataDir.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr int kSchemaVersion = 1;
// No declared type on `value`: SQLite then keeps the storage class it was given, which is
// the value's type (integer, real, text).
constexpr const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL,"
    " value NOT NULL CHECK (typeof(value) IN ('integer', 'real', 'text'))) WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
constexpr const char* kMemoryNote = "; keeping preferences in memory for this session";
// Files SQLite keeps beside the database; they move with it, or a stale log would be
// replayed into the fresh store.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// A null pointer binds SQL NULL, not an empty string: an empty view needs a real address.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  return sqlite3_bind_text64(stmt, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

struct ResetOnExit {
  sqlite3_stmt* stmt;
  ~ResetOnExit() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
};

/// Codes that prove the file itself is damaged, so setting it aside can help. Anything else
/// (cannot open a companion file, an I/O error, no permission, read-only, locked, disk full)
/// says nothing about the values it holds: the file is kept and read.
bool IsDamage(int code) {
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return true;
    default: return false;
  }
}

/// An `immutable` URI for the file: SQLite then reads it without locks or companion files,
/// which a folder that is not writable, or a companion in the way, would otherwise refuse.
std::string ImmutableUri(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char ch : fs::absolute(path).string()) {
    if (std::isalnum(ch) || std::strchr("/-._~", ch)) {
      uri += static_cast<char>(ch);
    } else {
      uri += '%';
      uri += hex[ch >> 4];
      uri += hex[ch & 15];
    }
  }
  return uri + "?immutable=1";
}

/// SQLite notices a foreign file only at the first read, by when it has taken up a log
/// lying beside it (and drops that log on close): a file without its header stays unopened.
const char* ForeignFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char header[16] = {};
  in.read(header, sizeof header);
  if (in.gcount() == 0) return nullptr;  // missing or empty: a fresh store
  if (in.gcount() < 16 || std::memcmp(header, "SQLite format 3", 16) != 0) return "not an SQLite database";
  return nullptr;
}

bool AnyExists(const std::string& base) {
  std::error_code ec;
  if (fs::exists(base, ec)) return true;
  for (const char* suffix : kCompanions)
    if (fs::exists(base + suffix, ec)) return true;
  return false;
}

/// Renames the file and its companions to the first free `<path>.corrupt-<n>`.
Status SetAside(const std::string& path, std::string& aside) {
  for (int n = 1; n <= 1000 && aside.empty(); ++n) {
    std::string candidate = path + ".corrupt-" + std::to_string(n);
    if (!AnyExists(candidate)) aside = std::move(candidate);
  }
  if (aside.empty()) return Status::Fail("no free name to move it to");
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec) return Status::Fail("cannot rename it to '" + aside + "': " + ec.message());
  for (const char* suffix : kCompanions) {
    if (!fs::exists(path + suffix, ec)) continue;
    fs::rename(path + suffix, aside + suffix, ec);
    if (ec) return Status::Fail("cannot rename '" + path + suffix + "': " + ec.message());
  }
  return Status::Ok();
}

}  // namespace

struct SqlitePreferenceStore::Connection {
  Db db;
  Stmt select, upsert, erase, eraseAll;
  int code = SQLITE_OK;
  std::string error;

  bool ok() const { return code == SQLITE_OK; }
  /// `sqliteSaysWhy`: the connection's last error message explains the failure.
  Connection&& Failed(int rc, std::string what, bool sqliteSaysWhy = true) {
    code = rc;
    error = std::move(what);
    if (db && sqliteSaysWhy) error += std::string(": ") + sqlite3_errmsg(db.get());
    return std::move(*this);
  }
};

void SqlitePreferenceStore::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqlitePreferenceStore::Closer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

SqlitePreferenceStore::Connection SqlitePreferenceStore::Connect(const std::string& file, Mode mode) {
  Connection c;
  sqlite3* raw = nullptr;
  const bool writing = mode == Mode::ReadWrite;
  const std::string name = mode == Mode::Immutable ? ImmutableUri(file) : file;
  const int flags = writing ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                            : SQLITE_OPEN_READONLY | (mode == Mode::Immutable ? SQLITE_OPEN_URI : 0);
  int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  c.db.reset(raw);  // a handle comes back even when the open fails, and must be closed
  if (rc != SQLITE_OK) return c.Failed(rc, "cannot open");
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, 2000);
  if (writing && sqlite3_db_readonly(raw, "main") == 1)
    return c.Failed(SQLITE_READONLY, "the file is read-only", false);

  auto scalar = [raw](const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int code = sqlite3_prepare_v2(raw, sql, -1, &stmt, nullptr);
    Stmt owned(stmt);
    if (code == SQLITE_OK && (code = sqlite3_step(stmt)) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      out = text ? text : "";
      code = SQLITE_OK;
    }
    return code;
  };
  std::string integrity, objects, version;
  if ((rc = scalar("PRAGMA integrity_check(1)", integrity)) != SQLITE_OK) return c.Failed(rc, "integrity check failed");
  std::replace(integrity.begin(), integrity.end(), '\n', ' ');
  if (integrity != "ok") return c.Failed(SQLITE_CORRUPT, "integrity check: " + integrity, false);
  if ((rc = scalar("SELECT count(*) FROM sqlite_schema", objects)) != SQLITE_OK ||
      (rc = scalar("PRAGMA user_version", version)) != SQLITE_OK)
    return c.Failed(rc, "cannot read the schema");

  const bool fresh = objects == "0" && version == "0";
  if (fresh && !writing) return c;  // nothing stored yet: every key reads as missing
  if (!fresh && version != std::to_string(kSchemaVersion))
    return c.Failed(SQLITE_NOTADB,
                    "not a preference file (schema version " + version + ", " + objects + " schema objects)", false);
  if (fresh && (rc = sqlite3_exec(raw, kCreateSchema, nullptr, nullptr, nullptr)) != SQLITE_OK)
    return c.Failed(rc, "cannot create the schema");

  // Preparing against the table also checks it: a missing column or key fails here.
  auto prepare = [raw](const char* sql, Stmt& out) {
    sqlite3_stmt* stmt = nullptr;
    int code = sqlite3_prepare_v3(raw, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    out.reset(stmt);
    return code;
  };
  if ((rc = prepare("SELECT value FROM prefs WHERE key = ?1", c.select)) != SQLITE_OK)
    return c.Failed(SQLITE_NOTADB, "unexpected schema");
  if (!writing) return c;
  if ((rc = prepare("INSERT INTO prefs(key, value) VALUES(?1, ?2)"
                    " ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                    c.upsert)) != SQLITE_OK ||
      (rc = prepare("DELETE FROM prefs WHERE key = ?1", c.erase)) != SQLITE_OK ||
      (rc = prepare("DELETE FROM prefs", c.eraseAll)) != SQLITE_OK)
    return c.Failed(SQLITE_NOTADB, "unexpected schema");
  // Only now that the file is known to be ours may it change. With the log, NORMAL sync
  // survives a crash or kill of the game; only power loss can drop the last writes.
  rc = sqlite3_exec(raw, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return c.Failed(rc, "cannot set the journal mode");
  return c;
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path, Log& log) {
  auto make = [&](Connection c) {
    return std::unique_ptr<SqlitePreferenceStore>(new SqlitePreferenceStore(std::move(c), path, log));
  };
  const std::string where = "preference file '" + path + "'";
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) {
    if (Status dir = EnsureDir(parent.string()); !dir) {
      log.Error(where + ": " + dir.error() + kMemoryNote);
      return InMemoryStore(log);
    }
  }
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    // Opening a FIFO would block until someone writes to it; a directory or device holds no save.
    const char* kind = fs::is_directory(status) ? "a directory"
                       : fs::is_fifo(status)    ? "a FIFO"
                       : fs::is_socket(status)  ? "a socket"
                                                : "a device or other special file";
    log.Error(where + " cannot be used: it is " + std::string(kind) + ", not a regular file" + kMemoryNote);
    return InMemoryStore(log);
  }
  if (fs::is_regular_file(status) && fs::file_size(path, ec) == 0 && !ec)
    log.Warning(where + " was empty (0 bytes); replaced it with a fresh store");

  Connection c;
  if (const char* foreign = ForeignFile(path))
    c.Failed(SQLITE_NOTADB, foreign, false);
  else
    c = Connect(path);
  if (c.ok()) return make(std::move(c));

  if (!IsDamage(c.code)) {
    // Not proven damaged: read what it holds and keep new writes in memory until it takes them.
    const std::string why = c.error;
    c = Connection{};
    c = ReadingConnection(path);
    if (c.ok() || !IsDamage(c.code)) {
      if (!c.ok()) c = Connection{};  // nothing readable (no file yet): start from defaults
      auto store = make(std::move(c));
      log.Error(where + " cannot be written (" + why + "); playing from " +
                (store->_select ? "its saved values" : "defaults") +
                ", keeping new values in memory and writing them when it can");
      store->_degradedLogged = true;
      return store;
    }
  }
  const std::string problem = c.error;
  c = Connection{};  // closed before it is renamed
  std::string aside;
  if (Status moved = SetAside(path, aside); !moved) {
    log.Error(where + " is unusable (" + problem + ") and could not be moved aside (" + moved.error() + ")" +
              kMemoryNote);
    return InMemoryStore(log);
  }
  log.Error(where + " is unusable (" + problem + "); moved it to '" + aside + "' and started a fresh store");
  if ((c = Connect(path)).ok()) return make(std::move(c));
  log.Error(where + " cannot be created (" + c.error + ")" + kMemoryNote);
  return InMemoryStore(log);
}

SqlitePreferenceStore::Connection SqlitePreferenceStore::ReadingConnection(const std::string& path) {
  Connection c = Connect(path, Mode::ReadOnly);
  if (!c.ok() && !IsDamage(c.code)) c = Connect(path, Mode::Immutable);
  return c;
}

SqlitePreferenceStore::Connection SqlitePreferenceStore::OpenForReading(const std::string& path) {
  Connection c = ReadingConnection(path);
  return c.ok() ? std::move(c) : Connection{};
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::InMemoryStore(Log& log) {
  Connection c = Connect(":memory:");
  if (!c.ok()) {
    // Only an exhausted process gets here; there is nothing left to fall back to.
    log.Error("cannot create an in-memory preference store (" + c.error + ")");
    std::abort();
  }
  return std::unique_ptr<SqlitePreferenceStore>(new SqlitePreferenceStore(std::move(c), {}, log));
}

SqlitePreferenceStore::SqlitePreferenceStore(Connection c, std::string path, Log& log)
    : _log(log), _path(std::move(path)) {
  Adopt(std::move(c));
}

SqlitePreferenceStore::~SqlitePreferenceStore() = default;

void SqlitePreferenceStore::Adopt(Connection c) {
  // Statements go before the connection they belong to.
  _select.reset();
  _upsert.reset();
  _delete.reset();
  _deleteAll.reset();
  _db = std::move(c.db);
  _select = std::move(c.select);
  _upsert = std::move(c.upsert);
  _delete = std::move(c.erase);
  _deleteAll = std::move(c.eraseAll);
}

std::optional<PrefValue> SqlitePreferenceStore::Read(std::string_view key) const {
  if (auto it = _pending.find(key); it != _pending.end()) return it->second;
  if (_pendingEraseAll || !_select) return std::nullopt;
  sqlite3_stmt* stmt = _select.get();
  ResetOnExit reset{stmt};
  BindText(stmt, 1, key);
  const int rc = sqlite3_step(stmt);
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) {
    Fail("read", key);
    return std::nullopt;
  }
  switch (sqlite3_column_type(stmt, 0)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 v = sqlite3_column_int64(stmt, 0);
      // Only an outside edit of the file can put a wider integer here.
      if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
      return PrefValue(std::in_place_type<std::int32_t>, static_cast<std::int32_t>(v));
    }
    case SQLITE_FLOAT: return PrefValue(std::in_place_type<float>, static_cast<float>(sqlite3_column_double(stmt, 0)));
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      const int size = sqlite3_column_bytes(stmt, 0);
      return PrefValue(std::in_place_type<std::string>, text ? std::string(text, size) : std::string());
    }
    default: return std::nullopt;
  }
}

bool SqlitePreferenceStore::Write(std::string_view key, const PrefValue& value) {
  if (const float* f = std::get_if<float>(&value); f && std::isnan(*f)) {
    // SQLite turns a NaN into NULL; refusing it keeps the value that was there.
    _log.Error("preferences: refusing to store NaN under '" + std::string(key) + "'");
    return false;
  }
  if (!RetryPending(false)) {
    Defer(key, value, {});
    return false;
  }
  // Written straight away: RetryPending left nothing pending.
  sqlite3_stmt* stmt = _upsert.get();
  BindText(stmt, 1, key);
  if (const auto* i = std::get_if<std::int32_t>(&value))
    sqlite3_bind_int(stmt, 2, *i);
  else if (const float* f = std::get_if<float>(&value))
    sqlite3_bind_double(stmt, 2, *f);
  else
    BindText(stmt, 2, std::get<std::string>(value));
  if (Run(stmt)) return true;
  Defer(key, value, sqlite3_errmsg(_db.get()));
  return false;
}

void SqlitePreferenceStore::Erase(std::string_view key) {
  if (RetryPending(false)) {
    BindText(_delete.get(), 1, key);
    if (Run(_delete.get())) return;
    Defer(key, std::nullopt, sqlite3_errmsg(_db.get()));
  } else {
    Defer(key, std::nullopt, {});
  }
}

void SqlitePreferenceStore::EraseAll() {
  if (RetryPending(false) && Run(_deleteAll.get())) return;
  _pending.clear();
  _pendingEraseAll = true;
  NoteDeferred(Writable() ? sqlite3_errmsg(_db.get()) : "");
}

void SqlitePreferenceStore::Checkpoint() {
  if (!RetryPending(true)) return;
  // Passive: copies what the log holds into the file without waiting for other readers.
  const int rc = sqlite3_wal_checkpoint_v2(_db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc != SQLITE_OK) Fail("checkpoint", {});
}

bool SqlitePreferenceStore::Run(sqlite3_stmt* stmt) {
  ResetOnExit reset{stmt};
  return sqlite3_step(stmt) == SQLITE_DONE;
}

void SqlitePreferenceStore::Defer(std::string_view key, std::optional<PrefValue> value, const std::string& why) {
  _pending.insert_or_assign(std::string(key), std::move(value));
  NoteDeferred(why);
}

void SqlitePreferenceStore::NoteDeferred(const std::string& why) {
  if (_degradedLogged) return;
  _degradedLogged = true;
  _log.Error("preference file '" + _path + "': cannot write" + (why.empty() ? std::string() : " (" + why + ")") +
             "; keeping new values in memory and writing them when the file takes them");
}

bool SqlitePreferenceStore::RetryPending(bool now) {
  if (Writable() && !HasPendingWrites()) return true;
  // Reopening checks the whole file: not at every write while the disk stays full.
  constexpr int kWritesBetweenRetries = 8;
  if (!now && ++_writesSinceRetry < kWritesBetweenRetries) return false;
  _writesSinceRetry = 0;
  if (InMemory()) return true;
  // A connection that failed may hold on to what broke (a log or shared-memory file it could
  // not use): when the open one cannot store, a fresh one gets a second try.
  if (Writable() && StorePending()) return FinishPending();
  // Closed first: SQLite shares a file's lock and shared-memory state between the
  // connections of one process, so a new one would inherit the old one's broken state.
  Adopt(Connection{});
  if (Connection c = Connect(_path); c.ok()) {
    Adopt(std::move(c));
    if (StorePending()) return FinishPending();
    Adopt(Connection{});
  }
  Adopt(OpenForReading(_path));
  return false;
}

bool SqlitePreferenceStore::StorePending() {
  sqlite3* db = _db.get();
  if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
  bool ok = !_pendingEraseAll || Run(_deleteAll.get());
  for (auto it = _pending.begin(); ok && it != _pending.end(); ++it) {
    const auto& [key, value] = *it;
    sqlite3_stmt* stmt = value ? _upsert.get() : _delete.get();
    BindText(stmt, 1, key);
    if (value) {
      if (const auto* i = std::get_if<std::int32_t>(&*value))
        sqlite3_bind_int(stmt, 2, *i);
      else if (const float* f = std::get_if<float>(&*value))
        sqlite3_bind_double(stmt, 2, *f);
      else
        BindText(stmt, 2, std::get<std::string>(*value));
    }
    ok = Run(stmt);
  }
  if (!ok || sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  return true;
}

bool SqlitePreferenceStore::FinishPending() {
  auto stored = std::move(_pending);
  _pending.clear();
  _pendingEraseAll = false;
  _degradedLogged = false;
  _log.Info("preference file '" + _path + "': writing again; stored the " + std::to_string(stored.size()) +
            " values kept in memory");
  for (const auto& [key, value] : stored)
    if (value) Stored(key, *value);
  return true;
}

void SqlitePreferenceStore::Fail(const char* what, std::string_view key) const {
  const std::string where = InMemory() ? "in-memory preferences" : "preference file '" + _path + "'";
  _log.Error(where + ": cannot " + what + (key.empty() ? "" : " '" + std::string(key) + "'") + ": " +
             sqlite3_errmsg(_db.get()));
}

}  // namespace engine
