// desktop/base/counted_ref.h - CountedRef, one counted reference to a RefCount object (or none).
#pragma once

#include <utility>

// Copies hold one more reference; the last holder to go deletes the object.
template <class T>
class CountedRef {
 public:
  CountedRef() = default;
  CountedRef(const CountedRef& other) : object(other.object) {
    if (object) object->incref();
  }
  CountedRef& operator=(const CountedRef& other) {
    CountedRef copy(other);
    std::swap(object, copy.object);
    return *this;
  }
  ~CountedRef() {
    if (object) object->decref();
  }

  // Takes over the reference the caller holds on o (null: none).
  static CountedRef adopt(T* o) {
    CountedRef ref;
    ref.object = o;
    return ref;
  }
  // Adds a reference of its own to o.
  static CountedRef share(T* o) {
    if (o) o->incref();
    return adopt(o);
  }

  T* get() const { return object; }
  T* operator->() const { return object; }
  explicit operator bool() const { return object != nullptr; }

 private:
  T* object = nullptr;
};
