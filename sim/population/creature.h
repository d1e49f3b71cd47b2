// sim/population/creature.h - Creature, one living Model in the simulated world: body, brain, energy and performance.
//
// Ownership: a population owns its creatures; a creature owns its Model, its
// mechanical body and (through the Model's delete listeners) its network, and
// its user values. The body points back to its creature; Parts and Joints
// find their body records through the Model's user-data slots.
//
// Scripts see a creature through wrapCreature: one counted handle per
// creature that expires when the creature is destroyed (foundation/value/script_handle.h),
// so stale values read as null with an error, and so do its body records
// (MechPart, MechJoint) and the XYZ and Orient views into them.
//
// Two process-wide counters, each under its own mutex: the uid counter (the
// first creature of a process is "c0") and the largest creature number,
// shown as Simulator.last_creature_num.
#pragma once

#include "foundation/containers/callback_list.h"
#include "foundation/math/pt3d.h"
#include "foundation/value/ext_value.h"
#include "model/model.h"
#include "neuro/neuro_body.h"
#include "neuro/sig_source_set.h"
#include "sim/energy/energy_transfer.h"
#include "sim/population/group_member.h"
#include "foundation/value/script_handle.h"
#include <cstdint>
#include <memory>

class Geno;
class LiveGroup;
struct MechPart;
class MechObject;
class MechWorld;
class NeuroNetConfig;
class NeuroNetImpl;
class Param;
class ParamInterface;
class SigChannels;

class Creature : public GroupMember, public NeuroBody {
 public:
  enum Activity : int32_t { OFF = 0, ON = 1, WAITING = 2 };

  // Builds from a genotype (shape type from the genotype, no checkpoints).
  // bodyDisturbance > 0 moves every Part by up to ±bodyDisturbance/2 per axis.
  // takeUid false leaves the uid counter alone (the library's placeholder, never
  // simulated, must not shift the numbers of real creatures).
  Creature(NeuroNetConfig& netConfig, const Geno& genotype, bool buildMaps, SigChannels* channels, bool noNetwork,
           double bodyDisturbance, double bodyVelocityNoise = 0, bool takeUid = true);
  // A copy of source with a network and no disturbance.
  Creature(NeuroNetConfig& netConfig, const Model& source, SigChannels* channels);
  Creature(const Creature&) = delete;
  Creature& operator=(const Creature&) = delete;
  ~Creature() override;

  bool isValid() const { return valid; }
  void beginLife();
  // Closes a sampling period; true when the population fires its update event.
  bool samplePerformance();
  void calcCenterOfGravity(Pt3D& out) const;
  void ensureCenterOfGravity();
  void invalidateCenter() { centerValid = false; }
  void applyAssimilation();
  void applyIdleEnergy();
  // networkSteps network steps, then physicsSteps passes of the physics hooks.
  void stepNeuralNet(int networkSteps, int physicsSteps);
  void moveBy(const Pt3D& shift, bool moveLastCenter);
  void applyDrive();
  double getBboxGroundOffset();
  Pt3D localToWorld(const Pt3D& local);
  Pt3D worldToLocal(const Pt3D& world);
  // OR of mask & other bodies' othermask over overlapping creatures of every
  // population of this simulator (0 mask: the body's selfmask); accurate also
  // asks that two collidable parts lie closer than their sizes' sum.
  int boundingBoxCollisions(int mask, bool accurate);
  // A new Model (owned by the caller) with the current part positions, or null.
  Model* makeLiveModel();
  void getOutdatedNeuroClasses(ExtValue& out);
  // Moves at most requested energy (never more than this creature's positive energy) to recipient and
  // returns the amount moved; a negative request warns and moves nothing. The amount (even 0) is recorded
  // for the displays, between the given parts, or with useCollisionParts between the parts of the
  // collision whose handler runs, when they are this creature's and the recipient's.
  double transferEnergy(Creature* recipient, bool useCollisionParts, MechPart* sourcePart, MechPart* recipientPart,
                        double requested);
  // Where transferEnergy records; null (the default) records nothing.
  void setTransferManager(EnergyTransferManager* manager) { transferEndpoint.manager = manager; }
  EnergyTransferEndpoint& getTransferEndpoint() { return transferEndpoint; }
  // Ordinal number; inside a population a new value raises the process-wide largest number.
  int setNum(int32_t value);

  // Copies the snapshot's writable fields and places the creature at its centre and heading.
  void setFromSnapshot(ParamInterface& snapshot);
  static Geno* getGenoFromSnapshot(ParamInterface& snapshot);
  // The class "CreatureSnapshot", built on first use.
  static ParamInterface& getSnapshotParam();

  Model& getModel() { return model; }
  const Geno& getGeno() const { return model.getSourceGeno(); }
  MechObject* getBody() const { return body.get(); }
  NeuroNetImpl* getNeuralNet() const { return neuralNet; }
  LiveGroup* getPopulation() const { return population; }
  void setPopulation(LiveGroup* group) { population = group; }
  uint64_t getUidNumber() const { return uidNumber; }
  SString getUid() const;
  // Position in the population (index cache), -1 outside one.
  int getIndex();
  const Pt3D& getCenter() const { return center; }
  SigChannels* getSignalChannels() const { return channels; }
  SigSourceSet& getSignalSet() { return signalSet; }
  // The script value of the signal set; it expires with the creature.
  ExtObject wrapSignals() { return signalsAnchor.get(&signalSet, getSignalsParam()); }

  // NeuroBody: what the creature's sensors and muscles read and move (creature_neuro_body.cpp).
  bool getPartPosition(const Part& part, Pt3D& position) override;
  ExtObject getCreatureObject() override { return wrapCreature(this); }
  ExtObject getPartObject(const Part& part) override;
  ExtObject getJointObject(const Joint& joint) override;
  const void* getSignalOwner() override { return this; }
  bool getPartOrientation(const Part& part, Orient& orientation) override;
  double getPartContact(const Part& part) override;
  void setPartFriction(const Part& part, double friction) override;
  bool getJointRotation(const Joint& joint, Pt3D& angles) override;
  void setJointRotation(const Joint& joint, const Pt3D& angles) override;
  bool getJointDelta(const Joint& joint, Pt3D& delta) override;
  void setJointDelta(const Joint& joint, const Pt3D& delta) override;
  Pt3D getJointTorque(const Joint& joint) override;
  bool usesOde() override;
  double castRay(const Pt3D& point, const Pt3D& direction, double range) override;
  double getWaterLevel() override;
  void forEachEnergySource(const std::function<void(const Pt3D& centre, double energy)>& visit) override;
  double getEnergy() override;
  void spendMuscleEnergy(double staticUse, double dynamicUse) override;
  bool isBodySimulated() override;
  OdeMuscleSettings getOdeMuscleSettings() override;
  void releaseOdeFixedJoints() override;
  bool hasOdeMotor(const Joint& joint, const Neuro* owner) override;
  double getOdeMotorPosition(const Joint& joint, int axis) override;
  void driveOdeMotor(const Joint& joint, int axis, double maxForce, double velocity) override;

  // The class description "Creature" without a target, made on first use.
  static Param& getStaticParam();
  // The class "CreatureSignals"; its objects are signal sets of creatures.
  static Param& getSignalsParam();
  static ExtObject wrapCreature(Creature* creature);
  static Creature* fromObject(const ExtValue& value, bool warn = true);

  // Process-wide creature numbers.
  static int32_t getLastNum();
  static void setLastNum(int32_t value);
  // Raises the largest number to value when it is larger.
  static void raiseLastNum(int32_t value);
  // The largest number plus one, now the largest.
  static int32_t takeNextNum();

  int32_t deleteNotified = 0;
  int32_t killRequested = 0;
  int32_t stabilizationWait = 0;
  int32_t periodSteps = 0;
  Pt3D center, lastCenter;
  bool centerValid = false;
  int32_t lifespan = 0;
  int32_t steps_after_birth = 0;
  int32_t steps_in_lifespan = 0;
  int32_t perf_measuring = ON;
  double energy = 0;
  double distance = 0;
  double velocity = 0, vertvel = 0, vertpos = 0;
  double sumVerticalMove = 0, sumWeightedHeight = 0;
  double c_velocity = 0, c_vertvelocity = 0, c_vertpos = 0;
  double idleen = 0;
  int32_t num = 0;
  int32_t gnum = 0;
  int32_t nn_active = ON;
  int32_t buildproblems = 0;
  int32_t wrapSteps = 0;
  ExtObject data;  // a Dictionary
  ExtValue user1, user2, user3;
  CallbackList onDelete;  // fired with the creature's address when it is destroyed
  Pt3D drive, driveLocal;

 private:
  // Construction steps after the Model is made.
  void finishConstruction(NeuroNetConfig& netConfig, SigChannels* channels, bool noNetwork, double disturbance,
                          double velocityNoise, bool takeUid);

  // The world the body is registered in, or null.
  MechWorld* bodyWorld() const;

  bool valid = false;
  Model model;
  NeuroNetImpl* neuralNet = nullptr;  // deleted with the Model
  std::unique_ptr<MechObject> body;
  NeuroNetConfig* netConfig;
  uint64_t uidNumber = 0;
  LiveGroup* population = nullptr;
  SigChannels* channels = nullptr;
  ScriptAnchor selfAnchor;
  SigSourceSet signalSet{this};
  ScriptAnchor signalsAnchor;
  EnergyTransferEndpoint transferEndpoint;
};
