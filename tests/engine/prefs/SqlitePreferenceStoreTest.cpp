/*
 * Runs the preference store against real SQLite files in a temporary folder and checks what
 * reaches the disk. Most tests write through one store, let it go out of scope, then look at the
 * result through a second store, raw SQL or the plain bytes; the inner braces matter, because a
 * file still held by one store is refused to the next. Opening has three outcomes here: the file
 * is used, it is moved aside and replaced by a fresh one, or it is refused and left alone. Disk
 * faults come from a FaultyVfs set up before the store under test opens.
 */
#include "engine/prefs/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "support/FaultyVfs.h"
#include "support/ParamName.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened gives an empty
// string, just as an empty file does.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Replaces whatever the file held. The stream is closed on return, so a store opened next sees all
// the bytes, including any NULs in the string.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// Plays "another tool" that edits the file directly.
void RawExec(const fs::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // The message is copied before it is freed, and the connection is closed before the assertion on
  // the result, because a failing ASSERT leaves this helper at once.
  std::string message = error != nullptr ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Returns each row as its columns joined with "|", for example "f|1|real|0.5", so a test can
// compare whole rows as text. It uses EXPECT because ASSERT cannot be used in a function that
// returns a value.
std::vector<std::string> RawRows(const fs::path& path, const std::string& sql) {
  std::vector<std::string> rows;
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  while (sqlite3_step(statement) == SQLITE_ROW) {
    std::string row;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
      if (column > 0) row += "|";
      const unsigned char* text = sqlite3_column_text(statement, column);
      // The text is fetched before its byte count, since the fetch may convert the value and the
      // count must describe the converted text. The explicit length keeps embedded NULs; 4 is the
      // length of "NULL".
      row.append(text != nullptr ? reinterpret_cast<const char*>(text) : "NULL",
                 text != nullptr ? static_cast<std::size_t>(sqlite3_column_bytes(statement, column)) : 4);
    }
    rows.push_back(row);
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

class SqlitePreferenceStoreTest : public ::testing::Test {
 protected:
  // Nothing exists at this path until a store or a helper creates it, so each test decides what
  // the store finds.
  fs::path DbPath() const { return _dir.Path() / "prefs.db"; }
  testing_support::TempDir _dir;
};

TEST_F(SqlitePreferenceStoreTest, ValuesSurviveReopening) {
  {
    SqlitePreferenceStore store(DbPath());
    EXPECT_TRUE(store.IsOpen());
    EXPECT_TRUE(store.SetInt("Stage", 12));
    // 123.25 has an exact binary form, so the test can demand equality after the trip through the
    // file instead of a tolerance.
    EXPECT_TRUE(store.SetFloat("Coin", 123.25f));
    EXPECT_TRUE(store.SetString("Name", "paddle"));
    EXPECT_TRUE(store.SetInt("Gone", 1));
    store.DeleteKey("Gone");
  }
  SqlitePreferenceStore store(DbPath());
  EXPECT_EQ(store.GetInt("Stage", 0), 12);
  EXPECT_EQ(store.GetFloat("Coin", 0.0f), 123.25f);
  EXPECT_EQ(store.GetString("Name", ""), "paddle");
  // The key was set and then deleted before closing, so this shows that the deletion itself
  // reached the file.
  EXPECT_FALSE(store.HasKey("Gone"));
  EXPECT_FALSE(store.MovedAsidePath().has_value());
}

TEST_F(SqlitePreferenceStoreTest, OnDiskSchemaIsOneTypedRowPerKeyStoredVerbatim) {
  {
    SqlitePreferenceStore store(DbPath());
    // Spliced into an SQL string, this key would close the literal and drop the table. Reading it
    // back unchanged below shows that it is handled as data.
    EXPECT_TRUE(store.SetInt("x'); DROP TABLE prefs; --", 1));
    EXPECT_TRUE(store.SetFloat("f", 0.5f));
    EXPECT_TRUE(store.SetString("s", "it's"));
  }
  // SQLite keeps the text of the CREATE statement, so even a change of spacing or column order
  // fails here. Files already on disk depend on this shape.
  EXPECT_EQ(
      RawRows(DbPath(), "SELECT sql FROM sqlite_master WHERE name = 'prefs'"),
      std::vector<std::string>{"CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"});
  // The type column holds 0 for int, 1 for float and 2 for string. The value column declares no
  // type, so SQLite keeps the storage class it was given, which typeof shows.
  EXPECT_EQ(RawRows(DbPath(), "SELECT key, type, typeof(value), value FROM prefs ORDER BY key"),
            (std::vector<std::string>{"f|1|real|0.5", "s|2|text|it's", "x'); DROP TABLE prefs; --|0|integer|1"}));
  // Version 1 marks the current schema; a file marked 2 is refused in a later test.
  EXPECT_EQ(RawRows(DbPath(), "PRAGMA user_version"), std::vector<std::string>{"1"});
}

// Each set must be on disk (not in a buffer of the process) by the time it returns.
TEST_F(SqlitePreferenceStoreTest, EverySetThatReturnedSurvivesSigkill) {
  // The parent waits for index 59, so at least 60 pairs of sets have returned before the kill.
  constexpr int kAcknowledged = 60;
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeEnds[0]);
    SqlitePreferenceStore store(DbPath());
    for (std::int32_t i = 0;; ++i) {
      EXPECT_TRUE(store.SetInt("int" + std::to_string(i), i));
      EXPECT_TRUE(store.SetString("text" + std::to_string(i), std::string(static_cast<std::size_t>(i) * 10, 'z')));
      // The index is sent only after both sets of this round returned, which makes it a receipt
      // for them. On failure _exit leaves without running the test framework's clean-up in the
      // forked copy.
      if (write(pipeEnds[1], &i, sizeof i) != sizeof i) _exit(1);
    }
  }
  // With the parent's own write end closed, a child that dies early ends the pipe, so the read
  // below fails the test instead of waiting for ever.
  close(pipeEnds[1]);
  std::int32_t last = -1;
  while (last < kAcknowledged - 1) {
    ASSERT_EQ(read(pipeEnds[0], &last, sizeof last), static_cast<ssize_t>(sizeof last));
  }
  // Killed while it goes on writing: the next set may be half done.
  kill(child, SIGKILL);
  int status = 0;
  // The child must be gone before the store opens, as a live one would still be using the file.
  waitpid(child, &status, 0);
  close(pipeEnds[0]);
  // Rules out a child that left through _exit(1) instead of being killed in the middle of its
  // work.
  ASSERT_TRUE(WIFSIGNALED(status));

  LogCapture log;
  SqlitePreferenceStore store(DbPath());
  EXPECT_TRUE(store.IsOpen());
  EXPECT_FALSE(store.MovedAsidePath().has_value());
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  // Checks only the rounds that were acknowledged; the child may have written more. Round 0 stores
  // an empty string, which the default "?" tells apart from a missing key, and round 59 stores 590
  // characters.
  for (std::int32_t i = 0; i <= last; ++i) {
    EXPECT_EQ(store.GetInt("int" + std::to_string(i), -1), i);
    EXPECT_EQ(store.GetString("text" + std::to_string(i), "?"), std::string(static_cast<std::size_t>(i) * 10, 'z'));
  }
}

// One kind of damage: make writes the bad content at the path before any store touches it.
struct BadFile {
  const char* name;
  std::function<void(const fs::path&)> make;
};

class UnusableFileTest : public SqlitePreferenceStoreTest, public ::testing::WithParamInterface<BadFile> {};

// Follows a bad file through the whole recovery: the first store moves it away and starts on
// defaults, and a second one must open the replacement as an ordinary file.
TEST_P(UnusableFileTest, IsKeptAsideAndAFreshStoreUsesDefaults) {
  GetParam().make(DbPath());
  const bool wasDirectory = fs::is_directory(DbPath());
  const std::string original = wasDirectory ? "" : ReadBytes(DbPath());

  LogCapture log;
  std::optional<fs::path> aside;
  {
    SqlitePreferenceStore store(DbPath());
    EXPECT_TRUE(store.IsOpen());
    ASSERT_TRUE(store.MovedAsidePath().has_value());
    // Copied out because the path is still needed after this store is gone.
    aside = store.MovedAsidePath();
    EXPECT_TRUE(log.Contains(LogLevel::Error, aside->string())) << "the error names where the file went";
    EXPECT_EQ(store.GetInt("Stage", 1), 1);
    EXPECT_FALSE(store.HasKey("Coin"));
    // Gives the fresh file a value to find again, so the reopening below proves that the
    // replacement is on disk and not just in memory.
    ASSERT_TRUE(store.SetInt("Stage", 4));
  }
  // The new name is the old one plus ".corrupt-", eight digits, a dash and six digits, with
  // nothing after them.
  EXPECT_TRUE(std::regex_match(aside->filename().string(), std::regex(R"(prefs\.db\.corrupt-\d{8}-\d{6})")))
      << aside->filename();
  if (wasDirectory) {
    EXPECT_TRUE(fs::is_directory(*aside));
  } else {
    EXPECT_EQ(ReadBytes(*aside), original) << "the unusable file is kept as it was";
  }

  // The first opening logged an error on purpose. Clearing it lets the last check show that the
  // second opening is silent.
  log.Clear();
  SqlitePreferenceStore reopened(DbPath());
  EXPECT_FALSE(reopened.MovedAsidePath().has_value());
  EXPECT_EQ(reopened.GetInt("Stage", 1), 4);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// Two cases lack the SQLite header and two begin with it but go wrong right after. The length 16
// is passed explicitly because the header ends in a NUL that a plain C string would lose; 16 +
// 4080 bytes make one 4096-byte block, while the last case stops after 21 bytes.
INSTANTIATE_TEST_SUITE_P(
    Files, UnusableFileTest,
    ::testing::Values(
        BadFile{"GarbageBytes", [](const fs::path& p) { WriteBytes(p, std::string(3000, '\x5a') + "not sqlite"); }},
        BadFile{"TextFile", [](const fs::path& p) { WriteBytes(p, "Coin=100\nStageLevel=3\n"); }},
        BadFile{
            "DamagedSqliteHeader",
            [](const fs::path& p) { WriteBytes(p, std::string("SQLite format 3\0", 16) + std::string(4080, '\x7f')); }},
        BadFile{"DamagedSqliteHeaderOnly",
                [](const fs::path& p) { WriteBytes(p, std::string("SQLite format 3\0", 16) + "short"); }}),
    testing_support::ByName());

// The file still starts with a good header, so a check of the first bytes alone would accept it.
// The store has to notice damage deeper in.
TEST_F(SqlitePreferenceStoreTest, APageDamagedInsideAValidFileIsDetected) {
  {
    SqlitePreferenceStore store(DbPath());
    // 400 values of 200 characters are 80,000 bytes, enough to spread the table over many pages.
    for (int i = 0; i < 400; ++i) EXPECT_TRUE(store.SetString("key" + std::to_string(i), std::string(200, 'v')));
  }
  std::string bytes = ReadBytes(DbPath());
  // Guards the overwrite below, which needs a second page to exist and more data to follow it.
  ASSERT_GT(bytes.size(), 3u * 4096u);
  // Overwrite the second page (the table's root) with noise, keep the header intact.
  for (std::size_t i = 4096; i < 2 * 4096; ++i) bytes[i] = static_cast<char>(i * 7);
  WriteBytes(DbPath(), bytes);

  LogCapture log;
  SqlitePreferenceStore store(DbPath());
  ASSERT_TRUE(store.MovedAsidePath().has_value());
  EXPECT_EQ(ReadBytes(*store.MovedAsidePath()), bytes);
  // No rows are rescued from the undamaged pages; the replacement starts empty.
  EXPECT_FALSE(store.HasKey("key1"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

// The rounds may fall within the same second, when a name made from the time alone would repeat.
// Each returned path must still hold the garbage of its own round.
TEST_F(SqlitePreferenceStoreTest, EarlierAsideFilesAreNeverOverwritten) {
  std::vector<fs::path> asides;
  for (int round = 0; round < 3; ++round) {
    WriteBytes(DbPath(), "garbage round " + std::to_string(round));
    LogCapture log;
    SqlitePreferenceStore store(DbPath());
    ASSERT_TRUE(store.MovedAsidePath().has_value());
    asides.push_back(*store.MovedAsidePath());
  }
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(ReadBytes(asides[static_cast<std::size_t>(round)]), "garbage round " + std::to_string(round));
  }
}

// SQLite finds a rollback journal by the database's name plus "-journal". One left behind would
// sit beside the fresh file and could be taken for its own, so it has to move with the old file
// and keep the matching name.
TEST_F(SqlitePreferenceStoreTest, AStaleJournalMovesAsideWithItsFile) {
  WriteBytes(DbPath(), "garbage");
  WriteBytes(DbPath().string() + "-journal", "journal of the garbage");
  LogCapture log;
  std::optional<fs::path> aside;
  {
    SqlitePreferenceStore store(DbPath());
    ASSERT_TRUE(store.MovedAsidePath().has_value());
    aside = store.MovedAsidePath();
    EXPECT_TRUE(store.SetInt("a", 1));
  }
  EXPECT_EQ(ReadBytes(aside->string() + "-journal"), "journal of the garbage");
  SqlitePreferenceStore reopened(DbPath());
  EXPECT_EQ(reopened.GetInt("a", 0), 1);
}

// SQLite treats a file of zero bytes as an empty database, so there is nothing to preserve and no
// error to log.
TEST_F(SqlitePreferenceStoreTest, AnEmptyFileBecomesAStoreWithoutBeingMoved) {
  WriteBytes(DbPath(), "");
  LogCapture log;
  SqlitePreferenceStore store(DbPath());
  EXPECT_FALSE(store.MovedAsidePath().has_value());
  EXPECT_TRUE(store.IsOpen());
  EXPECT_TRUE(store.SetInt("a", 1));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(SqlitePreferenceStoreTest, MissingFoldersAreCreated) {
  fs::path nested = _dir.Path() / "a" / "b" / "prefs.db";
  {
    SqlitePreferenceStore store(nested);
    EXPECT_TRUE(store.IsOpen());
    EXPECT_TRUE(store.SetInt("k", 2));
  }
  // The temporary store lives until the end of the full expression, long enough for the read.
  EXPECT_EQ(SqlitePreferenceStore(nested).GetInt("k", 0), 2);
}

// Whatever stops an intact file being used leaves it where and as it is; the store refuses to
// open and says why, so the game never starts on defaults beside the real progress.
struct RefusedFile {
  const char* name;
  // Prepares the path; what it returns stays alive while the store tries to open.
  std::function<std::shared_ptr<void>(const fs::path&)> make;
  const char* reason;  // part of the error the player sees
};

class RefusedFileTest : public SqlitePreferenceStoreTest, public ::testing::WithParamInterface<RefusedFile> {};

// Every file in the folder, with its bytes (folders as "<dir>").
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  // Keyed by relative path, so comparing two snapshots catches a changed byte as well as a file
  // added, removed or renamed, such as a leftover journal.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    files[fs::relative(entry.path(), folder).string()] = entry.is_directory() ? "<dir>" : ReadBytes(entry.path());
  }
  return files;
}

TEST_P(RefusedFileTest, LeavesThePathUntouchedAndSaysWhy) {
  // Must stay alive until the store has tried to open: in some cases it is the lock or the fault
  // that causes the refusal.
  std::shared_ptr<void> holder = GetParam().make(DbPath());
  const auto before = Snapshot(_dir.Path());
  LogCapture log;
  {
    SqlitePreferenceStore store(DbPath());
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(store.MovedAsidePath().has_value());
    // The message has to name the file as well as the cause, so the player can find it.
    EXPECT_NE(store.OpenError().find(DbPath().string()), std::string::npos) << store.OpenError();
    EXPECT_NE(store.OpenError().find(GetParam().reason), std::string::npos) << store.OpenError();
  }
  // Released before the second snapshot, so the comparison also covers what letting go of the file
  // does to the folder.
  holder.reset();
  EXPECT_EQ(Snapshot(_dir.Path()), before);
}

// The holder for cases where the prepared file alone causes the refusal; resetting it later does
// nothing.
std::shared_ptr<void> Nothing() { return nullptr; }

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFileTest,
    ::testing::Values(
        RefusedFile{"DirectoryInTheWay",
                    [](const fs::path& p) {
                      fs::create_directory(p);
                      // The file inside lets the snapshots show that the folder's contents were
                      // kept too.
                      WriteBytes(p / "inside", "kept");
                      return Nothing();
                    },
                    "Is a directory"},
        RefusedFile{"AnotherApplicationsDatabase",
                    [](const fs::path& p) {
                      RawExec(p,
                              "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);");
                      return Nothing();
                    },
                    "holds no preferences of this game"},
        RefusedFile{"PrefsTableOfAnotherShape",
                    [](const fs::path& p) {
                      // The table name and version match a real store and only the columns differ,
                      // so neither of those is enough to accept a file.
                      RawExec(p, "CREATE TABLE prefs (key TEXT, value TEXT); PRAGMA user_version = 1;");
                      return Nothing();
                    },
                    "holds no preferences of this game"},
        RefusedFile{"NewerSchemaVersion",
                    [](const fs::path& p) {
                      // The temporary store closes at the end of this statement, which frees the
                      // file for the raw edit that raises its version from 1 to 2.
                      EXPECT_TRUE(SqlitePreferenceStore{p}.SetInt("Stage", 9));
                      RawExec(p, "PRAGMA user_version = 2;");
                      return Nothing();
                    },
                    "newer version of the game"},
        RefusedFile{"InUseByAnotherRunningGame",
                    [](const fs::path& p) -> std::shared_ptr<void> {
                      // This store is itself the holder, so it is still open when the second one
                      // tries the same path.
                      auto running = std::make_shared<SqlitePreferenceStore>(p);
                      EXPECT_TRUE(running->SetInt("Stage", 3));
                      return running;
                    },
                    "another running game is using it"},
        RefusedFile{"LockedByAnotherProgramsTransaction",
                    [](const fs::path& p) -> std::shared_ptr<void> {
                      EXPECT_TRUE(SqlitePreferenceStore{p}.SetInt("Stage", 3));
                      sqlite3* db = nullptr;
                      EXPECT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
                      // EXCLUSIVE takes the lock at once instead of at the first write, so the
                      // file is locked although nothing in it changes.
                      EXPECT_EQ(sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
                      // Closing the connection rolls back the open transaction and frees the lock
                      // when the holder is reset.
                      return std::shared_ptr<void>(db, [](void* held) { sqlite3_close(static_cast<sqlite3*>(held)); });
                    },
                    "database is locked"},
        RefusedFile{"ReadErrorOfTheDisk",
                    [](const fs::path& p) -> std::shared_ptr<void> {
                      // The valid file is made before the faulty layer exists, so only the later
                      // opening meets the read error.
                      EXPECT_TRUE(SqlitePreferenceStore{p}.SetInt("Stage", 3));
                      auto vfs = std::make_shared<testing_support::FaultyVfs>();
                      vfs->FailReads(true);
                      return vfs;
                    },
                    "disk I/O error"}),
    testing_support::ByName());

// The counterpart of creating missing folders: a plain file in the place of a parent folder is
// neither replaced nor moved aside.
TEST_F(SqlitePreferenceStoreTest, AFileWhereTheFolderShouldBeIsRefused) {
  WriteBytes(_dir.Path() / "file", "a plain file where a folder should be");
  SqlitePreferenceStore store(_dir.Path() / "file" / "prefs.db");
  EXPECT_FALSE(store.IsOpen());
  EXPECT_NE(store.OpenError().find("Not a directory"), std::string::npos) << store.OpenError();
  EXPECT_EQ(ReadBytes(_dir.Path() / "file"), "a plain file where a folder should be");
}

TEST_F(SqlitePreferenceStoreTest, TheSecondGameCanOpenOnceTheFirstHasClosed) {
  // Held by pointer so that the first store can be closed in the middle of the test.
  auto first = std::make_unique<SqlitePreferenceStore>(DbPath());
  EXPECT_TRUE(first->SetInt("Stage", 5));
  EXPECT_FALSE(SqlitePreferenceStore(DbPath()).IsOpen());
  first.reset();
  SqlitePreferenceStore second(DbPath());
  ASSERT_TRUE(second.IsOpen()) << second.OpenError();
  EXPECT_EQ(second.GetInt("Stage", 0), 5);
}

// A new file on a disk that fills up while its schema is written: the disk's own error is the
// reason given, not the one of the clean-up after it.
TEST_F(SqlitePreferenceStoreTest, AFailedCreationReportsTheFirstError) {
  testing_support::FaultyVfs vfs;
  // A limited write budget is reported as a full disk, while FailWrites gives "disk I/O error";
  // the text checked below tells the two apart.
  vfs.FailWritesAfter(0);
  SqlitePreferenceStore store(DbPath());
  EXPECT_FALSE(store.IsOpen());
  EXPECT_NE(store.OpenError().find("database or disk is full"), std::string::npos) << store.OpenError();
}

// Follows failed sets through one run: each returns false, yet its value is served from memory
// until a later set or delete of that key replaces it.
TEST_F(SqlitePreferenceStoreTest, LostWritesAreKeptForTheRunAndToldOnce) {
  { EXPECT_TRUE(SqlitePreferenceStore(DbPath()).SetInt("Stage", 1)); }
  // Set up after the first value was saved normally, so the file holds Stage = 1 before any write
  // fails.
  testing_support::FaultyVfs vfs;
  LogCapture log;
  std::vector<std::string> notices;
  {
    SqlitePreferenceStore store(DbPath());
    ASSERT_TRUE(store.IsOpen());
    // The callback holds a reference to notices, which is declared outside the block and so
    // outlives the store.
    store.SetUnsavedNotice([&notices](const std::string& reason) { notices.push_back(reason); });
    vfs.FailWrites(true);
    EXPECT_FALSE(store.SetInt("Stage", 2));
    EXPECT_FALSE(store.SetFloat("Coin", 40.0f));
    EXPECT_FALSE(store.SetString("Name", "kept"));
    // Play goes on from the values of this run.
    EXPECT_EQ(store.GetInt("Stage", 0), 2);
    EXPECT_EQ(store.GetFloat("Coin", 0.0f), 40.0f);
    EXPECT_EQ(store.GetString("Name", ""), "kept");
    EXPECT_TRUE(store.HasKey("Coin"));
    ASSERT_EQ(notices.size(), 1u) << "the player is told once";
    EXPECT_NE(notices[0].find("disk I/O error"), std::string::npos) << notices[0];
    EXPECT_EQ(store.UnsavedReason(), notices[0]);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Coin\""));

    // Once the disk takes writes again, a set reaches it and replaces the kept copy.
    vfs.FailWrites(false);
    EXPECT_TRUE(store.SetFloat("Coin", 41.0f));
    EXPECT_EQ(store.GetFloat("Coin", 0.0f), 41.0f);
    EXPECT_EQ(notices.size(), 1u);
    // "Name" never reached the file, so the delete has to drop the copy in memory; otherwise the
    // key would still be found.
    store.DeleteKey("Name");
    EXPECT_FALSE(store.HasKey("Name"));
  }
  SqlitePreferenceStore reopened(DbPath());
  // The later save of Coin did not carry Stage along: the 2 lived only in memory, and the file
  // still holds 1.
  EXPECT_EQ(reopened.GetInt("Stage", 0), 1) << "the lost write did not reach the file";
  EXPECT_EQ(reopened.GetFloat("Coin", 0.0f), 41.0f);
  EXPECT_FALSE(reopened.HasKey("Name"));
}

// A purchase on a filling disk, failing at every point of its write: the level and the price
// reach the file together or not at all, and the reason is the disk's.
TEST_F(SqlitePreferenceStoreTest, ABatchReachesTheFileWholeOrNotAtAll) {
  {
    SqlitePreferenceStore store(DbPath());
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(store.SetString("filler" + std::to_string(i), std::string(100, 'f')));
    EXPECT_TRUE(store.SetFloat("Coin", 500.0f));
  }
  int failed = 0;
  int saved = 0;
  // Tries 129 budgets, from 0 to 65536 in steps of 512, to make the write fail at many different
  // points and finally succeed.
  for (std::int64_t budget = 0; budget <= 64 * 1024; budget += 512) {
    {
      testing_support::FaultyVfs vfs;
      LogCapture log;
      SqlitePreferenceStore store(DbPath());
      ASSERT_TRUE(store.IsOpen()) << store.OpenError();
      const int level = store.GetInt("AttackLevel", 1);
      const float coin = store.GetFloat("Coin", 0.0f);
      // The limit starts after opening and reading, so it applies to the batch alone.
      vfs.FailWritesAfter(budget);
      if (store.SetAll({{"AttackLevel", level + 1}, {"Coin", coin - 10.0f}})) {
        ++saved;
      } else {
        ++failed;
        ASSERT_TRUE(store.UnsavedReason().has_value());
        EXPECT_NE(store.UnsavedReason()->find("database or disk is full"), std::string::npos) << *store.UnsavedReason();
      }
    }
    SqlitePreferenceStore reopened(DbPath());
    const int level = reopened.GetInt("AttackLevel", 1);
    // Each saved level costs 10, so level and coins must always agree: after three purchases the
    // level is 4 and the coins are 470. A half-written batch would break this.
    EXPECT_EQ(reopened.GetFloat("Coin", 0.0f), 500.0f - 10.0f * static_cast<float>(level - 1)) << "budget " << budget;
    // Compares the file with the returned results: a batch that reported failure must not have
    // raised the level.
    EXPECT_EQ(level, 1 + saved) << "budget " << budget;
  }
  // Makes sure that the range of budgets covered both outcomes; otherwise the checks above could
  // pass without testing one of them.
  EXPECT_GT(failed, 0);
  EXPECT_GT(saved, 0);
}

struct ForeignRow {
  const char* name;
  const char* insert;  // written by another tool into a valid store
};

class ForeignRowTest : public SqlitePreferenceStoreTest, public ::testing::WithParamInterface<ForeignRow> {};

// A row whose value does not fit its type gives the caller's default from all three getters, with
// a warning that names the key. The store is opened once beforehand only to create the table.
TEST_P(ForeignRowTest, MalformedValuesReadAsTheDefault) {
  { SqlitePreferenceStore store(DbPath()); }
  RawExec(DbPath(), GetParam().insert);
  LogCapture log;
  SqlitePreferenceStore store(DbPath());
  // The defaults differ from what a careless conversion would give: text read as a number becomes
  // 0, and so does 4294967296 (2 to the power 32) cut to 32 bits.
  EXPECT_EQ(store.GetInt("k", -7), -7);
  EXPECT_EQ(store.GetFloat("k", -7.0f), -7.0f);
  EXPECT_EQ(store.GetString("k", "d"), "d");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"k\""));
}

// The value column has no declared type, so SQLite stores these mismatched values as written.
// 1e300 is a valid REAL but far above the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Rows, ForeignRowTest,
    ::testing::Values(ForeignRow{"IntTypeWithText", "INSERT INTO prefs VALUES ('k', 0, 'abc')"},
                      ForeignRow{"IntBeyond32Bits", "INSERT INTO prefs VALUES ('k', 0, 4294967296)"},
                      ForeignRow{"FloatBeyondFloatRange", "INSERT INTO prefs VALUES ('k', 1, 1e300)"},
                      ForeignRow{"FloatTypeWithText", "INSERT INTO prefs VALUES ('k', 1, 'x')"},
                      ForeignRow{"StringTypeWithNumber", "INSERT INTO prefs VALUES ('k', 2, 5)"}),
    testing_support::ByName());

TEST_F(SqlitePreferenceStoreTest, AFlagWrittenAsTwoByAnotherToolReadsAsTwo) {
  { SqlitePreferenceStore store(DbPath()); }
  RawExec(DbPath(), "INSERT INTO prefs VALUES ('IsSoundMute', 0, 2)");
  // The stored integer comes back as it is, not reduced to 0 or 1.
  EXPECT_EQ(SqlitePreferenceStore(DbPath()).GetInt("IsSoundMute", 0), 2);
}

}  // namespace
}  // namespace engine
