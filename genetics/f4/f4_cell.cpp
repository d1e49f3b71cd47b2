// genetics/f4/f4_cell.cpp - one f4 cell: reading the genotype tree, division, inputs and stick geometry.
#include "genetics/f4/f4_cell.h"

#include "foundation/log/log.h"
#include "genetics/f4/f4_cells.h"
#include "genetics/f4/f4_node.h"
#include "genetics/geno_operators.h"
#include "model/neuro_class.h"
#include "model/neuro_class_library.h"
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;

// The modifier letters that a cell reads as stick properties ("H" and "h"
// are read and change nothing).
bool isCellModifier(char c) {
  // strchr also finds the terminating zero, so this returns true for c == 0; hasOwnRule() rules
  // that value out before calling.
  return (c >= 'A' && c <= 'I') || (c >= 'a' && c <= 'i') || strchr("LlMmQqSsWw", c) != nullptr;
}

// Characters with a meaning of their own; any other one-character name, and
// every longer name, names a neuron class.
bool hasOwnRule(char c) {
  return c != 0 && (strchr(" #,:<>@|NRrX[", c) != nullptr || isCellModifier(c));
}

}  // namespace

// Makes the first cell, which has no parent. Without one it cannot become a neuron: 'N' and class
// names are marked for removal in such a cell.
f4_Cell::f4_Cell(f4_Cells* cells, f4_Node* genotypeRoot, const ModifierProps& props)
    : number(0), parent(nullptr), cells(cells), genotypeRoot(genotypeRoot), current(genotypeRoot), props(props),
      branchSlot(0) {}

// The parent must not be null, as the genotype root and the range read so far are taken from it.
f4_Cell::f4_Cell(f4_Cells* cells, int number, f4_Cell* parent, f4_Node* current, int branchSlot,
                 const ModifierProps& props)
    : number(number), parent(parent), cells(cells), genotypeRoot(parent->genotypeRoot), current(current),
      genoRange(parent->genoRange), props(props), branchSlot(branchSlot) {
  if (parent->kind == CELL_NEURON) {
    inertia = parent->inertia;
    force = parent->force;
    sigmoid = parent->sigmoid;
  }
  if (parent->kind == CELL_STICK) parent->stickChildren++;
}

// Only records the repair; the tree itself is not changed here. The returned 1 is what makes
// onestep() report a problem.
int f4_Cell::markForRemoval(f4_Node* node) {
  cells->setRepairRemove(node->position, node);
  return 1;
}

// Reads nodes until the cell has to give way. It returns 0 after a division, after becoming a
// stick or neuron, when the cell ends or when it waits for a link; it returns 1 once a problem is
// recorded. Other cells can develop between two calls.
int f4_Cell::onestep() {
  while (true) {
    if (!current) {
      active = 0;
      return 0;
    }
    f4_Node* node = current;
    // Nested repetitions multiply the number of reads, so a short genotype could otherwise keep
    // development busy for very long.
    if (!cells->takeRead()) {
      logPrintf("f4_Cell", "onestep", LOG_ERROR,
                "development stopped: it read more nodes than allowed (repetitions too long?)");
      cells->setError(node->position);
      return 1;
    }
    // A name longer than one character gives 0, which has no rule of its own and therefore leads
    // to the class lookup.
    char c = node->name.size() == 1 ? node->name[0] : 0;
    // '@' and '|' have two meanings: in an undifferentiated cell they name a class, in a neuron
    // they set its muscle kind further down.
    bool className = !hasOwnRule(c) || ((c == '@' || c == '|') && kind == CELL_UNDIFFERENTIATED);
    if (className) {
      genoRange.add(node->position, node->position + (int)node->name.size() + 1);
      return becomeNeuronOfClass(node);
    }
    genoRange.add(node->position, node->position);

    if (isCellModifier(c)) {
      if (kind == CELL_NEURON) return markForRemoval(node);
      props.applyModifier(c);
      current = node->child1;
      continue;
    }
    switch (c) {
      case ' ':
        // Recorded, but development goes on: a later problem takes its place.
        cells->setRepairRemove(node->position, node);
        current = node->child1;
        break;
      case '#':
        // The depth is tested before the push, so the write below stays inside repeatStack.
        if (repeatDepth >= kMaxRepeatDepth) return markForRemoval(node);
        repeatStack[repeatDepth++] = {node, node->ivalue};
        current = node->child1;
        break;
      case ',':
        // Uses up a branch slot without a stick, which leaves a gap between the neighbours when
        // finishGeometry() spreads the branches.
        branchCount++;
        current = node->child1;
        break;
      case ':':
        if (kind != CELL_NEURON) return markForRemoval(node);
        // ivalue picks the property and a nonzero ivalue2 raises it. Inertia and force move a
        // fifth of the way towards 1 or 0, so 0.5 becomes 0.6 or 0.4 and a value within 0..1 stays
        // there; sigmoid is multiplied or divided by 1.4.
        switch (node->ivalue) {
          case '/':
            sigmoid = node->ivalue2 ? sigmoid * 1.4 : sigmoid / 1.4;
            break;
          case '=':
            inertia = node->ivalue2 ? inertia + (1 - inertia) * 0.2 : inertia - 0.2 * inertia;
            break;
          case '!':
            force = node->ivalue2 ? force + (1 - force) * 0.2 : force - 0.2 * force;
            break;
          default:
            return markForRemoval(node);
        }
        current = node->child1;
        break;
      case '<':
        return divide(node);
      case '>':
        // With a repetition open, '>' closes one round of it; otherwise it ends the cell.
        if (repeatDepth == 0) {
          if (kind != CELL_UNDIFFERENTIATED) {
            active = 0;
            current = nullptr;
            return 0;
          }
          // A branch that ends before its cell became anything: a stick fixes it.
          cells->setRepairInsert(node->position, node, new f4_Node('X', nullptr, node->position));
          return 1;
        }
        closeRepetition(node);
        break;
      case '@':
      case '|':
        // Undifferentiated cells took the class path above, so this refuses sticks, and also a
        // neuron whose muscle kind is already set.
        if (kind != CELL_NEURON || muscleKind != 0) return markForRemoval(node);
        muscleKind = c == '@' ? 1 : 2;
        current = node->child1;
        break;
      case 'N':
        if (kind != CELL_UNDIFFERENTIATED || !parent) return markForRemoval(node);
        kind = CELL_NEURON;
        neuroClass = NeuroClassLibrary::current().findClass("N", false);
        current = node->child1;
        return 0;
      case 'R':
      case 'r':
        if (kind == CELL_NEURON) return markForRemoval(node);
        roll += c == 'R' ? kRollStep : -kRollStep;
        current = node->child1;
        break;
      case 'X':
        if (kind != CELL_UNDIFFERENTIATED) return markForRemoval(node);
        kind = CELL_STICK;
        // Slots count from 1 in the order in which the parent's branches become sticks, and the
        // value replaces the one given at birth.
        if (parent) {
          parent->branchCount++;
          branchSlot = parent->branchCount;
        }
        current = node->child1;
        return 0;
      case '[': {
        // 1 is a recorded problem, 2 means wait and read this same node again later, and 0 goes on
        // to the next node.
        int result = readLink(node);
        if (result == 1) return 1;
        if (result == 2) return 0;
        current = node->child1;
        break;
      }
    }
  }
}

// Only an undifferentiated cell with a parent may become a neuron. The kind is set after the
// lookup succeeds, so an unknown name leaves the cell as it was.
int f4_Cell::becomeNeuronOfClass(f4_Node* node) {
  if (kind != CELL_UNDIFFERENTIATED || !parent) return markForRemoval(node);
  const char* cursor = node->name.c_str();
  NeuroClass* cls = GenoOperators::matchNeuroClassPrefix(cursor);
  if (!cls) {
    logPrintf("f4_Cell", "onestep", LOG_ERROR, "unknown code '%s'", node->name.c_str());
    return markForRemoval(node);
  }
  kind = CELL_NEURON;
  neuroClass = cls;
  current = node->child1;
  return 0;
}

// The new cell develops child2 while this one goes on with child1. A stick cannot divide, and that
// is reported as an error rather than as a repair.
int f4_Cell::divide(f4_Node* node) {
  if (kind == CELL_STICK) {
    cells->setError(node->position);
    return 1;
  }
  f4_Cell* child;
  if (kind == CELL_UNDIFFERENTIATED) {
    // Works on a copy, so passing the properties on does not alter this cell's own.
    ModifierProps childProps = props;
    childProps.propagateToChild(false);
    child = new f4_Cell(cells, cells->getCellCount(), this, node->child2, branchCount, childProps);
  } else {
    // A neuron splits into two neurons of one class side by side.
    child = new f4_Cell(cells, cells->getCellCount(), parent, node->child2, branchCount, props);
    // The kind and class are set before the inputs are copied, because addConnection() takes its
    // input limit from the class. Connections that lead out of this neuron are not duplicated.
    child->kind = CELL_NEURON;
    child->neuroClass = neuroClass;
    for (const f4_CellConn& in : inputs) child->addConnection(in.source, in.label, in.weight);
  }
  // Open repetitions move to the child and this cell starts with none. Its next unmatched '>'
  // therefore ends it, while the child's '>' continues the repetition.
  std::copy(repeatStack, repeatStack + repeatDepth, child->repeatStack);
  child->repeatDepth = repeatDepth;
  repeatDepth = 0;
  // The child was numbered with the cell count, so it has to be added before another cell is
  // created.
  cells->addCell(child);
  current = node->child1;
  return 0;
}

// Needs an open repetition, which the caller has tested. With a count of 2 the body is read, the
// first '>' lowers the count to 1 and restarts it, and the second reaches 0 and goes on with
// child2.
void f4_Cell::closeRepetition(f4_Node* node) {
  RepeatEntry& top = repeatStack[repeatDepth - 1];
  if (top.count < 1) {
    // A count below 1 reads the body once and ends the cell.
    top = {node, 0};
    current = node->child1;
    return;
  }
  top.count--;
  if (top.count == 0) {
    // The node is saved first because the stack entry is cleared before child2 is read.
    f4_Node* repetition = top.node;
    top = RepeatEntry();
    repeatDepth--;
    current = repetition->child2;
  } else {
    current = top.node->child1;
  }
}

int f4_Cell::readLink(f4_Node* node) {
  if (kind != CELL_NEURON) return markForRemoval(node);
  // Rounded to single precision; a weight beyond its range (no conversion
  // defined) stays as read and is clamped when the Model is built.
  double weight = std::fabs(node->fvalue) <= FLT_MAX ? (double)(float)node->fvalue : node->fvalue;
  f4_Cell* source = nullptr;
  SString label;
  if (node->ivalue == f4_Node::kLinkRelative) {
    // The offset counts from this neuron's own index: at index 3, -2 links neuron 1 and 0 links
    // the neuron to itself. Widening to 64 bits keeps a huge offset from overflowing the sum.
    source = cells->neuronAt((int64_t)cells->neuronIndexOf(this) + node->ivalue2);
    if (!source) {
      // Wait for the neuron to appear while other cells still develop.
      active = 0;
      // If no other cell is active, the missing neuron will not appear: 0 lets onestep() pass over
      // the link without making a connection.
      return cells->anyActive() ? 2 : 0;
    }
  } else {
    NeuroClass* cls = nullptr;
    if (node->ivalue == f4_Node::kLinkSensor) {
      const char* cursor = node->svalue.c_str();
      cls = GenoOperators::matchNeuroClassPrefix(cursor);
    }
    // Only a class that takes no inputs can serve as a sensor here.
    if (!cls || cls->getPreferredInputs() != 0) {
      logPrintf("f4_Cell", "onestep", LOG_ERROR, "wrong sensor in link '%s'", node->svalue.c_str());
      return markForRemoval(node);
    }
    label = cls->getName();
  }
  if (addConnection(source, label, weight) < 0) {
    cells->setError(node->position);
    return 1;
  }
  return 0;
}

// A null source means a sensor given by its label. Every test comes before the push, so a refused
// connection leaves the inputs unchanged.
int f4_Cell::addConnection(f4_Cell* source, const SString& label, double weight) {
  if (source && (!source->neuroClass || source->neuroClass->getPreferredOutput() == 0)) return -1;
  // A preferred input count of -1 means that the class sets no limit, and kMaxInputs alone
  // applies.
  if (neuroClass && neuroClass->getPreferredInputs() != -1 && inputCount() >= neuroClass->getPreferredInputs())
    return -1;
  if (inputCount() >= kMaxInputs) return -1;
  inputs.push_back({source, label, weight});
  return 0;
}

// A stick's geometry depends on values of its parent, so the chain is collected upwards and then
// worked through from the top down.
void f4_Cell::finishGeometry() {
  // Ancestors first, from the topmost one not yet finished (the chain is at
  // most f4_Cells::kMaxCells long).
  std::vector<f4_Cell*> chain;
  // Stops at the first cell already visited, so shared ancestors are computed once however many
  // descendants ask for them.
  for (f4_Cell* c = this; c && !c->visited; c = c->parent) {
    c->visited = 1;
    chain.push_back(c);
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    f4_Cell* c = *it;
    // Counted afresh, as cells can become sticks long after they were created. The parent is
    // finished before its children, so its count includes the current stick and the division of
    // muscleRange below is not by zero.
    c->stickChildren = 0;
    for (int i = 0; i < cells->getCellCount(); i++) {
      f4_Cell* other = cells->getCell(i);
      if (other->kind == CELL_STICK && other->parent == c) c->stickChildren++;
    }
    if (c->kind != CELL_STICK) continue;
    f4_Cell* p = c->parent;
    if (!p) {
      c->rotX = c->roll;
      c->muscleRange = 1.0;
      continue;
    }
    ModifierProps inherited = p->props;
    inherited.propagateToChild(false);
    c->rotX = p->props.twist + c->roll;
    c->rotZ = inherited.curvedness;
    // Spreads the branches evenly around the parent: with a branchCount of 3, slots 1, 2 and 3 add
    // -pi/2, 0 and pi/2. A single branch gets no such offset.
    if (p->branchCount > 1) c->rotZ += ((double)c->branchSlot / (p->branchCount + 1) - 0.5) * 2 * kPi;
    // The range is shared out among sibling sticks: a parent with 1.0 and two stick children gives
    // each 0.5.
    c->muscleRange = p->muscleRange / p->stickChildren;
  }
}
