#include <cmath>

#include <gtest/gtest.h>

#include "planets/planets.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(VectorHelpers, SphericalToCartesian) {
  struct Case {
    double r, lon, lat, x, y, z;
  };
  const Case cases[] = {
      {2.0, kPi / 2, 0.0, 0.0, 2.0, 0.0},
      {1.0, 0.0, kPi / 2, 0.0, 0.0, 1.0},
      {1.0, kPi, 0.0, -1.0, 0.0, 0.0},
      {3.0, kPi / 4, kPi / 4, 1.5, 1.5, 3.0 / std::sqrt(2.0)},
  };
  for (const Case& c : cases) {
    double v[3];
    sfp(c.r, c.lon, c.lat, v);
    EXPECT_NEAR(v[0], c.x, 1e-15);
    EXPECT_NEAR(v[1], c.y, 1e-15);
    EXPECT_NEAR(v[2], c.z, 1e-15);
  }
}

TEST(VectorHelpers, ProductsAndLength) {
  const double x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
  double z[3];
  vprod(x, y, z);
  EXPECT_EQ(z[0], 0.0);
  EXPECT_EQ(z[1], 0.0);
  EXPECT_EQ(z[2], 1.0);
  const double a[3] = {3, 4, 12}, b[3] = {1, -2, 0.5};
  EXPECT_DOUBLE_EQ(vmod(a), 13.0);
  EXPECT_DOUBLE_EQ(svprod(a, b), 3 - 8 + 6);
}

TEST(VectorHelpers, AngleIsStableAtBothEnds) {
  const double a[3] = {0.3, -1.2, 2.5};
  const double na[3] = {-0.3, 1.2, -2.5};
  const double zero[3] = {0, 0, 0};
  const double tiny[3] = {0.3, -1.2, 2.5 + 1e-9};
  EXPECT_EQ(VectorsAngle(0, a, a), 0.0);
  EXPECT_DOUBLE_EQ(VectorsAngle(0, a, na), kPi);
  EXPECT_EQ(VectorsAngle(0, a, zero), 0.0);
  EXPECT_GT(VectorsAngle(0, a, tiny), 0.0);
  EXPECT_LT(VectorsAngle(0, a, tiny), 1e-9);
  const double x[3] = {1, 0, 0}, y[3] = {0, 5, 0};
  EXPECT_DOUBLE_EQ(VectorsAngle(0, x, y), kPi / 2);
}

TEST(VectorHelpers, MatrixProducts) {
  const double M[9] = {1, 2, 3, 4, 5, 6, 7, 8, 10};
  const double v[3] = {1, -1, 2};
  double out[3];
  mprod(M, v, out, 3, 3, 1);
  EXPECT_EQ(out[0], 5.0);
  EXPECT_EQ(out[1], 11.0);
  EXPECT_EQ(out[2], 19.0);
  mprod(v, M, out, 1, 3, 3);  // row vector times matrix
  EXPECT_EQ(out[0], 1 - 4 + 14);
  EXPECT_EQ(out[1], 2 - 5 + 16);
  EXPECT_EQ(out[2], 3 - 6 + 20);
  double A[9] = {1, 2, 3, 4, 5, 6, 7, 8, 10};
  mprod(A, A, A, 3, 3, 3);  // aliasing is allowed
  EXPECT_EQ(A[0], 1 + 8 + 21);
  EXPECT_EQ(A[8], 21 + 48 + 100);
}

TEST(VectorHelpers, SafePowKeepsTheSign) {
  EXPECT_NEAR(SafePow(-8.0, 1.0 / 3.0), -2.0, 1e-15);
  EXPECT_NEAR(SafePow(27.0, 1.0 / 3.0), 3.0, 1e-14);
  EXPECT_EQ(SafePow(0.0, 0.5), 0.0);
  EXPECT_EQ(SafePow(0.0, -1.0), 0.0);
}

}  // namespace
