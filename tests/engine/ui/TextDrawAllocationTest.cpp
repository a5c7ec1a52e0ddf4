// Warm frames of a scene with world texts and canvas texts must not allocate: a few dozen texts
// are drawn every frame at 60 fps, so the layout is kept per component and re-done only when
// its text or size changes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/backend/headless/RecordingRenderDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "support/AllocationCounter.h"

using namespace engine;
using ui_test::MakeBox;
using ui_test::MakeCanvas;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class TextDrawAllocationTest : public ::testing::Test {
 protected:
  TextDrawAllocationTest() {
    engine.Subsystem<Renderer>().SetDevice(&device);
    auto* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>().SetOrthographicSize(4.8f);
    for (int i = 0; i < 30; ++i) {
      auto* go = GameObject::Create("Block");
      go->GetTransform()->SetPosition({static_cast<float>(i % 6) - 2.5f, static_cast<float>(i / 6) - 2.0f, 0});
      // Longer than any small-string buffer, with a size tag: two runs per text.
      auto& mesh = go->AddComponent<TextMesh>(std::to_string(1000 + i) + " barrier points<size=60%>HP</size>");
      mesh.SetOutlineColor(Color::Black());
      mesh.SetOutlineWidth(2);
      worldTexts.push_back(&mesh);
    }
    Canvas& canvas = MakeCanvas();
    for (int i = 0; i < 6; ++i) {
      GameObject* go = MakeBox("Hud", canvas.GetTransform(), {0, 300.0f - 100.0f * i}, {400, 80}).GetGameObject();
      Text& text = go->AddComponent<Text>();
      text.SetText("SCORE " + std::to_string(i * 12345) + " of the current stage\n<size=50%>best run</size>");
      uiTexts.push_back(&text);
    }
  }

  // Frames in which every text fades, as a tween would do; colour changes need no new layout.
  void RunFadingFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
      const float alpha = 0.5f + 0.01f * static_cast<float>(frame % 50);
      for (TextMesh* mesh : worldTexts) mesh->SetAlpha(alpha);
      for (Text* text : uiTexts) text->SetColor(Color{1, 1, 1, alpha});
      engine.Step(kFrame);
    }
  }

  RecordingRenderDevice device;
  Engine engine;
  std::vector<TextMesh*> worldTexts;
  std::vector<Text*> uiTexts;
};

TEST_F(TextDrawAllocationTest, WarmFramesWithWorldAndCanvasTextsAllocateNothing) {
  RunFadingFrames(5);
  // 30 world texts of two runs and 6 canvas texts of two lines.
  ASSERT_EQ(device.Texts().size(), 30u * 2u + 6u * 2u);
  const std::uint64_t before = testing_support::AllocationCount();
  RunFadingFrames(120);
  EXPECT_EQ(testing_support::AllocationCount() - before, 0u);
  EXPECT_EQ(device.Texts().size(), 30u * 2u + 6u * 2u);
  EXPECT_NE(device.FindText("1029 barrier points"), nullptr);
  EXPECT_NE(device.FindText("SCORE 61725 of the current stage"), nullptr);
}

TEST_F(TextDrawAllocationTest, ChangedTextAndSizeAreLaidOutAgain) {
  RunFadingFrames(3);
  const TextRunDraw* before = device.FindText("1000 barrier points");
  ASSERT_NE(before, nullptr);
  const float left = before->baselineLeft.x;

  worldTexts[0]->SetText("7<size=50%>HP</size>");
  uiTexts[0]->SetText("LEVEL UP");
  uiTexts[1]->SetFontSize(64);
  engine.Step(kFrame);
  EXPECT_EQ(device.FindText("1000 barrier points"), nullptr);
  const TextRunDraw* seven = device.FindText("7");
  ASSERT_NE(seven, nullptr);
  // Centred: the short text starts far right of where the long one did.
  EXPECT_GT(seven->baselineLeft.x, left + 100);
  EXPECT_NE(device.FindText("LEVEL UP"), nullptr);
  EXPECT_EQ(device.FindText("SCORE 0 of"), nullptr);
  const TextRunDraw* bigger = device.FindText("SCORE 12345");
  ASSERT_NE(bigger, nullptr);
  EXPECT_FLOAT_EQ(bigger->fontSize, 64);

  // Back to the first text: drawn as before.
  worldTexts[0]->SetText("1000 barrier points<size=60%>HP</size>");
  engine.Step(kFrame);
  const TextRunDraw* again = device.FindText("1000 barrier points");
  ASSERT_NE(again, nullptr);
  EXPECT_FLOAT_EQ(again->baselineLeft.x, left);
}

TEST_F(TextDrawAllocationTest, MovedTextIsPlacedAtItsNewPosition) {
  RunFadingFrames(2);
  const float left = device.FindText("1000 barrier points")->baselineLeft.x;
  worldTexts[0]->GetTransform()->SetPosition(worldTexts[0]->GetTransform()->Position() + Vector3{1, 0, 0});
  engine.Step(kFrame);
  // 100 pixels per unit.
  EXPECT_NEAR(device.FindText("1000 barrier points")->baselineLeft.x, left + 100, 1e-3f);
}

}  // namespace
