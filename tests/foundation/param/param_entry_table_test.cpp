// tests/foundation/param/param_entry_table_test.cpp - a property table grown by appending rows.
#include "foundation/param/param_entry_table.h"

#include "foundation/log/log.h"
#include "foundation/param/param.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>

namespace {

// Exercises a property table that grows and shrinks at run time, held against the count in its
// header row and the end marker, a row with null id. The fourth value of a header is its field
// count, so it has to follow every append and remove. A Param built on the rows then shows that
// readers see the appended field.
const ParamEntry neuroTable[] = {
    {"Neuro", 1, 3, "NeuroClass", nullptr, 0, nullptr, nullptr, nullptr},
    {"name", 0, 0, "Name", "s", 0, nullptr, nullptr, nullptr},
    {"inputs", 0, 0, "Inputs", "d", 0, nullptr, nullptr, nullptr},
    {"outputs", 0, 0, "Outputs", "d", 0, nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

const ParamEntry classRow = {"class", 2, 0, "Class", "s", 0, nullptr, nullptr, nullptr};

}  // namespace

TEST(ParamEntryTable, AppendKeepsTheHeaderCountAndEndMarker) {
  ParamEntryTable table;
  EXPECT_EQ(table.getCount(), 0);
  EXPECT_EQ(table.getRows()[0].id, nullptr);
  EXPECT_EQ(ParamEntryTable::countRows(neuroTable), 4);

  // Both appends return a number that is at once the last row's index and the new field count: 3
  // after header plus three fields, then 4.
  EXPECT_EQ(table.append(neuroTable, -1), 3);
  EXPECT_EQ(table.getCount(), 4);
  EXPECT_EQ(table.getRows()[0].flags, 3);
  EXPECT_EQ(table.append(&classRow, 1), 4);
  EXPECT_EQ(table.getRows()[0].flags, 4);
  EXPECT_EQ(table.getRows()[5].id, nullptr);

#include "foundation/log/log.h"
  // With one group, field i sits in row i + 1, so "class" in row 4 is field 3.
  Param par(table.getRows());
  EXPECT_EQ(par.getPropCount(), 4);
  EXPECT_EQ(par.findId("class"), 3);

#include "foundation/log/log.h"
  table.remove(2, 1);
  EXPECT_EQ(table.getCount(), 4);
  EXPECT_EQ(table.getRows()[0].flags, 3);
  EXPECT_STREQ(table.getRows()[2].id, "outputs");
  EXPECT_STREQ(table.getRows()[3].id, "class");
  EXPECT_EQ(table.getRows()[4].id, nullptr);
  table.remove(3, 10);  // clipped to the rows there
  EXPECT_EQ(table.getCount(), 3);
  EXPECT_EQ(table.getRows()[3].id, nullptr);
}

TEST(ParamEntryTable, RemoveOutsideTheRowsChangesNothing) {
  ParamEntryTable table;
  table.append(neuroTable);
  LogCapture log;
  // Row 4 is just past the last row, so the call is refused with an error instead of being
  // clipped.
  table.remove(4, 1);
  table.remove(-1, 1);
  EXPECT_EQ(table.getCount(), 4);
  EXPECT_TRUE(log.has("ParamEntryTable", "remove", LOG_ERROR, "Cannot remove 1 rows at 4 (the table has 4 rows)"));
}

TEST(ParamEntryTable, ResizeToMinusOneFreesTheRows) {
  ParamEntryTable table;
  table.append(neuroTable);
  table.resize(-1);
  EXPECT_EQ(table.getRows(), nullptr);
  EXPECT_EQ(table.getCount(), 0);
  EXPECT_EQ(table.append(neuroTable), 3);  // usable again
}
