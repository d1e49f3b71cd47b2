// sim/population/body_constraints.cpp - the settings object "Creature: Body constraints": joint lengths, body size.
#include "sim/population/body_constraints.h"

#include "foundation/param/param.h"
#include "model/joint.h"
#include "model/model.h"
#include "sim/coop/slave_threads.h"

namespace {

// Offers three Model limits as script settings through a table of getter and setter pairs. No
// value is kept here: the getters read the Model's static data, and the setters write it once
// SlaveThreads allows the write under this object name.
constexpr const char* kObject = "CreatureSettings";

void get_minjoint(void*, ExtValue* r) { r->setDouble(Model::getMinimalJoint().d.x); }
int set_minjoint(void*, const ExtValue* v) {
  // A refused write returns 0, the result for no change, and leaves the limit as it was.
  if (!SlaveThreads::allowWrite(kObject, "minjoint")) return 0;
  Model::getMinimalJoint().d.x = v->getDouble();
  return PSET_CHANGED;
}
void get_maxjoint(void*, ExtValue* r) { r->setDouble(Model::getMaximalJoint().d.x); }
int set_maxjoint(void*, const ExtValue* v) {
  if (!SlaveThreads::allowWrite(kObject, "maxjoint")) return 0;
  Model::getMaximalJoint().d.x = v->getDouble();
  return PSET_CHANGED;
}
void get_maxelements(void*, ExtValue* r) { r->setInt(Model::getElementLimit()); }
int set_maxelements(void*, const ExtValue* v) {
  if (!SlaveThreads::allowWrite(kObject, "maxelements")) return 0;
  Model::setElementLimit(v->getInt());
  return PSET_CHANGED;
}

// The first row names the group and the null row ends the table. A type string gives type,
// minimum, maximum and default, so "f 0 100 2" is a number from 0 to 100, by default 2.
constexpr ParamEntry bodyConstraintsTable[] = {
    {"Creature: Body constraints", 1, 3, "", nullptr, 0, nullptr, nullptr, nullptr},
    {"minjoint", 0, 0, "Minimal joint length", "f 0 100 0", 0, get_minjoint, set_minjoint, nullptr},
    {"maxjoint", 0, 0, "Maximal joint length", "f 0 100 2", 0, get_maxjoint, set_maxjoint, nullptr},
    {"maxelements", 0, 0, "Maximal number of body elements", "d 1 1000000000 100000", 0, get_maxelements,
     set_maxelements,
     "Parts, Joints and Neurons that one body may have together. A genotype whose body would have more is refused "
     "with an error, so that one long genotype cannot take all the memory. Shared by all simulators."},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// Stops the build when the count in the first row (3) and the field rows disagree, so adding a
// setting means raising that count.
static_assert(paramFieldCountMatches(bodyConstraintsTable));

}  // namespace

Param& bodyConstraintsParam() {
  // The fields live in the Model's reference Joints; binding one of them makes
  // this a settings object rather than a class description without an object.
  static Param param(bodyConstraintsTable, &Model::getMinimalJoint());
  return param;
}
