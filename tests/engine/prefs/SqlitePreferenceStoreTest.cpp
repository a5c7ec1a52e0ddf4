#include "engine/prefs/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "support/ParamName.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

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
  std::string message = error != nullptr ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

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
  fs::path DbPath() const { return _dir.Path() / "prefs.db"; }
  testing_support::TempDir _dir;
};

TEST_F(SqlitePreferenceStoreTest, ValuesSurviveReopening) {
  {
    SqlitePreferenceStore store(DbPath());
    EXPECT_TRUE(store.IsPersistent());
    store.SetInt("Stage", 12);
    store.SetFloat("Coin", 123.25f);
    store.SetString("Name", "paddle");
    store.SetInt("Gone", 1);
    store.DeleteKey("Gone");
  }
  SqlitePreferenceStore store(DbPath());
  EXPECT_EQ(store.GetInt("Stage", 0), 12);
  EXPECT_EQ(store.GetFloat("Coin", 0.0f), 123.25f);
  EXPECT_EQ(store.GetString("Name", ""), "paddle");
  EXPECT_FALSE(store.HasKey("Gone"));
  EXPECT_FALSE(store.MovedAsidePath().has_value());
}

TEST_F(SqlitePreferenceStoreTest, OnDiskSchemaIsOneTypedRowPerKeyStoredVerbatim) {
  {
    SqlitePreferenceStore store(DbPath());
    store.SetInt("x'); DROP TABLE prefs; --", 1);
    store.SetFloat("f", 0.5f);
    store.SetString("s", "it's");
  }
  EXPECT_EQ(
      RawRows(DbPath(), "SELECT sql FROM sqlite_master WHERE name = 'prefs'"),
      std::vector<std::string>{"CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"});
  EXPECT_EQ(RawRows(DbPath(), "SELECT key, type, typeof(value), value FROM prefs ORDER BY key"),
            (std::vector<std::string>{"f|1|real|0.5", "s|2|text|it's", "x'); DROP TABLE prefs; --|0|integer|1"}));
  EXPECT_EQ(RawRows(DbPath(), "PRAGMA user_version"), std::vector<std::string>{"1"});
}

// Each set must be on disk (not in a buffer of the process) by the time it returns.
TEST_F(SqlitePreferenceStoreTest, EverySetThatReturnedSurvivesSigkill) {
  constexpr int kAcknowledged = 60;
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeEnds[0]);
    SqlitePreferenceStore store(DbPath());
    for (std::int32_t i = 0;; ++i) {
      store.SetInt("int" + std::to_string(i), i);
      store.SetString("text" + std::to_string(i), std::string(static_cast<std::size_t>(i) * 10, 'z'));
      if (write(pipeEnds[1], &i, sizeof i) != sizeof i) _exit(1);
    }
  }
  close(pipeEnds[1]);
  std::int32_t last = -1;
  while (last < kAcknowledged - 1) {
    ASSERT_EQ(read(pipeEnds[0], &last, sizeof last), static_cast<ssize_t>(sizeof last));
  }
  // Killed while it goes on writing: the next set may be half done.
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(pipeEnds[0]);
  ASSERT_TRUE(WIFSIGNALED(status));

  LogCapture log;
  SqlitePreferenceStore store(DbPath());
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_FALSE(store.MovedAsidePath().has_value());
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  for (std::int32_t i = 0; i <= last; ++i) {
    EXPECT_EQ(store.GetInt("int" + std::to_string(i), -1), i);
    EXPECT_EQ(store.GetString("text" + std::to_string(i), "?"), std::string(static_cast<std::size_t>(i) * 10, 'z'));
  }
}

struct BadFile {
  const char* name;
  std::function<void(const fs::path&)> make;
};

class UnusableFileTest : public SqlitePreferenceStoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(UnusableFileTest, IsKeptAsideAndAFreshStoreUsesDefaults) {
  GetParam().make(DbPath());
  const bool wasDirectory = fs::is_directory(DbPath());
  const std::string original = wasDirectory ? "" : ReadBytes(DbPath());

  LogCapture log;
  std::optional<fs::path> aside;
  {
    SqlitePreferenceStore store(DbPath());
    EXPECT_TRUE(store.IsPersistent());
    ASSERT_TRUE(store.MovedAsidePath().has_value());
    aside = store.MovedAsidePath();
    EXPECT_TRUE(log.Contains(LogLevel::Error, aside->string())) << "the error names where the file went";
    EXPECT_EQ(store.GetInt("Stage", 1), 1);
    EXPECT_FALSE(store.HasKey("Coin"));
    ASSERT_TRUE(store.SetInt("Stage", 4));
  }
  EXPECT_TRUE(std::regex_match(aside->filename().string(), std::regex(R"(prefs\.db\.corrupt-\d{8}-\d{6})")))
      << aside->filename();
  if (wasDirectory) {
    EXPECT_TRUE(fs::is_directory(*aside));
  } else {
    EXPECT_EQ(ReadBytes(*aside), original) << "the unusable file is kept as it was";
  }

  log.Clear();
  SqlitePreferenceStore reopened(DbPath());
  EXPECT_FALSE(reopened.MovedAsidePath().has_value());
  EXPECT_EQ(reopened.GetInt("Stage", 1), 4);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnusableFileTest,
    ::testing::Values(
        BadFile{"GarbageBytes", [](const fs::path& p) { WriteBytes(p, std::string(3000, '\x5a') + "not sqlite"); }},
        BadFile{"TextFile", [](const fs::path& p) { WriteBytes(p, "Coin=100\nStageLevel=3\n"); }},
        BadFile{
            "DamagedSqliteHeader",
            [](const fs::path& p) { WriteBytes(p, std::string("SQLite format 3\0", 16) + std::string(4080, '\x7f')); }},
        BadFile{"AnotherApplicationsDatabase",
                [](const fs::path& p) {
                  RawExec(p, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);");
                }},
        BadFile{"PrefsTableOfAnotherShape",
                [](const fs::path& p) {
                  RawExec(p, "CREATE TABLE prefs (key TEXT, value TEXT); PRAGMA user_version = 1;");
                }},
        BadFile{"NewerSchemaVersion",
                [](const fs::path& p) {
                  SqlitePreferenceStore{p}.SetInt("Stage", 9);
                  RawExec(p, "PRAGMA user_version = 2;");
                }},
        BadFile{"DirectoryInTheWay", [](const fs::path& p) { fs::create_directory(p); }}),
    testing_support::ByName());

TEST_F(SqlitePreferenceStoreTest, APageDamagedInsideAValidFileIsDetected) {
  {
    SqlitePreferenceStore store(DbPath());
    for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'v'));
  }
  std::string bytes = ReadBytes(DbPath());
  ASSERT_GT(bytes.size(), 3u * 4096u);
  // Overwrite the second page (the table's root) with noise, keep the header intact.
  for (std::size_t i = 4096; i < 2 * 4096; ++i) bytes[i] = static_cast<char>(i * 7);
  WriteBytes(DbPath(), bytes);

  LogCapture log;
  SqlitePreferenceStore store(DbPath());
  ASSERT_TRUE(store.MovedAsidePath().has_value());
  EXPECT_EQ(ReadBytes(*store.MovedAsidePath()), bytes);
  EXPECT_FALSE(store.HasKey("key1"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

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

TEST_F(SqlitePreferenceStoreTest, AStaleJournalMovesAsideWithItsFile) {
  WriteBytes(DbPath(), "garbage");
  WriteBytes(DbPath().string() + "-journal", "journal of the garbage");
  LogCapture log;
  std::optional<fs::path> aside;
  {
    SqlitePreferenceStore store(DbPath());
    ASSERT_TRUE(store.MovedAsidePath().has_value());
    aside = store.MovedAsidePath();
    store.SetInt("a", 1);
  }
  EXPECT_EQ(ReadBytes(aside->string() + "-journal"), "journal of the garbage");
  SqlitePreferenceStore reopened(DbPath());
  EXPECT_EQ(reopened.GetInt("a", 0), 1);
}

TEST_F(SqlitePreferenceStoreTest, AnEmptyFileBecomesAStoreWithoutBeingMoved) {
  WriteBytes(DbPath(), "");
  LogCapture log;
  SqlitePreferenceStore store(DbPath());
  EXPECT_FALSE(store.MovedAsidePath().has_value());
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_TRUE(store.SetInt("a", 1));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(SqlitePreferenceStoreTest, MissingFoldersAreCreated) {
  fs::path nested = _dir.Path() / "a" / "b" / "prefs.db";
  {
    SqlitePreferenceStore store(nested);
    EXPECT_TRUE(store.IsPersistent());
    store.SetInt("k", 2);
  }
  EXPECT_EQ(SqlitePreferenceStore(nested).GetInt("k", 0), 2);
}

TEST_F(SqlitePreferenceStoreTest, NoUsableLocationFallsBackToMemoryAndSaysSo) {
  WriteBytes(_dir.Path() / "file", "a plain file where a folder should be");
  LogCapture log;
  SqlitePreferenceStore store(_dir.Path() / "file" / "prefs.db");
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "will not be saved"));
  EXPECT_TRUE(store.SetInt("k", 3));
  EXPECT_EQ(store.GetInt("k", 0), 3);
  EXPECT_EQ(ReadBytes(_dir.Path() / "file"), "a plain file where a folder should be");
}

struct ForeignRow {
  const char* name;
  const char* insert;  // written by another tool into a valid store
};

class ForeignRowTest : public SqlitePreferenceStoreTest, public ::testing::WithParamInterface<ForeignRow> {};

TEST_P(ForeignRowTest, MalformedValuesReadAsTheDefault) {
  { SqlitePreferenceStore store(DbPath()); }
  RawExec(DbPath(), GetParam().insert);
  LogCapture log;
  SqlitePreferenceStore store(DbPath());
  EXPECT_EQ(store.GetInt("k", -7), -7);
  EXPECT_EQ(store.GetFloat("k", -7.0f), -7.0f);
  EXPECT_EQ(store.GetString("k", "d"), "d");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"k\""));
}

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
  EXPECT_EQ(SqlitePreferenceStore(DbPath()).GetInt("IsSoundMute", 0), 2);
}

}  // namespace
}  // namespace engine
