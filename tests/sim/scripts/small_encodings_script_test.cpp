// tests/sim/scripts/small_encodings_script_test.cpp - the f9, fF and fn encodings as scripts reach them.
#include "foundation/log/log.h"
#include "tests/sim/scripts/script_cases.h"
#include <gtest/gtest.h>
#include <string>

namespace {

using SmallEncodingsScript = ScriptCases;

// L undoes the step of R, so RL ends on the part it started from: 2 parts and 1 joint. RLR walks
// the same joint again and adds nothing. A space makes the genotype invalid, and validation drops
// it: "R R" becomes "RR".
TEST_F(SmallEncodingsScript, TurtleBodies) {
  expectTexts({
      {"var m=Model.newFromString(\"/*9*/RL\"); var p=m.getPart(0);\n"
       "return [m.numparts,m.numjoints,p.vr,p.vg,p.vb];",
       "[2,1,1.0,1.0,1.0]"},
      {"var m=Model.newFromString(\"/*9*/RLR\"); return [m.numparts,m.numjoints,m.getPart(1).vr];", "[2,1,1.0]"},
      {"var m=Model.newFromString(\"/*9*/R\"); var j=m.getJoint(0);\nreturn [j.vr,j.vg,j.vb];", "[1.0,0.0,0.0]"},
      {"return [Geno.newFromString(\"/*9*/R R\").is_valid,Geno.newFromString(\"/*9*/RUF\").is_valid];", "[0,1]"},
      {"return GenMan.validate(Geno.newFromString(\"/*9*/R R\")).rawgenotype;", "RR"},
      {"return [GenMan.f9_mut,GenMan.getSimplest(\"9\").rawgenotype];", "[0.0,R]"},
  });
  // Every letter changes and one is inserted or deleted.
  std::string mutant =
      text("GenMan.f9_mut=1; return GenMan.mutate(Geno.newFromString(\"/*9*/RRRRRRRR\")).rawgenotype;");
  // Eight letters plus one is 9, minus one is 7. Which of the two happens is random, so both
  // lengths pass and the letters themselves are not compared.
  EXPECT_TRUE(mutant.size() == 7 || mutant.size() == 9) << mutant << "\n" << log.text();
}

// The first number is the count of chambers: 6 gives 6 parts joined in a row by 5 joints, and 1
// gives a single part. A genotype takes ten numbers; nine are invalid, and validation of the lone
// "3" fills in the other nine. Growth leaves one checkpoint per chamber, so checkpoint 3 of 4
// already has 4 parts.
TEST_F(SmallEncodingsScript, ForaminiferaShells) {
  expectTexts({
      {"var m=Model.newFromString(\"/*F*/6, 0.1, 0.1, 0.1, 1.05, 1.05, 1.05, 0, 0, 0\");\n"
       "return [m.numparts,m.numjoints,m.shape_type,m.getPart(0).sh,m.getJoint(0).sh,m.Vstyle];",
       "[6,5,1,1,1,foram]"},
      {"return Model.newFromString(\"/*F*/1, 0.1, 0.1, 0.1, 1.05, 1.05, 1.05, 0, 0, 0\").numparts;", "1"},
      {"return Geno.newFromString(\"/*F*/6, 0.1, 0.1, 0.1, 1.05, 1.05, 1.05, 0, 0\").is_valid;", "0"},
      {"return Geno.newFromString(\"/*F*/6, 0.1, 0.1, 0.1, 1.05, 1.05, 1.05, 0, 0, 0\").getConverted(\"0s\")"
       ".format;",
       "0s"},
      {"return GenMan.validate(Geno.newFromString(\"/*F*/3\")).rawgenotype;",
       "3, 1.0, 1.0, 1.0, 1.05, 1.05, 1.05, 0.0, 0.0, 0.0"},
      {"var m=Model.newWithCheckpoints(\"/*F*/4, 0.1, 0.1, 0.1, 1.05, 1.05, 1.05, 0.5, 0.3, 0.1\");\n"
       "return [m.numcheckpoints,m.getCheckpoint(3).numparts];",
       "[4,4]"},
      {"GenMan.fF_xover=1.0; return GenMan.fF_xover;", "1.0"},
  });
}

// The numbers do not shape the body: a vector of two still converts to one plain part without
// joints. An empty vector is invalid, and validation turns it into [0].
TEST_F(SmallEncodingsScript, RealVectors) {
  expectTexts({
      {"var m=Model.newFromString(\"/*n*/[1, 2.5]\"); return [m.numparts,m.numjoints];", "[1,0]"},
      {"return Geno.newFromString(\"/*n*/[1, 2.5]\").getConverted(\"0\").rawgenotype;", "p:\n"},
      {"return [Geno.newFromString(\"/*n*/[]\").is_valid,Geno.newFromString(\"/*n*/[1, 2.5] x\").is_valid];", "[0,0]"},
      {"return GenMan.validate(Geno.newFromString(\"/*n*/[]\")).rawgenotype;", "[0]"},
  });
  // The validity check gathers the reader's messages into one.
  EXPECT_TRUE(log.has("Geno", "isValid", LOG_ERROR, "Extra characters after deserialized '[1, 2.5] x'")) << log.text();

  // One child is kept, either mix of the parents.
  std::string child = text(
      "GenMan.fn_xover_random=0; GenMan.fn_xover=0.9;\n"
      "return GenMan.crossOver(Geno.newFromString(\"/*n*/[0, 0]\"),Geno.newFromString(\"/*n*/[1, 1]\")).rawgenotype;");
  // With a weight of 0.9 and parents of zeros and ones, the mixes are 0.9*0 + 0.1*1 = 0.1 and
  // 0.1*0 + 0.9*1 = 0.9. Which one is returned is left to chance.
  EXPECT_TRUE(child == "[0.1, 0.1]" || child == "[0.9, 0.9]") << child << "\n" << log.text();

  // The extended information must be switched on before the mutation, as the text checked below
  // describes it. With single-variable mutation one number of two changes, hence 50%.
  std::string info = text(
      "GenMan.fn_mut_single_var=1; GenMan.gen_extmutinfo=1;\n"
      "return GenMan.mutate(Geno.newFromString(\"/*n*/[1, 2]\")).info;");
  // Position 0 means that the text starts with these words; a text without them gives npos and
  // fails too.
  EXPECT_EQ(info.find("50.00% mutation(0) of"), 0u) << info << "\n" << log.text();
}

}  // namespace
