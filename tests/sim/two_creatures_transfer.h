// tests/sim/two_creatures_transfer.h - TwoCreaturesTransfer, two creatures whose energy transfers one manager records.
#pragma once

#include "foundation/containers/callback_list.h"
#include "model/geno.h"
#include "neuro/neuro_factory.h"
#include "neuro/neuro_net_config.h"
#include "sim/population/creature.h"
#include "sim/energy/energy_transfer_manager.h"
#include "sim/physics/mech_object.h"
#include "sim/physics/mech_part.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <memory>

// Each creature has Parts at (0,0,0) and (2,0,0); a starts with energy 100.
// The step counter starts at 10; stepWithout ends a step as a simulator does.
class TwoCreaturesTransfer : public ::testing::Test {
 protected:
  TwoCreaturesTransfer() {
    a = make();
    b = make();
    a->energy = 100;
  }

  std::unique_ptr<Creature> make() {
    auto c = std::make_unique<Creature>(config, Geno(SString("//0\np:\np:2\nj:0,1\n")), false, nullptr, true, 0);
    c->setTransferManager(&manager);
    return c;
  }
  MechPart* part(Creature& c, int i) { return c.getBody()->getPart(i); }

  // At the current step: a gives b the amount, then the update runs; then the next step.
  void stepWith(double amount) {
    a->transferEnergy(b.get(), false, nullptr, nullptr, amount);
    stepWithout();
  }
  // a's Part 1 gives b's Part 0 the amount, then the step ends.
  void stepWithParts(double amount) {
    a->transferEnergy(b.get(), false, part(*a, 1), part(*b, 0), amount);
    stepWithout();
  }
  // The update, then the step callbacks, as a simulator step ends.
  void stepWithout() {
    manager.update();
    stepCallbacks.action(0);
    step++;
  }

  LogCapture log;
  NeuroFactory factory;
  NeuroNetConfig config{&factory};
  int64_t step = 10;
  CallbackList stepCallbacks;
  EnergyTransferManager manager{&step};
  std::unique_ptr<Creature> a, b;
};

