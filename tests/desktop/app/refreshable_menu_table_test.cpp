// tests/desktop/app/refreshable_menu_table_test.cpp - RefreshableMenuTable: following a property table's changes, and letting go of it.
#include "desktop/app/refreshable_menu_table.h"

#include "desktop/app/param_menu_model.h"
#include "foundation/param/mutable_param.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// The model keeps a pointer to param, so param is declared first and is destroyed after it. Each
// test holds the one reference that new gave it and returns it with decref() while w still lives.
struct Watched {
  MutableParam param{"Test", "Main", 1};
  std::shared_ptr<ParamMenuModel> model = std::make_shared<ParamMenuModel>(&param, -1, nullptr, nullptr);
};

TEST(RefreshableMenuTable, StructuralChangesWaitForTheFrameRefresh) {
  Watched w;
  w.param.addProperty(nullptr, "a", "d", "A");
  w.model->refresh();
  auto* table = new RefreshableMenuTable(w.model, nullptr, "test", "Test");
  EXPECT_FALSE(table->isDirty());

  const int b = w.param.addProperty(nullptr, "b", "d", "B");
  EXPECT_TRUE(table->isDirty());
  EXPECT_EQ(w.model->count(), 1);  // not before the frame
  w.param.setInt(b, 3);            // a value change while dirty waits too
  RefreshableMenuTable::refreshAll();
  EXPECT_FALSE(table->isDirty());
  EXPECT_EQ(w.model->count(), 2);
  EXPECT_EQ(table->itemCount(), 2);

  // The refresh cleared the mark, so this shows that a change to an existing property sets it
  // again, not only an added one.
  w.param.changeProperty(b, "b", "d", "Bee", nullptr, 0, 0);
  EXPECT_TRUE(table->isDirty());
  table->decref();
}

TEST(RefreshableMenuTable, ADeletedTableLeavesThePropertyTableAndTheFrameList) {
  Watched w;
  const int before = RefreshableMenuTable::tableCount();
  // Counted after the model was made, so any callbacks of its own are in the baseline and only the
  // table's are measured.
  const int nodes = w.param.onSetOrCall.size() + w.param.onPropAdd.size();
  auto* table = new RefreshableMenuTable(w.model, nullptr, "test", "Test");
  EXPECT_EQ(RefreshableMenuTable::tableCount(), before + 1);
  table->decref();
  EXPECT_EQ(RefreshableMenuTable::tableCount(), before);
  EXPECT_EQ(w.param.onSetOrCall.size() + w.param.onPropAdd.size(), nodes);
  // Changes after the table went reach nothing.
  w.param.addProperty(nullptr, "late", "d");
  // A table still in the static list would be used after its deletion here.
  RefreshableMenuTable::refreshAll();
}

}  // namespace
