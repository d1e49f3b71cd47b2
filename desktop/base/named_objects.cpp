// desktop/base/named_objects.cpp - the registry's lookups and releases.
#include "desktop/base/named_objects.h"

RefCount* NamedObjects::get(const std::string& name) {
  auto found = objects.find(name);
  if (found != objects.end()) return found->second;
  RefCount* made = create(name);
  if (made) objects[name] = made;
  return made;
}

RefCount* NamedObjects::set(const std::string& name, RefCount* object) {
  object->incref();
  RefCount*& slot = objects[name];
  RefCount* previous = slot;
  slot = object;
  if (previous) previous->decref();
  return object;
}

void NamedObjects::remove(const std::string& name) {
  auto found = objects.find(name);
  if (found == objects.end()) return;
  RefCount* object = found->second;
  objects.erase(found);
  object->decref();
}

void NamedObjects::purgeUnused() {
  // Destroying one object may release others the registry holds, so every
  // removal starts the walk again.
  bool removed = true;
  while (removed) {
    removed = false;
    for (auto entry = objects.begin(); entry != objects.end(); ++entry)
      if (entry->second->getRefCount() == 1) {
        RefCount* object = entry->second;
        objects.erase(entry);
        object->decref();
        removed = true;
        break;
      }
  }
}

void NamedObjects::clear() {
  std::map<std::string, RefCount*> released;
  released.swap(objects);
  for (auto& entry : released) entry.second->decref();
}
