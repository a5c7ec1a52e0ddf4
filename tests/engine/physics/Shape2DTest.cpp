/*
 * Checks two things about Shape2D: whether pairs of circles and boxes overlap, and what
 * axis-aligned bounds a single shape reports. The overlap half is table driven. Each row of kCases
 * becomes one run of the parameterized test, which asks the question in both argument orders. The
 * bounds half is a plain test with hand-computed corners.
 */
#include "engine/physics/Shape2D.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct OverlapCase {
  const char* name;
  Shape2D a;
  Shape2D b;
  // Contact without penetration counts as true: two circles of radius 0.5 whose centres are 1.0
  // apart are expected to overlap.
  bool overlap;
};

class Shape2DOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(Shape2DOverlap, MatchesExpectationBothWays) {
  const OverlapCase& c = GetParam();
  EXPECT_EQ(Shape2D::Overlap(c.a, c.b), c.overlap) << c.name;
  // A circle and box pair must give the same answer whichever comes first, so each mixed row needs
  // to be listed only once.
  EXPECT_EQ(Shape2D::Overlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
}

// Values are powers of two so "touching" is exact in float.
const OverlapCase kCases[] = {
    {"circles apart", Shape2D::Circle({0, 0}, 0.5f), Shape2D::Circle({1.5f, 0}, 0.5f), false},
    {"circles overlapping", Shape2D::Circle({0, 0}, 0.5f), Shape2D::Circle({0.75f, 0}, 0.5f), true},
    {"circles touching", Shape2D::Circle({0, 0}, 0.5f), Shape2D::Circle({1.0f, 0}, 0.5f), true},
    {"circle inside circle", Shape2D::Circle({0, 0}, 2.0f), Shape2D::Circle({0.25f, 0}, 0.25f), true},
    {"circles diagonal apart", Shape2D::Circle({0, 0}, 0.5f), Shape2D::Circle({0.75f, 0.75f}, 0.5f), false},
    {"circle on box face", Shape2D::Circle({1.25f, 0}, 0.5f), Shape2D::Box({0, 0}, {2, 2}), true},
    {"circle touching box face", Shape2D::Circle({1.5f, 0}, 0.5f), Shape2D::Box({0, 0}, {2, 2}), true},
    {"circle off box face", Shape2D::Circle({1.625f, 0}, 0.5f), Shape2D::Box({0, 0}, {2, 2}), false},
    {"circle inside box", Shape2D::Circle({0.25f, 0.25f}, 0.125f), Shape2D::Box({0, 0}, {2, 2}), true},
    {"circle touching box top", Shape2D::Circle({0, 1.5f}, 0.5f), Shape2D::Box({0, 0}, {2, 2}), true},
    // Near a corner the bounding boxes overlap but the circle misses the corner.
    {"circle near corner misses", Shape2D::Circle({1.375f, 1.375f}, 0.5f), Shape2D::Box({0, 0}, {2, 2}), false},
    {"circle over corner", Shape2D::Circle({1.25f, 1.25f}, 0.5f), Shape2D::Box({0, 0}, {2, 2}), true},
    // Distance to the corner (1,1) is exactly 0.5 along x: the corner point is on the circle.
    {"circle touching corner", Shape2D::Circle({1.5f, 1.0f}, 0.5f), Shape2D::Box({0, 0}, {2, 2}), true},
    {"circle vs offset box", Shape2D::Circle({5.25f, -3.0f}, 0.5f), Shape2D::Box({5, -3}, {0.5f, 4}), true},
    {"boxes apart", Shape2D::Box({0, 0}, {1, 1}), Shape2D::Box({2, 0}, {1, 1}), false},
    {"boxes overlapping", Shape2D::Box({0, 0}, {1, 1}), Shape2D::Box({0.5f, 0.5f}, {1, 1}), true},
    {"boxes touching edges", Shape2D::Box({0, 0}, {1, 1}), Shape2D::Box({1, 0}, {1, 1}), true},
    {"boxes touching corners", Shape2D::Box({0, 0}, {1, 1}), Shape2D::Box({1, 1}, {1, 1}), true},
    {"boxes apart in y only", Shape2D::Box({0, 0}, {1, 1}), Shape2D::Box({0, 1.25f}, {1, 1}), false},
    {"negative size taken by magnitude", Shape2D::Box({0, 0}, {-2, -2}), Shape2D::Circle({1.25f, 0}, 0.5f), true},
};

// ByName supplies the suffix of each generated test name. GoogleTest needs those suffixes to be
// unique within the suite, so give a new row a distinct name.
INSTANTIATE_TEST_SUITE_P(Cases, Shape2DOverlap, ::testing::ValuesIn(kCases), testing_support::ByName());

TEST(Shape2D, BoundsOfCircleAndBox) {
  const Bounds c = Shape2D::Circle({1, 2}, 0.25f).Bounds();
  EXPECT_EQ(c.Min(), Vector2(0.75f, 1.75f));
  EXPECT_EQ(c.Max(), Vector2(1.25f, 2.25f));
  // The second argument is the full size, not the half extent: centre (1, 2) with size (3, 4)
  // reaches 1.5 and 2 each way, giving (-0.5, 0) to (2.5, 4).
  const Bounds b = Shape2D::Box({1, 2}, {3, 4}).Bounds();
  EXPECT_EQ(b.Min(), Vector2(-0.5f, 0.0f));
  EXPECT_EQ(b.Max(), Vector2(2.5f, 4.0f));
}

}  // namespace
}  // namespace engine
