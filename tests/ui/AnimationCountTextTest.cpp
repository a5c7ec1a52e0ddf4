/*
 * Checks the counting label on the headless platform, whose frames advance the clock by a sixtieth
 * of a second. The fixture builds a canvas with one object that carries both the text and the
 * counter, and each test then compares the shown text or the counter's value after a chosen number
 * of frames.
 */
#include "ui/AnimationCountText.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

class AnimationCountTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject* canvas = engine::CreateUiObject("Canvas", nullptr);
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* object = engine::CreateUiObject("Count", canvas->GetTransform());
    text = &object->AddComponent<engine::Text>();
    count = &object->AddComponent<AnimationCountText>();
    count->Configure({text});
  }

  engine::HeadlessPlatform platform;
  // Both point at components that belong to the scene object, so the fixture does not free them.
  engine::Text* text = nullptr;
  AnimationCountText* count = nullptr;
};

TEST_F(AnimationCountTextTest, InitializeShowsTheValueAndSetTextLeavesItAlone) {
  count->Initialize(-3);
  EXPECT_EQ(text->GetText(), "-3");
  count->SetText(1234567);
  EXPECT_EQ(text->GetText(), "1234567");
  // The label and the counter's value are separate: SetText changes what is shown, while the value
  // stays at what Initialize set.
  EXPECT_EQ(count->Value(), -3);
}

TEST_F(AnimationCountTextTest, CountsFromTheShownValueToTheTarget) {
  count->Initialize(10);
  count->StartCountUp(70, 1.0f);
  EXPECT_EQ(text->GetText(), "10");  // first step at once
  platform.RunFrames(30);
  // About half-way after half a second (truncated toward zero on the float progress).
  EXPECT_GE(count->Value(), 38);
  // Half of the 60 to go gives 10 + 30 = 40; the lower bound leaves room for a step or two less.
  EXPECT_LE(count->Value(), 40);
  // Makes 62 frames in all, just past the 60 that one second takes.
  platform.RunFrames(32);
  EXPECT_EQ(count->Value(), 70);
  EXPECT_EQ(text->GetText(), "70");
  EXPECT_FALSE(count->IsCounting());
}

TEST_F(AnimationCountTextTest, ANewCountStopsTheOldAndStartsWhereItWas) {
  count->Initialize(0);
  // Climbs by about 10 a frame, so it is near 150 when the second count takes over and runs
  // downwards.
  count->StartCountUp(600, 1.0f);
  platform.RunFrames(15);
  const std::int64_t reached = count->Value();
  ASSERT_GT(reached, 0);
  count->StartCountUp(reached - 100, 0.5f);
  EXPECT_EQ(count->Value(), reached);
  // Half a second is 30 frames, so the new count is over by now.
  platform.RunFrames(40);
  EXPECT_EQ(count->Value(), reached - 100);
  // The old count is gone: the value stays put.
  platform.RunFrames(60);
  // The first count had some 45 frames left when it was replaced; had it survived, it would have
  // pulled the value towards 600 by now.
  EXPECT_EQ(count->Value(), reached - 100);
}

TEST_F(AnimationCountTextTest, NoTimeOrNotANumberShowsTheTargetAtOnce) {
  count->Initialize(5);
  count->StartCountUp(9, 0.0f);
  EXPECT_EQ(text->GetText(), "9");
  count->StartCountUp(12, -1.0f);
  EXPECT_EQ(count->Value(), 12);
  // NaN compares false with everything, so a plain check for zero or less would not catch it.
  count->StartCountUp(20, std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(text->GetText(), "20");
}

}  // namespace
