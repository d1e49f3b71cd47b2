// foundation/containers/cached_factory.h - CachedFactory, objects made on the first request for their name and kept by name.
//
// A derived class says how an object is made (create) and let go (release).
// get(name) gives the stored object, or creates and stores it. A null result
// (a failure) is stored only when failures are cached: the next get of that
// name then gives null at once, without a new attempt, until the cache is
// emptied. The cache holds whatever reference create hands over and gives it
// back through release. release is virtual, so a derived class empties the
// cache in its own destructor.
#pragma once

#include "foundation/containers/hash_table.h"
#include "foundation/text/sstring.h"
#include <cassert>

template <class T>
class CachedFactory {
 public:
  explicit CachedFactory(bool cacheFailures) : cacheFailures(cacheFailures) {}
  CachedFactory(const CachedFactory&) = delete;
  CachedFactory& operator=(const CachedFactory&) = delete;
  virtual ~CachedFactory() { assert(objects.getCount() == 0 && "the derived destructor empties the cache"); }

  T* get(const SString& name) {
    int found = 0;
    void* stored = objects.get(name, &found);
    if (found) return static_cast<T*>(stored);
    T* made = create(name);
    if (made || cacheFailures) objects.put(name, made);
    return made;
  }

  // Releases every stored object.
  void clear() {
    for (HashEnumerator e(objects); e.isValid(); e.next())
      if (e.getValue()) release(static_cast<T*>(e.getValue()));
    objects.init();
  }

  int size() const { return objects.getCount(); }

 protected:
  // Null when the object cannot be made.
  virtual T* create(const SString& name) = 0;
  virtual void release(T* object) = 0;

 private:
  HashTable objects;  // 11 buckets, load factor 0.75 at start
  bool cacheFailures;
};
