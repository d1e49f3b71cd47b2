// bench/genetics/f4/f4_bodies.h - f4 genotypes of a given number of sticks for the benchmarks.
#pragma once

#include <algorithm>
#include <string>

// n sticks (n <= 99), each dividing off the next one, with modifiers on the
// way and, while the 99 cells allow, a neuron (fed by the previous one,
// driving a muscle) beside every fifth stick.
inline std::string f4Sticks(int n) {
  std::string f4;
  int neurons = std::min(n / 5, 99 - n);
  for (int i = 0; i + 1 < n; i++) {
    std::string stick = (i % 3 == 0 ? "Lc" : "r") + std::string("X");
    if (i % 5 == 1 && neurons > 0) {
      stick = "<N@[-1:0.5]:+!:>" + stick;
      neurons--;
    }
    f4 += "<" + stick + ">";
  }
  return f4 + "X";
}
