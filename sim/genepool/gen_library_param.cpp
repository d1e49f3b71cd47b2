// sim/genepool/gen_library_param.cpp - the script class GenePools: the pools and the old select-then-call procedures.
#include "sim/genepool/gen_library.h"

#include "foundation/log/log.h"
#include "foundation/param/param_entry.h"
#include "genetics/gen_man.h"
#include "sim/population/creature.h"
#include "sim/genepool/gen_group.h"
#include "sim/population/iterator_template.h"
#include "sim/population/live_library.h"
#include "sim/simulator/simulator.h"

int iteratorCount(GenLibrary* library) { return library->getGroupCount(); }
// i must be below iteratorCount, because the pool is used without a null check. The script
// receives the wrapped pool itself rather than its index.
void iteratorValue(GenLibrary* library, int i, ExtValue& out) { out.setObject(library->getPool(i)->wrap()); }

namespace {

GenLibrary* self(void* o) { return static_cast<GenLibrary*>(o); }

// Null when the library has no simulator or no creature is selected; the callers here test for it
// before use.
Creature* selectedCreature(GenLibrary* library) {
  Simulator* simulator = library->getSimulator();
  return simulator ? simulator->getPopulations().getSelectedCreature() : nullptr;
}

void get_group(void* o, ExtValue* r) { r->setInt(self(o)->getSelectedGroupIndex()); }
int set_group(void* o, const ExtValue* v) {
  int i = v->getInt();
  // selectGroup takes any index, so the check belongs here. A refused index returns 0, without
  // PSET_CHANGED, and the old selection stays.
  if (!self(o)->checkIndex(i, "GenePools", "group")) return 0;
  self(o)->selectGroup(i);
  return PSET_CHANGED;
}
void get_size(void* o, ExtValue* r) { r->setInt(self(o)->getGroupCount()); }
void get_genotype(void* o, ExtValue* r) {
  // Called for its side effect only: if a script deleted the selected record 4 from its pool,
  // getCurrent resets selectedGenotype to -1, and the lines below then report -1 instead of a
  // stale 4.
  self(o)->getCurrent();
  GenGroup* g = self(o)->getSelectedGroup();
  r->setInt(g ? g->selectedGenotype : -1);
}
int set_genotype(void* o, const ExtValue* v) { return self(o)->selectGenotype(v->getInt()) ? PSET_CHANGED : 0; }
// The new genotype lives in the static record until copySelected puts a copy into a pool. The
// argument is read before r is written, as the two may share a cell.
void p_newGenotype(void* o, ExtValue* a, ExtValue* r) {
  self(o)->getStaticRecord().setGeno(Geno(a[0].getString()));
  self(o)->selectStatic();
  r->setNull();
}
void p_deleteSelected(void* o, ExtValue*, ExtValue* r) {
  GenGroup* g = self(o)->getSelectedGroup();
  // Turns a stale selection into -1 first, so that a record which has already left the pool does
  // not cause whatever now sits at its position to be removed.
  self(o)->getCurrent();
  if (g && g->selectedGenotype >= 0) {
    // Saved because selectStatic resets selectedGenotype to -1. Deselecting before removeAt moves
    // the Genotype view off the record before it leaves the pool.
    int position = g->selectedGenotype;
    self(o)->selectStatic();
    g->removeAt(position);
  }
  self(o)->selectStatic();
  r->setNull();
}
void p_deleteOne(void* o, ExtValue* a, ExtValue* r) {
  GenGroup* g = self(o)->getSelectedGroup();
  // A negative index means no record: on an empty pool random returns -1, and deleteOne(-1) then
  // does nothing.
  if (g && a[0].getInt() >= 0) g->deleteOneAt(a[0].getInt());
  r->setNull();
}
void p_copySelected(void* o, ExtValue* a, ExtValue* r) {
  ExtValue argument = a[0];  // the result may share the argument's cell
  GenLibrary* library = self(o);
  GenGroup* target = library->getPool(argument.getInt());
  if (!target) {
    r->setNull();
    return;
  }
  // The pool receives a copy, so the current record stays where it is and can be copied again.
  int position = target->add(new Genotype(*library->getCurrent()));
  // In the selected pool the copy also becomes current, so later writes to Genotype reach it. In
  // another pool only the remembered position changes: Genotype keeps showing the old record until
  // that pool is selected.
  if (target == library->getSelectedGroup())
    library->selectGenotype(position);
  else
    target->selectedGenotype = position;
  r->setNull();
}
// A null creature yields an empty genotype with generation 0, not the previous contents. The
// generation is copied unchanged, unlike in storeOffspring, which adds one.
void takeFromCreature(GenLibrary* library, Creature* creature) {
  Genotype& record = library->getStaticRecord();
  record.setGeno(creature ? creature->getGeno() : Geno());
  record.gnum = creature ? creature->gnum : 0;
  library->selectStatic();
}
void p_getFromCreature(void* o, ExtValue*, ExtValue* r) {
  // Without a selected creature the static record and the selection stay as they are, whereas
  // getFromCreatureObject blanks the record when fromObject yields null.
  if (Creature* creature = selectedCreature(self(o))) takeFromCreature(self(o), creature);
  r->setNull();
}
void p_getFromCreatureObject(void* o, ExtValue* a, ExtValue* r) {
  takeFromCreature(self(o), Creature::fromObject(a[0], false));
  r->setNull();
}
void p_addPerformanceFromCreature(void* o, ExtValue*, ExtValue* r) {
  r->setNull();
  Creature* creature = selectedCreature(self(o));
  if (!creature) return;
  ExtValue argument(Creature::wrapCreature(creature)), ignored;
  // Keeps the record alive through the call, even if the selection changes meanwhile.
  ExtObject record = Genotype::wrap(self(o)->getCurrent());
  Param& view = Genotype::getStaticParam();
  view.select(static_cast<DestrBase*>(self(o)->getCurrent()));
  // Looked up by name in Genotype's own table, so this procedure runs the same method that is
  // listed there instead of repeating its merging rule.
  view.call(view.findId("addPerformanceFromCreature"), &argument, &ignored);
}
// The static record receives an offspring: validity marked from its text, generation one past its parents'.
void storeOffspring(GenLibrary* library, const Geno& offspring, int32_t parentGeneration) {
  Genotype& record = library->getStaticRecord();
  record.setGeno(offspring);
  record.geno.setValidity(offspring.getRawGenotype().len() > 0 ? 1 : 0);
  record.gnum = parentGeneration + 1;
  // Last of the updates, so that derived values come from the new text, validity and generation.
  record.updateDerived();
  library->selectStatic();
}
void p_mutateSelected(void* o, ExtValue*, ExtValue* r) {
  GenLibrary* library = self(o);
  Genotype* current = library->getCurrent();
  // current may be the static record that storeOffspring overwrites, so the mutant is completed in
  // its own Geno first. The parent generation is passed by value for the same reason: from gnum 3,
  // two calls in a row give 4 and then 5.
  Geno mutated = library->getSimulator()->getGenMan().Mutate(current->geno);
  storeOffspring(library, mutated, current->gnum);
  r->setNull();
}
void p_crossoverSelected(void* o, ExtValue* a, ExtValue* r) {
  ExtValue argument = a[0];  // the result may share the argument's cell
  GenLibrary* library = self(o);
  GenGroup* g = library->getSelectedGroup();
  int i = argument.getInt();
  // The other parent must be in the selected pool, while the current one may be the static record.
  // A bad index leaves the static record and the selection alone.
  if (!g || i < 0 || i >= g->getMemberCount()) {
    r->setNull();
    return;
  }
  Genotype* current = library->getCurrent();
  Genotype* other = g->genotypeAt(i);
  Geno child = library->getSimulator()->getGenMan().CrossOver(current->geno, other->geno);
  // The higher generation counts: parents at 4 and 7 pass 7, and the child is stored with 8.
  storeOffspring(library, child, current->gnum > other->gnum ? current->gnum : other->gnum);
  r->setNull();
}
// sign goes straight to GenGroup::findBest; the script's worst is the -1 instance. Without a
// selected pool the answer is -1, the index that also means no selection.
template <int sign>
void p_findBest(void* o, ExtValue*, ExtValue* r) {
  GenGroup* g = self(o)->getSelectedGroup();
  r->setInt(g ? g->findBest(sign) : -1);
}
// One body serves two script procedures: random passes false and roulette true. No genotype to
// resemble is given, unlike in p_likeThis, and an empty pool gives -1 without drawing.
template <bool proportional>
void p_random(void* o, ExtValue*, ExtValue* r) {
  GenGroup* g = self(o)->getSelectedGroup();
  r->setInt(g && g->getMemberCount() ? g->getRandomGenotype(proportional, nullptr, 0) : -1);
}
void p_revroulette(void* o, ExtValue*, ExtValue* r) {
  GenGroup* g = self(o)->getSelectedGroup();
  r->setInt(g && g->getMemberCount() ? g->revRoulette() : -1);
}
void p_tournament(void* o, ExtValue* a, ExtValue* r) {
  GenGroup* g = self(o)->getSelectedGroup();
  r->setInt(g ? g->tournament(a[0].getInt()) : -1);
}
// The model is the current record, which may be the static one, so a fresh mutant can be compared
// with the pool before it is added. The argument is the lowest similarity accepted.
template <bool proportional>
void p_likeThis(void* o, ExtValue* a, ExtValue* r) {
  GenGroup* g = self(o)->getSelectedGroup();
  Genotype* current = self(o)->getCurrent();
  r->setInt(g ? g->getRandomGenotype(proportional, &current->geno, a[0].getDouble()) : -1);
}
void p_findGenotype(void* o, ExtValue*, ExtValue* r) {
  GenGroup* g = self(o)->getSelectedGroup();
  r->setInt(g ? g->indexOfGeno(self(o)->getCurrent()->geno) : -1);
}
void p_findGenotypeForCreature(void* o, ExtValue*, ExtValue* r) {
  GenGroup* g = self(o)->getSelectedGroup();
  Creature* creature = selectedCreature(self(o));
  r->setInt(g && creature ? g->indexOfGeno(creature->getGeno()) : -1);
}
// newGroup has already appended the pool, so group->index can be used here. Selecting it makes the
// GenePool and Genotype objects follow the new pool for the old procedures that come next.
void p_addGroup(void* o, ExtValue* a, ExtValue* r) {
  GenGroup* group = self(o)->newGroup();
  group->setName(a[0].getString());
  self(o)->selectGroup(group->index);
  r->setObject(group->wrap());
}
void p_deleteGroup(void* o, ExtValue* a, ExtValue* r) {
  int index = a[0].getInt();  // read first: the result may share the argument's cell
  r->setNull();
  // removeGroup itself would take the last pool, as clearAll needs; the limit is set here so that
  // a script's deleteGroup leaves at least one.
  if (self(o)->getGroupCount() < 2) {
    logPrintf("GenLibrary", "p_remgroup", LOG_WARN, "The last group may not be removed");
    return;
  }
  // An index without a pool makes removeGroup return at once, so no range check is needed here.
  self(o)->removeGroup(index);
}
// Pool 0 keeps its name, records and formula; resetToInitial is the call that empties it too.
void p_clear(void* o, ExtValue*, ExtValue* r) {
  self(o)->removeAllButFirst();
  r->setNull();
}
void p_clearGroup(void* o, ExtValue* a, ExtValue* r) {
  self(o)->clearGroup(a[0].getInt());
  r->setNull();
}
void p_get(void* o, ExtValue* a, ExtValue* r) {
  int i = a[0].getInt();
  if (self(o)->checkIndex(i, "GenePools", "get"))
    r->setObject(self(o)->getPool(i)->wrap());
  else
    r->setNull();
}

constexpr int32_t OLD = PARAM_DEPRECATED | PARAM_UNLISTED | PARAM_NOTSAVED;  // the select-then-call interface

// Procedures use the slot that holds the getter for properties; the setter slot is null. In the
// type strings, p alone returns nothing and p d returns an integer, matching what the procedure
// writes to r.
#define GL_PROC(id, flags, type, procedure, help) {id, 0, flags, "", type, 0, procedure, nullptr, help}

// The first entry describes the class, and its 27 counts the entries between it and the closing
// null entry. Scripts refer to fields by their ids, so renaming one breaks the scripts that use
// it.
constexpr ParamEntry genePoolsTable[] = {
    {"Experiment: Gene pools", 1, 27, "GenePools",
     "Manages all genotypes in the experiment, organized in one or more groups.\nYou can iterate directly over "
     "GenePool objects in the GenePools collection using for(...in...) loops:\n\tfor(var pool in GenePools) "
     "Simulator.print(pool.name);\n\nBefore version 4.0rc4, some operations could only be performed on the "
     "\"selected\" genotype (the one pointed to by group/genotype fields in GenePools). Currently, the more "
     "convenient and recommended way is to call Genotype's or GenePool's functions that operate directly on the "
     "passed objects.\n\nThe old way:\n\tGenePools.newGenotype(\"X\");\n\tGenePools.mutateSelected();\n\t"
     "Genotype.info=\"my favorite genotype\";\n\tGenePools.copySelected(0);\n\nDoing the same the new way:\n\t"
     "var g=Genotype.newFromGeno(GenMan.mutate(Geno.newFromString(\"X\")));\n\tg.info=\"my favorite genotype\";\n\t"
     "g.moveTo(GenePools[0]);",
     0, nullptr, nullptr, nullptr},
    {"group", 0, OLD, "selected group", "d", 0, get_group, set_group,
     "Index of the currently selected group (GenePool)."},
    {"size", 0, PARAM_READONLY | PARAM_NOTSAVED, "Number of groups", "d", 0, get_size, nullptr, nullptr},
    {"genotype", 0, OLD, "selected genotype", "d", 0, get_genotype, set_genotype,
     "Index of the currently selected genotype or -1 if no genotype is selected."},
    GL_PROC("newGenotype", OLD, "p(s genotype)", p_newGenotype,
            "Makes a new genotype from the supplied string and select the genotype. The resulting genotype is stored "
            "in the static Genotype object detached from the genotype group. After calling this function "
            "GenePools.genotype is -1 indicating that no genotype from the group is selected. (call \"copySelected\" "
            "if you want to add this gentype to the genotype group)."),
    GL_PROC("deleteSelected", OLD, "p()", p_deleteSelected,
            "Deletes selected genotype from the gene pool (uses the selected genotype object)."),
    GL_PROC("deleteOne", OLD, "p(d genotype index)", p_deleteOne,
            "Deletes one individual from the gene pool = decreases 'instances' and deletes the genotype if the "
            "'instances' goes to 0."),
    GL_PROC("copySelected", OLD, "p(d groupindex)", p_copySelected, "Copies the selected genotype to another group."),
    GL_PROC("getFromCreature", OLD, "p()", p_getFromCreature,
            "Copies a genotype from the selected creature. The resulting genotype is stored in the static Genotype "
            "object detached from the genotype group."),
    GL_PROC("getFromCreatureObject", OLD, "p(oCreature)", p_getFromCreatureObject,
            "Copies a genotype from the creature object passed in argument. The resulting genotype is stored in the "
            "static Genotype object detached from the genotype group."),
    GL_PROC("addPerformanceFromCreature", OLD, "p()", p_addPerformanceFromCreature,
            "Updates the current Genotype's performance values merging them with the current Creture's performance. "
            "It assumes the Genotype.instances has a reasonable value and performs the proper weighting. Use your "
            "own function instead if these conditions are not met in your experiment."),
    GL_PROC("mutateSelected", OLD, "p()", p_mutateSelected,
            "Mutates the selected genotype. The resulting genotype is stored in the static Genotype object detached "
            "from the genotype group. After calling this function GenePools.genotype is -1 indicating that no "
            "genotype from the group is selected."),
    GL_PROC("crossoverSelected", OLD, "p(d other index)", p_crossoverSelected,
            "Crossovers the selected genotype with another one (from the genotype group). The resulting genotype is "
            "stored in the static Genotype object detached from the genotype group. After calling this function "
            "GenePools.genotype is -1 indicating that no genotype from the group is selected."),
    GL_PROC("worst", OLD, "p d()", p_findBest<-1>,
            "Gets the worst (lowest fitness) genotype index. Unrated genotypes (instances=0) are ranked lower than "
            "those having at least one instance."),
    GL_PROC("random", OLD, "p d()", p_random<false>, "Gets random genotype index."),
    GL_PROC("roulette", OLD, "p d()", p_random<true>,
            "Gets a randomly selected, fitness-proportional genotype index. Unrated genotypes (with instances=0) are "
            "treated as if they had instances=1 and average fitness."),
    GL_PROC("revroulette", OLD, "p d()", p_revroulette,
            "Gets a randomly selected, reverse fitness-proportional genotype index. Unrated genotypes (with "
            "instances=0) are treated as if they had instances=1 and average fitness."),
    GL_PROC("tournament", OLD, "p d(d genotypes in tournament)", p_tournament,
            "Gets tournament winner genotype. Unrated genotypes (with instances=0) are treated as if they had "
            "instances=1 and average fitness."),
    GL_PROC("randomLikeThis", OLD, "p d(f minimum similarity)", p_likeThis<false>,
            "Gets a random genotype index similar to the selected one. Unrated genotypes (with instances=0) are "
            "treated as if they had instances=1 and average fitness."),
    GL_PROC("likeThisRoulette", OLD, "p d(f minimum similarity)", p_likeThis<true>,
            "Gets a random genotype similar to the selected one, fitness-proportional. Unrated genotypes (with "
            "instances=0) are treated as if they had instances=1 and average fitness."),
    GL_PROC("findGenotype", OLD, "p d()", p_findGenotype,
            "Finds a genotype identical to the currently selected genotype. It is only useful when the currently "
            "selected genotype is not on the list of genotypes (for example it is a result of a genetic "
            "operator)\nDeprecated. Use the more versatile GenePool.findGenotype() instead of this function."),
    GL_PROC("findGenotypeForCreature", OLD, "p d()", p_findGenotypeForCreature,
            "Finds a genotype identical to the genotype of the selected Creature.\nDeprecated. Use the more "
            "versatile GenePool.findGenotype() instead of this function."),
    GL_PROC("addGroup", PARAM_UNLISTED | PARAM_NOTSAVED, "p oGenePool(s name)", p_addGroup, "Adds a new gene pool."),
    GL_PROC("deleteGroup", PARAM_UNLISTED | PARAM_NOTSAVED, "p(d index)", p_deleteGroup, "Removes a gene pool."),
    GL_PROC("clear", PARAM_UNLISTED | PARAM_NOTSAVED, "p()", p_clear, "Removes all gene pools except the first one."),
    GL_PROC("clearGroup", OLD, "p(d index)", p_clearGroup,
            "GenePools[group].clear() is more \"object oriented\" than GenePools.clearGroup(group)"),
    GL_PROC("get", PARAM_UNLISTED | PARAM_NOTSAVED, "p oGenePool(d index)", p_get, nullptr),
    {"iterator", 0, PARAM_INSTANCEMEMBER | PARAM_READONLY | PARAM_UNLISTED, "iterator", "o", 0,
     IteratorTemplate<GenLibrary>::get_iterator, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// Stops the build when the count in the first entry no longer fits the table: with one more field,
// 27 must become 28.
static_assert(paramFieldCountMatches(genePoolsTable));

#undef GL_PROC

}  // namespace

// The table is local to this file, so the GenLibrary constructor gets it through here.
const ParamEntry* GenLibrary::getGenePoolsTable() { return genePoolsTable; }

Param& GenLibrary::getIteratorParam() { return IteratorTemplate<GenLibrary>::classParam("GenePoolsIterator"); }
