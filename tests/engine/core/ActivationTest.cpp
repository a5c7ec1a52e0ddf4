/*
 * Checks how switching objects on and off spreads through the hierarchy, which callbacks it
 * triggers and how it affects lookups. An object counts as active when it and its ancestors are
 * switched on; probes write their callbacks to a shared event list when that combined state
 * changes. The list is cleared after setup so that a comparison sees just the calls under test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Probe.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;
using core_test::Events;
using core_test::Probe;

namespace {

class ActivationTest : public ::testing::Test {
 protected:
  // Declared before the engine so that it outlives the objects whose probes write to it.
  Events events;
  Engine engine;
};

TEST_F(ActivationTest, ActiveInHierarchyFollowsEveryAncestor) {
  GameObject* root = GameObject::Create("Root");
  GameObject* mid = GameObject::Create("Mid", root->GetTransform());
  GameObject* leaf = GameObject::Create("Leaf", mid->GetTransform());
  root->SetActive(false);
  EXPECT_FALSE(root->ActiveInHierarchy());
  EXPECT_FALSE(leaf->ActiveInHierarchy());
  EXPECT_TRUE(leaf->ActiveSelf());
  // Mid is switched off while Root is off too, so Root's return must not bring Mid or Leaf back:
  // each object keeps its own switch.
  mid->SetActive(false);
  root->SetActive(true);
  EXPECT_TRUE(root->ActiveInHierarchy());
  EXPECT_FALSE(mid->ActiveInHierarchy());
  EXPECT_FALSE(leaf->ActiveInHierarchy());
  mid->SetActive(true);
  EXPECT_TRUE(leaf->ActiveInHierarchy());
}

TEST_F(ActivationTest, ParentChangesSendEnableAndDisableToChildrenOnly) {
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child", root->GetTransform());
  root->AddComponent<Probe>(events, "r");
  child->AddComponent<Probe>(events, "c");
  events.clear();
  root->SetActive(false);
  EXPECT_EQ(events, (Events{"r.OnDisable", "c.OnDisable"}));
  events.clear();
  child->SetActive(false);  // already inactive in the hierarchy: nothing changes
  // Child's own switch is off by now, so Root's return reaches Root's probe alone.
  root->SetActive(true);
  EXPECT_EQ(events, (Events{"r.OnEnable"}));
  events.clear();
  child->SetActive(true);
  EXPECT_EQ(events, (Events{"c.OnEnable"}));
}

TEST_F(ActivationTest, ReparentingUnderInactiveParentDisables) {
  GameObject* off = GameObject::Create("Off");
  off->SetActive(false);
  GameObject* go = GameObject::Create("Go");
  go->AddComponent<Probe>(events, "g");
  events.clear();
  // A new parent can change the active state without any SetActive call, so the callbacks have to
  // follow from SetParent too.
  go->GetTransform()->SetParent(off->GetTransform());
  EXPECT_FALSE(go->ActiveInHierarchy());
  EXPECT_EQ(events, (Events{"g.OnDisable"}));
  go->GetTransform()->SetParent(nullptr);
  EXPECT_EQ(events, (Events{"g.OnDisable", "g.OnEnable"}));
}

TEST_F(ActivationTest, CallbackThatReactivatesSettlesConsistently) {
  GameObject* go = GameObject::Create("Go");
  auto& probe = go->AddComponent<Probe>(events, "g");
  probe.onDisable = [&] {
    probe.onDisable = nullptr;
    go->SetActive(true);
  };
  events.clear();
  // The callback calls SetActive(true) while this call is still under way. The nested change must
  // win and leave one balanced pair of events.
  go->SetActive(false);
  EXPECT_TRUE(go->ActiveInHierarchy());
  EXPECT_TRUE(probe.IsActiveAndEnabled());
  EXPECT_EQ(events, (Events{"g.OnDisable", "g.OnEnable"}));
}

TEST_F(ActivationTest, ComponentQueriesRespectActivity) {
  struct Marker : Component {};
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child", root->GetTransform());
  auto& marker = child->AddComponent<Marker>();
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), &marker);
  // The search begins at the object itself, so it finds Child's own Transform and not Root's.
  EXPECT_EQ(child->GetComponentInParent<Transform>(), child->GetTransform());
  child->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
  // The argument true includes inactive objects.
  EXPECT_EQ(root->GetComponentInChildren<Marker>(true), &marker);
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 1u);
  EXPECT_EQ(marker.GetComponent<Marker>(), &marker);
}

// Lookups of a final class compare the exact type; of any other class they still find
// subclasses. Either way the first match in component order wins.
TEST_F(ActivationTest, ComponentLookupsFindExactTypesAndSubclassesInOrder) {
  struct Base : Component {};
  struct Derived : Base {};
  struct Leaf final : Base {};
  struct Other final : Component {};
  GameObject* go = GameObject::Create("Mixed");
  auto& derived = go->AddComponent<Derived>();
  auto& leaf = go->AddComponent<Leaf>();
  // Added after the two subclasses, so a lookup for Base that insisted on the exact type would
  // return this one instead of derived.
  auto& base = go->AddComponent<Base>();
  auto& secondLeaf = go->AddComponent<Leaf>();
  EXPECT_EQ(go->GetComponent<Base>(), &derived);
  EXPECT_EQ(go->GetComponent<Derived>(), &derived);
  EXPECT_EQ(go->GetComponent<Leaf>(), &leaf);
  // A const-qualified type must find the same component.
  EXPECT_EQ(go->GetComponent<const Leaf>(), &leaf);
  EXPECT_EQ(go->GetComponent<Other>(), nullptr);
  std::vector<Leaf*> leaves;
  go->GetComponents<Leaf>(leaves);
  EXPECT_EQ(leaves, (std::vector<Leaf*>{&leaf, &secondLeaf}));
  std::vector<Base*> bases;
  go->GetComponents<Base>(bases);
  EXPECT_EQ(bases, (std::vector<Base*>{&derived, &leaf, &base, &secondLeaf}));
  EXPECT_EQ(FindFirstObjectOfType<Leaf>(), &leaf);
  EXPECT_EQ(FindObjectsOfType<Other>().size(), 0u);
}

TEST_F(ActivationTest, TagsNamesAndLayers) {
  GameObject* go = GameObject::Create("Ball");
  EXPECT_EQ(go->Tag(), "Untagged");
  go->SetTag("Wall");
  go->SetLayer(8);
  go->SetName("Ball(1)");
  EXPECT_TRUE(go->CompareTag("Wall"));
  EXPECT_FALSE(go->CompareTag("wall"));
  EXPECT_EQ(go->Layer(), 8);
  EXPECT_EQ(GameObject::Find("Ball(1)"), go);
  go->SetActive(false);
  // The name still matches; the object is passed over because it is inactive.
  EXPECT_EQ(GameObject::Find("Ball(1)"), nullptr);
}

}  // namespace
