// model/similarity/matrix_math.cpp - products, transposes, weighted centring and classical MDS.
#include "model/similarity/matrix_math.h"

#include "model/similarity/jacobi_svd.h"
#include <cmath>

namespace MatrixMath {

// The loops run i, k, j so that the innermost one walks along rows of both B and the product. A
// and B must each hold n * n elements.
std::vector<double> multiply(const std::vector<double>& A, const std::vector<double>& B, int n) {
  std::vector<double> product((size_t)n * n, 0.0);
  for (int i = 0; i < n; i++)
    for (int k = 0; k < n; k++) {
      double a = A[(size_t)i * n + k];
      for (int j = 0; j < n; j++) product[(size_t)i * n + j] += a * B[(size_t)k * n + j];
    }
  return product;
}

std::vector<double> transpose(const std::vector<double>& M, int rows, int columns) {
  std::vector<double> result((size_t)rows * columns);
  for (int i = 0; i < rows; i++)
    for (int j = 0; j < columns; j++) result[(size_t)j * rows + i] = M[(size_t)i * columns + j];
  return result;
}

// Weights must not be negative, because their square roots are taken. For the row (1, 4) with
// weights (1, 3) the mean is 13 / 4 = 3.25, and the row becomes (-2.25, 0.75 * sqrt(3)).
void weightedCentre(std::vector<double>& M, const std::vector<double>& w, int n, int rowCount) {
  double total = 0;
  for (int j = 0; j < n; j++) total += w[j];
  for (int i = 0; i < rowCount; i++) {
    double* row = &M[(size_t)i * n];
    double sum = 0;
    for (int j = 0; j < n; j++) sum += w[j] * row[j];
    double mean = total != 0 ? sum / total : 0;  // weights of all zero have no mean
    for (int j = 0; j < n; j++) row[j] = (row[j] - mean) * std::sqrt(w[j]);
  }
}

void weightedMDS(int n, const std::vector<double>& D, const std::vector<double>& w, Pt3D* points,
                 std::vector<double>& singularValues) {
  if (n <= 0) return;
  std::vector<double> S((size_t)n * n);
  for (size_t k = 0; k < S.size(); k++) S[k] = D[k] * D[k];
  // Centring rows, then columns by way of the transpose, and scaling by -0.5 turns squared
  // distances into weighted inner products. Two points 2 apart with weights 1 give rows (1, -1)
  // and (-1, 1), whose singular value 2 leads to coordinates +1 and -1.
  weightedCentre(S, w, n, n);
  S = transpose(S, n, n);
  weightedCentre(S, w, n, n);
  S = transpose(S, n, n);
  for (double& b : S) b *= -0.5;

  std::vector<double> values(n), Vt((size_t)n * n, 0.0);
  JacobiSVD(S.data(), n * sizeof(double), values.data(), Vt.data(), n * sizeof(double), n, n, n);

  // One row per point now, one column per axis.
  std::vector<double> L = transpose(Vt, n, n);
  for (int i = 0; i < n; i++) {
    double root = std::sqrt(w[i]);
    if (root == 0) continue;  // a point of weight 0 took no part in the centring
    for (int j = 0; j < n; j++) L[(size_t)i * n + j] /= root;
  }
  std::vector<double> scale((size_t)n * n, 0.0);
  // Singular values are never negative, so the root is defined.
  for (int k = 0; k < n; k++) scale[(size_t)k * n + k] = std::sqrt(values[k]);
  std::vector<double> X = multiply(L, scale, n);
  for (int i = 0; i < n; i++) {
    const double* row = &X[(size_t)i * n];
    // With fewer than three points the missing axes are 0; reading on would leave the row.
    points[i] = Pt3D(row[0], n >= 2 ? row[1] : 0, n >= 3 ? row[2] : 0);
  }
  // Appended, so values from earlier calls stay in front.
  singularValues.insert(singularValues.end(), values.begin(), values.end());
}

}  // namespace MatrixMath
