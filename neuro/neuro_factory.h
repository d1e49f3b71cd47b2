// neuro/neuro_factory.h - NeuroFactory, the prototype implementation of each neuron class.
//
// A network asks the factory for one implementation per Neuro; the factory
// clones the prototype registered for the Neuro's class. A class's
// implementation count is 1 while it has a prototype here and 0 otherwise.
// Prototypes are owned by the factory and never bound to a network.
// Used by one thread at a time, the one its simulator runs in.
#pragma once

#include "foundation/text/sstring.h"
#include <map>

class NeuroClass;
class NeuroClassLibrary;
class NeuroImpl;

class NeuroFactory {
 public:
  // Works with the classes of library (the thread's current one by default).
  explicit NeuroFactory(NeuroClassLibrary* library = nullptr);
  NeuroFactory(const NeuroFactory&) = delete;
  NeuroFactory& operator=(const NeuroFactory&) = delete;
  // Deletes the prototypes; the classes are left alone (they may be gone already).
  ~NeuroFactory();

  // The prototype, or null (also for a null class).
  NeuroImpl* getImplementation(NeuroClass* neuroClass) const;
  // A prototype replaces or adds the class's entry, null erases it. The
  // previous prototype is deleted when deleteOld is set and returned
  // otherwise. A null class does nothing.
  NeuroImpl* setImplementation(NeuroClass* neuroClass, NeuroImpl* prototype, bool deleteOld = true);
  // The same for the active class of that name. Without one, nothing is
  // registered and prototype itself is handed back to the caller.
  NeuroImpl* setImplementation(const SString& className, NeuroImpl* prototype, bool deleteOld = true);

  // A new implementation for a neuron of that class in a Model of that shape
  // type, with its class set and otherwise unbound. A class without prototype
  // here (one of another library) stands for the library's active class of its
  // name. Null for a null or inactive class, a class without prototype or one
  // that does not support the shape type (logged).
  NeuroImpl* createNeuroImpl(NeuroClass* neuroClass, int shapeType) const;

  // One prototype of every built-in implementation, under the built-in class
  // names; prototypes whose class is missing or inactive are discarded.
  void registerStandardImplementations();
  // Erases (and deletes) the prototype of every class of the library.
  void removeImplementations();
  // Removes from the library, and retires, every class without implementation.
  void removeUninmplemented();

  NeuroClassLibrary& getLibrary() const { return *library; }

 private:
  NeuroClassLibrary* library;
  std::map<NeuroClass*, NeuroImpl*> prototypes;  // owned values
};
