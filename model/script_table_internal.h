// model/script_table_internal.h - script class tables made from the f0 line tables under another class name.
#pragma once

#include "foundation/param/param_entry.h"
#include <vector>

// The rows of source (header, groups, fields) followed by extra field rows and
// the end marker; the header takes className and counts the extra fields.
inline std::vector<ParamEntry> renamedTable(const ParamEntry* source, const char* className,
                                            const std::vector<ParamEntry>& extraFields = {}) {
  int rows = source[0].group + source[0].flags;
  std::vector<ParamEntry> table(source, source + rows);
  table[0].name = className;
  table[0].flags += (int32_t)extraFields.size();
  table.insert(table.end(), extraFields.begin(), extraFields.end());
  table.push_back({nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr});
  return table;
}
