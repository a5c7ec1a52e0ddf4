// The typing rules every preference store shares, run against each implementation.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "support/ParamName.h"
#include "support/TempDir.h"

namespace engine {
namespace {

struct StoreKind {
  const char* name;
  // Builds a store for one test. The folder is there for kinds that keep files; others may ignore
  // it.
  std::function<std::unique_ptr<IPreferenceStore>(const std::filesystem::path& folder)> make;
};

class PreferenceStoreContract : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override { _store = GetParam().make(_dir.Path()); }
  // Declared before _store on purpose: members are destroyed in reverse order, so the store goes
  // away before the directory it may have files in.
  testing_support::TempDir _dir;
  std::unique_ptr<IPreferenceStore> _store;
};

TEST_P(PreferenceStoreContract, AbsentKeysReadTheCallersDefault) {
  EXPECT_EQ(_store->GetInt("missing", 7), 7);
  EXPECT_EQ(_store->GetFloat("missing", 2.5f), 2.5f);
  EXPECT_EQ(_store->GetString("missing", "fallback"), "fallback");
  EXPECT_FALSE(_store->HasKey("missing"));
}

TEST_P(PreferenceStoreContract, IntsRoundTripAcrossTheirWholeRange) {
  for (std::int32_t value :
       {0, 1, -1, 2, std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()}) {
    // ASSERT ends the test on a failed write, since the read after it would then say nothing about
    // round trips.
    ASSERT_TRUE(_store->SetInt("i", value));
    // The default 12345 is not among the tested values, so a read that falls back to it cannot
    // pass as a round trip.
    EXPECT_EQ(_store->GetInt("i", 12345), value);
  }
}

TEST_P(PreferenceStoreContract, FloatsRoundTripBitForBit) {
  const float values[] = {0.0f,
                          -0.0f,
                          0.1f,
                          16777216.0f,
                          -3.5f,
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  for (float value : values) {
    ASSERT_TRUE(_store->SetFloat("f", value));
    float read = _store->GetFloat("f", 99.0f);
    // Equality alone would accept a lost sign, because -0.0f == 0.0f.
    EXPECT_EQ(std::signbit(read), std::signbit(value)) << value;
    EXPECT_EQ(read, value);
  }
  // NaN never equals itself, so it cannot go through the loop above. Only being NaN is checked,
  // not its payload bits.
  ASSERT_TRUE(_store->SetFloat("f", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_TRUE(std::isnan(_store->GetFloat("f", 1.0f)));
}

// The string with an embedded NUL is built with its explicit length of 10; from a bare literal it
// would stop at "nul". A store must likewise carry the length and not rely on a terminator.
TEST_P(PreferenceStoreContract, StringsRoundTripVerbatim) {
  const std::string values[] = {"",
                                "plain",
                                "quote ' and \" and ;",
                                std::string("nul\0inside", 10),
                                "\xe3\x82\xb3\xe3\x82\xa4\xe3\x83\xb3",
                                std::string(100000, 'x')};
  for (const std::string& value : values) {
    ASSERT_TRUE(_store->SetString("s", value));
    EXPECT_EQ(_store->GetString("s", "default"), value);
  }
}

// Nothing is converted between types: the text "7" read as an int gives -1, not 7, and the int 5
// read as a float gives -1.0f, not 5.0f.
TEST_P(PreferenceStoreContract, ReadingAnotherTypeGivesTheDefault) {
  EXPECT_TRUE(_store->SetInt("int", 5));
  EXPECT_TRUE(_store->SetFloat("float", 1.5f));
  EXPECT_TRUE(_store->SetString("string", "7"));
  EXPECT_EQ(_store->GetFloat("int", -1.0f), -1.0f);
  EXPECT_EQ(_store->GetString("int", "d"), "d");
  EXPECT_EQ(_store->GetInt("float", -1), -1);
  EXPECT_EQ(_store->GetString("float", "d"), "d");
  EXPECT_EQ(_store->GetInt("string", -1), -1);
  EXPECT_EQ(_store->GetFloat("string", -1.0f), -1.0f);
}

// A key holds one value whatever its type. Keeping a separate slot per type would break this, as
// the old 3 would still be readable.
TEST_P(PreferenceStoreContract, ASetReplacesTheValueAndItsType) {
  EXPECT_TRUE(_store->SetInt("k", 3));
  EXPECT_TRUE(_store->SetString("k", "now text"));
  EXPECT_EQ(_store->GetInt("k", -1), -1);
  EXPECT_EQ(_store->GetString("k", ""), "now text");
}

TEST_P(PreferenceStoreContract, KeysAreDataHoweverTheyLook) {
  const std::string keys[] = {"",
                              "Coin",
                              "coin",
                              "it's",
                              "\"quoted\"",
                              "x'); DROP TABLE prefs; --",
                              "' OR '1'='1",
                              "%_*",
                              std::string("a\0b", 3)};
  int index = 0;
  // All keys are written before any is read, so keys that a store merges are caught. "Coin" gets 1
  // and "coin" gets 2; if case were ignored, reading "Coin" would return 2.
  for (const std::string& key : keys) ASSERT_TRUE(_store->SetInt(key, index++));
  index = 0;
  for (const std::string& key : keys) {
    EXPECT_TRUE(_store->HasKey(key)) << key;
    EXPECT_EQ(_store->GetInt(key, -1), index++) << key;
  }
  // Would be found if the key "a\0b" were cut at its NUL.
  EXPECT_FALSE(_store->HasKey("a"));
  EXPECT_FALSE(_store->HasKey("COIN"));
}

TEST_P(PreferenceStoreContract, DeleteKeyRemovesOnlyThatKey) {
  EXPECT_TRUE(_store->SetInt("a", 1));
  EXPECT_TRUE(_store->SetInt("b", 2));
  _store->DeleteKey("a");
  // Deleting an absent key must be harmless and leave "b" alone.
  _store->DeleteKey("never there");
  EXPECT_FALSE(_store->HasKey("a"));
  EXPECT_EQ(_store->GetInt("a", 0), 0);
  EXPECT_EQ(_store->GetInt("b", 0), 2);
}

TEST_P(PreferenceStoreContract, DeleteAllEmptiesTheStoreWhichStaysUsable) {
  EXPECT_TRUE(_store->SetInt("a", 1));
  EXPECT_TRUE(_store->SetFloat("b", 2.0f));
  EXPECT_TRUE(_store->SetString("c", "3"));
  _store->DeleteAll();
  for (const char* key : {"a", "b", "c"}) EXPECT_FALSE(_store->HasKey(key)) << key;
  EXPECT_EQ(_store->GetFloat("b", 0.5f), 0.5f);
  // Clearing must leave the store ready for new writes, without reopening it.
  ASSERT_TRUE(_store->SetInt("a", 4));
  EXPECT_EQ(_store->GetInt("a", 0), 4);
}

// Every TEST_P above runs once per StoreKind, so another implementation joins the contract by
// adding an entry here.
INSTANTIATE_TEST_SUITE_P(
    Stores, PreferenceStoreContract,
    ::testing::Values(StoreKind{"Memory",
                                [](const std::filesystem::path&) -> std::unique_ptr<IPreferenceStore> {
                                  return std::make_unique<MemoryPreferenceStore>();
                                }},
                      StoreKind{"Sqlite",
                                [](const std::filesystem::path& folder) -> std::unique_ptr<IPreferenceStore> {
                                  return SqlitePreferenceStore::OpenInFolder(folder);
                                }}),
    testing_support::ByName());

}  // namespace
}  // namespace engine
