// tests/canvas/array_layout_state.h - ArrayLayoutState, a network layout state over plain arrays, and random networks for it.
#pragma once

#include "canvas/nn_layout.h"
#include <random>
#include <utility>
#include <vector>

// Elements whose inputs are listed per element.
class ArrayLayoutState : public NNLayoutState {
 public:
  explicit ArrayLayoutState(std::vector<std::vector<int>> inputs) : inputs(std::move(inputs)), rects(this->inputs.size()) {}
  int getElementCount() override { return int(inputs.size()); }
  int getInputCount(int i) override { return int(inputs[size_t(i)].size()); }
  int getInput(int i, int j) override { return inputs[size_t(i)][size_t(j)]; }
  Point* getInputPosition(int i, int j) override {
    static Point p;
    p = Point{0, (j + 1) * rects[size_t(i)].h / (getInputCount(i) + 1)};
    return &p;
  }
  void setGeometry(int i, int x, int y, int w, int h) override { rects[size_t(i)] = Rect{x, y, w, h}; }
  Rect* getGeometry(int i) override { return i >= 0 && i < int(rects.size()) ? &rects[size_t(i)] : nullptr; }
  std::pair<int, int> at(int i) const { return {rects[size_t(i)].x, rects[size_t(i)].y}; }

  std::vector<std::vector<int>> inputs;
  std::vector<Rect> rects;
};

// n elements with 0 .. 3 inputs each, drawn from -1 .. n - 1 (self and none included).
inline std::vector<std::vector<int>> randomNetwork(int n, std::mt19937& random) {
  std::vector<std::vector<int>> inputs(static_cast<size_t>(n));
  for (auto& in : inputs) {
    const int count = int(random() % 4);
    for (int j = 0; j < count; j++) in.push_back(int(random() % unsigned(n + 1)) - 1);
  }
  return inputs;
}
