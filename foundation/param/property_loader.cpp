// foundation/param/property_loader.cpp - reading property definitions into MutableParams.
#include "foundation/param/property_loader.h"

#include "foundation/log/log.h"
#include "foundation/param/mutable_param.h"
#include "foundation/param/param.h"
#include <cstddef>

namespace {

// Reads property definitions out of a multi-object text and adds them to the registered targets.
// The base reader stops before an object it does not know, go() looks up the target by that
// object's name, and define() loads the object into a temporary PropertyDefinition through
// definitionTable before adding the property.
struct PropertyDefinition {
  SString id;
  SString name;
  SString type;
  int32_t flags = 0;
  SString help;
  SString group;
};

// Each row places its value at a member's offset, so its letter must fit the member: "s" for an
// SString, "d" for an int32_t.
constexpr ParamEntry definitionTable[] = {
    {"Property", 1, 6, "prop", "Property definition", 0, nullptr, nullptr, nullptr},
    {"id", 0, 0, "id", "s", offsetof(PropertyDefinition, id), nullptr, nullptr, nullptr},
    {"name", 0, 0, "name", "s", offsetof(PropertyDefinition, name), nullptr, nullptr, nullptr},
    {"type", 0, 0, "type", "s", offsetof(PropertyDefinition, type), nullptr, nullptr, nullptr},
    {"flags", 0, 0, "flags", "d", offsetof(PropertyDefinition, flags), nullptr, nullptr, nullptr},
    {"help", 0, 0, "help", "s", offsetof(PropertyDefinition, help), nullptr, nullptr, nullptr},
    {"group", 0, 0, "group", "s", offsetof(PropertyDefinition, group), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(definitionTable));

const char* textOrNull(const SString& text) { return text.len() > 0 ? text.c_str() : nullptr; }

}  // namespace

void PropertyLoader::addTarget(const char* objectName, MutableParam& target) {
  targets.push(Target{objectName, &target});
  // Without this flag the base go() would not hand unknown objects back, and go() here could not
  // define them.
  addBreakFlags(BeforeUnknown);
}

MutableParam* PropertyLoader::findTarget(const SString& objectName) {
  for (const Target& target : targets) {
    if (!target.objectName) break;
    if (objectName == target.objectName) return target.param;
  }
  return nullptr;
}

int PropertyLoader::go() {
  for (;;) {
    int result = MultiParamLoader::go();
    if (result != BeforeUnknown) return result;
    MutableParam* target = findTarget(getObjectName());
    // An unknown object that belongs to no target is left to the caller, with the same result the
    // base gave.
    if (!target) return result;
    define(*target);
  }
}

void PropertyLoader::define(MutableParam& target) {
  PropertyDefinition definition;
  Param param(definitionTable, &definition);
  // The definition and its Param are locals of this call, hence the uncounted reference.
  loadObjectInto(ExtObject::uncounted(&definition, &param), true);

  int group = 0;
  if (definition.group.len() > 0) {
    group = target.findGroup(definition.group.c_str(), true);
    if (group < 0) group = target.addGroup(definition.group.c_str());
  }
  // The id is sanitized before the lookup, so duplicates are judged by the id that would be
  // stored, not by its spelling in the text.
  SString id = SString::sanitizeWithWarning(definition.id, "PropertyLoader", "go", "Invalid property name");
  if (id.len() > 0 && target.findId(id.c_str()) >= 0) {
    logPrintf("PropertyLoader", "go", LOG_ERROR, "Ignoring duplicate property '%s'%s", id.c_str(),
              fileSuffix().c_str());
    return;
  }
  // An empty id could never be found again, so it counts as invalid.
  if (id.len() == 0 ||
      target.addProperty(nullptr, id.c_str(), definition.type.c_str(), textOrNull(definition.name),
                         textOrNull(definition.help), definition.flags, group) < 0)
    logPrintf("PropertyLoader", "go", LOG_ERROR, "Ignoring invalid property definition '%s'%s", id.c_str(),
              fileSuffix().c_str());
}
