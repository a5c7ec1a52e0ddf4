/*
 * Exercises the static front ends of the engine: web links, identifier, reachability and quit
 * through a fake platform, screen and time through the current engine, and the random generator.
 * The static calls take no engine argument, so the tests that need one construct a local Engine
 * first and that instance answers. The fake must be installed with SetPlatformServices before the
 * calls that rely on it. The random tests share one global generator state, so each of them seeds
 * it before drawing.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/FakePlatformServices.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/WebAddress.h"
#include "support/ParamName.h"
#include "support/WebAddressCases.h"

using namespace engine;

namespace {

class OpenUrlTest : public ::testing::TestWithParam<testing_support::WebAddressCase> {
 protected:
  Engine engine;
  FakePlatformServices platform;
};

// The check and OpenURL agree on every address: only valid ones reach the platform.
TEST_P(OpenUrlTest, OnlyValidWebAddressesReachThePlatform) {
  engine.SetPlatformServices(&platform);
  LogCapture log;
  const testing_support::WebAddressCase& c = GetParam();
  EXPECT_EQ(WebAddress::IsValid(c.url), c.valid);
  EXPECT_EQ(WebAddress::IsSecure(c.url), c.secure);
  EXPECT_EQ(Application::OpenURL(c.url), c.valid);
  EXPECT_EQ(platform.OpenedUrls().size(), c.valid ? 1u : 0u);
  // A refused address logs exactly one error. The capture also covers IsValid and IsSecure above,
  // so those two must stay silent.
  EXPECT_EQ(log.Count(LogLevel::Error), c.valid ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Addresses, OpenUrlTest, ::testing::ValuesIn(testing_support::WebAddressCases()),
                         testing_support::ByName());

TEST(ApplicationTest, IdentifierReachabilityAndQuitComeFromThePlatform) {
  Engine engine;
  FakePlatformServices platform;
  platform.SetIdentifier("com.example.duel");
  platform.SetInternetReachability(NetworkReachability::NotReachable);
  engine.SetPlatformServices(&platform);
  EXPECT_EQ(Application::Identifier(), "com.example.duel");
  EXPECT_EQ(Application::GetInternetReachability(), NetworkReachability::NotReachable);
  EXPECT_FALSE(Application::IsQuitRequested());
  Application::Quit();
  EXPECT_TRUE(Application::IsQuitRequested());
  EXPECT_EQ(platform.QuitCount(), 1);
  engine.SetPlatformServices(nullptr);  // back to the built-in fake
  // Differs from the NotReachable set on the fake, which proves that the installed platform is no
  // longer asked.
  EXPECT_EQ(Application::GetInternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST(ApplicationTest, ScreenAndTimeReadTheCurrentEngine) {
  Engine engine;
  engine.SetScreenSize(1080, 1920);
  EXPECT_EQ(Screen::Width(), 1080);
  EXPECT_EQ(Screen::Height(), 1920);
  Time::SetTargetFrameRate(60);
  EXPECT_EQ(Time::TargetFrameRate(), 60);
  // A negative scale is stored as zero, so scaled time can stand still but not run backwards.
  Time::SetTimeScale(-1.0f);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
  Time::SetTimeScale(2.0f);
  // 0.25 s at scale 2 gives a scaled delta of 0.5, while the unscaled delta stays 0.25.
  // CurrentTime sums scaled deltas from zero, hence 0.5 after one step.
  engine.Step(0.25f);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.5f);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.25f);
  EXPECT_FLOAT_EQ(Time::CurrentTime(), 0.5f);
  EXPECT_EQ(Time::FrameCount(), 1);
}

TEST(RandomTest, SameSeedSameSequenceDifferentSeedDifferentSequence) {
  auto draw = [](std::uint32_t seed) {
    Random::InitState(seed);
    std::vector<float> values;
    for (int i = 0; i < 16; ++i) {
      values.push_back(Random::Value());
      values.push_back(Random::Range(-3.0f, 3.0f));
      values.push_back(static_cast<float>(Random::Range(0, 10)));
    }
    return values;
  };
  // Floats are compared exactly on purpose: the same seed must repeat all 48 values bit for bit.
  EXPECT_EQ(draw(42), draw(42));
  EXPECT_NE(draw(42), draw(43));
}

TEST(RandomTest, FixedSequenceForAKnownSeed) {
  // Pinned so a change of generator or mapping (which would change every replay) is noticed.
  Random::InitState(1);
  const std::uint32_t first = Random::NextUInt();
  const std::uint32_t second = Random::NextUInt();
  Random::InitState(1);
  EXPECT_EQ(Random::NextUInt(), first);
  EXPECT_EQ(Random::NextUInt(), second);
  // xorshift128 from x=1, y=1812433254, z=1812433253*y+1, w=1812433253*z+1.
  std::uint32_t x = 1, y = 1812433254u, z = y * 1812433253u + 1u, w = z * 1812433253u + 1u;
  // With x = 1, t is 1 ^ 2048 = 2049 and t >> 8 is 8. Unsigned arithmetic wraps modulo 2^32, as
  // the recurrence needs.
  const std::uint32_t t = x ^ (x << 11);
  const std::uint32_t expected = w ^ (w >> 19) ^ t ^ (t >> 8);
  (void)y;
  EXPECT_EQ(first, expected);
}

TEST(RandomTest, RangesStayInBounds) {
  Random::InitState(7);
  bool sawMin = false;
  bool sawMaxMinusOne = false;
  for (int i = 0; i < 2000; ++i) {
    // The int overload leaves out its upper bound, giving -2 to 2, while the float one may return
    // it. With five possible values, 2000 draws are ample to meet both ends.
    const int n = Random::Range(-2, 3);
    ASSERT_GE(n, -2);
    ASSERT_LT(n, 3);
    sawMin = sawMin || n == -2;
    sawMaxMinusOne = sawMaxMinusOne || n == 2;
    const float f = Random::Range(1.5f, 2.5f);
    ASSERT_GE(f, 1.5f);
    ASSERT_LE(f, 2.5f);
    const float v = Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
  EXPECT_TRUE(sawMin);
  EXPECT_TRUE(sawMaxMinusOne);
  // An empty or reversed range yields the first argument.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 1), 5);
}

}  // namespace
