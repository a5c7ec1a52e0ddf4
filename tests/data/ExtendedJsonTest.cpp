/*
 * Checks ExtendedJson, which turns a sequence of records into one JSON text each and back again.
 * Record is a small type with non-trivial defaults, so a field that was filled in by default can
 * be recognised. In both directions results match the input in number and order, and bad input is
 * logged instead of thrown.
 */
#include "data/ExtendedJson.h"

#include <gtest/gtest.h>

#include <list>

#include "engine/core/Log.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {

struct Record {
  std::string name = "none";
  int level = 1;
  float rate = 0.5f;
  bool operator==(const Record&) const = default;
};
// The WITH_DEFAULT form takes a field absent from the JSON from a default-built Record, where the
// plain form would throw. The macro has to stand in Record's own namespace for its functions to be
// found.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Record, name, level, rate)

TEST(ExtendedJsonTest, EachRecordBecomesOneCompactObjectInOrder) {
  // nlohmann::json sorts object keys, so level comes before name in the expected texts, whatever
  // the order in the struct.
  const std::vector<Record> records = {{"a", 2, 1.5f}, {"b", -3, 0.0f}};
  EXPECT_EQ(
      ExtendedJson::ToJsonEnumerable(records),
      (std::vector<std::string>{R"({"level":2,"name":"a","rate":1.5})", R"({"level":-3,"name":"b","rate":0.0})"}));
  EXPECT_TRUE(ExtendedJson::ToJsonEnumerable(std::vector<Record>{}).empty());
}

TEST(ExtendedJsonTest, RecordsRoundTripFromAnySequence) {
  const std::list<Record> records = {{"x", 1, 0.1f}, {"it's \"y\"", 99, -2.0f}, {"", 0, 3.0e38f}};
  std::vector<std::string> texts = ExtendedJson::ToJsonEnumerable(records);
  ASSERT_EQ(texts.size(), records.size());
  EXPECT_EQ(ExtendedJson::FromJsonEnumrable<Record>(texts), std::vector<Record>(records.begin(), records.end()));
}

TEST(ExtendedJsonTest, MissingFieldsKeepTheirDefaults) {
  EXPECT_EQ(ExtendedJson::FromJsonEnumrable<Record>(std::vector<std::string>{R"({"level":4})", "{}"}),
            (std::vector<Record>{{"none", 4, 0.5f}, {}}));
}

TEST(ExtendedJsonTest, ATextThatIsNoRecordBecomesADefaultRecordInItsPlace) {
  const std::vector<std::string> texts = {R"({"name":"first"})", "not json", R"({"level":"high"})", "",
                                          R"({"name":"last"})"};
  LogCapture log;
  std::vector<Record> records = ExtendedJson::FromJsonEnumrable<Record>(texts);
  ASSERT_EQ(records.size(), texts.size());
  EXPECT_EQ(records[0].name, "first");
  EXPECT_EQ(records[1], Record{});
  // This text is valid JSON, but one field of the wrong type turns the whole record into defaults.
  EXPECT_EQ(records[2], Record{});
  EXPECT_EQ(records[3], Record{});
  EXPECT_EQ(records[4].name, "last");
  EXPECT_EQ(log.Count(LogLevel::Error), 3u);
  // The logged position counts from 0, so \"not json\" is text 1.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "text 1 "));
}

TEST(ExtendedJsonTest, TextThatIsNotUtf8IsWrittenWithoutThrowing) {
  LogCapture log;
  std::vector<std::string> texts = ExtendedJson::ToJsonEnumerable(std::vector<Record>{{"bad\xff", 1, 1.0f}});
  ASSERT_EQ(texts.size(), 1u);
  // The byte ff is not valid UTF-8 and comes back as the replacement character U+FFFD, three bytes
  // long.
  EXPECT_EQ(ExtendedJson::FromJsonEnumrable<Record>(texts)[0].name, "bad\xef\xbf\xbd");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

}  // namespace
