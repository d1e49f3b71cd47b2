// tests/desktop/scene/creature_world.h - CreatureWorld, a simulator whose creatures are born from f0 genotypes, with the body models of data/desktop.
#pragma once

#include "desktop/scene/creature_obj3d.h"
#include "desktop/scene/model_cache.h"
#include "desktop/scene/model_loader.h"
#include "desktop/scene/visual_style.h"
#include "model/geno.h"
#include "sim/population/creature.h"
#include "sim/population/live_library.h"
#include "tests/desktop/render/window_pixels.h"
#include "tests/sim/simulator_files.h"
#include <memory>
#include <string>
#include <vector>

// Bodies made by body() are deleted before the creatures. Needs ZYLO_DATA_DIR.
class CreatureWorld : public SimulatorFiles {
 protected:
  void SetUp() override {
    window.begin();
    SimulatorFiles::SetUp();
    makeSimulator();
    ModelCache::clear();
    ModelCache::setModelDirectory(std::string(ZYLO_DATA_DIR) + "/desktop/meshes/");
    ModelCache::addLoader(ModelLoader::loadFromFile);
  }
  void TearDown() override {
    bodies.clear();
    ModelCache::purgeUnused();
    ModelCache::clear();
    ModelCache::setModelDirectory("");
    window.end();
  }

  // A creature of the first population; the genotype's lines are f0.
  Creature* born(const std::string& f0, const char* name = "") {
    LiveLibrary& populations = simulator->getPopulations();
    Creature* c = populations.createFromGeno(Geno(f0.c_str(), '0', name, ""), populations.getPopulation(0), 0);
    EXPECT_NE(c, nullptr) << log.text();
    return c;
  }
  // A body built for the creature; change the model before when a test needs it.
  CreatureObj3D* body(Creature* c) {
    bodies.push_back(std::make_unique<CreatureObj3D>(&style));
    CreatureObj3D* b = bodies.back().get();
    b->body = c->getBody();
    EXPECT_TRUE(b->buildBody()) << log.text();
    return b;
  }

  WindowPixels window;
  VisualStyle style;
  std::vector<std::unique_ptr<CreatureObj3D>> bodies;
};
