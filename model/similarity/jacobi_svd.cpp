// model/similarity/jacobi_svd.cpp - Hestenes' one-sided Jacobi sweeps, ordering and left-vector completion.
#include "model/similarity/jacobi_svd.h"

#include "foundation/log/log.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Up to this many singular values are kept on the stack.
constexpr int kStackValues = 136;
// The shift-register vectors repeat with period 127: past this many tries no
// new direction can come, so the left vector is left zero.
constexpr int kMaxCompletionTries = 128;

double dot(const double* a, const double* b, int count) {
  double sum = 0;
  for (int k = 0; k < count; k++) sum += a[k] * b[k];
  return sum;
}

// Rotates rows a and b by (c, s); returns their new sums of squares.
void rotate(double* a, double* b, int count, double c, double s, double& sumA, double& sumB) {
  // Both elements are read into t0 and t1 before either is stored, since each new value needs both
  // old ones. Summing the squares here spares the caller two more passes over the rows.
  sumA = sumB = 0;
  for (int k = 0; k < count; k++) {
    double t0 = c * a[k] + s * b[k];
    double t1 = -s * a[k] + c * b[k];
    a[k] = t0;
    b[k] = t1;
    sumA += t0 * t0;
    sumB += t1 * t1;
  }
}

}  // namespace

void JacobiSVD(double* At, size_t atStep, double* W, double* Vt, size_t vtStep, int m, int n, int q) {
  // Without Vt the left vectors are not wanted either: q becomes 0, and the rows of At are left
  // rotated but neither sorted nor normalised.
  if (!Vt)
    q = 0;
  else if (q < 0)
    q = n;
  JacobiSVDImpl_(At, atStep, W, Vt, vtStep, m, n, q, 2.2250738585072014e-308, 2.220446049250313e-15);
}

void JacobiSVDImpl_(double* At, size_t atStep, double* W, double* Vt, size_t vtStep, int m, int n, int q,
                    double minval, double eps) {
  // W, Vt and At stay untouched for an empty matrix.
  if (m <= 0 || n <= 0) return;
  // Steps arrive in bytes but the pointers count doubles: with 8-byte doubles a step of 24 becomes
  // 3.
  atStep /= sizeof(double);
  vtStep /= sizeof(double);
  auto rowA = [&](int i) { return At + (size_t)i * atStep; };
  auto rowV = [&](int i) { return Vt + (size_t)i * vtStep; };

  double stackValues[kStackValues];
  std::vector<double> heapValues;
  double* values = stackValues;
  if (n > kStackValues) {
    heapValues.resize(n);
    values = heapValues.data();
  }
  // During the sweeps values holds squared row lengths, not singular values. Vt starts as the
  // identity and takes the same rotations as At, so it ends up holding their product.
  for (int i = 0; i < n; i++) {
    values[i] = dot(rowA(i), rowA(i), m);
    if (Vt) {
      std::fill(rowV(i), rowV(i) + n, 0.0);
      rowV(i)[i] = 1;
    }
  }

  // Rotating one pair can disturb pairs already made orthogonal, so sweeps repeat until one of
  // them rotates nothing or the limit is reached.
  int maxSweeps = std::max(m, 30);
  for (int sweep = 0; sweep < maxSweeps; sweep++) {
    bool changed = false;
    for (int i = 0; i < n - 1; i++)
      for (int j = i + 1; j < n; j++) {
        double a = values[i], b = values[j];
        double p = dot(rowA(i), rowA(j), m);
        // The test is relative to the row lengths: with squared lengths 4 and 9, a product up to 6
        // * eps counts as orthogonal. A zero row gives 0 <= 0 and is skipped too.
        if (std::fabs(p) <= eps * std::sqrt(a * b)) continue;
        p *= 2;
        double beta = a - b, gamma = std::hypot(p, beta);
        double c, s;
        // Both branches give the rotation that makes the rows orthogonal and leaves the longer one
        // in row i. Each takes its square root from a sum of non-negative terms, which avoids
        // cancellation. For a = 5, b = 2 and product 2: p = 4, beta = 3, gamma = 5, c = 0.894, s =
        // 0.447, and the squared lengths become 6 and 1.
        if (beta < 0) {
          s = std::sqrt(((gamma - beta) * 0.5) / gamma);
          c = p / (gamma * s * 2);
        } else if (!(gamma == 0)) {
          c = std::sqrt((gamma + beta) / (gamma * 2));
          s = p / (gamma * c * 2);
        } else {
          logPrintf("Lapack", "JacobiSVD", LOG_ERROR,
                    "Numerical instability in JacobiSVDImpl_(), likely 0.0/0.0, specific to floating point "
                    "handling by this particular compiler. p=%.17g, gamma=%.17g, beta=%.17g. Recovering with "
                    "bogus results.",
                    p, gamma, beta);
          c = s = 0;
        }
        rotate(rowA(i), rowA(j), m, c, s, values[i], values[j]);
        if (Vt) {
          double unusedA, unusedB;
          rotate(rowV(i), rowV(j), n, c, s, unusedA, unusedB);
        }
        changed = true;
      }
    if (!changed) break;
  }

  // Recomputed from the rows, so that rounding gathered over the sweeps does not reach the result;
  // from here on values holds lengths.
  for (int i = 0; i < n; i++) values[i] = std::sqrt(dot(rowA(i), rowA(i), m));

  for (int i = 0; i < n - 1; i++) {
    int largest = i;
    for (int j = i + 1; j < n; j++)
      if (values[j] > values[largest]) largest = j;
    if (largest == i) continue;
    std::swap(values[i], values[largest]);
    // Vectors move together with their values, or the pairing between W, At and Vt would be lost.
    if (Vt) {
      std::swap_ranges(rowA(i), rowA(i) + m, rowA(largest));
      std::swap_ranges(rowV(i), rowV(i) + n, rowV(largest));
    }
  }

  std::copy(values, values + n, W);
  if (!Vt) return;

  // Set once for all rows and never zero, so each try continues the sign sequence instead of
  // repeating the last pattern.
  unsigned shiftRegister = 2;
  double unit = 1.0 / m;
  for (int i = 0; i < q; i++) {
    double* row = rowA(i);
    // Rows from n on have no singular value; length 0 sends them into the completion below.
    double length = i < n ? values[i] : 0;
    int tries = 0;
    while (length <= minval && tries < kMaxCompletionTries) {
      tries++;
      for (int k = 0; k < m; k++) {
        unsigned bit = ((shiftRegister >> 6) ^ (shiftRegister >> 5)) & 1;
        row[k] = bit ? -unit : unit;
        shiftRegister = ((shiftRegister << 1) | bit) & 0x7F;
      }
      // Removes the parts along the earlier left vectors, which are already normalised. The second
      // pass clears what rounding left after the first, and rescaling by the absolute sum keeps
      // the remainder from becoming tiny.
      for (int pass = 0; pass < 2; pass++)
        for (int j = 0; j < i; j++) {
          double d = dot(row, rowA(j), m);
          double absoluteSum = 0;
          for (int k = 0; k < m; k++) {
            row[k] -= d * rowA(j)[k];
            absoluteSum += std::fabs(row[k]);
          }
          double scale = absoluteSum != 0 ? 1 / absoluteSum : 0;
          for (int k = 0; k < m; k++) row[k] *= scale;
        }
      length = std::sqrt(dot(row, row, m));
    }
    if (length <= minval) {
      logPrintf("Lapack", "JacobiSVD", LOG_ERROR, "No direction left for left singular vector %d of %d; it is zero", i,
                q);
      std::fill(row, row + m, 0.0);
      continue;
    }
    double scale = 1 / length;
    for (int k = 0; k < m; k++) row[k] *= scale;
  }
}
