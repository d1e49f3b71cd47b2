// neuro/neuro_body.h - NeuroBody, what a neural network may ask of the simulated body it drives.
//
// The physics layer owns the body records of Parts and Joints; it implements
// this interface for one creature and hands it to that creature's network.
// A network without a body (tests, brains simulated alone) sees no positions.
#pragma once

#include "foundation/math/pt3d.h"
#include "foundation/value/ext_object.h"

class Joint;
class Part;

class NeuroBody {
 public:
  virtual ~NeuroBody() = default;
  // The current world position of the Part's body record; false when the Part has none.
  virtual bool getPartPosition(const Part& part, Pt3D& position) = 0;
  // Script values of the creature and of the body records of a Part or a
  // Joint (Neuro.creature, mechpart, mechjoint); empty when there is none.
  virtual ExtObject getCreatureObject() { return ExtObject(); }
  virtual ExtObject getPartObject(const Part& part) {
    (void)part;
    return ExtObject();
  }
  virtual ExtObject getJointObject(const Joint& joint) {
    (void)joint;
    return ExtObject();
  }
  // The owner that signal receivers compare with, so a creature's neurons do
  // not hear the signals of their own creature.
  virtual const void* getSignalOwner() { return this; }
};
