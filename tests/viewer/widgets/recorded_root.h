// tests/viewer/widgets/recorded_root.h - RecordedRoot, a 400 × 300 root container over a recording back-end, and a callback that counts its calls.
//
// Text is 4 pixels a byte and 10 pixels high (th = 10).
#pragma once

#include "canvas/canvas_window_container.h"
#include "foundation/containers/function_callback_node.h"
#include "tests/canvas/recording_drawing.h"
#include <cstdint>
#include <vector>

struct RecordedRoot {
  RecordedRoot() { root.setSize(400, 300); }
  CanvasWindowContainer root;
  RecordingDrawing recorder{&root};
};

// The arguments of every call, in order.
struct CallLog {
  static void record(void* log, intptr_t argument) { static_cast<CallLog*>(log)->arguments.push_back(argument); }
  CallbackNode* node() { return new FunctionCallbackNode(record, this); }
  std::vector<intptr_t> arguments;
};
