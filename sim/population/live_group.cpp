// sim/population/live_group.cpp - LiveGroup: handler binding and calls, members, uid search, sensing and line search.
#include "sim/population/live_group.h"

#include "foundation/math/orient.h"
#include "script/classes/dictionary_object.h"
#include "script/classes/vector_object.h"
#include "sim/population/creature.h"
#include "sim/population/live_library.h"
#include "sim/physics/mech_object.h"
#include "sim/simulator/simulator.h"
#include "sim/world/world.h"
#include <cctype>
#include <cstdlib>

namespace {

// Indexed by Event; bindFirst appends the text to the function name.
const char* const eventNames[LiveGroup::EVENT_COUNT] = {  // ORDER EVENTS
    "Collision", "Step", "Born", "Kill", "Died", "Update", "CrCollision"};

}  // namespace

LiveGroup::LiveGroup() : TheGroup(getStaticParam().getParamTable(), "Experiment: Populations: ") {
  // Every slot holds a launch code from the start, so bindHandler can dereference it unchecked;
  // the null parent marks it unbound.
  for (auto& handler : handlers) handler = std::make_unique<VMLaunchCode>(nullptr, SString());
}

LiveGroup::~LiveGroup() = default;

LiveLibrary* LiveGroup::getLibrary() const { return static_cast<LiveLibrary*>(library); }

bool LiveGroup::setName(const SString& newName) {
  if (!TheGroup::setName(newName)) return false;
  // Function names contain the group's name, so clearing the parent makes the next bindHandler
  // call build them again.
  for (auto& handler : handlers) handler->setParent(nullptr);
  return true;
}

SString LiveGroup::handlerPrefix() const {
  SString prefix;
  // "Ant #2" becomes "Ant2", so its step handler is onAnt2Step. The cast matters because isalnum
  // is undefined for negative char values.
  for (const char* c = name.c_str(); *c; c++)
    if (isascii(static_cast<unsigned char>(*c)) && isalnum(static_cast<unsigned char>(*c))) prefix += *c;
  return prefix.len() ? prefix : SString("Group");
}

bool LiveGroup::bindFirst(Event event) {
  VMLaunchCode& code = *handlers[event];
  LiveLibrary* lib = getLibrary();
  // The code stays unbound here, so a later call tries again once the group has a library and
  // simulator.
  if (!lib || !lib->getSimulator()) return false;
  code.setParent(&lib->getSimulator()->getExpdefCode());
  SString function = "on";
  function += handlerPrefix();
  function += eventNames[event];
  code.setSource(function);
  handlerNames[event] = function;
  code.name = handlerNames[event].c_str();
  return true;
}

// Does not bind: bindHandler must have succeeded for this event, and the group must be in a
// library.
void LiveGroup::callHandler(Creature* creature, Event event) {
  getLibrary()->getSimulator()->callWithArgument(handlers[event].get(), ExtValue(Creature::wrapCreature(creature)));
}

// The handler gets no arguments; the two parts are left in the library, and the flag is set only
// while the handler runs. fireCrCollision works the same way with creatures.
void LiveGroup::fireCollision(MechPart* first, MechPart* second) {
  LiveLibrary* lib = getLibrary();
  lib->collisionParts[0] = first;
  lib->collisionParts[1] = second;
  lib->inCollisionHandler = 1;
  lib->getSimulator()->getVM().invoke(handlers[EVENT_COLLISION].get());
  lib->inCollisionHandler = 0;
}

void LiveGroup::fireCrCollision(Creature* first, Creature* second) {
  LiveLibrary* lib = getLibrary();
  lib->collisionCreatures[0] = first;
  lib->collisionCreatures[1] = second;
  lib->inCrCollisionHandler = 1;
  lib->getSimulator()->getVM().invoke(handlers[EVENT_CRCOLLISION].get());
  lib->inCrCollisionHandler = 0;
}

Creature* LiveGroup::creatureAt(int i) { return static_cast<Creature*>(memberAt(i)); }

int LiveGroup::indexOfCreature(Creature* creature) { return indexOfMember(creature); }

int LiveGroup::attachCreature(Creature* creature) {
  creature->setPopulation(this);
  // Zero means not numbered yet. A creature that brings its own number keeps it and reports it to
  // the shared counter.
  if (creature->num == 0)
    creature->num = Creature::takeNextNum();
  else
    Creature::raiseLastNum(creature->num);
  creature->perf_measuring = initial_perf_measuring;
  creature->nn_active = initial_nn_active;
  return appendMember(creature);
}

void LiveGroup::deleteCreature(int i) {
  Creature* creature = creatureAt(i);
  if (!creature) return;
  LiveLibrary* lib = getLibrary();
  lib->getSimulator()->getWorld().removeCreature(creature);
  removeMember(i);
  // The comparison is made before releaseCreature, because the creature may no longer exist after
  // it.
  bool wasSelected = lib->getSelectedCreature() == creature;
  lib->releaseCreature(creature);
  if (wasSelected) lib->selectCreatureAt(lib->getSelectedGroup(), -1);
}

void LiveGroup::deleteAllCreatures() {
  // Going last first means no member has to move up, and the cached indices of the others stay
  // valid.
  for (int i = getMemberCount() - 1; i >= 0; i--) deleteCreature(i);
}

int LiveGroup::indexOfUID(const SString& uid) {
  const char* text = uid.c_str();
  // Uids have the form "c12"; the number after the letter is compared with each member in turn.
  if (text[0] != 'c') return -1;
  unsigned long long number = strtoull(text + 1, nullptr, 10);
  for (int i = 0; i < getMemberCount(); i++)
    if (creatureAt(i)->getUidNumber() == number) return i;
  return -1;
}

ExtValue LiveGroup::senseCreaturesProperty(const Pt3D& point, const ExtValue& property, Creature* exclude) {
  Param& members = getLibrary()->getMemberView();
  int field = -1;
  SString key;
  bool keyed = false;
  // The property is a position, an id, or an id with a key in brackets.
  if (property.getType() == TypeInt) {
    field = property.getInt();
    if (field < 0 || field >= members.getPropCount()) field = -1;
  } else {
    SString text = property.getString();
    const char* open = strchr(text.c_str(), '[');
    const char* close = open ? strchr(open, ']') : nullptr;
    // "data[food]" gives the id "data" (4 characters) and the key "food".
    if (open && close) {
      field = members.findIdN(text.c_str(), static_cast<int>(open - text.c_str()));
      key = SString(open + 1, static_cast<int>(close - open - 1));
      keyed = true;
    } else {
      field = members.findId(text.c_str());
    }
  }
  // An unknown property gives an empty value, which a script can tell from a sum of 0.
  if (field < 0) return ExtValue();
  double sum = 0;
  for (int i = 0; i < getMemberCount(); i++) {
    Creature* c = creatureAt(i);
    if (c == exclude || !c->getBody()) continue;
    // This is the library's shared view, and it stays on the last creature visited.
    members.select(c);
    ExtValue value = members.get(field);
    double v;
    if (keyed) {
      ExtValue element;
      char* end = nullptr;
      long index = strtol(key.c_str(), &end, 10);
      // The whole key must be a number to index a vector: "3" does, while "3a" is looked up in a
      // dictionary.
      bool numeric = key.len() > 0 && end && *end == 0;
      ExtObject object = value.getObject();
      if (numeric) {
        VectorObject* vector = VectorObject::fromObject(object, false);
        const ExtValue* slot = vector ? vector->element(static_cast<int>(index)) : nullptr;
        if (!slot || index < 0) continue;
        element = *slot;
      } else {
        DictionaryObject* dictionary = DictionaryObject::fromObject(object, false);
        if (!dictionary || !dictionary->hasKey(key)) continue;
        element = dictionary->get(key);
      }
      v = element.getDouble();
    } else {
      v = value.getDouble();
    }
    // Written as a negation so that NaN is dropped along with zero and negative values.
    if (!(v > 0)) continue;
    MechObject* body = c->getBody();
    body->updateBoundingBox();
    double d = (point - (body->boxLow + body->boxHigh) * 0.5).length();
    // A value of 50 at distance 5 adds 50 / 25 = 2, or 0.02 after the final division. Below
    // distance 1 the value counts undivided, so it cannot grow without limit.
    if (d >= 1) v /= d * d;
    sum += v;
  }
  return ExtValue(sum / 100);
}

Creature* LiveGroup::findCreatureOnLine(const Pt3D& start, const Pt3D& direction, double& best) {
  Orient line;
  // In this frame x runs along the line, so local.x is the distance from start and y and z give
  // the offset from the line.
  line.lookAtDir(direction, Pt3D(0, 0, 1));
  Creature* found = nullptr;
  for (int i = 0; i < getMemberCount(); i++) {
    Creature* c = creatureAt(i);
    MechObject* body = c->getBody();
    if (!body) continue;
    double nearest = 1e99;
    bool hit = false;
    for (int k = 0; k < body->getPartCount(); k++) {
      Pt3D local = line.revTransform(body->getPart(k)->pos - start);
      double t = local.x;
      // A part counts when its centre lies less than 1 from the line, not behind start and not
      // beyond best.
      if (t >= 0 && t <= best && local.y * local.y + local.z * local.z < 1 && t < nearest) {
        nearest = t;
        hit = true;
      }
    }
    // best is both input and output: passing it on from one population to the next keeps the
    // nearest hit overall. On a tie the earlier creature stays.
    if (hit && nearest < best) {
      best = nearest;
      found = c;
    }
  }
  return found;
}

LiveGroup* LiveGroup::fromObject(const ExtValue& value, bool warn) {
  return static_cast<LiveGroup*>(ScriptHandle::targetOf(value, "Population", warn));
}
