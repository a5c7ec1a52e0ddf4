/*
 * Exercises the static PlayerPrefs front end: its defaults, its forwarding to whichever store was
 * last handed to SetStore, and persistence through a SQLite file. The active store is shared by
 * the whole process, so the fixture resets it after each test.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "support/TempDir.h"

namespace engine {
namespace {

class PlayerPrefsTest : public ::testing::Test {
 protected:
  void TearDown() override { PlayerPrefs::SetStore(nullptr); }
};

TEST_F(PlayerPrefsTest, DefaultsMatchTheEngineItMimics) {
  PlayerPrefs::SetStore(nullptr);
  EXPECT_EQ(PlayerPrefs::GetInt("none"), 0);
  EXPECT_EQ(PlayerPrefs::GetFloat("none"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetString("none"), "");
}

TEST_F(PlayerPrefsTest, ForwardsToTheActiveStore) {
  auto owned = std::make_unique<MemoryPreferenceStore>();
  // Taken before the move, because owned is null afterwards. The object itself stays put, so the
  // test can look into the store behind PlayerPrefs.
  MemoryPreferenceStore& store = *owned;
  PlayerPrefs::SetStore(std::move(owned));
  EXPECT_TRUE(PlayerPrefs::SetInt("i", 3));
  EXPECT_TRUE(PlayerPrefs::SetFloat("f", 1.5f));
  EXPECT_TRUE(PlayerPrefs::SetString("s", "t"));
  EXPECT_EQ(store.GetInt("i", 0), 3);
  EXPECT_EQ(store.GetFloat("f", 0.0f), 1.5f);
  EXPECT_EQ(store.GetString("s", ""), "t");
  EXPECT_TRUE(PlayerPrefs::HasKey("i"));
  PlayerPrefs::DeleteKey("i");
  EXPECT_FALSE(store.HasKey("i"));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(store.HasKey("f"));
  EXPECT_FALSE(store.HasKey("s"));
}

TEST_F(PlayerPrefsTest, ResettingTheStoreStartsEmpty) {
  EXPECT_TRUE(PlayerPrefs::SetInt("i", 3));
  PlayerPrefs::SetStore(nullptr);
  EXPECT_FALSE(PlayerPrefs::HasKey("i"));
}

TEST_F(PlayerPrefsTest, ASqliteStoreInAFolderKeepsValuesForTheNextRun) {
  testing_support::TempDir dir;
  PlayerPrefs::SetStore(SqlitePreferenceStore::OpenInFolder(dir.Path()));
  EXPECT_TRUE(PlayerPrefs::SetInt("StageLevel", 8));
  // Replacing the first store before reopening the folder means the 8 has to come from disk. The
  // read below defaults to 1, so a lost value would show.
  PlayerPrefs::SetStore(nullptr);
  PlayerPrefs::SetStore(SqlitePreferenceStore::OpenInFolder(dir.Path()));
  EXPECT_EQ(PlayerPrefs::GetInt("StageLevel", 1), 8);
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "prefs.db"));
}

}  // namespace
}  // namespace engine
