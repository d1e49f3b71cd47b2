// canvas/selection_group.h - SelectionGroup, keeps the selections of one model's views in step.
//
// Element-side members hold model codes, genotype-side members genotype text
// positions; the model's genotype map links the two sides. Members are updated
// without notification, so one user change gives one pass of updates.
#pragma once

#include <vector>

#include "foundation/containers/multi_map.h"

class Model;
class SelectInterface;

class SelectionGroup {
 public:
  SelectionGroup() = default;
  SelectionGroup(const SelectionGroup&) = delete;
  SelectionGroup& operator=(const SelectionGroup&) = delete;
  // Unregisters from the members still in the group.
  ~SelectionGroup();

  void addSelection(SelectInterface* s);
  void removeSelection(SelectInterface* s);
  void addGenotypeSelection(SelectInterface* s);
  void removeGenotypeSelection(SelectInterface* s);

  void setModel(Model* m);

  // Gives the selection, without notification, to every member of list but source.
  static void selectAllExcept(const std::vector<SelectInterface*>& list, const MultiRange& selection,
                              const SelectInterface* source);

 private:
  static void elementSideChanged(void* group, SelectInterface* source);
  static void genotypeSideChanged(void* group, SelectInterface* source);
  // A member destroyed while in the group leaves it.
  static void memberGone(void* group, SelectInterface* member);
  void join(std::vector<SelectInterface*>& list, SelectInterface* s, void (*onChange)(void*, SelectInterface*));
  void leave(std::vector<SelectInterface*>& list, SelectInterface* s, void (*onChange)(void*, SelectInterface*));

  std::vector<SelectInterface*> elementSide;
  std::vector<SelectInterface*> genotypeSide;
  Model* model = nullptr;
  bool reverseBuilt = false;
  MultiMap reverse;  // model codes to genotype positions
};
