// sim/population/lib_stats.cpp - LibStats, one GroupStats per group of a library, following its additions, removals and renames.
#include "sim/population/lib_stats.h"

#include "foundation/containers/callback_node.h"
#include "foundation/log/log.h"
#include "sim/population/group_stats_internal.h"
#include "sim/population/the_group.h"
#include "sim/population/the_library.h"
#include <cstring>

namespace {

// Passes a library event on to one LibStats method; the event's argument arrives there as the
// group position.
class LibraryEventNode : public CallbackNode {
 public:
  LibraryEventNode(LibStats* stats, void (LibStats::*handler)(int)) : stats(stats), handler(handler) {}
  void action(intptr_t argument) override { (stats->*handler)(static_cast<int>(argument)); }
  bool equals(const CallbackNode* other) const override { return other == this; }

 private:
  LibStats* stats;
  void (LibStats::*handler)(int);
};

}  // namespace

LibStats::LibStats(TheLibrary* library, const ParamEntry* memberTable, const char* const* fieldIds,
                   const char* weightId)
    : library(library), memberTable(memberTable) {
  Param view(memberTable);
  for (const char* const* id = fieldIds; *id; id++) {
    int position = view.findId(*id);
    // Only fields that are found get an ordinal, so a missing one shifts those after it.
    if (position < 0)
      logPrintf("LibStats", "LibStats", LOG_ERROR, "property %s not found", *id);
    else
      fields.push_back(position);
  }
  // An unknown id leaves a negative weight, which GroupStats::compute treats as unweighted.
  if (weightId) weight = view.findId(weightId);
  nodes[0] = library->onAdd.add(new LibraryEventNode(this, &LibStats::groupAdded));
  nodes[1] = library->onBeforeRemove.add(new LibraryEventNode(this, &LibStats::groupRemoving));
  nodes[2] = library->onChange.add(new LibraryEventNode(this, &LibStats::groupChanged));
  // Groups already in the library are added by hand, in order, so that perGroup positions match
  // group positions.
  for (int i = 0; i < library->getGroupCount(); i++) groupAdded(i);
}

LibStats::~LibStats() {
  // The statistics refer to the fields vector, so they go before the members are destroyed. Going
  // last first keeps the remaining positions unchanged.
  for (int i = perGroup.size() - 1; i >= 0; i--) destroyAt(i);
  library->onAdd.remove(nodes[0]);
  library->onBeforeRemove.remove(nodes[1]);
  library->onChange.remove(nodes[2]);
}

void LibStats::groupAdded(int position) {
  TheGroup* group = library->getGroup(position);
  if (!group) return;
  auto* stats = new GroupStats(group, memberTable, fields, weight);
  // perGroup follows the library's positions, while combined follows creation order.
  perGroup.insert(position, stats);
  combined.addMutable(*stats);
}

void LibStats::destroyAt(int position) {
  GroupStats* stats = perGroup.get(position);
  if (!stats) return;
  // Both lists drop the object before it is deleted, so neither keeps a dead pointer.
  combined.removeMutable(*stats);
  perGroup.remove(position);
  delete stats;
}

void LibStats::groupRemoving(int position) { destroyAt(position); }

void LibStats::groupChanged(int position) {
  if (position < 0 || position >= perGroup.size()) return;
  // The property object takes the group's name at construction, so a rename needs a new one.
  destroyAt(position);
  groupAdded(position);
}

void LibStats::getStat(int groupPosition, const char* fieldId, int kind, ExtValue* result) {
  GroupStats* stats = perGroup.get(groupPosition);
  Param view(memberTable);
  if (stats)
    for (size_t k = 0; k < fields.size(); k++)
      if (!strcmp(view.getId(fields[k]), fieldId)) {
        result->setDouble(stats->compute(static_cast<int>(k), kind));
        return;
      }
  result->setNull();
}
