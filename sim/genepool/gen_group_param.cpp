// sim/genepool/gen_group_param.cpp - the script class GenePool: a gene pool's settings, counts and record procedures.
#include "sim/genepool/gen_group.h"

#include "foundation/log/log.h"
#include "foundation/param/member_offset.h"
#include "foundation/param/param_entry.h"
#include "model/geno_object.h"
#include "sim/genepool/gen_library.h"
#include "sim/genepool/genotype.h"
#include "sim/population/group_rows.h"
#include "sim/population/iterator_template.h"
#include "sim/simulator/simulator.h"

// Exposes a gene pool to scripts: a table maps each script name to a member offset, a getter and
// setter pair, or a procedure. The functions receive the bound pool as an untyped pointer, turn
// script arguments into positions, records or genotypes, and leave the real work to GenGroup.
// Records go back to scripts as wrapped Genotype objects, with null standing for no result.
// Setters that affect fitness also call changed(-1), which makes the pool's cached statistics
// stale and notifies listeners.
int iteratorCount(GenGroup* group) { return group->getMemberCount(); }
// Stands in the global namespace beside GenGroup, where argument-dependent lookup from template
// code can find it. Iterating yields wrapped records, not positions.
void iteratorValue(GenGroup* group, int i, ExtValue& out) { out.setObject(Genotype::wrap(group->genotypeAt(i))); }

namespace {

// The cast is unchecked: o has to be the GenGroup the table is bound to.
GenGroup* self(void* o) { return static_cast<GenGroup*>(o); }
using Rows = GroupRows<GenGroup>;

// Takes a position straight from the selection and search methods, whose -1 for "nothing found"
// becomes a script null.
void setRecord(ExtValue* r, GenGroup* g, int position) {
  Genotype* genotype = position >= 0 ? g->genotypeAt(position) : nullptr;
  if (genotype)
    r->setObject(Genotype::wrap(genotype));
  else
    r->setNull();
}

// An integer is a checked position; a Genotype is itself; a uid text is looked up.
Genotype* argumentGenotype(GenGroup* g, const ExtValue& x, const char* label) {
  if (x.getType() == TypeInt) {
    int i = x.getInt();
    // The label names the calling procedure to checkIndex; a position that fails the check gives
    // null, which callers treat as nothing to do.
    return g->checkIndex(i, "GenePool", label) ? g->genotypeAt(i) : nullptr;
  }
  // The object is not checked against g, so a Genotype of another pool is accepted as well.
  // Deletion then acts through the record itself and reaches whichever pool holds it.
  if (x.getType() == TypeObject) return Genotype::fromObject(x, false);
  if (x.getType() == TypeString) {
    SString text = x.getString();
    // Text that starts with a digit is refused, so "3" is taken neither as a position nor as a
    // uid.
    if (text.c_str()[0] >= '0' && text.c_str()[0] <= '9') return nullptr;
    return g->genotypeAt(g->indexOfUID(text));
  }
  return nullptr;
}

// A genotype text, a Geno or a Genotype's genotype; null for anything else.
const Geno* argumentGeno(const ExtValue& x, Geno& scratch, bool acceptGenotype) {
  if (x.getType() == TypeString) {
    // The parsed genotype lives in the caller's scratch object, so the returned pointer is good
    // only as long as scratch is. In the other cases it points into the script object's own data.
    scratch = Geno(x.getString());
    return &scratch;
  }
  if (Geno* geno = GenoObject::fromObject(x, false)) return geno;
  // p_add passes false here and so rejects a Genotype object, while the search procedures pass
  // true.
  if (acceptGenotype)
    if (Genotype* genotype = Genotype::fromObject(x, false)) return &genotype->geno;
  return nullptr;
}

// Shared by the procedures that create records. The genotype is copied into a new record, so the
// caller's Geno may be a temporary.
ExtObject addNew(GenGroup* g, const Geno& geno) {
  auto* genotype = new Genotype(geno);
  // The script object is taken before add, so the record is already held by it when listeners
  // learn of the new member. The pool takes a separate reference inside add.
  ExtObject object = Genotype::wrap(genotype);
  g->add(genotype);
  return object;
}

void get_index(void* o, ExtValue* r) { r->setInt(self(o)->index); }
// Serves both genotype_instances and its deprecated alias totalpop. The sum is computed on each
// read.
void get_instances(void* o, ExtValue* r) { r->setInt(self(o)->totalInstances()); }
void get_fitness(void* o, ExtValue* r) { r->setString(self(o)->fitness.getSource()); }
int set_fitness(void* o, const ExtValue* v) {
  self(o)->fitness.setSource(v->getString());
  // A new formula can alter the fitness of every record, so the scaling statistics and cached
  // ranges must not survive it. This runs even when the text is the same as before.
  self(o)->changed(-1);
  return PSET_CHANGED;
}
void get_fitness_is_valid(void* o, ExtValue* r) {
  VMCode& code = self(o)->fitness;
  // Reading this property may compile the formula. An empty formula is reported as not valid
  // without a compile attempt, because the length is tested first.
  r->setInt(code.getSource().len() > 0 && code.ensureCompiled() == 1 ? 1 : 0);
}
void get_allowed(void* o, ExtValue* r) { r->setString(self(o)->fitness.getAllowedObjects()); }
int set_allowed(void* o, const ExtValue* v) {
  self(o)->fitness.setAllowedObjects(v->getString());
  return PSET_CHANGED;
}
void get_fitfun(void* o, ExtValue* r) { r->setInt(self(o)->fitfun); }
int set_fitfun(void* o, const ExtValue* v) {
  int32_t value = v->getInt();
  // Setting the present value again returns 0 and notifies nobody, which spares the pool a
  // recomputation.
  if (value == self(o)->fitfun) return 0;
  self(o)->fitfun = value;
  self(o)->changed(-1);
  return PSET_CHANGED;
}
// The member pointer is a template argument, so one getter serves both fitm and fitma and still
// fits the plain function pointer the table needs.
template <double GenGroup::*field>
void get_coefficient(void* o, ExtValue* r) {
  r->setDouble(self(o)->*field);
}
template <double GenGroup::*field>
int set_coefficient(void* o, const ExtValue* v) {
  double value = v->getDouble();
  if (value == self(o)->*field) return 0;
  self(o)->*field = value;
  // The coefficients matter only while scaling is on. With fitfun at 0 the statistics may keep
  // values from the old coefficient, but turning fitfun on calls changed(-1), so they are
  // recomputed before scaled fitness uses them.
  if (self(o)->fitfun) self(o)->changed(-1);
  return PSET_CHANGED;
}
// Rows::getPosition turns the argument into a position, and a negative result reaches the script
// as null.
void p_get(void* o, ExtValue* a, ExtValue* r) { setRecord(r, self(o), Rows::getPosition(self(o), a[0], "GenePool")); }
// Gives a position, or -1 when no record matches; null is kept for an argument that is not a Geno.
void p_findGeno(void* o, ExtValue* a, ExtValue* r) {
  Geno* geno = GenoObject::fromObject(a[0], true);
  if (geno)
    r->setInt(self(o)->indexOfGeno(*geno));
  else
    r->setNull();
}
void p_findGenotype(void* o, ExtValue* a, ExtValue* r) {
  // Declared here because argumentGeno may return a pointer to it, and that pointer is still used
  // in the search below.
  Geno scratch;
  const Geno* geno = argumentGeno(a[0], scratch, true);
  if (!geno) {
    logPrintf("GenGroup", "find", LOG_WARN, "Invalid argument type");
    r->setNull();
    return;
  }
  setRecord(r, self(o), self(o)->indexOfGeno(*geno));
}
// Serves two script names, addGeno and createFromGeno. An argument that is not a Geno creates
// nothing and gives null.
void p_addGeno(void* o, ExtValue* a, ExtValue* r) {
  Geno* geno = GenoObject::fromObject(a[0], true);
  if (geno)
    r->setObject(addNew(self(o), *geno));
  else
    r->setNull();
}
// Any text yields a record. Whether it is a valid genotype is looked at only in GenGroup::add,
// which may log a warning but does not refuse it.
void p_createFromString(void* o, ExtValue* a, ExtValue* r) { r->setObject(addNew(self(o), Geno(a[0].getString()))); }
void p_add(void* o, ExtValue* a, ExtValue* r) {
  Geno scratch;
  // Text and Geno objects are accepted; a Genotype object is not, so a script has to pass the Geno
  // it contains.
  const Geno* geno = argumentGeno(a[0], scratch, false);
  if (!geno) {
    logPrintf("GenGroup", "add", LOG_WARN, "Invalid argument type");
    r->setNull();
    return;
  }
  r->setObject(addNew(self(o), *geno));
}
// The sign selects the direction of the search. In an empty pool both this and the next procedure
// give null.
void p_worst(void* o, ExtValue*, ExtValue* r) { setRecord(r, self(o), self(o)->findBest(-1)); }
void p_best(void* o, ExtValue*, ExtValue* r) { setRecord(r, self(o), self(o)->findBest(1)); }
void p_random(void* o, ExtValue*, ExtValue* r) {
  // Without a target every record is a candidate, and the distance limit of 0 is not looked at.
  setRecord(r, self(o), self(o)->getRandomGenotype(false, nullptr, 0));
}
void p_roulette(void* o, ExtValue*, ExtValue* r) {
  // The same selection as in p_random, with true making the weight of a record its instances times
  // its fitness.
  setRecord(r, self(o), self(o)->getRandomGenotype(true, nullptr, 0));
}
void p_revroulette(void* o, ExtValue*, ExtValue* r) { setRecord(r, self(o), self(o)->revRoulette()); }
// A size of 0 or less gives null. Larger sizes favour fitter records, and a size of 1 is the same
// as a plain random pick.
void p_tournament(void* o, ExtValue* a, ExtValue* r) { setRecord(r, self(o), self(o)->tournament(a[0].getInt())); }
// One body for randomLikeGeno and rouletteLikeGeno; the template argument chooses the kind of
// selection and the name shown in the error message.
template <bool proportional>
void p_likeGeno(void* o, ExtValue* a, ExtValue* r) {
  Geno scratch;
  // a[0] is the target and a[1] the number, the reverse of their order in the table's signature,
  // so the last script argument comes first here.
  const Geno* target = argumentGeno(a[0], scratch, true);
  if (!target) {
    logPrintf("GenePool", proportional ? "rouletteLikeGeno" : "randomLikeGeno", LOG_ERROR, "Invalid Geno argument");
    r->setNull();
    return;
  }
  // The number is used as the largest allowed distance, inclusive: with 0.5, a record at distance
  // 0.5 is still a candidate and one at 0.6 is not. If none is near enough the script gets null.
  setRecord(r, self(o), self(o)->getRandomGenotype(proportional, target, a[1].getDouble()));
}
void p_delete(void* o, ExtValue* a, ExtValue* r) {
  ExtValue argument = a[0];  // the result may share the argument's cell
  if (Genotype* genotype = argumentGenotype(self(o), argument, "delete")) {
    // Keeps the record alive through the call, since removal drops the pool's reference and that
    // may be the last one.
    ExtObject hold = Genotype::wrap(genotype);
    genotype->removeFromPool();
  }
  r->setNull();
}
void p_deleteOne(void* o, ExtValue* a, ExtValue* r) {
  ExtValue argument = a[0];  // the result may share the argument's cell
  if (Genotype* genotype = argumentGenotype(self(o), argument, "deleteOne")) {
    // Needed for the same reason as in p_delete: a record with one instance or none is removed
    // from its pool altogether.
    ExtObject hold = Genotype::wrap(genotype);
    genotype->deleteOne();
  }
  r->setNull();
}
void p_clear(void* o, ExtValue*, ExtValue* r) {
  self(o)->clear();
  r->setNull();
}
void p_mergeInstances(void* o, ExtValue*, ExtValue* r) {
  self(o)->mergeInstances();
  r->setNull();
}
// The script's splitInstances works on the whole pool, so it maps to splitAllInstances and not to
// the method that takes a position.
void p_splitInstances(void* o, ExtValue*, ExtValue* r) {
  self(o)->splitAllInstances();
  r->setNull();
}

// Builds a row for a field stored directly in GenGroup: it gives an offset and no functions, so
// writing such a field does not run changed().
#define GG_MEMBER(id, flags, name, type, member, help) \
  {id, 0, flags, name, type, MEMBER_OFFSET(GenGroup, member), nullptr, nullptr, help}
// Builds a row that goes through functions, with offset 0. A null setter goes with the read-only
// flag in the rows below.
#define GG_GET(id, flags, name, type, getter, setter, help) {id, 0, flags, name, type, 0, getter, setter, help}
// A procedure takes the getter's place in the row, and the setter stays null.
#define GG_PROC(id, flags, name, type, procedure, help) {id, 0, flags, name, type, 0, procedure, nullptr, help}

// Text shared by the two similarity procedures; the compiler joins it to the string literal before
// it, so it must follow one directly.
#define GG_REFERENCES                                                                                   \
  "\nRead about details:\n  - dissimilarity measures of genotypes and of evolved body-and-brain models;\n" \
  "  - niching and speciation in evolutionary computation."

// The first row declares 39 properties, the number of rows between it and the closing row with a
// null id, so adding or removing one means changing that count too. In the type strings that end
// in a default, the last number equals the initial value in the class: "f 1 10 2" goes with fitma
// = 2, and "d 0 1 0" with fitfun = 0. Change both together.
constexpr ParamEntry genePoolTable[] = {
    {"Genotype Group", 1, 39, "GenePool",
     "GenePool objects are accessed by GenePools[index], or Genotype.genepool and created by GenePools.addGroup(). "
     "Usage of the static GenePool object is not recommended.\nYou can iterate directly over Genotypes in the "
     "GenePool using for(...in...) loops:\n\tfor(var genotype in GenePools[0]) Simulator.print(genotype.name);\n\n"
     "See also: GenePools",
     0, nullptr, nullptr, nullptr},
    {"name", 0, 0, "Group name", "s", MEMBER_OFFSET(GenGroup, name), nullptr, Rows::set_name, nullptr},
    GG_GET("index", PARAM_UNLISTED | PARAM_NOTSAVED | PARAM_READONLY, "gene pool index", "d", get_index, nullptr,
           nullptr),
    GG_GET("size", PARAM_READONLY | PARAM_NOTSAVED, "Number of genotypes", "d", QuickGetter{Rows::get_size}, nullptr,
           "In standard.expdef, this is equivalent to the number of unique genotypes. Standard experiment "
           "definition uses the Genotype.instances field to indicate that some genotypes exist in multiple "
           "instances despite having only one item in the group. Other experiment definitions may create multiple "
           "copies of the same genotype."),
    GG_GET("genotype_instances", PARAM_READONLY | PARAM_NOTSAVED, "Total number of genotype instances", "d",
           get_instances, nullptr, "A sum of Genotype.instances values of all Genotypes in this gene pool."),
    GG_GET("totalpop", PARAM_DEPRECATED | PARAM_UNLISTED | PARAM_NOTSAVED | PARAM_READONLY,
           "Total number of genotype instances", "d", get_instances, nullptr,
           "Please use 'genotype_instances' instead of this field."),
    GG_GET("fitness", 0, "Fitness formula", "s 1", get_fitness, set_fitness, "(For advanced users)"),
    GG_GET("fitness_is_valid", PARAM_UNLISTED | PARAM_NOTSAVED | PARAM_READONLY, "Fitness formula is valid", "d 0 1",
           get_fitness_is_valid, nullptr, "(valid means can be compiled)"),
    GG_MEMBER("fitness_step_limit", 0, "Fitness formula step limit", "d 0 1000000000 0", fitness_step_limit,
              "(For advanced users)"),
    GG_MEMBER("fitness_time_limit", 0, "Fitness formula time limit", "fi 0 1000000000 0", fitness_time_limit,
              "(For advanced users)"),
    GG_GET("fitness_allowed_objs", 0, "Fitness formula allowed objects", "s 0", get_allowed, set_allowed,
           "Comma-separated names of object classes allowed in the fitness formula."),
    GG_GET("fitfun", 0, "Scale fitness?", "d 0 1 0", get_fitfun, set_fitfun, "Enables fitness scaling."),
    GG_GET("fitm", 0, "Shift coefficient", "f 0 10 2", get_coefficient<&GenGroup::fitm>,
           set_coefficient<&GenGroup::fitm>,
           "Lower threshold: how many standard deviations below average?\n(avg - n * stddev) - used for fitness "
           "shifting"),
    GG_GET("fitma", 0, "Scaling coefficient", "f 1 10 2", get_coefficient<&GenGroup::fitma>,
           set_coefficient<&GenGroup::fitma>, "The best genotype is as many times\nbetter than the average one."),
    GG_PROC("get", PARAM_UNLISTED | PARAM_NOTSAVED, "Get a Genotype object", "p oGenotype(d index)", p_get, nullptr),
    GG_PROC("findGeno", PARAM_DEPRECATED | PARAM_UNLISTED | PARAM_NOTSAVED, "Find a Genotype index", "p d(oGeno)",
            p_findGeno,
            "Finds the Genotype whose genes are identical to the supplied Geno object.\nReturns the Genotype index "
            "or -1 if not found.\nDeprecated. Use the more versatile GenePool.findGenotype() instead of this "
            "function."),
    GG_PROC("findGenotype", PARAM_UNLISTED | PARAM_NOTSAVED, "Find a Genotype",
            "p oGenotype(x Genotype object or Geno object or string genotype)", p_findGenotype,
            "Finds the Genotype whose genes are identical to the supplied Genotype object, Geno object, or genotype "
            "string.\nReturns the Genotype object or null if not found."),
    GG_PROC("findUID", PARAM_UNLISTED | PARAM_NOTSAVED, "Find a Genotype by UID", "p d(s uid)", Rows::p_findUID,
            nullptr),
    GG_PROC("addGeno", PARAM_DEPRECATED | PARAM_UNLISTED | PARAM_NOTSAVED, "Make a Genotype from Geno",
            "p oGenotype(oGeno)", p_addGeno,
            "Creates a new Genotype from the supplied Geno object.\nReturns the created Genotype.\nDeprecated. Use "
            "the more versatile GenePool.add() instead of this function."),
    GG_PROC("createFromGeno", PARAM_DEPRECATED | PARAM_UNLISTED | PARAM_NOTSAVED, "", "p oGenotype(oGeno)", p_addGeno,
            "same as addGeno (to comply with createFrom... convention)\nDeprecated. Use the more versatile "
            "GenePool.add() instead of this function."),
    GG_PROC("createFromString", PARAM_DEPRECATED | PARAM_UNLISTED | PARAM_NOTSAVED, "", "p oGenotype(s genotype)",
            p_createFromString,
            "Uses the supplied string argument.\nDeprecated. Use the more versatile GenePool.add() instead of this "
            "function."),
    GG_PROC("add", PARAM_UNLISTED | PARAM_NOTSAVED, "Add a genotype", "p oGenotype(x Geno object or string genotype)",
            p_add, "Creates a new Genotype from the supplied Geno or string.\nReturns the created Genotype."),
    GG_PROC("worst", PARAM_UNLISTED | PARAM_NOTSAVED, "", "p oGenotype()", p_worst,
            "Returns the genotype object having the lowest fitness. Unrated genotypes (with instances=0) are ranked "
            "lower than those having at least one instance."),
    GG_PROC("best", PARAM_UNLISTED | PARAM_NOTSAVED, "", "p oGenotype()", p_best,
            "Returns the genotype object having the highest fitness. Unrated genotypes (with instances=0) are ranked "
            "lower than those having at least one instance."),
    GG_PROC("random", PARAM_UNLISTED | PARAM_NOTSAVED, "", "p oGenotype()", p_random,
            "Returns a random genotype object disregarding fitness value, but taking into account 'instances'. "
            "Unrated genotypes (with instances=0) are treated as if they had instances=1."),
    GG_PROC("roulette", PARAM_UNLISTED | PARAM_NOTSAVED, "", "p oGenotype()", p_roulette,
            "Returns a randomly selected, fitness-proportional genotype object. Unrated genotypes (with instances=0) "
            "are treated as if they had instances=1 and average fitness."),
    GG_PROC("revroulette", PARAM_UNLISTED | PARAM_NOTSAVED, "", "p oGenotype()", p_revroulette,
            "Returns a randomly selected, reverse fitness-proportional genotype object. Unrated genotypes (with "
            "instances=0) are treated as if they had instances=1 and average fitness."),
    GG_PROC("tournament", PARAM_UNLISTED | PARAM_NOTSAVED, "", "p oGenotype(d genotypes in tournament)", p_tournament,
            "Returns a tournament winner genotype object. Unrated genotypes (with instances=0) are treated as if "
            "they had instances=1 and average fitness."),
    GG_PROC("randomLikeGeno", PARAM_UNLISTED | PARAM_NOTSAVED, "", "p oGenotype(f minimum similarity,oGeno target)",
            p_likeGeno<false>,
            "Returns a random genotype index similar to the target genotype. Unrated genotypes (with instances=0) "
            "are treated as if they had instances=1 and average fitness." GG_REFERENCES),
    GG_PROC("rouletteLikeGeno", PARAM_UNLISTED | PARAM_NOTSAVED, "", "p oGenotype(f minimum similarity,oGeno target)",
            p_likeGeno<true>,
            "Returns a random genotype similar to the target genotype, fitness-proportional. Unrated genotypes "
            "(with instances=0) are treated as if they had instances=1 and average fitness." GG_REFERENCES),
    GG_PROC("delete", PARAM_UNLISTED | PARAM_NOTSAVED, "", "p(x genotype object or index)", p_delete,
            "Deletes a genotype."),
    GG_PROC("deleteOne", PARAM_UNLISTED | PARAM_NOTSAVED, "", "p(x genotype object or index)", p_deleteOne,
            "Deletes one individual, i.e. decreases its 'instances' and deletes the genotype if the 'instances' goes "
            "to 0."),
    GG_PROC("clear", PARAM_UNLISTED | PARAM_NOTSAVED, "", "p()", p_clear,
            "Delete all genotypes. GenePools[group].clear() is equivalent to GenePools.clearGroup(group)"),
    GG_PROC("mergeInstances", PARAM_UNLISTED | PARAM_NOTSAVED, "Merge instances", "p()", p_mergeInstances,
            "Merges instances of the same genotype."),
    GG_PROC("splitInstances", PARAM_UNLISTED | PARAM_NOTSAVED, "Split instances", "p()", p_splitInstances,
            "Splits genotype instances."),
    {"iterator", 0, PARAM_INSTANCEMEMBER | PARAM_UNLISTED | PARAM_NOTSAVED | PARAM_READONLY, "iterator", "o", 0,
     IteratorTemplate<GenGroup>::get_iterator, nullptr, nullptr},
    GG_PROC("getStatsMin", PARAM_UNLISTED, "get stats minimum", "p f(s field name)", Rows::p_getStats<0>,
            "Retrieves data from stats.* object. Can only be used for fields covered by stats.* (subset of Genotype "
            "fields)."),
    GG_PROC("getStatsAvg", PARAM_UNLISTED, "get stats average", "p f(s field name)", Rows::p_getStats<1>,
            "Retrieves data from stats.* object. Can only be used for fields covered by stats.* (subset of Genotype "
            "fields)."),
    GG_PROC("getStatsMax", PARAM_UNLISTED, "get stats maximum", "p f(s field name)", Rows::p_getStats<2>,
            "Retrieves data from stats.* object. Can only be used for fields covered by stats.* (subset of Genotype "
            "fields)."),
    GG_PROC("refreshGUI", PARAM_UNLISTED, "Refresh GUI", "p()", Rows::p_refreshGUI, "Notify list content changed"),
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// Stops the build if the table fails its count check, so a forgotten update shows up at compile
// time and not in a running script.
static_assert(paramFieldCountMatches(genePoolTable));

#undef GG_MEMBER
#undef GG_GET
#undef GG_PROC
#undef GG_REFERENCES

}  // namespace

// Built on the first call and shared by all pools. Being local to the function, it is ready even
// when the first GenGroup, whose constructor asks for its table, is created during static
// initialization.
Param& GenGroup::getStaticParam() {
  static Param param(genePoolTable);
  return param;
}

// The class description of the iterator comes from the template, which is given the script name it
// should have.
Param& GenGroup::getIteratorParam() { return IteratorTemplate<GenGroup>::classParam("GenePoolIterator"); }

// The class name passed here has to match the one in the first row of genePoolTable. The cast
// relies on objects of that class having a GenGroup as their target.
GenGroup* GenGroup::fromObject(const ExtValue& value, bool warn) {
  return static_cast<GenGroup*>(ScriptHandle::targetOf(value, "GenePool", warn));
}
