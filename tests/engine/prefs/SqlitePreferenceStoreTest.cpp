/*
 * Tests a preference store kept in an SQLite file, both in normal use and when the file is
 * damaged, foreign, not writable or in an impossible place. Each test gets its own directory and a
 * log shared by all the stores it opens; many reopen the file or read its bytes to see what
 * reached the disk. Three outcomes recur: a bad file is set aside and replaced, a good file that
 * refuses writes is still read while new values wait in memory, and a place that cannot hold a
 * file gives a store that lives in memory. Messages are counted, so a problem reported twice fails
 * as well.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/support/FileSizeLimit.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string, the
// same as an empty file, so a caller that cares must check that it exists.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Creates the file or replaces what it held. The stream is a temporary, so it is flushed and
// closed by the end of the statement.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

/// Runs SQL on a database file through a connection of its own.
void ExecSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  // A failed ASSERT leaves only this helper, not the test that called it.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Gives every test a fresh directory, so files left beside the database by one test cannot change
// the names or counts seen by another.
class SqlitePreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X characters in place with a unique name, so it needs a writable
    // string, and the result is read from that same string.
    std::string made = (fs::temp_directory_path() / "vimmo-prefs-XXXXXX").string();
    ASSERT_NE(mkdtemp(made.data()), nullptr);
    dir = made;
    path = dir / "prefs.db";
  }
  // Removes the database together with whatever the store put beside it, such as logs and files
  // set aside.
  void TearDown() override { fs::remove_all(dir); }

  std::unique_ptr<SqlitePreferenceStore> Open(const fs::path& file) {
    return SqlitePreferenceStore::Open(file.string(), log);
  }
  std::unique_ptr<SqlitePreferenceStore> Open() { return Open(path); }

  /// Checks that a store opened over a bad file started fresh, works and kept the bad file.
  void ExpectSetAside(const std::string& original, const std::string& problem) {
    auto store = Open();
    // A bad file must not push the store into memory: a new database takes its place on disk.
    EXPECT_FALSE(store->InMemory());
    EXPECT_FALSE(store->HasKey("coins"));
    store->SetInt("coins", 5);
    EXPECT_EQ(store->GetInt("coins"), 5);
    // The number 1 is right only when nothing was set aside in this directory before, so a test
    // that loops over cases has to empty it each time.
    const fs::path aside = path.string() + ".corrupt-1";
    ASSERT_TRUE(fs::exists(aside));
    // Compared with == inside EXPECT_TRUE, so that a failure does not print two whole binary
    // files.
    EXPECT_TRUE(ReadBytes(aside) == original) << "the file set aside was changed";
    // The path must appear in exactly one error, and so must the problem; a single message naming
    // both meets both counts.
    EXPECT_EQ(log.Count(LogLevel::Error, path.string()), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, problem), 1) << (log.Lines().empty() ? "" : log.Lines().front().text);
  }

  fs::path dir;
  fs::path path;
  Log log;
};

TEST_F(SqlitePreferenceStoreTest, ValuesRoundTripExactlyAndSurviveReopen) {
  const std::int32_t ints[] = {0, 1, -1, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()};
  const float floats[] = {0.1f,
                          -0.0f,
                          1.0f / 3.0f,
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::lowest(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  // The string with a zero byte is built with an explicit length of 3, since a plain literal would
  // end at the zero. It shows that text is stored by length and not up to a terminator.
  const std::string strings[] = {"", "level 7", "Ünïcödé ✓", std::string("a\0b", 3), std::string(100000, 'x')};

  auto check = [&](const PreferenceStore& store) {
    // The fallback of 99 is not among the stored values, so a missing key cannot pass for a match.
    for (std::size_t i = 0; i < std::size(ints); ++i)
      EXPECT_EQ(store.GetInt("i" + std::to_string(i), 99), ints[i]) << i;
    // Floats are compared by their bits, because == would accept 0.0f where -0.0f was stored.
    for (std::size_t i = 0; i < std::size(floats); ++i)
      EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat("f" + std::to_string(i), 99.0f)),
                std::bit_cast<std::uint32_t>(floats[i]))
          << floats[i];
    for (std::size_t i = 0; i < std::size(strings); ++i)
      EXPECT_EQ(store.GetString("s" + std::to_string(i), "default"), strings[i]) << i;
  };

  auto store = Open();
  for (std::size_t i = 0; i < std::size(ints); ++i) store->SetInt("i" + std::to_string(i), ints[i]);
  for (std::size_t i = 0; i < std::size(floats); ++i) store->SetFloat("f" + std::to_string(i), floats[i]);
  for (std::size_t i = 0; i < std::size(strings); ++i) store->SetString("s" + std::to_string(i), strings[i]);
  check(*store);
  // Closes the first store before the second opens, so the second check can only be reading the
  // file.
  store.reset();
  check(*Open());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SqlitePreferenceStoreTest, MissingKeysAndOtherTypesReadAsDefault) {
  auto store = Open();
  EXPECT_EQ(store->GetInt("missing", 7), 7);
  EXPECT_EQ(store->GetFloat("missing", 2.5f), 2.5f);
  EXPECT_EQ(store->GetString("missing", "none"), "none");

  store->SetInt("level", 3);
  // Types are not converted: an int asked for as a float gives the caller's default, not 3.0.
  EXPECT_EQ(store->GetFloat("level", -1.0f), -1.0f);
  EXPECT_EQ(store->GetString("level", "d"), "d");
  // A key holds one value of one type, so this replaces the int. The text "3" is then not parsed
  // when an int is asked for.
  store->SetString("level", "3");
  EXPECT_EQ(store->GetInt("level", -1), -1);
  EXPECT_EQ(store->GetString("level"), "3");
  store->SetFloat("level", 3.0f);
  EXPECT_EQ(store->GetInt("level", -1), -1);
  EXPECT_EQ(store->GetString("level", "d"), "d");
  EXPECT_EQ(store->GetFloat("level"), 3.0f);
}

TEST_F(SqlitePreferenceStoreTest, HasDeleteAndDeleteAll) {
  auto store = Open();
  store->SetInt("a", 1);
  store->SetFloat("b", 2.0f);
  store->SetString("c", "3");
  EXPECT_TRUE(store->HasKey("a"));
  store->DeleteKey("a");
  // Deleting a key that does not exist is no error; the log count at the end confirms it.
  store->DeleteKey("never set");
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_TRUE(store->HasKey("b"));
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_FALSE(store->HasKey("c"));
  // Written after DeleteAll, to show that the store still takes values and that the deletion does
  // not reach later ones, even after a reopen.
  store->SetInt("a", 4);
  store.reset();
  store = Open();
  EXPECT_EQ(store->GetInt("a"), 4);
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SqlitePreferenceStoreTest, EveryWriteIsVisibleToAnotherConnectionWithoutFlush) {
  auto writer = Open();
  // Opened before anything is written, so a reader that loaded all values once at opening would
  // miss them.
  auto reader = Open();
  writer->SetInt("coins", 120);
  writer->SetString("skin", "cat");
  EXPECT_EQ(reader->GetInt("coins"), 120);
  EXPECT_EQ(reader->GetString("skin"), "cat");
  writer->DeleteKey("skin");
  EXPECT_FALSE(reader->HasKey("skin"));
}

TEST_F(SqlitePreferenceStoreTest, KilledProcessLosesNothingThatWasSet) {
  // The block runs in a child process. SIGKILL cannot be caught, so no destructor, flush or exit
  // handler runs there, and what the parent then reads was on file when each setter returned.
  EXPECT_EXIT(
      {
        auto store = Open();
        store->SetInt("coins", 42);
        store->SetFloat("volume", 0.25f);
        std::raise(SIGKILL);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  auto store = Open();
  EXPECT_EQ(store->GetInt("coins"), 42);
  EXPECT_EQ(store->GetFloat("volume"), 0.25f);
}

TEST_F(SqlitePreferenceStoreTest, FlushPutsEverythingInTheMainFile) {
  auto store = Open();
  store->SetInt("level", 12);
  store->Flush();
  // The main file alone, without its write-ahead log, must now hold the value.
  const fs::path copy = dir / "copy.db";
  // Copied while the store is still open: closing it first would merge the log into the main file
  // and hide a Flush that did nothing.
  fs::copy_file(path, copy);
  EXPECT_EQ(Open(copy)->GetInt("level"), 12);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SqlitePreferenceStoreTest, KeysAreDataNeverSql) {
  // Quotes, comment marks, LIKE wildcards and a parameter name would each do harm if keys were
  // pasted into SQL. The key with a zero byte is 10 long and begins like the last key, so cutting
  // it at the zero would make the two collide.
  const std::string keys[] = {"",   "'", "\"", "a'; DROP TABLE prefs; --", "\" OR 1=1 --",
                              "%",  "_", "?1", "key with spaces",          std::string("nul\0inside", 10),
                              "nul"};
  auto store = Open();
  for (const auto& key : keys) store->SetString(key, "value of " + key);
  // A separate loop, run after all the writes, so that a key that overwrote another one's value
  // shows up.
  for (const auto& key : keys) EXPECT_EQ(store->GetString(key), "value of " + key) << key;
  // As a LIKE pattern this would match every key, so the others surviving shows that keys are
  // compared literally.
  store->DeleteKey("%");
  EXPECT_FALSE(store->HasKey("%"));
  EXPECT_TRUE(store->HasKey("_"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SqlitePreferenceStoreTest, OnWriteIsRaisedAfterEveryWrite) {
  auto store = Open();
  std::vector<PrefWrite> writes;
  store->OnWrite.Add([&](const PrefWrite& w) {
    EXPECT_TRUE(store->HasKey(w.key));  // raised after the value is stored
    writes.push_back(w);
  });
  store->SetInt("a", 1);
  store->SetFloat("b", 0.5f);
  store->SetString("c", "x");
  // The entries are read by index below, so a wrong count has to end the test here.
  ASSERT_EQ(writes.size(), 3u);
  EXPECT_EQ(writes[0].type, PrefType::Int);
  EXPECT_EQ(std::get<std::int32_t>(writes[0].value), 1);
  EXPECT_EQ(writes[1].type, PrefType::Float);
  EXPECT_EQ(writes[2].key, "c");
  EXPECT_EQ(std::get<std::string>(writes[2].value), "x");
}

TEST_F(SqlitePreferenceStoreTest, NanIsRefusedAndKeepsThePreviousValue) {
  auto store = Open();
  store->SetFloat("speed", 1.5f);
  // SQLite turns a bound NaN into NULL, which could not be read back as a float. The store has to
  // refuse it before it replaces 1.5.
  store->SetFloat("speed", std::nanf(""));
  EXPECT_EQ(store->GetFloat("speed"), 1.5f);
  EXPECT_EQ(log.Count(LogLevel::Error, "NaN"), 1);
}

TEST_F(SqlitePreferenceStoreTest, GarbageFileIsSetAsideAndReplaced) {
  // It lacks the header that every SQLite file begins with, so it cannot be taken for a database.
  const std::string garbage = "this is not a database, just some bytes \x01\x02\xff";
  WriteBytes(path, garbage);
  ExpectSetAside(garbage, "not an SQLite database");
}

TEST_F(SqlitePreferenceStoreTest, DamagedPagesAreSetAsideAndReplaced) {
  {
    // The inner scope closes the store, which merges its log into the main file, so the bytes read
    // next are the complete database.
    auto store = Open();
    // 2000 values of 50 bytes make about 100 kB, enough for many pages after the first.
    for (int i = 0; i < 2000; ++i) store->SetString("key" + std::to_string(i), std::string(50, 'v'));
  }
  std::string bytes = ReadBytes(path);
  // Guards the damage below: in a smaller file there would be little or nothing past the first
  // page to overwrite.
  ASSERT_GT(bytes.size(), 3 * 4096u);
  // Past the header page: the file still opens, but its b-tree pages are nonsense.
  for (std::size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(i * 31);
  WriteBytes(path, bytes);
  ExpectSetAside(bytes, "unusable");
}

TEST_F(SqlitePreferenceStoreTest, ForeignDatabasesAreSetAsideAndReplaced) {
  // Each case opens as a proper SQLite file but fails a later check: no prefs table, a prefs table
  // with a wrong column name, or a version number the store does not accept.
  struct Case {
    const char* sql;
    const char* problem;
  } cases[] = {
      {"CREATE TABLE scores(player TEXT, points INTEGER);", "not a preference file"},
      {"CREATE TABLE prefs(name TEXT, value); PRAGMA user_version = 1;", "unexpected schema"},
      {"CREATE TABLE prefs(key TEXT PRIMARY KEY, value); PRAGMA user_version = 9;", "schema version 9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    // Emptying the directory frees the name ending in .corrupt-1, and clearing the log resets the
    // counts; ExpectSetAside relies on both.
    fs::remove_all(dir);
    fs::create_directories(dir);
    log.ClearCapture();
    ExecSql(path, c.sql);
    // The bytes are read before the call, since opening the store inside it moves the file away.
    ExpectSetAside(ReadBytes(path), c.problem);
  }
}

TEST_F(SqlitePreferenceStoreTest, EmptyFileIsReplacedByAFreshStoreAndSaysSo) {
  WriteBytes(path, "");
  auto store = Open();
  // An empty file holds nothing worth keeping, so it earns a warning and not an error, and no copy
  // is set aside.
  EXPECT_EQ(log.Count(LogLevel::Warning, "empty"), 1);
  store->SetInt("a", 1);
  EXPECT_EQ(Open()->GetInt("a"), 1);
  EXPECT_FALSE(fs::exists(path.string() + ".corrupt-1"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SqlitePreferenceStoreTest, SpecialFilesAreRefusedAtOnce) {
  // Opening a FIFO for reading blocks until a writer comes: the store must not try.
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  auto store = Open();
  EXPECT_TRUE(store->InMemory());
  EXPECT_EQ(log.Count(LogLevel::Error, "a FIFO, not a regular file"), 1);
  // True although nothing reaches a disk: for a store that lives in memory, memory is where the
  // value belongs.
  EXPECT_TRUE(store->SetInt("a", 1));
  // The FIFO is left where it was, neither replaced by a database nor set aside.
  EXPECT_TRUE(fs::is_fifo(path));
}

/// Sets or clears the file's immutable attribute; false when the file system or the
/// process's capabilities do not allow it.
bool SetImmutable(const fs::path& file, bool on) {
  // Read-only is enough to change the attributes, and it is the only way to open a file that is
  // already immutable when the flag has to be cleared again.
  const int fd = open(file.c_str(), O_RDONLY);
  if (fd < 0) return false;
  int flags = 0;
  // The current flags are read first and only one bit is changed, so the file's other attributes
  // are written back as they were.
  bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
  ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  close(fd);
  return ok;
}

// A save that cannot be written is not damaged: the player keeps its progress, new values
// live in memory, and they reach the file once it takes writes again.
TEST_F(SqlitePreferenceStoreTest, ASaveThatCannotBeWrittenIsPlayedFromAndWrittenLater) {
  struct Case {
    const char* name;
    std::function<bool()> block;  // false: this machine cannot set the case up
    std::function<void()> unblock;
  } cases[] = {
      {"the -wal path is a directory", [&] { return fs::create_directory(path.string() + "-wal"); },
       [&] { fs::remove(path.string() + "-wal"); }},
      {"the -shm path is a directory", [&] { return fs::create_directory(path.string() + "-shm"); },
       [&] { fs::remove(path.string() + "-shm"); }},
      {"the file is immutable", [&] { return SetImmutable(path, true); }, [&] { SetImmutable(path, false); }},
  };
  // The directory is rebuilt for each case, so every save starts healthy and is blocked only after
  // it has been closed.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    log.ClearCapture();
    {
      auto store = Open();
      store->SetInt("level", 7);
      store->SetFloat("coins", 120.0f);
    }  // closed: the log is checkpointed into the file and removed
    // Taken before the block is set up, as the reference for showing that the save stays
    // untouched.
    const std::string saved = ReadBytes(path);
    if (!c.block()) {
      std::cout << "skipped (cannot set up on this machine): " << c.name << "\n";
      continue;
    }
    auto store = Open();
    // Unlike a store in an impossible place, this one still belongs to its file: it reads the old
    // values and keeps new ones for a later write.
    EXPECT_FALSE(store->InMemory());
    EXPECT_EQ(store->GetInt("level"), 7);
    EXPECT_EQ(store->GetFloat("coins"), 120.0f);
    std::vector<std::string> written;
    store->OnWrite.Add([&](const PrefWrite& w) { written.push_back(w.key); });
    // False means not written to the file; the value can be read back all the same, as the checks
    // below show.
    EXPECT_FALSE(store->SetFloat("coins", 150.0f));
    EXPECT_FALSE(store->SetInt("level", 8));
    // Deleting between two refused writes checks that the waiting changes to one key are combined:
    // only the 9 may survive, neither the 8 nor the deletion.
    store->DeleteKey("level");
    EXPECT_FALSE(store->SetInt("level", 9));
    EXPECT_EQ(store->GetFloat("coins"), 150.0f);
    EXPECT_EQ(store->GetInt("level"), 9);
    EXPECT_TRUE(store->HasPendingWrites());
    EXPECT_TRUE(written.empty()) << "a write event for a value that was not stored";
    // Still blocked, so this retry fails as well and must not add a second error.
    store->Flush();
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "said once";
    EXPECT_EQ(log.Count(LogLevel::Error, "keeping new values in memory"), 1);
    EXPECT_FALSE(fs::exists(path.string() + ".corrupt-1"));
    EXPECT_TRUE(ReadBytes(path) == saved) << "the save was changed";

    c.unblock();
    store->Flush();
    EXPECT_FALSE(store->HasPendingWrites());
    // The events come now that the values are stored, one for each key: three refused writes to
    // two keys give two events, and the 8 is never announced.
    EXPECT_EQ(written, (std::vector<std::string>{"coins", "level"}));
    EXPECT_TRUE(store->SetInt("other", 1));
    store.reset();
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("level"), 9);
    EXPECT_EQ(reopened->GetFloat("coins"), 150.0f);
    // The one error from the blocked phase is still the only one, so neither the recovery nor the
    // reopening added another.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
  }
}

TEST_F(SqlitePreferenceStoreTest, WritesTheFullDiskRefusesAreKeptAndWrittenWhenThereIsRoom) {
  auto store = Open();
  store->SetFloat("coins", 100.0f);
  std::vector<std::string> written;
  store->OnWrite.Add([&](const PrefWrite& w) { written.push_back(w.key); });
  {
    // Set to the log's present size, so the next write that makes it grow is refused. The limit
    // ends with this scope, before the flush that has to succeed.
    testing_support::FileSizeLimit full(fs::file_size(path.string() + "-wal"));
    EXPECT_FALSE(store->SetString("big", std::string(64 * 1024, 'x')));
    // A small write is refused too, and its waiting value has to hide the 100 that is still on
    // file.
    EXPECT_FALSE(store->SetFloat("coins", 130.0f));
    EXPECT_EQ(store->GetFloat("coins"), 130.0f);
    EXPECT_TRUE(written.empty());
    store->Flush();  // still full: the retry fails and keeps everything
    EXPECT_TRUE(store->HasPendingWrites());
    // Two refused writes and a failed retry give a single message.
    EXPECT_EQ(log.Count(LogLevel::Error, "cannot write"), 1);
  }
  store->Flush();
  EXPECT_FALSE(store->HasPendingWrites());
  // Nothing was announced while the disk was full; now each key is reported once, in the order in
  // which it was refused.
  EXPECT_EQ(written, (std::vector<std::string>{"big", "coins"}));
  store.reset();
  EXPECT_EQ(Open()->GetFloat("coins"), 130.0f);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(SqlitePreferenceStoreTest, CompanionFilesMoveAlongAndNamesDoNotCollide) {
  // Takes the first name, so the store has to move on to number 2 and leave this older file alone.
  WriteBytes(path.string() + ".corrupt-1", "earlier");
  WriteBytes(path, "garbage");
  // SQLite pairs a log with its database by name. Left behind, this one would sit beside the new
  // database, so it has to move along and take the new name.
  WriteBytes(path.string() + "-wal", "stale log");
  auto store = Open();
  store->SetInt("a", 1);
  EXPECT_EQ(ReadBytes(path.string() + ".corrupt-1"), "earlier");
  EXPECT_EQ(ReadBytes(path.string() + ".corrupt-2"), "garbage");
  EXPECT_EQ(ReadBytes(path.string() + ".corrupt-2-wal"), "stale log");
  // The closing quote ties the match to the end of the name, so the message has to give the
  // database's new name and not that of its log.
  EXPECT_EQ(log.Count(LogLevel::Error, ".corrupt-2'"), 1);
}

TEST_F(SqlitePreferenceStoreTest, CreatesMissingDirectories) {
  // Neither a nor b exists yet, so the store has to create both levels before the file.
  const fs::path nested = dir / "a" / "b" / "prefs.db";
  auto store = Open(nested);
  store->SetInt("a", 1);
  EXPECT_TRUE(fs::is_regular_file(nested));
  EXPECT_EQ(store->Path(), nested.string());
}

TEST_F(SqlitePreferenceStoreTest, UnusablePlacesFallBackToMemory) {
  WriteBytes(dir / "file", "a regular file");
  fs::create_directories(dir / "folder");
  // A parent that is a regular file stops even root; a path that is a directory is no file
  // to set aside.
  const fs::path places[] = {dir / "file" / "prefs.db", dir / "folder"};
  for (const auto& place : places) {
    SCOPED_TRACE(place);
    // Without this the second place would also be counted with the error from the first.
    log.ClearCapture();
    auto store = Open(place);
    EXPECT_TRUE(store->InMemory());
    store->SetInt("a", 3);
    EXPECT_EQ(store->GetInt("a"), 3);
    // There is no file to write to, so flushing must do nothing and add no error to the count
    // below.
    store->Flush();
    // With one error in total, the two counts below have to match the same message: it must give
    // both the fallback and the place.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "in memory"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, place.string()), 1);
  }
  // Neither obstacle was moved, replaced or written to.
  EXPECT_TRUE(fs::is_directory(dir / "folder"));
  EXPECT_EQ(ReadBytes(dir / "file"), "a regular file");
}

}  // namespace
}  // namespace engine
