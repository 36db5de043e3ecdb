#pragma once
// Preferences in one SQLite file. Every write is its own committed transaction, so a kill
// loses nothing that was set; Flush only checkpoints the write-ahead log into the file.
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePreferenceStore final : public PreferenceStore {
 public:
  /// Never fails: a corrupt or unreadable file is renamed to `<path>.corrupt-<n>` and replaced
  /// by a fresh one; when no file can be used the store lives in memory. Both are logged as
  /// errors. The log must outlive the store (the world declares its log before its stores).
  static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path, Log& log);
  ~SqlitePreferenceStore() override;

  /// The file the values live in, or empty when the store fell back to memory.
  const std::string& Path() const { return _path; }
  bool InMemory() const { return _path.empty(); }

 protected:
  std::optional<PrefValue> Read(std::string_view key) const override;
  void Write(std::string_view key, const PrefValue& value) override;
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

  SqlitePreferenceStore(Connection connection, std::string path, Log& log);
  static Connection Connect(const std::string& file);
  static std::unique_ptr<SqlitePreferenceStore> InMemoryStore(Log& log);
  /// Steps a bound statement that returns no rows and resets it; a failure is logged.
  void Run(sqlite3_stmt* stmt, std::string_view key, const char* what);
  void Fail(const char* what, std::string_view key) const;

  Log& _log;
  std::string _path;
  // Declared before the statements: they are finalised first.
  Db _db;
  Stmt _select, _upsert, _delete, _deleteAll;
};

}  // namespace engine
