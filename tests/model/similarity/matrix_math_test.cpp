// tests/model/similarity/matrix_math_test.cpp - products, transposes and weighted MDS of small point sets.
#include "model/similarity/matrix_math.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(MatrixMath, MultiplyAndTranspose) {
  std::vector<double> A = {1, 2, 3, 4}, B = {0, 1, 1, 0};
  // Swapping the columns of {1, 2}, {3, 4} gives {2, 1}, {4, 3}. With the factors exchanged, or
  // read by columns, the result would be {3, 4, 1, 2}, so this fixes both the order and the
  // row-major layout.
  EXPECT_EQ(MatrixMath::multiply(A, B, 2), (std::vector<double>{2, 1, 4, 3}));
  EXPECT_EQ(MatrixMath::transpose({1, 2, 3, 4, 5, 6}, 2, 3), (std::vector<double>{1, 4, 2, 5, 3, 6}));
}

TEST(MatrixMath, WeightedCentreSubtractsTheWeightedMeanAndScales) {
  std::vector<double> M = {1, 3};
  MatrixMath::weightedCentre(M, {1, 3}, 2, 1);  // mean (1 + 9) / 4 = 2.5
  // Row 0 is (1 - 2.5) * sqrt(1) and row 1 is (3 - 2.5) * sqrt(3): the scale is the square root of
  // the weight.
  EXPECT_DOUBLE_EQ(M[0], -1.5);
  EXPECT_DOUBLE_EQ(M[1], 0.5 * std::sqrt(3.0));
}

TEST(MatrixMath, MdsOfARightTriangleReproducesItsSides) {
  std::vector<double> D = {0, 3, 4, 3, 0, 5, 4, 5, 0};
  Pt3D points[3];
  std::vector<double> values;
  MatrixMath::weightedMDS(3, D, {1, 1, 1}, points, values);
  EXPECT_EQ(values.size(), 3u);
  // MDS fixes the points only up to rotation and mirroring, so distances are compared and not
  // coordinates.
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) EXPECT_NEAR(points[i].distanceTo(points[j]), D[i * 3 + j], 1e-6) << i << j;
  Pt3D centre(0, 0, 0);
  for (const Pt3D& p : points) {
    EXPECT_NEAR(p.z, 0, 1e-6);  // the square root of a zero singular value off by rounding
    centre += p;
  }
  // With equal weights the points are centred on their plain mean, so their sum is zero.
  EXPECT_NEAR(centre.length(), 0, 1e-6);
}

TEST(MatrixMath, MdsOfOnePointIsTheOrigin) {
  // The point starts away from the origin, so the zeros below show that it was written.
  Pt3D point(7, 7, 7);
  std::vector<double> values;
  MatrixMath::weightedMDS(1, {0}, {1}, &point, values);
  EXPECT_EQ(point.x, 0);
  EXPECT_EQ(point.y, 0);
  EXPECT_EQ(point.z, 0);
}

}  // namespace
