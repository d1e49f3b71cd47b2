// tests/neuro/fake_neuro_body.h - FakeNeuroBody, a NeuroBody whose records the sensor and muscle tests set by hand.
#pragma once

#include "neuro/neuro_body.h"
#include <map>
#include <vector>

// Tests fill the maps and fields, run a neuron against this body, then read back what it wrote.
// Records are keyed by the address of the Part or Joint, so these objects must stay in place while
// the fake is in use. No physics links the records: a motor command, for example, does not change
// a motor position.
struct FakeNeuroBody : NeuroBody {
  struct JointRecord {
    Pt3D rotation, delta, torque;
  };
  struct EnergySource {
    Pt3D centre;
    double energy;
  };
  // One driveOdeMotor call. The Joint is not kept, so commands to several Joints can be told apart
  // only by their order.
  struct MotorCommand {
    int axis;
    double maxForce, velocity;
  };

  std::map<const Part*, Pt3D> positions;
  std::map<const Part*, Orient> orientations;
  std::map<const Part*, double> contacts;  // missing: no contact
  std::map<const Part*, double> friction;
  std::map<const Joint*, JointRecord> joints;
  std::vector<EnergySource> sources;
  bool ode = false;
  bool simulated = true;
  double rayHit = -1;  // what every ray answers
  double lastRayRange = 0;
  double water = -999;
  double energy = 0;
  double staticUse = 0, dynamicUse = 0;
  OdeMuscleSettings odeSettings;
  std::map<const Joint*, const Neuro*> motors;  // a null owner: made from the Joint's shape
  std::map<const Joint*, double> motorPositions;
  std::vector<MotorCommand> commands;

  // Leaves out untouched when the key is missing, so a caller can set a default first, as
  // getPartContact does.
  template <class T, class K>
  static bool lookUp(const std::map<K, T>& map, K key, T& out) {
    auto it = map.find(key);
    if (it == map.end()) return false;
    out = it->second;
    return true;
  }
  bool getPartPosition(const Part& part, Pt3D& position) override { return lookUp(positions, &part, position); }
  bool getPartOrientation(const Part& part, Orient& o) override { return lookUp(orientations, &part, o); }
  double getPartContact(const Part& part) override {
    // A Part without a record keeps this -1, which stands for no contact, so a recorded depth of 0
    // remains distinct from it.
    double depth = -1;
    lookUp(contacts, &part, depth);
    return depth;
  }
  // Nothing in this struct reads the friction back. It is kept for the test to inspect.
  void setPartFriction(const Part& part, double value) override { friction[&part] = value; }
  bool getJointRotation(const Joint& joint, Pt3D& angles) override {
    auto it = joints.find(&joint);
    if (it == joints.end()) return false;
    angles = it->second.rotation;
    return true;
  }
  // Setting one value creates the whole record if there was none. After this call getJointDelta
  // also succeeds for the Joint, with the delta of a fresh record.
  void setJointRotation(const Joint& joint, const Pt3D& angles) override { joints[&joint].rotation = angles; }
  bool getJointDelta(const Joint& joint, Pt3D& delta) override {
    auto it = joints.find(&joint);
    if (it == joints.end()) return false;
    delta = it->second.delta;
    return true;
  }
  void setJointDelta(const Joint& joint, const Pt3D& delta) override { joints[&joint].delta = delta; }
  Pt3D getJointTorque(const Joint& joint) override { return joints[&joint].torque; }
  bool usesOde() override { return ode; }
  // Origin and direction are ignored: the answer is the same for any ray, and only the last range
  // is kept.
  double castRay(const Pt3D&, const Pt3D&, double range) override {
    lastRayRange = range;
    return rayHit;
  }
  double getWaterLevel() override { return water; }
  // Sources are visited in the order in which the test added them. The visitor must not change the
  // list while it runs.
  void forEachEnergySource(const std::function<void(const Pt3D&, double)>& visit) override {
    for (const EnergySource& s : sources) visit(s.centre, s.energy);
  }
  double getEnergy() override { return energy; }
  // Sums up over all calls, so a test that measures a single step has to reset both totals or
  // compare differences.
  void spendMuscleEnergy(double s, double d) override {
    staticUse += s;
    dynamicUse += d;
  }
  bool isBodySimulated() override { return simulated; }
  OdeMuscleSettings getOdeMuscleSettings() override { return odeSettings; }
  // A null owner argument accepts any motor on the Joint. With a given Neuro the recorded owner
  // must be that one, so a motor recorded with a null owner does not match it.
  bool hasOdeMotor(const Joint& joint, const Neuro* owner) override {
    auto it = motors.find(&joint);
    return it != motors.end() && (!owner || it->second == owner);
  }
  // The axis is ignored: a Joint has one position here, and it reads 0 if the test set none.
  double getOdeMotorPosition(const Joint& joint, int) override { return motorPositions[&joint]; }
  void driveOdeMotor(const Joint&, int axis, double maxForce, double velocity) override {
    commands.push_back({axis, maxForce, velocity});
  }
};
