/*
 * Pins down how UIUtility turns a number of coins into short text with a unit, and how TouchButton
 * makes a button react to a finger. The text is checked against tables of chosen values and then,
 * over a wide sweep of floats, against a second implementation built on Format. The button tests
 * send scripted touches to a button on a canvas and must run frames before they check, because the
 * scale changes over time. One of them also plays a sound through AudioManager and needs the asset
 * folder for it.
 */
#include "ui/UIUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "common/Format.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Resources.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/core/GameObject.h"
#include "engine/input/ScriptedTouch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/ParamName.h"

namespace hud_assets {
// BD_ASSETS wins when it is set and not empty. Otherwise the folder is looked for below the
// working directory, so the result depends on where the test program is started.
inline std::string Dir() {
  if (const char* dir = std::getenv("BD_ASSETS"); dir != nullptr && *dir != '\0') return dir;
  return (std::filesystem::current_path() / "assets").string();
}
}  // namespace hud_assets

namespace {

// Without a unit the size tag is left out altogether, as expected for numbers below 1000.
std::string Unit(const std::string& digits, const std::string& unit) {
  return unit.empty() ? digits : digits + "<size=80%>" + unit + "</size>";
}

// One number with its two expected texts: digits and unit for isBlock false, blockDigits and
// blockUnit for isBlock true. Blocks get fewer digits, so 1234 reads 1.23 k normally and 1.2 k on
// a block.
struct CoinCase {
  float number;
  const char* digits;
  const char* unit;
  const char* blockDigits;
  const char* blockUnit;
};

class ConvertCoinUnitTest : public ::testing::TestWithParam<CoinCase> {};

TEST_P(ConvertCoinUnitTest, ShowsTruncatedDigitsAndTheUnit) {
  const CoinCase& c = GetParam();
  EXPECT_EQ(UIUtility::ConvertCoinUnit(c.number, false), Unit(c.digits, c.unit)) << c.number;
  EXPECT_EQ(UIUtility::ConvertCoinUnit(c.number, true), Unit(c.blockDigits, c.blockUnit)) << c.number;
}

// From 1000 up to the last unit, digits are cut and not rounded: 1999 stays 1.99 k and 999999
// stays 999 k. Below 1000 they are rounded, and negative numbers are written that way whatever
// their size, so -1234.5 gets no unit.
INSTANTIATE_TEST_SUITE_P(
    Table, ConvertCoinUnitTest,
    ::testing::Values(CoinCase{0.0f, "0", "", "0", ""}, CoinCase{999.0f, "999", "", "999", ""},
                      CoinCase{1000.0f, "1.00", "k", "1.0", "k"}, CoinCase{1234.0f, "1.23", "k", "1.2", "k"},
                      CoinCase{1999.0f, "1.99", "k", "1.9", "k"}, CoinCase{15999.0f, "15.9", "k", "15", "k"},
                      CoinCase{123456.0f, "123", "k", "123", "k"}, CoinCase{999999.0f, "999", "k", "999", "k"},
                      CoinCase{1000000.0f, "1.00", "m", "1.0", "m"}, CoinCase{2500000000.0f, "2.50", "b", "2.5", "b"},
                      CoinCase{1e12f, "1.00", "t", "1.0", "t"}, CoinCase{1e15f, "1.00", "aa", "1.0", "aa"},
                      CoinCase{1e36f, "1.0", "ah", "1.0", "ah"},
                      // The unit test is made before rounding: 999.6 prints 1000 without a unit.
                      CoinCase{999.4f, "999", "", "999", ""}, CoinCase{999.6f, "1000", "", "1000", ""},
                      CoinCase{-1234.5f, "-1235", "", "-1235", ""}, CoinCase{0.5f, "1", "", "1", ""}),
    [](const auto& testCase) { return testing_support::CaseName(testCase.param.number); });

TEST(UIUtilityTest, EveryUnitOfTheTableIsReached) {
  // Index 0 would test plain 2, which has no decimals, and the last unit is written with one
  // decimal, so neither would read 2.00. The factor 2 keeps each number clear of the edge between
  // two units, where the rounding of pow could matter.
  for (int i = 1; i < UIUtility::kUnitCount - 1; ++i) {
    const float number = 2.0f * std::pow(10.0f, static_cast<float>(3 * i));
    EXPECT_EQ(UIUtility::ConvertCoinUnit(number, false), Unit("2.00", UIUtility::kUnits[i])) << i;
  }
  // Past the last unit the value is divided but not cut.
  EXPECT_EQ(UIUtility::ConvertCoinUnit(2.5e37f, false), Unit("25.0", "ah"));
}

// Rounding as Format's fixed-point: half away from zero on the float's exact value, carries
// into a new leading digit, no "-0".
INSTANTIATE_TEST_SUITE_P(Rounding, ConvertCoinUnitTest,
                         ::testing::Values(CoinCase{2.5f, "3", "", "3", ""}, CoinCase{1.5f, "2", "", "2", ""},
                                           CoinCase{9.5f, "10", "", "10", ""}, CoinCase{99.5f, "100", "", "100", ""},
                                           CoinCase{0.49999997f, "0", "", "0", ""}, CoinCase{-0.4f, "0", "", "0", ""},
                                           CoinCase{-0.0f, "0", "", "0", ""},
                                           CoinCase{-999.5f, "-1000", "", "-1000", ""}),
                         [](const auto& testCase) { return testing_support::CaseName(testCase.param.number); });

// No unit fits an infinity and a NaN has no digits: signs a player reads, never "Infinity<size=80%>ah"
// or "NaN<size=80%>k".
INSTANTIATE_TEST_SUITE_P(NoNumber, ConvertCoinUnitTest,
                         ::testing::Values(CoinCase{std::nanf(""), "?", "", "?", ""},
                                           CoinCase{-INFINITY, "-\u221E", "", "-\u221E", ""},
                                           CoinCase{INFINITY, "\u221E", "", "\u221E", ""}),
                         [](const auto& testCase) { return testing_support::CaseName(testCase.param.number); });

// The text as Format builds it, piece by piece: what the screens showed before the labels
// were written into reused buffers.
std::string FormatCoinUnit(float number, bool isBlock) {
  if (number < 1000.0f) return Format::Apply("{0:F0}", {number});
  // p is the power of ten of the unit and climbs by three while the number reaches the next one.
  // For 2500000000 it passes 1e6 and 1e9 but not 1e12, so p ends at 9, n is 2.5 and kUnits[3] is
  // b.
  int p = 3;
  while (p < 36 && number >= std::pow(10.0f, static_cast<float>(p + 3))) p += 3;
  // The last unit ignores isBlock and is rounded by F1 instead of being cut. The largest float is
  // about 3.4e38, so no more than about 340 can stand before ah.
  if (p >= 36) return Format::Apply("{0:F1}<size=80%>{1}</size>", {number / std::pow(10.0f, 36.0f), "ah"});
  const float n = number / std::pow(10.0f, static_cast<float>(p));
  const std::string unit = UIUtility::kUnits[p / 3];
  // The floor comes before the formatting because Fixed would round up. 15999 gives n = 15.999,
  // which must read 15 on a block and floor(159.99) / 10 = 15.9 elsewhere, not 16 and 16.0.
  if (n >= 100.0f || (n >= 10.0f && isBlock)) return Unit(Format::Fixed(std::floor(n), 0), unit);
  if (n >= 10.0f || isBlock) return Unit(Format::Fixed(std::floor(n * 10.0f) / 10.0f, 1), unit);
  return Unit(Format::Fixed(std::floor(n * 100.0f) / 100.0f, 2), unit);
}

TEST(UIUtilityTest, ReadsAsFormatWritesItAcrossTheWholeRange) {
  // Every seventy-thousandth float from tiny to the largest, both signs, and the halves below 1000.
  std::vector<float> numbers;
  // Positive floats sort like their bit patterns, so a fixed step through the bits visits small
  // and huge numbers equally densely. 0x7f800000 is infinity; stopping below it leaves only finite
  // numbers, the ones the reference function has branches for.
  for (std::uint32_t bits = 0x30000000u; bits < 0x7f800000u; bits += 0x12345u) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    numbers.push_back(value);
    numbers.push_back(-value);
  }
  // Runs from -1000.5 to 1000.5 in steps of 0.5, which covers the ties where the rounding is
  // decided and the change to the first unit at 1000.
  for (int half = -2001; half <= 2001; ++half) numbers.push_back(static_cast<float>(half) * 0.5f);
  for (const float number : numbers) {
    for (const bool isBlock : {false, true}) {
      // ASSERT stops at the first difference, since a single wrong rule could otherwise report
      // thousands of numbers.
      ASSERT_EQ(UIUtility::ConvertCoinUnit(number, isBlock), FormatCoinUnit(number, isBlock))
          << number << " " << isBlock;
    }
  }
}

TEST(UIUtilityTest, AppendCoinUnitKeepsWhatIsThereAndReusesTheBuffer) {
  std::string out = "HP: ";
  UIUtility::AppendCoinUnit(1234.0f, false, out);
  EXPECT_EQ(out, "HP: 1.23<size=80%>k</size>");

  // Room for 64 characters holds the next text, so neither assign nor the append has to allocate.
  // An unchanged data pointer then shows that the text was written in place and not moved in from
  // a temporary string.
  out.reserve(64);
  const char* buffer = out.data();
  out.assign("HP: ");
  UIUtility::AppendCoinUnit(987654.0f, true, out);
  EXPECT_EQ(out, "HP: 987<size=80%>k</size>");
  EXPECT_EQ(out.data(), buffer);
}

TEST(UIUtilityTest, GetAlphaColorKeepsTheColourAndReplacesAlpha) {
  const engine::Color c = UIUtility::GetAlphaColor(engine::Color{0.2f, 0.4f, 0.6f, 0.8f}, 0.0f);
  EXPECT_EQ(c, (engine::Color{0.2f, 0.4f, 0.6f, 0.0f}));
  // Alpha is replaced, not multiplied: a clear colour with alpha 0 becomes opaque black.
  EXPECT_EQ(UIUtility::GetAlphaColor(engine::Color::Clear(), 1.0f), (engine::Color{0, 0, 0, 1}));
}

class TouchButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject* canvas = engine::CreateUiObject("Canvas", nullptr);
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* object = engine::CreateUiObject("Button", canvas->GetTransform());
    object->GetComponent<engine::RectTransform>()->SetSizeDelta({200.0f, 80.0f});
    object->AddComponent<engine::Image>();
    button = &object->AddComponent<engine::Button>();
    platform.RunFrame();
  }
  engine::Vector3 Scale() const { return button->GetTransform()->LocalScale(); }

  engine::HeadlessPlatform platform;
  // Built from the platform's engine, so platform must stay declared above it; members are
  // initialised in that order.
  engine::ScriptedTouch touch{platform.GetEngine()};
  engine::Button* button = nullptr;
  const engine::Vector2 centre{270.0f, 480.0f};
};

// Compares with a float tolerance, as a product such as 2.0 * 1.1 need not equal 2.2 to the last
// bit.
void ExpectScale(engine::Vector3 actual, engine::Vector3 expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.z, expected.z);
}

TEST_F(TouchButtonTest, GrowsWhileHeldAndSpringsBackOnRelease) {
  // A base other than 1 shows that the factor multiplies the scale the button already has: 2.0 *
  // 1.1 = 2.2.
  button->GetTransform()->SetLocalScale({2.0f, 2.0f, 2.0f});
  EXPECT_EQ(&UIUtility::TouchButton(*button, 1.1f, ""), button);
  touch.Down(centre);
  touch.Frames(1);
  const engine::Vector3 midway = Scale();
  EXPECT_GT(midway.x, 2.0f);
  EXPECT_LT(midway.x, 2.2f);
  touch.Frames(3);  // 0.05 s have passed
  // Only x and y grow. The scale while held has z at 0, and the release brings z back along with
  // the others.
  ExpectScale(Scale(), {2.2f, 2.2f, 0.0f});
  touch.Up();
  touch.Frames(4);
  ExpectScale(Scale(), {2.0f, 2.0f, 2.0f});
}

TEST_F(TouchButtonTest, NeutralisesHighlightAndPressTintsOnly) {
  engine::ColorBlock colors = button->Colors();
  // Grey, because a white normal colour could not show whether TouchButton had overwritten it with
  // white as well.
  colors.normalColor = engine::Color{0.5f, 0.5f, 0.5f, 1.0f};
  button->SetColors(colors);
  UIUtility::TouchButton(*button, 1.1f, "");
  EXPECT_EQ(button->Colors().highlightedColor, engine::Color::White());
  EXPECT_EQ(button->Colors().pressedColor, engine::Color::White());
  EXPECT_EQ(button->Colors().normalColor, colors.normalColor);
  EXPECT_EQ(button->Colors().disabledColor, colors.disabledColor);
  EXPECT_EQ(button->Colors().fadeDuration, colors.fadeDuration);
}

TEST_F(TouchButtonTest, NotInteractablePressDoesNotGrowButReleaseRestoresTheBase) {
  UIUtility::TouchButton(*button, 1.1f, "");
  button->SetInteractable(false);
  // Set after TouchButton, so 3 is not the remembered base. The release returns to 1, the scale
  // the button had when TouchButton was called, even though the press changed nothing.
  button->GetTransform()->SetLocalScale({3.0f, 3.0f, 1.0f});
  touch.Down(centre);
  touch.Frames(4);
  ExpectScale(Scale(), {3.0f, 3.0f, 1.0f});
  touch.Up();
  touch.Frames(4);
  ExpectScale(Scale(), {1.0f, 1.0f, 1.0f});
}

TEST_F(TouchButtonTest, ReleaseOffTheButtonStillSpringsBack) {
  UIUtility::TouchButton(*button, 1.1f, "");
  touch.Down(centre);
  touch.Frames(4);
  // Far outside a 200 by 80 button around the centre, also when it has grown by a tenth.
  touch.Move({10.0f, 10.0f});
  touch.Up();
  touch.Frames(4);
  ExpectScale(Scale(), {1.0f, 1.0f, 1.0f});
}

TEST_F(TouchButtonTest, APressPlaysItsSoundOnlyWhileInteractable) {
  // The shipped effects, through the game's audio manager.
  engine::Resources::SetAssetRoot(std::filesystem::path(hud_assets::Dir()));
  // TouchButton is given only the name of the sound, so the manager has to exist before the tap.
  engine::GameObject* object = engine::GameObject::Create("AudioManager");
  auto& bgm = object->AddComponent<engine::AudioSource>();
  // Keeps the music source from starting by itself, so that the played sounds counted below are
  // the button's.
  bgm.SetPlayOnAwake(false);
  engine::GameObject* pool = engine::GameObject::Create("SeSources", object->GetTransform());
  object->AddComponent<AudioManager>().Configure({&bgm, 2, pool});
  platform.RunFrame();

  UIUtility::TouchButton(*button, 1.1f, "se_button");
  touch.Tap(centre);
  ASSERT_EQ(platform.Audio().Played().size(), 1u);
  // Only the file name without folder and extension is compared, which keeps the check independent
  // of the asset root.
  EXPECT_EQ(std::filesystem::path(platform.Audio().Played()[0].path).stem().string(), "se_button");
  button->SetInteractable(false);
  touch.Tap(centre);
  EXPECT_EQ(platform.Audio().Played().size(), 1u);
  // The asset root is set through a static call and does not go away with the fixture, so it is
  // cleared for the tests that follow.
  engine::Resources::SetAssetRoot({});
}

}  // namespace
