/*
 * Covers CsvManager: splitting text into rows, joining values into one line, and loading files by
 * name from a data or a resources folder. Parsing is table-driven, one ParseCase per text, while
 * the loading tests write real files into a temporary directory and point CsvManager at it. The
 * folders and the asset root are static state shared between tests, so they are set back
 * afterwards. The loaders differ on failure: the data folder throws, the resources folder returns
 * nothing.
 */
#include "data/CsvManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "engine/audio/Resources.h"
#include "support/ParamName.h"
#include "support/TempDir.h"

namespace {

using Rows = CsvManager::Rows;

// Binary mode keeps the line breaks as given, and the temporary stream closes at the end of its
// statement, so the file is complete before a test loads it.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

struct ParseCase {
  const char* name;
  std::string text;
  Rows rows;
};

class CsvParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CsvParseTest, SplitsLinesAndCommas) {
  EXPECT_EQ(CsvManager::LoadFromTextAsset(GetParam().text), GetParam().rows);
}

// A CRLF pair counts as one break, so the EveryLineBreak text gives three rows, not four. In the
// last case the b is a separate literal because, written directly after the mark, it would be read
// as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, CsvParseTest,
    ::testing::Values(ParseCase{"EmptyLineInTheMiddle", "a,b\n\nc", {{"a", "b"}, {""}, {"c"}}},
                      // a final break starts no row
                      ParseCase{"FinalBreak", "a,b\n\nc\n", {{"a", "b"}, {""}, {"c"}}},
                      ParseCase{"EveryLineBreak", "a\r\nb\rc\n", {{"a"}, {"b"}, {"c"}}},
                      // empty fields kept, no trimming
                      ParseCase{"EmptyFieldsAndSpaces", ",x,, y ", {{"", "x", "", " y "}}}, ParseCase{"Empty", "", {}},
                      ParseCase{"OnlyABreak", "\n", {{""}}}, ParseCase{"TwoBreaks", "a\n\n", {{"a"}, {""}}},
                      // an editor's byte-order mark is no part of the first field
                      ParseCase{"ByteOrderMark", "\xEF\xBB\xBFid,name\n1,a", {{"id", "name"}, {"1", "a"}}},
                      ParseCase{"OnlyAByteOrderMark", "\xEF\xBB\xBF", {}},
                      ParseCase{"ByteOrderMarkLaterIsData",
                                "a\n\xEF\xBB\xBF"
                                "b",
                                {{"a"},
                                 {"\xEF\xBB\xBF"
                                  "b"}}}),
    testing_support::ByName());

TEST(CsvManagerTest, CreateCsvDropsTrailingEmptyValues) {
  EXPECT_EQ(CsvManager::CreateCsv({"a", "", ""}), "a");
  // Empty values are dropped at the end only. Here one holds the place of the first column, so its
  // comma stays, and the next line shows that null counts as empty too.
  EXPECT_EQ(CsvManager::CreateCsv({"", "b"}), ",b");
  EXPECT_EQ(CsvManager::CreateCsv({nullptr, "b", nullptr}), ",b");
  EXPECT_EQ(CsvManager::CreateCsv({"x", 3, 1.5f, true}), "x,3,1.5,True");
  EXPECT_EQ(CsvManager::CreateCsv({}), "");
}

class CsvFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An explicit folder replaces the one derived from the asset root until TearDown clears it.
    CsvManager::SetDataFolder(_dir.Path() / "data");
    CsvManager::SetResourcesFolder(_dir.Path() / "resources");
  }
  void TearDown() override {
    // Back to following the asset root.
    CsvManager::SetDataFolder({});
    CsvManager::SetResourcesFolder({});
  }
  testing_support::TempDir _dir;
};

// Stands outside the fixture because explicitly set folders would hide the asset root.
TEST(CsvManagerTest, TheFoldersFollowTheAssetRoot) {
  testing_support::TempDir dir;
  // The byte-order mark must stay out of the first field when the text comes from a file as well.
  WriteFile(dir.Path() / "data" / "levels.csv",
            "\xEF\xBB\xBF"
            "1,2\n");
  WriteFile(dir.Path() / "resources" / "names.csv", "a\n");
  engine::Resources::SetAssetRoot(dir.Path());
  EXPECT_EQ(CsvManager::DataFolder(), dir.Path() / "data");
  EXPECT_EQ(CsvManager::LoadFromDataFolder("levels"), (Rows{{"1", "2"}}));
  EXPECT_EQ(CsvManager::LoadFromResources("names"), (Rows{{"a"}}));
  engine::Resources::SetAssetRoot({});
}

TEST_F(CsvFolderTest, LoadFromDataFolderReadsNamePlusCsv) {
  WriteFile(_dir.Path() / "data" / "levels.csv", "1,2\n3,4\n");
  EXPECT_EQ(CsvManager::LoadFromDataFolder("levels"), (Rows{{"1", "2"}, {"3", "4"}}));
}

TEST_F(CsvFolderTest, LoadFromDataFolderMissingFileThrowsFileNotFound) {
  EXPECT_THROW(CsvManager::LoadFromDataFolder("absent"), std::filesystem::filesystem_error);
}

TEST_F(CsvFolderTest, LoadFromDataFolderRefusesPaths) {
  // Both files exist, so a name that was followed would load and reach ADD_FAILURE. A missing file
  // cannot pass for a refusal.
  WriteFile(_dir.Path() / "secret.csv", "x\n");
  WriteFile(_dir.Path() / "data" / "sub" / "inner.csv", "x\n");
  // The name \"..\" has no separator yet is refused with the same message, and a backslash counts
  // as a separator too.
  for (const char* name : {"../secret", "sub/inner", "sub\\inner", "..", "/etc/passwd"}) {
    try {
      CsvManager::LoadFromDataFolder(name);
      ADD_FAILURE() << name << " was read";
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find("path separator"), std::string::npos) << error.what();
    }
  }
}

TEST_F(CsvFolderTest, LoadFromResourcesFindsTextAssetsOrGivesNothing) {
  WriteFile(_dir.Path() / "resources" / "table.csv", "a,b\n");
  WriteFile(_dir.Path() / "resources" / "notes.txt", "n\n");
  WriteFile(_dir.Path() / "resources" / "image.png", "png");
  WriteFile(_dir.Path() / "outside.csv", "o\n");
  EXPECT_EQ(CsvManager::LoadFromResources("table"), (Rows{{"a", "b"}}));
  EXPECT_EQ(CsvManager::LoadFromResources("notes"), (Rows{{"n"}}));
  // The image exists, but its extension is not one that is looked up as text.
  EXPECT_FALSE(CsvManager::LoadFromResources("image").has_value());
  EXPECT_FALSE(CsvManager::LoadFromResources("missing").has_value());
  // This file exists too. A path leading out of the folder gives nothing here, where the data
  // folder throws.
  EXPECT_FALSE(CsvManager::LoadFromResources("../outside").has_value());
}

}  // namespace
