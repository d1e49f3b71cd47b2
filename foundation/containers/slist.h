// foundation/containers/slist.h - SListTempl and PtrListTempl, growable arrays of plain values.
//
// The list keeps a remembered `position` for its user (an iteration cursor) and
// moves it with insertions and removals, so a loop that removes or inserts the
// element it stands on keeps its place. Capacity grows to s + s/8 + 3 elements;
// `allocate` sets it exactly. Sizes are 32-bit: a list that cannot grow (full,
// or out of memory) logs a critical message and refuses the element.
#pragma once

#include "foundation/log/log.h"
#include <cassert>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

template <class T>
class SListTempl {
  static_assert(std::is_trivially_copyable_v<T>, "SListTempl holds plain values");

 public:
  SListTempl() = default;
  SListTempl(const SListTempl& other) { copyElements(other); }
  SListTempl(SListTempl&& other) noexcept { steal(other); }
  SListTempl& operator=(const SListTempl& other) {
    if (this != &other) {
      allocate(0);
      copyElements(other);
    }
    return *this;
  }
  SListTempl& operator=(SListTempl&& other) noexcept {
    if (this != &other) {
      free(items);
      steal(other);
    }
    return *this;
  }
  ~SListTempl() { free(items); }

  int size() const { return used; }
  int getAllocated() const { return allocated; }
  int getPosition() const { return position; }
  void setPosition(int p) { position = p; }

  T& operator[](int index) {
    assert(index >= 0 && index < used);
    return items[index];
  }
  const T& operator[](int index) const {
    assert(index >= 0 && index < used);
    return items[index];
  }
  T* begin() { return items; }
  T* end() { return items + used; }
  const T* begin() const { return items; }
  const T* end() const { return items + used; }

  // Sets the capacity to exactly n (0 frees the array); elements beyond n are dropped.
  void allocate(int n) {
    if (n < 0) {
      logPrintf("SListTempl", "allocate", LOG_ERROR, "Negative capacity %d", n);
      return;
    }
    if (n == 0) {
      free(items);
      items = nullptr;
      allocated = used = 0;
      return;
    }
    if (setCapacity(n, "allocate") && used > n) used = n;
  }

  // Returns the index of the new element, -1 when the list cannot grow.
  int push(const T& x) {
    if (!makeRoomForOneMore("push")) return -1;
    items[used] = x;
    return used++;
  }
  int append(const T& x) { return push(x); }

  // An index above size() is taken as size(). Returns the index used, -1 on failure.
  int insert(int index, const T& x) {
    if (index < 0) {
      logPrintf("SListTempl", "insert", LOG_ERROR, "Invalid index %d", index);
      return -1;
    }
    if (index > used) index = used;
    if (!makeRoomForOneMore("insert")) return -1;
    memmove(items + index + 1, items + index, sizeof(T) * (size_t)(used - index));
    items[index] = x;
    used++;
    if (index < position) position++;
    return index;
  }

  // Removes up to n elements from index; an invalid index is ignored.
  void remove(int index, int n = 1) {
    if (index < 0 || index >= used || n <= 0) return;
    if (n > used - index) n = used - index;
    if (position >= index) position -= n;
    memmove(items + index, items + index + n, sizeof(T) * (size_t)(used - index - n));
    used -= n;
  }

  void clear() { used = 0; }

  // Index of the first element equal to x, -1 when absent.
  int find(const T& x) const {
    for (int i = 0; i < used; i++)
      if (items[i] == x) return i;
    return -1;
  }

  // For indexing requested by users (scripts): logs an error under the caller's names.
  bool checkIndex(int index, const char* objectName, const char* methodName) const {
    if (index >= 0 && index < used) return true;
    if (used == 0)
      logPrintf(objectName, methodName, LOG_ERROR, "Invalid index %d (this list is empty)", index);
    else
      logPrintf(objectName, methodName, LOG_ERROR, "Invalid index %d (allowed range is 0..%d)",
                index, used - 1);
    return false;
  }

 private:
  static int grownCapacity(int needed) {
    int64_t capacity = (int64_t)needed + needed / 8 + 3;
    return capacity > INT_MAX ? INT_MAX : (int)capacity;
  }

  bool makeRoomForOneMore(const char* method) {
    if (used < allocated) return true;
    if (used == INT_MAX) {
      logPrintf("SListTempl", method, LOG_CRITICAL, "The list is full (%d elements)", used);
      return false;
    }
    return setCapacity(grownCapacity(used + 1), method);
  }

  bool setCapacity(int n, const char* method) {
    T* grown = nullptr;
    if ((size_t)n <= SIZE_MAX / sizeof(T)) grown = (T*)realloc((void*)items, sizeof(T) * (size_t)n);
    if (!grown) {
      logPrintf("SListTempl", method, LOG_CRITICAL, "Out of memory for %d elements", n);
      return false;
    }
    items = grown;
    allocated = n;
    return true;
  }

  void copyElements(const SListTempl& other) {
    position = other.position;
    if (other.used == 0) return;
    if (!setCapacity(grownCapacity(other.used), "copy")) return;
    memcpy((void*)items, (const void*)other.items, sizeof(T) * (size_t)other.used);
    used = other.used;
  }

  void steal(SListTempl& other) {
    items = other.items;
    allocated = other.allocated;
    used = other.used;
    position = other.position;
    other.items = nullptr;
    other.allocated = other.used = other.position = 0;
  }

  int32_t allocated = 0;  // capacity of items, in elements
  int32_t used = 0;
  int32_t position = 0;   // the user's cursor, moved by insert and remove
  T* items = nullptr;
};

// A list of pointers whose `get` answers null outside the list.
template <class T>
class PtrListTempl : public SListTempl<T> {
  static_assert(std::is_pointer_v<T>, "PtrListTempl holds pointers");

 public:
  T get(int index) const {
    return (index >= 0 && index < this->size()) ? (*this)[index] : nullptr;
  }
};
