// tests/viewer/app/property_window_test.cpp - a property window: shown and hidden on the root, rebuilt and fitted only while shown.
#include "viewer/app/property_window.h"

#include "foundation/param/mutable_param.h"
#include "tests/viewer/widgets/recorded_root.h"
#include <gtest/gtest.h>

namespace {

// The RecordedRoot base, which provides the root, is constructed before the members, and the table
// is declared before the window, so both outlive the window that uses them.
struct ShowWindow : ::testing::Test, RecordedRoot {
  ShowWindow() {
    table.addProperty(nullptr, "sw", "d 0 1", "Switch");
    window.setObject(&table, &table);
  }
  MutableParam table{"Table", "Settings", 1};
  PropertyWindow window{"Select a show", &root};
};

TEST_F(ShowWindow, ItLooksAsTheViewersWindowsDo) {
  EXPECT_EQ(window.window.style, 0x1f);
  EXPECT_EQ(window.window.title, SString("Select a show"));
  EXPECT_EQ(window.window.background[0], 160);
  EXPECT_EQ(window.window.background[3], 230);
  EXPECT_EQ(window.editor.popupOwner, &root);
}

TEST_F(ShowWindow, ItIsRebuiltAndFittedOnlyWhileShown) {
  // Setting the object only marked the editor for rebuilding. While the window is hidden the
  // request stays pending and no children are made.
  window.rebuildIfPending();
  EXPECT_TRUE(window.editor.rebuildPending);
  EXPECT_EQ(window.editor.childCount(), 0);
  window.show();
  EXPECT_TRUE(window.isShown());
  window.rebuildIfPending();
  EXPECT_FALSE(window.editor.rebuildPending);
  // The table's single property gives two children.
  EXPECT_EQ(window.editor.childCount(), 2);
  const LayoutSize size = window.editor.getMinSize();
  const int32_t* in = window.window.insets;
  // The insets run left, top, right, bottom, so 0 and 2 add to the width and 1 and 3 to the
  // height.
  EXPECT_EQ(window.window.width, size.width + in[0] + in[2]);
  EXPECT_EQ(window.window.height, size.height + in[1] + in[3]);
  EXPECT_GT(in[1], in[0]) << "the title takes room at the top";
}

TEST_F(ShowWindow, TheCloseActionHidesIt) {
  window.show();
  // Showing it twice must not put it on the root a second time.
  window.show();
  EXPECT_EQ(root.childCount(), 1);
  window.window.closeRequested();
  EXPECT_FALSE(window.isShown());
  EXPECT_EQ(root.childCount(), 0);
}

}  // namespace
