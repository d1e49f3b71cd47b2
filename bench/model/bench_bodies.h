// bench/model/bench_bodies.h - the ball-and-stick bodies the model benchmarks measure.
#pragma once

#include "model/geno.h"
#include <string>
#include <vector>

// A tree of n Parts: Part i hangs from Part parent(i) = (i * seed / 7) % i, one unit further
// along a direction that turns with i, so bodies of one size differ by seed.
inline Geno benchTree(int n, int seed) {
  std::string f0 = "//0\n";
  std::vector<double> x(n), y(n), z(n);
  auto parentOf = [seed](int i) { return (i * seed / 7) % i; };
  for (int i = 1; i < n; i++) {
    int parent = parentOf(i);
    x[i] = x[parent] + (i % 3 == 0);
    y[i] = y[parent] + (i % 3 == 1);
    z[i] = z[parent] + (i % 3 == 2);
  }
  for (int i = 0; i < n; i++)
    f0 += "p:" + std::to_string(x[i]) + "," + std::to_string(y[i]) + "," + std::to_string(z[i]) + "\n";
  for (int i = 1; i < n; i++) f0 += "j:" + std::to_string(parentOf(i)) + "," + std::to_string(i) + "\n";
  for (int i = 0; i < n; i += 3) f0 += "n:p=" + std::to_string(i) + "\n";
  return Geno(SString(f0.c_str()));
}
