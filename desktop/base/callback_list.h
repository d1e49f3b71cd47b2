// desktop/base/callback_list.h - tasks::CallbackList, counted callbacks told in order about one event.
//
// notify may run callbacks that add or remove entries of the same list, the
// running one included: the position of the running entry (iterating) is
// corrected by every removal, so the pass neither skips nor repeats an entry,
// and entries added during the pass are called in it. A notification asked
// for while one runs on the list is skipped. The list is not locked: a queue
// changes its lists under its own mutex.
#pragma once

#include "desktop/base/callback_add_remove.h"
#include <vector>

namespace tasks {

template <class C>
class CallbackList : public CallbackAddRemove<C> {
 public:
  CallbackList() = default;
  CallbackList(const CallbackList&) = delete;
  CallbackList& operator=(const CallbackList&) = delete;
  ~CallbackList() override { clear(); }

  C* add(C* c) override {
    c->incref();
    entries.push_back(c);
    return c;
  }

  // The entry that is key itself, else the first entry that equals key.
  bool remove(C* key) override {
    int at = indexOf(key);
    if (at < 0) return false;
    C* entry = entries[at];
    entries.erase(entries.begin() + at);
    if (iterating >= at) iterating--;
    entry->decref();
    return true;
  }

  template <class... Arguments>
  void notify(Arguments&&... arguments) {
    if (iterating >= -1) return;
    for (iterating = 0; iterating < int(entries.size()); iterating++) {
      // Held for the call: a callback that removes itself must not be freed under its own feet.
      C* entry = entries[iterating];
      entry->incref();
      entry->call(arguments...);
      entry->decref();
    }
    iterating = kIdle;
  }

  int size() const { return int(entries.size()); }
  C* get(int index) const { return entries[index]; }

  void clear() {
    std::vector<C*> released;
    released.swap(entries);
    for (C* entry : released) entry->decref();
  }

 private:
  static constexpr int kIdle = -2;

  int indexOf(C* key) const {
    for (int i = 0; i < int(entries.size()); i++)
      if (entries[i] == key) return i;
    for (int i = 0; i < int(entries.size()); i++)
      if (entries[i]->equals(key)) return i;
    return -1;
  }

  std::vector<C*> entries;  // one reference each
  int iterating = kIdle;    // the position being called while notify runs
};

}  // namespace tasks
