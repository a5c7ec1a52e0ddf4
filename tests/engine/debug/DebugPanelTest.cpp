/*
 * Checks the panel model that shows registered debug options as sections of rows. Sections()
 * builds the rows, subscribes to the containers' change notifications and returns cached values.
 * The cache is refreshed by an edit, a press, a notification, opening the panel, or after enough
 * calls to Sections(). The tests change a container directly and then look at which rows have
 * noticed.
 */
#include "engine/debug/DebugPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Subject.h"
#include "engine/core/Engine.h"
#include "engine/debug/DebugOptionContainer.h"
#include "engine/debug/DebugOptionRegistry.h"
#include "support/ParamName.h"

namespace {

using engine::DebugOption;
using engine::DebugPanel;

// A container over plain values: a ranged int, an unranged float and a button that changes both.
class Values final : public engine::DebugOptionContainer {
 public:
  explicit Values(std::string heading = "Values") : _heading(std::move(heading)) {
    _options.push_back(DebugOption::IntField(
                           "Level", "レベル", [this] { return level; },
                           [this](int v) {
                             // Records each write, so a test can see the number that reached the
                             // setter, not just the one displayed.
                             writes.push_back(v);
                             level = v;
                           })
                           .WithRange(1, 24));
    _options.push_back(DebugOption::FloatField(
        "Coin", "コイン数", [this] { return coins; }, [this](float v) { coins = v; }));
    // Changes two fields without sending a notification, so the panel has to find the new values
    // by itself.
    _options.push_back(DebugOption::Button("Max", "最大", [this] {
      level = 24;
      coins = 1e6f;
    }));
  }
  std::string ContainerName() const override { return _heading; }
  const std::vector<DebugOption>& Options() const override { return _options; }
  engine::Observable<engine::PropertyChangedEvent> PropertyChangedNotifications() override {
    return changes.AsObservable();
  }
  // Lets a test set sort priorities after construction; this is done before the container is
  // registered.
  std::vector<DebugOption>& Mutable() { return _options; }

  int level = 3;
  float coins = 10.0f;
  std::vector<int> writes;
  engine::Subject<engine::PropertyChangedEvent> changes;

 private:
  std::string _heading;
  std::vector<DebugOption> _options;
};

class DebugPanelTest : public ::testing::Test {
 protected:
  // The panel member is built before this body runs, so the container is registered with a panel
  // already present.
  DebugPanelTest() : values(std::make_shared<Values>()) { registry().Register(values); }
  static engine::DebugOptionRegistry& registry() { return engine::DebugOptionRegistry::Current(); }
  // Searches the first section only, which is the fixture's own container. It calls Sections(), so
  // each lookup also counts towards the periodic reread. An unknown name throws and fails the
  // test.
  DebugPanel::Row& Row(const char* name) {
    for (auto& row : panel.Sections()[0].rows) {
      if (row.option->name == name) return row;
    }
    throw std::runtime_error(name);
  }

  // The order matters: the registry needs a living engine, and the panel, declared last, is
  // destroyed first, while the registry and the container still exist.
  engine::Engine engine;
  std::shared_ptr<Values> values;
  DebugPanel panel{registry()};
};

TEST_F(DebugPanelTest, StartsClosedAndToggles) {
  EXPECT_FALSE(panel.IsOpen());
  panel.Toggle();
  EXPECT_TRUE(panel.IsOpen());
  panel.Toggle();
  EXPECT_FALSE(panel.IsOpen());
}

TEST_F(DebugPanelTest, ListsEachContainerWithItsEntriesAndValues) {
  auto later = std::make_shared<Values>("Later");
  registry().Register(later);
  const auto& sections = panel.Sections();
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[0].heading, "Values");
  EXPECT_EQ(sections[1].heading, "Later");
  ASSERT_EQ(sections[0].rows.size(), 3u);
  EXPECT_EQ(sections[0].rows[0].value, 3.0);
  EXPECT_EQ(sections[0].rows[1].value, 10.0);
  // One registered after the panel was made shows up too.
  registry().Register(std::make_shared<Values>("Third"));
  EXPECT_EQ(panel.Sections().size(), 3u);
}

TEST_F(DebugPanelTest, EntriesWithASortPriorityComeFirstTheRestInDeclarationOrder) {
  auto ordered = std::make_shared<Values>("Ordered");
  // Lower priorities come first: Coin at -1, Max at 5, then Level, which has none.
  ordered->Mutable()[2].WithSortPriority(5);
  ordered->Mutable()[1].WithSortPriority(-1);
  registry().Register(ordered);
  std::vector<std::string> names;
  for (const auto& row : panel.Sections()[1].rows) names.push_back(row.option->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Coin", "Max", "Level"}));
  names.clear();
  for (const auto& row : panel.Sections()[0].rows) names.push_back(row.option->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Level", "Coin", "Max"}));
}

struct EditCase {
  const char* name;
  double typed;
  int saved;
};

class DebugPanelEditTest : public DebugPanelTest, public ::testing::WithParamInterface<EditCase> {};

// Exactly one write must arrive, already clamped and truncated, and the row must show that saved
// number rather than the typed one: 7.8 is stored and shown as 7.
TEST_P(DebugPanelEditTest, TheEditorKeepsTheValueInsideTheRange) {
  panel.Edit(Row("Level"), GetParam().typed);
  EXPECT_EQ(values->writes, std::vector<int>{GetParam().saved});
  EXPECT_EQ(Row("Level").value, GetParam().saved);
}

INSTANTIATE_TEST_SUITE_P(Typed, DebugPanelEditTest,
                         ::testing::Values(EditCase{"Inside", 12, 12}, EditCase{"Min", 1, 1}, EditCase{"Max", 24, 24},
                                           EditCase{"BelowMin", 0, 1}, EditCase{"Negative", -50, 1},
                                           EditCase{"AboveMax", 25, 24}, EditCase{"Fraction", 7.8, 7}),
                         testing_support::ByName());

TEST_F(DebugPanelTest, AnUnrangedFloatIsWrittenAsTyped) {
  // Below 2^24, so the float holds this number exactly.
  panel.Edit(Row("Coin"), 12345678.0);
  EXPECT_EQ(values->coins, 12345678.0f);
}

TEST_F(DebugPanelTest, APressReReadsEveryField) {
  // Caches the old values first; otherwise the rows would be read fresh after the press and prove
  // nothing.
  panel.Sections();
  panel.Press(Row("Max"));
  EXPECT_EQ(Row("Level").value, 24.0);
  EXPECT_EQ(Row("Coin").value, 1e6);
}

TEST_F(DebugPanelTest, AChangeNotificationReReadsThatEntryOnly) {
  // This call both caches the values and subscribes; without it the notification would have no
  // listener. Coin is read on the third call to Sections(), so kRereadFrames must be greater than
  // three for it to stay at 10.
  panel.Sections();
  values->level = 9;
  values->coins = 99.0f;
  values->changes.OnNext({values.get(), {"Level"}});
  EXPECT_EQ(Row("Level").value, 9.0);
  EXPECT_EQ(Row("Coin").value, 10.0);
}

TEST_F(DebugPanelTest, ValuesSavedBehindItsBackShowWithinTheRereadFramesOrOnOpening) {
  auto level = [this] { return panel.Sections()[0].rows[0].value; };
  EXPECT_EQ(level(), 3.0);
  values->level = 5;
  // The read above was call 1, so the loop makes calls 2 to kRereadFrames - 1, all still cached.
  // The next call is number kRereadFrames and rereads.
  for (int frame = 2; frame < DebugPanel::kRereadFrames; ++frame) ASSERT_EQ(level(), 3.0) << frame;
  EXPECT_EQ(level(), 5.0);
  values->level = 6;
  // Opening rereads at once, without waiting for the count to run out again.
  panel.SetOpen(true);
  EXPECT_EQ(level(), 6.0);
}

TEST_F(DebugPanelTest, ThePanelStopsListeningWhenItGoes) {
  {
    DebugPanel other(registry());
    // Subscribing happens here, not in the constructor. The fixture's own panel is never asked for
    // its sections in this test, so it adds no observer that would spoil the last check.
    other.Sections();
    EXPECT_TRUE(values->changes.HasObservers());
  }
  EXPECT_FALSE(values->changes.HasObservers());
}

}  // namespace
