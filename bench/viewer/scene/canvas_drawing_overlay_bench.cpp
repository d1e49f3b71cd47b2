// bench/viewer/scene/canvas_drawing_overlay_bench.cpp - frames per second of an overlay of 50 widgets, drawn directly and replayed from its display list.
#include "canvas/canvas_window_container.h"
#include "viewer/scene/canvas_drawing_overlay.h"
#include "viewer/scene/pixel_projection.h"
#include "viewer/widgets/canvas_button.h"
#include "viewer/widgets/canvas_checkbox.h"
#include "viewer/widgets/canvas_combo.h"
#include "viewer/widgets/grid_layout.h"
#include <GL/glut.h>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Times one panel of widgets in two runs of the same function: one refreshes the overlay before
// every frame, the other leaves it unchanged. The window is opened first, then the pixel
// projection, and only then is the panel built, because its constructor already draws. Untimed
// draws come before the measured loop, and the overlay's redrawCount is read after it.
constexpr int W = 800, H = 600;

// The static initialiser runs once, so both runs share one window and glutInit is not called a
// second time.
void ensureWindow() {
  static bool open = [] {
    int argc = 1;
    char name[] = "viewer_scene_bench";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
    glutInitWindowSize(W, H);
    glutCreateWindow(name);
    return true;
  }();
  (void)open;
}

// A panel of 50 widgets in five columns: labels, buttons, check boxes and combos in turn.
struct FiftyWidgets {
  FiftyWidgets() {
    grid.columns = 5;
    root.add(&grid);
    for (int i = 0; i < 50; i++) {
      const SString text(("widget " + std::to_string(i)).c_str());
      switch (i % 4) {
        case 0: widgets.push_back(std::make_unique<CanvasLabel>(text)); break;
        case 1: widgets.push_back(std::make_unique<CanvasButton>(text)); break;
        case 2: widgets.push_back(std::make_unique<CanvasCheckbox>(text)); break;
        default: {
          auto combo = std::make_unique<CanvasCombo>(&root);
          combo->addItem(text);
          widgets.push_back(std::move(combo));
        }
      }
      // The grid gets a plain pointer while the vector keeps ownership; growing the vector moves
      // the unique_ptrs, not the widgets.
      grid.add(widgets.back().get());
    }
    overlay.drawOverlay(W, H);
    const LayoutSize size = grid.getMinSize();
    grid.setSize(size.width, size.height);
  }
  // Detaches the widgets and the grid while all of them still exist; the members are then
  // destroyed in reverse order, widgets before grid and root.
  ~FiftyWidgets() {
    for (auto& w : widgets) grid.remove(w.get());
    root.remove(&grid);
  }
  CanvasWindowContainer root;
  GridLayout grid;
  std::vector<std::unique_ptr<CanvasLabel>> widgets;
  CanvasDrawingOverlay overlay{&root, nullptr, CanvasDrawingOverlay::FOREGROUND, true};
};

// changing: the picture changes every frame, so it is always drawn directly.
void frames(benchmark::State& state, bool changing) {
  ensureWindow();
  glViewport(0, 0, W, H);
  beginPixelProjection(W, H);
  FiftyWidgets panel;
  for (int i = 0; i < 200; i++) panel.overlay.drawOverlay(W, H);  // past the direct run
  for (auto _ : state) {
    if (changing) panel.overlay.refresh();
    glClear(GL_COLOR_BUFFER_BIT);
    panel.overlay.drawOverlay(W, H);
    // Waits for the drawing to complete, so a frame's work is not left queued for a later one.
    glFinish();
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  // An exact test: any count other than 100 after the loop reports 0.
  state.counters["replayed"] = panel.overlay.redrawCount == 100 ? 1 : 0;
  endPixelProjection();
}

BENCHMARK_CAPTURE(frames, Direct, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frames, Replayed, false)->Unit(benchmark::kMillisecond);

}  // namespace
