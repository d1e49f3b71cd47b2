// genetics/f4/f4_cells.cpp - the developing f4 organism: passes over the cells, errors and repairs.
#include "genetics/f4/f4_cells.h"

#include "genetics/f4/f4_node.h"
#include "genetics/f4/f4_parser.h"

// Grows an organism from a genotype tree and keeps the edits that could repair the tree. Both
// constructors leave a single cell; develop then steps the cells in passes, while the set and add
// methods take in errors, repairs and new cells. After a failed run in repair mode repairTree
// applies what was kept, so it has to follow develop.
f4_Cells::f4_Cells(const char* genotype, bool repairMode) : repairMode(repairMode ? 1 : 0) {
  ownedTree = new f4_Node("?", nullptr, -1);
  f4_parseRec(genotype, 0, ownedTree);
  if (ownedTree->childCount() != 1) {
    errorCode = -1;
    errorPos = -1;
  }
  makeFirstCell(ownedTree->child1);
}

f4_Cells::f4_Cells(f4_Node* genotype, bool repairMode) : repairMode(repairMode ? 1 : 0) { makeFirstCell(genotype); }

f4_Cells::~f4_Cells() {
  delete repairInsert;
  delete ownedTree;
}

void f4_Cells::makeFirstCell(f4_Node* genotype) {
  // A tree of 50 nodes gets 1000000 + 100 * 50 = 1005000 reads; a null genotype gets the base
  // alone.
  readsLeft = kReadBudgetBase + kReadsPerNode * (genotype ? genotype->count() : 0);
  cells.emplace_back(new f4_Cell(this, genotype, ModifierProps::standard()));
}

void f4_Cells::setError(int position) {
  errorCode = -1;
  errorPos = position;
}

void f4_Cells::setRepairRemove(int position, f4_Node* node) {
  errorCode = -2;
  errorPos = position;
  if (repairMode) repairRemove = node;
}

int f4_Cells::setRepairInsert(int position, f4_Node* before, f4_Node* inserted) {
  errorCode = -2;
  errorPos = position;
  if (!repairMode) {
    delete inserted;
    return -1;
  }
  // A later insertion replaces an earlier one still owned here, which would otherwise leak.
  delete repairInsert;
  repairParent = before;
  repairInsert = inserted;
  return 0;
}

void f4_Cells::addCell(f4_Cell* cell) {
  if (getCellCount() >= kMaxCells) {
    delete cell;
    return;
  }
  cells.emplace_back(cell);
}

int f4_Cells::neuronIndexOf(const f4_Cell* cell) const {
  int index = 0;
  for (const auto& c : cells) {
    if (c->kind != CELL_NEURON) continue;
    if (c.get() == cell) return index;
    index++;
  }
  return -1;
}

f4_Cell* f4_Cells::neuronAt(int64_t index) const {
  if (index < 0 || index >= getCellCount()) return nullptr;
  // index drops only at neuron cells, since the kind test comes first: with a stick and two
  // neurons, index 1 becomes 0 at the first neuron and matches at the second.
  for (const auto& c : cells)
    if (c->kind == CELL_NEURON && index-- == 0) return c.get();
  return nullptr;
}

bool f4_Cells::anyActive() const {
  for (const auto& c : cells)
    if (c->active) return true;
  return false;
}

int f4_Cells::develop() {
  // This also wipes an error left by the parsing constructor, so callers check errorCode before
  // calling develop.
  errorCode = 0;
  for (const auto& c : cells) c->active = 1;
  bool again = true;
  while (again) {
    again = false;
    // Cells made during the pass take their first step in the next one.
    int stepped = getCellCount();
    for (int i = 0; i < stepped; i++) {
      f4_Cell* c = getCell(i);
      if (c->onestep() == 1) {
        c->active = 0;
        return errorCode;
      }
    }
    for (int i = 0; i < stepped; i++)
      if (getCell(i)->active) again = true;
  }
  // Catches an error recorded by a step that did not return 1.
  if (errorCode != 0) return errorCode;

  for (const auto& c : cells) {
    if (c->kind != CELL_NEURON) continue;
    while (c->parent && c->parent->kind == CELL_NEURON) c->parent = c->parent->parent;
  }
  for (const auto& c : cells) {
    if (c->kind == CELL_UNDIFFERENTIATED) c->kind = CELL_STICK;
    // finishGeometry sets visited, for ancestors too, so the flag starts cleared and the loop
    // below skips cells already done.
    c->visited = 0;
  }
  for (const auto& c : cells)
    if (!c->visited) c->finishGeometry();
  return errorCode;
}

namespace {

// Puts replacement into the child slot of node's parent that holds node.
void takePlace(f4_Node* node, f4_Node* replacement) {
  f4_Node* parent = node->parent;
  if (parent->child1 == node)
    parent->child1 = replacement;
  else
    parent->child2 = replacement;
  if (replacement) replacement->parent = parent;
}

bool isBelow(const f4_Node* node, const f4_Node* root) {
  for (const f4_Node* n = node ? node->parent : nullptr; n; n = n->parent)
    if (n == root) return true;
  return false;
}

}  // namespace

void f4_Cells::repairTree(f4_Node* root) {
  if (!repairMode) return;
  // An edit is applied only when its node lies strictly below root, as takePlace needs a parent
  // slot to rewire. An insertion not applied stays owned here.
  if (repairInsert && isBelow(repairParent, root)) {
    takePlace(repairParent, repairInsert);
    repairInsert->child1 = repairParent;
    repairParent->parent = repairInsert;
    repairInsert = nullptr;
    repairParent = nullptr;
  }
  if (isBelow(repairRemove, root)) {
    takePlace(repairRemove, repairRemove->child1);
    // Detached first, or the destructor would delete the subtree that has just moved up.
    repairRemove->child1 = nullptr;
    delete repairRemove;  // with its child2 subtree
    repairRemove = nullptr;
  }
}
