// tests/sim/scripts/gene_pool_script_test.cpp - the script classes GenePools, GenePool and Genotype: records, fitness, selection.
#include "sim/genepool/gen_library.h"

#include "foundation/log/log.h"
#include "tests/sim/simulator_files.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

using GenePoolScript = SimulatorScripts;

// Drives gene pools, their records and the selected genotype through scripts. Records enter a pool
// by add or moveTo, get a fitness from the pool's formula when it is read, and are then picked by
// selection, merged, split or turned into creatures. The simulator keeps pools, settings and
// counters between the scripts of a test, so many expected numbers count what earlier cases left
// behind. Genotype stands for the selected record, or for a static one in no pool while
// GenePools.genotype is -1.
TEST_F(GenePoolScript, RecordsTakeUidsAndOrdinalNumbers) {
  expectTexts({
      {"return GenePools[0].name;", "Initial gene pool"},
      {"return [GenePools.size, GenePools.group, GenePools.genotype];", "[1,0,-1]"},
      {"var g=GenePools[0].add(\"//0\\np:\\n\"); "
       "return [String.substr(g.uid,0,1), GenePools[0].findUID(g.uid), g.num==Simulator.last_genotype_num];",
       "[g,0,1]"},
      {"return GenePools[0].findUID(\"7\");", "-1"},
  });
  // With the counter set back to 3, letting in a record numbered 5 takes it to 5, and the next add
  // gets 6. The size of 4 includes the record added before this line.
  eval("Simulator.last_genotype_num=3;");
  expectTexts({
      {"var g=Genotype.newFromString(\"//0\\np:\\n\"); g.num=5; GenePools[0].add(g.geno); "
       "var h=Genotype.newFromString(\"//0\\np:\\n\"); h.num=5; h.moveTo(GenePools[0]); "
       "return Simulator.last_genotype_num;",
       "5"},
      {"return GenePools[0].add(\"X\").num;", "6"},
      {"return GenePools[0].size;", "4"},
  });
  eval("Simulator.resetToDefaults();");
  expectTexts({
      {"return [GenePools[0].size, Simulator.last_genotype_num];", "[0,0]"},
  });
}

// A clone takes over counts, velocity and data but gets a new uid and an empty author. Assigning
// the same genotype keeps the timestamp; a different one renews it and recomputes the part count,
// while the name stays. An invalid genotype still makes a record, with no parts. Outside a pool
// deleteOne just counts down, here from 0 to -1.
TEST_F(GenePoolScript, RecordsCopyRecomputeAndLeavePools) {
  expectTexts({
      {"var g=Genotype.newFromString(\"X\"); g.instances=2; g.velocity=3; g.info_author=\"me\"; g.data[\"k\"]=7; "
       "var c=g.clone(); return [c.uid!=g.uid, c.instances, c.velocity, c.info_author, c.data[\"k\"], c.numparts];",
       "[1,2,3.0,,7,2]"},
      {"var g=Genotype.newFromString(\"X\"); g.info_timestamp=5; g.genotype=\"X\"; var same=g.info_timestamp; "
       "g.name=\"N\"; g.genotype=\"XX\"; return [same, g.info_timestamp>5, g.name, g.numparts];",
       "[5.0,1,N,3]"},
      {"var g=Genotype.newFromString(\"//0\\nbad\\n\"); return [g.is_valid, g.numparts, g.energy0, g.name!=\"\"];",
       "[0,0,1.0,1]"},
      {"var g=Genotype.newFromString(\"X\"); g.deleteOne(); return g.instances;", "-1"},
      {"var g=GenePools[0].add(\"X\"); var m=g.moveTo(null); return [m.index, m.genepool, GenePools[0].size];",
       "[-1,null,0]"},
      {"var g=GenePools[0].add(\"X\"); g.instances=1; return g.simi;", "1.0"},
      {"var g=Genotype.newFromString(\"X\"); return [g.getModel().numparts, g.convtrace1, g.f0genotype!=\"\"];",
       "[2,,1]"},
      {"GenePools.newGenotype(\"X\"); var before=Genotype.getModel().numparts; GenePools.newGenotype(\"XX\"); "
       "return [before, Genotype.getModel().numparts];",
       "[2,3]"},
  });
}

TEST_F(GenePoolScript, SelectionsOnAnEmptyPoolGiveNull) {
  for (const char* call : {"best()", "worst()", "random()", "roulette()", "revroulette()", "tournament(1)",
                           "tournament(0)"})
    EXPECT_EQ(text(std::string("return GenePools[0].") + call + ";"), "null") << call;
  // With a record present, a tournament of size 0 still gives null, so that result does not depend
  // on the pool being empty.
  eval("GenePools[0].add(\"X\");");
  EXPECT_EQ(text("return GenePools[0].tournament(0);"), "null");
  EXPECT_EQ(text("return GenePools[0].tournament(1).genotype;"), "X");
}

// The pool's average runs the formula for every record: a tournament computes it only for an unrated
// contestant, which counts with it.
TEST_F(GenePoolScript, ATournamentRatesThePoolOnlyForAnUnratedContestant) {
  // The formula prints a word each time it runs, so counting that word in the log counts the
  // evaluations. The five records here are all rated.
  eval("GenePools[0].fitness=\"Simulator.print(\\\"rated\\\"); return this.velocity;\"; "
       "for(var v=1;v<=5;v++){var g=GenePools[0].add(\"X\"); g.velocity=v; g.instances=1;}");
  auto ratings = [&] {
    return std::count_if(log.entries().begin(), log.entries().end(),
                         [](const LogCapture::Entry& e) { return e.text == "rated"; });
  };
  auto before = ratings();
  eval("GenePools[0].tournament(3);");
  // Working out the average as well would have rated the whole pool and added five more.
  EXPECT_EQ(ratings() - before, 3) << "one rating per contestant";

  // Rated 1 and 5 and one unrated, drawn alike: with the average, 3, the unrated record wins three of the nine
  // ordered pairs (against the 1, and against itself); with 0 for it, one; with more than 5, five.
  eval("GenePools[0].clear(); var a=GenePools[0].add(\"X\"); a.velocity=1; a.instances=1; "
       "var b=GenePools[0].add(\"XX\"); b.velocity=5; b.instances=1; GenePools[0].add(\"XXX\");");
  int unratedWins = 0;
  for (int i = 0; i < 900; i++) unratedWins += text("return GenePools[0].tournament(2).genotype;") == "XXX";
  // Three of nine pairs means about 300 wins in 900 tournaments. Counting the unrated record as 0
  // would give about 100 and as more than 5 about 500, so the bounds tell the three apart.
  EXPECT_GT(unratedWins, 200);
  EXPECT_LT(unratedWins, 400);
}

// The caller reads fit, then counts 2000 steps under the limits it had before.
TEST_F(GenePoolScript, LimitsSetForOrByTheFormulaEndWithIt) {
  // Reading fit runs the formula inside the caller's script. A limit of 50 or 100 steps that
  // outlived it would stop the loop before n reached 2000, and the three settings returned show
  // that the caller's own values are back.
  const char* counting = "var f=GenePools[0].add(\"X\").fit; var n=0; for(var i=0;i<2000;i++) n++; "
                         "return [f, n, Simulator.vm_step_limit, Simulator.vm_step_warning, Simulator.vm_time_limit];";
  struct Case {
    const char* setup;
    const char* expected;
  };
  // The formula sets limits itself in the first two cases, and the pool's fitness_step_limit does
  // so in the third. In the last the formula lifts its limit to 0, yet the caller must get its
  // 1000000 back.
  const Case cases[] = {
      {"GenePools[0].fitness=\"Simulator.vm_step_limit=50; return 1;\";", "[1.0,2000,0,0,0.0]"},
      {"GenePools[0].fitness=\"Simulator.vm_step_warning=10; Simulator.vm_time_limit=0.5; return 2;\";",
       "[2.0,2000,0,0,0.0]"},
      {"GenePools[0].fitness=\"return 3;\"; GenePools[0].fitness_step_limit=100;", "[3.0,2000,0,0,0.0]"},
      {"GenePools[0].fitness=\"Simulator.vm_step_limit=0; return 4;\"; GenePools[0].fitness_step_limit=100; "
       "Simulator.vm_step_limit=1000000;",
       "[4.0,2000,1000000,0,0.0]"},
  };
  for (const Case& c : cases) {
    // Settings survive from one case to the next, so each case starts from an empty pool with no
    // limits.
    eval("GenePools[0].clear(); GenePools[0].fitness_step_limit=0; Simulator.vm_step_limit=0; "
         "Simulator.vm_step_warning=0; Simulator.vm_time_limit=0;");
    eval(c.setup);
    EXPECT_EQ(text(counting), c.expected) << c.setup << "\n" << log.text();
  }
  eval("Simulator.vm_step_limit=0;");
}

TEST_F(GenePoolScript, ScaledFitnessMapsTheAverageToOneAndTheBestToFitma) {
  eval("GenePools[0].fitness=\"return this.velocity;\"; GenePools[0].fitfun=1; "
       "for(var v=1;v<=3;v++){var g=GenePools[0].add(\"X\"); g.velocity=v; g.instances=1;} "
       "GenePools[0].add(\"XX\");");  // unrated: ignored by the scaling
  // Velocities 1, 2 and 3 have the average 2 and the variance (1 + 0 + 1) / 3.
  double deviation = std::sqrt(2.0 / 3.0);
  // Below the average the slope is 1 / (2 * deviation), so 1 maps to about 0.39. The best maps to
  // 2, where that same slope would give just 1.61.
  double expected[] = {(1 - 2) / (2 * deviation) + 1, 1, 2};
  for (int i = 0; i < 3; i++) {
    double fit2 = eval(("return GenePools[0][" + std::to_string(i) + "].fit2;").c_str()).getDouble();
    EXPECT_NEAR(fit2, expected[i], 1e-9) << i;
  }
  EXPECT_EQ(text("return [GenePools[0][2].fit, GenePools[0].best().velocity, GenePools[0].worst().genotype];"),
            "[3.0,3.0,XX]");
  eval("GenePools[0].fitfun=0;");
  // With fitfun at 0 there is no scaling, and fit2 is the plain fitness again.
  EXPECT_EQ(text("return GenePools[0][0].fit2;"), "1.0");
}

// A formula can call functions from the user code: 2 + 10 = 12. Without a return value it counts
// as 0 and logs an error, and a record in no pool has no formula to run, so its fit is 0 too.
TEST_F(GenePoolScript, FormulasSeeTheRecordAndTheUserCode) {
  eval("Simulator.usercode=\"function bonus(){return 10;}\";");
  expectTexts({
      {"return GenePools[0].fitness_is_valid;", "0"},
      {"GenePools[0].fitness=\"return this.velocity+bonus();\"; var g=GenePools[0].add(\"X\"); g.velocity=2; "
       "return [GenePools[0].fitness_is_valid, g.fit, g.fit2];",
       "[1,12.0,12.0]"},
      {"GenePools[0].fitness=\"this.velocity;\"; return GenePools[0][0].fit;", "0.0"},
      {"var g=Genotype.newFromString(\"X\"); g.velocity=4; return g.fit;", "0.0"},
  });
  EXPECT_TRUE(
      log.has("GenLibrary", "calcBaseFitness", LOG_ERROR, "Fitness formula for 'Initial gene pool' returned no value"))
      << log.text();
}

TEST_F(GenePoolScript, FormulaAndGenotypeProblemsAreLogged) {
  // The broken formula is reported when a fitness is asked for, which is why the script adds a
  // record and reads fit.
  eval("GenePools[0].fitness=\"return (\"; var g=GenePools[0].add(\"X\"); return g.fit;");
  EXPECT_TRUE(log.has("GenLibrary", "calcBaseFitness", LOG_ERROR, "Fitness formula for 'Initial gene pool' is invalid"))
      << log.text();
  EXPECT_EQ(text("return GenePools[0].fitness_is_valid;"), "0");
  // groupchk turns on the check at add: the invalid genotype is still added, but with a warning
  // that names the pool.
  eval("Simulator.groupchk=1; var g=GenePools[0].add(\"//0\\nbad line\\n\"); g.name=\"Bad\";");
  EXPECT_TRUE(log.has("GenGroup", "add", LOG_WARN, "added to 'Initial gene pool'")) << log.text();
}

TEST_F(GenePoolScript, InstancesMergeSplitAndDelete) {
  // Merging adds the instances and weights the velocity by them: (2 * 1 + 1 * 4) / 3 = 2.
  eval("var a=GenePools[0].add(\"X\"); a.instances=2; a.velocity=1; "
       "var b=GenePools[0].add(\"X\"); b.instances=1; b.velocity=4; GenePools[0].mergeInstances();");
  expectTexts({
      {"return [GenePools[0].size, GenePools[0][0].instances, GenePools[0][0].velocity];", "[1,3,2.0]"},
  });
  // The merged record with three instances becomes three records of one each, so the instance
  // total stays 3.
  eval("GenePools[0].splitInstances();");
  expectTexts({
      {"return [GenePools[0].size, GenePools[0][0].instances, GenePools[0][1].instances, GenePools[0][2].instances,"
       " GenePools[0].genotype_instances];",
       "[3,1,1,1,3]"},
  });
  // This record has a single instance left, so taking one away removes the record from the pool.
  eval("GenePools[0].deleteOne(0);");
  EXPECT_EQ(text("return GenePools[0].size;"), "2");
  eval("GenePools[0].delete(9);");
  EXPECT_TRUE(log.has("GenePool", "delete", LOG_ERROR, "Invalid index 9 (allowed range is 0..1)")) << log.text();
}

TEST_F(GenePoolScript, OffspringOfTheSelectionAreOneGenerationLater) {
  // The mutant replaces the selected static record, one generation after its parent: 4 + 1 = 5.
  eval("GenePools.newGenotype(\"X\"); Genotype.gnum=4; GenePools.mutateSelected();");
  EXPECT_EQ(text("return [Genotype.gnum, GenePools.genotype];"), "[5,-1]");
  // Crossover counts from the later parent: the larger of 2 and 7, plus 1, is 8. The child becomes
  // the static record, so the selection goes from 0 to -1.
  eval("var a=GenePools[0].add(\"XX\"); a.gnum=2; var b=GenePools[0].add(\"XXX\"); b.gnum=7; "
       "GenePools.genotype=0; GenePools.crossoverSelected(1);");
  EXPECT_EQ(text("return [Genotype.gnum, GenePools.genotype];"), "[8,-1]");
  // The copy goes to the end of pool 0, behind the two parents, and becomes the selected record at
  // index 2.
  eval("GenePools.newGenotype(\"X\"); GenePools.copySelected(0);");
  EXPECT_EQ(text("return [GenePools.genotype, Genotype.genotype];"), "[2,X]");
}

TEST_F(GenePoolScript, TheSelectedRecordRemovedByAScriptFallsBackToTheStaticOne) {
  // Both ways of removal leave the pool empty, so the record added in the second round is again at
  // index 0.
  for (const char* removal : {"GenePools[0][0].delete();", "GenePools[0].clear();"}) {
    eval("GenePools[0].add(\"XX\"); GenePools.genotype=0;");
    EXPECT_EQ(text("return Genotype.genotype;"), "XX");
    eval(removal);
    EXPECT_EQ(text("return [GenePools.genotype, Genotype.index];"), "[-1,-1]") << removal;
  }
}

// A creature takes the generation of the record it is born from. createFromGenotype uses the
// selected record, first the pool's and then, after newGenotype, the static one. The size of 2
// includes the creature from the first case.
TEST_F(GenePoolScript, CreaturesAreBornFromRecordsWithTheirGeneration) {
  expectTexts({
      {"var g=GenePools[0].add(\"X\"); g.gnum=3; return Populations[0].add(g).gnum;", "3"},
      {"GenePools.genotype=0; return [Populations.createFromGenotype().gnum, Populations[0].size];", "[3,2]"},
      {"GenePools.newGenotype(\"XX\"); return Populations[0].createFromGenotype().numparts;", "3"},
  });
}

TEST_F(GenePoolScript, PoolsAreAddedSelectedAndRemoved) {
  eval("GenePools.deleteGroup(0);");
  EXPECT_TRUE(log.has("GenLibrary", "p_remgroup", LOG_WARN, "The last group may not be removed")) << log.text();
  // Removing B at index 1 moves C from 2 to 1, and C ends up as the selected pool. It has no
  // records, so selecting index 3 below is refused with the text for an empty list.
  eval("GenePools.addGroup(\"B\"); GenePools.addGroup(\"C\"); GenePools.deleteGroup(1);");
  EXPECT_EQ(text("return [GenePools.size, GenePools.group, GenePool.name];"), "[2,1,C]");
  eval("GenePools.genotype=3;");
  EXPECT_TRUE(log.has("GenePools", "genotype", LOG_ERROR, "Invalid index 3 (this list is empty)")) << log.text();
  EXPECT_EQ(text("var n=\"\"; for(var p in GenePools) n+=p.name+\";\"; return n;"), "Initial gene pool;C;");
}

TEST_F(GenePoolScript, StatisticsAreInstanceWeightedOverRatedRecords) {
  // An empty pool gives 0.0, not null.
  EXPECT_EQ(text("return GenePools[0].getStatsMin(\"velocity\");"), "0.0");
  // The record with velocity 5 has no instances and is left out, so the maximum is 4. The average
  // is (2 * 1 + 1 * 4) / 3 = 2. Instances are weighted by themselves: (2 * 2 + 1 * 1) / 3 = 1.67.
  // st_count is the 3 instances, not the number of records.
  eval("var v=[5,1,4]; var n=[0,2,1]; "
       "for(var i=0;i<3;i++){var g=GenePools[0].add(\"X\"); g.velocity=v[i]; g.instances=n[i];}");
  expectTexts({
      {"return [GenePools[0].getStatsMin(\"velocity\"), GenePools[0].getStatsAvg(\"velocity\"), "
       "GenePools[0].getStatsMax(\"velocity\")];",
       "[1.0,2.0,4.0]"},
      {"return GenePools[0].getStatsAvg(\"name\");", "null"},
      {"return GenePools[0].getStatsAvg(\"instances\");", "1.6666666666666667"},
      {"return [stats.st_count, stats.st_max_velocity];", "[3,4.0]"},
  });
  eval("GenePools.addGroup(\"Second\"); GenePools[1].add(\"X\").instances=1;");
  expectTexts({
      {"return [GenePools[1].getStatsMax(\"numparts\"), GenePools[0].getStatsMax(\"numparts\")];", "[2.0,2.0]"},
      {"return Populations[0].getStatsMax(\"energy\");", "null"},
  });
}

}  // namespace
