// tests/sim/scripts/handle_encodings_script_test.cpp - the fH handle and fB gene encodings as scripts reach them.
#include "foundation/log/log.h"
#include "tests/sim/scripts/script_cases.h"
#include <gtest/gtest.h>
#include <string>

namespace {

using HandleEncodingsScript = ScriptCases;

TEST_F(HandleEncodingsScript, HandleBodies) {
  expectTexts({
      {"var m=Model.newFromString(\"/*H*/3\\nj:\"); var p=m.getPart(1);\n"
       "return [m.numparts,m.numjoints,p.x,p.dn,m.getJoint(0).stam];",
       "[2,1,1.0,1.0,0.25]"},
      // Stick 1's y meets stick 0's x: stick 1 is the root.
      {"var m=Model.newFromString(\"/*H*/1\\nj:0.5, -1, l=0.3\\nj:-0.2, 0.5, l=0.7\");\n"
       "return [m.numparts,m.getPart(1).x,m.getPart(2).x];",
       "[3,0.7,1.0]"},
      {"return [Geno.newFromString(\"/*H*/0\\nj:\").is_valid,Geno.newFromString(\"/*H*/x\\nj:\").is_valid,"
       "Geno.newFromString(\"/*H*/2\\nj:\\n#c\\n\").is_valid,Geno.newFromString(\"/*H*/2\\nn:\").is_valid,"
       "Geno.newFromString(\"/*H*/2\\nj:\\nn:d=Nope\").is_valid,Geno.newFromString(\"/*H*/2\\nj:0.5\").is_valid];",
       "[0,0,0,0,0,1]"},
      {"return GenMan.validate(Geno.newFromString(\"/*H*/1\\nc:\\nj:0, 0.5\\nn:d=Nope\")).rawgenotype;",
       "1\nj:y0=0.5\nc:\n"},
      {"return GenMan.validate(Geno.newFromString(\"/*H*/2\\nj:0.5\")).rawgenotype;", "2\nj:0.5"},
      {"return [GenMan.fH_mut_addition,GenMan.fH_mut_add_joint,GenMan.getSimplest(\"H\").rawgenotype];",
       "[0.3,0.33,3\nj:]"},
  });
}

TEST_F(HandleEncodingsScript, GeneStrings) {
  expectTexts({
      {"return Geno.newFromString(\"/*B*/5\\naaazz\").getConverted(\"H\").rawgenotype;", "5\nj:-1.0\nj:\n"},
      // B reaches f0 through H.
      {"var m=Model.newFromString(\"/*B*/5\\naaazz\"); return [m.numparts,m.numjoints];", "[3,2]"},
      {"return [Geno.newFromString(\"/*B*/5\\naaazz\").is_valid,Geno.newFromString(\"/*B*/5\\nbbaazz\").is_valid,"
       "Geno.newFromString(\"/*B*/5\\naajjzz\").is_valid];",
       "[1,0,0]"},
      {"return GenMan.validate(Geno.newFromString(\"/*B*/5\\nbbaazz\")).rawgenotype;", "5\naabbaazz"},
      {"return GenMan.validate(Geno.newFromString(\"/*B*/5\\naajjzz\")).rawgenotype;", "5\naaazzaajjzz"},
      {"return Geno.newFromString(\"/*B*/1\\naaqnnzz\").getConverted(\"H\").rawgenotype;",
       "1\nc:0.28, 0.040000000000000036, 0.001\n"},
      {"return [GenMan.fB_mut_substitution,GenMan.fB_cross_crossover,GenMan.getSimplest(\"B\").rawgenotype];",
       "[0.6,1.0,5\naaazz]"},
  });
  // Parents of different dimensions never cross over.
  std::string child = text(
      "return GenMan.crossOver(Geno.newFromString(\"/*B*/5\\naaazz\"),Geno.newFromString(\"/*B*/3\\naaazz\")).info;");
  EXPECT_NE(child.find("CrossOver() tried 100x and failed"), std::string::npos) << child << "\n" << log.text();
  // Seeded: some substitutions make a text that validation then lengthens, and the shared generator's
  // state depends on the tests run before in the same process.
  std::string mutant = text(
      "Math.seed=1; GenMan.fB_mut_substitution=1; GenMan.fB_mut_insertion=0; GenMan.fB_mut_nclassins=0; GenMan.fB_mut_deletion=0;\n"
      "GenMan.fB_mut_translocation=0; return GenMan.mutate(Geno.newFromString(\"/*B*/5\\naaazz\")).rawgenotype;");
  EXPECT_EQ(mutant.size(), 7u) << mutant << "\n" << log.text();
}

}  // namespace
