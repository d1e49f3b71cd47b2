// tests/sim/scripts/solid_shapes_script_test.cpp - the solid-shape encoding fS as scripts reach it.
#include "foundation/log/log.h"
#include "tests/sim/simulator_files.h"
#include <gtest/gtest.h>
#include <string>

namespace {

class SolidShapesScript : public SimulatorFiles {
 protected:
  // The base set-up has to be called by hand, because this override replaces it. The simulator
  // comes after it and before the first eval.
  void SetUp() override {
    SimulatorFiles::SetUp();
    makeSimulator();
  }

  // The characters are copied into the std::string before the temporary value that owns them is
  // destroyed.
  std::string text(const std::string& statement) { return eval(statement.c_str()).getString().c_str(); }
};

// The first body has shapes E, C and R, so 3 parts and 2 joints, and its two neurons are the N and
// the M in brackets. The letters b and c before a shape show up as joint shapes 2 and 3. The
// leading numbers are required: a bare C is invalid. C(E,R) leaves 3 checkpoints, as many as it
// has shapes.
TEST_F(SolidShapesScript, BodiesChecksAndOperators) {
  struct Case {
    const char* statement;
    const char* expected;
  };
  const Case cases[] = {
      {"var m=Model.newFromString(\"/*S*/1.1,0,0.4:E[N](bC,cR[M])\");\n"
       "return [m.numparts,m.numjoints,m.numneurons,m.shape_type,m.getPart(1).sh,m.getJoint(0).sh,m.getJoint(1).sh];",
       "[3,2,2,1,2,2,3]"},
      {"return [Geno.newFromString(\"/*S*/1.1,0,0.4:E\").is_valid,\n"
       "Geno.newFromString(\"/*S*/1.1,0,0.4:E{x=2}\").is_valid,Geno.newFromString(\"/*S*/C\").is_valid];",
       "[1,0,0]"},
      {"return Geno.newFromString(\"/*S*/1.1,0,0.4:CE\").getConverted(\"0s\").format;", "0s"},
      {"return Model.newWithCheckpoints(\"/*S*/1.1,0,0.4:C(E,R)\").numcheckpoints;", "3"},
      {"return [GenMan.fS_mut_add_part,GenMan.fS_circle_section,GenMan.getSimplest(\"S\").rawgenotype];",
       "[10.0,1,1.1,0,0.4:C{x=0.80599,y=0.80599,z=0.80599}]"},
      {"return GenMan.mutate(GenMan.getSimplest(\"S\")).is_valid;", "1"},
      {"return GenMan.crossOver(GenMan.getSimplest(\"S\"),Geno.newFromString(\"/*S*/1.1,0,0.4:E(R)\")).format;", "S"},
  };
  for (const Case& c : cases) EXPECT_EQ(text(c.statement), c.expected) << c.statement << "\n" << log.text();

  // A capture opened here sees just the messages of the next statement, so nothing logged by the
  // table above can satisfy the check. The value returned by the script does not matter.
  LogCapture faults;
  eval("return Model.newFromString(\"/*S*/1.1,0,0.4:C{q=1}\").numparts;");
  EXPECT_TRUE(faults.has("GenoConv_fS0s", "convert", LOG_ERROR, "Invalid parameter key")) << faults.text();
}

}  // namespace
