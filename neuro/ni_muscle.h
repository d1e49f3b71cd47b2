// neuro/ni_muscle.h - NI_Muscle, the base of the muscles that move a Joint.
//
// A muscle's output is its first weighted input clamped to -1..1; once per
// physics step it moves its Joint towards the position its state asks for.
// In the built-in engine it changes the joint record itself at a limited,
// smoothly growing speed (kinetrelStep) and charges the creature energy; in
// ODE it drives the joint motor that the body builder made for it.
//
// A muscle claims its Joint with a bit of the Joint's flags; a second muscle
// of the same kind on one Joint is disabled (warned) and does nothing.
#pragma once

#include "neuro/neuro_impl.h"

class NI_Muscle : public NeuroImpl {
 public:
  struct Properties {
    double power;  // "p"
    double range;  // "r": bending range (bend muscle)
    int32_t axis;  // "a": hinge axis 0 or 1 (muscle for solids)
  };

  // Joint flag bits with which the muscle kinds claim their Joint.
  static constexpr int32_t kRotationClaim = 4;
  static constexpr int32_t kBendClaim = 8;
  static constexpr int32_t kLinearClaim = 16;

  bool lateinit() override;
  void go() override;
  bool needsPhysics() override { return true; }

  bool isDisabled() const { return claimBit == 0; }

 protected:
  NI_Muscle(int32_t claim, double defaultPower, const ParamEntry* table);
  // What a kind stores when its network starts (claimBit is set first).
  virtual void start() {}
  // The built-in engine's move of x0 towards target under the load force,
  // kept within lo..hi; charges the creature for the force and the work.
  double kinetrelStep(double x0, double target, double force, double lo, double hi);
  // ODE: the smoothed state, moved towards the state at the world's muscle speed.
  double followState(NeuroBody& body);
  // ODE: the motor force for this muscle's power.
  double odeMaxForce(NeuroBody& body) const;
  // ODE: whether the muscle may act now (body simulated, motor present); releases the fixed joints.
  bool odeReady(NeuroBody& body, bool checkOwner);

  Properties props;
  int32_t claimBit;

 private:
  double lastStep = 0;
  double smoothedState = 0;
};
