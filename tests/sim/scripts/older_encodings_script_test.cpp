// tests/sim/scripts/older_encodings_script_test.cpp - the f2 and f3 encodings as scripts reach them.
#include "tests/sim/scripts/script_cases.h"
#include <gtest/gtest.h>
#include <string>

namespace {

using OlderEncodingsScript = ScriptCases;

// Part 1 should lie at x=-1.5 for l=1.5, and is tested with a margin of 0.001 instead of by its
// printed value. A joint value of 1.5 or nan makes the genotype invalid, while validate() just
// removes blank lines.
TEST_F(OlderEncodingsScript, SimilarityHandles) {
  expectTexts({
      {"var m=Model.newFromString(\"/*2*/3\\nj:\\n\"); return [m.numparts,m.numjoints];", "[2,1]"},
      {"var m=Model.newFromString(\"/*2*/2\\nj:0,0,0,0,l=1.5\"); var p=m.getPart(1);\n"
       "return [p.x>-1.501 && p.x<-1.499,m.getPart(0).x];",
       "[1,0.0]"},
      {"return [Geno.newFromString(\"/*2*/3\\nn:0,0,0,0,0,0\").is_valid,"
       "Geno.newFromString(\"/*2*/2\\nj:0,0,1.5,0\").is_valid,Geno.newFromString(\"/*2*/2\\nj:nan,0,0,0\").is_valid];",
       "[0,0,0]"},
      {"return GenMan.validate(Geno.newFromString(\"/*2*/3\\n\\nj:\\n  \\n\")).rawgenotype;", "3\nj:\n"},
      {"return [GenMan.f2_mutAddOper,GenMan.getSimplest(\"2\").rawgenotype];", "[0.4,3\nj:\n]"},
  });
}

// A gene starts at "aa". "aaab" holds that pair twice, overlapping, and gives two "j:" lines.
// "abzz" has no start and is invalid, but a missing "zz" is accepted, as "aa" shows. For "bc",
// validate() puts "aa" in front and adds no ending.
TEST_F(OlderEncodingsScript, LetterGenes) {
  expectTexts({
      {"return Geno.newFromString(\"/*3*/5\\naabzz\").getConverted(\"2\").rawgenotype;", "5\nj:"},
      {"return Geno.newFromString(\"/*3*/2\\naaab\").getConverted(\"2\").rawgenotype;", "2\nj:-0.92,\nj:"},
      {"var m=Model.newFromString(\"/*3*/5\\naabzz\"); return [m.numparts,m.numjoints];", "[2,1]"},
      {"return [Geno.newFromString(\"/*3*/5\\nabzz\").is_valid,Geno.newFromString(\"/*3*/5\\naa\").is_valid];",
       "[0,1]"},
      {"return GenMan.validate(Geno.newFromString(\"/*3*/5\\nbc\")).rawgenotype;", "5\naabc"},
      {"GenMan.f3_mutDelInsLength=3; return [GenMan.f3_mutDelInsLength,GenMan.getSimplest(\"3\").rawgenotype];",
       "[3,5\naabzz]"},
  });
}

}  // namespace
