// model/neuro_class.h - NeuroClass, the descriptor of one kind of neuron.
//
// The short name and the long name come from the property table's header:
// its class name and its first group name. Icons are integer vectors: N (the
// count of numbers after it), the polyline count, then per polyline its segment
// count NL and NL+1 points, all within a 100x100 square (inputs at x=25, the
// output at 75,50).
//
// Lifetime: a library owns its classes, but running neuron implementations and
// script views of a class hold it (acquire/release). A class taken out of its
// library is retired: deleted at once when nothing holds it, else by the last
// release, so neither a running neuron meets a deleted class nor a replaced
// class leaks.
#pragma once

#include "foundation/param/param_entry.h"
#include "foundation/value/script_handle.h"
#include "foundation/text/sstring.h"
#include <cstdint>

class NeuroClass {
 public:
  // "Invalid", with an empty table named "Empty".
  NeuroClass();
  // An owned icon is freed with delete[]. The table is not owned (see setOwnsProperties).
  NeuroClass(ParamEntry* properties, const SString& description, int preferredInputs, int preferredOutput,
             int preferredLocation, int32_t* icon, bool ownsIcon, int visualHints, int supportedShapeTypes,
             int supportedJointShapes);
  ~NeuroClass();
  NeuroClass(const NeuroClass&) = delete;
  NeuroClass& operator=(const NeuroClass&) = delete;

  const SString& getName() const { return name; }
  const SString& getLongName() const { return longName; }
  const SString& getDescription() const { return description; }
  ParamEntry* getProperties() const { return properties; }
  bool getOwnsProperties() const { return ownsProperties; }
  // An owned table is released with ParamObject::freeTable (tables built at run time).
  void setOwnsProperties(bool owned) { ownsProperties = owned; }
  int getPreferredInputs() const { return preferredInputs; }  // -1: any number
  int getPreferredOutput() const { return preferredOutput; }  // 1 provides an output value
  int getPreferredLocation() const { return preferredLocation; }  // 0 none, 1 Part, 2 Joint
  int getSupportedShapeTypes() const { return supportedShapeTypes; }  // bit 1 << Model shape type
  int getSupportedJointShapes() const { return supportedJointShapes; }  // bit 1 << Joint shape
  const int32_t* getIcon() const { return icon; }
  bool getOwnsIcon() const { return ownsIcon; }
  // Replaces the icon (freeing an owned old one); an owned icon is freed with delete[].
  void setIcon(int32_t* newIcon, bool owned);
  int getVisualHints() const { return visualHints; }

  int getImplementationCount() const { return implementationCount; }
  void setImplementationCount(int count) { implementationCount = count; }
  bool isActive() const { return active; }  // usable in simulation
  void setActive(bool a) { active = a; }
  bool isGenActive() const { return genactive; }  // may be added by genetic operators
  void setGenActive(bool a) { genactive = a; }

  // Description, characteristics (inputs, output, location) and the properties.
  SString getSummary() const;

  void acquire() { holders++; }
  // Drops one hold; a retired class goes with its last one.
  void release();
  // For a class its library gave up: deleted now, or by the last release.
  static void retire(NeuroClass* neuroClass);
  int getHolderCount() const { return holders; }

  // The one script handle of this class; it expires when the class is deleted.
  ScriptAnchor scriptAnchor;

 private:
  friend class NeuroClassLibObject;  // its NeuroClass table addresses the fields


  bool ownsIcon;
  SString name;
  SString longName;
  SString description;
  ParamEntry* properties;
  bool ownsProperties = false;
  int32_t preferredInputs;
  int32_t preferredOutput;
  int32_t preferredLocation;
  int32_t supportedShapeTypes;
  int32_t supportedJointShapes;
  int32_t* icon;
  int32_t visualHints;
  int32_t implementationCount = 0;
  bool active = true;
  bool genactive = false;
  int32_t holders = 0;
  bool retired = false;
};
