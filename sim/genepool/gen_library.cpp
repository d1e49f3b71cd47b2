// sim/genepool/gen_library.cpp - GenLibrary, the gene pools of one Simulator: pools, the old selection, fitness formulas.
#include "sim/genepool/gen_library.h"

#include "foundation/log/log.h"
#include "script/vmachine.h"
#include "sim/genepool/gen_group.h"
#include "sim/genepool/genotype.h"

namespace {
const char* const kInitialName = "Initial gene pool";

bool sameLimits(const VMachine::VMLimits& a, const VMachine::VMLimits& b) {
  return a.stepLimit == b.stepLimit && a.warnSteps == b.warnSteps && a.timeoutSeconds == b.timeoutSeconds &&
         a.warnSeconds == b.warnSeconds;
}
}  // namespace

// staticHold wraps staticRecord in the initialiser list, so staticRecord must stay declared before
// it in the class. selectGroup(0) runs last and gives current its first non-null value, which
// getCurrent relies on.
GenLibrary::GenLibrary(Simulator* simulator, VMachine* vm, VMCode* formulaParent)
    : TheLibrary(simulator, Genotype::getParamTable()),
      vm(vm),
      formulaParent(formulaParent),
      staticRecord(new Genotype(Geno())),
      staticHold(Genotype::wrap(staticRecord)),
      genePoolsParam(getGenePoolsTable(), this),
      genePoolParam(GenGroup::getStaticParam().getParamTable(), nullptr),
      genotypeGroupParam(GenGroup::getStaticParam().getParamTable(), nullptr, "GenotypeGroup"),
      thisParam(Genotype::getParamTable(), nullptr, "this"),
      genotypeParam(Genotype::getParamTable(), nullptr) {
  GenGroup* first = newGroup();
  first->name = kInitialName;
  selectGroup(0);
}

GenLibrary::~GenLibrary() {
  for (int i = 0; i < getGroupCount(); i++) getPool(i)->clear();
  currentHold = ExtObject();
}

// Every pool's formula gets the same thisParam as its object, and calcBaseFitness points it at the
// record being rated, so only one formula can run at a time.
GenGroup* GenLibrary::newGroup() {
  auto* group = new GenGroup();
  group->fitness.setParent(formulaParent);
  group->fitness.addObject(&thisParam, true);
  appendGroup(group);
  return group;
}

GenGroup* GenLibrary::getPool(int i) const { return static_cast<GenGroup*>(getGroup(i)); }

// Param targets are DestrBase addresses, as in setCurrent; a direct cast to void* could give
// another address when Genotype has several bases.
void* GenLibrary::memberTarget(GroupMember* member) {
  return static_cast<DestrBase*>(static_cast<Genotype*>(member));
}

void GenLibrary::setCurrent(Genotype* genotype) {
  current = genotype;
  currentHold = Genotype::wrap(genotype);
  genotypeParam.select(static_cast<DestrBase*>(genotype));
}

Genotype* GenLibrary::getCurrent() {
  // The selected record may have left its pool through a script: show the static one then.
  if (current != staticRecord && (!selectedGroup || current->getPool() != selectedGroup)) selectStatic();
  return current;
}

void GenLibrary::retarget() {
  genePoolParam.select(selectedGroup);
  genotypeGroupParam.select(selectedGroup);
}

// Each pool remembers its own selected record: with record 3 chosen in pool 0, selecting pool 1
// and then pool 0 makes record 3 current again. The index is not checked here; a null pool leads
// to the static record.
void GenLibrary::selectGroup(int index) {
  selectedGroupIndex = index;
  selectedGroup = getPool(index);
  retarget();
  Genotype* remembered = nullptr;
  if (selectedGroup && selectedGroup->selectedGenotype >= 0)
    remembered = selectedGroup->genotypeAt(selectedGroup->selectedGenotype);
  setCurrent(remembered ? remembered : staticRecord);
}

bool GenLibrary::selectGenotype(int index) {
  if (!selectedGroup) return false;
  if (index < 0) {
    selectedGroup->selectedGenotype = index;
    setCurrent(staticRecord);
    return true;
  }
  if (!selectedGroup->checkIndex(index, "GenePools", "genotype")) return false;
  selectedGroup->selectedGenotype = index;
  setCurrent(selectedGroup->genotypeAt(index));
  return true;
}

void GenLibrary::selectStatic() {
  if (selectedGroup) selectedGroup->selectedGenotype = -1;
  setCurrent(staticRecord);
}

void GenLibrary::removeGroup(int index) {
  GenGroup* group = getPool(index);
  if (!group) return;
  if (group == selectedGroup) selectStatic();
  group->clear();
  removeGroupEntry(index);
  delete group;
  // Later pools have moved down by one. With pool 2 selected, removing pool 1 gives next = 1, the
  // same pool at its new index; removing pool 2 also gives 1, its former neighbour.
  if (selectedGroupIndex >= index) {
    int next = selectedGroupIndex - 1 > 0 ? selectedGroupIndex - 1 : 0;
    if (getGroupCount() > 0) {
      selectGroup(next);
    } else {
      selectedGroupIndex = next;
      selectedGroup = nullptr;
      retarget();
    }
  }
}

void GenLibrary::clearAll() {
  for (int i = getGroupCount() - 1; i >= 0; i--) removeGroup(i);
  setCurrent(staticRecord);
}

void GenLibrary::removeAllButFirst() {
  // With pool 0 selected first, removeGroup never has to move the selection, as 0 is below every
  // index removed.
  selectGroup(0);
  for (int i = getGroupCount() - 1; i >= 1; i--) removeGroup(i);
}

void GenLibrary::clearGroup(int index) {
  GenGroup* group = getPool(index);
  if (!group) return;
  if (group == selectedGroup) selectStatic();
  group->clear();
}

void GenLibrary::resetToInitial() {
  removeAllButFirst();
  GenGroup* first = getPool(0);
  selectStatic();
  first->clear();
  // Works on pool 0 because removeAllButFirst selected it. The assignments below come after, so
  // they win over the table defaults.
  genePoolParam.setDefaults();
  first->name = kInitialName;
  first->fitness.setSource(SString());
  first->selectedGenotype = -1;
}

double GenLibrary::calcBaseFitness(Genotype* genotype) {
  // A formula that asks for a fitness can come back here; it gets 0, since a nested run would
  // retarget thisParam.
  if (evaluating) return 0;
  GenGroup* group = genotype->getPool();
  if (!group || group->fitness.getSource().len() == 0) return 0;
  evaluating = true;
  thisParam.select(static_cast<DestrBase*>(genotype));
  VMachine::VMLimits saved = vm->limits;
  // One positive limit replaces both: a step limit of 5000 with a time limit of 0 also sets
  // timeoutSeconds to 0 for this run.
  bool ownLimits = group->fitness_step_limit > 0 || group->fitness_time_limit > 0;
  if (ownLimits) {
    vm->limits.stepLimit = group->fitness_step_limit;
    vm->limits.timeoutSeconds = group->fitness_time_limit;
  }
  // The stack grows downwards: with the pointer at 100, cell 99 is reserved for the result.
  // Marking it invalid first shows later whether the formula returned anything.
  int32_t sp = vm->getStackPointer() - 1;
  vm->setStackPointer(sp);
  ExtValue* cell = vm->stackCell(sp);
  cell->setInvalid();
  bool ok = vm->execute(&group->fitness);
  // The pool's limits, or any the formula set through Simulator, leave with
  // the formula: the caller's run goes on under its own again.
  if (!sameLimits(vm->limits, saved)) {
    vm->limits = saved;
    vm->applyLimits();
  }
  double result = 0;
  cell = vm->stackCell(sp);
  if (!ok)
    logPrintf("GenLibrary", "calcBaseFitness", LOG_ERROR, "Fitness formula for '%s' is invalid", group->name.c_str());
  else if (cell->isInvalid())
    logPrintf("GenLibrary", "calcBaseFitness", LOG_ERROR, "Fitness formula for '%s' returned no value",
              group->name.c_str());
  else
    result = cell->getDouble();
  // Drops the result and restores the caller's stack pointer, whatever the run left there.
  cell->setNull();
  vm->setStackPointer(sp + 1);
  thisParam.select(nullptr);
  evaluating = false;
  return result;
}
