// foundation/param/param_entry_table.cpp - ParamEntryTable, a property table that grows by appending rows.
#include "foundation/param/param_entry_table.h"

#include "foundation/log/log.h"
#include <cstdlib>
#include <cstring>

ParamEntryTable::ParamEntryTable() { rows = static_cast<ParamEntry*>(calloc(1, sizeof(ParamEntry))); }

bool ParamEntryTable::reallocate(int n, const char* method) {
  ParamEntry* grown = static_cast<ParamEntry*>(realloc(static_cast<void*>(rows), sizeof(ParamEntry) * (size_t)(n + 1)));
  if (!grown) {
    logPrintf("ParamEntryTable", method, LOG_CRITICAL, "Out of memory for %d rows", n + 1);
    return false;
  }
  rows = grown;
  return true;
}

void ParamEntryTable::resize(int n) {
  if (n < 0) {
    free(rows);
    rows = nullptr;
    count = 0;
    return;
  }
  if (n == count && rows) return;
  if (reallocate(n, "resize")) count = n;
}

void ParamEntryTable::updateFieldCount() {
  if (count > 0) rows[0].flags = count - rows[0].group;
}

int ParamEntryTable::countRows(const ParamEntry* rows) {
  int n = 0;
  if (rows)
    while (rows[n].id) n++;
  return n;
}

int ParamEntryTable::append(const ParamEntry* added, int n) {
  if (n < 0) n = countRows(added);
  if (!added || n == 0 || !reallocate(count + n, "append")) return count - 1;
  memcpy(static_cast<void*>(rows + count), added, sizeof(ParamEntry) * (size_t)n);
  count += n;
  memset(static_cast<void*>(rows + count), 0, sizeof(ParamEntry));
  updateFieldCount();
  return count - 1;
}

void ParamEntryTable::remove(int index, int n) {
  if (!rows || index < 0 || index >= count || n <= 0) {
    logPrintf("ParamEntryTable", "remove", LOG_ERROR, "Cannot remove %d rows at %d (the table has %d rows)", n,
              index, count);
    return;
  }
  if (n > count - index) n = count - index;
  memmove(static_cast<void*>(rows + index), rows + index + n, sizeof(ParamEntry) * (size_t)(count - index - n));
  count -= n;
  reallocate(count, "remove");
  memset(static_cast<void*>(rows + count), 0, sizeof(ParamEntry));
  updateFieldCount();
}
