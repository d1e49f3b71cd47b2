// canvas/nn_layout.h - the layouts of a neural-network diagram: the state they see and the table of named layouts.
//
// A layout sees the network only through an NNLayoutState: the elements
// (neurons) 0 .. n - 1, the elements feeding each one, and each element's
// rectangle in plane units, y downwards. The diagram uses "Smart", which
// builds a left-to-right flow on a grid of 70-unit cells: every neuron's
// inputs go one column to its left, independent groups are packed side by
// side or stacked. Layouts with no elements do nothing. GUI thread only.
#pragma once

class NNLayoutState {
 public:
  struct Point {
    int x = 0, y = 0;
  };
  struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
  };

  virtual ~NNLayoutState() = default;
  virtual int getElementCount() = 0;
  virtual int getInputCount(int element) = 0;
  // input below getInputCount(element); a negative result means no element.
  virtual int getInput(int element, int input) = 0;
  // Where the input enters the element, relative to its rectangle; the point
  // is shared and overwritten by the next call.
  virtual Point* getInputPosition(int element, int input) = 0;
  virtual void setGeometry(int element, int x, int y, int w, int h) = 0;
  // Null for an element out of range.
  virtual Rect* getGeometry(int element) = 0;
};

using NNLayoutFunction = void (*)(NNLayoutState& state);

struct NNLayoutEntry {
  const char* name;
  NNLayoutFunction layout;
};

// "Random", "Dumb array", "Smart", then an entry with a null name.
extern const NNLayoutEntry nnLayouts[];

// 50 × 50 rectangles at random within 0 .. 300, from the shared random generator.
void layoutRandom(NNLayoutState& state);
// 50 × 50 rectangles 70 apart, row by row, ceil(sqrt(n)) to a row, slightly staggered.
void layoutDumbArray(NNLayoutState& state);
// 50 × 50 rectangles on the 70-unit grid of the left-to-right flow.
void layoutSmart(NNLayoutState& state);
