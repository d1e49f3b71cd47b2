// sim/population/live_group_param.cpp - the script class Population: a population's settings and procedures.
#include "sim/population/live_group.h"

#include "foundation/log/log.h"
#include "foundation/param/member_offset.h"
#include "model/geno.h"
#include "model/geno_object.h"
#include "sim/population/creature.h"
#include "sim/genepool/gen_library.h"
#include "sim/genepool/genotype.h"
#include "sim/population/group_rows.h"
#include "sim/population/iterator_template.h"
#include "sim/population/live_library.h"
#include "sim/population/population_values_internal.h"
#include "sim/simulator/simulator.h"

// Presents a population to scripts. The table ties script names to a field offset, to a getter and
// setter, or to a procedure; those functions receive the population as an untyped pointer and pass
// the work to LiveGroup or its library. Creating, killing and deleting single creatures goes
// through the library, while sensing and line search run on the group. Arguments arrive last
// first, so a[0] is the last one in a declared signature. resetSettings reads its defaults from
// the type strings of the same table.
int iteratorCount(LiveGroup* group) { return group->getMemberCount(); }
// IteratorTemplate::get_value has already checked i against iteratorCount, so there is a creature
// at this position.
void iteratorValue(LiveGroup* group, int i, ExtValue& out) {
  out.setObject(Creature::wrapCreature(group->creatureAt(i)));
}

namespace {

// The pointer must have been made from a LiveGroup pointer, as resetSettings does with this,
// because a void pointer carries no type to adjust by.
LiveGroup* self(void* object) { return static_cast<LiveGroup*>(object); }
using Rows = GroupRows<LiveGroup>;

void get_nnsim(void* o, ExtValue* r) { r->setInt(self(o)->initial_nn_active); }
// The old switch drives two newer settings. Value 0 also pauses the networks of the whole
// population, while 1 and 2 clear the pause; writing initial_nn_active directly leaves nn_paused
// alone.
int set_nnsim(void* o, const ExtValue* v) {
  int value = v->getInt();
  self(o)->initial_nn_active = value;
  self(o)->nn_paused = value == 0 ? 1 : 0;
  return PSET_CHANGED;
}
int set_colmask(void* o, const ExtValue* v) {
  LiveGroup* g = self(o);
  int value = v->getInt();
  // Writing the same value again must not clear masksExplicit, or masks set by a script would be
  // given up for derived ones.
  if (value == g->colmask) return 0;
  g->colmask = value;
  // From here on selfmask and othermask count as derived from colmask. The library is told so that
  // it can refresh them later; a group outside a library only keeps the flag.
  g->masksExplicit = 0;
  if (g->getLibrary()) g->getLibrary()->markMasksChanged();
  return PSET_CHANGED;
}
template <int32_t LiveGroup::*mask>
void get_mask(void* o, ExtValue* r) {
  // The masks may still be waiting to be derived after a colmask change, so they are refreshed
  // before the read. That is why these rows have a getter instead of a plain offset.
  if (self(o)->getLibrary()) self(o)->getLibrary()->refreshMasks();
  r->setInt(self(o)->*mask);
}
template <int32_t LiveGroup::*mask>
int set_mask(void* o, const ExtValue* v) {
  self(o)->*mask = v->getInt();
  // Marks the masks as set by hand, the opposite of what set_colmask does. Only the mask named by
  // the template argument is written.
  self(o)->masksExplicit = 1;
  return PSET_CHANGED;
}

void p_createFromGenotype(void* o, ExtValue*, ExtValue* r) {
  Genotype* current = self(o)->getLibrary()->getSimulator()->getGenePools().getCurrent();
  // The genotype's own gnum goes along with its genes; the plain text and Geno variants have none
  // to give and pass 0.
  setCreature(r, self(o)->getLibrary()->createFromGeno(current->geno, self(o), current->gnum));
}
void p_createFromString(void* o, ExtValue* a, ExtValue* r) {
  Geno geno(a[0].getString());
  setCreature(r, self(o)->getLibrary()->createFromGeno(geno, self(o), 0));
}
void p_createFromGeno(void* o, ExtValue* a, ExtValue* r) {
  // Fetched before r is written, because the result may share the argument's cell.
  Geno* geno = GenoObject::fromObject(a[0], true);
  if (!geno) {
    r->setNull();
    return;
  }
  if (Creature* c = self(o)->getLibrary()->createFromGeno(*geno, self(o), 0)) setCreature(r, c);
}
// Accepts four kinds of source, tried in turn: text, Genotype, Geno and creature snapshot.
// Anything else logs a warning and made stays null.
void p_add(void* o, ExtValue* a, ExtValue* r) {
  LiveGroup* g = self(o);
  const ExtValue& x = a[0];
  Creature* made = nullptr;
  if (x.getType() == TypeString) {
    made = g->getLibrary()->createFromGeno(Geno(x.getString()), g, 0);
  } else if (Genotype* genotype = Genotype::fromObject(x, false)) {
    made = g->getLibrary()->createFromGeno(genotype->geno, g, genotype->gnum);
  } else if (Geno* geno = GenoObject::fromObject(x, false)) {
    made = g->getLibrary()->createFromGeno(*geno, g, 0);
  } else if (x.getType() == TypeObject &&
             strcmp(x.getObject().getClassName(), Creature::getSnapshotParam().getName()) == 0) {
    // temp may hold the interface that snapshot points to, so it has to stay in scope until
    // setFromSnapshot is done.
    Param temp;
    ParamInterface* snapshot = x.getObject().getParamInterface(temp);
    std::unique_ptr<Geno> geno(Creature::getGenoFromSnapshot(*snapshot));
    made = g->getLibrary()->createFromGeno(*geno, g, 0);
    // The creature is first built from the snapshot's genes, and the saved state is then laid over
    // it. Without a creature there is nothing to restore.
    if (made) made->setFromSnapshot(*snapshot);
  } else {
    logPrintf("LiveGroup", "add", LOG_WARN, "Invalid argument type");
  }
  setCreature(r, made);
}
void p_get(void* o, ExtValue* a, ExtValue* r) {
  // The text "c12" is looked up as a uid, while "3" and 3 are both positions. A miss comes back as
  // -1, for which creatureAt has to give null.
  setCreature(r, self(o)->creatureAt(Rows::getPosition(self(o), a[0], "Population")));
}
void p_senseCreaturesProperty(void* o, ExtValue* a, ExtValue* r) {
  // The signature is (x, y, z, propertyname, exclude), so x is a[4] and exclude is a[0].
  Pt3D point(a[4].getDouble(), a[3].getDouble(), a[2].getDouble());
  // Anything but an object excludes nobody, so a script can pass null here.
  Creature* exclude = a[0].getType() == TypeObject ? Creature::fromObject(a[0], false) : nullptr;
  *r = self(o)->senseCreaturesProperty(point, a[1], exclude);
}
void p_findCreatureAt(void* o, ExtValue* a, ExtValue* r) {
  Pt3D start, direction;
  // The start point is the first declared argument and therefore a[1]; the direction is a[0]. Both
  // must convert to points, otherwise the result is null.
  if (!vectorPoint(a[1], start) || !vectorPoint(a[0], direction)) {
    r->setNull();
    return;
  }
  // A limit this large leaves the search range practically open, as there is no earlier hit to
  // beat.
  double best = 1e99;
  setCreature(r, self(o)->findCreatureOnLine(start, direction, best));
}
// The creature an argument names: an index (checked) or a Creature object.
Creature* creatureArgument(LiveGroup* g, const ExtValue& x, const char* method) {
  // Only an integer is taken as a position. Unlike in get, text is not read as a uid or a number
  // but goes to Creature::fromObject like any other value.
  if (x.getType() == TypeInt)
    return g->checkIndex(x.getInt(), "Population", method) ? g->creatureAt(x.getInt()) : nullptr;
  return Creature::fromObject(x, true);
}
// delete and kill go through the library's selection: selects the creature
// and returns the library, or null for no creature in a population.
LiveLibrary* selectInLibrary(LiveGroup* g, Creature* c) {
  // This also covers the null that creatureArgument returns for a bad index or object.
  if (!c || !c->getPopulation()) return nullptr;
  LiveLibrary* lib = g->getLibrary();
  // The creature's own population is selected, which need not be g when a script passes a Creature
  // object. The library's selection changes as a side effect.
  lib->selectCreature(c->getPopulation(), c);
  return lib;
}
void p_delete(void* o, ExtValue* a, ExtValue* r) {
  // The argument is resolved before r->setNull(), because the result may share its cell and
  // clearing it first would lose the argument. p_kill keeps the same order.
  Creature* c = creatureArgument(self(o), a[0], "delete");
  r->setNull();
  if (LiveLibrary* lib = selectInLibrary(self(o), c)) lib->deleteSelected();
}
void p_kill(void* o, ExtValue* a, ExtValue* r) {
  Creature* c = creatureArgument(self(o), a[0], "kill");
  r->setNull();
  // killCreature acts on the selection just made, as deleteSelected does in p_delete.
  if (LiveLibrary* lib = selectInLibrary(self(o), c)) lib->killCreature();
}
void p_clear(void* o, ExtValue*, ExtValue* r) {
  // Works on the group directly, so unlike delete and kill it does not select each creature first.
  self(o)->deleteAllCreatures();
  r->setNull();
}
// Range 0 to 2 with default 1, followed by a label for each value: 0 is Off, 1 Immediate, 2 After
// stabilization.
constexpr const char* activity = "d 0 2 1 ~Off~Immediate~After stabilization";

// A row read and written in place through the member's offset. The default in its type string is
// what resetSettings writes, so it should agree with the initializer in the class.
#define LG_MEMBER(id, flags, name, type, member, help) \
  {id, 0, flags, name, type, MEMBER_OFFSET(LiveGroup, member), nullptr, nullptr, help}
// The procedure takes the slot that holds the getter in other rows, and the offset is unused.
#define LG_PROC(id, flags, name, type, procedure, help) {id, 0, flags, name, type, 0, procedure, nullptr, help}

// Traced through the two-population example: creature with creature is 0x10001 & 0x20001 = 0x1,
// standard; creature with food is 0x10001 & 0x10002 = 0x10000 and food with creature 0x20002 &
// 0x20001 = 0x20000, both script; food with food is 0x20002 & 0x10002 = 0x2, standard.
const char selfmaskHelp[] =
    "Two collision handlers exist: the standard mechanical rebound and the script handler "
    "on<GROUPNAME>Collision, whose Collision.Creature1 always belongs to the handler's population and which is "
    "called once per colliding creature. The AND of selfmask and othermask of two touching bodies enables the "
    "standard handler when it falls into the low 16 bits and the script handler when it falls into the high 16 "
    "bits.\nOne population: 0 ignore, 1 standard, 0x10000 script, 0x10001 both.\nTwo populations, creatures "
    "(selfmask 0x10001, othermask 0x20001) and food (selfmask 0x20002, othermask 0x10002): creature-creature and "
    "food-food collisions are standard, creature-food collisions go to the script handlers.";

// The first row describes the class and states 1 group and 40 properties; the all-null row ends
// the table. A row added or removed needs the 40 changed too. Deprecated names such as enableperf
// and bodysim share the member of their replacement and are not saved, so the value is stored
// once.
constexpr ParamEntry populationTable[] = {
    {"Creatures group", 1, 40, "Population",
     "A set of Creature objects sharing high-level simulation properties: performance calculation, NN "
     "simulation, collision detection and event handling. Populations usually have different roles in an "
     "experiment, for example creatures and food. A for-in loop over a population visits its creatures.",
     0, nullptr, nullptr, nullptr},
    {"index", 0, PARAM_UNLISTED | PARAM_NOTSAVED | PARAM_READONLY, "population index", "d",
     MEMBER_OFFSET(LiveGroup, index), nullptr, nullptr, nullptr},
    {"name", 0, 0, "Group name", "s", MEMBER_OFFSET(LiveGroup, name), nullptr, Rows::set_name, nullptr},
    {"size", 0, PARAM_NOTSAVED | PARAM_READONLY, "Number of creatures", "d", 0, QuickGetter{Rows::get_size}, nullptr, nullptr},
    LG_MEMBER("energy", 0, "Energy calculation", "d 0 1 1", energy, "When off, creatures' energy stays constant"),
    LG_MEMBER("death", 0, "Death", "d 0 1 1", death, "Creatures die when their energy runs out"),
    {"nnsim", 0, PARAM_DEPRECATED | PARAM_UNLISTED | PARAM_NOTSAVED, "Neural net simulation", activity, 0, get_nnsim,
     set_nnsim, "Replaced by initial_nn_active"},
    LG_MEMBER("initial_nn_active", 0, "Neural net simulation", activity, initial_nn_active,
              "Initial nn_active of new creatures"),
    LG_MEMBER("nn_paused", 0, "Neural net paused", "d 0 1 0", nn_paused,
              "No network steps for any creature of the population"),
    LG_MEMBER("perfperiod", 0, "Performance sampling period", "d 0 1000000 100", perfperiod,
              "Steps between samples (onUpdate and the performance values)"),
    LG_MEMBER("stabilperiod", 0, "Sampling period while waiting", "d 0 1000000 100", stabilperiod,
              "The sampling period while waiting for stabilization"),
    LG_MEMBER("killnostable", 0, "Kill if no stabilization after", "d 0 10000000 1000000", killnostable,
              "Automatic kill after this many steps of waiting; 0 disables"),
    LG_MEMBER("stabledist", 0, "Allowed distance to be stable", "f 0 1 0.01", stabledist,
              "Largest movement of the center of gravity between two samples that counts as stable"),
    LG_MEMBER("enableperf", PARAM_DEPRECATED | PARAM_UNLISTED | PARAM_NOTSAVED, "Performance calculation", activity,
              initial_perf_measuring, "Replaced by initial_perf_measuring"),
    LG_MEMBER("initial_perf_measuring", 0, "Performance calculation", activity, initial_perf_measuring,
              "Initial perf_measuring of new creatures"),
    {"colmask", 0, PARAM_DEPRECATED | PARAM_UNLISTED, "Collision mask", "db 0 65535 0",
     MEMBER_OFFSET(LiveGroup, colmask), nullptr, set_colmask,
     "Legacy collision mask; selfmask and othermask are derived from it"},
    {"selfmask", 0, PARAM_UNLISTED, "Collision mask (self)", "db 0 2147483647 0", 0, get_mask<&LiveGroup::selfmask>,
     set_mask<&LiveGroup::selfmask>, selfmaskHelp},
    {"othermask", 0, PARAM_UNLISTED, "Collision mask (other)", "db 0 2147483647 0", 0, get_mask<&LiveGroup::othermask>,
     set_mask<&LiveGroup::othermask>, "See selfmask."},
    LG_MEMBER("bodysim", PARAM_DEPRECATED | PARAM_UNLISTED | PARAM_NOTSAVED, "Body simulation", "d 0 1 1",
              initial_physics_active, "Replaced by initial_physics_active"),
    LG_MEMBER("initial_physics_active", 0, "Body simulation", "d 0 1 1", initial_physics_active,
              "Initial physics_active of new creatures"),
    LG_MEMBER("selfcol", PARAM_DEPRECATED | PARAM_UNLISTED | PARAM_NOTSAVED, "Detect self-collisions", "d 0 1 0",
              initial_self_collisions, "Replaced by initial_self_collisions"),
    LG_MEMBER("initial_self_collisions", 0, "Detect self-collisions", "d 0 1 0", initial_self_collisions,
              "Initial self_collisions of new creatures (ODE only); self-colliding genotypes are then not born"),
    LG_MEMBER("em_stat", 0, "Muscle static work", "f 0 1 0", em_stat,
              "Energy a muscle consumes while resisting an external force"),
    LG_MEMBER("em_dyn", 0, "Muscle dynamic work", "f 0 1 0", em_dyn,
              "Energy a muscle consumes from the work it performs"),
    LG_MEMBER("en_assim", 0, "Assimilation productivity", "f 0 1 0", en_assim,
              "Energy gain of a vertical specialized stick; horizontal ones get half"),
    LG_PROC("createFromGenotype", PARAM_DEPRECATED | PARAM_UNLISTED | PARAM_NOTSAVED, "", "p oCreature()",
            p_createFromGenotype, nullptr),
    LG_PROC("createFromString", PARAM_DEPRECATED | PARAM_UNLISTED | PARAM_NOTSAVED, "", "p oCreature(s genotype)",
            p_createFromString, nullptr),
    LG_PROC("createFromGeno", PARAM_DEPRECATED | PARAM_UNLISTED | PARAM_NOTSAVED, "", "p oCreature(oGeno)",
            p_createFromGeno, nullptr),
    LG_PROC("add", PARAM_UNLISTED | PARAM_NOTSAVED, "",
            "p oCreature(x Genotype object or Geno object or string genotype or CreatureSnapshot object)", p_add,
            nullptr),
    LG_PROC("findUID", PARAM_UNLISTED | PARAM_NOTSAVED, "Find a Creature by UID", "p d(s uid)", Rows::p_findUID,
            nullptr),
    LG_PROC("get", PARAM_UNLISTED | PARAM_NOTSAVED, "get creature object", "p oCreature(d index)", p_get, nullptr),
    LG_PROC("senseCreaturesProperty", PARAM_UNLISTED | PARAM_NOTSAVED, "senseCreaturesProperty",
            "p f(f x,f y,f z,s propertyname,oCreature exclude)", p_senseCreaturesProperty, nullptr),
    LG_PROC("findCreatureAt", PARAM_UNLISTED | PARAM_NOTSAVED, "Find creature",
            "p oCreature(oVector point,oVector vector)", p_findCreatureAt, nullptr),
    LG_PROC("delete", PARAM_UNLISTED | PARAM_NOTSAVED, "", "p(x Creature object or index)", p_delete,
            "Removes the creature without running handlers. Removing creatures inside some handlers (for example "
            "onCollision) might be unsafe."),
    LG_PROC("kill", PARAM_UNLISTED | PARAM_NOTSAVED, "", "p(x Creature object or index)", p_kill,
            "Kills the creature, running its handlers. Setting a creature's energy to 0 is the recommended and safe "
            "way to kill it."),
    LG_PROC("clear", PARAM_UNLISTED | PARAM_NOTSAVED, "", "p()", p_clear, nullptr),
    {"iterator", 0, PARAM_INSTANCEMEMBER | PARAM_UNLISTED | PARAM_NOTSAVED | PARAM_READONLY, "iterator", "o", 0,
     IteratorTemplate<LiveGroup>::get_iterator, nullptr, nullptr},
    LG_PROC("getStatsMin", PARAM_UNLISTED, "get stats minimum", "p f(s field name)", Rows::p_getStats<0>, nullptr),
    LG_PROC("getStatsAvg", PARAM_UNLISTED, "get stats average", "p f(s field name)", Rows::p_getStats<1>, nullptr),
    LG_PROC("getStatsMax", PARAM_UNLISTED, "get stats maximum", "p f(s field name)", Rows::p_getStats<2>, nullptr),
    LG_PROC("refreshGUI", PARAM_UNLISTED, "Refresh GUI", "p()", Rows::p_refreshGUI, "Notify list content changed"),
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// Compares the stated property count with the rows at compile time, so a mismatch stops the build.
static_assert(paramFieldCountMatches(populationTable));

#undef LG_MEMBER
#undef LG_PROC

}  // namespace

// One description serves all populations and is not tied to any of them; it is built on the first
// call.
Param& LiveGroup::getStaticParam() {
  static Param param(populationTable);
  return param;
}

Param& LiveGroup::getIteratorParam() { return IteratorTemplate<LiveGroup>::classParam("PopulationIterator"); }

void LiveGroup::resetSettings() {
  // A view of its own, bound to this group, leaves the shared class description alone.
  Param view(populationTable, this);
  for (int i = 0; i < view.getPropCount(); i++) {
    const char* id = view.getId(i);
    int flags = view.getFlags(i);
    // Skips what has no default to restore: read-only rows, the name, and procedures, whose type
    // starts with p. Deprecated rows are skipped because their setters would act on the newer
    // settings again, as set_nnsim does on nn_paused.
    if ((flags & (PARAM_READONLY | PARAM_DEPRECATED)) || strcmp(id, "name") == 0 || view.getType(i)[0] == 'p')
      continue;
    // For example "d 0 1000000 100" puts perfperiod back to 100.
    view.setDefault(i);
  }
  // The loop has just set selfmask and othermask to the 0 in their type strings and has passed
  // over colmask, so the starting value 1 is written here. Writing the members directly avoids
  // set_colmask, which would clear masksExplicit.
  colmask = selfmask = othermask = 1;
  masksExplicit = 1;
}
