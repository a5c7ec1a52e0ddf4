/*
 * Checks how SyncAnimator groups animators by a string key and starts a state on a whole group at
 * one shared phase. A member is an object with an Animator and a SyncAnimatorElement that holds
 * the key. AddElementList collects members into a stored list, from the scene or from below a
 * transform, and Play hands the phase of the first usable animator to the other usable ones.
 * Members that are disabled, deactivated or destroyed after registration stay in that list and are
 * passed over when Play runs.
 */
#include "ui/SyncAnimator.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/core/GameObject.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "ui/SyncAnimatorElement.h"

namespace {

class SyncAnimatorTest : public ::testing::Test {
 protected:
  // The platform is a member, so it is already constructed when this creates the first object.
  void SetUp() override { _sync = &engine::GameObject::Create("SyncAnimator")->AddComponent<SyncAnimator>(); }

  // The two states last 1 and 2 seconds, so a shared normalized phase is not the same as a shared
  // time. The tests rely on Idle, which is added first, being the state a new animator is in.
  engine::Animator* AddMember(const std::string& name, const std::string& key, engine::Transform* parent = nullptr) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    auto& animator = object->AddComponent<engine::Animator>();
    animator.AddState("Idle", engine::AnimationClip(1.0f, true));
    animator.AddState("Blink", engine::AnimationClip(2.0f, true));
    object->AddComponent<SyncAnimatorElement>().Configure({key});
    return &animator;
  }
  static float Phase(const engine::Animator* animator) {
    return animator->GetCurrentAnimatorStateInfo(0).NormalizedTime();
  }

  engine::HeadlessPlatform _platform;
  SyncAnimator* _sync = nullptr;
};

TEST_F(SyncAnimatorTest, ElementsGiveTheirKeyAndTheirAnimator) {
  engine::Animator* animator = AddMember("A", "lamps");
  const auto* element = animator->GetGameObject()->GetComponent<SyncAnimatorElement>();
  EXPECT_EQ(element->GetKey(), "lamps");
  EXPECT_EQ(element->GetAnimator(), animator);
}

TEST_F(SyncAnimatorTest, AGroupIsTheActiveElementsWithExactlyThatKey) {
  engine::Animator* a = AddMember("A", "lamps");
  AddMember("B", "Lamps");
  engine::Animator* c = AddMember("C", "lamps");
  AddMember("D", "lamps")->GetGameObject()->SetActive(false);
  _sync->AddElementList("lamps");
  // B is left out because keys are compared with case, D because this form of the search skips
  // inactive objects. The expected order is the order of creation.
  EXPECT_EQ(_sync->GetAnimators("lamps"), (std::vector<engine::Animator*>{a, c}));
}

TEST_F(SyncAnimatorTest, AGroupUnderATransformIncludesInactiveElements) {
  engine::GameObject* root = engine::GameObject::Create("Root");
  AddMember("Outside", "lamps");
  engine::Animator* a = AddMember("A", "lamps", root->GetTransform());
  // Placed below a and not directly below the root, so the search has to go deeper than the root's
  // children.
  engine::Animator* b = AddMember("B", "lamps", a->GetTransform());
  b->GetGameObject()->SetActive(false);
  _sync->AddElementList("lamps", *root->GetTransform());
  EXPECT_EQ(_sync->GetAnimators("lamps"), (std::vector<engine::Animator*>{a, b}));
}

TEST_F(SyncAnimatorTest, RegisteringAKeyAgainKeepsOnlyTheSecondList) {
  engine::GameObject* first = engine::GameObject::Create("First");
  engine::GameObject* second = engine::GameObject::Create("Second");
  AddMember("A", "lamps", first->GetTransform());
  engine::Animator* b = AddMember("B", "lamps", second->GetTransform());
  _sync->AddElementList("lamps", *first->GetTransform());
  _sync->AddElementList("lamps", *second->GetTransform());
  // The second call replaces the list; appending would have left A in front of b.
  EXPECT_EQ(_sync->GetAnimators("lamps"), (std::vector<engine::Animator*>{b}));
}

TEST_F(SyncAnimatorTest, PlayStartsEveryUsableAnimatorAtThePhaseOfTheFirst) {
  engine::Animator* a = AddMember("A", "lamps");
  engine::Animator* b = AddMember("B", "lamps");
  engine::Animator* c = AddMember("C", "lamps");
  _sync->AddElementList("lamps");
  _platform.RunFrames(15);  // a quarter of a second into "Idle"
  // Moves b away from a's phase, so that equal phases after Play can only come from the
  // synchronisation.
  b->Play("Idle", 0, 0.1f);
  c->SetEnabled(false);
  // Has to be read before Play, which restarts a itself in another state.
  const float phase = Phase(a);
  ASSERT_NEAR(phase, 0.25f, 1e-3f);

  _sync->Play("lamps", "Blink", 0);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Blink"));
  EXPECT_TRUE(b->GetCurrentAnimatorStateInfo(0).IsName("Blink"));
  // A phase of 0.25 carried over from Idle puts both animators 0.5 s into the two-second Blink.
  EXPECT_FLOAT_EQ(Phase(a), phase);
  EXPECT_FLOAT_EQ(Phase(b), phase);
  EXPECT_TRUE(c->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "a disabled animator is passed over";
}

TEST_F(SyncAnimatorTest, PlayTakesThePhaseFromTheFirstUsableAnimator) {
  engine::Animator* a = AddMember("A", "lamps");
  engine::Animator* b = AddMember("B", "lamps");
  _sync->AddElementList("lamps");
  _platform.RunFrame();
  a->GetGameObject()->SetActive(false);
  // With a inactive, b is the first usable animator, so 0.6 must survive the change of state; a
  // stands only one frame into its clip.
  b->Play("Idle", 0, 0.6f);
  _sync->Play("lamps", "Blink", 0);
  EXPECT_FLOAT_EQ(Phase(b), 0.6f);
  EXPECT_TRUE(b->GetCurrentAnimatorStateInfo(0).IsName("Blink"));
}

TEST_F(SyncAnimatorTest, AGroupWithNothingUsablePlaysNothingAndRaisesNothing) {
  engine::GameObject* root = engine::GameObject::Create("Root");
  engine::Animator* a = AddMember("A", "lamps", root->GetTransform());
  engine::Animator* b = AddMember("B", "lamps", root->GetTransform());
  _sync->AddElementList("lamps", *root->GetTransform());
  // Only the root is switched off. The members keep their own active flags, so being inactive
  // through a parent has to count as unusable too.
  root->SetActive(false);
  EXPECT_NO_THROW(_sync->Play("lamps", "Blink", 0));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_TRUE(b->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(SyncAnimatorTest, DestroyedAnimatorsStayInTheGroupAndArePassedOver) {
  engine::Animator* a = AddMember("A", "lamps");
  engine::Animator* b = AddMember("B", "lamps");
  _sync->AddElementList("lamps");
  engine::Destroy(a->GetGameObject());
  _platform.RunFrame();
  // The destroyed entry reads as null and keeps its slot. Being first in the list, it would also
  // have been the source of the phase, so Play must look past it for that as well.
  EXPECT_EQ(_sync->GetAnimators("lamps"), (std::vector<engine::Animator*>{nullptr, b}));
  EXPECT_NO_THROW(_sync->Play("lamps", "Blink", 0));
  EXPECT_TRUE(b->GetCurrentAnimatorStateInfo(0).IsName("Blink"));
}

TEST_F(SyncAnimatorTest, AnUnknownKeyRaisesOnPlayAndIsIgnoredOnRemove) {
  EXPECT_THROW(_sync->Play("nothing", "Blink", 0), std::out_of_range);
  AddMember("A", "lamps");
  _sync->AddElementList("lamps");
  EXPECT_NO_THROW(_sync->RemoveElementList("nothing"));
  _sync->RemoveElementList("lamps");
  // Removing a group forgets its key. That differs from a registered group with nothing usable in
  // it, where Play does nothing and raises nothing.
  EXPECT_THROW(_sync->Play("lamps", "Blink", 0), std::out_of_range);
}

}  // namespace
