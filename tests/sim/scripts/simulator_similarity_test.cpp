// tests/sim/scripts/simulator_similarity_test.cpp - the simulator's similarity, symmetry and geometry objects seen by scripts.
#include "sim/simulator/simulator.h"

#include "tests/sim/scripts/script_cases.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using SimulatorSimilarity = ScriptCases;

// The expected numbers can be worked out by hand. A part with sh=2 measures like a cube of edge 2,
// volume 8 and area 6*4 = 24; with sh=1 like a sphere of radius 1, area 4*pi. The voxel model
// compares equal on a second call but not after geom_density changes, and density 1 gives 27 =
// 3*3*3 points. The parts in the symmetry row mirror about x=2 although the plane is passed as
// 2,0,0,-2, so the normal's length must not scale the offset.
TEST_F(SimulatorSimilarity, ScriptsReachTheObjectsByClassName) {
  expectTexts({
      {"return ModelGeometry.forModel(Model.newFromString(\"//0s\\np:sh=2\")).volume();", "8.0"},
      {"return ModelGeometry.forModel(Model.newFromString(\"//0s\\np:sh=2\")).area();", "24.0"},
      {"return ModelGeometry.forModel(Model.newFromString(\"//0s\\np:sh=1\")).area();", "12.566370614359172"},
      {"var m=ModelGeometry.forModel(Model.newFromString(\"//0s\\np:sh=2\")); var v=m.voxels(); "
       "var same=(v==m.voxels()); m.geom_density=1; return [same, v==m.voxels(), m.voxels().size];",
       "[1,0,27]"},
      {"ModelGeometry.geom_density=2; return "
       "ModelGeometry.forModel(Model.newFromString(\"//0s\\np:sh=2\")).geom_density;",
       "2.0"},
      {"return SimilMeasure.simil_type;", "1"},
      {"return [SimilMeasureGreedy.simil_greedy_partdeg, SimilMeasureHungarian.simil_neuro];", "[1.0,0.1]"},
      {"return SimilMeasureDistribution.simil_bin_num;", "128"},
      {"var g=Geno.newFromString(\"X\"); return SimilMeasure.evaluateDistance(g,g);", "0.0"},
      {"SimilMeasure.simil_type=2; var g=Geno.newFromString(\"XX\"); return SimilMeasure.evaluateDistance(g,g);",
       "0.0"},
      {"return "
       "ModelSymmetry.calculateSymmetryForPlane(Model.newFromString(\"//0\\np:2\\np:1,1\\np:3,1\\nj:0,1\\nj:0,2\"),"
       "2,0,0,-2);",
       "1.0"},
      {"return [ModelSymmetry.calculateSymmetry(7), ModelSymmetry.symResultA];", "[-1.0,0.0]"},
  });
}

TEST_F(SimulatorSimilarity, TheSettingsAreSimulatorParametersBetweenNeuronsAndBodyConstraints) {
  ParamInterface& p = simulator->getSimParams();
  std::vector<std::string> ids;
  // A null id becomes an empty string, since std::string must not be built from null, and the
  // indexes still match the properties.
  for (int i = 0; i < p.getPropCount(); i++) ids.push_back(p.getId(i) ? p.getId(i) : "");
  auto position = [&](const char* id) {
    for (size_t k = 0; k < ids.size(); k++)
      if (ids[k] == id) return (int)k;
    // Reported here because the -1 returned next would pass as "earlier" in the comparisons below.
    ADD_FAILURE() << id << " is not in sim_params";
    return -1;
  };
  const char* const inOrder[] = {"simil_type",  "simil_greedy_parts", "simil_parts", "simil_density",
                                 "symPosSteps", "geom_density",       "minjoint"};
  // Comparing neighbours is enough: seven names need six comparisons and the whole order follows.
  // Other parameters may stand between them.
  for (size_t k = 1; k < sizeof inOrder / sizeof inOrder[0]; k++)
    EXPECT_LT(position(inOrder[k - 1]), position(inOrder[k])) << inOrder[k - 1] << " before " << inOrder[k];
}

TEST_F(SimulatorSimilarity, ResetReturnsTheDefaults) {
  // The settings leave their defaults first, for example symPosSteps goes from 10 to 30, so one
  // that the reset skips shows up.
  eval(
      "SimilMeasure.simil_type=0; SimilMeasureDistribution.simil_bin_num=5; SimilMeasureHungarian.simil_neuro=3; "
      "ModelSymmetry.symPosSteps=30; ModelGeometry.geom_density=7; Simulator.resetToDefaults();");
  expectTexts({
      {"return [SimilMeasure.simil_type, SimilMeasureDistribution.simil_bin_num, SimilMeasureHungarian.simil_neuro, "
       "ModelSymmetry.symPosSteps, ModelGeometry.geom_density];",
       "[1,128,0.1,10,3.0]"},
  });
}

// A lone record with two instances has a copy of itself to compare with, at distance 0. With one
// instance there is no other genotype, and simi is 1.
TEST_F(SimulatorSimilarity, GenotypeSimilarityUsesTheSelectedMeasure) {
  expectTexts({
      {"GenePools[0].clear(); var g=GenePools[0].add(\"X\"); g.instances=2; return g.simi;", "0.0"},
      {"GenePools[0].clear(); var g=GenePools[0].add(\"X\"); g.instances=1; return g.simi;", "1.0"},
  });
  Geno a(SString("X")), b(SString("XXX"));
  double expected = simulator->getSimilMeasure().evaluateDistance(&a, &b);
  // A distance of 0 would let the equality checks below pass without showing that a measure ran.
  EXPECT_GT(expected, 0);
  EXPECT_EQ(simulator->evaluateDistance(a, b), expected);
  // One other record with one instance: the average is that one distance.
  EXPECT_EQ(eval("GenePools[0].clear(); var a=GenePools[0].add(\"X\"); a.instances=1; "
                 "GenePools[0].add(\"XXX\").instances=1; return a.simi;")
                .getDouble(),
            expected);
}

TEST_F(SimulatorSimilarity, GenotypesLikeATargetAreTheOnesNearIt) {
  // The target X must pick the record X in 20 draws out of 20, so a lucky draw cannot pass. The
  // target XX equals neither record and gets null, not the nearest one.
  eval("GenePools[0].clear(); GenePools[0].add(\"X\").instances=1; GenePools[0].add(\"XXXX\").instances=1;");
  expectTexts({
      {"var g=Geno.newFromString(\"X\"), n=0; for(var i=0;i<20;i++) if(GenePools[0].randomLikeGeno(0,g).genotype==\"X\") "
       "n++; return n;",
       "20"},
      {"return GenePools[0].randomLikeGeno(0, Geno.newFromString(\"XX\"));", "null"},
  });
}
