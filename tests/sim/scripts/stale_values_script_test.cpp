// tests/sim/scripts/stale_values_script_test.cpp - values a script keeps after their owner is gone: a deleted-object error or a sound value.
#include "foundation/log/log.h"
#include "tests/sim/simulator_files.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

// Two Parts, a Joint and a neuron, so every kind of element exists.
const std::string body = "\"//0\\np:\\np:1\\nj:0,1,stif=0.5\\nn:d=N\\n\"";

// A case is a script in three steps: take a value, end its owner, read the value. Reading a stale
// value must log an error that names its class and the member used, and must give null to the
// script instead of touching freed memory.
class StaleValues : public SimulatorScripts {
 protected:
  struct Case {
    // Has to end with its own semicolon, as has destroy, because the pieces are joined without
    // separators. Only read gets one added.
    const char* obtain;   // keeps the value in v
    const char* destroy;  // ends its owner
    const char* read;     // what the script reads afterwards
    const char* object;   // the class of the deleted-object error; null: the value stays sound, no error logged
    // The property or function reported with the error. Not looked at when object is null.
    const char* method;
    // The returned value as text; in the cases that expect an error it is "null".
    const char* result;
  };

  // Each case runs after before, in a statement of its own.
  void expectCases(const std::string& before, std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
      // Opened anew in the loop, so an error from an earlier case can neither satisfy this one nor
      // spoil it.
      LogCapture one;
      // For the first creature case this yields: make c, "var v=c.model;",
      // "Populations[0].kill(c);", "return v.numparts;". Running it as one script keeps v alive
      // across the removal.
      const std::string statement = before + c.obtain + c.destroy + "return " + c.read + ";";
      EXPECT_EQ(text(statement), c.result) << statement << "\n" << one.text();
      // A stale value needs the exact error. A sound one allows warnings but nothing at error
      // level or above, so a right result does not hide a logged error.
      if (c.object)
        EXPECT_TRUE(one.has(c.object, c.method, LOG_ERROR, "object was deleted")) << statement << "\n" << one.text();
      else
        EXPECT_TRUE(std::none_of(one.entries().begin(), one.entries().end(),
                                 [](const LogCapture::Entry& e) { return e.level >= LOG_ERROR; }))
            << statement << "\n" << one.text();
    }
  }
};

// Kill, clear and delete end a creature by different routes, and values taken from it must notice
// whichever was used. A value reached through a stale one fails at the first stale step: with
// v.geno the error comes from Model, while passing a stale v itself fails in Geno's fromObject.
TEST_F(StaleValues, ModelsGenotypesAndElementsOfACreature) {
  // Runs again before each case and creates a fresh creature in c, so the cases do not depend on
  // what the previous one removed.
  const std::string made = "var c=Populations[0].add(" + body + ");";
  const char* kill = "Populations[0].kill(c);";
  const char* clear = "Populations[0].clear();";
  const char* remove = "Populations[0].delete(0);";
  expectCases(made,
              {
                  {"var v=c.model;", kill, "v.numparts", "Model", "numparts", "null"},
                  {"var v=c.model;", clear, "v.getPart(0)", "Model", "getPart", "null"},
                  {"var v=c.model;", kill, "v.geno", "Model", "geno", "null"},
                  {"var v=c.geno;", kill, "v.genotype", "Geno", "genotype", "null"},
                  {"var v=c.geno;", remove, "v.name", "Geno", "name", "null"},
                  {"var v=c.model.getPart(0);", kill, "v.x", "Part", "x", "null"},
                  {"var v=c.model.getJoint(0);", kill, "v.stif", "Joint", "stif", "null"},
                  {"var v=c.model.getNeuroDef(0);", kill, "v.d", "NeuroDef", "d", "null"},
                  {"var v=c.getPart(1);", clear, "v.x", "Part", "x", "null"},
                  {"var v=c.getJoint(0);", kill, "v.stif", "Joint", "stif", "null"},
                  {"var v=c.getNeuroDef(0);", kill, "v.d", "NeuroDef", "d", "null"},
                  {"var v=c.getMechPart(0).part;", kill, "v.x", "Part", "x", "null"},
                  {"var v=c.getMechJoint(0).joint;", kill, "v.stif", "Joint", "stif", "null"},
                  {"var v=c.model;", kill, "Model.newFromGeno(v.geno)", "Model", "geno", "null"},
                  {"var v=c.geno;", kill, "Model.newFromGeno(v)", "Geno", "fromObject", "null"},
                  {"var v=c.geno;", kill, "GenePools[0].add(v)", "Geno", "fromObject", "null"},
                  {"var v=c.geno;", kill, "Populations[0].add(v)", "Geno", "fromObject", "null"},
                  // Values made for the script are its own and stay sound.
                  {"var v=c.model.geno;", kill, "v.genotype", nullptr, nullptr, "//0\np:\np:1\nj:0,1,stif=0.5\nn:d=N\n"},
                  {"var v=c.liveModel;", kill, "v.numparts", nullptr, nullptr, "2"},
              });
  // While the creature lives, the routes to one element agree: a model read twice compares equal,
  // and so does a part taken from the model or directly from the creature.
  EXPECT_EQ(text(made + "var m=c.model; return [m==c.model, m.getPart(0)==c.getPart(0), m.getPart(0).x];"),
            "[1,1,0.0]");
}

// Here the creature is not removed itself but goes with its group. The cases count on the new
// group having index 1, which holds because each of them deletes it again before the next one adds
// its own.
TEST_F(StaleValues, CreatureValuesWhenTheirPopulationGoes) {
  expectCases("var p=Populations.addGroup(\"Food\"); var c=p.add(" + body + ");",
              {
                  {"var v=c.model;", "Populations.deleteGroup(1);", "v.numjoints", "Model", "numjoints", "null"},
                  {"var v=c.geno;", "Populations.deleteGroup(1);", "v.genotype", "Geno", "genotype", "null"},
                  {"var v=c.getPart(0);", "Populations.deleteGroup(1);", "v.x", "Part", "x", "null"},
              });
}

TEST_F(StaleValues, GenotypesOfAGenePool) {
  // Some cases leave the group "More" behind, so the set-up clears the pools first to get index 1
  // for the new one. Assigning a new genotype to a record does not end its geno: the value kept
  // earlier reads the new text, X.
  expectCases("GenePools.clear(); GenePools[0].clear(); GenePools[0].add(" + body + "); var p=GenePools.addGroup(\"More\"); p.add(" + body + ");",
              {
                  {"var v=GenePools[0][0].geno;", "GenePools[0].clear();", "v.genotype", "Geno", "genotype", "null"},
                  {"var v=GenePools[0][0].geno;", "GenePools[0].delete(0);", "v.name", "Geno", "name", "null"},
                  {"var v=p[0].geno;", "GenePools.deleteGroup(1);", "v.genotype", "Geno", "genotype", "null"},
                  {"var v=GenePools[0][0].geno;", "GenePools[0][0].genotype=\"X\";", "v.genotype", nullptr, nullptr,
                   "X"},
                  // A record and its model are counted: they outlive the pool.
                  {"var v=GenePools[0][0];", "GenePools[0].clear();", "v.numparts", nullptr, nullptr, "2"},
                  {"var v=GenePools[0][0].getModel();", "GenePools[0].clear();", "v.getJoint(0).stif", nullptr,
                   nullptr, "0.5"},
                  {"var v=p[0].getModel().getPart(1);", "GenePools.deleteGroup(1);", "v.x", nullptr, nullptr, "1.0"},
              });
}

// A cell belongs to the current map. A new map text, the change to the flat world and the change
// to the other map type each make it stale. The set-up restores type 1 and the one-cell text
// before each case.
TEST_F(StaleValues, CellsOfAWorldMap) {
  expectCases("World.wrldtyp=1; World.wrldmap=\"m 1 1 5\";",
              {
                  {"var v=WorldMap.getMap(0,0);", "World.wrldmap=\"m 2 1 5 6\";", "v.z", "MapBlock", "z", "null"},
                  {"var v=WorldMap.getMap(0,0);", "World.wrldtyp=0;", "v.z", "MapBlock", "z", "null"},
                  {"var v=WorldMap.getMap(0,0);", "World.wrldtyp=2;", "v.z", "MapBlock", "z", "null"},
              });
}

TEST_F(StaleValues, ValuesOfARemovedSlave) {
  // The defaults differ, speed 3 and count 4, so the live case reading [3,4] shows that both
  // objects belong to the slave that loaded this definition.
  writeExpdef("p", "", "property:\nid:speed\ntype:d 0 10 3\n\nstate:\nid:count\ntype:d 0 10 4\n\n");
  // The same errors are expected for both isolation settings, so the whole table runs twice.
  for (const char* isolation : {"0", "1"}) {
    eval((std::string("Simulator.slaves.isolation=") + isolation + ";").c_str());
    const char* remove = "Simulator.slaves.remove(0);";
    // Setting size to 1 gives the next case a slave again after remove(0) has taken the last one
    // away.
    expectCases("Simulator.slaves.size=1; var s=Simulator.slaves.get(0); s.expdef=\"p\";",
                {
                    {"var v=s.populations;", remove, "v.size", "Populations", "size", "null"},
                    {"var v=s.genepools;", remove, "v.size", "GenePools", "size", "null"},
                    {"var v=s.world;", remove, "v.wrldsiz", "World", "wrldsiz", "null"},
                    {"var v=s.populations[0];", remove, "v.size", "Population", "size", "null"},
                    {"var v=s.genepools[0];", remove, "v.size", "GenePool", "size", "null"},
                    {"var v=s.expproperties;", remove, "v.speed", "ExpProperties", "speed", "null"},
                    {"var v=s.expstate;", remove, "v.count", "ExpState", "count", "null"},
                    {"var v=s.genman;", remove, "v.gen_hilite", "GenMan", "gen_hilite", "null"},
                    {"var v=s.genman;", remove, "v.toHTML(\"X\")", "GenMan", "toHTML", "null"},
                    {"var v=s.world.signals;", remove, "v.size", "WorldSignals", "size", "null"},
                    {"var v=s.world.signals;", remove, "v.add(XYZ.new(0,0,0),\"c\")", "WorldSignals", "add",
                     "null"},
                    // While the slave lives the values read its own fields.
                    {"var v=s.expproperties;", "", "[v.speed, s.expstate.count]", nullptr, nullptr, "[3,4]"},
                    {"var v=s.world.signals;", "v.add(XYZ.new(0,0,0),\"c\");", "v.size", nullptr, nullptr,
                     "1"},
                });
  }
}

}  // namespace
