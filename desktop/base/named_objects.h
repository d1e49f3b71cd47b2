// desktop/base/named_objects.h - NamedObjects, counted objects kept under names and made on demand.
//
// The registry holds one reference to every object it stores; get hands the
// object out without a reference of the caller's. A subclass makes missing
// objects in create (the GL layer's named shader programs); a failed create
// stores nothing, so the next get asks again. Main thread only.
#pragma once

#include "foundation/value/ref_counted.h"
#include <map>
#include <string>

class NamedObjects {
 public:
  NamedObjects() = default;
  NamedObjects(const NamedObjects&) = delete;
  NamedObjects& operator=(const NamedObjects&) = delete;
  virtual ~NamedObjects() { clear(); }

  // A new object (its one reference passes to the registry), or null; the base makes none.
  virtual RefCount* create(const std::string& name) {
    (void)name;
    return nullptr;
  }

  RefCount* get(const std::string& name);
  // Stores object under name (one more reference) and releases the one stored there before.
  RefCount* set(const std::string& name, RefCount* object);
  void remove(const std::string& name);
  // Destroys the objects that only the registry holds, until none is left.
  void purgeUnused();
  void clear();
  int size() const { return int(objects.size()); }

 private:
  std::map<std::string, RefCount*> objects;  // byte-wise order of names
};
