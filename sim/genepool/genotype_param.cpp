// sim/genepool/genotype_param.cpp - the script class Genotype: a record's fields and procedures, and its notifying view.
#include "sim/genepool/genotype.h"

#include "foundation/log/log.h"
#include "foundation/param/member_offset.h"
#include "foundation/param/param_entry.h"
#include "foundation/platform/clock.h"
#include "model/gen_conv_manager.h"
#include "model/geno_object.h"
#include "model/model.h"
#include "model/model_object.h"
#include "sim/population/creature.h"
#include "sim/genepool/gen_group.h"
#include "sim/genepool/gen_library.h"
#include "sim/simulator/simulator.h"
#include <cstring>
#include <type_traits>

namespace {

// The script layer passes the record as a void pointer to its DestrBase part. Genotype has two
// bases, so the cast must go back through DestrBase for the compiler to adjust the address; a
// direct cast from void could point to the wrong place.
Genotype* self(void* o) { return static_cast<Genotype*>(static_cast<DestrBase*>(o)); }

// Wrapping gives the script value a counted reference, which is how a newly created record gets
// its owner. A null record becomes a null script value.
void setRecord(ExtValue* r, Genotype* g) {
  if (g)
    r->setObject(Genotype::wrap(g));
  else
    r->setNull();
}

// Read through ensureDerived: they are derived from the genotype on first read.
template <auto member>
void get_figure(void* o, ExtValue* r) {
  Genotype* g = self(o);
  // Does nothing when the figures are already known or while a load is in progress. In the second
  // case the stored number is returned as it stands, including the -1 that p_beforeLoad puts
  // there.
  g->ensureDerived();
  *r = ExtValue(g->*member);
}
template <auto member>
int set_figure(void* o, const ExtValue* v) {
  Genotype* g = self(o);
  // Derivation has to happen before the write. If the figures were still stale, the next read
  // would derive all of them and overwrite the value set here. During a load this call does
  // nothing and the value from the file is simply stored.
  g->ensureDerived();
  // The member access is an lvalue expression, so decltype yields a reference type and the
  // comparison must be with double&, not double. Of the figures only energy0 takes this branch;
  // the counts are read as integers.
  if constexpr (std::is_same_v<decltype(g->*member), double&>)
    g->*member = v->getDouble();
  else
    g->*member = v->getInt();
  return PSET_CHANGED;
}

void get_name(void* o, ExtValue* r) {
  // An empty name is filled with the automatic one during derivation, so reading the name can
  // build the model.
  self(o)->ensureDerived();
  r->setString(self(o)->geno.getName());
}
int set_name(void* o, const ExtValue* v) {
  // Nothing is derived here. If the figures are still stale and the name set is empty, the next
  // derivation replaces it with an automatic name.
  self(o)->geno.setName(v->getString());
  return PSET_CHANGED;
}
void get_genotype(void* o, ExtValue* r) { r->setString(self(o)->geno.getGenotype()); }
int set_genotype(void* o, const ExtValue* v) {
  Genotype* g = self(o);
  SString text = v->getString();
  // Setting the same text again reports no change, so the timestamp, the cached model and the
  // figures survive and the pool is not notified.
  if (text == g->geno.getRawGenotype()) return 0;
  // During a load autoUpdate is false, and the timestamp restored from the file must not be
  // replaced by the current time.
  if (g->autoUpdate) g->info_timestamp = getWallTime();
  // Name and info are carried over, since the text assigned here stands for the genes alone. The
  // figures become stale and are derived on the next read.
  g->replaceGenes(Geno(text));
  return PSET_CHANGED;
}
void get_info(void* o, ExtValue* r) { r->setString(self(o)->geno.getInfo()); }
int set_info(void* o, const ExtValue* v) {
  self(o)->geno.setInfo(v->getString());
  return PSET_CHANGED;
}
void get_num(void* o, ExtValue* r) { r->setInt(self(o)->num); }
int set_num(void* o, const ExtValue* v) {
  Genotype* g = self(o);
  int32_t value = v->getInt();
  if (value == g->num) return 0;
  g->num = value;
  // Keeps automatic numbers above the numbers in use. If the largest is 10, setting 25 makes the
  // next automatic number 26, while setting 7 leaves the counter at 10. A record outside a pool
  // does not move the counter.
  if (g->getPool()) Genotype::raiseLastNum(value);
  return PSET_CHANGED;
}
// Averages the distance from this record to the other instances in its pool and caches the result
// in the record. Each other record is weighted by its instances. The further copies of this record
// count in the divisor with distance 0.
void get_simi(void* o, ExtValue* r) {
  Genotype* g = self(o);
  GenGroup* pool = g->getPool();
  if (!pool || g->instances < 0) {
    r->setDouble(1);
    return;
  }
  // The pool's flag is checked before the record's own, because a change elsewhere in the pool can
  // outdate a value that this record still marks as valid.
  if (pool->similarityStale) pool->clearSimilarityCaches();
  if (!g->similarityValid) {
    Simulator* simulator = pool->getLibrary() ? pool->getLibrary()->getSimulator() : nullptr;
    double n = 0, sum = 0;
    for (int i = 0; i < pool->getMemberCount(); i++) {
      Genotype* other = pool->genotypeAt(i);
      // Records without instances add nothing to the sum or the weight, which also saves a
      // distance evaluation for each of them.
      if (other == g || other->instances <= 0) continue;
      n += other->instances;
      // Without a library or a simulator there is nothing to measure with, and every distance
      // counts as -1.
      sum += other->instances * (simulator ? simulator->evaluateDistance(g->geno, other->geno) : -1);
    }
    // One is subtracted because an instance is not compared with itself. With 2 own instances, one
    // record of 3 instances at distance 4 and one of 1 instance at distance 10, the sum is 22, the
    // divisor 4 + 2 - 1 = 5 and the result 4.4. A single instance alone in the pool gives a
    // divisor of 0 and the result 1.
    double m = n + g->instances - 1;
    g->similarity = m != 0 ? sum / m : 1;
    g->similarityValid = 1;
  }
  r->setDouble(g->similarity);
}
void get_fit(void* o, ExtValue* r) { r->setDouble(self(o)->getBaseFitness()); }
// Asks for the signed variant, so without a fitness scaling function a negative base fitness is
// shown as it is and not cut to 0.
void get_fit2(void* o, ExtValue* r) { r->setDouble(self(o)->getFinalFitness(true)); }
void get_f0genotype(void* o, ExtValue* r) {
  r->setString(self(o)->geno.getConverted(Geno::f0Family()).getGenotype());
}
// The genotype one conversion step before its f0 form; "" for a direct conversion or none.
void get_convtrace1(void* o, ExtValue* r) {
  Genotype* g = self(o);
  GenConvManager* manager = Geno::getThreadConvManager();
  constexpr int kMaxSteps = 9;
  GenoConverter* chain[kMaxSteps + 1] = {};
  GenoConverter** last =
      manager ? manager->findConverterChain(g->geno.getFormat(), Geno::f0Family(), chain, kMaxSteps) : nullptr;
  // A null result means there is no manager or no chain. A result equal to the start of the array
  // means one converter does the whole job, so there is no intermediate form to show.
  if (!last || last == chain) {
    r->setString(SString());
    return;
  }
  // The converter before the last one produces the format that the last one turns into f0. For a
  // chain from A to B and from B to f0, last points to the second converter, last[-1] to the
  // first, and the genotype is shown in format B.
  r->setString(g->geno.getConverted(last[-1]->outFormat).getGenotype());
}
void p_getModel(void* o, ExtValue*, ExtValue* r) {
  // The script object refers to the record's cached model, not to a model built for this call, so
  // repeated calls share one model until the genotype is replaced.
  r->setObject(ModelObject::makeObject(&self(o)->getModel()));
}
void p_mutate(void* o, ExtValue*, ExtValue* r) {
  self(o)->mutate();
  r->setNull();
}
void get_isValid(void* o, ExtValue* r) { r->setInt(self(o)->geno.isValid() ? 1 : 0); }
int set_is_valid(void* o, const ExtValue* v) {
  Genotype* g = self(o);
  int32_t value = v->getInt();
  // Compares with the stored validity, which can be -1 for unknown, and not with isValid() as the
  // getter does. Writing -1 over a known state is therefore a change, while writing it again is
  // not.
  if (value == g->geno.getValidity()) return 0;
  g->geno.setValidity(value);
  return PSET_CHANGED;
}
void p_getNormalized(void* o, ExtValue* a, ExtValue* r) {
  Genotype* g = self(o);
  GenGroup* pool = g->getPool();
  r->setDouble(0);
  if (!pool || g->instances <= 0 || !pool->library) return;
  Param& view = pool->library->getMemberView();
  int prop = a[0].getType() == TypeInt ? a[0].getInt() : view.findId(a[0].getString().c_str());
  if (prop < 0 || prop >= view.getPropCount()) return;
  // The view expects the DestrBase address, the same form that self() undoes. The view belongs to
  // the library and stays selected on this record afterwards.
  view.select(static_cast<DestrBase*>(g));
  r->setDouble(pool->getNormalized(prop, view.get(prop).getDouble()));
}
void get_geno(void* o, ExtValue* r) {
  // Fills an empty name first, so the Geno handed out already carries it. The object wraps the
  // embedded Geno by address and is not a copy.
  self(o)->ensureDerived();
  r->setObject(GenoObject::wrapGeno(&self(o)->geno));
}
void get_uid(void* o, ExtValue* r) { r->setString(self(o)->uidText()); }
void p_splitInstances(void* o, ExtValue*, ExtValue* r) {
  Genotype* g = self(o);
  // The pool works by position, so the record is first looked up in it. Outside a pool there is
  // nothing to split.
  if (g->getPool()) g->getPool()->splitInstances(g->getPosition());
  r->setNull();
}
void p_newFromString(void*, ExtValue* a, ExtValue* r) { setRecord(r, new Genotype(Geno(a[0].getString()))); }
void p_newFromGeno(void*, ExtValue* a, ExtValue* r) {
  Geno* geno = GenoObject::fromObject(a[0], true);
  // An argument that holds no Geno gives a null result and no record.
  setRecord(r, geno ? new Genotype(*geno) : nullptr);
}
void p_newFromCreature(void*, ExtValue* a, ExtValue* r) {
  Creature* creature = Creature::fromObject(a[0], true);
  if (!creature) {
    r->setNull();
    return;
  }
  auto* g = new Genotype(creature->getGeno());
  // The generation is taken over from the creature, but its performance is not. The new record
  // starts with zero instances, and p_addPerformanceFromCreature is the step that adds the
  // measured values.
  g->gnum = creature->gnum;
  setRecord(r, g);
}
void p_addPerformanceFromCreature(void* o, ExtValue* a, ExtValue* r) {
  ExtValue argument = a[0];  // the result may share the argument's cell
  Creature* creature = Creature::fromObject(argument, true);
  if (!creature) {
    r->setNull();
    return;
  }
  Genotype* g = self(o);
  // Taken before the increment below, because the old averages stand for this many instances. It
  // is a double so that the averages are not computed in integers.
  double n = g->instances;
  // A running mean: with 3 instances at distance 10 and a creature at distance 2, the result is
  // (10*3 + 2) / 4 = 8. With no instances yet, the old value has weight 0 and the creature's value
  // is taken as it is.
  auto average = [n](double old, double value) { return (old * n + value) / (n + 1); };
  g->distance = average(g->distance, creature->distance);
  g->velocity = average(g->velocity, creature->velocity);
  g->vertvel = average(g->vertvel, creature->vertvel);
  g->vertpos = average(g->vertpos, creature->vertpos);
  g->lifespan = average(g->lifespan, creature->lifespan);
  g->instances++;
  // The fields were written directly and not through the notifying view, so the pool has to be
  // told here. One call after the last write covers them all.
  g->notifyPool(false);
  r->setNull();
}
void p_moveTo(void* o, ExtValue* a, ExtValue* r) {
  Genotype* g = self(o);
  // Between leaving the old pool and joining the new one the record may have no other owner. This
  // reference keeps it alive across the gap and then becomes the result.
  ExtObject hold = Genotype::wrap(g);
  g->removeFromPool();
  // A null target is a normal request to leave the pool, so the lookup gives no warning. The
  // record is returned in either case.
  if (GenGroup* target = GenGroup::fromObject(a[0], false)) target->add(g);
  r->setObject(hold);
}
void p_clone(void* o, ExtValue*, ExtValue* r) { setRecord(r, new Genotype(*self(o))); }
void p_delete(void* o, ExtValue*, ExtValue* r) {
  // The pool may hold the last reference, so this one keeps the record alive until the procedure
  // ends. Deleting only detaches the record; script values that still refer to it can go on using
  // it.
  ExtObject hold = Genotype::wrap(self(o));
  self(o)->removeFromPool();
  r->setNull();
}
void p_deleteOne(void* o, ExtValue*, ExtValue* r) {
  // Needed for the case where the count reaches 0 and the record leaves its pool inside deleteOne.
  ExtObject hold = Genotype::wrap(self(o));
  self(o)->deleteOne();
  r->setNull();
}
void get_genepool(void* o, ExtValue* r) {
  if (GenGroup* pool = self(o)->getPool())
    r->setObject(pool->wrap());
  else
    r->setNull();
}
void get_index(void* o, ExtValue* r) { r->setInt(self(o)->getPosition()); }
void get_data(void* o, ExtValue* r) { *r = self(o)->data; }
int set_data(void* o, const ExtValue* v) {
  self(o)->data = *v;
  return PSET_CHANGED;
}
// Prepares the record so that p_afterLoad can tell which values the file supplied: a count still
// at -1 or an energy still at 0 was not. Turning autoUpdate off also stops reads from deriving
// figures and keeps set_genotype from changing the timestamp, so this must run before any field is
// set.
void p_beforeLoad(void* o, ExtValue*, ExtValue* r) {
  Genotype* g = self(o);
  g->autoUpdate = false;
  g->geno.setValidity(-1);
  g->numparts = g->numjoints = g->numneurons = g->numconnections = -1;
  g->energy0 = 0;
  r->setNull();
}
void p_afterLoad(void* o, ExtValue*, ExtValue* r) {
  Genotype* g = self(o);
  // Must be restored on every path, since ensureDerived does nothing while it is false.
  g->autoUpdate = true;
  r->setNull();
  // The stored validity is read directly, because isValid() could trigger a check of a genotype
  // whose state is unknown. A record marked invalid needs no model, so counts that were not
  // supplied just become 0.
  if (g->geno.getValidity() == 0) {
    for (int32_t* count : {&g->numparts, &g->numjoints, &g->numneurons, &g->numconnections})
      if (*count < 0) *count = 0;
    return;
  }
  // The loaded figures are accepted only as a complete set. With 3 parts, 2 joints, 0 neurons, 0
  // connections and energy 1 they are kept. If the file lacks the connections, that count is still
  // -1 and all figures are derived again. Zero parts together with zero joints, or zero energy,
  // also counts as not supplied.
  bool supplied = !(g->numjoints == 0 && g->numparts == 0) && g->energy0 != 0 && g->numparts >= 0 &&
                  g->numjoints >= 0 && g->numneurons >= 0 && g->numconnections >= 0;
  if (supplied)
    g->keepLoadedFigures();
  else
    g->updateDerived();
}

constexpr int32_t URO = PARAM_USERREADONLY;

// Binds a property straight to a field by its offset, with no accessor. Such a property suits
// fields where a set needs no further work, since neither a getter nor a setter runs.
#define GT_MEMBER(id, group, flags, name, type, member, help) \
  {id, group, flags, name, type, MEMBER_OFFSET(Genotype, member), nullptr, nullptr, help}
#define GT_GET(id, group, flags, name, type, getter, setter, help) \
  {id, group, flags, name, type, 0, getter, setter, help}
// A procedure occupies the slot that holds the getter in a property row, and the setter slot stays
// null.
#define GT_PROC(id, group, flags, name, type, procedure, help) {id, group, flags, name, type, 0, procedure, nullptr, help}
// Takes the same accessor pair for any figure, so a deprecated alias such as strsiz and its
// current name numparts read the same member through the same derivation.
#define GT_FIGURE(id, group, flags, name, type, member) \
  {id, group, flags, name, type, 0, get_figure<&Genotype::member>, set_figure<&Genotype::member>, nullptr}

// The first row names the class and gives 6 groups and 59 properties. The five rows after it name
// groups 1 to 5, and the second column of each property refers to these numbers; group 0 is the
// class itself. A row with a null id ends the table. Aliases of a stored value, such as popsiz for
// instances, carry PARAM_NOTSAVED so that the value is not saved twice.
constexpr ParamEntry genotypeTable[] = {
    {"Genotype", 6, 59, "Genotype",
     "A Genotype with the associated performance information. Adding genotypes to GenePool makes them accessible in "
     "Zylotica GUI and enables the use of GenePool selection methods. See also GenePools.",
     0, nullptr, nullptr, nullptr},
    {"Notes", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"Body", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"Performance", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"Fitness", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"Conversions", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    GT_GET("name", 0, 0, "Name", "s 0 40", get_name, set_name, nullptr),
    GT_GET("genotype", 0, 0, "Genotype", "s 1", get_genotype, set_genotype, "Genes as a string of characters."),
    GT_MEMBER("info_timestamp", 1, 0, "Last modified", "ft 0 -1 0", info_timestamp, nullptr),
    GT_MEMBER("info_author", 1, 0, "Author name", "s 0 100", info_author, nullptr),
    GT_MEMBER("info_author_ispublic", 1, 0, "Author name is public", "d 0 1 1", info_author_ispublic, nullptr),
    GT_MEMBER("info_email", 1, 0, "Author email", "s 0 100", info_email, nullptr),
    GT_MEMBER("info_email_ispublic", 1, 0, "Author email is public", "d 0 1 0", info_email_ispublic, nullptr),
    GT_GET("info", 1, 0, "Description", "s 1 1000", get_info, set_info,
           "Short description of key features of this creature."),
    GT_MEMBER("info_origin", 1, 0, "Origin",
              "d 0 4 0 ~Unspecified~Designed~Designed and evolved~Evolved under various conditions~Evolved using "
              "single, constant setup",
              info_origin, "Declaration of how this genotype originated."),
    GT_MEMBER("info_how_created", 1, 0, "How created", "s 1 1000", info_how_created,
              "Description of the process of designing and/or evolving this genotype."),
    GT_MEMBER("info_performance", 1, 0, "Performance notes", "s 1 1000", info_performance,
              "Description of why this genotype is special/interesting and how it performs."),
    GT_GET("simi", 2, PARAM_READONLY | PARAM_NOTSAVED, "Similarity", "f", get_simi, nullptr,
           "Average of 'dissimilarity(thisgeno,othergeno)' calculated for all other Genotype instances. This property "
           "is meant as fitness multiplier, included in the fitness function when similarity speciation "
           "(ExpProperties.cr_simi) is enabled.\nRead about details of dissimilarity calculation and its "
           "applications: the similarity measures of genotypes and phenotypes of evolved creatures."),
    GT_FIGURE("energ0", 2, PARAM_DEPRECATED | PARAM_UNLISTED | PARAM_NOTSAVED | PARAM_READONLY, "Starting energy", "f",
              energy0),
    GT_FIGURE("energy0", 2, URO, "Starting energy", "f 0 -1 0", energy0),
    GT_FIGURE("strsiz", 2, PARAM_DEPRECATED | PARAM_UNLISTED | PARAM_NOTSAVED | PARAM_READONLY,
              "Body parts (deprecated; use numparts)", "d", numparts),
    GT_FIGURE("strjoints", 2, PARAM_DEPRECATED | PARAM_UNLISTED | PARAM_NOTSAVED | PARAM_READONLY,
              "Body joints (deprecated; use numjoints)", "d", numjoints),
    GT_FIGURE("nnsiz", 2, PARAM_DEPRECATED | PARAM_UNLISTED | PARAM_NOTSAVED | PARAM_READONLY,
              "Brain size (deprecated; use numneurons)", "d", numneurons),
    GT_FIGURE("nncon", 2, PARAM_DEPRECATED | PARAM_UNLISTED | PARAM_NOTSAVED | PARAM_READONLY,
              "Brain connections (deprecated; use numconnections)", "d", numconnections),
    GT_FIGURE("numparts", 2, URO, "Number of body Parts", "d", numparts),
    GT_FIGURE("numjoints", 2, URO, "Number of body Joints", "d", numjoints),
    GT_FIGURE("numneurons", 2, URO, "Number of neurons", "d", numneurons),
    GT_FIGURE("numconnections", 2, URO, "Number of neural connections", "d", numconnections),
    GT_GET("num", 3, 0, "Ordinal number", "d", get_num, set_num,
           "Acts as a unique identifier, but less strict than \"uid\". Unlike \"uid\", \"num\" can be changed and "
           "therefore can be saved and restored, providing persistence and continuity beyond a single application "
           "run. \"num\" is only guaranteed to be unique if it is autogenerated and not changed by the user, "
           "otherwise it is user's responsibility to manage the proper values of \"num\". \"Genotype.num\" is "
           "generated on adding a Genotype object to a group, unless it already has a non-zero \"num\" (previously "
           "autogenerated or user-assigned). Autogenerated \"num\" is always equal to the largest previously used "
           "\"num\" + 1. The largest previously used value is stored in Simulator.last_genotype_num and can be "
           "changed as well (and is automatically saved and restored as a part of the Simulator state). "
           "Limitation: being a 32-bit integer, \"num\" overflows at about 2 billion counts.\nSee also: uid"),
    GT_MEMBER("gnum", 3, 0, "Generation", "d", gnum, nullptr),
    GT_MEMBER("popsiz", 3, PARAM_DEPRECATED | PARAM_NOTSAVED, "Population size", "d", instances,
              "Please use 'instances' instead of 'popsiz'."),
    GT_MEMBER("instances", 3, 0, "Instances", "d", instances, "Copies of this genotype"),
    GT_MEMBER("lifespan", 3, 0, "Life span", "f", lifespan, "See Creature.lifespan"),
    GT_MEMBER("velocity", 3, 0, "Velocity", "f", velocity, "See Creature.velocity"),
    GT_MEMBER("distance", 3, 0, "Distance", "f", distance, "See Creature.distance"),
    GT_MEMBER("vertvel", 3, 0, "Vertical velocity", "f", vertvel, "See Creature.vertvel"),
    GT_MEMBER("vertpos", 3, 0, "Vertical position", "f", vertpos, "See Creature.vertpos"),
    GT_GET("fit", 4, PARAM_READONLY | PARAM_NOTSAVED, "Fitness", "f", get_fit, nullptr, nullptr),
    GT_GET("fit2", 4, PARAM_READONLY | PARAM_NOTSAVED, "Final fitness", "f", get_fit2, nullptr,
           "Fitness shifted by (avg-n*stddev)"),
    GT_GET("f0genotype", 5, PARAM_READONLY | PARAM_NOTSAVED, "f0 genotype", "s 1", get_f0genotype, nullptr,
           "converted to f0 genotype"),
    GT_GET("convtrace1", 5, PARAM_READONLY | PARAM_NOTSAVED, "Conversion backtrace [1]", "s 1", get_convtrace1, nullptr,
           nullptr),
    GT_PROC("mutate", 0, 0, "Mutate", "p()", p_mutate, nullptr),
    GT_GET("isValid", 0, PARAM_DEPRECATED | PARAM_UNLISTED | PARAM_NOTSAVED | PARAM_READONLY, "Valid", "d 0 1",
           get_isValid, nullptr, "Use 'is_valid' instead of 'isValid'."),
    GT_GET("is_valid", 0, PARAM_UNLISTED, "Validity", "d -1 1 -1", get_isValid, set_is_valid,
           "0 = invalid genotype\n1 = valid genotype\n-1 = validity is not known. This is a transient state. The "
           "value of \"is_valid\" will never be -1 when read. It is safe to treat is_valid as boolean in statements "
           "like \"if (g.is_valid) ...\". Setting \"is_valid=-1\" will make it 0 or 1 again. This third state (-1) "
           "is only needed for loading Genotype objects from files where the \"is_valid\" field might not be "
           "present."),
    GT_PROC("getNormalized", 0, PARAM_UNLISTED | PARAM_READONLY, "get normalized property",
            "p f(x property name or index)", p_getNormalized, nullptr),
    GT_GET("geno", 0, PARAM_UNLISTED | PARAM_NOTSAVED | PARAM_READONLY, "Geno", "oGeno", get_geno, nullptr,
           "A Geno object for this Genotype"),
    GT_GET("uid", 0, PARAM_READONLY, "#", "s 0", get_uid, nullptr,
           "Unique identifier that is generated on object creation. \"uid\" is only unique during a single "
           "application run. Subsequent runs generate the same sequence of uid values.\nSee also: num"),
    GT_PROC("getModel", 0, PARAM_UNLISTED | PARAM_READONLY, "Model object", "p oModel()", p_getModel, nullptr),
    GT_PROC("splitInstances", 0, PARAM_UNLISTED, "split instances", "p()", p_splitInstances, nullptr),
    GT_PROC("newFromString", 0, PARAM_UNLISTED, "create new object", "p oGenotype(s genotype)", p_newFromString,
            nullptr),
    GT_PROC("newFromGeno", 0, PARAM_UNLISTED, "create new object", "p oGenotype(oGeno)", p_newFromGeno, nullptr),
    GT_PROC("newFromCreature", 0, PARAM_UNLISTED, "create new object", "p oGenotype(oCreature)", p_newFromCreature,
            nullptr),
    GT_PROC("addPerformanceFromCreature", 0, PARAM_UNLISTED | PARAM_NOTSAVED, "", "p(oCreature)",
            p_addPerformanceFromCreature,
            "Updates the Genotype's performance values merging them with the supplied Creture's performance. It "
            "assumes the Genotype.instances has a reasonable value and performs the proper weighting. Use your own "
            "function instead if these conditions are not met in your experiment."),
    GT_PROC("moveTo", 0, PARAM_UNLISTED, "move to another gene pool", "p(oGenePool pool)", p_moveTo,
            "the genotype is removed from its current pool when pool=null"),
    GT_PROC("clone", 0, PARAM_UNLISTED | PARAM_READONLY, "create a copy of the genotype", "p oGenotype()", p_clone,
            "Returns a duplicated genotype, not attached to any gene pool. All genotype fields are copied including "
            "'data' (for which Dictionary.clone() produces a shallow copy)."),
    GT_PROC("delete", 0, PARAM_UNLISTED, "remove from the pool", "p()", p_delete, nullptr),
    GT_PROC("deleteOne", 0, PARAM_UNLISTED, "delete single instance from the pool", "p()", p_deleteOne, nullptr),
    GT_GET("genepool", 0, PARAM_UNLISTED | PARAM_NOTSAVED | PARAM_READONLY, "gene pool", "oGenePool", get_genepool,
           nullptr, "GenePool object or null when not in pool"),
    GT_GET("index", 0, PARAM_UNLISTED | PARAM_NOTSAVED | PARAM_READONLY, "current index in gene pool", "d", get_index,
           nullptr,
           "-1 when not in pool.\nNote that the index changes depending on the current genotype position in the "
           "pool. Use Genotype.uid if you need a permanent identifier that persists through the entire object "
           "lifetime."),
    GT_MEMBER("user1", 3, PARAM_DEPRECATED, "User field 1", "x", user1, nullptr),
    GT_MEMBER("user2", 3, PARAM_DEPRECATED, "User field 2", "x", user2, nullptr),
    GT_MEMBER("user3", 3, PARAM_DEPRECATED, "User field 3", "x", user3, nullptr),
    GT_GET("data", 3, PARAM_OBJECTSET, "Custom fields dictionary", "oDictionary", get_data, set_data, nullptr),
    GT_PROC("beforeLoad", 0, PARAM_UNLISTED, "Before loading", "p()", p_beforeLoad, nullptr),
    GT_PROC("afterLoad", 0, PARAM_UNLISTED, "After loading", "p()", p_afterLoad, nullptr),
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// Checked at compile time. Adding or removing a property row also means changing the 59 in the
// first row.
static_assert(paramFieldCountMatches(genotypeTable));

#undef GT_MEMBER
#undef GT_GET
#undef GT_PROC
#undef GT_FIGURE

// Changes to these reach the pool as a change of every record.
bool notifiesWholePool(const char* id) {
  static const char* const ids[] = {"genotype", "info_email", "info_email_ispublic", "info", "info_origin",
                                    "info_how_created", "info_performance", "simi", "energ0", "strjoints",
                                    "nnsiz", "nncon", "numparts", "numjoints", "numneurons", "numconnections"};
  // The match is exact and case-sensitive. An id that is not listed, such as "instances", is
  // reported as a change at the record's own position only.
  for (const char* each : ids)
    if (!strcmp(each, id)) return true;
  return false;
}

}  // namespace

int GenParam::notify(int i, int result) {
  // By this point the value has already been stored, so the pool sees the new state. A setter that
  // returned 0 for an unchanged value causes no notification, and neither does a view with no
  // record selected. The result is passed on unchanged.
  if ((result & PSET_CHANGED) && getSelected()) self(getSelected())->notifyPool(notifiesWholePool(getId(i)));
  return result;
}

const ParamEntry* Genotype::getParamTable() { return genotypeTable; }

Param& Genotype::getStaticParam() {
  // Built on the first call and shared by all wrapped records. It is a GenParam, so sets made
  // through the returned Param reference still reach the overrides that notify the pool.
  static GenParam param(genotypeTable);
  return param;
}

ExtObject Genotype::wrap(Genotype* genotype) { return ExtObject::refCounted(genotype, &getStaticParam()); }

Genotype* Genotype::fromObject(const ExtValue& value, bool warn) {
  // The same two-step cast as in self(). A null target stays null through both casts, so callers
  // can test the result directly.
  return static_cast<Genotype*>(static_cast<DestrBase*>(value.getObjectTarget("Genotype", warn)));
}
