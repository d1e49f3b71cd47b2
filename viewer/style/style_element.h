// viewer/style/style_element.h - StyleElement, the Part, Joint or Neuro that a style function builds or updates, and the bindings it prepares.
//
// The script class "Element": its use functions point the bound views (Part,
// Joint, Neuro, MechPart, MechJoint, Model, Creature) at the current element,
// at the elements next to it or at the creature of the visual model being
// built. A use function that does not fit the current element leaves its view
// without a target, so a Joint is never read as a Part.
#pragma once

#include "foundation/param/param.h"
#include "foundation/value/ext_value.h"

class Joint;
class ModelElement;
class Neuro;
class Part;

class StyleElement {
 public:
  enum Kind { NONE, PART, JOINT, NEURO };

  // node and shadow: the builder's storage that "Element" shows as its own.
  StyleElement(ExtValue& node, double& shadow);
  StyleElement(const StyleElement&) = delete;
  StyleElement& operator=(const StyleElement&) = delete;

  void setCurrent(Part* p, int index);
  void setCurrent(Joint* j, int index);
  void setCurrent(Neuro* n, int index);
  // e of the given kind; null e clears.
  void setCurrent(ModelElement* e, Kind k, int index);
  void clearCurrent();
  // No current element and every view without a target: what they showed is going away.
  void forgetAll();
  Kind getKind() const { return kind; }
  ModelElement* getCurrent() const { return current; }

  // Members of "Element"; the binding of each use function is emptied first.
  void useMechPart();
  void useMechJoint();
  void useMechJointPart(int which);
  void usePart();
  void useJoint();
  void useJointPart(int which);
  void useNeuro();
  void useNeuroPart();
  void useNeuroJoint();
  void useModel();
  // The creature of the visual model that the VisualModel view shows.
  void useCreature();

  // The script object "Element" bound to this object.
  Param& scriptObject() { return param; }
  static const ParamEntry* getParamTable();

  Param part, joint, neuro, mechPart, mechJoint, model, creature;
  Param visualModel;  // target: the VisualModel being built or updated
  ExtValue& node;
  double& shadow;
  int refno = 0;

 private:
  Part* currentPart() const;
  Joint* currentJoint() const;
  Neuro* currentNeuro() const;

  ModelElement* current = nullptr;
  Kind kind = NONE;
  Param param;
};
