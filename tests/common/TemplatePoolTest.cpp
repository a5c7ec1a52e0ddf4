/*
 * Checks TemplatePool, which gets a template from a builder function, copies it on Rent and hands
 * a returned copy out again. Marker counts its Awake calls, and MarkerPool just inherits the
 * constructors. One test covers placement and reuse, the other a template that lacks the wanted
 * component.
 */
#include <gtest/gtest.h>

#include "common/TemplatePool.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Marker : public Component {
 public:
  int awakeCalls = 0;
  void Awake() override { ++awakeCalls; }
};

class MarkerPool : public TemplatePool<Marker> {
 public:
  using TemplatePool<Marker>::TemplatePool;
};

GameObject* BuildMarker(Transform* parent) {
  GameObject* root = GameObject::Create("Marker", parent);
  root->GetTransform()->SetLocalPosition({1.0f, 2.0f, 0.0f});
  root->GetTransform()->SetLocalScale({0.5f, 0.5f, 1.0f});
  root->AddComponent<Marker>();
  return root;
}

TEST(TemplatePoolTest, CopiesGoUnderTheParentKeepingTheTemplatesWorldPlacement) {
  Engine engine;
  GameObject* holder = GameObject::Create("Holder");
  holder->GetTransform()->SetLocalPosition({10.0f, -4.0f, 0.0f});
  holder->GetTransform()->SetLocalScale({2.0f, 2.0f, 1.0f});
  MarkerPool pool(&BuildMarker, holder->GetTransform());
  Marker* marker = pool.Rent();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->GetTransform()->Parent(), holder->GetTransform());
  // Under a holder at (10, -4) scaled by 2, keeping the world values 1, 2 and 0.5 takes local
  // values of -4.5, 3 and 0.25. Local values left as built would come out as 12, 0 and 1.
  const Vector3 position = marker->GetTransform()->Position();
  EXPECT_FLOAT_EQ(position.x, 1.0f);
  EXPECT_FLOAT_EQ(position.y, 2.0f);
  EXPECT_FLOAT_EQ(marker->GetTransform()->LossyScale().x, 0.5f);
  EXPECT_EQ(marker->awakeCalls, 1);  // built through Instantiate: the creation step ran
  pool.Return(marker);
  EXPECT_EQ(pool.Rent(), marker);
}

TEST(TemplatePoolTest, TemplateWithoutTheComponentIsLoggedAndYieldsNothing) {
  Engine engine;
  LogCapture capture;
  GameObject* holder = GameObject::Create("Holder");
  MarkerPool pool([](Transform* parent) { return GameObject::Create("Empty", parent); }, holder->GetTransform());
  EXPECT_EQ(pool.Rent(), nullptr);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Marker"));
  // A frame passes before the count, so that objects destroyed by the failed Rent are gone from
  // the holder.
  engine.Step(kFrame);
  EXPECT_EQ(holder->GetTransform()->ChildCount(), 0);
}

}  // namespace
