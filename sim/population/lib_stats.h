// sim/population/lib_stats.h - LibStats, one GroupStats per group of a library, following its additions, removals and renames.
#pragma once

#include "foundation/containers/slist.h"
#include "foundation/param/mutable_param_list.h"
#include "foundation/value/ext_value.h"
#include <cstdint>
#include <vector>

class CallbackNode;
class GroupStats;
class TheLibrary;

class LibStats {
 public:
  // fieldIds ends with null; a missing field is logged and left out; weightId may be null.
  LibStats(TheLibrary* library, const ParamEntry* memberTable, const char* const* fieldIds, const char* weightId);
  ~LibStats();
  LibStats(const LibStats&) = delete;
  LibStats& operator=(const LibStats&) = delete;

  // kind 0 min, 1 avg, 2 max; null when the group or the field is not covered.
  void getStat(int groupPosition, const char* fieldId, int kind, ExtValue* result);
  // Every GroupStats, in the order they were made.
  MutableParamList& getCombined() { return combined; }

  void groupAdded(int position);
  void groupRemoving(int position);
  void groupChanged(int position);

 private:
  void destroyAt(int position);

  TheLibrary* library;
  const ParamEntry* memberTable;
  std::vector<int32_t> fields;
  int32_t weight = -1;
  CallbackNode* nodes[3] = {};
  PtrListTempl<GroupStats*> perGroup;
  MutableParamList combined;
};
