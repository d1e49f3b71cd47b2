// tests/sim/energy/energy_particles_test.cpp - EnergyParticles: users, emission, motion, fading, limits and sizes.
#include "sim/energy/energy_particles.h"

#include "foundation/log/log.h"
#include "foundation/math/random_generator.h"
#include "tests/sim/two_creatures_transfer.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Drives energy particles through simulated transfers from creature a to creature b and checks the
// resulting particle list. The fixture gives the particles the same transfer manager and step
// callbacks that the steps use, so energy moved in a step reaches them as recorded transfers.
// Recording needs a monitor, which is why tests that want particles call addUser before the first
// step. After that stepWithParts moves energy between parts, while stepWithout runs a silent step.
// Settings are changed through their property ids and must be in place before the step they should
// affect.
class Particles : public TwoCreaturesTransfer {
 protected:
  Particles() {
    // A fixed seed makes the random lives and positions the same in each run. The test of the life
    // range relies on this, because it expects both ends of the range to turn up among 100
    // particles.
    getRandomGenerator().setSeed(1);
    // Puts b 10 units away along y, so that a particle has a distance to fly and the first part of
    // b lies at (0,10,0).
    b->moveBy(Pt3D(0, 10, 0), false);
  }

  std::vector<float> energies() const {
    std::vector<float> list;
    for (int i = 0; i < particles.getParticleCount(); i++) list.push_back(particles.getParticles()[i].energy);
    return list;
  }
  void set(const char* id, double value) { particles.getParam().setById(id, ExtValue(value)); }

  EnergyParticles particles{manager, stepCallbacks};
};

using Energies = std::vector<float>;

TEST_F(Particles, DefaultsOfTheSettings) {
  struct Case {
    const char* id;
    const char* value;
  };
  const Case cases[] = {
      {"enpa_lifespan_min", "20"},   {"enpa_lifespan_max", "30"},      {"enpa_amount_min", "1.0"},
      {"enpa_amount_max", "5.0"},      {"enpa_step_maxparticles", "5"},  {"enpa_random_pos", "0.3"},
      {"enpa_turn", "0.15"},         {"enpa_speedup", "0.05"},         {"enpa_fade", "0.9"},
      {"enpa_total_limit", "1000"},  {"enpa_display_min", "0.2"},      {"enpa_display_max", "0.3"},
  };
  Param& param = particles.getParam();
  EXPECT_EQ(param.getPropCount(), 12);
  EXPECT_STREQ(param.getName(), "EnergyParticles");
  for (const Case& c : cases) EXPECT_STREQ(param.getText(param.findId(c.id)).c_str(), c.value) << c.id;
  EXPECT_EQ(particles.getTotalLimit(), 1000);
  EXPECT_EQ(particles.getUserCount(), 0);
}

TEST_F(Particles, UsersRegisterTheMonitorAndTheStepCallback) {
  stepWithParts(12);
  EXPECT_TRUE(manager.getTransfers().empty()) << "no user, no monitor";
  EXPECT_EQ(particles.addUser(), 1);
  EXPECT_EQ(particles.addUser(), 2);
  // The second user shares the callback of the first; a callback per user would update the
  // particles twice in a step.
  EXPECT_EQ(stepCallbacks.size(), 1);
  stepWithParts(12);
  EXPECT_EQ(particles.getParticleCount(), 3);
  particles.removeUser();
  // One user is still left, so the particles stay. Only the next removal brings the count to 0 and
  // drops the particles, the step callback and the watches together.
  EXPECT_EQ(particles.getParticleCount(), 3);
  particles.removeUser();
  EXPECT_EQ(particles.getParticleCount(), 0);
  EXPECT_EQ(stepCallbacks.size(), 0);
  EXPECT_TRUE(particles.watches.empty());
  particles.removeUser();  // one too many changes nothing
  EXPECT_EQ(particles.getUserCount(), 0);
}

TEST_F(Particles, EnergyOfAStepIsSplitAtTheMaximumAndShownOnce) {
  particles.addUser();
  stepWithParts(12);
  // With the default maximum of 5 the amount 12 is cut into 5, 5 and a last piece of 2.
  EXPECT_EQ(energies(), (Energies{5, 5, 2}));
  a->transferEnergy(b.get(), false, nullptr, nullptr, 12);
  stepWithout();
  // The three particles of the first step live at least 20 steps, so they are still present here
  // and an unchanged count means that nothing was added.
  EXPECT_EQ(particles.getParticleCount(), 3) << "a transfer without parts makes none";
}

TEST_F(Particles, SmallAmountsAccumulateUntilTheyExceedTheMinimum) {
  set("enpa_random_pos", 0);
  particles.addUser();
  stepWithParts(0.5);
  stepWithParts(0.5);
  EXPECT_EQ(particles.getParticleCount(), 0) << "1 does not exceed the minimum of 1";
  // The sum goes 0.5, 1.0, 1.5. Only the third value is above the minimum, and the whole sum then
  // leaves as one particle instead of three small ones.
  stepWithParts(0.5);
  EXPECT_EQ(energies(), (Energies{1.5}));
}

TEST_F(Particles, TheRestOfACappedStepWaitsForTheNextStepOfAnActiveTransfer) {
  set("enpa_step_maxparticles", 2);
  particles.addUser();
  stepWithParts(12);
  EXPECT_EQ(energies(), (Energies{5, 5}));
  // A zero amount still counts as activity. The transfer stays alive and can emit what the cap
  // held back, 12 - 2 * 5 = 2.
  stepWithParts(0);
  EXPECT_EQ(energies(), (Energies{5, 5, 2}));
  stepWithParts(12);
  stepWithout();  // the transfer stops: its rest of 2 is never shown
  stepWithout();
  std::vector<float> all = energies();
  // Three particles came from the first 12 and two from the second. A sixth would mean that the
  // rest outlived its transfer.
  EXPECT_EQ(all.size(), 5u);
  for (float e : all) EXPECT_LE(e, 5.0f);
}

TEST_F(Particles, LivesRangeFromTheMinimumToBelowTheMaximum) {
  struct Case {
    int min, max, lowest, highest;
  };
  // The upper limit is exclusive, so 20..30 gives at most 29. Equal limits are the exception:
  // 20..20 has to give 20 and not an empty range.
  const Case cases[] = {{20, 30, 20, 29}, {20, 20, 20, 20}, {7, 9, 7, 8}};
  for (const Case& c : cases) {
    set("enpa_lifespan_min", c.min);
    set("enpa_lifespan_max", c.max);
    set("enpa_amount_max", 0.01);
    set("enpa_amount_min", 0);
    set("enpa_step_maxparticles", 100);
    particles.addUser();
    stepWithParts(1);
    // An amount of 1 in pieces of 0.01 makes 100 particles, exactly what the step cap of 100 lets
    // through. That many draws are needed to meet both ends of the range.
    ASSERT_EQ(particles.getParticleCount(), 100);
    int lowest = 1000, highest = 0;
    for (int i = 0; i < particles.getParticleCount(); i++) {
      lowest = std::min(lowest, particles.getParticles()[i].life);
      highest = std::max(highest, particles.getParticles()[i].life);
    }
    EXPECT_EQ(lowest, c.lowest) << c.min << ".." << c.max;
    EXPECT_EQ(highest, c.highest) << c.min << ".." << c.max;
    // Removing the only user deletes the particles, so the count of 100 in the next case starts
    // from none.
    particles.removeUser();
    manager.clear();  // the next case starts with a new record
  }
}

TEST_F(Particles, AParticleFliesToTheRecipientPartWhileTheTransferRuns) {
  set("enpa_random_pos", 0);
  set("enpa_amount_max", 100);
  particles.addUser();
  stepWithParts(2);
  ASSERT_EQ(particles.getParticleCount(), 1);
  const EnergyParticles::Energy& p = particles.getParticles()[0];
  // Without a random offset the particle starts exactly at the giving part, so the distances below
  // can be compared without a tolerance.
  EXPECT_EQ(p.position, Pt3D(2, 0, 0));
  EXPECT_EQ(p.number, 0);
  Pt3D target(0, 10, 0);
  double distance = (target - p.position).length();
  int steps = 0;
  while (particles.getParticleCount() == 1 && steps < 100) {
    // Zero amounts keep the transfer running without adding energy, so the one particle keeps its
    // target and no second one appears.
    stepWithParts(0);
    steps++;
    // The particle may have gone in this step, and then there is no element 0 left to measure.
    if (particles.getParticleCount() == 0) break;
    double now = (target - particles.getParticles()[0].position).length();
    EXPECT_LT(now, distance) << "step " << steps;
    distance = now;
  }
  EXPECT_EQ(particles.getParticleCount(), 0);
  EXPECT_LE(steps, 30) << "it arrives within its life";
}

TEST_F(Particles, OrphansFadeByTheFactor) {
  struct Case {
    double fade;
    int stepsAfterStop;  // updates after the one that orphaned it until it is gone
  };
  // Factor 0 takes all energy at the first update after the stop. Factor 1 takes none, so the
  // particle ends by age; -1 selects that expectation below.
  const Case cases[] = {{0, 1}, {1, -1}};
  for (const Case& c : cases) {
    set("enpa_fade", c.fade);
    set("enpa_lifespan_min", 30);
    set("enpa_lifespan_max", 30);
    set("enpa_amount_max", 100);
    particles.addUser();
    stepWithParts(2);
    stepWithout();  // the transfer stops and the particle becomes an orphan
    ASSERT_EQ(particles.getParticleCount(), 1);
    EXPECT_EQ(particles.getParticles()[0].holder, nullptr);
    int updates = 0;
    // The step that made the particle an orphan already used one of its 30 steps, which leaves 29
    // for this loop. The bound of 50 ends the test if the particle does not go away.
    while (particles.getParticleCount() > 0 && updates < 50) {
      stepWithout();
      updates++;
      if (c.fade == 1 && particles.getParticleCount() > 0) {
        EXPECT_EQ(particles.getParticles()[0].energy, 2);
      }
    }
    if (c.stepsAfterStop > 0)
      EXPECT_EQ(updates, c.stepsAfterStop);
    else
      EXPECT_EQ(updates, 29) << "lives out its 30 steps";
    particles.removeUser();
    manager.clear();
  }
}

TEST_F(Particles, AFullStoreWarnsOncePerUpdate) {
  set("enpa_total_limit", 10);
  set("enpa_amount_max", 1);
  set("enpa_step_maxparticles", 100);
  particles.addUser();
  // A second pair of parts takes part in the same update. Each pair wants 12 particles of 1 where
  // only 10 fit, so both run into the limit and still only one warning may appear.
  a->transferEnergy(b.get(), false, part(*a, 0), part(*b, 0), 12);
  stepWithParts(12);
  EXPECT_EQ(particles.getParticleCount(), 10);
  auto warnings = [this] {
    int n = 0;
    for (const LogCapture::Entry& e : log.entries())
      n += e.object == "EnergyParticles" && e.method == "add" && e.level == LOG_WARN &&
           e.text == "Particle could not be created because of total_limit=10";
    return n;
  };
  EXPECT_EQ(warnings(), 1) << log.text();
  stepWithParts(12);
  EXPECT_EQ(warnings(), 2) << "once more in the next update";
}

TEST_F(Particles, ASmallerLimitKeepsTheFirstParticles) {
  set("enpa_amount_max", 0.01);
  set("enpa_amount_min", 0);
  set("enpa_step_maxparticles", 100);
  particles.addUser();
  stepWithParts(1);
  ASSERT_EQ(particles.getParticleCount(), 100);
  set("enpa_total_limit", 10);
  // The new limit takes effect as the property is set, without a step in between.
  EXPECT_EQ(particles.getParticleCount(), 10);
  for (int i = 0; i < 10; i++) EXPECT_EQ(particles.getParticles()[i].number, i);
  // A limit of 0 is valid: it empties the store at once, and the particles of later steps are
  // refused with the usual warning.
  particles.setTotalLimit(0);
  EXPECT_EQ(particles.getParticleCount(), 0);
  stepWithParts(1);
  EXPECT_EQ(particles.getParticleCount(), 0);
  EXPECT_TRUE(log.has("EnergyParticles", "add", LOG_WARN, "total_limit=0"));
}

TEST_F(Particles, DisplaySizeFollowsTheEnergyBetweenTheLimits) {
  struct Case {
    float lo, hi, energy, size;
  };
  // Negative limits select the settings, 0.2 and 0.3. Between the amounts 1 and 5 the size is
  // interpolated: energy 3 is halfway and gives 0.25. Below 1 it shrinks in proportion, so 0.5
  // gives 0.2 * 0.5 = 0.1, and 0 ends at the floor of 0.001. An upper limit below the lower one is
  // raised to it, so 0.5 and 0.1 give 0.5.
  const Case cases[] = {
      {-1, -1, 1, 0.2f},  {-1, -1, 5, 0.3f},    {-1, -1, 3, 0.25f}, {-1, -1, 0.5, 0.1f},
      {-1, -1, 0, 0.001f}, {0.5, 0.1, 5, 0.5f}, {0.4, 0.8, 1, 0.4f},
  };
  for (const Case& c : cases) {
    EnergyParticles::DisplaySize size;
    size.init(particles, c.lo, c.hi);
    EnergyParticles::Energy p{};
    p.energy = c.energy;
    EXPECT_NEAR(size.forParticle(p), c.size, 1e-6) << c.lo << " " << c.hi << " " << c.energy;
  }
  set("enpa_amount_max", 1);  // no range: every particle above the threshold gets the largest size
  EnergyParticles::DisplaySize flat;
  flat.init(particles, -1, -1);
  EnergyParticles::Energy p{};
  p.energy = 3;
  EXPECT_NEAR(flat.forParticle(p), 0.3f, 1e-6);
}

}  // namespace
