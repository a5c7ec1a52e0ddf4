/*
 * Checks how Transform composes and converts placement between local and world space, how it links
 * parents and children, and how Instantiate builds prefabs under a parent. The fixture sets up an
 * Engine before a test body creates objects. Components append their lifecycle calls to a shared
 * event list, so a test can compare exactly what has run at a given point. A prefab is a factory
 * function that receives the parent to build under.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace engine;
using core_test::Events;
using core_test::Probe;

namespace {

// Compares each axis within 1e-4, since rotating and scaling in float need not land exactly on the
// expected value.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
 protected:
  // Components hold a reference to this list. Declared before the engine, it is destroyed after
  // it, so it outlives whatever the engine still runs during teardown.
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
  // Scale, rotate, then translate: (1, 0) doubles to (2, 0), turns 90 degrees to (0, 2) and moves
  // by 10 to (10, 2).
  ExpectNear(child->Position(), {10.0f, 2.0f, 0.0f});
  ExpectNear(child->LossyScale(), {2.0f, 2.0f, 1.0f});
  EXPECT_NEAR(child->EulerZ(), 90.0f, 1e-4f);
  ExpectNear(child->InverseTransformPoint(child->TransformPoint({0.5f, -3.0f, 0.0f})), {0.5f, -3.0f, 0.0f});

  // The same steps undone: (10, -4) less (10, 0) is (0, -4), turned by -90 degrees is (-4, 0),
  // halved is (-2, 0).
  child->SetPosition({10.0f, -4.0f, 0.0f});
  ExpectNear(child->LocalPosition(), {-2.0f, 0.0f, 0.0f});
  // The step is taken along world axes: y goes from -4 to -2. Along the child's own turned axes, x
  // would have changed instead.
  child->Translate({0.0f, 2.0f, 0.0f});
  ExpectNear(child->Position(), {10.0f, -2.0f, 0.0f});
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPlacement) {
  Transform* parent = GameObject::Create("Parent")->GetTransform();
  parent->SetLocalPosition({5.0f, 5.0f, 0.0f});
  parent->SetLocalScale({2.0f, 4.0f, 1.0f});
  Transform* keepsWorld = GameObject::Create("World")->GetTransform();
  keepsWorld->SetLocalPosition({7.0f, 9.0f, 0.0f});
  // World placement is kept by default, so the local one is recomputed: ((7 - 5) / 2, (9 - 5) / 4)
  // = (1, 1).
  keepsWorld->SetParent(parent);
  ExpectNear(keepsWorld->Position(), {7.0f, 9.0f, 0.0f});
  ExpectNear(keepsWorld->LocalPosition(), {1.0f, 1.0f, 0.0f});
  ExpectNear(keepsWorld->LossyScale(), {1.0f, 1.0f, 1.0f});

  Transform* keepsLocal = GameObject::Create("Local")->GetTransform();
  keepsLocal->SetLocalPosition({1.0f, 1.0f, 0.0f});
  // Passing false keeps the local values, so the object moves in the world: (1 * 2 + 5, 1 * 4 + 5)
  // = (7, 9).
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
  // Accepting this would make each object the other's ancestor. The call must log an error and
  // leave both links as they were.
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
    // The search starts at the topmost ancestor and includes this component itself, hence the
    // check below.
    for (Partner* p : GetGameObject()->GetTransform()->Root()->GetGameObject()->GetComponentsInChildren<Partner>()) {
      if (p != this) other = p;
    }
    _events.push_back(other != nullptr ? "found" : "alone");
  }

 private:
  Events& _events;
};

// The returned factory keeps a reference to the events, so the list must outlive it. The root gets
// its Partner before the child exists; an Awake run straight from AddComponent would record
// "alone".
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
  // Keeping the world placement under a parent at x = 10 with scale 2 means a local position of
  // (-4.5, 1) and a local scale of 0.25.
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
  // Leaving the inactive parent is what makes the object active in the hierarchy; nothing calls
  // SetActive on it.
  made->GetTransform()->SetParent(nullptr);
  EXPECT_EQ(events, (Events{"found", "found"}));
}

TEST_F(TransformTest, ObjectActivatedByAPrefabFactoryAwakensWithTheBuild) {
  GameObject* template_ = GameObject::Create("Template");
  template_->SetActive(false);
  template_->AddComponent<Probe>(events, "t");
  const Prefab prefab = [template_](Transform* parent) {
    GameObject* root = GameObject::Create("Root", parent);
    template_->GetTransform()->SetParent(root->GetTransform());
    // The template comes from outside the build, yet activating it here must still give one Awake
    // and one OnEnable by the time Instantiate returns.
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
  GameObject* half = nullptr;
  // The exception must not escape Instantiate: it becomes a logged error and a null result, while
  // the object already created stays.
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

}  // namespace
