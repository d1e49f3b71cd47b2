// tests/sim/scripts/f0s_script_test.cpp - the f0s operators as scripts reach them through GenMan.
#include "tests/sim/simulator_files.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>

namespace {

// Checks the f0s settings and mutations through scripts on GenMan. Mutations are random, so a test
// first sets the weights to leave a single kind possible, then repeats the mutation and checks
// what must hold for each result. This list has to name every mutation weight, as one left out
// would keep its value and could still be drawn.
const char* const kWeights[] = {"f0s_p_new", "f0s_p_del", "f0s_p_swp", "f0s_p_pos", "f0s_p_rot", "f0s_p_scale",
                                "f0s_p_frc", "f0s_p_ing", "f0s_p_asm", "f0s_j_new", "f0s_j_del", "f0s_j_stm",
                                "f0s_j_vred", "f0s_j_vgrn", "f0s_j_vblu", "f0s_n_new", "f0s_n_del", "f0s_n_prp",
                                "f0s_c_new", "f0s_c_del", "f0s_c_wei"};

class F0sScript : public SimulatorScripts {
 protected:
  double number(const std::string& statement) { return eval(statement.c_str()).getDouble(); }

  // Every mutation weight 0 except the one given.
  void onlyWeight(const char* weight) {
    std::string statement;
    // The names are compared as text, not as pointers. A name that is not in the list would leave
    // every listed weight at 0.
    for (const char* w : kWeights)
      statement += std::string("GenMan.") + w + "=" + (w == std::string(weight) ? "1" : "0") + "; ";
    eval(statement.c_str());
  }
};

TEST_F(F0sScript, SettingsAndSimplestAreScriptVisible) {
  EXPECT_EQ(text("return GenMan.getSimplest(\"0s\").rawgenotype;"), "p:sh=1");
  EXPECT_EQ(text("return [GenMan.f0s_circle_section,GenMan.f0s_use_elli,GenMan.f0s_p_scale,GenMan.f0s_j_stm];"),
            "[1,1,10.0,0.0]")
      << log.text();
}

TEST_F(F0sScript, NewPartOnTheSimplestIsJoinedAndTouches) {
  onlyWeight("f0s_p_new");
  eval("GenMan.f0s_use_cub=0; GenMan.f0s_use_cyl=0;");  // two unit balls touch at distance 2
  for (int k = 0; k < 10; k++) {
    // The result reads like "2 1 3 1 2.0": parts, joints, joint shape at position 4, shape of the
    // new part at 6 and the distance from 8 on. The fixed positions rely on the first four numbers
    // having one digit.
    std::string result = text(
        "var g=GenMan.mutate(Geno.newFromString(\"//0s\\np:sh=1\"));\n"
        "var m=Model.newFromString(g.genotype); var a=m.getPart(0), b=m.getPart(1);\n"
        "var d=Math.sqrt((a.x-b.x)*(a.x-b.x)+(a.y-b.y)*(a.y-b.y)+(a.z-b.z)*(a.z-b.z));\n"
        "return \"\"+m.numparts+\" \"+m.numjoints+\" \"+m.getJoint(0).sh+\" \"+b.sh+\" \"+d;");
    SCOPED_TRACE(result);
    ASSERT_EQ(result.substr(0, 4), "2 1 ") << log.text();
    int jointShape = result[4] - '0';
    EXPECT_TRUE(jointShape >= 1 && jointShape <= 3);
    EXPECT_EQ(result[6], '1');  // an ellipsoid
    EXPECT_NEAR(std::atof(result.c_str() + 8), 2.0, 0.05);
  }
}

TEST_F(F0sScript, ScaleMutationCapsTheVolume) {
  onlyWeight("f0s_p_scale");
  // The start volume is 4.18879 * 1.7 * 1.7 * 1.7, about 20.58, just under the limit of 20.94395,
  // so an enlarging draw soon reaches it.
  double largest = number(
      "var most=0; for (var k=0; k<30; k++) {\n"
      "  var p=Model.newFromString(GenMan.mutate(Geno.newFromString(\"//0s\\np:sh=1,sx=1.7,sy=1.7,sz=1.7\")).genotype)"
      ".getPart(0);\n"
      "  var v=4.1887902047863905*p.sx*p.sy*p.sz; if (v>most) most=v; }\n"
      "return most;");
  EXPECT_GT(largest, 20.9);  // some draws hit the cap
  EXPECT_LE(largest, 20.94395 + 1e-4) << log.text();
}

}  // namespace
