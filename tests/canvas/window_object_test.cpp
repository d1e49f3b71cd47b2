// tests/canvas/window_object_test.cpp - the script class Window read and written through its property table.
#include "canvas/window_object.h"

#include "canvas/canvas_window_container.h"
#include "canvas/dcanvas_window.h"
#include "foundation/log/logger_to_memory.h"
#include "foundation/param/param.h"
#include "foundation/value/ext_value.h"
#include "tests/canvas/recording_drawing.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// A 300 × 200 root holding a window at (10, 10) and the window's script value.
struct ScriptWindow : ::testing::Test {
  ScriptWindow() {
    root.setSize(300, 200);
    window->x = window->y = 10;
    root.add(window.get());
    object = WindowObject::wrap(window.get());
    access = object.getParamInterface(temp);
  }
  // Members are destroyed in reverse order, so the window, which this fixture owns and root only
  // gets as a raw pointer, goes while root still exists.
  CanvasWindowContainer root;
  RecordingDrawing recorder{&root};
  std::unique_ptr<DCanvasWindow> window = std::make_unique<DCanvasWindow>(23, "Log", nullptr, nullptr);
  ExtObject object;
  Param temp;
  ParamInterface* access = nullptr;
};

TEST_F(ScriptWindow, TheTableNamesItsEightMembers) {
  EXPECT_STREQ(access->getName(), "Window");
  ASSERT_EQ(access->getPropCount(), 8);
  const char* ids[] = {"style", "title", "backcolor", "pos_x", "pos_y", "size_x", "size_y", "client"};
  for (int i = 0; i < 8; i++) {
    EXPECT_STREQ(access->getId(i), ids[i]);
    EXPECT_EQ(access->getFlags(i), 0x100) << ids[i];
  }
}

TEST_F(ScriptWindow, BackgroundColourReadsBackAsPacked) {
  // With the top byte at 0x80 the value is negative as an int32_t, so the read is cast back to
  // unsigned before comparing. The mask lets the setter report other flags as well.
  EXPECT_EQ(access->setIntById("backcolor", int32_t(0x80FFFFFFu)) & PSET_CHANGED, PSET_CHANGED);
  EXPECT_EQ(uint32_t(access->getIntById("backcolor")), 0x80FFFFFFu);
  // The lowest byte lands in background[0] and the highest in background[3].
  access->setIntById("backcolor", 0x04030201);
  EXPECT_EQ(window->background[0], 1);
  EXPECT_EQ(window->background[3], 4);
}

TEST_F(ScriptWindow, APositionBeyondTheParentHoldsUntilTheParentsNextResize) {
  // Adding the window may already have counted changes, so only the difference is checked.
  const int changes = window->changeCount;
  access->setIntById("pos_x", 500);
  EXPECT_EQ(window->x, 500);
  EXPECT_EQ(window->changeCount, changes + 1);
  EXPECT_EQ(recorder.refreshes, 0) << "no redraw is asked for";
  // The same size is enough to pull the window back: 200 leaves 100 of the root's 300 to its
  // right.
  root.setSize(300, 200);
  EXPECT_EQ(window->x, 200);
  EXPECT_EQ(access->getIntById("pos_x"), 200);
}

TEST_F(ScriptWindow, SizesGoThroughSetSize) {
  // A width of 0 is raised to 1, and setting the height afterwards must keep that width.
  access->setIntById("size_x", 0);
  EXPECT_EQ(window->width, 1);
  access->setIntById("size_y", 70);
  EXPECT_EQ(window->width, 1);
  EXPECT_EQ(access->getIntById("size_y"), 70);
}

TEST_F(ScriptWindow, StyleTitleAndClientAreStoredAsGiven) {
  access->setIntById("style", 3);
  EXPECT_EQ(window->style, 3);
  access->setStringById("title", "Chart");
  EXPECT_STREQ(window->title.c_str(), "Chart");
  // The window's own script value serves as a client. It reads back through the property, while
  // getClient, which the property does not feed, stays null.
  access->setById("client", ExtValue(object));
  EXPECT_TRUE(access->getExtValueById("client").getObject() == object);
  EXPECT_EQ(window->getClient(), nullptr) << "the drawing shown stays";
}

TEST_F(ScriptWindow, AValueKeptAfterTheWindowWentReadsNull) {
  LoggerToMemory log(LOGGER_ENABLE);
  // object and access outlive the window here, so the read has to notice that it is gone, log an
  // error and give null.
  window.reset();
  EXPECT_EQ(access->getExtValueById("pos_x").getType(), TypeNull);
  EXPECT_GT(log.getErrorCount(), 0);
}

}  // namespace
