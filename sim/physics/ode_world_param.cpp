// sim/physics/ode_world_param.cpp - the script class ODE: the property table over an ODEWorld's settings.
#include "sim/physics/ode_world_internal.h"

#include "foundation/param/member_offset.h"
#include "foundation/param/param_entry.h"
#include "foundation/value/ext_value.h"

namespace {

// Scripts read and write an ODEWorld's settings through this table, which ties a property name to
// a byte offset in the object, a setter or a procedure. The functions get the object as an untyped
// pointer and cast it back here. That cast adjusts nothing, so the pointer bound to the table must
// be an ODEWorld pointer, not one to its PhysicsEngine base. The two drags go through setters,
// while the other settings are plain fields.
ODEWorld* ode(void* object) { return static_cast<ODEWorld*>(object); }

// The drags need setters because ODE keeps damping per body: a plain write to the field would
// leave the bodies that already exist with their old value. The result is 0 for an unchanged
// value, else PSET_CHANGED.
int set_odeairdrag(void* object, const ExtValue* value) { return ode(object)->setAirDrag(value->getDouble()); }
int set_oderotdrag(void* object, const ExtValue* value) { return ode(object)->setRotDrag(value->getDouble()); }

// rayIntersection(x, y, z, dx, dy, dz, range); the arguments come last first.
void p_rayIntersection(void* object, ExtValue* a, ExtValue* result) {
  // For rayIntersection(0, 0, 5, 0, 0, -1, 10), a[4] is the start's z of 5, a[1] the direction's z
  // of -1 and a[0] the range of 10.
  Pt3D point(a[6].getDouble(), a[5].getDouble(), a[4].getDouble());
  Pt3D direction(a[3].getDouble(), a[2].getDouble(), a[1].getDouble());
  // With no body to ignore, a ray that starts inside a creature can hit that creature's own
  // geometry.
  result->setDouble(ode(object)->castRay(point, direction, nullptr, a[0].getDouble()));
}

// The id serves as both script name and member, so renaming a field also renames its script
// property. No setter runs, so the type must fit the member: d for int32_t, f for double.
#define ODE_FIELD(id, group, name, type, help) \
  {#id, group, 0, name, type, MEMBER_OFFSET(ODEWorld, id), nullptr, nullptr, help}

// The number after the id is the group, 0 to 2 in the order of the three headings. A third number
// in a type string repeats the field's initial value in the class, as 0.05 does for odestep, so
// change both together.
constexpr ParamEntry odeTable[] = {
    {"World: ODE Parameters", 3, 26, "ODE", "ODE Parameters", 0, nullptr, nullptr, nullptr},
    {"World: ODE Parameters: Creatures Collisions", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"World: ODE Parameters: Ground Collisions", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    ODE_FIELD(odeshape, 0, "Stick shape for ball-and-stick models", "d 0 1 ~Cylinder~Box", nullptr),
    ODE_FIELD(odestep, 0, "Simulation step", "f 0.001 1.0 0.05", nullptr),
    ODE_FIELD(odemusclemin, 0, "Muscle min power", "f 0 100 0", "i.e. \"mmmmm\" in f1"),
    ODE_FIELD(odemusclemax, 0, "Muscle max power", "f 0 100 10", "i.e. \"MMMMM\" if f1"),
    ODE_FIELD(odemusclespeed, 0, "Muscle speed limit", "f 0 10 1",
              "Muscle state cannot change faster than the supplied value"),
    {"odeairdrag", 0, 0, "Drag", "f 0 0.5 0.01", MEMBER_OFFSET(ODEWorld, odeairdrag), nullptr, set_odeairdrag,
     "A drag force (\"air drag\") proportional to the velocity of mass centers of moving parts (ODE's \"linear "
     "damping\")"},
    {"oderotdrag", 0, 0, "Rotation drag", "f 0 0.5 0.01", MEMBER_OFFSET(ODEWorld, oderotdrag), nullptr,
     set_oderotdrag, "Drag momentum acting on rotating bodies (ODE's \"angular damping\")"},
    ODE_FIELD(odewaterdrag, 0, "Water drag", "f 0.001 1.0 0.5", nullptr),
    ODE_FIELD(odewaterbuoy, 0, "Water buoyancy", "f 0 2.0 1.0", nullptr),
    ODE_FIELD(odeseed, 0, "Randomness", "d 0 2 ~Truly random~Deterministic~Fixed",
              "Affects collisions.\n"
              "- 'Truly random' is closest to the standard ODE operation. Use Math.seed to influence randomness in ODE "
              "collisions.\n"
              "- 'Deterministic' automatically calculates random seed in each step based on the current simulation "
              "(world) state, which makes the simulation repeatable but more random than 'Fixed'.\n"
              "- 'Fixed' is completely deterministic and does not depend on Math.seed - the same seed value is set "
              "before each step. This might negatively affect ODE accuracy.\n"),
    ODE_FIELD(odesepsticks, 0, "Separate sticks", "d 0 1 0", "Each stick gets a separate ODE body (like in Kinetrel)"),
    ODE_FIELD(odeworlderp, 0, "ERP", "f 0 1 0.2", "World ERP (error reduction parameter)"),
    ODE_FIELD(odeworldcfm, 0, "CFM", "f 0 1 1e-5", "World CFM (constraint force mixing)"),
    ODE_FIELD(odecolmumin, 1, "Min. friction", "f 0 10 0.1",
              "Mu coefficient for Parts with minimal friction (i.e. \"fffff\" in f1)"),
    ODE_FIELD(odecolmumax, 1, "Max. friction", "f 0 10 5",
              "Mu coefficient for Parts with maximal friction (i.e. \"FFFFF\" in f1)"),
    ODE_FIELD(odecolbounce, 1, "Bounce", "f 0 1 0.1", nullptr),
    ODE_FIELD(odecolbouncevel, 1, "Bounce velocity", "f 0 1 0.01", nullptr),
    ODE_FIELD(odecolsoftcfm, 1, "Soft CFM", "f 0 1 0", nullptr),
    ODE_FIELD(odecolsofterp, 1, "Soft ERP", "f 0 1 0", nullptr),
    ODE_FIELD(odecol2mumin, 2, "Min. friction", "f 0 10 0.1",
              "Mu coefficient for Parts with minimal friction (i.e. \"fffff\" in f1)"),
    ODE_FIELD(odecol2mumax, 2, "Max. friction", "f 0 10 1",
              "Mu coefficient for Parts with maximal friction (i.e. \"FFFFF\" in f1)"),
    ODE_FIELD(odecol2bounce, 2, "Bounce", "f 0 1 0.1", nullptr),
    ODE_FIELD(odecol2bouncevel, 2, "Bounce velocity", "f 0 1 0.01", nullptr),
    ODE_FIELD(odecol2softcfm, 2, "Soft CFM", "f 0 1 0", nullptr),
    ODE_FIELD(odecol2softerp, 2, "Soft ERP", "f 0 1 0", nullptr),
    {"rayIntersection", 0, PARAM_UNLISTED, "ray intersection",
     "p f(f position x,f position y,f position z,f direction x,f direction y,f direction z,f max distance)", 0,
     p_rayIntersection, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// Adding or removing an entry means changing the 26 in the first heading: 13 general settings, 6
// for each kind of collision and rayIntersection.
static_assert(paramFieldCountMatches(odeTable));

#undef ODE_FIELD

}  // namespace

// The table is constant and shared by the worlds; which world a script touches depends on the
// object bound to its Param.
const ParamEntry* ODEWorld::getParamTable() { return odeTable; }
