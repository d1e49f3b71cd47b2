// fuzz/neuro/neuro_net_fuzz.cpp - an f0 genotype's brain built as a network and stepped on a stand-in body in both engines.
#include "fuzz/fuzz_support.h"
#include "model/geno.h"
#include "model/joint.h"
#include "model/model.h"
#include "model/part.h"
#include "neuro/neuro_body.h"
#include "neuro/neuro_factory.h"
#include "neuro/neuro_net_config.h"
#include "neuro/neuro_net_impl.h"
#include <map>

namespace {

// Parts stay where the Model put them; joint records and motors answer like a body that never moves.
struct StillBody : NeuroBody {
  bool ode = false;
  // Keyed by the joint's address, so entries mean something only for the Model this body was made
  // for.
  std::map<const Joint*, Pt3D> rotations, deltas;
  bool getPartPosition(const Part& part, Pt3D& position) override {
    position = part.p;
    return true;
  }
  bool getPartOrientation(const Part& part, Orient& orientation) override {
    orientation = part.o;
    return true;
  }
  // Depth below the plane z = 0, or -1 for no contact: z = -0.5 gives 0.5, while z = 0 gives -1.
  double getPartContact(const Part& part) override { return part.p.z < 0 ? -part.p.z : -1; }
  bool getJointRotation(const Joint& joint, Pt3D& angles) override {
    // emplace keeps an entry that exists: the first read starts from the Model's joint.rot, later
    // ones return what setJointRotation stored last.
    angles = rotations.emplace(&joint, joint.rot).first->second;
    return true;
  }
  void setJointRotation(const Joint& joint, const Pt3D& angles) override { rotations[&joint] = angles; }
  bool getJointDelta(const Joint& joint, Pt3D& delta) override {
    delta = deltas.emplace(&joint, joint.d).first->second;
    return true;
  }
  void setJointDelta(const Joint& joint, const Pt3D& delta) override { deltas[&joint] = delta; }
  Pt3D getJointTorque(const Joint& joint) override { return joint.rot; }
  bool usesOde() override { return ode; }
  // The direction is ignored: a point at z = 3 gets 3 whatever the range, and one at or below 0
  // gets twice the range, a distance beyond it.
  double castRay(const Pt3D& point, const Pt3D&, double range) override { return point.z > 0 ? point.z : range * 2; }
  double getWaterLevel() override { return 0; }
  void forEachEnergySource(const std::function<void(const Pt3D&, double)>& visit) override {
    visit(Pt3D(0, 0, 0), 100);
    visit(Pt3D(1, 1, 1), 0.5);
  }
  double getEnergy() override { return 1; }
  bool isBodySimulated() override { return true; }
  bool hasOdeMotor(const Joint&, const Neuro*) override { return true; }
  double getOdeMotorPosition(const Joint& joint, int axis) override { return axis ? joint.rot.y : joint.rot.x; }
};

}  // namespace

// Runs the text as f0 and as f0s, each with both answers of usesOde, so one input steps up to four
// networks.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  (void)ready;
  static NeuroFactory factory;
  static bool registered = (factory.registerStandardImplementations(), true);
  (void)registered;
  SString text = fuzzText(data, size, 1 << 12);
  for (const char* format : {"0", "0s"}) {
    for (bool ode : {false, true}) {
      // Built anew for each engine, so the second run does not start from neuron states the first
      // one left.
      Model model(Geno(text.c_str(), format), Model::SHAPETYPE_UNKNOWN, false);
      // Validity does not depend on ode, so this leaves only the engine loop and the next format
      // still gets its turn.
      if (!model.isValid()) break;
      NeuroNetConfig config(&factory);
      config.randinit = 0;
      StillBody body;
      body.ode = ode;
      NeuroNetImpl* net = new NeuroNetImpl(model, config, nullptr, &body);
      for (int i = 0; i < 20; i++) {
        net->simulateStep();
        net->simulatePhysics();
      }
      // The Model takes the network with it.
    }
  }
  return 0;
}
