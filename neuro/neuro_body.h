// neuro/neuro_body.h - NeuroBody, what a neural network may ask of the simulated body it drives.
//
// The physics layer owns the body records of Parts and Joints, the world and
// the creature; it implements this interface for one creature and hands it to
// that creature's network. Sensors read through it and muscles act through it,
// so the neuron classes stay below the physics. A network without a body
// (tests, brains simulated alone) sees nothing: the defaults answer "no record"
// and ignore writes.
#pragma once

#include "foundation/math/orient.h"
#include "foundation/math/pt3d.h"
#include "foundation/value/ext_object.h"
#include <functional>

class Joint;
class Neuro;
class Part;

class NeuroBody {
 public:
  // The ODE world settings the muscles follow.
  struct OdeMuscleSettings {
    double step = 0.05;        // simulation step
    double speed = 1;          // limit of the muscle state's change per unit of time
    double minForce = 0;       // motor force at power 0
    double maxForce = 10;      // motor force at power 1
  };

  virtual ~NeuroBody() = default;

  // --- Body records of Parts ---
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
  // The current world orientation of the Part's body record; false when the Part has none.
  virtual bool getPartOrientation(const Part& /*part*/, Orient& /*orientation*/) { return false; }
  // Pressing depth of a touching Part (0 just touching, positive pressed in;
  // always 0 under ODE); negative when it does not touch.
  virtual double getPartContact(const Part& /*part*/) { return -1; }
  virtual void setPartFriction(const Part& /*part*/, double /*friction*/) {}

  // --- Body records of Joints (the built-in engine) ---
  // Rotation angles and rest offset of part2 from part1; false when the Joint has no record.
  virtual bool getJointRotation(const Joint& /*joint*/, Pt3D& /*angles*/) { return false; }
  virtual void setJointRotation(const Joint& /*joint*/, const Pt3D& /*angles*/) {}
  virtual bool getJointDelta(const Joint& /*joint*/, Pt3D& /*delta*/) { return false; }
  virtual void setJointDelta(const Joint& /*joint*/, const Pt3D& /*delta*/) {}
  // The torques on the joint in the last step: x twisting, z bending.
  virtual Pt3D getJointTorque(const Joint& /*joint*/) { return Pt3D(0, 0, 0); }

  // --- World ---
  // True when the world runs ODE, false for the built-in engine.
  virtual bool usesOde() { return false; }
  // Distance from point along direction (unit length) to the nearest obstacle
  // within range, negative for none. Under ODE the creature's own geometry is
  // ignored; the built-in engine tests the surfaces.
  virtual double castRay(const Pt3D& /*point*/, const Pt3D& /*direction*/, double /*range*/) { return -1; }
  virtual double getWaterLevel() { return -999; }
  // Calls visit with the bounding-box centre and the energy of every body of
  // the world that belongs to another creature with positive energy.
  virtual void forEachEnergySource(const std::function<void(const Pt3D& centre, double energy)>& /*visit*/) {}

  // --- Creature ---
  virtual double getEnergy() { return 0; }
  // The creature loses staticUse × its population's static muscle cost plus
  // dynamicUse × the dynamic one when that product is positive.
  virtual void spendMuscleEnergy(double /*staticUse*/, double /*dynamicUse*/) {}

  // --- ODE joint motors ---
  // False while the body is not simulated (frozen).
  virtual bool isBodySimulated() { return false; }
  virtual OdeMuscleSettings getOdeMuscleSettings() { return {}; }
  // Lets the creature's muscle-driven solid hinges move.
  virtual void releaseOdeFixedJoints() {}
  // Whether the ODE joint made for the Joint exists and, with owner set, was made for that muscle.
  virtual bool hasOdeMotor(const Joint& /*joint*/, const Neuro* /*owner*/) { return false; }
  // The motor's current angle (hinge; universal axis 0 or 1) or slider position.
  virtual double getOdeMotorPosition(const Joint& /*joint*/, int /*axis*/) { return 0; }
  // Drives the motor on that axis with a velocity up to a maximum force and wakes both bodies.
  virtual void driveOdeMotor(const Joint& /*joint*/, int /*axis*/, double /*maxForce*/, double /*velocity*/) {}
};
