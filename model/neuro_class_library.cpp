// model/neuro_class_library.cpp - NeuroClassLibrary, the ordered list of neuron classes.
#include "model/neuro_class_library.h"

#include "model/builtin_neuro_classes_internal.h"
#include <atomic>

namespace {
// One sequence for all libraries: no two libraries, nor one library before and
// after a change, ever show the same change count.
std::atomic<uint32_t> lastChange{0};
thread_local NeuroClassLibrary* threadLibrary = nullptr;  // null: the process-wide one
}  // namespace

// The closing noteChange gives a new library its own count, so a lookup cached from another
// library is not mistaken for one made here.
NeuroClassLibrary::NeuroClassLibrary() {
  addBuiltinNeuroClasses(*this);
  noteChange();
}

NeuroClassLibrary::~NeuroClassLibrary() { clear(); }

NeuroClassLibrary& NeuroClassLibrary::current() {
  if (threadLibrary) return *threadLibrary;
  static NeuroClassLibrary library;
  return library;
}

NeuroClassLibrary* NeuroClassLibrary::setThreadLibrary(NeuroClassLibrary* library) {
  NeuroClassLibrary* previous = threadLibrary;
  threadLibrary = library;
  return previous;
}

NeuroClassLibrary* NeuroClassLibrary::getThreadLibrary() { return threadLibrary; }

// Relaxed order is enough: the counter only has to hand out distinct numbers and publishes no
// other data.
void NeuroClassLibrary::noteChange() { changeCount = lastChange.fetch_add(1, std::memory_order_relaxed) + 1; }

int NeuroClassLibrary::findClassIndex(const SString& name, bool activeOnly) const {
  for (int i = 0; i < size(); i++) {
    NeuroClass* c = getClass(i);
    if (!c) break;
    if (activeOnly && !c->isActive()) continue;
    if (c->getName() == name) return i;
  }
  return -1;
}

NeuroClass* NeuroClassLibrary::findClass(const SString& name, bool activeOnly) const {
  return getClass(findClassIndex(name, activeOnly));
}

SString NeuroClassLibrary::getClassName(int index) const {
  NeuroClass* c = getClass(index);
  return c ? c->getName() : SString();
}

// An inactive class of the same name does not count as existing, so both can then be in the list.
// Replacing does not keep the index: the new class goes to the end and those after the old one
// move down by one. The count is raised before the list changes, so callbacks fired by the change
// already see the new value.
NeuroClass* NeuroClassLibrary::addClass(NeuroClass* neuroClass, bool replace) {
  int existing = findClassIndex(neuroClass->getName(), true);
  if (existing < 0) {
    noteChange();
    add(neuroClass);
    return nullptr;
  }
  NeuroClass* old = getClass(existing);
  if (!replace) return old;
  noteChange();
  remove(existing);
  add(neuroClass);
  return old;
}

NeuroClass* NeuroClassLibrary::removeClass(int index) {
  NeuroClass* c = getClass(index);
  if (c) {
    noteChange();
    remove(index);
  }
  return c;
}

// Each class goes through removeClass, so listeners hear of it before it is retired; held classes
// live on until their last release.
void NeuroClassLibrary::clear() {
  while (size() > 0) NeuroClass::retire(removeClass(size() - 1));
  AdvList::clear();
}

void NeuroClassLibrary::resetActiveFlags() {
  for (int i = 0; i < size(); i++) {
    getClass(i)->setActive(true);
    getClass(i)->setGenActive(false);
  }
}

// Only sets flags and clears none, so call resetActiveFlags first to start from a fresh list. A
// null list does nothing.
void NeuroClassLibrary::setGenActive(const char* const* names) {
  for (; names && *names; names++)
    if (NeuroClass* c = findClass(SString(*names), true)) c->setGenActive(true);
}
