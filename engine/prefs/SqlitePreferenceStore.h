#pragma once
// Preferences in one SQLite file. Every write is its own committed transaction, so a kill
// loses nothing that was set; Flush checkpoints the write-ahead log into the file.
//
// A file that cannot be written (disk full, read-only file or folder, a companion file in the
// way) is never thrown away: the store reads the values it holds, keeps new writes in memory
// (reads see them), says so once in the log and writes them when the file takes writes again
// (retried every few writes and at every Flush).
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePreferenceStore final : public PreferenceStore {
 public:
  /// Never fails. Only a file proven damaged (not an SQLite database, not a preference file,
  /// failing the integrity check) is renamed to `<path>.corrupt-<n>` and replaced by a fresh
  /// one; a file that cannot be written is read and kept (see above); when there is no file
  /// to use (a directory, a FIFO or device, a parent that cannot be made) the store lives in
  /// memory. Each is logged as an error. The log must outlive the store (the world declares
  /// its log before its stores).
  static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path, Log& log);
  ~SqlitePreferenceStore() override;

  /// The file the values live in, or empty when the store fell back to memory.
  const std::string& Path() const { return _path; }
  bool InMemory() const { return _path.empty(); }
  /// Writes are waiting in memory for the file to take them.
  bool HasPendingWrites() const { return _pendingEraseAll || !_pending.empty(); }

 protected:
  std::optional<PrefValue> Read(std::string_view key) const override;
  bool Write(std::string_view key, const PrefValue& value) override;
  void Erase(std::string_view key) override;
  void EraseAll() override;
  void Checkpoint() override;

 private:
  struct Closer {
    void operator()(sqlite3* db) const;
    void operator()(sqlite3_stmt* stmt) const;
  };
  using Db = std::unique_ptr<sqlite3, Closer>;
  using Stmt = std::unique_ptr<sqlite3_stmt, Closer>;
  struct Connection;

  enum class Mode { ReadWrite, ReadOnly, Immutable };

  SqlitePreferenceStore(Connection connection, std::string path, Log& log);
  static Connection Connect(const std::string& file, Mode mode = Mode::ReadWrite);
  static std::unique_ptr<SqlitePreferenceStore> InMemoryStore(Log& log);
  /// A read-only connection, else one that reads the file as immutable (no locks, no
  /// companion files); failed (with its code) when neither works.
  static Connection ReadingConnection(const std::string& path);
  /// The same, or an empty connection when the file cannot be read.
  static Connection OpenForReading(const std::string& path);
  void Adopt(Connection connection);
  bool Writable() const { return _upsert != nullptr; }
  /// Steps a bound statement that returns no rows and resets it; false on failure.
  bool Run(sqlite3_stmt* stmt);
  /// A write that could not be stored: kept in memory, the first one of a run logged.
  void Defer(std::string_view key, std::optional<PrefValue> value, const std::string& why);
  void NoteDeferred(const std::string& why);
  /// Reopens the file for writing when needed and stores every pending write in one
  /// transaction; `now` skips the every-few-writes pacing. True when nothing is pending.
  bool RetryPending(bool now);
  /// Writes every pending value in one transaction; false (and rolled back) on failure.
  bool StorePending();
  /// After StorePending succeeded: forgets the pending values and raises their write events.
  bool FinishPending();
  void Fail(const char* what, std::string_view key) const;

  Log& _log;
  std::string _path;
  // Declared before the statements: they are finalised first.
  Db _db;
  Stmt _select, _upsert, _delete, _deleteAll;
  // Writes the file has not taken yet, newest per key (nullopt: deleted), applied after
  // `_pendingEraseAll` when set.
  std::map<std::string, std::optional<PrefValue>, std::less<>> _pending;
  bool _pendingEraseAll = false;
  int _writesSinceRetry = 0;
  bool _degradedLogged = false;  // the current run of unwritten values has been logged
};

}  // namespace engine
