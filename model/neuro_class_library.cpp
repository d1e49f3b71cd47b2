// model/neuro_class_library.cpp - NeuroClassLibrary, the ordered list of neuron classes.
#include "model/neuro_class_library.h"

#include "model/builtin_neuro_classes_internal.h"

NeuroClassLibrary::NeuroClassLibrary() { addBuiltinNeuroClasses(*this); }

NeuroClassLibrary::~NeuroClassLibrary() { clear(); }

NeuroClassLibrary& NeuroClassLibrary::global() {
  static NeuroClassLibrary library;
  return library;
}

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

NeuroClass* NeuroClassLibrary::addClass(NeuroClass* neuroClass, bool replace) {
  int existing = findClassIndex(neuroClass->getName(), true);
  if (existing < 0) {
    changeCount++;
    add(neuroClass);
    return nullptr;
  }
  NeuroClass* old = getClass(existing);
  if (!replace) return old;
  changeCount++;
  remove(existing);
  add(neuroClass);
  return old;
}

NeuroClass* NeuroClassLibrary::removeClass(int index) {
  NeuroClass* c = getClass(index);
  if (c) {
    changeCount++;
    remove(index);
  }
  return c;
}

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

void NeuroClassLibrary::setGenActive(const char* const* names) {
  for (; names && *names; names++)
    if (NeuroClass* c = findClass(SString(*names), true)) c->setGenActive(true);
}
