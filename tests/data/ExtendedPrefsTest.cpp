/*
 * Checks ExtendedPrefs, which keeps 64-bit integers, dates, durations and collections as
 * PlayerPrefs strings. The first three use readable text, while collections go into a CBOR
 * envelope of type name and value, written as Base64. Many tests write through ExtendedPrefs and
 * look at the string through PlayerPrefs, or the reverse, so the stored form is pinned along with
 * the round trip. An absent key gives a default without a log entry, unreadable text raises
 * FormatError, and content of another type raises InvalidCastError.
 */
#include "data/ExtendedPrefs.h"

#include <gtest/gtest.h>

#include <limits>
#include <regex>

#include "data/Base64.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using DateTime = ExtendedPrefs::DateTime;
using TimeSpan = ExtendedPrefs::TimeSpan;

namespace {

constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();

// Builds a calendar time with no time zone attached. A tick is 100 nanoseconds, so 10,000,000 make
// a second and 9999999 is the last tick before the next one.
DateTime At(int y, unsigned mo, unsigned d, int h, int mi, int s, std::int64_t ticks = 0) {
  using namespace std::chrono;
  return local_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s} + TimeSpan{ticks};
}

class ExtendedPrefsTest : public ::testing::Test {
 protected:
  // A new in-memory store for each test means that keys set by one test are absent in the next.
  void SetUp() override { PlayerPrefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>()); }
  void TearDown() override { PlayerPrefs::SetStore(nullptr); }
};

TEST_F(ExtendedPrefsTest, GetLongOfAnAbsentKeyReturnsTheGivenDefault) {
  LogCapture log;
  for (std::int64_t fallback : {std::int64_t{0}, std::int64_t{-5}, std::int64_t{42}, kMax64}) {
    EXPECT_EQ(ExtendedPrefs::GetLong("absent", fallback), fallback);
  }
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ExtendedPrefsTest, LongsAreStoredAsPlainDecimalText) {
  // 9007199254740993 is 2^53 + 1, which a double cannot hold, so a detour through floating point
  // would show as a changed last digit. The two limits check the full range, including the
  // minimum, whose magnitude is one more than the maximum.
  const std::pair<std::int64_t, const char*> cases[] = {{0, "0"},
                                                        {-1, "-1"},
                                                        {9007199254740993, "9007199254740993"},
                                                        {kMax64, "9223372036854775807"},
                                                        {kMin64, "-9223372036854775808"}};
  for (auto [value, text] : cases) {
    EXPECT_TRUE(ExtendedPrefs::SetLong("long", value));
    EXPECT_EQ(PlayerPrefs::GetString("long"), text);
    // The fallback 7 is none of the stored values, so a getter that wrongly fell back to it would
    // be noticed.
    EXPECT_EQ(ExtendedPrefs::GetLong("long", 7), value);
  }
}

TEST_F(ExtendedPrefsTest, LongTextParsesOnlyWhenItIsADecimal64BitInteger) {
  // Blanks around the number and a leading sign are accepted, but blanks inside, hex, exponents
  // and trailing letters are not. The last two texts lie one past each limit and give nullopt, not
  // a clamped value.
  const std::pair<const char*, std::optional<std::int64_t>> cases[] = {{"42", 42},
                                                                       {" 42 ", 42},
                                                                       {"+7", 7},
                                                                       {"-0", 0},
                                                                       {"", std::nullopt},
                                                                       {"-", std::nullopt},
                                                                       {"abc", std::nullopt},
                                                                       {"12a", std::nullopt},
                                                                       {"1e3", std::nullopt},
                                                                       {"0x10", std::nullopt},
                                                                       {"--1", std::nullopt},
                                                                       {"1 000", std::nullopt},
                                                                       {"9223372036854775808", std::nullopt},
                                                                       {"-9223372036854775809", std::nullopt}};
  for (auto [text, expected] : cases) EXPECT_EQ(ExtendedPrefs::ParseLong(text), expected) << '"' << text << '"';
}

TEST_F(ExtendedPrefsTest, UnreadableStoredTextRaisesTheFormatError) {
  EXPECT_TRUE(PlayerPrefs::SetString("long", "twelve"));
  EXPECT_TRUE(PlayerPrefs::SetString("date", "yesterday"));
  EXPECT_TRUE(PlayerPrefs::SetString("span", "1 hour"));
  EXPECT_TRUE(PlayerPrefs::SetInt("number", 12));  // a key holding a number, not text
  // The fallback -9 is for absent keys only. Returning it here would make a damaged value look
  // like one that was never saved.
  EXPECT_THROW(ExtendedPrefs::GetLong("long", -9), ExtendedPrefs::FormatError);
  EXPECT_THROW(ExtendedPrefs::GetLong("number", -9), ExtendedPrefs::FormatError);
  EXPECT_THROW(ExtendedPrefs::GetDateTime("date"), ExtendedPrefs::FormatError);
  EXPECT_THROW(ExtendedPrefs::GetTimeSpan("span"), ExtendedPrefs::FormatError);
  try {
    ExtendedPrefs::GetLong("long", -9);
  } catch (const ExtendedPrefs::FormatError& error) {
    // The message quotes the key, so a reader can tell which entry is unreadable.
    EXPECT_NE(std::string(error.what()).find("\"long\""), std::string::npos) << error.what();
  }
}

TEST_F(ExtendedPrefsTest, AnAbsentDateIsTheZeroDate) {
  // A caller cannot tell an absent date from a stored 0001-01-01 00:00:00 by the result alone.
  EXPECT_EQ(ExtendedPrefs::GetDateTime("absent"), At(1, 1, 1, 0, 0, 0));
  EXPECT_EQ(ExtendedPrefs::FormatDateTime(ExtendedPrefs::kZeroDate), "0001-01-01 00:00:00");
}

TEST_F(ExtendedPrefsTest, DatesRoundTripThroughTheirTextForm) {
  // The fraction is written only when it is not zero, and then with seven digits. The 1969 case
  // lies half a second before 1970, at -5,000,000 ticks: the seconds have to be rounded down to
  // 23:59:59 plus .5, since truncation towards zero would give midnight and a negative fraction.
  const std::pair<DateTime, const char*> cases[] = {
      {At(2026, 12, 23, 11, 30, 0), "2026-12-23 11:30:00"},
      {At(2024, 2, 29, 23, 59, 59, 9999999), "2024-02-29 23:59:59.9999999"},
      {At(1969, 12, 31, 23, 59, 59, 5000000), "1969-12-31 23:59:59.5000000"},
      {At(1, 1, 1, 0, 0, 0, 1), "0001-01-01 00:00:00.0000001"},
      {At(9999, 12, 31, 23, 59, 59), "9999-12-31 23:59:59"}};
  for (auto [value, text] : cases) {
    EXPECT_TRUE(ExtendedPrefs::SetDateTime("date", value));
    EXPECT_EQ(PlayerPrefs::GetString("date"), text);
    EXPECT_EQ(ExtendedPrefs::GetDateTime("date"), value) << text;
  }
}

TEST_F(ExtendedPrefsTest, ImpossibleDatesAreRefused) {
  // Each field has to fit its range and the calendar, so 2026-02-30 is refused, not rolled over
  // into March. The whole text has to match as well: a bare date, a T separator or trailing text
  // fails.
  for (const char* text : {"2026-02-30 00:00:00", "2026-13-01 00:00:00", "2026-01-01 24:00:00", "2026-01-01 00:60:00",
                           "2026-01-01 00:00:60", "2026-01-01", "26-01-01 00:00:00", "2026-01-01 00:00:00.",
                           "2026-01-01 00:00:00.12345678", "2026-01-01T00:00:00", "2026-01-01 00:00:00 junk"}) {
    EXPECT_FALSE(ExtendedPrefs::ParseDateTime(text).has_value()) << text;
  }
  // Fewer than seven fraction digits are read as a decimal fraction, so .5 is 5,000,000 ticks, not
  // 5.
  EXPECT_EQ(ExtendedPrefs::ParseDateTime("2026-01-01 00:00:00.5"), At(2026, 1, 1, 0, 0, 0, 5000000));
}

TEST_F(ExtendedPrefsTest, DurationsUseTheConstantForm) {
  // Days and fraction appear only when they are not zero, and one minus sign covers the whole
  // value: -36 hours is one day and 12 hours, written -1.12:00:00. The 3725 seconds are 3600 + 120
  // + 5, thus 01:02:05.
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "00:00:00"},
      {1, "00:00:00.0000001"},
      {TimeSpan{std::chrono::seconds{3725}}.count(), "01:02:05"},
      {-TimeSpan{std::chrono::hours{36}}.count(), "-1.12:00:00"},
      {TimeSpan{std::chrono::hours{24 * 400} + std::chrono::milliseconds{250}}.count(), "400.00:00:00.2500000"},
      {kMax64, "10675199.02:48:05.4775807"},
      {kMin64, "-10675199.02:48:05.4775808"}};
  for (auto [ticks, text] : cases) {
    // For kMin64 the magnitude does not fit into a signed 64-bit integer, so code that simply
    // negates the ticks before splitting them would overflow.
    EXPECT_TRUE(ExtendedPrefs::SetTimeSpan("span", TimeSpan{ticks}));
    EXPECT_EQ(PlayerPrefs::GetString("span"), text);
    EXPECT_EQ(ExtendedPrefs::GetTimeSpan("span"), TimeSpan{ticks}) << text;
  }
  EXPECT_EQ(ExtendedPrefs::GetTimeSpan("absent"), TimeSpan::zero());
}

TEST_F(ExtendedPrefsTest, DurationTextOutsideTheFormIsRefused) {
  // Hours end at 23 because days have a field of their own. The text 10675199.02:48:05.4775808 is
  // one tick above the maximum and refused, although with a minus sign it is exactly the minimum
  // and accepted below.
  for (const char* text : {"", "5", "1.", "24:00:00", "00:60:00", "00:00:60", "1:2", "1.2.03:04:05",
                           "00:00:00.12345678", "10675199.02:48:05.4775808", "99999999.00:00:00", "-", "+01:00:00"}) {
    EXPECT_FALSE(ExtendedPrefs::ParseTimeSpan(text).has_value()) << text;
  }
  // Leading zeros are not required when reading: 3600 + 120 + 3 = 3723 seconds.
  EXPECT_EQ(ExtendedPrefs::ParseTimeSpan("1:2:3"), TimeSpan{std::chrono::seconds{3723}});
  EXPECT_EQ(ExtendedPrefs::ParseTimeSpan("-10675199.02:48:05.4775808"), TimeSpan{kMin64});
}

TEST_F(ExtendedPrefsTest, CollectionsRoundTripAsBase64Text) {
  EXPECT_TRUE(ExtendedPrefs::SetList<int>("list", {3, 1, 4, 1, 5}));
  EXPECT_TRUE(ExtendedPrefs::SetList<std::string>("names", {"a", "", "it's \"quoted\""}));
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // own argument.
  EXPECT_TRUE((ExtendedPrefs::SetDictionary<std::string, float>("dict", {{"speed", 1.5f}, {"size", 0.25f}})));
  EXPECT_TRUE((ExtendedPrefs::SetDictionary<int, std::string>("byId", {{7, "seven"}, {-1, "minus"}})));
  EXPECT_TRUE(ExtendedPrefs::SetHashSet<std::int64_t>("set", {kMin64, 0, kMax64}));

  EXPECT_EQ(ExtendedPrefs::GetList<int>("list"), (std::vector<int>{3, 1, 4, 1, 5}));
  EXPECT_EQ(ExtendedPrefs::GetList<std::string>("names"), (std::vector<std::string>{"a", "", "it's \"quoted\""}));
  // Unordered containers compare equal whatever their internal order, so the order in which
  // entries were stored does not matter.
  EXPECT_EQ((ExtendedPrefs::GetDictionary<std::string, float>("dict")),
            (std::unordered_map<std::string, float>{{"speed", 1.5f}, {"size", 0.25f}}));
  EXPECT_EQ((ExtendedPrefs::GetDictionary<int, std::string>("byId")),
            (std::unordered_map<int, std::string>{{7, "seven"}, {-1, "minus"}}));
  EXPECT_EQ(ExtendedPrefs::GetHashSet<std::int64_t>("set"), (std::unordered_set<std::int64_t>{kMin64, 0, kMax64}));
  // Looks at the raw string, because the round trips above would pass with another encoding too.
  EXPECT_TRUE(std::regex_match(PlayerPrefs::GetString("list"), std::regex("[A-Za-z0-9+/]+=*")));
}

TEST_F(ExtendedPrefsTest, AbsentCollectionsAreNewAndEmpty) {
  LogCapture log;
  EXPECT_TRUE(ExtendedPrefs::GetList<int>("absent").empty());
  EXPECT_TRUE((ExtendedPrefs::GetDictionary<std::string, int>("absent").empty()));
  EXPECT_TRUE(ExtendedPrefs::GetHashSet<int>("absent").empty());
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ExtendedPrefsTest, ACollectionReadAsAnotherTypeRaisesTheInvalidCastError) {
  EXPECT_TRUE(ExtendedPrefs::SetList<int>("list", {1, 2}));
  EXPECT_TRUE(ExtendedPrefs::SetHashSet<int>("set", {1, 2}));
  // The recorded type is that of the whole container, and no conversion is tried: a list of int is
  // not read as a list of float, nor a set as a list, even though the elements would fit.
  EXPECT_THROW(ExtendedPrefs::GetList<std::string>("list"), ExtendedPrefs::InvalidCastError);
  EXPECT_THROW(ExtendedPrefs::GetList<float>("list"), ExtendedPrefs::InvalidCastError);
  EXPECT_THROW(ExtendedPrefs::GetHashSet<int>("list"), ExtendedPrefs::InvalidCastError);
  EXPECT_THROW(ExtendedPrefs::GetList<int>("set"), ExtendedPrefs::InvalidCastError);
}

TEST_F(ExtendedPrefsTest, DamagedCollectionTextRaisesAnError) {
  std::vector<std::uint8_t> notCbor = {0xff, 0x00, 0x13};
  // The damage sits at different depths. The last entry is valid Base64 and valid CBOR, but a bare
  // array without the envelope, and still counts as a format error.
  const std::string notOurs[] = {"not base64!", "", Base64::Encode(notCbor),
                                 Base64::Encode(nlohmann::json::to_cbor(nlohmann::json{1, 2, 3}))};
  for (const std::string& text : notOurs) {
    EXPECT_TRUE(PlayerPrefs::SetString("list", text));
    EXPECT_THROW(ExtendedPrefs::GetList<int>("list"), ExtendedPrefs::FormatError) << text;
  }
  // Our envelope, of the right type, with elements that are not ints.
  EXPECT_TRUE(PlayerPrefs::SetString("list", Base64::Encode(nlohmann::json::to_cbor(nlohmann::json{
                                                 {"type", typeid(std::vector<int>).name()}, {"value", "text"}}))));
  // The type name matches here, so the failure comes only when the value is converted, and it is
  // reported as a cast error.
  EXPECT_THROW(ExtendedPrefs::GetList<int>("list"), ExtendedPrefs::InvalidCastError);
}

TEST_F(ExtendedPrefsTest, ZeroBytesAfterTheSerialisedDataAreIgnored) {
  // The list itself begins with zeros, so the reader has to keep the zeros that are data and
  // ignore those appended after the end.
  EXPECT_TRUE(ExtendedPrefs::SetList<int>("list", {0, 0, 7}));
  std::vector<std::uint8_t> bytes = *Base64::Decode(PlayerPrefs::GetString("list"));
  bytes.resize(bytes.size() + 200, 0);  // the unused capacity of a growable buffer
  EXPECT_TRUE(PlayerPrefs::SetString("list", Base64::Encode(bytes)));
  EXPECT_EQ(ExtendedPrefs::GetList<int>("list"), (std::vector<int>{0, 0, 7}));
}

TEST_F(ExtendedPrefsTest, AStoredNullCollectionReadsAsEmpty) {
  // The type name is taken from typeid because its spelling depends on the compiler, so a literal
  // would not be portable. A null value counts as an empty collection, where the string value in
  // the damaged envelope raised an error.
  EXPECT_TRUE(PlayerPrefs::SetString("list", Base64::Encode(nlohmann::json::to_cbor(nlohmann::json{
                                                 {"type", typeid(std::vector<int>).name()}, {"value", nullptr}}))));
  LogCapture log;
  EXPECT_TRUE(ExtendedPrefs::GetList<int>("list").empty());
  EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
