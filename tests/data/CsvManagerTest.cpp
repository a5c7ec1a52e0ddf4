#include "data/CsvManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "support/TempDir.h"

namespace {

using Rows = CsvManager::Rows;

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

struct ParseCase {
  std::string text;
  Rows rows;
};

// The text's separators spelled out, so that every case has a name of its own.
std::string SpelledOut(const std::string& text) {
  std::string name;
  for (const char c : text) {
    if (c == ',') {
      name += "Comma";
    } else if (c == '\n') {
      name += "Lf";
    } else if (c == '\r') {
      name += "Cr";
    } else if (c == ' ') {
      name += "Space";
    } else {
      name += c;
    }
  }
  return name.empty() ? "Empty" : name;
}

class CsvParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CsvParseTest, SplitsLinesAndCommas) {
  EXPECT_EQ(CsvManager::LoadFromTextAsset(GetParam().text), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CsvParseTest,
    ::testing::Values(ParseCase{"a,b\n\nc", {{"a", "b"}, {""}, {"c"}}},
                      ParseCase{"a,b\n\nc\n", {{"a", "b"}, {""}, {"c"}}},  // a final break starts no row
                      ParseCase{"a\r\nb\rc\n", {{"a"}, {"b"}, {"c"}}},
                      ParseCase{",x,, y ", {{"", "x", "", " y "}}},  // empty fields kept, no trimming
                      ParseCase{"", {}}, ParseCase{"\n", {{""}}}, ParseCase{"a\n\n", {{"a"}, {""}}}),
    [](const auto& testCase) { return SpelledOut(testCase.param.text); });

TEST(CsvManagerTest, CreateCsvDropsTrailingEmptyValues) {
  EXPECT_EQ(CsvManager::CreateCsv({"a", "", ""}), "a");
  EXPECT_EQ(CsvManager::CreateCsv({"", "b"}), ",b");
  EXPECT_EQ(CsvManager::CreateCsv({nullptr, "b", nullptr}), ",b");
  EXPECT_EQ(CsvManager::CreateCsv({"x", 3, 1.5f, true}), "x,3,1.5,True");
  EXPECT_EQ(CsvManager::CreateCsv({}), "");
}

class CsvFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _oldData = CsvManager::DataFolder();
    _oldResources = CsvManager::ResourcesFolder();
    CsvManager::SetDataFolder(_dir.Path() / "data");
    CsvManager::SetResourcesFolder(_dir.Path() / "resources");
  }
  void TearDown() override {
    CsvManager::SetDataFolder(_oldData);
    CsvManager::SetResourcesFolder(_oldResources);
  }
  testing_support::TempDir _dir;
  std::filesystem::path _oldData;
  std::filesystem::path _oldResources;
};

TEST_F(CsvFolderTest, LoadFromDataFolderReadsNamePlusCsv) {
  WriteFile(_dir.Path() / "data" / "levels.csv", "1,2\n3,4\n");
  EXPECT_EQ(CsvManager::LoadFromDataFolder("levels"), (Rows{{"1", "2"}, {"3", "4"}}));
}

TEST_F(CsvFolderTest, LoadFromDataFolderMissingFileThrowsFileNotFound) {
  EXPECT_THROW(CsvManager::LoadFromDataFolder("absent"), std::filesystem::filesystem_error);
}

TEST_F(CsvFolderTest, LoadFromDataFolderRefusesPaths) {
  WriteFile(_dir.Path() / "secret.csv", "x\n");
  WriteFile(_dir.Path() / "data" / "sub" / "inner.csv", "x\n");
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
  EXPECT_FALSE(CsvManager::LoadFromResources("image").has_value());
  EXPECT_FALSE(CsvManager::LoadFromResources("missing").has_value());
  EXPECT_FALSE(CsvManager::LoadFromResources("../outside").has_value());
}

}  // namespace
