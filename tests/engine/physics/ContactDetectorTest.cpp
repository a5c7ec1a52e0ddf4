#include "engine/physics/ContactDetector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <vector>

#include "support/ParamName.h"

namespace engine {
namespace {

using Keys = std::vector<ContactSet::Key>;
using Proxy = ContactDetector::Proxy;

// A ball has a body and sits on layer 8 by default, so ignoring the pair 8-8 is enough to keep
// balls from touching each other.
Proxy Ball(std::uint32_t id, Vector2 at, std::uint32_t layer = 8) {
  return {Shape2D::Circle(at, 0.25f), id, layer, true, false};
}
// A wall sits on layer 0 and has no body unless asked for one; with a body it stands for a paddle.
Proxy Wall(std::uint32_t id, Vector2 at, Vector2 size, bool hasBody = false) {
  return {Shape2D::Box(at, size), id, 0, hasBody, false};
}

TEST(ContactDetector, OnlyPairsWithABodyAreTested) {
  ContactDetector d;
  Keys began;
  const std::vector<Proxy> proxies = {Wall(1, {0, 0}, {2, 2}), Wall(2, {0.5f, 0}, {2, 2}),
                                      Wall(3, {0, 0.5f}, {2, 2}, true)};
  d.Step(proxies, began);
  // Walls 1 and 2 overlap too, but neither has a body, so the key (1, 2) must be missing.
  EXPECT_EQ(began, (Keys{ContactSet::MakeKey(1, 3), ContactSet::MakeKey(2, 3)}));
}

TEST(ContactDetector, LayerMatrixKeepsBallsFromBalls) {
  ContactDetector d;
  d.Matrix().IgnoreLayerCollision(8, 8);
  Keys began;
  const std::vector<Proxy> proxies = {Ball(1, {0, 0}), Ball(2, {0.1f, 0}), Ball(3, {0.2f, 0}, 9),
                                      Wall(4, {0, 0}, {1, 1})};
  d.Step(proxies, began);
  // Keys sort by the higher id first, so the pairs of 3 come before those of 4. Balls 1 and 2
  // overlap but share the ignored layer 8; ball 3 is on layer 9 and touches both.
  EXPECT_EQ(began, (Keys{ContactSet::MakeKey(1, 3), ContactSet::MakeKey(2, 3), ContactSet::MakeKey(1, 4),
                         ContactSet::MakeKey(2, 4), ContactSet::MakeKey(3, 4)}));
}

TEST(ContactDetector, BoundsOverlapWithoutShapeOverlapIsNoContact) {
  ContactDetector d;
  Keys began;
  // The ball's bounds start at 0.95 and the wall ends at 1.0, so the boxes overlap. The nearest
  // wall point is the corner (1, 1), about 0.28 from the centre, which is more than the radius
  // 0.25.
  const std::vector<Proxy> proxies = {Ball(1, {1.2f, 1.2f}), Wall(2, {0, 0}, {2, 2})};
  d.Step(proxies, began);
  EXPECT_TRUE(began.empty());
}

TEST(ContactDetector, MovingBallBeginsOncePerEntry) {
  ContactDetector d;
  Keys began;
  std::vector<Proxy> proxies = {Wall(1, {0, 0}, {1, 1}), Ball(2, {-2, 0})};
  int begins = 0;
  // x runs from -2 at frame 0 to 2 at frame 40 and back to -2 at frame 80. The ball enters the
  // wall once each way, and the many frames spent inside add nothing, hence 2.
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
  // Nothing has moved, so without this flag the pair would count as still touching, as it did in
  // the step before. The flag makes it begin anew.
  proxies[1].restarted = true;
  d.Step(proxies, began);
  EXPECT_EQ(began, Keys{ContactSet::MakeKey(1, 2)});
}

// Brute force over every pair with the same rules, for comparison.
Keys BruteForce(const std::vector<Proxy>& proxies, const CollisionMatrix& m) {
  Keys out;
  for (std::size_t i = 0; i < proxies.size(); ++i) {
    // Starting at i + 1 visits each pair once and never pairs a proxy with itself.
    for (std::size_t j = i + 1; j < proxies.size(); ++j) {
      const Proxy& a = proxies[i];
      const Proxy& b = proxies[j];
      if (!a.hasBody && !b.hasBody) continue;
      if (m.GetIgnoreLayerCollision(static_cast<int>(a.layer), static_cast<int>(b.layer))) continue;
      if (Shape2D::Overlap(a.shape, b.shape)) out.push_back(ContactSet::MakeKey(a.id, b.id));
    }
  }
  // The loops find (1, 4) before (2, 3), but keys order by the higher id first. Without the sort,
  // the vector comparisons would fail on order alone.
  std::sort(out.begin(), out.end());
  return out;
}

TEST(ContactDetector, MatchesBruteForceOnAFullField) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> x(-2.68f, 2.68f), y(-4.8f, 4.8f);
  for (const bool ballsTouchBalls : {false, true}) {
    // A new detector for each pass has no earlier contacts, so began holds every touching pair and
    // can be compared with the full brute force result.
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
    // Guards against a scene in which nothing touches, where two empty lists would agree.
    EXPECT_FALSE(began.empty());
  }
}

TEST(ContactDetector, BodiesOnInterleavedLayersMatchBruteForce) {
  // Bodies whose layers do not come in runs, the top layer among them, some layer pairs
  // ignored: every allowed body pair is still found, once.
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> x(-2.0f, 2.0f), y(-2.0f, 2.0f);
  // Repeats every seven bodies, so neighbours in the list mostly differ in layer. Layer 31 uses
  // the top bit of a 32-bit mask.
  const std::uint32_t layers[] = {3, 31, 8, 3, 8, 31, 0};
  for (const int bodies : {40, 200}) {  // direct tests, then the body grid
    ContactDetector d;
    d.Matrix().IgnoreLayerCollision(8, 8);
    d.Matrix().IgnoreLayerCollision(3, 31);
    std::vector<Proxy> proxies;
    std::uint32_t id = 1;
    for (int i = 0; i < bodies; ++i) proxies.push_back(Ball(id++, {x(rng), y(rng)}, layers[i % 7]));
    proxies.push_back(Wall(id++, {0, 0}, {1, 1}));
    Keys began;
    d.Step(proxies, began);
    EXPECT_EQ(began, BruteForce(proxies, d.Matrix())) << bodies << " bodies";
    EXPECT_FALSE(began.empty());
  }
}

TEST(ContactDetector, BallsInACrowdedCellSeeEveryStatic) {
  // More statics in a cell than one quad holds, a ball on them and a paddle across them.
  ContactDetector d;
  std::vector<Proxy> proxies;
  std::uint32_t id = 1;
  // Eleven walls 0.1 wide with centres only 0.01 apart, from 0 to 0.1, so they crowd into the same
  // place.
  for (int i = 0; i < 11; ++i) proxies.push_back(Wall(id++, {0.01f * static_cast<float>(i), 0}, {0.1f, 0.1f}));
  proxies.push_back(Wall(id++, {0, 0}, {2, 0.25f}, true));
  for (int i = 0; i < 3; ++i) proxies.push_back(Ball(id++, {0.05f * static_cast<float>(i), 0.1f}));
  Keys began;
  d.Step(proxies, began);
  EXPECT_EQ(began, BruteForce(proxies, d.Matrix()));
  // 33 ball-wall, 3 ball-paddle, 11 paddle-wall and 3 ball-ball pairs make 50. The walls have no
  // body, so their overlaps with each other do not count.
  EXPECT_EQ(began.size(), 3u * 11u + 3u + 11u + 3u);  // ball-wall, ball-paddle, paddle-wall, ball-ball
}

TEST(ContactDetector, LayerMatrixChangesCountFromTheNextStep) {
  // Statics that stay put keep their grid between steps; a change of the matrix must still
  // reach them, whether it drops their layer, brings it back or touches other layers only.
  struct Change {
    int layerA;
    int layerB;
    bool ignore;
  };
  const Change changes[] = {{0, 8, true}, {0, 8, false}, {3, 8, true}, {0, 8, true}, {3, 8, false}, {0, 8, false}};
  std::mt19937 rng(9);
  std::uniform_real_distribution<float> x(-2.0f, 2.0f), y(-2.0f, 2.0f);
  ContactDetector d;
  d.Matrix().IgnoreLayerCollision(8, 8);
  std::vector<Proxy> proxies;
  std::uint32_t id = 1;
  for (int i = 0; i < 30; ++i) {
    Proxy wall = Wall(id++, {x(rng), y(rng)}, {0.6f, 0.4f});
    wall.layer = i % 2 == 0 ? 0 : 3;
    proxies.push_back(wall);
  }
  for (int i = 0; i < 100; ++i) proxies.push_back({Shape2D::Circle({x(rng), y(rng)}, 0.08f), id++, 8, true, false});
  Keys began;
  d.Step(proxies, began);
  ASSERT_EQ(d.Contacts().Touching(), BruteForce(proxies, d.Matrix()));
  for (const Change& c : changes) {
    d.Matrix().IgnoreLayerCollision(c.layerA, c.layerB, c.ignore);
    d.Step(proxies, began);
    ASSERT_EQ(d.Contacts().Touching(), BruteForce(proxies, d.Matrix()))
        << c.layerA << "/" << c.layerB << (c.ignore ? " ignored" : " restored");
  }
}

// Walls and blocks that move, resize, change layer, come and go while balls cross them:
// whichever way the step keeps its grid, every step's contacts must be the brute force's.
struct ChangingStaticsCase {
  const char* name;
  int balls;
  float moveChance;    //!< per static and step
  float toggleChance;  //!< per static and step: leaves, or comes back
  float relayerChance;
  int changingSteps;  //!< after these the statics rest
  // The balls' radius in a frame; up to half a grid cell they take the one-cell query.
  float (*radius)(int frame, int ball);
};

float BigBalls(int, int) { return 0.25f; }
float SmallBalls(int, int) { return 0.08f; }
// Balls grow in, shrink away and are gone for a while, each on its own phase.
float PulsingBalls(int frame, int ball) {
  // The factor 7 shifts each ball within the 40-frame cycle. In phases 0 to 29 the radius climbs
  // by 0.005 per frame up to 0.145; in phases 30 to 39 it is 0. Ball 5 at frame 0 has phase 35 and
  // so radius 0.
  const int phase = (frame + ball * 7) % 40;
  return phase < 30 ? 0.005f * static_cast<float>(phase) : 0.0f;
}

class ContactDetectorChangingStatics : public ::testing::TestWithParam<ChangingStaticsCase> {};

TEST_P(ContactDetectorChangingStatics, EveryStepMatchesBruteForce) {
  const ChangingStaticsCase& c = GetParam();
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> x(-2.68f, 2.68f), y(-4.8f, 4.8f), step(-0.2f, 0.2f), chance(0.0f, 1.0f);
  ContactDetector d;
  d.Matrix().IgnoreLayerCollision(8, 8);
  // Balls ignore layer 3, so a static that switches from layer 0 to 3 loses its ball contacts
  // without moving, and gets them back on the return.
  d.Matrix().IgnoreLayerCollision(3, 8);
  std::vector<Proxy> statics;
  std::uint32_t id = 1;
  for (int i = 0; i < 40; ++i) statics.push_back(Wall(id++, {x(rng), y(rng)}, {0.5f, 0.3f}));
  // Presence is kept apart from the statics themselves, so one that leaves keeps its id, place and
  // layer for when it comes back.
  std::vector<bool> present(statics.size(), true);
  std::vector<Proxy> balls;
  for (int i = 0; i < c.balls; ++i) balls.push_back(Ball(id++, {x(rng), y(rng)}));
  std::vector<Proxy> proxies;
  Keys began;
  Keys touching;
  for (int frame = 0; frame < 90; ++frame) {
    if (frame < c.changingSteps) {
      for (std::size_t i = 0; i < statics.size(); ++i) {
        Proxy& s = statics[i];
        // A move builds a fresh 0.5 by 0.3 box, so the growth applied below adds up only until the
        // static moves again.
        if (chance(rng) < c.moveChance)
          s.shape = Shape2D::Box(s.shape.center + Vector2{step(rng), step(rng)}, {0.5f, 0.3f});
        if (chance(rng) < c.moveChance) s.shape.extents.y *= 1.1f;
        if (chance(rng) < c.toggleChance) present[i] = !present[i];
        if (chance(rng) < c.relayerChance) s.layer = s.layer == 0 ? 3 : 0;
      }
    }
    proxies.clear();
    for (std::size_t i = 0; i < statics.size(); ++i) {
      if (present[i]) proxies.push_back(statics[i]);
    }
    for (std::size_t i = 0; i < balls.size(); ++i) {
      Proxy& b = balls[i];
      const float r = c.radius(frame, static_cast<int>(i));
      b.shape = Shape2D::Circle(b.shape.center + Vector2{step(rng), step(rng)}, r);
      // A ball with radius 0 is left out of this step, but its centre has already wandered on, so
      // it comes back somewhere else.
      if (r > 0.0f) proxies.push_back(b);
    }
    d.Step(proxies, began);
    const Keys expected = BruteForce(proxies, d.Matrix());
    // The full touching set is compared as well as began: a contact that the detector wrongly kept
    // or dropped shows up here in the very frame it happens.
    ASSERT_EQ(d.Contacts().Touching(), expected) << "frame " << frame;
    Keys expectedBegan;
    // What should begin is what touches now minus what touched in the last step. set_difference
    // needs both ranges sorted, which BruteForce guarantees.
    std::set_difference(expected.begin(), expected.end(), touching.begin(), touching.end(),
                        std::back_inserter(expectedBegan));
    ASSERT_EQ(began, expectedBegan) << "frame " << frame;
    // Must come after the comparison, since the difference above needs the previous step's
    // contacts.
    touching = expected;
  }
}

// The columns are name, ball count, the chances to move, toggle and change layer, the number of
// changing steps, and the radius function. With 5 changing steps the statics rest for the other 85
// frames while the balls keep moving.
const ChangingStaticsCase kChangingStaticsCases[] = {
    {"one bar slides among few balls", 10, 0.03f, 0.0f, 0.0f, 90, BigBalls},
    {"everything moves among many balls", 400, 0.5f, 0.0f, 0.0f, 90, BigBalls},
    {"statics come and go", 60, 0.0f, 0.05f, 0.0f, 90, BigBalls},
    {"layers change", 60, 0.0f, 0.0f, 0.05f, 90, BigBalls},
    {"moved once then rest", 60, 0.05f, 0.02f, 0.0f, 5, BigBalls},
    {"small balls with a bar sliding", 200, 0.03f, 0.0f, 0.0f, 90, SmallBalls},
    {"small balls while statics come and go", 200, 0.03f, 0.05f, 0.05f, 90, SmallBalls},
    {"balls grow in and shrink away", 200, 0.03f, 0.02f, 0.0f, 90, PulsingBalls},
};

INSTANTIATE_TEST_SUITE_P(Cases, ContactDetectorChangingStatics, ::testing::ValuesIn(kChangingStaticsCases),
                         testing_support::ByName());

}  // namespace
}  // namespace engine
