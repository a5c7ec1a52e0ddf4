#include "engine/physics/ContactDetector.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using Keys = std::vector<ContactSet::Key>;
using Proxy = ContactDetector::Proxy;

Proxy Ball(std::uint32_t id, Vector2 at, std::uint32_t layer = 8) {
  return {Shape2D::Circle(at, 0.25f), id, layer, true, false};
}
Proxy Wall(std::uint32_t id, Vector2 at, Vector2 size, bool hasBody = false) {
  return {Shape2D::Box(at, size), id, 0, hasBody, false};
}

TEST(ContactDetector, OnlyPairsWithABodyAreTested) {
  ContactDetector d;
  Keys began;
  const std::vector<Proxy> proxies = {Wall(1, {0, 0}, {2, 2}), Wall(2, {0.5f, 0}, {2, 2}),
                                      Wall(3, {0, 0.5f}, {2, 2}, true)};
  d.Step(proxies, began);
  EXPECT_EQ(began, (Keys{ContactSet::MakeKey(1, 3), ContactSet::MakeKey(2, 3)}));
}

TEST(ContactDetector, LayerMatrixKeepsBallsFromBalls) {
  ContactDetector d;
  d.Matrix().IgnoreLayerCollision(8, 8);
  Keys began;
  const std::vector<Proxy> proxies = {Ball(1, {0, 0}), Ball(2, {0.1f, 0}), Ball(3, {0.2f, 0}, 9),
                                      Wall(4, {0, 0}, {1, 1})};
  d.Step(proxies, began);
  EXPECT_EQ(began, (Keys{ContactSet::MakeKey(1, 3), ContactSet::MakeKey(2, 3), ContactSet::MakeKey(1, 4),
                         ContactSet::MakeKey(2, 4), ContactSet::MakeKey(3, 4)}));
}

TEST(ContactDetector, BoundsOverlapWithoutShapeOverlapIsNoContact) {
  ContactDetector d;
  Keys began;
  const std::vector<Proxy> proxies = {Ball(1, {1.2f, 1.2f}), Wall(2, {0, 0}, {2, 2})};
  d.Step(proxies, began);
  EXPECT_TRUE(began.empty());
}

TEST(ContactDetector, MovingBallBeginsOncePerEntry) {
  ContactDetector d;
  Keys began;
  std::vector<Proxy> proxies = {Wall(1, {0, 0}, {1, 1}), Ball(2, {-2, 0})};
  int begins = 0;
  for (int frame = 0; frame <= 80; ++frame) {
    // Across the wall and back again.
    const float x = frame <= 40 ? -2.0f + 0.1f * static_cast<float>(frame) : 2.0f - 0.1f * static_cast<float>(frame - 40);
    proxies[1] = Ball(2, {x, 0});
    d.Step(proxies, began);
    begins += static_cast<int>(began.size());
  }
  EXPECT_EQ(begins, 2);
}

TEST(ContactDetector, RestartedProxyBeginsAgainInPlace) {
  ContactDetector d;
  Keys began;
  std::vector<Proxy> proxies = {Wall(1, {0, 0}, {1, 1}), Ball(2, {0, 0})};
  d.Step(proxies, began);
  ASSERT_EQ(began.size(), 1u);
  d.Step(proxies, began);
  EXPECT_TRUE(began.empty());
  proxies[1].restarted = true;
  d.Step(proxies, began);
  EXPECT_EQ(began, Keys{ContactSet::MakeKey(1, 2)});
}

}  // namespace
}  // namespace engine
