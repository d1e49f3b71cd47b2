// foundation/param/param_entry_table.h - ParamEntryTable, a property table that grows by appending rows.
//
// Starts as one zeroed row (an empty table with its end marker). append and
// remove keep the end marker zeroed and the header's field count (flags) equal
// to count minus the header's group count; resize leaves the end marker to the
// caller. The texts and functions in the rows are the caller's.
#pragma once

#include "foundation/param/param_entry.h"

class ParamEntryTable {
 public:
  ParamEntryTable();
  ~ParamEntryTable() { resize(-1); }
  ParamEntryTable(const ParamEntryTable&) = delete;
  ParamEntryTable& operator=(const ParamEntryTable&) = delete;

  // Room for n rows and the end marker; -1 frees the rows (the table is then empty and unusable until resized).
  void resize(int n);
  // Appends n rows (-1: up to the first null id). Returns the index of the last row.
  int append(const ParamEntry* added, int n = -1);
  // Removes n rows from index (clipped to the rows there).
  void remove(int index, int n = 1);
  // Rows before the first null id.
  static int countRows(const ParamEntry* rows);

  ParamEntry* getRows() { return rows; }
  int getCount() const { return count; }

 private:
  bool reallocate(int n, const char* method);
  void updateFieldCount();

  ParamEntry* rows = nullptr;
  int32_t count = 0;  // rows before the end marker, header and groups included
};
