/*
 * Checks affine transforms and rectangles against results worked out by hand. The transform tests
 * settle the order of composition, the direction of rotation with y pointing down, inversion, and
 * the mapping of rectangles and sizes. Operations that return a rectangle run as rows of one
 * table, where an expected null rectangle switches the check from near-equality to a null test.
 * Containment, edges, emptiness and overlap get exact checks of their own. The tests share no
 * state, so their order doesn't matter.
 */
#include "Platform/Graphics/Geometry.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>

namespace gfx {
namespace geometry_test {
namespace {

TEST(AffineTransformTest, ConcatAppliesReceiverFirst) {
  // Factors and offsets differ per axis, so mixed-up axes fail here as well as a swapped order.
  auto scale = AffineTransform::makeScale(2, 3);
  auto move = AffineTransform::makeTranslation(10, 20);
  // Scale then translate: (1,1) -> (2,3) -> (12,23).
  EXPECT_TRUE(scale.concat(move).apply(Point(1, 1)).nearlyEquals(Point(12, 23)));
  // Translate then scale: (1,1) -> (11,21) -> (22,63).
  EXPECT_TRUE(move.concat(scale).apply(Point(1, 1)).nearlyEquals(Point(22, 63)));
  // The builder methods prepend: t.translate(...) moves before t acts.
  EXPECT_TRUE(scale.translate(10, 20).nearlyEquals(move.concat(scale)));
}

TEST(AffineTransformTest, RotationAboutZTurnsClockwiseOnScreen) {
  // y points down, so +pi/2 takes the x axis onto the y axis.
  auto quarter = AffineTransform::makeRotation(M_PI / 2);
  // Compared nearly, as the cosine of M_PI / 2 is not exactly zero in floating point.
  EXPECT_TRUE(quarter.apply(Point(1, 0)).nearlyEquals(Point(0, 1)));
  EXPECT_TRUE(quarter.apply(Point(0, 1)).nearlyEquals(Point(-1, 0)));
  auto half = AffineTransform::makeRotation(M_PI);
  EXPECT_TRUE(half.apply(Point(3, 4)).nearlyEquals(Point(-3, -4)));
  // A negative angle turns the other way: the x axis goes to (cos 45°, -sin 45°), which is up the
  // screen.
  auto eighth = AffineTransform::makeRotation(-M_PI / 4);
  EXPECT_TRUE(eighth.apply(Point(1, 0)).nearlyEquals(Point(M_SQRT1_2, -M_SQRT1_2)));
}

TEST(AffineTransformTest, InverseUndoesAndSingularStaysUnchanged) {
  // The determinant is 1 · (2 · 0.5) = 1, so an inverse exists. The uneven scale matters: with
  // rotation alone, a mere transpose of the linear part would pass as its inverse.
  auto t = AffineTransform::makeRotation(0.7).concat(AffineTransform::makeScale(2, 0.5))
               .concat(AffineTransform::makeTranslation(0, 60));
  ASSERT_TRUE(t.isInvertible());
  EXPECT_TRUE(t.concat(t.inverted()).nearlyEquals(AffineTransform::identity()));
  Point p(13, -7);
  EXPECT_TRUE(t.inverted().apply(t.apply(p)).nearlyEquals(p, 1e-9));

  auto singular = AffineTransform::makeScale(0, 2);
  EXPECT_FALSE(singular.isInvertible());
  // A zero x factor makes the determinant 0. inverted() then hands back the transform itself, so a
  // caller that needs a real inverse has to ask isInvertible() first.
  EXPECT_EQ(singular.inverted(), singular);
  EXPECT_TRUE(AffineTransform().isIdentity());
  EXPECT_FALSE(AffineTransform::makeScale(0.01, 0.01).isIdentity());
}

TEST(AffineTransformTest, RectMapsToBoundingBoxAndSizesIgnoreTranslation) {
  // The quarter turn sends (x, y) to (-y, x), so the box spans -10 to 0 by 0 to 20, and the move
  // puts it at 90 to 100.
  auto t = AffineTransform::makeRotation(M_PI / 2).concat(AffineTransform::makeTranslation(100, 0));
  EXPECT_TRUE(t.apply(Rect(0, 0, 20, 10)).nearlyEquals(Rect(90, 0, 10, 20)));
  // If the translation counted for sizes, it would add 80 · 3 = 240 to the height.
  auto s = AffineTransform::makeTranslation(0, 80).concat(AffineTransform::makeScale(3, 3));
  EXPECT_TRUE(s.apply(Size(2, 4)).nearlyEquals(Size(6, 12)));
}

struct RectCase {
  const char* name;
  Rect actual;
  Rect expected;
};

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique, so
// row names must still differ once other characters are replaced. The cast keeps a negative char
// out of isalnum, where it is undefined.
std::string caseName(const ::testing::TestParamInfo<RectCase>& param) {
  std::string n = param.param.name;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
}

class RectOpsTest : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectOpsTest, Matches) {
  const RectCase& c = GetParam();
  // Null is a state apart from zero area: rectangles that merely touch expect Rect(10, 0, 0, 5),
  // while disjoint ones expect null.
  if (c.expected.isNull()) {
    EXPECT_TRUE(c.actual.isNull()) << c.name;
  } else {
    EXPECT_TRUE(rectsNearlyEqual(c.actual, c.expected))
        << c.name << ": " << c.actual.x() << "," << c.actual.y() << " " << c.actual.size.width
        << "x" << c.actual.size.height;
  }
}

// Insetting a width of 10 by 6 on both sides would leave -2, hence null. For integral, the edges
// 0.5 and 10.6 go to 0 and 11, and 1.2 and 4.5 go to 1 and 5, giving a height of 4.
INSTANTIATE_TEST_SUITE_P(
    Table, RectOpsTest,
    ::testing::Values(
        RectCase{"inset", Rect(0, 0, 100, 50).insetBy(10, 5), Rect(10, 5, 80, 40)},
        RectCase{"inset too far is null", Rect(0, 0, 10, 10).insetBy(6, 0), Rect::null()},
        RectCase{"negative inset grows", Rect(10, 10, 10, 10).insetBy(-2, -2), Rect(8, 8, 14, 14)},
        RectCase{"edge insets", Rect(0, 0, 100, 100).insetBy(EdgeInsets(1, 2, 3, 4)),
                 Rect(2, 1, 94, 96)},
        RectCase{"offset", Rect(1, 2, 3, 4).offsetBy(10, -2), Rect(11, 0, 3, 4)},
        RectCase{"negative size standardized", Rect(10, 10, -4, -6).standardized(),
                 Rect(6, 4, 4, 6)},
        RectCase{"union", Rect(0, 0, 10, 10).unionWith(Rect(20, 5, 5, 20)), Rect(0, 0, 25, 25)},
        RectCase{"union with null", Rect::null().unionWith(Rect(1, 1, 2, 2)), Rect(1, 1, 2, 2)},
        RectCase{"intersection", Rect(0, 0, 10, 10).intersection(Rect(5, 5, 10, 10)),
                 Rect(5, 5, 5, 5)},
        RectCase{"disjoint is null", Rect(0, 0, 10, 10).intersection(Rect(20, 0, 5, 5)),
                 Rect::null()},
        RectCase{"touching is zero-area", Rect(0, 0, 10, 10).intersection(Rect(10, 0, 5, 5)),
                 Rect(10, 0, 0, 5)},
        RectCase{"integral floors min, ceils max", Rect(0.5, 1.2, 10.1, 3.3).integral(),
                 Rect(0, 1, 11, 4)},
        RectCase{"bar title frame", Rect(74, 8, 167.5, 34), Rect(74, 8, 167.5, 34)}),
    caseName);

TEST(RectTest, ContainsIsHalfOpenAndAccessorsFollowStandardForm) {
  Rect r(10, 20, 30, 40);
  EXPECT_TRUE(r.contains(Point(10, 20)));
  EXPECT_FALSE(r.contains(Point(40, 20)));
  EXPECT_FALSE(r.contains(Point(10, 60)));
  // A rectangle contains itself: its far edges may coincide with the outer ones, though a point on
  // those edges is outside.
  EXPECT_TRUE(r.contains(Rect(10, 20, 30, 40)));
  EXPECT_FALSE(r.contains(Rect(9, 20, 5, 5)));
  EXPECT_FALSE(Rect::null().contains(Point(0, 0)));
  EXPECT_EQ(r.midX(), 25);
  EXPECT_EQ(r.maxY(), 60);
  // Covers the same area as r, from 40 - 30 = 10 to 40 across, so minX is not simply the origin.
  Rect flipped(40, 60, -30, -40);
  EXPECT_EQ(flipped.minX(), 10);
  EXPECT_EQ(flipped.maxY(), 60);
  EXPECT_TRUE(Rect(5, 5, 0, 10).isEmpty());
  EXPECT_FALSE(Rect(5, 5, 1, 1).isEmpty());
  EXPECT_TRUE(Rect::null().isEmpty());
  // Sharing only the edge at x = 40 is no overlap; starting at (39, 59) leaves one unit in common
  // each way.
  EXPECT_FALSE(r.intersects(Rect(40, 20, 5, 5)));
  EXPECT_TRUE(r.intersects(Rect(39, 59, 5, 5)));
}

}  // namespace
}  // namespace geometry_test
}  // namespace gfx
