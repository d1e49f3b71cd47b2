// sim/population/creature_param.cpp - the script class Creature: fields, getters, setters and procedures of a living creature.
#include "sim/population/creature.h"

#include "foundation/log/log.h"
#include "foundation/param/member_offset.h"
#include "foundation/param/param.h"
#include "model/geno_object.h"
#include "model/joint_object.h"
#include "model/model_object.h"
#include "model/neuro_def_object.h"
#include "neuro/neuro_object.h"
#include "model/part_object.h"
#include "script/classes/orient_object.h"
#include "script/classes/xyz_object.h"
#include "sim/population/live_group.h"
#include "sim/physics/mech_object.h"

namespace {

// The table's functions receive their object as an untyped pointer and the cast is unchecked, so
// creatureTable may only be bound to a Creature, as setFromSnapshot() does with this.
Creature* self(void* object) { return static_cast<Creature*>(object); }

// Getters and procedures that need the body or Model of a completely built creature.
bool usable(Creature* c, const char* label) {
  // The label only names the caller in the log entry. After a false result the caller must return
  // without touching the body or Model.
  if (c->isValid()) return true;
  logPrintf("Creature", label, LOG_ERROR, "Accessing invalid Creature object");
  return false;
}

// Script arguments arrive last first, so the x argument is in a[2] and z in a[0]. A call move(1,
// 2, 3) has a[0] = 3, a[1] = 2 and a[2] = 1, and gives the point (1, 2, 3).
Pt3D argPoint(const ExtValue* a) { return Pt3D(a[2].getDouble(), a[1].getDouble(), a[0].getDouble()); }

void get_name(void* o, ExtValue* r) { r->setString(self(o)->getGeno().getName()); }
int set_name(void* o, const ExtValue* v) {
  // The name is written to the source genotype held by the Model, while get_name() reads through
  // getGeno(). The info pair below works the same way.
  self(o)->getModel().getSourceGeno().setName(v->getString());
  return PSET_CHANGED;
}
void get_genotype(void* o, ExtValue* r) { r->setString(self(o)->getGeno().getGenotype()); }
void get_info(void* o, ExtValue* r) { r->setString(self(o)->getGeno().getInfo()); }
int set_info(void* o, const ExtValue* v) {
  self(o)->getModel().getSourceGeno().setInfo(v->getString());
  return PSET_CHANGED;
}
// Without a population r is not written at all, so it keeps whatever the caller put there.
void get_population(void* o, ExtValue* r) {
  if (LiveGroup* g = self(o)->getPopulation()) r->setObject(g->wrap());
}
void get_signals(void* o, ExtValue* r) { r->setObject(self(o)->wrapSignals()); }
// Arguments are reversed here too: for transferEnergyTo(recipient, amount) the amount is a[0] and
// the recipient a[1]. No parts are named, hence the two null pointers. The script gets back the
// value transferEnergy() returns, which can be less than the amount requested.
void p_transferEnergyTo(void* o, ExtValue* a, ExtValue* r) {
  r->setDouble(self(o)->transferEnergy(Creature::fromObject(a[1]), true, nullptr, nullptr, a[0].getDouble()));
}
// The script passes source part, recipient, recipient part and amount, which arrive as a[3], a[2],
// a[1] and a[0]. transferEnergy() wants the recipient first and then the two parts with the source
// before the recipient's, so the indices run 2, 3, 1, 0.
void p_transferEnergyToPart(void* o, ExtValue* a, ExtValue* r) {
  r->setDouble(self(o)->transferEnergy(Creature::fromObject(a[2]), false, MechPart::fromObject(a[3], false),
                                       MechPart::fromObject(a[1], false), a[0].getDouble()));
}
void get_index(void* o, ExtValue* r) { r->setInt(self(o)->getIndex()); }
// Unlike the neighbouring setters this one passes on the result of setNum() instead of always
// reporting PSET_CHANGED.
int set_num(void* o, const ExtValue* v) { return self(o)->setNum(v->getInt()); }
void get_energy0(void* o, ExtValue* r) { r->setDouble(self(o)->getModel().startenergy); }
// Starting energy belongs to the Model, not to the Creature. Setting it leaves the creature's
// current energy field as it is.
int set_energy0(void* o, const ExtValue* v) {
  self(o)->getModel().startenergy = v->getDouble();
  return PSET_CHANGED;
}
// The script property is the opposite of the body's frozen state: 1 means simulated, 0 means
// frozen. The setter makes the same inversion, so writing 0 freezes the body and any other value
// releases it.
void get_physics_active(void* o, ExtValue* r) { r->setInt(self(o)->getBody()->isFrozen() ? 0 : 1); }
int set_physics_active(void* o, const ExtValue* v) {
  self(o)->getBody()->setFrozen(v->getInt() == 0);
  return PSET_CHANGED;
}
void get_self_collisions(void* o, ExtValue* r) { r->setInt(self(o)->getBody()->selfCollisions); }
int set_self_collisions(void* o, const ExtValue* v) {
  self(o)->getBody()->setSelfCollisions(v->getInt() != 0);
  return PSET_CHANGED;
}
void p_selfCollisionsCount(void* o, ExtValue*, ExtValue* r) { r->setInt(self(o)->getBody()->checkSelfCollisions()); }

// Brings the bounding box up to date before returning the body, so the geometry getters and move
// procedures below never work from old corners. Read the box through this function rather than
// through getBody(), or call updateBoundingBox() first.
MechObject& box(void* o) {
  MechObject& b = *self(o)->getBody();
  b.updateBoundingBox();
  return b;
}
// The axis is a template argument, so one body serves pos_x, pos_y and pos_z. The position
// reported is the low corner of the bounding box, not its centre.
template <double Pt3D::*axis>
void get_pos(void* o, ExtValue* r) {
  r->setDouble(box(o).boxLow.*axis);
}
template <double Pt3D::*axis>
void get_size(void* o, ExtValue* r) {
  // Keeping the reference means the box is updated once and both corners come from the same
  // update.
  MechObject& b = box(o);
  r->setDouble(b.boxHigh.*axis - b.boxLow.*axis);
}
template <double Pt3D::*axis>
void get_center(void* o, ExtValue* r) {
  // ensureCenterOfGravity() has to run before getCenter() is read; get_centerOfGravity() and the
  // two rotate procedures keep the same order.
  self(o)->ensureCenterOfGravity();
  r->setDouble(self(o)->getCenter().*axis);
}
void get_bboxLow(void* o, ExtValue* r) { r->setObject(Pt3D_Ext::newObject(box(o).boxLow)); }
void get_bboxHigh(void* o, ExtValue* r) { r->setObject(Pt3D_Ext::newObject(box(o).boxHigh)); }
void get_bboxCenter(void* o, ExtValue* r) {
  MechObject& b = box(o);
  // The midpoint of the corners: a low corner (1,1,0) and a high corner (3,5,2) give (2,3,1). This
  // is the centre of the box, which need not coincide with the centre of gravity.
  r->setObject(Pt3D_Ext::newObject((b.boxLow + b.boxHigh) * 0.5));
}
void get_bboxSize(void* o, ExtValue* r) {
  MechObject& b = box(o);
  r->setObject(Pt3D_Ext::newObject(b.boxHigh - b.boxLow));
}
void get_bboxGroundOffset(void* o, ExtValue* r) { r->setDouble(self(o)->getBboxGroundOffset()); }
void get_centerOfGravity(void* o, ExtValue* r) {
  self(o)->ensureCenterOfGravity();
  r->setObject(Pt3D_Ext::newObject(self(o)->getCenter()));
}
// Parts and joints are counted in the physical body, neurons and connections in the Model. The
// index checks of the element getters further down follow the same split.
void get_numparts(void* o, ExtValue* r) { r->setInt(self(o)->getBody()->getPartCount()); }
void get_numjoints(void* o, ExtValue* r) { r->setInt(self(o)->getBody()->getJointCount()); }
void get_numneurons(void* o, ExtValue* r) { r->setInt(self(o)->getModel().getNeuroCount()); }
void get_numconnections(void* o, ExtValue* r) { r->setInt(self(o)->getModel().getConnectionCount()); }

// Arguments are read before r is written, here and in the other procedures that take them. Keep
// that order when adding one, in case r shares storage with the arguments.
void p_move(void* o, ExtValue* a, ExtValue* r) {
  Pt3D d = argPoint(a);
  r->setNull();
  if (usable(self(o), "move")) self(o)->moveBy(d, true);
}
void p_moveLow(void* o, ExtValue* a, ExtValue* r) {
  Pt3D target = argPoint(a);
  r->setNull();
  // moveBy() takes a shift, so the target is turned into a difference. With the low corner at
  // (2,0,1) and a target of (5,5,0) the shift is (3,5,-1). box() is reached only after usable()
  // has passed, because it dereferences the body.
  if (usable(self(o), "moveLow")) self(o)->moveBy(target - box(o).boxLow, true);
}
void p_moveCenter(void* o, ExtValue* a, ExtValue* r) {
  Pt3D target = argPoint(a);
  r->setNull();
  if (!usable(self(o), "moveCenter")) return;
  MechObject& b = box(o);
  // The same as p_moveLow(), but the shift is measured from the middle of the box, so the box
  // centre lands on the target.
  self(o)->moveBy(target - (b.boxLow + b.boxHigh) * 0.5, true);
}
// The first part's orientation serves as the creature's local frame. A body without parts gets the
// identity, which makes local and world directions the same. The result is a reference into the
// part, so it follows later rotations unless the caller copies it.
const Orient& firstOrient(Creature* c) {
  MechObject& b = *c->getBody();
  return b.getPartCount() > 0 ? b.getPart(0)->orient : Orient::identity;
}
void p_moveLocal(void* o, ExtValue* a, ExtValue* r) {
  Pt3D d = argPoint(a);
  r->setNull();
  // The vector is given along the first part's axes and is turned into world axes before the move.
  // While that part is unrotated, this moves exactly as p_move() does.
  self(o)->moveBy(firstOrient(self(o)).transform(d), true);
}
void p_localToWorld(void* o, ExtValue* a, ExtValue* r) {
  Pt3D p = argPoint(a);
  r->setNull();
  if (usable(self(o), "p_localToWorld")) r->setObject(Pt3D_Ext::newObject(self(o)->localToWorld(p)));
}
void p_worldToLocal(void* o, ExtValue* a, ExtValue* r) {
  Pt3D p = argPoint(a);
  r->setNull();
  if (usable(self(o), "p_worldToLocal")) r->setObject(Pt3D_Ext::newObject(self(o)->worldToLocal(p)));
}
// Leaves r unwritten for an invalid creature or one without parts. Otherwise the wrapper is built
// on the address of the first part's own orientation, not on a copy, and the part's wrapper is
// handed over with it.
void get_orient(void* o, ExtValue* r) {
  Creature* c = self(o);
  if (!usable(c, "get_orient") || c->getBody()->getPartCount() == 0) return;
  MechPart* first = c->getBody()->getPart(0);
  r->setObject(Orient_Ext::wrapOrientOf(&first->orient, first->wrap()));
}
void p_rotate(void* o, ExtValue* a, ExtValue* r) {
  Pt3D angles = argPoint(a);
  r->setNull();
  Creature* c = self(o);
  c->ensureCenterOfGravity();
  // The turn is about the centre of gravity, so that point is the pivot and the parts move around
  // it. The angles are applied along world axes, in contrast to p_rotateLocal().
  c->getBody()->rotate(c->getCenter(), angles);
}
void p_rotateLocal(void* o, ExtValue* a, ExtValue* r) {
  Pt3D angles = argPoint(a);
  r->setNull();
  Creature* c = self(o);
  if (!usable(c, "p_rotateLocal")) return;
  c->ensureCenterOfGravity();
  // About the first part's own axes: into its frame, turn, and back.
  Orient axes = firstOrient(c), turn(angles), inFrame, rotation;
  // This copy of the frame in axes matters: the body is rotated at the end, while firstOrient()
  // refers to the live part.
  axes.transformOrient(inFrame, turn);
  // Builds the inverse by swapping rows and columns, which is valid because orientation axes are
  // perpendicular and of unit length. For axes x = (0,1,0), y = (-1,0,0), z = (0,0,1) it gives x =
  // (0,-1,0), y = (1,0,0), z = (0,0,1), the opposite quarter turn.
  Orient inverse(Pt3D(axes.x.x, axes.y.x, axes.z.x), Pt3D(axes.x.y, axes.y.y, axes.z.y),
                 Pt3D(axes.x.z, axes.y.z, axes.z.z));
  // The inverse has to come last. Without it the result would still contain the first part's
  // orientation and the body would turn by more than the requested angles. With an identity frame
  // both steps drop out and only the turn remains.
  inFrame.transformOrient(rotation, inverse);
  c->getBody()->rotate(c->getCenter(), rotation);
}
// Wraps the address of the creature's own field, so the script object refers to the live vector
// and not to a copy. The creature's wrapper is passed along with it. The member is a template
// argument, so drive and driveLocal share this code.
template <Pt3D Creature::*member>
void get_drive(void* o, ExtValue* r) {
  r->setObject(Pt3D_Ext::wrapPointOf(&(self(o)->*member), Creature::wrapCreature(self(o))));
}
template <Pt3D Creature::*member>
int set_drive(void* o, const ExtValue* v) {
  Pt3D_Ext* p = Pt3D_Ext::fromObject(*v);
  // A value that is not an XYZ object leaves the field unchanged and returns 0, so no change is
  // reported. A valid one has its coordinates copied, so later edits of the assigned object do not
  // reach the creature.
  if (!p) return 0;
  self(o)->*member = p->point;
  return PSET_CHANGED;
}

// Gives null for an invalid creature or an index outside 0 to count - 1. The count is the body's
// but the Part comes from the Model, so this relies on both keeping the same parts in the same
// order. p_getJoint() does likewise for joints.
void p_getPart(void* o, ExtValue* a, ExtValue* r) {
  int i = a[0].getInt();
  r->setNull();
  Creature* c = self(o);
  if (usable(c, "p_getpart") && i >= 0 && i < c->getBody()->getPartCount())
    r->setObject(PartObject::wrap(c->getModel().getPart(i)));
}
void p_getJoint(void* o, ExtValue* a, ExtValue* r) {
  int i = a[0].getInt();
  r->setNull();
  Creature* c = self(o);
  if (usable(c, "p_getpart") && i >= 0 && i < c->getBody()->getJointCount())
    r->setObject(JointObject::wrap(c->getModel().getJoint(i)));
}
// Neurons have no record in the body, so both the limit and the definition come from the Model.
void p_getNeuroDef(void* o, ExtValue* a, ExtValue* r) {
  int i = a[0].getInt();
  r->setNull();
  Creature* c = self(o);
  if (usable(c, "p_getpart") && i >= 0 && i < c->getModel().getNeuroCount())
    r->setObject(NeuroDefObject::wrap(c->getModel().getNeuro(i)));
}
// Takes the record from the physical body, where p_getPart() returns the Model's Part for the same
// index. With three parts, indices 0 to 2 give a record and 3 gives null.
void p_getMechPart(void* o, ExtValue* a, ExtValue* r) {
  int i = a[0].getInt();
  r->setNull();
  Creature* c = self(o);
  if (usable(c, "p_getpart") && i >= 0 && i < c->getBody()->getPartCount())
    r->setObject(c->getBody()->getPart(i)->wrap());
}
void p_getMechJoint(void* o, ExtValue* a, ExtValue* r) {
  int i = a[0].getInt();
  r->setNull();
  Creature* c = self(o);
  if (usable(c, "p_getpart") && i >= 0 && i < c->getBody()->getJointCount())
    r->setObject(c->getBody()->getJoint(i)->wrap());
}
void p_getNeuro(void* o, ExtValue* a, ExtValue* r) {
  int i = a[0].getInt();
  r->setNull();
  Creature* c = self(o);
  if (!usable(c, "p_getpart") || i < 0 || i >= c->getModel().getNeuroCount()) return;
  // The index selects the definition in the Model, and the live neuron is then looked up from it.
  // When that lookup comes back empty, the script gets null, just as for a bad index.
  ExtObject live = NeuroObject::liveNeuroOf(c->getModel().getNeuro(i));
  if (!live.isEmpty()) r->setObject(live);
}
void get_outdated(void* o, ExtValue* r) { self(o)->getOutdatedNeuroClasses(*r); }
void get_selfmask(void* o, ExtValue* r) { r->setInt(self(o)->getBody()->selfmask); }
int set_selfmask(void* o, const ExtValue* v) {
  MechObject& b = *self(o)->getBody();
  // setCollisionMasks() takes both masks at once, so the one that is not being changed is passed
  // back with its current value. set_othermask() mirrors this.
  b.setCollisionMasks(v->getInt(), b.othermask);
  return PSET_CHANGED;
}
void get_othermask(void* o, ExtValue* r) { r->setInt(self(o)->getBody()->othermask); }
int set_othermask(void* o, const ExtValue* v) {
  MechObject& b = *self(o)->getBody();
  b.setCollisionMasks(b.selfmask, v->getInt());
  return PSET_CHANGED;
}
void get_geno(void* o, ExtValue* r) { r->setObject(GenoObject::wrapGeno(&self(o)->getModel().getSourceGeno())); }
void get_model(void* o, ExtValue* r) { r->setObject(ModelObject::wrapModel(&self(o)->getModel())); }
// A new call to makeLiveModel() is made on every read, so a script that needs the model several
// times should keep the object. When no model results, r is left unwritten. get_model() by
// contrast wraps the Model the creature already has.
void get_liveModel(void* o, ExtValue* r) {
  if (!usable(self(o), "get_livemodel")) return;
  if (Model* live = self(o)->makeLiveModel()) r->setObject(ModelObject::makeObject(live));
}
void get_uid(void* o, ExtValue* r) { r->setString(self(o)->getUid()); }
void p_boundingBoxCollisions(void* o, ExtValue* a, ExtValue* r) {
  int mask = a[0].getInt();
  // The false argument limits the test to bounding boxes, the same as checkCollisions with
  // accuracy 0.
  r->setInt(self(o)->boundingBoxCollisions(mask, false));
}
void p_checkCollisions(void* o, ExtValue* a, ExtValue* r) {
  int mask = a[1].getInt();
  // The script call is checkCollisions(mask, accuracy), so accuracy, being last, is a[0].
  // Converting it to unsigned lets one comparison reject negatives as well: -1 becomes 4294967295,
  // which is above 1. The log casts it back and so prints -1.
  uint32_t accuracy = static_cast<uint32_t>(a[0].getInt());
  if (accuracy > 1) {
    logPrintf("Creature", "checkCollisions", LOG_ERROR, "Accuracy=%d not implemented", static_cast<int>(accuracy));
    r->setNull();
    return;
  }
  // Only 0 and 1 get this far; 1 turns on the comparison of creature elements.
  r->setInt(self(o)->boundingBoxCollisions(mask, accuracy == 1));
}

// Type string shared by the performance and neural network rows and their deprecated aliases: an
// integer from 0 to 2 with a label for each value. Keeping it in one place stops an alias from
// drifting away from its replacement.
constexpr const char* activity = "d 0 2 ~Off~On~Waiting for stabilization";

// Row for a plain field: it is reached directly by its offset in Creature, so writing it runs no
// code. A field whose change needs further action must have a setter instead.
#define CR_MEMBER(id, group, flags, name, type, member) \
  {id, group, flags, name, type, MEMBER_OFFSET(Creature, member), nullptr, nullptr, nullptr}
// With neither offset nor setter the row can only be read, so the flags given should include
// PARAM_READONLY.
#define CR_GET(id, group, flags, name, type, getter) {id, group, flags, name, type, 0, getter, nullptr, nullptr}
#define CR_GETSET(id, group, flags, name, type, getter, setter) \
  {id, group, flags, name, type, 0, getter, setter, nullptr}
// A procedure goes into the slot that otherwise holds the getter. What marks the row as a
// procedure is its type string starting with 'p', which is also how setFromSnapshot() knows to
// skip it.
#define CR_PROC(id, group, flags, name, type, procedure) \
  {id, group, flags, name, type, 0, procedure, nullptr, nullptr}

// The head row gives 5 groups and 89 fields. The head itself names group 0 and the four rows after
// it name groups 1 to 4; a null id ends the table. Deprecated ids share the offset or functions of
// their replacements, so both always show the same value. bboxCenter, center_x to center_z and
// orient deliberately lack PARAM_NOTSAVED among the geometry rows: setFromSnapshot() reads them to
// put a restored creature back in place.
constexpr ParamEntry creatureTable[] = {
    {"Creature", 5, 89, "Creature",
     "The object inside the simulated world, including its physical structure, neural network and performance "
     "data. Food pieces, obstacles and other movable objects may be creatures too. The static Creature object "
     "(the selected creature) of older versions is deprecated: handlers get their creature as an argument, as "
     "in\nfunction onDied(cr)\n{\n  Simulator.print(cr.name + \" died\");\n}",
     0, nullptr, nullptr, nullptr},
    {"Energy", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"Current performance", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"Average performance", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"Geometry", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    CR_GETSET("name", 0, 0, "Name", "s 0 40", get_name, set_name),
    CR_GET("genotype", 0, PARAM_READONLY, "Genotype", "s 1", get_genotype),
    CR_GETSET("info", 0, 0, "Info", "s 1", get_info, set_info),
    {"group", 0, PARAM_DEPRECATED | PARAM_UNLISTED | PARAM_NOTSAVED | PARAM_READONLY, "creature's Population", "x", 0,
     get_population, nullptr, "Deprecated. Use population instead."},
    CR_GET("population", 0, PARAM_UNLISTED | PARAM_NOTSAVED | PARAM_READONLY, "creature's population", "oPopulation",
           get_population),
    {"index", 0, PARAM_UNLISTED | PARAM_NOTSAVED | PARAM_READONLY, "current index in population", "d", 0, get_index,
     nullptr,
     "Note that the index changes depending on the current creature position in the population. Use Creature.uid "
     "if you need a permanent identifier that persists through the entire object lifetime."},
    {"num", 0, 0, "Ordinal number", "d", MEMBER_OFFSET(Creature, num), nullptr, set_num,
     "An automatically generated number is always the largest previously used one plus 1; the largest one is held "
     "in Simulator.last_creature_num. The number is 32-bit, so it overflows at about 2 billion."},
    CR_MEMBER("gnum", 0, 0, "Generation", "d", gnum),
    CR_MEMBER("buildproblems", 0, PARAM_UNLISTED | PARAM_NOTSAVED, "Build problems", "d", buildproblems),
    {"energ0", 1, PARAM_DEPRECATED | PARAM_UNLISTED | PARAM_NOTSAVED, "Starting energy", "f", 0, get_energy0,
     set_energy0, "Replaced by energy0"},
    CR_GETSET("energy0", 1, 0, "Starting energy", "f", get_energy0, set_energy0),
    {"idleen", 1, 0, "Idle energy consumption", "f", MEMBER_OFFSET(Creature, idleen), nullptr, nullptr,
     "The amount of energy subtracted from the energy of this creature in each simulation step, as in: "
     "cr.energy-=cr.idleen;"},
    CR_MEMBER("energy", 1, 0, "Energy", "f", energy),
    {"perf", 2, PARAM_DEPRECATED | PARAM_UNLISTED | PARAM_NOTSAVED, "Performance calculation", activity,
     MEMBER_OFFSET(Creature, perf_measuring), nullptr, nullptr, "Replaced by perf_measuring"},
    {"perf_measuring", 2, 0, "Performance calculation", activity, MEMBER_OFFSET(Creature, perf_measuring), nullptr,
     nullptr, "The initial value of this property is taken from Population.initial_perf_measuring"},
    {"nnenabled", 2, PARAM_DEPRECATED | PARAM_UNLISTED | PARAM_NOTSAVED, "NN enabled", activity,
     MEMBER_OFFSET(Creature, nn_active), nullptr, nullptr, "Replaced by nn_active"},
    {"nn_active", 2, 0, "NN active", activity, MEMBER_OFFSET(Creature, nn_active), nullptr, nullptr,
     "The initial value of this property is taken from Population.nn_active"},
    {"bodysim", 2, PARAM_DEPRECATED | PARAM_UNLISTED | PARAM_NOTSAVED, "Body simulation", "d 0 1 1", 0,
     get_physics_active, set_physics_active, "Replaced by physics_active"},
    CR_GETSET("physics_active", 2, 0, "Body simulation", "d 0 1 1", get_physics_active, set_physics_active),
    {"selfcol", 2, PARAM_DEPRECATED | PARAM_UNLISTED | PARAM_NOTSAVED, "Self-collisions", "d 0 1", 0,
     get_self_collisions, set_self_collisions, "Replaced by self_collisions"},
    CR_GETSET("self_collisions", 2, 0, "Self-collisions", "d 0 1", get_self_collisions, set_self_collisions),
    {"selfcolstate", 2, PARAM_DEPRECATED | PARAM_UNLISTED, "Self-collisions", "p d()", 0, p_selfCollisionsCount,
     nullptr, "Replaced by selfCollisionsCount"},
    CR_PROC("selfCollisionsCount", 2, PARAM_UNLISTED, "Current self-collisions state", "p d()", p_selfCollisionsCount),
    CR_MEMBER("lifespan", 2, 0, "Lifespan", "d", lifespan),
    CR_MEMBER("steps_after_birth", 2, 0, "Simulation steps after birth", "d", steps_after_birth),
    CR_MEMBER("steps_in_lifespan", 2, 0, "Simulation steps in lifespan", "d", steps_in_lifespan),
    CR_MEMBER("distance", 2, 0, "Distance", "f", distance),
    CR_MEMBER("c_velocity", 2, 0, "Recent period velocity", "f", c_velocity),
    CR_MEMBER("c_vertvelocity", 2, 0, "Recent period vertical velocity", "f", c_vertvelocity),
    CR_MEMBER("c_vertpos", 2, 0, "Recent period vertical position", "f", c_vertpos),
    CR_MEMBER("velocity", 3, 0, "Average velocity", "f", velocity),
    CR_MEMBER("vertpos", 3, 0, "Average vertical position", "f", vertpos),
    CR_MEMBER("vertvel", 3, 0, "Average vertical velocity", "f", vertvel),
    CR_GET("pos_x", 4, PARAM_DEPRECATED | PARAM_NOTSAVED | PARAM_READONLY, "Position x", "f", get_pos<&Pt3D::x>),
    CR_GET("pos_y", 4, PARAM_DEPRECATED | PARAM_NOTSAVED | PARAM_READONLY, "Position y", "f", get_pos<&Pt3D::y>),
    CR_GET("pos_z", 4, PARAM_DEPRECATED | PARAM_NOTSAVED | PARAM_READONLY, "Position z", "f", get_pos<&Pt3D::z>),
    CR_GET("size_x", 4, PARAM_DEPRECATED | PARAM_NOTSAVED | PARAM_READONLY, "Bounding box x size", "f",
           get_size<&Pt3D::x>),
    CR_GET("size_y", 4, PARAM_DEPRECATED | PARAM_NOTSAVED | PARAM_READONLY, "Bounding box y size", "f",
           get_size<&Pt3D::y>),
    CR_GET("size_z", 4, PARAM_DEPRECATED | PARAM_NOTSAVED | PARAM_READONLY, "Bounding box z size", "f",
           get_size<&Pt3D::z>),
    CR_GET("center_x", 4, PARAM_DEPRECATED | PARAM_READONLY, "center.x", "f", get_center<&Pt3D::x>),
    CR_GET("center_y", 4, PARAM_DEPRECATED | PARAM_READONLY, "center.y", "f", get_center<&Pt3D::y>),
    CR_GET("center_z", 4, PARAM_DEPRECATED | PARAM_READONLY, "center.z", "f", get_center<&Pt3D::z>),
    CR_GET("bboxLow", 4, PARAM_NOTSAVED | PARAM_READONLY, "Bounding box \"low\" corner", "oXYZ", get_bboxLow),
    CR_GET("bboxHigh", 4, PARAM_NOTSAVED | PARAM_READONLY, "Bounding box \"high\" corner", "oXYZ", get_bboxHigh),
    CR_GET("bboxCenter", 4, PARAM_READONLY, "Bounding box center", "oXYZ", get_bboxCenter),
    CR_GET("bboxSize", 4, PARAM_NOTSAVED | PARAM_READONLY, "Bounding box size", "oXYZ", get_bboxSize),
    CR_GET("bboxGroundOffset", 4, PARAM_NOTSAVED | PARAM_READONLY, "Bounding box ground offset", "f",
           get_bboxGroundOffset),
    CR_GET("centerOfGravity", 4, PARAM_NOTSAVED | PARAM_READONLY, "Center of gravity", "oXYZ", get_centerOfGravity),
    CR_GET("numparts", 4, PARAM_NOTSAVED | PARAM_READONLY, "Number of body Parts", "d", get_numparts),
    CR_GET("numjoints", 4, PARAM_NOTSAVED | PARAM_READONLY, "Number of body Joints", "d", get_numjoints),
    CR_GET("numneurons", 4, PARAM_NOTSAVED | PARAM_READONLY, "Number of neurons", "d", get_numneurons),
    CR_GET("numconnections", 4, PARAM_NOTSAVED | PARAM_READONLY, "Number of neural connections", "d",
           get_numconnections),
    CR_MEMBER("data", 2, PARAM_OBJECTSET, "Custom fields dictionary", "oDictionary", data),
    CR_MEMBER("user1", 2, PARAM_DEPRECATED, "User field 1", "x", user1),
    CR_MEMBER("user2", 2, PARAM_DEPRECATED, "User field 2", "x", user2),
    CR_MEMBER("user3", 2, PARAM_DEPRECATED, "User field 3", "x", user3),
    {"move", 4, PARAM_DEPRECATED | PARAM_UNLISTED, "Move by a vector", "p(f dx,f dy,f dz)", 0, p_move, nullptr,
     "Replaced by locationMoveBy"},
    CR_PROC("locationMoveBy", 4, PARAM_UNLISTED, "Move by a vector", "p(f dx,f dy,f dz)", p_move),
    {"moveAbs", 4, PARAM_DEPRECATED | PARAM_UNLISTED, "Move to absolute location", "p(f x,f y,f z)", 0, p_moveLow,
     nullptr, "Replaced by locationSetBboxLow"},
    CR_PROC("locationSetBboxLow", 4, PARAM_UNLISTED, "Move bounding box corner to absolute location", "p(f x,f y,f z)",
            p_moveLow),
    CR_PROC("locationSetBboxCenter", 4, PARAM_UNLISTED, "Move bounding box center to absolute location",
            "p(f x,f y,f z)", p_moveCenter),
    {"moveLocal", 4, PARAM_DEPRECATED | PARAM_UNLISTED, "Move by a vector in local coordinates", "p(f dx,f dy,f dz)", 0,
     p_moveLocal, nullptr, "Replaced by locationMoveLocalBy"},
    CR_PROC("locationMoveLocalBy", 4, PARAM_UNLISTED, "Move by a vector in local coordinates", "p(f dx,f dy,f dz)",
            p_moveLocal),
    CR_PROC("localToWorld", 4, PARAM_UNLISTED, "Return world coordinates", "p oXYZ(f x,f y,f z)", p_localToWorld),
    CR_PROC("worldToLocal", 4, PARAM_UNLISTED, "Return local coordinates", "p oXYZ(f x,f y,f z)", p_worldToLocal),
    CR_GET("orient", 4, PARAM_UNLISTED | PARAM_READONLY, "Orientation", "oOrient", get_orient),
    CR_PROC("rotate", 4, PARAM_UNLISTED, "Rotate", "p(f x,f y,f z)", p_rotate),
    CR_PROC("rotateLocal", 4, PARAM_UNLISTED, "Rotate in local coordinates", "p(f x,f y,f z)", p_rotateLocal),
    CR_GETSET("drive", 0, PARAM_UNLISTED | PARAM_NOTSAVED, "Enforce constant speed", "oXYZ",
              get_drive<&Creature::drive>, set_drive<&Creature::drive>),
    CR_GETSET("driveLocal", 0, PARAM_UNLISTED | PARAM_NOTSAVED, "Enforce local constant speed", "oXYZ",
              get_drive<&Creature::driveLocal>, set_drive<&Creature::driveLocal>),
    {"localDrive", 0, PARAM_DEPRECATED | PARAM_UNLISTED | PARAM_NOTSAVED, "Enforce constant speed", "oXYZ", 0,
     get_drive<&Creature::driveLocal>, set_drive<&Creature::driveLocal>, "Replaced by driveLocal"},
    CR_PROC("getPart", 4, PARAM_UNLISTED, "Get Part (static Model information)", "p oPart(d index)", p_getPart),
    CR_PROC("getJoint", 4, PARAM_UNLISTED, "Get Joint (static Model information)", "p oJoint(d index)", p_getJoint),
    CR_PROC("getNeuroDef", 4, PARAM_UNLISTED, "Get NeuroDef", "p oNeuroDef(d index)", p_getNeuroDef),
    CR_PROC("getMechPart", 4, PARAM_UNLISTED, "Get MechPart (current properties)", "p oMechPart(d index)",
            p_getMechPart),
    CR_PROC("getMechJoint", 4, PARAM_UNLISTED, "Get MechJoint (current properties)", "p oMechJoint(d index)",
            p_getMechJoint),
    CR_PROC("getNeuro", 4, PARAM_UNLISTED, "Get Neuro", "p oNeuro(d index)", p_getNeuro),
    CR_GET("outdated_neuro_classes", 4, PARAM_UNLISTED | PARAM_NOTSAVED | PARAM_READONLY, "Outdated neuro classes", "x",
           get_outdated),
    CR_GETSET("selfmask", 4, PARAM_UNLISTED, "Collision mask (self)", "db 0 2147483647 0", get_selfmask, set_selfmask),
    CR_GETSET("othermask", 4, PARAM_UNLISTED, "Collision mask (other)", "db 0 2147483647 0", get_othermask,
              set_othermask),
    CR_GET("geno", 0, PARAM_UNLISTED | PARAM_NOTSAVED | PARAM_READONLY, "Genotype", "oGeno", get_geno),
    CR_GET("model", 0, PARAM_UNLISTED | PARAM_NOTSAVED | PARAM_READONLY, "Source Model", "oModel", get_model),
    CR_GET("liveModel", 0, PARAM_UNLISTED | PARAM_NOTSAVED | PARAM_READONLY, "Current Model", "oModel", get_liveModel),
    {"uid", 0, PARAM_READONLY, "#", "s", 0, get_uid, nullptr,
     "The identifier is generated when the object is created. It is unique only during a single run of the "
     "program; subsequent runs generate the same sequence."},
    CR_GET("signals", 0, PARAM_UNLISTED | PARAM_NOTSAVED | PARAM_READONLY, "Signal sources", "oCreatureSignals",
           get_signals),
    CR_PROC("boundingBoxCollisions", 0, PARAM_UNLISTED | PARAM_NOTSAVED, "Check bounding box collisions",
            "p d (d mask)", p_boundingBoxCollisions),
    {"checkCollisions", 0, PARAM_UNLISTED | PARAM_NOTSAVED, "Check collisions", "p x (d mask,d accuracy)", 0,
     p_checkCollisions, nullptr,
     "Returns zero if the creature does not collide with other creatures. accuracy: 0 compares bounding boxes, 1 "
     "creature elements."},
    {"transferEnergyTo", 0, PARAM_UNLISTED, "Transfer energy", "p f(oCreature recipient,f requested_amount_of_energy)",
     0, p_transferEnergyTo, nullptr,
     "Transfers at most the requested_amount_of_energy from this creature to the recipient. Returns the amount of "
     "energy actually transferred."},
    {"transferEnergyToPart", 0, PARAM_UNLISTED, "Transfer energy",
     "p f(oMechPart source part,oCreature recipient creature,oMechPart recipient part,f requested_amount_of_energy)", 0,
     p_transferEnergyToPart, nullptr,
     "Transfer energy between specific parts of two creatures. Part arguments are only used for visualization and "
     "can be null"},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// Stops the build when the field count in the head row disagrees with the rows, so adding or
// removing a field means changing that number as well.
static_assert(paramFieldCountMatches(creatureTable));

#undef CR_MEMBER
#undef CR_GET
#undef CR_GETSET
#undef CR_PROC

}  // namespace

// Built on the first call and shared by all callers afterwards. It is bound to no creature: to
// reach the fields of one, build a Param from its table and the object, as setFromSnapshot() does.
// The snapshot table is also derived from it, so changes to the rows carry over there.
Param& Creature::getStaticParam() {
  static Param param(creatureTable);
  return param;
}
