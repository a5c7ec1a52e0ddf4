/*
 * Builds small canvases in a live engine and checks three linked things: which graphic a screen
 * point hits, how nested groups combine, and what a button does with touches. Hit tests ask the
 * event system directly, while button tests send scripted touches through the engine and read back
 * the recorded events, the selection state and the tint. Positions are offsets from the screen
 * centre, so the sizes given to the images decide which points overlap. The scene must be built
 * after the engine, which is why the engine is declared first in both fixtures and in the
 * standalone tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedTouch.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

using namespace engine;
using ui_test::MakeCanvas;
using ui_test::MakeImage;

namespace {

// Screen 540x960, canvas scale 1: canvas units are screen pixels, centre (270, 480).
constexpr Vector2 kCentre{270, 480};

// Two overlapping siblings share the centre: Back covers x 70 to 470 and y 280 to 680, Front x 220
// to 320 and y 430 to 530. Members are initialised in declaration order, so the engine exists
// before the canvas, and the canvas before the images that take its transform as parent.
class RaycastTest : public ::testing::Test {
 protected:
  // Turns a miss into the text "none", so a hit and a miss can be compared in the same way. No
  // object in these tests may carry that name.
  std::string HitAt(Vector2 point) {
    Graphic* hit = engine.Subsystem<EventSystem>().RaycastAt(point);
    return hit == nullptr ? "none" : hit->Name();
  }

  Engine engine;
  Canvas& canvas = MakeCanvas();
  Image& back = MakeImage("Back", canvas.GetTransform(), {0, 0}, {400, 400});
  Image& front = MakeImage("Front", canvas.GetTransform(), {0, 0}, {100, 100});
};

TEST_F(RaycastTest, LaterSiblingIsOnTopAndOutsideHitsNothing) {
  EXPECT_EQ(HitAt(kCentre), "Front");
  // x = 270 + 150 = 420, past Front's right edge at 320 but still inside Back's at 470.
  EXPECT_EQ(HitAt(kCentre + Vector2(150, 0)), "Back");
  EXPECT_EQ(HitAt({5, 5}), "none");
}

TEST_F(RaycastTest, ChildrenDrawAfterAndSoAboveTheirParent) {
  // The child covers x 345 to 395, clear of Front. Front is a later sibling of Back and would win
  // if they overlapped, so the contest here is between parent and child alone.
  Image& child = MakeImage("Child", back.GetTransform(), {100, 0}, {50, 50});
  EXPECT_EQ(HitAt(kCentre + Vector2(100, 0)), child.Name());
}

TEST_F(RaycastTest, NonTargetsInactiveObjectsAndDisabledGraphicsAreSkipped) {
  front.SetRaycastTarget(false);
  EXPECT_EQ(HitAt(kCentre), "Back");
  // Each condition is undone before the next is set, so that one cause at a time explains why
  // Front is passed over.
  front.SetRaycastTarget(true);
  front.GetGameObject()->SetActive(false);
  EXPECT_EQ(HitAt(kCentre), "Back");
  front.GetGameObject()->SetActive(true);
  front.SetEnabled(false);
  EXPECT_EQ(HitAt(kCentre), "Back");
}

TEST_F(RaycastTest, TransparentGraphicsStillCatchThePointer) {
  // Alpha plays no part in hit-testing: an invisible image can still serve as a touch area.
  front.SetColor(Color::Clear());
  EXPECT_EQ(HitAt(kCentre), "Front");
}

TEST_F(RaycastTest, GroupThatDoesNotBlockRaycastsHidesItsSubtree) {
  // The group sits on Back itself, so it covers Back's own graphic as well as the child's. That is
  // why the probe below finds "none" and not "Back".
  auto& group = back.GetGameObject()->AddComponent<CanvasGroup>();
  Image& child = MakeImage("Child", back.GetTransform(), {100, 0}, {50, 50});
  group.SetBlocksRaycasts(false);
  EXPECT_EQ(HitAt(kCentre + Vector2(100, 0)), "none");
  // A nested group cannot turn hit-testing back on, unless it ignores its parents.
  auto& inner = child.GetGameObject()->AddComponent<CanvasGroup>();
  EXPECT_EQ(HitAt(kCentre + Vector2(100, 0)), "none");
  // Cutting the child off from the outer group affects the child alone. Back stays unhittable.
  inner.SetIgnoreParentGroups(true);
  EXPECT_EQ(HitAt(kCentre + Vector2(100, 0)), "Child");
  // A disabled group has no effect.
  inner.SetIgnoreParentGroups(false);
  // Both graphics can be hit again, and the child wins because it draws above its parent.
  group.SetEnabled(false);
  EXPECT_EQ(HitAt(kCentre + Vector2(100, 0)), "Child");
}

TEST_F(RaycastTest, HigherSortingOrderCanvasIsOnTop) {
  // No sorting order is set at first, so the canvas made later is on top. At -1 it drops below the
  // first canvas, and Front shows through.
  Canvas& overlay = MakeCanvas("Overlay");
  MakeImage("Cover", overlay.GetTransform(), {0, 0}, {50, 50});
  EXPECT_EQ(HitAt(kCentre), "Cover");
  overlay.SetSortingOrder(-1);
  EXPECT_EQ(HitAt(kCentre), "Front");
  // With order 5 the overlay would win again if it were active, so this shows that an inactive
  // canvas is left out whatever its order.
  overlay.GetGameObject()->SetActive(false);
  overlay.SetSortingOrder(5);
  EXPECT_EQ(HitAt(kCentre), "Front");
}

// Alpha is a product, 0.5 * 0.5 = 0.25, while a flag holds only if both groups allow it: one
// non-interactable group is enough to turn the result off.
TEST(CanvasGroupEffect, NestedGroupsMultiplyAlphaAndAndFlags) {
  Engine engine;
  Canvas& canvas = MakeCanvas();
  Image& outer = MakeImage("Outer", canvas.GetTransform(), {}, {10, 10});
  Image& inner = MakeImage("Inner", outer.GetTransform(), {}, {10, 10});
  auto& a = outer.GetGameObject()->AddComponent<CanvasGroup>();
  auto& b = inner.GetGameObject()->AddComponent<CanvasGroup>();
  a.SetAlpha(0.5f);
  b.SetAlpha(0.5f);
  a.SetInteractable(false);
  // The walk starts at the component's own object, so the group on Inner counts along with the one
  // on Outer.
  const CanvasGroup::Effect effect = CanvasGroup::EffectOn(inner);
  EXPECT_FLOAT_EQ(effect.alpha, 0.25f);
  EXPECT_FALSE(effect.interactable);
  EXPECT_TRUE(effect.blocksRaycasts);
  // The walk now ends at the inner group, so neither the outer 0.5 nor the outer non-interactable
  // flag reaches the result.
  b.SetIgnoreParentGroups(true);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectOn(inner).alpha, 0.5f);
  EXPECT_TRUE(CanvasGroup::EffectOn(inner).interactable);
}

// A button keeps the groups above it between frames: every change to them, or to where the
// button sits, must show in its very next answer, as a fresh walk up the parents gives it.
TEST(CanvasGroupEffect, AButtonsGroupsFollowEveryChangeAsAFreshWalkDoes) {
  Engine engine;
  Canvas& canvas = MakeCanvas();
  Image& panel = MakeImage("Panel", canvas.GetTransform(), {}, {10, 10});
  Image& row = MakeImage("Row", panel.GetTransform(), {}, {10, 10});
  Image& elsewhere = MakeImage("Elsewhere", canvas.GetTransform(), {}, {10, 10});
  Image& image = MakeImage("Button", row.GetTransform(), {}, {10, 10});
  Button& button = image.GetGameObject()->AddComponent<Button>();
  // Filled in by the steps below. The lambdas capture by reference, so a later step sees the group
  // that an earlier one added; the steps therefore build on each other and must run in this order.
  CanvasGroup* panelGroup = nullptr;
  CanvasGroup* rowGroup = nullptr;
  // One change to the scene and the answer expected straight after it. The text names the step in
  // a failure message, since all steps share the same checks.
  struct Step {
    const char* what;
    std::function<void()> change;
    float alpha;
    bool interactable;
  };
  const std::vector<Step> steps{
      {"no groups yet", [] {}, 1.0f, true},
      {"a group added to the panel",
       [&] {
         panelGroup = &panel.GetGameObject()->AddComponent<CanvasGroup>();
         panelGroup->SetAlpha(0.5f);
       },
       0.5f, true},
      {"the panel's group made non-interactable", [&] { panelGroup->SetInteractable(false); }, 0.5f, false},
      {"a group on the row that ignores its parents",
       [&] {
         rowGroup = &row.GetGameObject()->AddComponent<CanvasGroup>();
         rowGroup->SetAlpha(0.8f);
         // The panel's 0.5 and its non-interactable flag are both shut out, leaving 0.8 and not
         // 0.8 * 0.5 = 0.4.
         rowGroup->SetIgnoreParentGroups(true);
       },
       0.8f, true},
      {"the row's group disabled", [&] { rowGroup->SetEnabled(false); }, 0.5f, false},
      {"the panel deactivated", [&] { panel.GetGameObject()->SetActive(false); }, 1.0f, true},
      {"the panel active again and the button moved out from under it",
       [&] {
         // Reactivating the panel alone would bring back 0.5 and false. The move under Elsewhere,
         // which has no group above it, is what gives 1 and true.
         panel.GetGameObject()->SetActive(true);
         button.GetTransform()->SetParent(elsewhere.GetTransform(), false);
       },
       1.0f, true},
      {"the button back under the row", [&] { button.GetTransform()->SetParent(row.GetTransform(), false); }, 0.5f,
       false},
      {"the panel's group destroyed",
       [&] {
         // The row's group is still disabled from an earlier step, so once the panel's group is
         // gone nothing is left to dim or block the button. A frame is run before the result is
         // checked.
         Destroy(panelGroup);
         engine.Step(1.0f / 60.0f);
       },
       1.0f, true},
  };
  for (const Step& step : steps) {
    step.change();
    // The button is asked before the fresh walk is made, so its answer cannot owe anything to that
    // walk.
    const CanvasGroup::Effect cached = button.GroupEffect();
    const CanvasGroup::Effect fresh = CanvasGroup::EffectOn(button);
    EXPECT_FLOAT_EQ(cached.alpha, step.alpha) << step.what;
    EXPECT_EQ(cached.interactable, step.interactable) << step.what;
    EXPECT_FLOAT_EQ(cached.alpha, fresh.alpha) << step.what;
    EXPECT_EQ(cached.interactable, fresh.interactable) << step.what;
    // The button's own interactable flag is never changed in this test, so the groups alone decide
    // the result.
    EXPECT_EQ(button.IsInteractable(), step.interactable) << step.what;
  }
}

// A 200x80 button at the centre covers x 170 to 370 and y 440 to 520. Other lies 300 above it,
// with no overlap, as a place to press or release off the button. Clicks, downs and ups go into
// one list, so the tests can check their order as well as their number.
class ButtonTest : public ::testing::Test {
 protected:
  ButtonTest() {
    ColorBlock colors;
    // With no fade the tint reaches its final colour at once, so tests can read it right after a
    // touch.
    colors.fadeDuration = 0.0f;
    colors.normalColor = Color{1, 1, 1, 1};
    colors.highlightedColor = Color{0.9f, 0.9f, 0.9f, 1};
    colors.pressedColor = Color{0.5f, 0.5f, 0.5f, 1};
    colors.selectedColor = Color{0.8f, 0.8f, 0.8f, 1};
    colors.disabledColor = Color{0.3f, 0.3f, 0.3f, 0.5f};
    button.SetColors(colors);
    auto& label = buttonImage.GetGameObject()->AddComponent<Text>();  // a label does not steal the press
    (void)label;
    button.OnClick().Subscribe([this] { events.push_back("click"); });
    button.OnPointerDown().Subscribe([this] { events.push_back("down"); });
    button.OnPointerUp().Subscribe([this] { events.push_back("up"); });
  }

  // Red alone is enough to tell the states apart, because the five colours set above have
  // different red values: 1, 0.9, 0.5, 0.8 and 0.3.
  float Tint() const { return buttonImage.TintColor().r; }

  Engine engine;
  Canvas& canvas = MakeCanvas();
  Image& buttonImage = MakeImage("Button", canvas.GetTransform(), {0, 0}, {200, 80});
  Button& button = buttonImage.GetGameObject()->AddComponent<Button>();
  Image& other = MakeImage("Other", canvas.GetTransform(), {0, 300}, {100, 100});
  ScriptedTouch finger{engine};
  std::vector<std::string> events;
};

TEST_F(ButtonTest, TapClicksAndTintFollowsTheStates) {
  EXPECT_FLOAT_EQ(Tint(), 1.0f);
  finger.Down(kCentre);
  EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Pressed);
  EXPECT_FLOAT_EQ(Tint(), 0.5f);
  finger.Up(kCentre);
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click"}));
  // Released: the button stays selected until a press lands elsewhere.
  EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Selected);
  EXPECT_FLOAT_EQ(Tint(), 0.8f);
  // This lands at the middle of Other, which has no button, so the tap takes the selection away
  // without selecting another button.
  finger.Tap(kCentre + Vector2(0, 300));
  finger.Frames(1);
  EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Normal);
  EXPECT_FLOAT_EQ(Tint(), 1.0f);
}

TEST_F(ButtonTest, ReleaseAwayFromTheButtonIsNoClick) {
  finger.Down(kCentre);
  finger.Move(kCentre + Vector2(0, 300));
  // Dragged off while held: no longer shown pressed.
  EXPECT_NE(button.CurrentSelectionState(), SelectionState::Pressed);
  // The release is still reported to the button that took the press, but a click also needs the
  // finger to be over it.
  finger.Up();
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
}

TEST_F(ButtonTest, DragBackOntoTheButtonBeforeReleaseClicks) {
  // A complete earlier gesture that starts on the button and ends off it. Its events are cleared,
  // and the next press must behave as if it had never happened.
  finger.Drag(kCentre, kCentre + Vector2(0, 300), 2);
  events.clear();
  finger.Down(kCentre);
  // x = 570 is well past the button's right edge at 370; the next move returns to 280, inside it.
  finger.Move(kCentre + Vector2(300, 0));
  finger.Move(kCentre + Vector2(10, 0));
  EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Pressed);
  finger.Up();
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(ButtonTest, PressStartedElsewhereAndReleasedOnTheButtonIsNoClick) {
  // The press belongs to Other, so the button gets no down, and therefore no up when the finger is
  // released over it.
  finger.Down(kCentre + Vector2(0, 300));
  finger.Move(kCentre);
  finger.Up();
  EXPECT_TRUE(events.empty());
}

TEST_F(ButtonTest, NonInteractableButtonShowsDisabledAndIgnoresClicks) {
  button.SetInteractable(false);
  EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Disabled);
  EXPECT_FLOAT_EQ(Tint(), 0.3f);
  EXPECT_FLOAT_EQ(buttonImage.TintColor().a, 0.5f);
  finger.Tap(kCentre);
  // Pointer streams still report the touch; the click does not happen.
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
  // A press on a disabled button must not select it either.
  EXPECT_EQ(engine.Subsystem<EventSystem>().CurrentSelected(), nullptr);
}

TEST_F(ButtonTest, NonInteractableGroupDisablesTheButtonButStillLetsTouchesThrough) {
  auto& group = buttonImage.GetGameObject()->AddComponent<CanvasGroup>();
  group.SetInteractable(false);
  finger.Frames(1);  // the button notices group changes on its next update
  EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Disabled);
  EXPECT_FLOAT_EQ(Tint(), 0.3f);
  finger.Tap(kCentre);
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
  group.SetInteractable(true);
  // The group is interactable again, so blocking is the one thing that differs from a working
  // button. The touch now passes the button by, and even the down is missing.
  group.SetBlocksRaycasts(false);
  events.clear();
  finger.Tap(kCentre);
  EXPECT_TRUE(events.empty());
}

TEST_F(ButtonTest, CoveredButtonGetsNothing) {
  // Added last, the cover is on top and larger than the button. It has no button of its own but
  // still takes the touch.
  MakeImage("Cover", canvas.GetTransform(), {0, 0}, {300, 300});
  finger.Tap(kCentre);
  EXPECT_TRUE(events.empty());
}

TEST_F(ButtonTest, TintCrossFadesOverTheFadeDuration) {
  ColorBlock colors = button.Colors();
  colors.fadeDuration = 0.1f;
  button.SetColors(colors);
  // A second touch script with frames of 0.05 s, so the 0.1 s fade takes two of them.
  ScriptedTouch slow(engine, 0, 0.05f);
  slow.Down(kCentre);
  // The fade starts in the frame of the press; one more 0.05 s frame is half of it.
  slow.Frames(1);
  // Halfway from the normal red 1 to the pressed red 0.5 is 0.75.
  EXPECT_NEAR(Tint(), 0.75f, 1e-3f);
  slow.Frames(1);
  EXPECT_FLOAT_EQ(Tint(), 0.5f);
}

TEST_F(ButtonTest, StreamsCompleteWhenTheButtonIsDestroyed) {
  bool completed = false;
  // The second callback runs when the stream ends, not when a click arrives.
  button.OnClick().Subscribe([](const Unit&) {}, [&completed] { completed = true; });
  Destroy(button.GetGameObject());
  finger.Frames(1);
  EXPECT_TRUE(completed);
}

TEST_F(ButtonTest, HiddenWhileHeldGetsNoReleaseNorClick) {
  finger.Down(kCentre);
  // Deactivated between press and release, the button drops out of the gesture, so the recorded
  // list ends at "down".
  button.GetGameObject()->SetActive(false);
  finger.Up();
  EXPECT_EQ(events, (std::vector<std::string>{"down"}));
}

TEST(ButtonTarget, GraphicAddedAfterTheButtonIsTinted) {
  Engine engine;
  Canvas& canvas = MakeCanvas();
  GameObject* object = ui_test::MakeBox("Late", canvas.GetTransform(), {}, {100, 100}).GetGameObject();
  // The button comes first, when the object has no graphic to tint, so it has to find the image
  // that is added afterwards.
  auto& button = object->AddComponent<Button>();
  auto& image = object->AddComponent<Image>();
  button.SetInteractable(false);
  EXPECT_EQ(button.TargetGraphic(), &image);
  // No colours were set, so the default block applies. No frame is run either: the tint must be in
  // place as soon as the button is disabled.
  EXPECT_EQ(image.TintColor(), ColorBlock{}.disabledColor);
}

TEST_F(ButtonTest, WithMultiTouchOffASecondFingerCannotPressButtons) {
  Input::SetMultiTouchEnabled(false);
  ScriptedTouch first(engine, 0);
  ScriptedTouch second(engine, 1);
  // The first finger stays down on Other during the whole second tap, which is what makes the tap
  // a second touch.
  first.Down(kCentre + Vector2(0, 300));
  second.Tap(kCentre);
  first.Up();
  EXPECT_TRUE(events.empty());
}

}  // namespace
