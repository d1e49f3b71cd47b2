// tests/canvas/diagram_on_canvas.h - DiagramOnCanvas, a network diagram inside a recorded canvas, with a simulator for live creatures.
#pragma once

#include "canvas/canvas_window_container.h"
#include "canvas/color_defs.h"
#include "canvas/neuro_diagram.h"
#include "canvas/neuro_probe.h"
#include "canvas/neuro_symbol.h"
#include "model/geno.h"
#include "model/model.h"
#include "sim/population/creature.h"
#include "sim/population/live_library.h"
#include "tests/canvas/recording_drawing.h"
#include "tests/sim/simulator_files.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// The diagram is 300 × 200 at (0, 0) of the root, so diagram and recorded
// coordinates are the same. Text is 4 pixels a byte, 10 a line.
class DiagramOnCanvas : public SimulatorFiles {
 protected:
  static constexpr int32_t DOUBLE_PRESS = MouseInput::FIRST_BUTTON | MouseInput::DOUBLE;
  static constexpr int32_t TOGGLE_PRESS = MouseInput::FIRST_BUTTON | MouseInput::TOGGLE;

  void SetUp() override {
    SimulatorFiles::SetUp();
    root.setSize(400, 300);
    root.add(&diagram);
    diagram.setSize(300, 200);
  }

  // The table must hold its colours before the diagram takes its background.
  static ColorDefs defaultColors() {
    ColorDefs c;
    c.setDefaults();
    return c;
  }

  static Model staticModel(const char* f0) { return Model(Geno(f0, "0", "", ""), Model::SHAPETYPE_UNKNOWN); }

  // A living creature of the genotype (f0, with a body of two Parts).
  Creature* liveCreature(const std::string& neurons) {
    LiveLibrary& populations = makeSimulator().getPopulations();
    const std::string genotype = "//0\np:\np:1\nj:0, 1\n" + neurons;
    return populations.createFromGeno(Geno(SString(genotype.c_str())), populations.getPopulation(0), 0);
  }

  // Draws the whole canvas and returns what was recorded.
  std::vector<std::string> drawn() {
    recorder.take();
    root.draw();
    return recorder.take();
  }

  static bool has(const std::vector<std::string>& calls, const std::string& call) {
    for (const std::string& c : calls)
      if (c == call) return true;
    return false;
  }

  // Of a symbol, the middle of its face.
  static int centreX(const CanvasWindow* w) { return w->x + w->width / 2; }
  static int centreY(const CanvasWindow* w) { return w->y + w->height / 2; }

  ColorDefs colors = defaultColors();
  CanvasWindowContainer root;
  RecordingDrawing recorder{&root};
  NeuroDiagram diagram{&colors};
};
