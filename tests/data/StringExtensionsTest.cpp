/*
 * Checks the text conversions used when reading data: vectors, comma lists, enum names and plain
 * file names. Bad input is handled in two ways that callers must tell apart: a wrong number of
 * vector parts is logged and gives zero, while an unreadable number or unknown enum name throws
 * std::invalid_argument. A small local enum with its own name table exercises the enum lookup
 * apart from the game's enumerations.
 */
#include "data/StringExtensions.h"

#include <gtest/gtest.h>

#include <array>
#include <span>

#include "data/GameEnumNames.h"
#include "engine/core/Log.h"

namespace {

// The values 3 and 7 differ from the positions 0 and 1, so a lookup returning the table index
// would be caught.
enum class Fruit { Apple = 3, Pear = 7 };

}  // namespace

// A specialisation must sit in a namespace enclosing its template, so the unnamed namespace is
// closed around it. It also has to come before the first ToEnum<Fruit>.
template <>
struct EnumNames<Fruit> {
  static std::span<const EnumName<Fruit>> Entries() {
    // Static storage is required because the returned span only points at the array.
    static constexpr std::array<EnumName<Fruit>, 2> kEntries{{{"Apple", Fruit::Apple}, {"Pear", Fruit::Pear}}};
    return kEntries;
  }
  static std::string_view TypeName() { return "Fruit"; }
};

namespace {

TEST(StringExtensionsTest, Vector2WithOrWithoutParentheses) {
  EXPECT_EQ(StringExtensions::ToVector2("(1.5,2)"), engine::Vector2(1.5f, 2.0f));
  EXPECT_EQ(StringExtensions::ToVector2("1.5,2"), engine::Vector2(1.5f, 2.0f));
  // Repeated parentheses, inner spaces and a leading plus sign are all accepted.
  EXPECT_EQ(StringExtensions::ToVector2("(( -0.25 , +3 ))"), engine::Vector2(-0.25f, 3.0f));
}

TEST(StringExtensionsTest, Vector3ReadsThreeParts) {
  EXPECT_EQ(StringExtensions::ToVector3("(1,2,3)"), engine::Vector3(1.0f, 2.0f, 3.0f));
}

TEST(StringExtensionsTest, WrongPartCountLogsAndGivesZero) {
  engine::LogCapture capture;
  EXPECT_EQ(StringExtensions::ToVector2("(1,2,3)"), engine::Vector2::Zero());
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "conversion failed"));
  capture.Clear();
  EXPECT_EQ(StringExtensions::ToVector3("1,2"), engine::Vector3::Zero());
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "conversion failed"));
}

TEST(StringExtensionsTest, APartThatIsNotANumberThrows) {
  EXPECT_THROW(StringExtensions::ToVector2("(1,x)"), std::invalid_argument);
  // The trailing comma yields a second, empty part, so the count is right and the number
  // conversion is what throws.
  EXPECT_THROW(StringExtensions::ToVector2("1,"), std::invalid_argument);
  EXPECT_THROW(StringExtensions::ToVector3("1,2,3q"), std::invalid_argument);
}

TEST(StringExtensionsTest, SplitCommaValuesKeepsEmptyFields) {
  EXPECT_EQ(StringExtensions::ToSplitCommaValues("a,,b,"), (std::vector<std::string>{"a", "", "b", ""}));
  // The field count is the number of commas plus one, so empty text gives one empty field, not an
  // empty list.
  EXPECT_EQ(StringExtensions::ToSplitCommaValues(""), (std::vector<std::string>{""}));
}

TEST(StringExtensionsTest, ToEnumMatchesMemberNamesExactly) {
  EXPECT_EQ(StringExtensions::ToEnum<Fruit>("Pear"), Fruit::Pear);
  EXPECT_EQ(StringExtensions::ToEnum<Fruit>("Apple"), Fruit::Apple);
  // Caught by hand instead of with EXPECT_THROW so that the message can be compared as well.
  try {
    StringExtensions::ToEnum<Fruit>("pear");
    ADD_FAILURE() << "lower-case name accepted";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "\"pear\" is not a member of Fruit");
  }
}

TEST(StringExtensionsTest, ToEnumKnowsTheSharedEnumerations) {
  EXPECT_EQ(StringExtensions::ToEnum<GateType>("ReflectBlock"), GateType::ReflectBlock);
  EXPECT_EQ(StringExtensions::ToEnum<ItemType>("BoostRapidFire"), ItemType::BoostRapidFire);
  EXPECT_EQ(StringExtensions::ToEnum<PlayerType>("Enemy"), PlayerType::Enemy);
  EXPECT_THROW(StringExtensions::ToEnum<GateType>("Warp"), std::invalid_argument);
}

}  // namespace

TEST(StringExtensionsTest, PlainFileNamesStayInTheirFolder) {
  for (const char* name : {"stage01", "stage_01.tmj", "levels"}) {
    EXPECT_TRUE(StringExtensions::IsPlainFileName(name)) << name;
  }
  // Both slash styles are refused, and so are two dots in a row even inside a name, as "a..b"
  // shows; the single dot of an extension is fine.
  for (const char* name : {"../secret", "sub/inner", "sub\\inner", "..", "/etc/passwd", "a..b"}) {
    EXPECT_FALSE(StringExtensions::IsPlainFileName(name)) << name;
  }
}
