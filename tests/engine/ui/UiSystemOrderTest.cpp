// The canvas order the layout, draw and raycast passes walk: by sorting order, ties in
// registration order, nested and inactive canvases left out; and asking for it every frame
// allocates nothing once the lists have grown.
#include <gtest/gtest.h>

#include "support/AllocationCounter.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;
using ui_test::MakeCanvas;

std::vector<std::string> Names(const std::vector<Canvas*>& canvases) {
  std::vector<std::string> names;
  for (const Canvas* canvas : canvases) names.push_back(canvas->GetGameObject()->Name());
  return names;
}

class UiSystemOrderTest : public ::testing::Test {
 protected:
  Engine engine;
};

TEST_F(UiSystemOrderTest, SortingOrderFirstThenRegistrationOrder) {
  Canvas& a = MakeCanvas("A");
  Canvas& b = MakeCanvas("B");
  Canvas& c = MakeCanvas("C");
  Canvas& d = MakeCanvas("D");
  Canvas& e = MakeCanvas("E");
  a.SetSortingOrder(5);
  b.SetSortingOrder(0);
  c.SetSortingOrder(5);
  d.SetSortingOrder(-3);
  e.SetSortingOrder(0);
  UiSystem& ui = engine.Subsystem<UiSystem>();
  EXPECT_EQ(Names(ui.CanvasesInOrder()), (std::vector<std::string>{"D", "B", "E", "A", "C"}));
  // The order does not depend on the previous call's result.
  a.SetSortingOrder(-10);
  c.SetSortingOrder(0);
  EXPECT_EQ(Names(ui.CanvasesInOrder()), (std::vector<std::string>{"A", "D", "B", "C", "E"}));
}

TEST_F(UiSystemOrderTest, InactiveAndNestedCanvasesAreLeftOut) {
  Canvas& root = MakeCanvas("Root");
  Canvas& hidden = MakeCanvas("Hidden");
  GameObject* nested = CreateUiObject("Nested", root.GetTransform());
  nested->AddComponent<Canvas>();
  hidden.GetGameObject()->SetActive(false);
  EXPECT_EQ(Names(engine.Subsystem<UiSystem>().CanvasesInOrder()), (std::vector<std::string>{"Root"}));
}

TEST_F(UiSystemOrderTest, AskingEveryFrameAllocatesNothingOnceWarm) {
  // Equal orders in many places, so a sort would have ties to keep.
  for (int i = 0; i < 24; ++i) MakeCanvas("Canvas" + std::to_string(i)).SetSortingOrder(i % 3);
  UiSystem& ui = engine.Subsystem<UiSystem>();
  ui.CanvasesInOrder();
  engine.Step(1.0f / 60.0f);

  const std::uint64_t before = testing_support::AllocationCount();
  std::size_t seen = 0;
  for (int frame = 0; frame < 30; ++frame) {
    seen += ui.CanvasesInOrder().size();
    ui.RefreshCanvases();
  }
  EXPECT_EQ(testing_support::AllocationCount() - before, 0u);
  EXPECT_EQ(seen, 30u * 24u);
}

}  // namespace
