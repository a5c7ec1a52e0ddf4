#include "engine/physics/ContactDetector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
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
    const float x =
        frame <= 40 ? -2.0f + 0.1f * static_cast<float>(frame) : 2.0f - 0.1f * static_cast<float>(frame - 40);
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

// Brute force over every pair with the same rules, for comparison.
Keys BruteForce(const std::vector<Proxy>& proxies, const CollisionMatrix& m) {
  Keys out;
  for (std::size_t i = 0; i < proxies.size(); ++i) {
    for (std::size_t j = i + 1; j < proxies.size(); ++j) {
      const Proxy& a = proxies[i];
      const Proxy& b = proxies[j];
      if (!a.hasBody && !b.hasBody) continue;
      if (m.GetIgnoreLayerCollision(static_cast<int>(a.layer), static_cast<int>(b.layer))) continue;
      if (Shape2D::Overlap(a.shape, b.shape)) out.push_back(ContactSet::MakeKey(a.id, b.id));
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(ContactDetector, MatchesBruteForceOnAFullField) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> x(-2.68f, 2.68f), y(-4.8f, 4.8f);
  for (const bool ballsTouchBalls : {false, true}) {
    ContactDetector d;
    if (!ballsTouchBalls) d.Matrix().IgnoreLayerCollision(8, 8);
    std::vector<Proxy> proxies;
    std::uint32_t id = 1;
    for (int i = 0; i < 50; ++i) proxies.push_back(Wall(id++, {x(rng), y(rng)}, {0.5f, 0.3f}));
    proxies.push_back(Wall(id++, {-2.8f, 0}, {0.2f, 9.6f}));
    // Two paddles: bodies on layer 0, wider than a grid cell.
    Proxy paddle = Wall(id++, {0, -4}, {2, 0.25f}, true);
    proxies.push_back(paddle);
    paddle = Wall(id++, {0.5f, 4}, {2, 0.25f}, true);
    proxies.push_back(paddle);
    for (int i = 0; i < 300; ++i) proxies.push_back(Ball(id++, {x(rng), y(rng)}));
    // A big ball, larger than the broadphase margin.
    proxies.push_back({Shape2D::Circle({0, 0}, 1.0f), id++, 8, true, false});
    Keys began;
    d.Step(proxies, began);
    EXPECT_EQ(began, BruteForce(proxies, d.Matrix())) << "balls touch balls: " << ballsTouchBalls;
    EXPECT_FALSE(began.empty());
  }
}

}  // namespace
}  // namespace engine
