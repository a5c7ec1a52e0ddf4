/*
 * Runs whole frames on a headless platform and reads back what its device recorded: shapes, text
 * runs, GUI commands and presented frames. The fixture sets up one orthographic camera, the tests
 * add renderers, screen passes or OnGUI components, and RunFrame turns them into draw calls.
 * Together they pin down the draw order, culling, the conversion from world units to pixels, and
 * that a throwing draw does not cost the rest of the frame. The last test does without the
 * fixture, to run the renderer with no device.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Gui.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace engine {
namespace {

class RendererTest : public ::testing::Test {
 protected:
  // The platform member is built before this body runs, so there is something for
  // GameObject::Create to work with. The orthographic size is half the view's height: 960 px over
  // 2 x 4.8 units gives 100 px per unit, and the half width is 2.7 units. The expected pixel
  // values below rest on these numbers.
  RendererTest() {
    auto* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform()->SetPosition({0, 0, -10});
    camera = &cam->AddComponent<Camera>();
    camera->SetOrthographicSize(4.8f);  // 100 pixels per unit on 540 x 960
  }

  SpriteRenderer& AddSprite(const char* name, Vector3 position, int order) {
    auto* go = GameObject::Create(name);
    go->GetTransform()->SetPosition(position);
    auto& sr = go->AddComponent<SpriteRenderer>(Sprite::Rect());
    sr.SetSortingOrder(order);
    return sr;
  }

  // Copies the names in the order the device received them. The list covers the latest frame
  // alone, so a test can run several frames and still compare against one frame's shapes.
  std::vector<std::string> DrawnNames() {
    std::vector<std::string> names;
    for (const auto& s : platform.Device().Shapes()) names.emplace_back(s.name);
    return names;
  }

  HeadlessPlatform platform;
  Camera* camera = nullptr;
};

// The creation order differs from the expected order on purpose. Sorting order decides first (-1,
// 0, 5). Among the zeros, the camera at z = -10 sees z = 3 as farthest, so "far" comes first and
// "near" at z = -1 last. "mid1" and "mid2" tie on both and keep their creation order.
TEST_F(RendererTest, DrawsBySortingOrderThenFartherZThenCreation) {
  AddSprite("front", {0, 0, 0}, 5);
  AddSprite("back", {0, 0, 0}, -1);
  AddSprite("near", {0, 0, -1}, 0);
  AddSprite("far", {0, 0, 3}, 0);
  AddSprite("mid1", {0, 0, 0}, 0);
  AddSprite("mid2", {0, 0, 0}, 0);
  platform.RunFrame();
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"back", "far", "mid1", "mid2", "near", "front"}));
}

// Removes the first, a middle and the last renderer, so a removal that swaps the last entry into
// the gap would show up as a changed order. The second half adds one after those removals and
// drops a single component, leaving its GameObject alive.
TEST_F(RendererTest, DestroyedRenderersLeaveTheOthersInCreationOrder) {
  std::vector<SpriteRenderer*> sprites;
  for (const char* name : {"a", "b", "c", "d", "e", "f"}) sprites.push_back(&AddSprite(name, {0, 0, 0}, 0));
  Destroy(sprites[0]->GetGameObject());
  Destroy(sprites[3]->GetGameObject());
  Destroy(sprites[5]->GetGameObject());
  platform.RunFrame();
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"b", "c", "e"}));
  AddSprite("g", {0, 0, 0}, 0);
  Destroy(sprites[1]);  // the component alone
  platform.RunFrame();
  platform.RunFrame();
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"c", "e", "g"}));
}

TEST_F(RendererTest, SkipsDisabledInactiveOffscreenAndSpriteless) {
  AddSprite("shown", {0, 0, 0}, 0);
  AddSprite("disabled", {0, 0, 0}, 0).SetEnabled(false);
  AddSprite("inactive", {0, 0, 0}, 0).GetGameObject()->SetActive(false);
  // The half width of the view is 2.7 units, so a one-unit sprite at x = 10 lies wholly outside
  // it.
  AddSprite("offscreen", {10, 0, 0}, 0);
  AddSprite("edge", {3.2f, 0, 0}, 0);  // half a unit wide: still touches the view (2.7 wide)
  AddSprite("nosprite", {0, 0, 0}, 0).SetSprite(nullptr);
  platform.RunFrame();
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"shown", "edge"}));
}

// The position (1, -2) lands at 270 + 100 = 370 and 480 - 200 = 280, with y growing upwards. The
// width is size times scale times 100: 1.5 x 2 x 100 = 300, and the height 0.25 x 100 = 25. The
// corner radius of 0.1 becomes 10 px, so the x scale of 2 does not stretch it.
TEST_F(RendererTest, ShapeCarriesScreenPlacementColourAndStyle) {
  auto* go = GameObject::Create("paddle");
  go->GetTransform()->SetPosition({1, -2, 0});
  go->GetTransform()->SetLocalScale({2, 1, 1});
  go->GetTransform()->SetLocalEulerZ(30);
  auto& sr = go->AddComponent<SpriteRenderer>(Sprite::RoundedBox(0.1f)->WithGradient(Color::White(), Color::Black()));
  sr.SetSize({1.5f, 0.25f});
  sr.SetColor(Color{1, 0, 0, 0.5f});
  platform.RunFrame();
  const ShapeDraw* s = platform.Device().FindShape("paddle");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->shape, SpriteShape::RoundedBox);
  EXPECT_NEAR(s->center.x, 370, 1e-3f);
  EXPECT_NEAR(s->center.y, 280, 1e-3f);
  EXPECT_NEAR(s->size.x, 300, 1e-3f);
  EXPECT_NEAR(s->size.y, 25, 1e-3f);
  EXPECT_NEAR(s->rotationDegrees, 30, 1e-4f);
  EXPECT_NEAR(s->cornerRadius, 10, 1e-3f);
  EXPECT_EQ(s->color, (Color{1, 0, 0, 0.5f}));
  EXPECT_TRUE(s->hasGradient);
  EXPECT_EQ(s->gradientBottom, Color::Black());
}

// Extents are half sizes. A 2 x 1 box scaled by (1, 2) is 2 x 2, hence 1 and 1. Resized to 4 x 1
// it becomes 4 x 2, and the quarter turn swaps the axes, hence 1 and 2.
TEST_F(RendererTest, BoundsCoverScaledRotatedBox) {
  auto& sr = AddSprite("box", {1, 1, 0}, 0);
  sr.SetSize({2, 1});
  sr.GetTransform()->SetLocalScale({1, 2, 1});
  EXPECT_EQ(sr.Bounds().center, Vector2(1, 1));
  EXPECT_NEAR(sr.Bounds().extents.x, 1, 1e-5f);
  EXPECT_NEAR(sr.Bounds().extents.y, 1, 1e-5f);
  sr.GetTransform()->SetLocalEulerZ(90);
  sr.SetSize({4, 1});
  EXPECT_NEAR(sr.Bounds().extents.x, 1, 1e-4f);
  EXPECT_NEAR(sr.Bounds().extents.y, 2, 1e-4f);
}

TEST_F(RendererTest, WorldTextIsLaidOutWithColourOutlineAndSizeTag) {
  auto* go = GameObject::Create("popup");
  go->GetTransform()->SetPosition({0, 1, 0});
  auto& text = go->AddComponent<TextMesh>("+120<size=50%>pt</size>");
  text.SetFontSize(40);
  text.SetColor(Color::Hex(0xFFCC00));
  text.SetOutlineColor(Color::Black());
  text.SetOutlineWidth(3);
  platform.RunFrame();
  const auto& texts = platform.Device().Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "+120");
  EXPECT_FLOAT_EQ(texts[0].fontSize, 40);
  EXPECT_EQ(texts[1].text, "pt");
  // 50% of the 40 px font size; the tag itself is not drawn and splits the text into two runs.
  EXPECT_FLOAT_EQ(texts[1].fontSize, 20);
  EXPECT_EQ(texts[0].color, Color::Hex(0xFFCC00));
  EXPECT_EQ(texts[1].outlineColor, Color::Black());
  EXPECT_FLOAT_EQ(texts[1].outlineWidth, 3);
  // Centred on x: "+120" (80 px) and "pt" (20 px) span 100 px around 270.
  EXPECT_FLOAT_EQ(texts[0].baselineLeft.x, 220);
  EXPECT_EQ(platform.Device().AllText(), "+120pt");
}

// Passes run from the lowest order up, and equal orders keep the order in which they were added.
// The world sprite's sorting order of 100 does not compete with them: it is still drawn before the
// pass of order 0. The value AddScreenPass returns is the handle for removing that pass.
TEST_F(RendererTest, ScreenPassesRunAfterTheWorldInOrder) {
  AddSprite("world", {0, 0, 0}, 100);
  auto& renderer = Renderer::Current();
  auto pass = [](const char* name) {
    return [name](IRenderDevice& device) {
      ShapeDraw d;
      d.name = name;
      device.DrawShape(d);
    };
  };
  renderer.AddScreenPass(10, pass("overlay"));
  const auto canvas = renderer.AddScreenPass(0, pass("canvas"));
  renderer.AddScreenPass(10, pass("overlay2"));
  platform.RunFrame();
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"world", "canvas", "overlay", "overlay2"}));
  renderer.RemoveScreenPass(canvas);
  platform.RunFrame();
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"world", "overlay", "overlay2"}));
}

TEST_F(RendererTest, FaultyScreenPassIsLoggedAndFrameGoesOn) {
  LogCapture capture;
  AddSprite("world", {0, 0, 0}, 0);
  Renderer::Current().AddScreenPass(0, [](IRenderDevice&) { throw std::runtime_error("boom"); });
  platform.RunFrame();
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "boom"));
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"world"}));
  // The frame must still reach its present step after the exception.
  EXPECT_EQ(platform.Device().FramesPresented(), 1);
}

// Throws something that is not a std::exception from its draw, like a faulty plug-in might.
class ThrowingRenderer : public RenderComponent {
 public:
  // Returning false leaves the output bounds unset and tells the renderer not to cull this
  // component. Without that, Draw might be skipped and the fault never raised.
  bool CullingBounds(Bounds& /*out*/) const override { return false; }
  void Draw(IRenderDevice& /*device*/, const Camera& /*camera*/) override { throw 7; }
};

// Both faults are plain ints, which a handler for std::exception would let through. Sorting orders
// 0, 1 and 2 place the faulty draw between two good ones, and the passes do the same with a good
// pass after the bad one, so each stage has to carry on.
TEST_F(RendererTest, AnyFaultInOneDrawIsLoggedWithItsNameAndTheRestOfTheFrameIsDrawn) {
  LogCapture capture;
  AddSprite("before", {0, 0, 0}, 0);
  auto& faulty = GameObject::Create("faulty")->AddComponent<ThrowingRenderer>();
  faulty.SetSortingOrder(1);
  AddSprite("after", {0, 0, 0}, 2);
  Renderer::Current().AddScreenPass(0, [](IRenderDevice&) { throw 8; });
  Renderer::Current().AddScreenPass(1, [](IRenderDevice& device) {
    ShapeDraw overlay;
    overlay.name = "overlay";
    device.DrawShape(overlay);
  });
  platform.RunFrame();
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"before", "after", "overlay"}));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "faulty"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "screen pass"));
  EXPECT_EQ(platform.Device().FramesPresented(), 1);
}

// Issues one box and one label per OnGUI call, so two commands are expected for a frame however
// many frames have run.
class GuiUser : public Component {
 public:
  void OnGUI() override {
    Gui::Box({1, 1, 108, 36}, "");
    GuiStyle style;
    style.fontSize = 29;
    style.normalTextColor = Color::White();
    Gui::Label({1, 1, 108, 36}, " 60fps", style);
  }
};

TEST_F(RendererTest, OnGuiCommandsReachTheDeviceEachFrame) {
  GameObject::Create("fps")->AddComponent<GuiUser>();
  platform.RunFrames(2);
  const auto& gui = platform.Device().GuiCommands();
  ASSERT_EQ(gui.size(), 2u);
  EXPECT_EQ(gui[0].kind, GuiDrawKind::Box);
  EXPECT_EQ(gui[1].kind, GuiDrawKind::Label);
  EXPECT_EQ(gui[1].text, " 60fps");
  EXPECT_EQ(gui[1].fontSize, 29);
  EXPECT_FLOAT_EQ(gui[1].rect.width, 108);
  // Commands do not pile up across frames.
  EXPECT_EQ(Renderer::Current().GuiCommands().size(), 2u);
}

// Asking for the subsystem creates the renderer, but nothing gives it a device. OnGUI must still
// be called and its commands gathered, and the second step must replace the first step's commands:
// 2, not 4.
TEST(RendererWithoutDevice, StillRunsOnGui) {
  Engine engine;
  engine.Subsystem<Renderer>();
  GameObject::Create("fps")->AddComponent<GuiUser>();
  engine.Step(1.0f / 60.0f);
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(Renderer::Current().GuiCommands().size(), 2u);
}

}  // namespace
}  // namespace engine
