/*
 * Checks how transforms place objects in a hierarchy and how Instantiate builds prefabs into one.
 * The fixture tests work on small scenes computed by hand: they create objects, move or reparent
 * them, then compare placements, sibling order, logged errors or the events components push into a
 * shared list. The parameterized part builds a chain of objects from a list of levels and compares
 * the engine's answers with a second, plain version of the same arithmetic, bit for bit instead of
 * within a tolerance. No test here steps a frame, so every effect comes from the calls themselves.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "Probe.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/ParamName.h"

using namespace engine;
using core_test::Events;
using core_test::Probe;

namespace {

// Compares each axis within 1e-4, enough to absorb rounding from turns and divisions. It cannot
// tell -0 from +0; ExpectSameBits does that where exact results matter.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
 protected:
  // Declared before the engine and so destroyed after it: Partner and Probe hold a reference to
  // this list, and a callback that runs while the engine goes down still finds it alive.
  Events events;
  Engine engine;
};

TEST_F(TransformTest, WorldComposesParentTranslateRotateScale) {
  Transform* parent = GameObject::Create("Parent")->GetTransform();
  parent->SetLocalPosition({10.0f, 0.0f, 0.0f});
  parent->SetLocalEulerZ(90.0f);
  parent->SetLocalScale({2.0f, 2.0f, 1.0f});
  Transform* child = GameObject::Create("Child", parent)->GetTransform();
  child->SetLocalPosition({1.0f, 0.0f, 0.0f});
  // Scale, then turn, then move: (1, 0) doubles to (2, 0), turns by 90 degrees to (0, 2) and lands
  // at (10, 2). Another order would give another point.
  ExpectNear(child->Position(), {10.0f, 2.0f, 0.0f});
  ExpectNear(child->LossyScale(), {2.0f, 2.0f, 1.0f});
  EXPECT_NEAR(child->EulerZ(), 90.0f, 1e-4f);
  ExpectNear(child->InverseTransformPoint(child->TransformPoint({0.5f, -3.0f, 0.0f})), {0.5f, -3.0f, 0.0f});

  // The way back: (10, -4) minus the parent's (10, 0) is (0, -4), turned by -90 degrees (-4, 0),
  // halved (-2, 0).
  child->SetPosition({10.0f, -4.0f, 0.0f});
  ExpectNear(child->LocalPosition(), {-2.0f, 0.0f, 0.0f});
  // The step is in world space. Added to the local position instead, it would come out turned and
  // doubled by the parent, at (6, -4).
  child->Translate({0.0f, 2.0f, 0.0f});
  ExpectNear(child->Position(), {10.0f, -2.0f, 0.0f});
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPlacement) {
  Transform* parent = GameObject::Create("Parent")->GetTransform();
  parent->SetLocalPosition({5.0f, 5.0f, 0.0f});
  parent->SetLocalScale({2.0f, 4.0f, 1.0f});
  Transform* keepsWorld = GameObject::Create("World")->GetTransform();
  keepsWorld->SetLocalPosition({7.0f, 9.0f, 0.0f});
  // By default the world placement stays and the local one is recomputed: (7 - 5) / 2 = 1 and (9 -
  // 5) / 4 = 1. The world scale stays 1 as well, although the parent scales by 2 and 4.
  keepsWorld->SetParent(parent);
  ExpectNear(keepsWorld->Position(), {7.0f, 9.0f, 0.0f});
  ExpectNear(keepsWorld->LocalPosition(), {1.0f, 1.0f, 0.0f});
  ExpectNear(keepsWorld->LossyScale(), {1.0f, 1.0f, 1.0f});

  Transform* keepsLocal = GameObject::Create("Local")->GetTransform();
  keepsLocal->SetLocalPosition({1.0f, 1.0f, 0.0f});
  // With false the local values stay and the world position follows from them: 5 + 1 * 2 = 7 and 5
  // + 1 * 4 = 9, the same numbers as above reached from the other side.
  keepsLocal->SetParent(parent, false);
  ExpectNear(keepsLocal->LocalPosition(), {1.0f, 1.0f, 0.0f});
  ExpectNear(keepsLocal->Position(), {7.0f, 9.0f, 0.0f});
}

TEST_F(TransformTest, ChildrenAndSiblingOrder) {
  Transform* parent = GameObject::Create("Parent")->GetTransform();
  Transform* a = GameObject::Create("A", parent)->GetTransform();
  Transform* b = GameObject::Create("B", parent)->GetTransform();
  ASSERT_EQ(parent->ChildCount(), 2);
  EXPECT_EQ(parent->GetChild(0), a);
  // An index past the last child gives null, not a failure.
  EXPECT_EQ(parent->GetChild(5), nullptr);
  EXPECT_EQ(parent->Find("B"), b);
  b->SetAsFirstSibling();
  EXPECT_EQ(parent->GetChild(0), b);
  EXPECT_EQ(a->GetSiblingIndex(), 1);
  EXPECT_EQ(a->Root(), parent);
  EXPECT_TRUE(a->IsChildOf(parent));
}

TEST_F(TransformTest, RefusesCycles) {
  LogCapture log;
  Transform* parent = GameObject::Create("Parent")->GetTransform();
  Transform* child = GameObject::Create("Child", parent)->GetTransform();
  // The child already hangs below the parent, so this would close a loop. The call must leave both
  // links as they were and log an error.
  parent->SetParent(child);
  EXPECT_EQ(parent->Parent(), nullptr);
  EXPECT_EQ(child->Parent(), parent);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Parent"));
}

// A two-level prefab whose components look each other up in Awake.
class Partner : public Component {
 public:
  explicit Partner(Events& events) : _events(events) {}
  void Awake() override {
    Partner* other = nullptr;
    // Searches from the root of the hierarchy, so either half can find the other wherever it sits.
    // "alone" would mean this Awake ran before the other half was attached.
    for (Partner* p : GetGameObject()->GetTransform()->Root()->GetGameObject()->GetComponentsInChildren<Partner>()) {
      if (p != this) other = p;
    }
    _events.push_back(other != nullptr ? "found" : "alone");
  }

 private:
  Events& _events;
};

// The returned factory and the components it makes keep a reference to the list, so the list must
// outlive them both.
Prefab MakePrefab(Events& events) {
  return [&events](Transform* parent) {
    GameObject* root = GameObject::Create("Prefab", parent);
    root->GetTransform()->SetLocalPosition({1.0f, 2.0f, 0.0f});
    root->GetTransform()->SetLocalScale({0.5f, 0.5f, 1.0f});
    root->AddComponent<Partner>(events);
    GameObject* child = GameObject::Create("Part", root->GetTransform());
    child->AddComponent<Partner>(events);
    return root;
  };
}

TEST_F(TransformTest, InstantiateKeepsThePrefabsLocalPlacementUnderTheParent) {
  Transform* parent = GameObject::Create("Parent")->GetTransform();
  parent->SetLocalPosition({10.0f, 0.0f, 0.0f});
  GameObject* made = Instantiate(MakePrefab(events), parent);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetTransform()->Parent(), parent);
  ExpectNear(made->GetTransform()->LocalPosition(), {1.0f, 2.0f, 0.0f});
  ExpectNear(made->GetTransform()->Position(), {11.0f, 2.0f, 0.0f});
  // Awake waited for the whole hierarchy, so both halves see each other.
  EXPECT_EQ(events, (Events{"found", "found"}));
}

TEST_F(TransformTest, InstantiateInWorldSpaceKeepsThePrefabsWorldPlacement) {
  Transform* parent = GameObject::Create("Parent")->GetTransform();
  parent->SetLocalPosition({10.0f, 0.0f, 0.0f});
  parent->SetLocalScale({2.0f, 2.0f, 1.0f});
  // With true the root's own (1, 2) and scale 0.5 are read as world values. Under a parent at x 10
  // with scale 2, the local position has to become (-4.5, 1) and the local scale 0.25.
  GameObject* made = Instantiate(MakePrefab(events), parent, true);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetTransform()->Parent(), parent);
  ExpectNear(made->GetTransform()->Position(), {1.0f, 2.0f, 0.0f});
  ExpectNear(made->GetTransform()->LossyScale(), {0.5f, 0.5f, 1.0f});
}

TEST_F(TransformTest, InstantiateUnderInactiveParentAwakensOnActivation) {
  GameObject* parent = GameObject::Create("Pool");
  parent->SetActive(false);
  GameObject* made = Instantiate(MakePrefab(events), parent->GetTransform());
  EXPECT_TRUE(events.empty());
  // Leaving the inactive parent is what makes the objects active, so the delayed Awake calls run
  // inside SetParent, with both halves long in place.
  made->GetTransform()->SetParent(nullptr);
  EXPECT_EQ(events, (Events{"found", "found"}));
}

TEST_F(TransformTest, ObjectActivatedByAPrefabFactoryAwakensWithTheBuild) {
  GameObject* template_ = GameObject::Create("Template");
  template_->SetActive(false);
  template_->AddComponent<Probe>(events, "t");
  // Moves one existing object into the new root rather than creating a fresh one, so a second run
  // would take the template away from the first root.
  const Prefab prefab = [template_](Transform* parent) {
    GameObject* root = GameObject::Create("Root", parent);
    template_->GetTransform()->SetParent(root->GetTransform());
    template_->SetActive(true);
    EXPECT_TRUE(template_->ActiveInHierarchy());
    return root;
  };
  Instantiate(prefab);
  EXPECT_EQ(events, (Events{"t.Awake", "t.OnEnable"}));
}

TEST_F(TransformTest, InstantiateReportsBrokenPrefabs) {
  LogCapture log;
  EXPECT_EQ(Instantiate(Prefab{}), nullptr);
  EXPECT_EQ(Instantiate([](Transform*) -> GameObject* { return nullptr; }), nullptr);
  // The factory throws after it has created an object and added a component. Instantiate must
  // catch the exception and return null, yet the object made so far stays in the scene.
  GameObject* half = nullptr;
  EXPECT_EQ(Instantiate([&](Transform* parent) -> GameObject* {
              half = GameObject::Create("Half", parent);
              half->AddComponent<Probe>(events, "h");
              throw std::runtime_error("broken prefab");
            }),
            nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "broken prefab"));
  EXPECT_EQ(log.Count(LogLevel::Error), 3u + 1u);  // the thrown one also built nothing
  // What it did build is a normal object: it woke up.
  EXPECT_EQ(events, (Events{"h.Awake", "h.OnEnable"}));
}

// World placement through chains of every shape must be bit for bit the plain composition
// parent * translate * rotate * scale (and its inverse, level by level from the root): balls
// are moved through these calls every frame and a match must replay exactly.
struct Level {
  Vector3 position;
  float eulerZ;
  Vector3 scale;
};

// The list needs at least one level, because the test uses the last one without checking.
struct ChainCase {
  std::string name;
  std::vector<Level> levels;  //!< root first; the last one is the transform under test
};

Vector2 PlainTurn(Vector2 v, float degrees) { return Rotate(v, degrees); }

// Scale, turn, translate, in that order. Floating point results depend on the order of operations,
// so regrouping these terms can change the last bits and break the comparison. Turning affects x
// and y only.
Vector3 PlainToParent(const Level& l, Vector3 p) {
  const Vector2 turned = PlainTurn({p.x * l.scale.x, p.y * l.scale.y}, l.eulerZ);
  return {l.position.x + turned.x, l.position.y + turned.y, l.position.z + p.z * l.scale.z};
}

// A zero scale cannot be undone, so the result is 0 instead of infinity or NaN. Both +0 and -0
// count as zero here.
float PlainDivide(float value, float by) {
  if (by == 1.0f) return value;
  return by != 0.0f ? value / by : 0.0f;
}

// Undoes PlainToParent step by step in reverse: subtract the position, turn back, divide by the
// scale.
Vector3 PlainFromParent(const Level& l, Vector3 p) {
  const Vector3 d = p - l.position;
  const Vector2 turned = PlainTurn(d.XY(), -l.eulerZ);
  return {PlainDivide(turned.x, l.scale.x), PlainDivide(turned.y, l.scale.y), PlainDivide(d.z, l.scale.z)};
}

// Levels [0, end) applied leaf to root / root to leaf.
Vector3 PlainUp(const std::vector<Level>& levels, std::size_t end, Vector3 p) {
  // Counts down with i - 1 as the index, so the unsigned counter never wraps, and an end of 0
  // returns the point untouched.
  for (std::size_t i = end; i > 0; --i) p = PlainToParent(levels[i - 1], p);
  return p;
}
Vector3 PlainDown(const std::vector<Level>& levels, std::size_t end, Vector3 p) {
  for (std::size_t i = 0; i < end; ++i) p = PlainFromParent(levels[i], p);
  return p;
}

// Compares the raw bits because == treats -0 and +0 as equal, while a replay could diverge on the
// sign.
void ExpectSameBits(Vector3 actual, Vector3 expected, const char* what) {
  EXPECT_EQ(std::bit_cast<std::uint32_t>(actual.x), std::bit_cast<std::uint32_t>(expected.x)) << what << " x";
  EXPECT_EQ(std::bit_cast<std::uint32_t>(actual.y), std::bit_cast<std::uint32_t>(expected.y)) << what << " y";
  EXPECT_EQ(std::bit_cast<std::uint32_t>(actual.z), std::bit_cast<std::uint32_t>(expected.z)) << what << " z";
}

class PlacementChainTest : public testing::TestWithParam<ChainCase> {
 protected:
  Engine engine;
};

TEST_P(PlacementChainTest, WorldPlacementIsThePlainCompositionBitForBit) {
  const std::vector<Level>& levels = GetParam().levels;
  Transform* parent = nullptr;
  Transform* leaf = nullptr;
  for (const Level& l : levels) {
    leaf = GameObject::Create("Level", parent)->GetTransform();
    leaf->SetLocalPosition(l.position);
    leaf->SetLocalEulerZ(l.eulerZ);
    leaf->SetLocalScale(l.scale);
    parent = leaf;
  }
  const std::size_t n = levels.size();
  const Vector3 point{0.3f, -0.0f, 2.5f};
  const Vector3 world{-1.7f, 4.1f, -0.0f};
  // The leaf's position is already expressed in its parent's space, so only the n - 1 levels above
  // it apply. TransformPoint starts inside the leaf and needs all n.
  ExpectSameBits(leaf->Position(), PlainUp(levels, n - 1, levels.back().position), "Position");
  ExpectSameBits(leaf->TransformPoint(point), PlainUp(levels, n, point), "TransformPoint");
  ExpectSameBits(leaf->InverseTransformPoint(world), PlainDown(levels, n, world), "InverseTransformPoint");

  leaf->SetPosition(world);
  const Vector3 placed = PlainDown(levels, n - 1, world);
  ExpectSameBits(leaf->LocalPosition(), placed, "SetPosition");
  const Vector3 step{0.01f, -0.02f, 0.0f};
  leaf->Translate(step);
  // The expected path goes up to world space, adds the step and comes down again. Below a parent
  // with x scale 0 the x step is lost, since PlainDivide returns 0 on the way down.
  ExpectSameBits(leaf->LocalPosition(), PlainDown(levels, n - 1, PlainUp(levels, n - 1, placed) + step), "Translate");
}

Level Plain() { return {{0.0f, 0.0f, 0.0f}, 0.0f, {1.0f, 1.0f, 1.0f}}; }

// Every level differs, so a skipped or swapped one shows: level 3 sits at (1.5, -0.75, 0.1),
// turned 21 degrees and scaled by (1.3, 0.9, 1).
std::vector<Level> Deep(int count) {
  std::vector<Level> levels;
  for (int i = 0; i < count; ++i) {
    const auto f = static_cast<float>(i);
    levels.push_back({{0.5f * f, -0.25f * f, 0.1f}, 7.0f * f, {1.0f + 0.1f * f, 0.9f, 1.0f}});
  }
  return levels;
}

INSTANTIATE_TEST_SUITE_P(
    Chains, PlacementChainTest,
    testing::Values(
        ChainCase{"RootAlone", {{{1.0f, -0.0f, 3.0f}, 30.0f, {2.0f, 2.0f, 1.0f}}}},
        // A ball under its manager: the untouched parent still turns -0 into +0.
        ChainCase{"UnderAnUntouchedRoot", {Plain(), {{-0.0f, 1.5f, -0.0f}, 0.0f, {1.0f, 1.0f, 1.0f}}}},
        ChainCase{"TurnedScaledAndMoved",
                  {{{10.0f, 0.0f, 0.0f}, 90.0f, {2.0f, 2.0f, 1.0f}}, {{1.0f, 0.0f, 0.0f}, -45.0f, {0.5f, 3.0f, 2.0f}}}},
        ChainCase{"ZeroScaleOnTheWay",
                  {{{1.0f, 1.0f, 0.0f}, 0.0f, {0.0f, 2.0f, 1.0f}}, {{0.5f, 0.5f, 0.0f}, 10.0f, {1.0f, 1.0f, 1.0f}}}},
        ChainCase{
            "MirroredAndTurnedBack",
            {{{0.0f, 2.0f, 0.0f}, 180.0f, {-1.0f, 1.0f, 1.0f}}, {{3.0f, 0.0f, -1.0f}, -180.0f, {1.0f, -2.0f, 1.0f}}}},
        ChainCase{"EightLevels", Deep(8)}, ChainCase{"NineLevels", Deep(9)}, ChainCase{"TwentyLevels", Deep(20)}),
    testing_support::ByName());

}  // namespace
