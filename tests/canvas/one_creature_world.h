// tests/canvas/one_creature_world.h - OneCreatureWorld, a simulator with one real creature and a world input over a view the test gives.
#pragma once

#include "canvas/world_user_input.h"
#include "model/geno.h"
#include "sim/camera/creature_selection.h"
#include "sim/physics/mech_object.h"
#include "sim/physics/mech_part.h"
#include "sim/population/creature.h"
#include "sim/population/live_library.h"
#include "tests/canvas/recording_grabber.h"
#include "tests/canvas/recording_input.h"
#include "tests/sim/simulator_files.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// The creature has two parts 2 apart along x. The input passes on to next
// and grabs through grabber, which writes into grabberCalls.
class OneCreatureWorld : public SimulatorFiles {
 protected:
  static constexpr int32_t DOUBLE_CLICK = MouseInput::DOUBLE | MouseInput::FIRST_BUTTON;
  static constexpr int32_t MANIPULATION = MouseInput::MANIPULATE | MouseInput::FIRST_BUTTON;

  void SetUp() override {
    SimulatorFiles::SetUp();
    LiveLibrary& populations = makeSimulator().getPopulations();
    creature = populations.createFromGeno(Geno(SString("//0\np:\np:2\nj:0,1\n")), populations.getPopulation(0), 0);
    ASSERT_NE(creature, nullptr) << log.text();
    ASSERT_EQ(creature->getBody()->world, &simulator->getMechWorld());
    first = creature->getBody()->getPart(0);
    second = creature->getBody()->getPart(1);
  }
  void TearDown() override { input.reset(); }

  void makeInput(Projection& view) {
    auto owned = std::make_unique<RecordingGrabber>(grabberCalls);
    grabber = owned.get();
    input = std::make_unique<WorldUserInput>(*simulator, view, selection, &next, std::move(owned));
  }

  CreatureSelection selection;
  RecordingInput next;
  std::vector<std::string> grabberCalls;
  RecordingGrabber* grabber = nullptr;
  std::unique_ptr<WorldUserInput> input;
  Creature* creature = nullptr;
  MechPart* first = nullptr;
  MechPart* second = nullptr;
};
