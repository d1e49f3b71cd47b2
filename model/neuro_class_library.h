// model/neuro_class_library.h - NeuroClassLibrary, the ordered list of neuron classes.
//
// Owns its classes; a class's position is its class index. Changes fire the
// AdvList callbacks (added, before remove, changed, removed). A library has no
// lock: each simulator owns one and makes it current for the thread it runs in
// (setThreadLibrary), so simulators of different threads, or with different
// neuron lists, never see each other's classes. A thread without one uses the
// process-wide library, which only the main thread may change.
#pragma once

#include "foundation/containers/adv_list.h"
#include "foundation/text/sstring.h"
#include "model/neuro_class.h"

class NeuroClassLibrary : public AdvList {
 public:
  // Holds the 25 built-in classes.
  NeuroClassLibrary();
  // Retires every class still held.
  ~NeuroClassLibrary() override;

  // The calling thread's library: the one set by setThreadLibrary, else the
  // process-wide one (made on first use).
  static NeuroClassLibrary& current();
  // Makes library (null: the process-wide one) the calling thread's; returns
  // the previous one. The owner puts the previous one back.
  static NeuroClassLibrary* setThreadLibrary(NeuroClassLibrary* library);
  // The one set for the calling thread, null for the process-wide one.
  static NeuroClassLibrary* getThreadLibrary();

  // Index of the first class of that name (skipping inactive ones when asked), -1 when none.
  int findClassIndex(const SString& name, bool activeOnly) const;
  NeuroClass* findClass(const SString& name, bool activeOnly) const;
  int getClassCount() const { return size(); }
  NeuroClass* getClass(int index) const { return static_cast<NeuroClass*>(get(index)); }
  // "" when out of range.
  SString getClassName(int index) const;

  // No active class of that name: appends, returns null. With one: when replace
  // is set, removes it (the caller owns it now), appends the new class and
  // returns the old one; otherwise returns the old one and does not take the new.
  NeuroClass* addClass(NeuroClass* neuroClass, bool replace);
  // Takes the class at index out; the caller owns it. Null out of range.
  NeuroClass* removeClass(int index);
  // Changes with every class added or removed, and differs between libraries,
  // so cached lookups know to look again.
  uint32_t getChangeCount() const { return changeCount; }
  // Removes and retires every class, last first.
  void clear();

  // Every class active and not genactive.
  void resetActiveFlags();
  // Marks genactive each active class named in the null-terminated list; unknown names are skipped.
  void setGenActive(const char* const* names);

  // N, G, Gpart, T, S, *, |, @, M and the null end: what mutations may add by default.
  static const char* const defaultGenActive[];

 private:
  void noteChange();

  uint32_t changeCount = 0;
};
