/*
 * Checks that the component helpers act on the game object owning the component, and that they
 * report its own active flag.
 */
#include <gtest/gtest.h>

#include "common/ComponentExtensions.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

TEST(ComponentExtensionsTest, SetActiveSwitchesTheObjectAndGetActiveSelfIgnoresParents) {
  Engine engine;
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child", parent->GetTransform());
  Component& component = child->AddComponent<Component>();
  ComponentExtensions::SetActive(component, false);
  EXPECT_FALSE(child->ActiveSelf());
  EXPECT_FALSE(ComponentExtensions::GetActiveSelf(component));
  ComponentExtensions::SetActive(component, true);
  // The child's own flag stays true under an inactive parent, so the two queries below must
  // disagree.
  parent->SetActive(false);
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(ComponentExtensions::GetActiveSelf(component));
}

}  // namespace
