/*
 * Runs whole engine frames on a recording device and checks the shapes and texts that a canvas
 * submits: their position, size, colour, order and line breaks. The scene is laid out in canvas
 * units and the device reports screen pixels, so expected values are the scene's numbers times the
 * canvas scale of 2, measured from the screen centre at (540, 960). A change to the scene shows in
 * the recording after the next engine step, so tests step before they read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/backend/headless/RecordingRenderDevice.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using namespace engine;
using ui_test::MakeBox;
using ui_test::MakeCanvas;
using ui_test::MakeImage;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The device is declared before the engine, so it is destroyed after it and the renderer's pointer
// to it stays valid for the engine's whole life. The canvas is built before the constructor body
// sets the screen size.
class UiDrawTest : public ::testing::Test {
 protected:
  UiDrawTest() {
    engine.SetScreenSize(1080, 1920);  // canvas scale 2
    engine.Subsystem<Renderer>().SetDevice(&device);
  }

  RecordingRenderDevice device;
  Engine engine;
  Canvas& canvas = MakeCanvas();
};

TEST_F(UiDrawTest, ImagesDrawInScreenPixelsInHierarchyOrder) {
  Image& panel = MakeImage("Panel", canvas.GetTransform(), {0, 100}, {200, 50});
  panel.SetSprite(Sprite::RoundedBox(10));
  panel.SetColor(Color{1, 0, 0, 1});
  // A child of the panel, so it must come second in the recording and thus be drawn over its
  // parent.
  MakeImage("Badge", panel.GetTransform(), {50, 0}, {20, 20});
  engine.Step(kFrame);
  // A fatal check, because the lines below index into the list.
  ASSERT_EQ(device.Shapes().size(), 2u);
  const ShapeDraw& shape = device.Shapes()[0];
  EXPECT_EQ(shape.name, "Panel");
  EXPECT_EQ(shape.shape, SpriteShape::RoundedBox);
  EXPECT_NEAR(shape.center.x, 540, 1e-3f);
  // 100 units up becomes 200 pixels, and y grows upwards.
  EXPECT_NEAR(shape.center.y, 960 + 200, 1e-3f);
  EXPECT_NEAR(shape.size.x, 400, 1e-3f);
  EXPECT_NEAR(shape.size.y, 100, 1e-3f);
  // The corner radius scales with the canvas like the size does: 10 becomes 20.
  EXPECT_NEAR(shape.cornerRadius, 20, 1e-3f);
  EXPECT_EQ(shape.color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(device.Shapes()[1].name, "Badge");
}

TEST_F(UiDrawTest, GroupsMultiplyAlphaAndHideInvisibleSubtrees) {
  Image& panel = MakeImage("Panel", canvas.GetTransform(), {}, {100, 100});
  Image& child = MakeImage("Child", panel.GetTransform(), {}, {10, 10});
  child.SetColor(Color{1, 1, 1, 0.5f});
  // The group is on the panel and affects both images: the panel gets 1 * 0.5 = 0.5, the child 0.5
  // * 0.5 = 0.25.
  panel.GetGameObject()->AddComponent<CanvasGroup>().SetAlpha(0.5f);
  MakeImage("Hidden", canvas.GetTransform(), {}, {10, 10}).GetGameObject()->SetActive(false);
  engine.Step(kFrame);
  ASSERT_EQ(device.Shapes().size(), 2u);
  EXPECT_FLOAT_EQ(device.Shapes()[0].color.a, 0.5f);
  EXPECT_FLOAT_EQ(device.Shapes()[1].color.a, 0.25f);
  // At zero alpha the subtree is not submitted at all, rather than drawn fully transparent.
  panel.GetGameObject()->GetComponent<CanvasGroup>()->SetAlpha(0.0f);
  engine.Step(kFrame);
  EXPECT_TRUE(device.Shapes().empty());
}

TEST_F(UiDrawTest, FilledImageShowsItsFillAmountFromTheOrigin) {
  Image& bar = MakeImage("Bar", canvas.GetTransform(), {0, 0}, {100, 10});
  bar.SetType(ImageType::Filled);
  // The bar spans 440 to 640 in pixels. A quarter of it runs from 440 to 490, with its centre at
  // 465, which is 540 - 75.
  bar.SetFillAmount(0.25f);
  engine.Step(kFrame);
  ASSERT_EQ(device.Shapes().size(), 1u);
  EXPECT_NEAR(device.Shapes()[0].size.x, 50, 1e-3f);          // a quarter of 200 px
  EXPECT_NEAR(device.Shapes()[0].center.x, 540 - 75, 1e-3f);  // from the left edge
  // Origin 1 fills from the right edge instead: 590 to 640, with its centre at 615.
  bar.SetFillOrigin(1);
  engine.Step(kFrame);
  EXPECT_NEAR(device.Shapes()[0].center.x, 540 + 75, 1e-3f);
  // An empty bar leaves no shape behind, not one of zero width.
  bar.SetFillAmount(0.0f);
  engine.Step(kFrame);
  EXPECT_TRUE(device.Shapes().empty());
}

TEST_F(UiDrawTest, TextUsesRichSizeTagsAndScalesWithTheCanvas) {
  RectTransform& box = MakeBox("Label", canvas.GetTransform(), {}, {300, 60});
  Text& text = box.GetGameObject()->AddComponent<Text>();
  // The size tag splits the text into two runs, "12" at the full size and "ATK" at 80% of it. With
  // font size 20 and canvas scale 2 that is 40 and 32 pixels.
  text.SetText("12<size=80%>ATK</size>");
  text.SetFontSize(20);
  text.SetColor(Color{0, 0, 1, 1});
  text.SetOutlineColor(Color::Black());
  text.SetOutlineWidth(1);
  engine.Step(kFrame);
  ASSERT_EQ(device.Texts().size(), 2u);
  EXPECT_EQ(device.AllText(), "12ATK");
  EXPECT_FLOAT_EQ(device.Texts()[0].fontSize, 40);
  EXPECT_FLOAT_EQ(device.Texts()[1].fontSize, 32);
  // Outline width is in canvas units too, so 1 becomes 2 pixels.
  EXPECT_FLOAT_EQ(device.Texts()[0].outlineWidth, 2);
  EXPECT_EQ(device.Texts()[0].color, (Color{0, 0, 1, 1}));
  // Centred in its box by default: the runs straddle the screen's middle.
  const float left = device.Texts()[0].baselineLeft.x;
  EXPECT_LT(left, 540);
  EXPECT_GT(device.Texts()[1].baselineLeft.x, left);
}

TEST(TextWrapTest, BreaksAtTheLastSpaceThatFits) {
  RecordingRenderDevice device;  // 0.5 em a character: 10 pixels at size 20
  // "aaaa bbbb" takes 90 of the 100 pixels, and the third word would bring the line to 140. The
  // next case allows exactly 140 and stays on one line, so a line that just fits is not broken.
  EXPECT_EQ(Text::WrapWords(device, "aaaa bbbb cccc", 20, false, 100), "aaaa bbbb\ncccc");
  EXPECT_EQ(Text::WrapWords(device, "aaaa bbbb cccc", 20, false, 140), "aaaa bbbb cccc");
  EXPECT_EQ(Text::WrapWords(device, "aaaaaaaaaaaaaa bb", 20, false, 100), "aaaaaaaaaaaaaa\nbb")
      << "a long word stays whole";
  // Existing breaks start a new count: "cc dd" fills the 50 pixels exactly, and "ee" moves to the
  // next line.
  EXPECT_EQ(Text::WrapWords(device, "aa bb\ncc dd ee", 20, false, 50), "aa bb\ncc dd\nee") << "breaks kept";
  EXPECT_EQ(Text::WrapWords(device, "", 20, false, 50), "");
}

TEST_F(UiDrawTest, AWrappingLabelBreaksItsLinesToItsWidth) {
  RectTransform& box = MakeBox("Label", canvas.GetTransform(), {}, {50, 200});
  Text& text = box.GetGameObject()->AddComponent<Text>();
  text.SetText("aaaa bbbb cccc");
  text.SetFontSize(10);  // canvas scale 2: 20 pixels, 10 a character, in a 100-pixel box
  engine.Step(kFrame);
  // The text is 140 pixels wide in a 100-pixel box, yet it stays one run: without wrapping it may
  // overflow.
  ASSERT_EQ(device.Texts().size(), 1u) << "without wrapping one line";
  text.SetWrap(true);
  // Five words of 40 pixels each pair up as "aaaa bbbb" and "cccc dddd", 90 pixels a line, which
  // leaves "eeee" on a third.
  text.SetText("aaaa bbbb cccc dddd eeee");
  engine.Step(kFrame);
  ASSERT_EQ(device.Texts().size(), 3u);
  EXPECT_EQ(device.Texts()[0].text, "aaaa bbbb");
  EXPECT_EQ(device.Texts()[2].text, "eeee");
  // y grows upwards, so the first line has the larger baseline.
  EXPECT_GT(device.Texts()[0].baselineLeft.y, device.Texts()[1].baselineLeft.y);
}

TEST_F(UiDrawTest, DisabledCanvasDrawsNothing) {
  MakeImage("Panel", canvas.GetTransform(), {}, {100, 100});
  // Only the canvas component is switched off. The panel stays active and enabled, so the canvas
  // alone accounts for the empty recording.
  canvas.SetEnabled(false);
  engine.Step(kFrame);
  EXPECT_TRUE(device.Shapes().empty());
}

// What the canvas draws is read from the hierarchy again whenever it changed.
TEST_F(UiDrawTest, HierarchyAndComponentChangesShowInTheNextFrame) {
  // Copies the names in draw order into strings of its own, ready to compare as a list.
  const auto drawnNames = [this] {
    std::vector<std::string> names;
    for (const ShapeDraw& shape : device.Shapes()) names.emplace_back(shape.name);
    return names;
  };
  Image& left = MakeImage("Left", canvas.GetTransform(), {-100, 0}, {50, 50});
  Image& right = MakeImage("Right", canvas.GetTransform(), {100, 0}, {50, 50});
  engine.Step(kFrame);
  EXPECT_EQ(drawnNames(), (std::vector<std::string>{"Left", "Right"}));

  // The first sibling is drawn first, so moving Right there reverses the order without adding or
  // removing anything.
  right.GetTransform()->SetAsFirstSibling();
  engine.Step(kFrame);
  EXPECT_EQ(drawnNames(), (std::vector<std::string>{"Right", "Left"}));

  // Late is drawn right after its parent Left, and the group added to Left halves its alpha from 1
  // to 0.5.
  MakeImage("Late", left.GetTransform(), {}, {10, 10});
  left.GetGameObject()->AddComponent<CanvasGroup>().SetAlpha(0.5f);
  engine.Step(kFrame);
  EXPECT_EQ(drawnNames(), (std::vector<std::string>{"Right", "Left", "Late"}));
  EXPECT_FLOAT_EQ(device.Shapes()[2].color.a, 0.5f);

  GameObject* late = left.GetTransform()->GetChild(0)->GetGameObject();
  // Late is moved out before Left is destroyed, otherwise it would go with its parent. Under Right
  // no group applies, so its alpha is back to 1.
  late->GetTransform()->SetParent(right.GetTransform());
  Destroy(left.GetGameObject());
  engine.Step(kFrame);
  EXPECT_EQ(drawnNames(), (std::vector<std::string>{"Right", "Late"}));
  EXPECT_FLOAT_EQ(device.Shapes()[1].color.a, 1.0f);
}

}  // namespace
