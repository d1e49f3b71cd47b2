// tests/sim/scripts/genetics_script_test.cpp - genotypes, Models and GenMan as scripts see them in a simulator.
#include "foundation/log/log.h"
#include "tests/sim/simulator_files.h"
#include <gtest/gtest.h>
#include <string>

namespace {

using GeneticsScript = SimulatorScripts;

TEST_F(GeneticsScript, FormatDeclarationsAndConversionFailures) {
  expectTexts({
      {"var g=Geno.newFromString(\"//0\\np:\"); return [g.format,g.genotype];", "[0,/*0*/p:]"},
      {"return Geno.newFromString(\"/*4*/X\").format;", "4"},
      {"var g=Geno.newFromString(\"/0X\"); return [g.format,g.rawgenotype];", "[1,/0X]"},
      {"return Geno.newFromString(\"/*0 s*/p:\").format;", "invalid"},
      {"return Geno.newFromString(\"/*7*/X\").getConverted(\"0\").info;", "Converter not found"},
      {"var g=Geno.newFromString(\"X\"); g.is_valid=0; return g.getConverted(\"0\").info;",
       "Invalid genotype cannot be converted"},
      {"var c=Geno.newFromString(\"Xx\").getConverted(\"0\"); return [c.format,c.rawgenotype,c.info];",
       "[invalid,,f1->f0 conversion failed (Recursive encoding)]"},
      {"return Geno.newFromString(\"X\").getConverted(\"0\").rawgenotype;", "p:\np:1.0\nj:0, 1, dx=1.0, 0.0, 0.0\n"},
  });
  // The script itself just sees the format "invalid"; the log is where the rejected declaration is
  // quoted, with its comment marks. The blank inside "0 s" is part of what is quoted.
  EXPECT_TRUE(log.has("Geno", "init", LOG_ERROR, "Invalid genotype format declaration: '/*0 s*/'")) << log.text();
}

// Validity comes from trying the genotype, not from its spelling alone. In "//0\np:\nj:0,5" each
// line is well formed, but there is one Part, #0, so a Joint to Part #5 makes the answer 0.
TEST_F(GeneticsScript, ValidatorsJudgeByBuildingTheModel) {
  expectTexts({
      {"return [Geno.newFromString(\"X\").is_valid,Geno.newFromString(\"//0\\np:\\nj:0,5\").is_valid];", "[1,0]"},
      {"return Geno.newFromString(\"/*7*/X\").is_valid;", "0"},
  });
  // Neither GenMan (no f7 operators) nor the model validator (no chain) can tell.
  EXPECT_TRUE(log.has("Geno", "isValid", LOG_WARN,
                      "Wrong configuration? No genotype validators defined for genetic format 'f7'."))
      << log.text();

  // The converter switches are simulator settings.
  expectTexts({
      {"sim_params.genkonw0=0; return Geno.newFromString(\"X\").getConverted(\"0\").info;", "Converter not found"},
      {"sim_params.genkonw0=1; return Geno.newFromString(\"X\").getConverted(\"0\").format;", "0"},
  });
}

// A Model is returned even when its text is wrong: "j:0, 5" leaves a Model with the one Part that
// could be read, and the reason goes to the log. Code that needs a complete body can't rely on a
// non-null result.
TEST_F(GeneticsScript, ModelsFromF0AndF1Texts) {
  // In the checkpoint case the two "checkpoint:" lines split the text into sections of 1, 2 and 1
  // parts. The section after the first marker is checkpoint 0 and the one after the second is
  // checkpoint 1, so index 2 is past the end and gives null. In the neuron case "c:0,0,0.5" links
  // neuron 0 to itself with weight 0.5; it is the sole input, so the weight of input 1 is null.
  expectTexts({
      {"var m=Model.newFromString(\"X\"); return [m.numparts,m.numjoints,m.shape_type,m.solid_model.shape_type];",
       "[2,1,0,1]"},
      {"return Model.newFromString(\"X\").solid_model.solid_model;", "null"},
      {"var m=Model.newFromString(\"//0\\np:\\np:1\\nj:0,1\"); return [m.numparts,m.numjoints];", "[2,1]"},
      {"var m=Model.newFromString(\"//0\\np:\"); return [m.numparts,m.size_x,m.size_y,m.size_z];",
       "[1,2.0,2.0,2.0]"},
      {"var m=Model.newWithCheckpoints(\"//0\\np:\\ncheckpoint:\\np:\\np:1\\nj:0,1\\ncheckpoint:\\np:\"); "
       "return [m.numparts,m.numcheckpoints,m.getCheckpoint(0).numparts,m.getCheckpoint(1).numparts,"
       "m.getCheckpoint(2)];",
       "[1,2,2,1,null]"},
      {"return Model.newFromString(\"//0\\np:\\nj:0, 5\").numparts;", "1"},
      {"var m=Model.newFromString(\"//0\\np:\\np:1\\nj:0,1\\nn:d=N\\nc:0,0,0.5\"); var n=m.getNeuroDef(0);\n"
       "return [n.getInputWeight(0),n.getInputWeight(1),n.getInputNeuroIndex(0),n.getInputCount,n.d];",
       "[0.5,null,0,1,N]"},
  });
  // The line number points at "j:0, 5" within the genotype's body: "p:" and then the joint, with
  // the "//0" declaration not counted.
  EXPECT_TRUE(log.has("Model", "build", LOG_ERROR, "Invalid reference to Part #5, line #2")) << log.text();
}

// The bodies can be read, but the check of the finished Model turns them down: a Joint from x=0 to
// x=3 has length 3 where 2 is allowed, the Part at x=5 has no Joint, and Joints 0-1 and 1-0 count
// as duplicates although their ends are swapped.
TEST_F(GeneticsScript, ModelCheckMessages) {
  // The doubled backslash leaves "\n" as an escape for the script's own string literal to turn
  // into a line break. A real line break here would end up inside the script's source text.
  const struct {
    const char* genotype;
    int level;
    const char* message;
  } cases[] = {
      {"p:\\np:3\\nj:0,1", LOG_ERROR, "Joint #0 too long (its length 3 exceeds allowed 2)"},
      {"p:\\np:1\\np:5\\nj:0,1", LOG_ERROR, "Not all parts connected (eg. Part #0 and Part #2)"},
      {"p:\\np:1\\nj:0,1\\nj:1,0", LOG_ERROR, "Illegal duplicate Joint #0 and Joint #1"},
      {"p:\\np:1,sh=1\\nj:0,1", LOG_WARN, "Inconsistent part shapes (mixed ball-and-stick and solids shape types)"},
  };
  for (const auto& c : cases) {
    std::string statement = std::string("return Model.newFromString(\"//0\\n") + c.genotype + "\").geno.is_valid;";
    // The mixed shapes are logged as a mere warning, yet that genotype is just as invalid as the
    // three with errors.
    EXPECT_EQ(text(statement), "0") << c.genotype;
    // The log keeps growing through the loop, so the messages have to differ from case to case;
    // otherwise an earlier entry could satisfy a later check.
    EXPECT_TRUE(log.has("Model", "internalCheck", c.level, c.message)) << c.genotype << "\n" << log.text();
  }
}

// mutate() and crossOver() report failure through the info of the Geno they return, while
// getSimplest() gives null for a format without operators. validate() repairs what it can: a stray
// ")" is dropped, "X[N,]" loses its comma and the empty "X[]" gets an N.
TEST_F(GeneticsScript, GenManOperations) {
  expectTexts({
      {"var g=GenMan.getSimplest(\"0\"); return [g.rawgenotype,g.name,g.info];",
       "[p:\np:1\nj:0,1,Root,The simplest genotype of format f0 for operators 'Default'.]"},
      {"return GenMan.getSimplest(\"7\");", "null"},
      {"return GenMan.mutate(Geno.newFromString(\"/*7*/X\")).info;",
       "GENOPER_NOOPER: Mutate(): don't know how to handle genetic format 7"},
      {"return GenMan.crossOver(Geno.newFromString(\"//0\\np:\"),Geno.newFromString(\"X\")).info;",
       "GENOPER_NOOPER: CrossOver(): does not work for parents with differing genetic formats (0 and 1)"},
      {"return [GenMan.validate(Geno.newFromString(\"X,X\")).genotype,GenMan.validate(Geno.newFromString(\"X)\")).genotype,"
       "GenMan.validate(Geno.newFromString(\"X[N,]\")).genotype,GenMan.validate(Geno.newFromString(\"X[]\")).genotype];",
       "[(X, X),X,X[N],X[N]]"},
      {"return [Geno.newFromString(\"X(X)X\").is_valid,Geno.newFromString(\"X()\").is_valid,"
       "Geno.newFromString(\"X[N]X[N,-1:2]\").is_valid];",
       "[0,0,1]"},
      {"return Geno.newFromString(\"X\").autoname;", "Uwuwit Si"},
  });
}

// With all the listed weights at zero, mutate() has no kind of change to choose, so its tries fail
// until it gives up at 100.
TEST_F(GeneticsScript, AMutationThatNeverWorksCountsAHundredTries) {
  // A weight missing from this list would keep its value, and a mutation of that kind could then
  // succeed and spoil the exact counts below.
  const char* weights[] = {"f0_p_new", "f0_p_del", "f0_p_swp", "f0_p_pos", "f0_p_den", "f0_p_frc", "f0_p_ing",
                           "f0_p_asm", "f0_j_new", "f0_j_del", "f0_j_stm", "f0_j_stf", "f0_j_rsf", "f0_j_vred",
                           "f0_j_vgrn", "f0_j_vblu", "f0_n_new", "f0_n_del", "f0_n_prp", "f0_c_new", "f0_c_del",
                           "f0_c_wei"};
  std::string zero;
  for (const char* w : weights) zero += std::string("GenMan.") + w + "=0; ";
  // The weights belong to the simulator's GenMan, not to one script run, so they still hold when
  // the next script calls mutate().
  eval(zero.c_str());
  // clrstats() comes first so that the counters start from zero. Both then read 100, which shows
  // that a failed try counts in gen_count as well as in gen_mfailed.
  EXPECT_EQ(text("GenManStats.clrstats(); "
                 "var g=GenMan.mutate(Geno.newFromString(\"//0\\np:\\np:1\\nj:0,1\")); "
                 "return [g.info,GenManStats.gen_mfailed,GenManStats.gen_count];"),
            "[GENOPER_OPFAIL: Mutate() tried 100x and failed,100,100]")
      << log.text();
  EXPECT_TRUE(log.has("GenMan", "Mutate", LOG_WARN, "Tried 100x and failed: p:")) << log.text();
}

TEST_F(GeneticsScript, OperatorsReportNamesWhatEachFormatOffers) {
  // operReport() gives its answer through the log, so the script's result is not looked at.
  eval("GenMan.operReport();");
  for (const char* line : {"format f0 (Default): checkValidity validate mutate crossover getSimplest",
                           "format f1 (Default): checkValidity validate mutate crossover getSimplest"})
    EXPECT_TRUE(log.has("GenMan", "Report", LOG_INFO, line)) << line << "\n" << log.text();
}

}  // namespace
