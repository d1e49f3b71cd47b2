// tests/sim/scripts/energy_transfer_script_test.cpp - Creature.transferEnergyTo and transferEnergyToPart, and the
// simulator's transfer records and energy particles.
#include "sim/population/creature.h"
#include "sim/energy/energy_particles.h"
#include "sim/energy/energy_transfer_manager.h"
#include "sim/population/live_library.h"
#include "sim/physics/mech_object.h"
#include "tests/sim/scripts/script_cases.h"
#include <gtest/gtest.h>

namespace {

using EnergyTransferScript = ScriptCases;

// Moves energy between two one-part creatures by script and follows each move into the simulator's
// transfer manager. A transfer changes the energies and leaves a record at once, while monitors
// and particles learn of it at the next step. Records are kept per direction, so a second transfer
// from the same giver to the same recipient adds to the first. A reset clears records and
// particles but leaves their monitors and users registered.
const char* const twoCreatures =
    "var a=Populations[0].add(\"//0\\np:\\n\"); var b=Populations[0].add(\"//0\\np:\\n\"); b.energy=1;";

TEST_F(EnergyTransferScript, MovesAtMostThePositiveEnergy) {
  struct Case {
    const char* energy;
    const char* requested;
    const char* moved;
    const char* recipient;
    const char* refilled;  // the giver after b sends 1 back through the part form
  };
  // The recipient starts with 1. A giver with 3 asked for 5 moves 3, so b ends with 1 + 3 = 4. A
  // giver at -1 has no positive energy and moves nothing.
  const Case cases[] = {
      {"3", "5", "3.0", "4.0", "4.0"},
      {"10", "4", "4.0", "5.0", "11.0"},
      {"-1", "5", "0.0", "1.0", "0.0"},
      {"3", "0", "0.0", "1.0", "4.0"},
  };
  for (const Case& c : cases) {
    // The set-up is part of both scripts below, so each works on a new pair. refilled is therefore
    // the energy first given to a plus 1: 10 + 1 = 11, and -1 + 1 = 0.
    std::string setup = std::string(twoCreatures) + "a.energy=" + c.energy + ";";
    EXPECT_EQ(text(setup + "var m=a.transferEnergyTo(b," + c.requested + "); return \"\"+m+\" \"+b.energy;"),
              std::string(c.moved) + " " + c.recipient)
        << c.energy;
    // The part form moves the same way; the parts only matter to displays.
    EXPECT_EQ(text(setup + "var m=b.transferEnergyToPart(null,a,null,1); return \"\"+m+\" \"+a.energy;"),
              std::string("1.0 ") + c.refilled)
        << c.energy;
  }
}

TEST_F(EnergyTransferScript, NegativeRequestWarnsAndChangesNothing) {
  EXPECT_EQ(text(std::string(twoCreatures) + "a.energy=3; return a.transferEnergyTo(b,-2);"), "0.0");
  EXPECT_TRUE(log.has("Creature", "transferEnergyTo", LOG_WARN, "Requested energy amount must not be negative (-2)"))
      << log.text();
  // Neither side has changed: the giver keeps its 3 and the recipient its 1.
  expectTexts({{"return Populations[0][0].energy;", "3.0"}, {"return Populations[0][1].energy;", "1.0"}});
}

}  // namespace

namespace {

// Counts what it hears.
class CountingMonitor : public EnergyTransferMonitor {
 public:
  void transferStarted(EnergyTransferWatch&) override { started++; }
  void transferStopped(EnergyTransferWatch&) override { stopped++; }
  int started = 0, stopped = 0;
};

class SimulatorTransfers : public ScriptCases {
 protected:
  // The base set-up has to run first, since eval needs the simulator it prepares. a and b are
  // borrowed from the population and dangle once it deletes them. With 100 units a can cover the
  // requests in these tests, while b has just 1.
  void SetUp() override {
    ScriptCases::SetUp();
    eval(twoCreatures);
    a = Creature::fromObject(eval("return Populations[0][0];"));
    b = Creature::fromObject(eval("return Populations[0][1];"));
    a->energy = 100;
  }
  EnergyTransferManager& transfers() { return simulator->getEnergyTransfers(); }

  Creature* a = nullptr;
  Creature* b = nullptr;
};

TEST_F(SimulatorTransfers, TheStepUpdatesTransfersAndTheResetClearsThem) {
  CountingMonitor monitor;
  monitor.stopDelay = 1;
  transfers().addMonitor(&monitor);
  text("Populations[0][0].transferEnergyTo(Populations[0][1], 2);");
  ASSERT_EQ(transfers().getTransfers().size(), 1u) << "creatures record through the simulator's manager";
  // The record exists already, but the monitor is told of it by step().
  EXPECT_EQ(monitor.started, 0);
  simulator->step();
  EXPECT_EQ(monitor.started, 1);
  simulator->resetToDefaults(false);
  EXPECT_TRUE(transfers().getTransfers().empty());
  // The reset reports the stop itself, without waiting for further steps.
  EXPECT_EQ(monitor.stopped, 1);
  // The manager holds the address of a local object, and the simulator outlives the test body, so
  // the monitor has to be taken out here.
  transfers().removeMonitor(&monitor);
}

TEST_F(SimulatorTransfers, AKilledCreatureLeavesItsTransfers) {
  CountingMonitor monitor;
  transfers().addMonitor(&monitor);
  text("Populations[0][0].transferEnergyTo(Populations[0][1], 2);");
  simulator->step();
  text("Populations[0].delete(1);");
  // Deleting b keeps the record for the moment, with its recipient set to null and still listed in
  // a's outgoing transfers. The next step drops it from both places. b must not be used from here
  // on.
  ASSERT_EQ(transfers().getTransfers().size(), 1u);
  EXPECT_EQ(transfers().getTransfers()[0]->recipient, nullptr);
  EXPECT_TRUE(a->getTransferEndpoint().outgoing.size() == 1);
  simulator->step();
  EXPECT_TRUE(transfers().getTransfers().empty());
  EXPECT_TRUE(a->getTransferEndpoint().outgoing.empty());
  transfers().removeMonitor(&monitor);
}

TEST_F(SimulatorTransfers, InsideACollisionHandlerTheCollidingPartsAreRecorded) {
  CountingMonitor monitor;
  monitor.recordPartTransfers = true;
  transfers().addMonitor(&monitor);
  LiveLibrary& library = simulator->getPopulations();
  // The order of these calls matters: b gives away its single unit here and gets one back from the
  // next call, without which the third would move nothing.
  text("Populations[0][1].transferEnergyTo(Populations[0][0], 1);");  // outside: the creatures only
  library.collisionParts[0] = a->getBody()->getPart(0);
  library.collisionParts[1] = b->getBody()->getPart(0);
  text("Populations[0][0].transferEnergyTo(Populations[0][1], 1);");  // not in a handler yet: no parts
  // The parts count only while this flag is set. The giver may be either one of the pair; for b
  // the source is collisionParts[1] and the recipient part is collisionParts[0].
  library.inCollisionHandler = 1;
  text("Populations[0][1].transferEnergyTo(Populations[0][0], 1);");  // b's part is the second
  text("Populations[0][0].transferEnergyToPart(null, Populations[0][1], null, 1);");  // given parts: none
  library.inCollisionHandler = 0;
  library.collisionParts[0] = library.collisionParts[1] = nullptr;
  ASSERT_EQ(transfers().getTransfers().size(), 2u);
  const EnergyTransfer& fromB = *transfers().getTransfers()[0];
  const EnergyTransfer& fromA = *transfers().getTransfers()[1];
  EXPECT_EQ(fromB.source, b);
  // One unit from outside the handler and one from inside share this record, but the child for the
  // two parts holds just the second, so its total is 1.
  EXPECT_EQ(fromB.total, 2);
  ASSERT_EQ(fromB.children.size(), 1u);
  EXPECT_EQ(fromB.children[0]->sourcePart, 0);
  EXPECT_EQ(fromB.children[0]->recipientPart, 0);
  EXPECT_EQ(fromB.children[0]->total, 1);
  // a's first transfer ran before the flag was set, and its second named its parts explicitly as
  // null, which takes precedence over the colliding ones.
  EXPECT_TRUE(fromA.children.empty());
  transfers().removeMonitor(&monitor);
}

TEST_F(SimulatorTransfers, TheSimulatorsParticlesShowPartToPartTransfers) {
  EnergyParticles& particles = simulator->getEnergyParticles();
  particles.addUser();
  text("var a=Populations[0][0], b=Populations[0][1]; b.locationMoveBy(0,5,0);"
       "a.transferEnergyToPart(a.getMechPart(0), b, b.getMechPart(0), 12);");
  simulator->step();
  // The 12 units are not split evenly into 4 each: the last particle carries just 2.
  ASSERT_EQ(particles.getParticleCount(), 3);
  EXPECT_EQ(particles.getParticles()[2].energy, 2);
  text("Populations[0][0].transferEnergyTo(Populations[0][1], 12);");
  simulator->step();
  EXPECT_EQ(particles.getParticleCount(), 3) << "creature-level transfers make none";
  simulator->resetToDefaults(false);
  EXPECT_EQ(particles.getParticleCount(), 0);
  EXPECT_EQ(particles.getUserCount(), 1) << "the user stays; the simulator unregisters it when it goes";
}

}  // namespace
