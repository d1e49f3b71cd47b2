// genetics/f4/f4_cells_to_f1.cpp - the approximate f1 text of a developed f4 organism.
#include "genetics/f4/f4_cells.h"

namespace {

// More modifier letters than any stick property ever needs: the letters
// approach their targets geometrically.
constexpr int kMaxLettersPerProperty = 1000;

// Writes the letters that bring the scratch property to the cell's value: a
// letter that no longer moves the scratch value (it has reached its limit)
// stops the run.
void writeApproach(ModifierProps& scratch, double ModifierProps::*field, double target, char down, char up,
                   SString& out) {
  for (int k = 0; k < kMaxLettersPerProperty && scratch.*field > target; k++) {
    double before = scratch.*field;
    scratch.applyModifier(down);
    if (scratch.*field == before) break;
    out += down;
  }
  for (int k = 0; k < kMaxLettersPerProperty && scratch.*field < target; k++) {
    double before = scratch.*field;
    scratch.applyModifier(up);
    if (scratch.*field == before) break;
    out += up;
  }
}

}  // namespace

void f4_Cells::toF1Genotype(SString& out) {
  out = "";
  scratch = ModifierProps::standard();
  if (!cells.empty()) toF1GenotypeRec(0, out);
}

void f4_Cells::toF1GenotypeRec(int index, SString& out) {
  f4_Cell* cell = getCell(index);
  if (cell->kind != CELL_STICK) return;
  if (cell->parent) scratch = cell->parent->props;
  scratch.propagateToChild(false);
  writeApproach(scratch, &ModifierProps::length, cell->props.length, 'l', 'L', out);
  writeApproach(scratch, &ModifierProps::curvedness, cell->props.curvedness, 'c', 'C', out);
  double roll = cell->roll;
  for (; roll > 0; roll -= f4_Cell::kRollStep) out += 'R';
  for (; roll < 0; roll += f4_Cell::kRollStep) out += 'r';
  out += 'X';

  for (int i = 0; i < getCellCount(); i++) {
    f4_Cell* neuron = getCell(i);
    if (neuron->kind != CELL_NEURON || neuron->parent != cell) continue;
    out += '[';
    if (neuron->muscleKind == 1) out += '@';
    if (neuron->muscleKind == 2) out += '|';
    for (int k = 0; k < neuron->inputCount(); k++) {
      const f4_CellConn& in = neuron->inputs[(size_t)k];
      if (k > 0) out += ',';
      SString item;
      if (in.source)
        item.sprintf("%d:%g", in.source->number - neuron->number, in.weight);
      else
        item.sprintf("%s:%g", in.label.c_str(), in.weight);
      out += item;
    }
    out += ']';
  }

  if (cell->branchCount >= 2) out += '(';
  int branch = 1;
  for (int i = 0; i < getCellCount(); i++) {
    f4_Cell* child = getCell(i);
    if (child->kind != CELL_STICK || child->parent != cell) continue;
    for (; branch < child->branchSlot; branch++) out += ',';
    toF1GenotypeRec(i, out);  // nests at most kMaxCells deep
  }
  for (; branch < cell->branchCount; branch++) out += ',';
  if (cell->branchCount >= 2) out += ')';
}
