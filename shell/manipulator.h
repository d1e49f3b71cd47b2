// shell/manipulator.h - Manipulator, the tool of the world view that holds a creature's part and pulls it toward a target point.
//
// Once per physics step (a world step callback, while holding) it pulls the
// held part toward the target with a spring force that fades in over the
// first 20 steps, halves the part's velocity, lifts the target slowly while
// the body's low side is 1.0 or less above the ground, and keeps a small
// marker body (visual style "manipulator", colliding with nothing, never
// picked) at the target. The held creature's deletion lets go at once, so
// the manipulator never points at a freed body.
#pragma once

#include "canvas/part_grabber.h"
#include "foundation/math/pt3d.h"
#include <memory>

class CallbackNode;
class Creature;
class MechObject;
class MechWorld;

class Manipulator : public PartGrabber {
 public:
  static constexpr int GRIP_STEPS = 20;
  static constexpr double LIFT_PER_STEP = 0.01, LIFT_CLEARANCE = 1.0, LIFT_LIMIT = 20.0;
  // The marker body's flag besides the cleared pickable one.
  static constexpr int32_t MARKER_FLAG = 0x200;
  static constexpr const char* MARKER_GENOTYPE = "//0\nm:Vstyle=manipulator\np:\n";

  Manipulator();
  // Lets go, and takes the marker out of its world.
  ~Manipulator() override;

  void init(Simulator& context) override { simulator = &context; }
  // Nothing for the part already held; another part is held after letting go of the first.
  void grab(MechPart* part) override;
  bool isHolding() override { return heldPart != nullptr; }
  Pt3D getTarget() override { return target; }
  void setTarget(const Pt3D& t) override { target = t; }
  void release() override;

  // The per-step work while holding.
  void step();
  int getGripCounter() const { return grip; }
  // Null until the first grab.
  MechObject* getMarker() const;

 private:
  static void stepCallback(void* self, intptr_t);
  static void creatureGone(void* self, intptr_t);
  void showMarker();

  Simulator* simulator = nullptr;
  MechObject* heldBody = nullptr;
  MechPart* heldPart = nullptr;
  MechWorld* world = nullptr;
  Creature* heldCreature = nullptr;
  Pt3D target;
  int grip = GRIP_STEPS;
  CallbackNode* stepNode = nullptr;
  CallbackNode* deleteNode = nullptr;
  std::unique_ptr<Creature> markerOwner;  // its body is the marker
};
