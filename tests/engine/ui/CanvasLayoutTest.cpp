/*
 * Checks how canvases are fitted to the screen and how rect elements are placed inside them. A
 * canvas scales its reference area to the screen, elements derive position and size from anchors,
 * pivot and parent rect, and a layout pass in Engine::Step brings both up to date after a change.
 * Single tests cover the geometry of one element. Parameterized ones settle a scene with a step,
 * apply one change through a function pointer, step again and compare the result with the current
 * parent or screen.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "support/ParamName.h"

using namespace engine;
using ui_test::MakeBox;
using ui_test::MakeCanvas;

namespace {

// The expected values depend on how many steps run, not on how long a step is.
constexpr float kFrame = 1.0f / 60.0f;

void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// One screen size with its expected fit. The scale is the smaller of width / 540 and height / 960,
// and the canvas size is the screen size divided by it, so the reference area fits and the spare
// room goes to the longer side. For 1440 x 1080 that is min(2.667, 1.125) = 1.125 and a canvas of
// 1280 x 960.
struct ScaleCase {
  int width, height;
  float scale;
  Vector2 canvasSize;
};

class CanvasScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScaleTest, ReferenceAreaFitsTheScreen) {
  const ScaleCase c = GetParam();
  Engine engine;
  // Set before the canvas is made: no step runs in this test, so the canvas must be fitted to this
  // size from its creation.
  engine.SetScreenSize(c.width, c.height);
  Canvas& canvas = MakeCanvas();
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), c.scale);
  ExpectNear(canvas.Rect().Rect().size, c.canvasSize, "canvas size");

  // A box pinned to the top-right corner lands in the screen's corner, scaled.
  RectTransform& corner = MakeBox("Corner", canvas.GetTransform(), {}, {100, 50});
  corner.SetAnchors({1, 1}, {1, 1});
  corner.SetPivot({1, 1});
  corner.SetAnchoredPosition({-10, -10});
  // World units are screen pixels here, with the origin at the bottom left. At scale 1.125 the
  // 10-unit margin becomes 11.25 pixels, which puts the corner of the 1440 x 1080 case at
  // (1428.75, 1068.75).
  const Bounds bounds = corner.WorldBounds();
  ExpectNear(bounds.Max(), {static_cast<float>(c.width) - 10 * c.scale, static_cast<float>(c.height) - 10 * c.scale},
             "corner max");
  ExpectNear(bounds.Size(), {100 * c.scale, 50 * c.scale}, "corner size");
}

// The first two screens have the reference shape, the third is taller and limited by width, and
// the last is wider and limited by height.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaleTest,
    ::testing::Values(ScaleCase{540, 960, 1.0f, {540, 960}}, ScaleCase{1080, 1920, 2.0f, {540, 960}},
                      ScaleCase{1080, 2400, 2.0f, {540, 1200}}, ScaleCase{1440, 1080, 1.125f, {1280, 960}}),
    [](const auto& testCase) { return testing_support::CaseName(testCase.param.width, "x", testCase.param.height); });

class RectTransformTest : public ::testing::Test {
 protected:
  // Built before the test body runs, since MakeCanvas takes no engine and needs one to be there
  // already.
  Engine engine;
};

TEST_F(RectTransformTest, StretchedChildTakesParentSizePlusSizeDelta) {
  Canvas& canvas = MakeCanvas();
  RectTransform& panel = MakeBox("Panel", canvas.GetTransform(), {0, 0}, {200, 100});
  RectTransform& fill = MakeBox("Fill", panel.GetTransform(), {0, 0}, {0, 0});
  // With anchors on opposite corners the size delta is added to the parent's size: 200 - 20 = 180
  // by 100 - 10 = 90.
  fill.SetAnchors({0, 0}, {1, 1});
  fill.SetSizeDelta({-20, -10});
  ExpectNear(fill.Rect().size, {180, 90}, "stretched size");
  // An inset of 5 on all sides takes 10 off both dimensions. The max offset is negative because it
  // is measured from the parent's top-right corner, inwards.
  fill.Stretch(5);
  ExpectNear(fill.Rect().size, {190, 90}, "inset size");
  ExpectNear(fill.OffsetMin(), {5, 5}, "offset min");
  ExpectNear(fill.OffsetMax(), {-5, -5}, "offset max");
}

TEST_F(RectTransformTest, AnchorAndPivotPlaceThePivotInTheParent) {
  Canvas& canvas = MakeCanvas();  // 540x960, pivot in the middle
  RectTransform& box = MakeBox("Box", canvas.GetTransform(), {0, 0}, {100, 40});
  box.SetAnchors({0, 0}, {0, 0});
  box.SetPivot({0, 0});
  // With the pivot at the box's own bottom-left corner, the anchored position is the distance
  // between the two corners: -270 + 20 = -250 and -480 + 30 = -450.
  box.SetAnchoredPosition({20, 30});
  // Bottom-left anchor: the parent's min corner is (-270, -480) around its pivot.
  ExpectNear(box.GetTransform()->LocalPosition().XY(), {-250, -450}, "local position");
  // Corner 0 is the bottom left and corner 2 the top right. The canvas scale is 1 here, so the 100
  // x 40 box spans (20, 30) to (120, 70).
  const auto corners = box.GetWorldCorners();
  ExpectNear(corners[0], {20, 30}, "bottom-left on screen");
  ExpectNear(corners[2], {120, 70}, "top-right on screen");
}

TEST_F(RectTransformTest, AnchoredPositionSurvivesAScreenChange) {
  Canvas& canvas = MakeCanvas();
  RectTransform& top = MakeBox("Top", canvas.GetTransform(), {}, {100, 40});
  top.SetAnchors({0.5f, 1}, {0.5f, 1});
  top.SetAnchoredPosition({0, -50});
  engine.SetScreenSize(1080, 2400);
  engine.Step(kFrame);  // the UI refits canvases every frame
  // The new scale is 2, so 50 units below the top are 100 pixels: y = 2300. The plain transform is
  // read first, before a RectTransform getter is called, to show that the step has moved it.
  ExpectNear(top.GetTransform()->Position().XY(), {540, 2400 - 50 * 2}, "plain transform position");
  ExpectNear(top.AnchoredPosition(), {0, -50}, "anchored position");
  ExpectNear(top.WorldBounds().center, {540, 2400 - 50 * 2}, "still 50 units below the top");
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheElement) {
  Canvas& canvas = MakeCanvas();
  RectTransform& box = MakeBox("Box", canvas.GetTransform(), {10, 0}, {100, 40});
  Vector3 local = box.GetTransform()->LocalPosition();
  local.y += 50;  // what a local-y tween does
  // No step follows, so the anchored position has to be worked out from the transform when it is
  // read. A stored copy would still say (10, 0).
  box.GetTransform()->SetLocalPosition(local);
  ExpectNear(box.AnchoredPosition(), {10, 50}, "anchored position follows the transform");
  // The canvas centre is at (270, 480), and adding (10, 50) gives (280, 530).
  ExpectNear(box.WorldBounds().center, {280, 530}, "screen centre");
}

TEST_F(RectTransformTest, ContainsIsExactForScaledAndRotatedElements) {
  Canvas& canvas = MakeCanvas();
  RectTransform& box = MakeBox("Box", canvas.GetTransform(), {0, 0}, {100, 20});
  // Turned by 90 degrees, the 100 x 20 box reaches 50 units up and down but only 10 to the sides.
  // A point 45 above the centre is therefore inside and one 45 to the right is outside, the
  // reverse of the unturned box.
  box.GetTransform()->SetLocalEulerZ(90.0f);
  EXPECT_TRUE(box.ContainsWorldPoint({270, 480 + 45}));
  EXPECT_FALSE(box.ContainsWorldPoint({270 + 45, 480}));
  // A zero scale cannot be inverted to bring the point into local space, and the box covers no
  // area, so even its own centre must count as outside.
  box.GetTransform()->SetLocalScale({0, 0, 1});
  EXPECT_FALSE(box.ContainsWorldPoint({270, 480}));
}

TEST_F(RectTransformTest, AReparentedElementSizesAgainstItsNewParent) {
  Canvas& canvas = MakeCanvas();
  RectTransform& wide = MakeBox("Wide", canvas.GetTransform(), {0, 0}, {200, 100});
  RectTransform& narrow = MakeBox("Narrow", canvas.GetTransform(), {0, 0}, {80, 40});
  RectTransform& fill = MakeBox("Fill", wide.GetTransform(), {0, 0}, {0, 0});
  fill.Stretch();
  EXPECT_FLOAT_EQ(fill.Rect().size.x, 200);
  // The rect is read again without a step, so its size must come from the parent it has now, not
  // from one remembered from Stretch().
  fill.GetTransform()->SetParent(narrow.GetTransform(), false);
  EXPECT_FLOAT_EQ(fill.Rect().size.x, 80);
  EXPECT_FLOAT_EQ(fill.Rect().size.y, 40);
}

// A 30 x 30 box pinned 10 units inside its parent's top-right corner: where it lands shows
// whether the layout pass based it on the parent's current rect.
RectTransform& MakeCornerBox(RectTransform& parent) {
  RectTransform& corner = MakeBox("Corner", parent.GetTransform(), {}, {30, 30});
  // Anchor and pivot both sit at the top right, so the box's transform position is its own
  // top-right corner. The tests below compare that position directly with the parent's corner.
  corner.SetAnchors({1, 1}, {1, 1});
  corner.SetPivot({1, 1});
  corner.SetAnchoredPosition({-10, -10});
  return corner;
}

// The layout pass keeps every element based on its parent's current rect without being asked:
// whatever changes a parent's rect (or which parent it has) moves the elements under it in the
// next frame, even two levels down, where the middle level only stretches over its parent.
struct RebaseCase {
  const char* name;
  // A plain function pointer, so the lambdas given to it cannot capture. The scene is passed in
  // instead, and a case names just the parts it changes; `elsewhere` serves as a second possible
  // parent.
  void (*change)(Engine& engine, RectTransform& parent, RectTransform& middle, RectTransform& elsewhere);
};

class LayoutRebaseTest : public ::testing::TestWithParam<RebaseCase> {
 protected:
  Engine engine;
};

TEST_P(LayoutRebaseTest, ElementsUnderAChangedRectFollowInTheNextFrame) {
  Canvas& canvas = MakeCanvas();
  RectTransform& parent = MakeBox("Parent", canvas.GetTransform(), {20, 40}, {200, 100});
  RectTransform& elsewhere = MakeBox("Elsewhere", canvas.GetTransform(), {-100, -200}, {60, 300});
  RectTransform& middle = MakeBox("Middle", parent.GetTransform(), {0, 0}, {0, 0});
  middle.Stretch();
  RectTransform& corner = MakeCornerBox(middle);
  // Settles the scene first. Without this step the next one would be the first layout, and the
  // test could not tell a noticed change from an initial placement.
  engine.Step(kFrame);

  GetParam().change(engine, parent, middle, elsewhere);
  engine.Step(kFrame);

  // Read through the plain Transform: only the layout pass can have moved it. The middle
  // level covers its parent, so the corner is that parent's.
  RectTransform& outer = *middle.GetTransform()->Parent()->GetGameObject()->GetComponent<RectTransform>();
  // With the parent resized to 300 x 160 around (290, 520), its top-right corner is (440, 600) and
  // the corner box must be at (430, 590).
  const Vector2 expected = outer.GetWorldCorners()[2] - Vector2{10, 10} * canvas.ScaleFactor();
  ExpectNear(corner.GetTransform()->Position().XY(), expected, "pinned to its parent's top-right corner");
}

INSTANTIATE_TEST_SUITE_P(Changes, LayoutRebaseTest,
                         ::testing::Values(RebaseCase{"ParentResized",
                                                      [](Engine&, RectTransform& p, RectTransform&, RectTransform&) {
                                                        p.SetSizeDelta({300, 160});
                                                      }},
                                           RebaseCase{"ParentPivotMoved",
                                                      [](Engine&, RectTransform& p, RectTransform&, RectTransform&) {
                                                        p.SetPivot({0, 0});
                                                      }},
                                           RebaseCase{"ParentStretchedByAnchors",
                                                      [](Engine&, RectTransform& p, RectTransform&, RectTransform&) {
                                                        p.SetAnchors({0, 0}, {1, 0.5f});
                                                      }},
                                           RebaseCase{"ParentOffsetsSet",
                                                      [](Engine&, RectTransform& p, RectTransform&, RectTransform&) {
                                                        // The offsets are measured from the anchor at the
                                                        // canvas centre, (270, 480), so this sets position
                                                        // and size together: the rect becomes 120 x 110 with
                                                        // its top-right corner at (340, 570).
                                                        p.SetOffsets({-50, -20}, {70, 90});
                                                      }},
                                           RebaseCase{"MiddleMovedUnderAnotherRect",
                                                      [](Engine&, RectTransform&, RectTransform& m, RectTransform& e) {
                                                        // No rect changes its own values here; only the
                                                        // parent does. The new one has its top-right corner
                                                        // at (200, 430), so the corner box moves to (190,
                                                        // 420).
                                                        m.GetTransform()->SetParent(e.GetTransform(), false);
                                                      }},
                                           RebaseCase{
                                               "ScreenResizedUnderAStretchedParent",
                                               [](Engine& engine, RectTransform& p, RectTransform&, RectTransform&) {
                                                 p.Stretch(15);
                                                 // Settles the stretch in a frame of its own, so that
                                                 // the test's next step has only the screen change to
                                                 // react to. The parent's own settings stay the same
                                                 // then, and the new size has to come down from the
                                                 // canvas through two stretched levels.
                                                 engine.Step(kFrame);
                                                 engine.SetScreenSize(1080, 2400);
                                               }}),
                         testing_support::ByName{});

// The layout pass may leave out a canvas whose elements are all based already, but never one
// where a subtree it last left out as inactive has woken: that subtree missed every change made
// while it slept.
struct WakeCase {
  const char* name;
  // Gets the sleeping panel and a disabled second canvas, so a case can wake one or both in the
  // same frame.
  void (*wake)(GameObject& panel, Canvas& asleep);
};

class LayoutWakeTest : public ::testing::TestWithParam<WakeCase> {
 protected:
  Engine engine;
};

TEST_P(LayoutWakeTest, ASubtreeThatSleptThroughAResizeIsBasedWhenItWakes) {
  Canvas& canvas = MakeCanvas();
  RectTransform& parent = MakeBox("Parent", canvas.GetTransform(), {20, 40}, {200, 100});
  RectTransform& panel = MakeBox("Panel", parent.GetTransform(), {0, 0}, {0, 0});
  panel.Stretch();
  RectTransform& corner = MakeCornerBox(panel);
  // Put to sleep before the first step, so no layout pass sees the panel active until the case
  // wakes it.
  panel.GetGameObject()->SetActive(false);
  Canvas& asleep = MakeCanvas("Asleep");
  asleep.SetEnabled(false);
  engine.Step(kFrame);
  parent.SetSizeDelta({320, 180});
  // The resize is handled here while the panel is inactive, and the quiet step after it leaves the
  // canvas with no pending change. When the panel wakes, the waking itself is then the only sign
  // that its elements are out of date.
  engine.Step(kFrame);  // laid out with the panel asleep
  engine.Step(kFrame);  // nothing changed: nothing to do

  GetParam().wake(*panel.GetGameObject(), asleep);
  engine.Step(kFrame);

  // The parent is now 320 x 180 around (290, 520), so its corner is (450, 610) and the box belongs
  // at (440, 600).
  const Vector2 expected = parent.GetWorldCorners()[2] - Vector2{10, 10} * canvas.ScaleFactor();
  ExpectNear(corner.GetTransform()->Position().XY(), expected, "pinned to the resized parent's corner");
}

INSTANTIATE_TEST_SUITE_P(Wakes, LayoutWakeTest,
                         ::testing::Values(WakeCase{"Activated",
                                                    [](GameObject& panel, Canvas&) { panel.SetActive(true); }},
                                           WakeCase{"ActivatedAsAnotherCanvasIsEnabled",
                                                    [](GameObject& panel, Canvas& asleep) {
                                                      panel.SetActive(true);
                                                      // Enabling another canvas in the same frame must not
                                                      // hide the panel's waking from the layout pass.
                                                      asleep.SetEnabled(true);
                                                    }}),
                         testing_support::ByName{});

// Whatever moves a canvas off its fit, the next frame's layout pass puts it back.
struct RefitCase {
  const char* name;
  void (*disturb)(Canvas& canvas);
};

class CanvasRefitTest : public ::testing::TestWithParam<RefitCase> {
 protected:
  Engine engine;
};

TEST_P(CanvasRefitTest, ADisturbedCanvasIsFittedAgainInTheNextFrame) {
  // Twice the reference size, so the correct scale of 2 differs from an untouched transform's 1.
  engine.SetScreenSize(1080, 1920);
  Canvas& canvas = MakeCanvas();
  engine.Step(kFrame);
  GetParam().disturb(canvas);
  engine.Step(kFrame);
  Transform& transform = *canvas.GetTransform();
  // The two (540, 960) values below differ in meaning: here it is half the screen in pixels, while
  // the rect's size is the full screen divided by the scale of 2. All properties are checked in
  // every case, since restoring one must not leave another off.
  ExpectNear(transform.LocalPosition().XY(), {540, 960}, "centred on the screen");
  EXPECT_FLOAT_EQ(transform.LocalScale().x, 2.0f);
  EXPECT_FLOAT_EQ(transform.LocalScale().y, 2.0f);
  EXPECT_FLOAT_EQ(transform.LocalEulerZ(), 0.0f);
  ExpectNear(canvas.Rect().Rect().size, {540, 960}, "the reference area");
  ExpectNear(canvas.Rect().Pivot(), {0.5f, 0.5f}, "pivot in the middle");
}

INSTANTIATE_TEST_SUITE_P(Disturbances, CanvasRefitTest,
                         ::testing::Values(RefitCase{"Moved",
                                                     [](Canvas& c) {
                                                       c.GetTransform()->SetLocalPosition({10, 20, 0});
                                                     }},
                                           RefitCase{"Scaled",
                                                     [](Canvas& c) {
                                                       // The two axes are disturbed by different amounts,
                                                       // and both must return to the same factor.
                                                       c.GetTransform()->SetLocalScale({1, 3, 1});
                                                     }},
                                           RefitCase{"Turned",
                                                     [](Canvas& c) { c.GetTransform()->SetLocalEulerZ(30.0f); }},
                                           RefitCase{"Resized",
                                                     [](Canvas& c) {
                                                       c.Rect().SetSizeDelta({100, 100});
                                                     }},
                                           RefitCase{"Repivoted",
                                                     [](Canvas& c) {
                                                       c.Rect().SetPivot({0, 1});
                                                     }},
                                           RefitCase{"Reanchored",
                                                     [](Canvas& c) {
                                                       c.Rect().SetAnchors({0, 0}, {1, 1});
                                                     }}),
                         testing_support::ByName{});

}  // namespace
