// bench/desktop/gui/core/gui_root_bench.cpp - frame time (layout and draw) of control trees, and pointer events through a deep tree.
#include "bench/desktop/render/gl_bench_window.h"
#include "desktop/base/app_clock.h"
#include "desktop/gui/core/gui_root.h"
#include "desktop/gui/core/gui_touch.h"
#include "desktop/render/gl/glc_target.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kScreen = 128;

struct RootDeleter {
  void operator()(GUIRoot* r) const { r->decref(); }
};
using RootPtr = std::unique_ptr<GUIRoot, RootDeleter>;

GUIControl* addOwned(GUIControl* parent, GUIControl* child) {
  parent->addChild(child);
  child->decref();
  return child;
}

// A grid of about √n anchored panels, each laying out the rest of the n
// controls as a grid of small coloured cells.
RootPtr gridTree(int n, std::vector<GUIControl*>& panels) {
  RootPtr root(new GUIRoot(kScreen, kScreen));
  root->laysOutChildren = true;
  int panelCount = std::max(1, int(std::sqrt(double(n))));
  int cellsPerPanel = n / panelCount - 1;
  int side = int(std::ceil(std::sqrt(double(panelCount))));
  int cellSide = int(std::ceil(std::sqrt(double(std::max(1, cellsPerPanel)))));
  for (int p = 0; p < panelCount; p++) {
    GUIControl* panel = addOwned(root.get(), new GUIControl);
    panel->anchored = true;
    panel->laysOutChildren = true;
    panel->color = 0xff202020;
    float f = 1.0f / float(side);
    panel->anchorFactor[0] = f * float(p % side);
    panel->anchorFactor[1] = f * float(p / side);
    panel->anchorFactor[2] = f;
    panel->anchorFactor[3] = f;
    panel->anchorOffset[2] = -1;
    panel->anchorOffset[3] = -1;
    panels.push_back(panel);
    for (int c = 0; c < cellsPerPanel; c++) {
      GUIControl* cell = addOwned(panel, new GUIControl);
      cell->anchored = true;
      cell->color = 0xff000000u | uint32_t(c * 2654435761u >> 8);
      float g = 1.0f / float(cellSide);
      cell->anchorFactor[0] = g * float(c % cellSide);
      cell->anchorFactor[1] = g * float(c / cellSide);
      cell->anchorFactor[2] = g;
      cell->anchorFactor[3] = g;
    }
  }
  return root;
}

void frameTime(benchmark::State& state) {
  ensureBenchWindow();
  setAppTime(1);
  std::vector<GUIControl*> panels;
  RootPtr root = gridTree(int(state.range(0)), panels);
  GLCTarget& gl = GLCTarget::instance();
  gl.matrixMode(GL_PROJECTION);
  gl.loadIdentity();
  gl.ortho(0, kScreen, kScreen, 0, -1, 1);
  gl.matrixMode(GL_MODELVIEW);
  gl.loadIdentity();
  for (auto _ : state) {
    // Every panel lays its cells out again, as after a resize.
    root->setNeedsLayout();
    for (GUIControl* p : panels) p->setNeedsLayout();
    root->draw();
    glFinish();
  }
  state.counters["controls"] = double(state.range(0));
  setAppTime(-1);
}
BENCHMARK(frameTime)->Name("GUIRoot/FrameLayoutAndDraw")->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The deepest of a chain of nested controls takes the touch.
class Capturing : public GUIControl {
 public:
  void touchBegan(GUITouch* t) override { t->addReceiver(this); }
};

void pointerEvents(benchmark::State& state) {
  constexpr int kDepth = 20, kSiblings = 4;
  setAppTime(1);
  RootPtr root(new GUIRoot(kScreen, kScreen));
  GUIControl* level = root.get();
  for (int d = 0; d < kDepth; d++) {
    // Siblings beside the path, drawn above it but away from the pointer.
    GUIControl* next = addOwned(level, d == kDepth - 1 ? new Capturing : new GUIControl);
    next->setRect(1, 1, float(kScreen - 2 * d - 2), float(kScreen - 2 * d - 2));
    for (int s = 0; s < kSiblings; s++) addOwned(level, new GUIControl)->setRect(float(kScreen - 2 * d - 4), 0, 1, 1);
    level = next;
  }
  GUIPointerEvent e;
  e.id = 1;
  e.pressure = 1;
  for (auto _ : state) {
    e.x = 30;
    e.y = 30;
    root->pointerBegin(1, &e);
    e.x = 31;
    root->pointerMoved(1, &e);
    e.y = 32;
    root->pointerEnded(1, &e);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * 4);  // the end carries a move
  setAppTime(-1);
}
BENCHMARK(pointerEvents)->Name("GUIRoot/PointerEventsThrough20Deep");

}  // namespace
