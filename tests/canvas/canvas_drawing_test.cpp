// tests/canvas/canvas_drawing_test.cpp - the owner drawing's size and its two-way link with a back-end.
#include "canvas/canvas_drawing.h"

#include "canvas/canvas_drawing_impl.h"
#include <gtest/gtest.h>

namespace {

TEST(CanvasDrawing, ResizeKeepsAtLeastOnePixel) {
  struct Case {
    int w, h, wantW, wantH;
  };
  // Each axis is raised to 1 on its own: -5 by 7 becomes 1 by 7.
  const Case cases[] = {{30, 20, 30, 20}, {0, 0, 1, 1}, {-5, 7, 1, 7}, {1, -1, 1, 1}};
  for (const Case& c : cases) {
    CanvasDrawing d;
    EXPECT_TRUE(d.resize(c.w, c.h));
    EXPECT_EQ(d.width, c.wantW) << c.w << " x " << c.h;
    EXPECT_EQ(d.height, c.wantH) << c.w << " x " << c.h;
  }
}

TEST(CanvasDrawing, BackEndGoingFirstClearsTheDrawingsPointer) {
  CanvasDrawing d;
  // The constructor makes the link in both directions. The back-end is on the heap so that it can
  // go before the drawing.
  auto* impl = new CanvasDrawing_Impl(&d);
  EXPECT_EQ(d.impl, impl);
  EXPECT_EQ(impl->getOwner(), &d);
  // This must clear the drawing's pointer, or the drawing's own end would reach a freed back-end.
  delete impl;
  EXPECT_EQ(d.impl, nullptr);
}

TEST(CanvasDrawing, DrawingGoingFirstLeavesTheBackEndWithoutOwner) {
  auto* d = new CanvasDrawing;
  CanvasDrawing_Impl impl(d);
  delete d;
  EXPECT_EQ(impl.getOwner(), nullptr);
}

TEST(CanvasDrawing, ANewBackEndReplacesTheOldOne) {
  auto* d = new CanvasDrawing;
  // This one lives until the end of the test, after the drawing is deleted, so it must have lost
  // its owner by then.
  CanvasDrawing_Impl first(d);
  auto* second = new CanvasDrawing_Impl(d);
  EXPECT_EQ(first.getOwner(), nullptr) << "the old back-end no longer serves the drawing";
  EXPECT_EQ(d->impl, second);
  delete d;  // must not reach the old back-end
  EXPECT_EQ(second->getOwner(), nullptr);
  delete second;
}

}  // namespace
