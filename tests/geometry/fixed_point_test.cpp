/*
 * Checks 16-bit-fraction multiplication and the matrix stack built on it, mostly against exact
 * integers, because the rounding itself is part of the expected behavior. Matrix entries carry
 * eight more fraction bits than points, so 1.0 is 16777216 in a matrix and 65536 in a point.
 * Loading, turning and transforming act on the current matrix of one global stack, which the
 * fixture creates before each matrix test and destroys afterwards. Only the test of composed turns
 * allows a tolerance, since it compares with floating-point trigonometry.
 */
#include "geometry/fixed_point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace arkenta {
namespace {

class MatrixTest : public ::testing::Test {
 protected:
  void SetUp() override {
    create_matrix_stack();
    load_identity();
  }
  // A failed assertion can leave pushed matrices behind, so the stack is unwound to its bottom
  // entry, the one with nothing below it, before it is destroyed.
  void TearDown() override {
    while (matrix_stack->below != nullptr) pop_matrix();
    destroy_matrix_stack();
  }
};

TEST(FixedMul, RoundsTowardZeroAndNegativeResultsOneUnitUp) {
  struct Case {
    int32_t a, b, expected;
  };
  // The product is shifted down 16 bits with flooring, cut to 32 bits, then raised by one if
  // negative. For 3 x -1, -3 floors to -1 and becomes 0. For the largest value squared, the
  // shifted product 2^46 - 2^16 wraps to -65536 and becomes -65535, so the sign is tested after
  // the wrap.
  const Case cases[] = {
      {65536, 65536, 65536},             // 1.0 x 1.0
      {-65536, 65536, -65535},           // -1.0 x 1.0 = -1.0 + 2^-16
      {98304, -32768, -49151},           // 1.5 x -0.5 = -0.75 + 2^-16
      {32768, 32768, 16384},             // 0.5 x 0.5 exactly
      {3, -1, 0},                        // a tiny negative product
      {-3, -1, 0},                       // a tiny positive product
      {16777216, 65536, 16777216},       // matrix 1.0 x Fixed 1.0
      {-16777216, -65536, 16777216},     // two negatives make a positive
      {0x7FFFFFFF, 0x7FFFFFFF, -65535},  // bits above 47 dropped, then wrapped
      {-98304, 65537, -98305},           // -1.5 x (1 + 2^-16), not exact
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fixed_mul(c.a, c.b), c.expected) << c.a << " x " << c.b;
  }
}

TEST_F(MatrixTest, IdentityReturnsThePointUnchanged) {
  // Small negatives show whether the raise leaks into the result: -1 times matrix 1.0 gives -255,
  // not -256, and dropping the eight extra bits must floor that to -1, not cut it to 0.
  const Fixed points[][3] = {{-1, -2, -255},
                             {65536, -65536, 7},
                             {0, 0, 0},
                             {11 * 65536, -11 * 65536 + 3, 123456}};
  for (const auto& p : points) {
    Fixed out[4];
    transform_point(p[0], p[1], p[2], FIXED_ONE, out);
    EXPECT_EQ(out[0], p[0]);
    EXPECT_EQ(out[1], p[1]);
    EXPECT_EQ(out[2], p[2]);
    EXPECT_EQ(out[3], FIXED_ONE);
  }
}

TEST_F(MatrixTest, NinetyDegreesAboutEachAxis) {
  rotate_about_axis(90, 3);
  const Matrix4& m = current_matrix();
  const int32_t row0[4] = {0, 65535 * 256, 0, 0};
  // An exact negative: fixed_mul(MATRIX_ONE, -65535) would give -16776959, one unit higher, so the
  // sine product has to be subtracted rather than formed with a negated sine.
  const int32_t row1[4] = {-65535 * 256, 0, 0, 0};
  const int32_t row2[4] = {0, 0, MATRIX_ONE, 0};
  const int32_t row3[4] = {0, 0, 0, MATRIX_ONE};
  EXPECT_EQ(0, std::memcmp(m.m[0], row0, sizeof row0));
  EXPECT_EQ(0, std::memcmp(m.m[1], row1, sizeof row1));
  EXPECT_EQ(0, std::memcmp(m.m[2], row2, sizeof row2));
  EXPECT_EQ(0, std::memcmp(m.m[3], row3, sizeof row3));

  struct Case {
    int16_t axis;
    Fixed in[3];
    Fixed out[3];
  };
  // Axes 1, 2 and 3 are x, y and z; a positive turn takes x to y, y to z and z to x. The results
  // stop at 65535 because the sine of 90 degrees is held one unit below 1.0.
  const Case cases[] = {
      {3, {FIXED_ONE, 0, 0}, {0, 65535, 0}},
      {1, {0, FIXED_ONE, 0}, {0, 0, 65535}},
      {2, {0, 0, FIXED_ONE}, {65535, 0, 0}},
  };
  for (const Case& c : cases) {
    load_identity();
    rotate_about_axis(90, c.axis);
    Fixed out[4];
    transform_point(c.in[0], c.in[1], c.in[2], FIXED_ONE, out);
    EXPECT_EQ(out[0], c.out[0]) << "axis " << c.axis;
    EXPECT_EQ(out[1], c.out[1]) << "axis " << c.axis;
    EXPECT_EQ(out[2], c.out[2]) << "axis " << c.axis;
    EXPECT_EQ(out[3], FIXED_ONE);
  }
}

TEST_F(MatrixTest, CosineAndSineAreTruncatedAfterSinglePrecisionSteps) {
  // From the identity, row 0 of a turn about z holds c and s times 256.
  struct Case {
    double angle;
    int32_t c, s;
  };
  // Fractions are cut toward zero: the sine of -10 degrees is about -11380.2 units and becomes
  // -11380, where flooring would give -11381.
  const Case cases[] = {{45, 46340, 46340},
                        {90, 0, 65535},
                        {0, 65536, 0},
                        {-10, 64540, -11380},
                        {4, 65376, 4571}};
  for (const Case& k : cases) {
    load_identity();
    rotate_about_axis(k.angle, 3);
    EXPECT_EQ(current_matrix().m[0][0], fixed_mul(MATRIX_ONE, k.c)) << k.angle;
    EXPECT_EQ(current_matrix().m[0][1], fixed_mul(MATRIX_ONE, k.s)) << k.angle;
  }
}

TEST_F(MatrixTest, ZeroDegreesRaisesOnlyNegativeEntriesOfTheTurnedRows) {
  Matrix4& m = current_matrix();
  const int32_t values[4][4] = {{-5, 7, -MATRIX_ONE, 0},
                                {-1, 2, -3, 4},
                                {100, -100, MATRIX_ONE, -7},
                                {-9, 9, -9, 9}};
  std::memcpy(m.m, values, sizeof values);
  rotate_about_axis(0, 1);  // turns rows 1 and 2
  // A zero turn still multiplies by a cosine of 1.0, so in rows 1 and 2 -3 becomes -2 and -1
  // becomes 0, while the same kind of negatives in rows 0 and 3 stay.
  const int32_t expected[4][4] = {{-5, 7, -MATRIX_ONE, 0},
                                  {0, 2, -2, 4},
                                  {100, -99, MATRIX_ONE, -6},
                                  {-9, 9, -9, 9}};
  EXPECT_EQ(0, std::memcmp(m.m, expected, sizeof expected));
}

TEST_F(MatrixTest, RotationsComposeAsTurnsInTheObjectFrame) {
  // Both rows of a turn must come from the matrix before the call; a
  // sequential update would shear the result far beyond rounding.
  rotate_about_axis(30, 3);
  rotate_about_axis(-10, 1);
  rotate_about_axis(25, 2);
  const double r = 3.14159 / 180;
  // M = Ry(25) Rx(-10) Rz(30) for row vectors: the point is turned about y
  // first, then about x, then about z.
  double p[3] = {1.0, 2.0, -0.5};
  auto turn = [&](double deg, int a, int b) {
    const double c = std::cos(deg * r), s = std::sin(deg * r);
    const double u = p[a], v = p[b];
    p[a] = c * u - s * v;
    p[b] = s * u + c * v;
  };
  Fixed out[4];
  transform_point(65536, 2 * 65536, -32768, FIXED_ONE, out);
  // The last rotation called is applied to the point first, so the reference turns run in reverse
  // order of the calls above.
  turn(25, 2, 0);
  turn(-10, 1, 2);
  turn(30, 0, 1);
  for (int i = 0; i < 3; ++i) {
    // The tolerance is about 13 units of 1/65536, room for accumulated rounding but not for a
    // wrong order or sign.
    EXPECT_NEAR(out[i] / 65536.0, p[i], 2e-4) << "coordinate " << i;
  }
}

TEST_F(MatrixTest, PopRestoresThePushedMatrixBitForBit) {
  rotate_about_axis(-10, 1);
  rotate_about_axis(10, 2);
  // A copy, not a reference, so later turns cannot alter what is compared.
  Matrix4 saved = current_matrix();
  MatrixStack* bottom = matrix_stack;

  push_matrix();
  EXPECT_NE(matrix_stack, bottom);
  EXPECT_EQ(0, std::memcmp(&current_matrix(), &saved, sizeof saved));
  load_identity();
  for (int i = 0; i < 50; ++i) rotate_about_axis(4, 2);
  pop_matrix();
  EXPECT_EQ(matrix_stack, bottom);
  EXPECT_EQ(0, std::memcmp(&current_matrix(), &saved, sizeof saved));

  // At the bottom a pop changes nothing.
  pop_matrix();
  EXPECT_EQ(matrix_stack, bottom);
  EXPECT_EQ(matrix_stack->below, nullptr);
  EXPECT_EQ(0, std::memcmp(&current_matrix(), &saved, sizeof saved));
}

}  // namespace
}  // namespace arkenta
