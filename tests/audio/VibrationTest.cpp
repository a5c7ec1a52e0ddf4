// The vibration component: per-strength rate limit on scaled time, mute, and what reaches the
// OS bridge.
#include <gtest/gtest.h>

#include "VibrationTestSupport.h"
#include "audio/Vibration.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {

using vibration_testing::CallKind;
using vibration_testing::RecordedBridge;

// Member order matters. The bridge is built before the platform and destroyed after it, so the
// recorded environment is in place for as long as the platform and its objects exist. The
// component belongs to its game object, and the fixture only points to it.
class VibrationTest : public ::testing::Test {
 protected:
  // The level is a parameter so that a derived fixture can run the same setup on the legacy path.
  explicit VibrationTest(int apiLevel = 26) : bridge(apiLevel) {
    vibration = &engine::GameObject::Create("Vibration")->AddComponent<Vibration>();
    platform.RunFrame();  // started: it counts down from the next frame
  }

  RecordedBridge bridge;
  engine::HeadlessPlatform platform;
  Vibration* vibration = nullptr;
};

// The first request arms a 0.1 s countdown. After 0.05 s there is 0.05 s left and the request is
// dropped; another 0.07 s takes it past zero and the next one passes.
TEST_F(VibrationTest, AStrengthPassesAtMostOncePerTenthOfASecond) {
  vibration->WeakVibration();
  EXPECT_EQ(bridge.OneShots().size(), 1u);
  platform.RunFrame(0.05f);
  vibration->WeakVibration();
  EXPECT_EQ(bridge.OneShots().size(), 1u);
  platform.RunFrame(0.07f);  // 0.12 s after the first
  vibration->WeakVibration();
  EXPECT_EQ(bridge.OneShots().size(), 2u);
}

// All four requests fall in the same frame. Only the second middle one is dropped, because its own
// countdown is running, which leaves 20, 40 and 100 ms in request order.
TEST_F(VibrationTest, StrengthsAreLimitedIndependently) {
  vibration->WeakVibration();
  vibration->MiddleVibration();
  vibration->StrongVibration();
  vibration->MiddleVibration();
  const auto shots = bridge.OneShots();
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_EQ(shots[0].args, (std::vector<JavaValue>{JavaValue::Long(20), JavaValue::Int(1)}));
  EXPECT_EQ(shots[1].args, (std::vector<JavaValue>{JavaValue::Long(40), JavaValue::Int(40)}));
  EXPECT_EQ(shots[2].args, (std::vector<JavaValue>{JavaValue::Long(100), JavaValue::Int(200)}));
  EXPECT_EQ(bridge.Vibrates().size(), 3u);
}

TEST_F(VibrationTest, MutedRequestsNeverReachTheOsNorArmTheCountdown) {
  vibration->_muteVibration = true;
  vibration->WeakVibration();
  vibration->MiddleVibration();
  vibration->StrongVibration();
  EXPECT_TRUE(bridge.java.Calls().empty());  // not even the bridge was made
  vibration->_muteVibration = false;
  // No frame has run since the muted requests, so this passes only if they left the middle
  // countdown unarmed.
  vibration->MiddleVibration();
  EXPECT_EQ(bridge.Vibrates().size(), 1u);
}

// After 0.06 s the wait has 0.04 s left, and the next 0.05 s ends it. Had the dropped request
// armed it again at 0.1 s, 0.05 s would remain and the last request would be dropped too.
TEST_F(VibrationTest, ALimitedRequestDoesNotRestartTheCountdown) {
  vibration->WeakVibration();
  platform.RunFrame(0.06f);
  vibration->WeakVibration();  // dropped, the wait still ends 0.1 s after the first
  platform.RunFrame(0.05f);
  vibration->WeakVibration();
  EXPECT_EQ(bridge.OneShots().size(), 2u);
}

// The countdown uses scaled time, so thirty frames at scale 0 take nothing off it. Once the scale
// is 1 again, seven default frames are enough to cover the 0.1 s.
TEST_F(VibrationTest, CountdownsStandStillAtTimeScaleZero) {
  vibration->WeakVibration();
  engine::Time::SetTimeScale(0.0f);
  platform.RunFrames(30);
  vibration->WeakVibration();
  EXPECT_EQ(bridge.OneShots().size(), 1u);
  engine::Time::SetTimeScale(1.0f);
  platform.RunFrames(7);
  vibration->WeakVibration();
  EXPECT_EQ(bridge.OneShots().size(), 2u);
}

// Arming has to assign the wait, not add to what is left. If a countdown had run down to -60,
// adding 0.1 would give -59.9 and the repeated request would wrongly pass.
TEST_F(VibrationTest, RequestsStillPassAfterALongIdlePeriod) {
  platform.RunSeconds(60.0f);
  vibration->WeakVibration();
  vibration->MiddleVibration();
  EXPECT_EQ(bridge.OneShots().size(), 2u);
  vibration->WeakVibration();
  EXPECT_EQ(bridge.OneShots().size(), 2u);  // armed again at 0.1 s, not at the idle debt
}

class LegacyVibrationTest : public VibrationTest {
 protected:
  LegacyVibrationTest() : VibrationTest(25) {}
};

TEST_F(LegacyVibrationTest, BelowLevel26AMiddleRequestIsTheLegacyCallWithItsLengthOnly) {
  vibration->MiddleVibration();
  EXPECT_TRUE(bridge.OneShots().empty());
  const auto vibrates = bridge.Vibrates();
  ASSERT_EQ(vibrates.size(), 1u);
  EXPECT_EQ(vibrates[0].signature, "(J)V");
  EXPECT_EQ(vibrates[0].args, (std::vector<JavaValue>{JavaValue::Long(40)}));
  EXPECT_TRUE(vibrates[0].resolved);
}

}  // namespace
