/*
 * Runs the asset check on the shipped folder, on a copy with one broken field and on a folder that
 * does not exist. The result is judged by the return code, 0 only for good assets, and by the
 * texts written to the two streams.
 */
#include "CheckData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/ShippedAssets.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

using data_testing::ShippedAssetsDir;

TEST(CheckDataTest, ShippedAssetsPassWithASummary) {
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunCheckData(ShippedAssetsDir(), out, err), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  EXPECT_NE(out.str().find("assets OK"), std::string::npos);
  EXPECT_NE(out.str().find("stages: 30"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("rapid fire 24"), std::string::npos) << out.str();
}

TEST(CheckDataTest, OneBrokenFieldFailsNamingFileAndField) {
  testing_support::TempDir dir;
  data_testing::CopyShippedAssets(dir.Path());
  const fs::path ball = dir.Path() / "data" / "ball.json";
  nlohmann::json value = nlohmann::json::parse(std::ifstream(ball));
  // The file stays valid JSON, so the failure comes from the field's type and not from the parser.
  value["speed"] = "fast";
  // The temporary stream closes at the end of this statement, so the check reads a complete file.
  std::ofstream(ball) << value.dump();
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_NE(RunCheckData(dir.Path(), out, err), 0);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find("data/ball.json: ball: field \"speed\": expected a number, got a string"), std::string::npos)
      << err.str();
  EXPECT_NE(err.str().find("1 error"), std::string::npos) << err.str();
}

TEST(CheckDataTest, AMissingFolderFails) {
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_NE(RunCheckData("/nonexistent/assets", out, err), 0);
  EXPECT_NE(err.str().find("data/ball.json"), std::string::npos);
}

}  // namespace
