// tests/genetics/f0/f0_mutation_kinds_test.cpp - the methods f0 and f0s take from the one list of mutation kinds.
#include "genetics/f0/f0_mutation_kinds.h"

#include "genetics/f0/geno_f0.h"
#include "genetics/f0/geno_f0s.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Checks the mutation methods of Geno_f0 and Geno_f0s: the settings id, reported name and position
// of each. expectMethods walks the expected list beside the operator set's settings and its
// mutation_method_names, so a kind that is added, dropped or moved shows up at its index. The two
// tests then check that methodOf turns a kind into that same index, or into -1 when the operator
// set does not have the kind.
struct Method {
  const char* id;    // the weight's settings id
  const char* name;  // as GenMan reports it
};

// Method by method: the number is what mutate reports and what a random draw
// over the weights picks, so both orders are fixed.
void expectMethods(Geno_f0Family& ops, const std::vector<Method>& expected, const char* firstWeight) {
  // The loop below indexes mutation_method_names by positions of the expected list, so the sizes
  // must agree first. A failed ASSERT leaves only this helper; the methodOf checks of the calling
  // test still run.
  ASSERT_EQ(ops.mutation_method_names.size(), expected.size());
  // Turns method numbers into settings indexes: if the first weight were setting 5, method 2 would
  // be setting 7.
  int first = ops.par.findId(firstWeight);
  ASSERT_GE(first, 0);
  // The weights have to be the last settings, in one unbroken run, so the total is the first
  // weight's index plus the number of methods.
  ASSERT_EQ(ops.par.getPropCount(), first + (int)expected.size());
  for (size_t i = 0; i < expected.size(); i++) {
    // Adds the weight's id to failure messages, which would otherwise not tell the entry when only
    // the name differs.
    SCOPED_TRACE(expected[i].id);
    EXPECT_STREQ(ops.par.getId(first + (int)i), expected[i].id);
    EXPECT_EQ(ops.mutation_method_names[i], expected[i].name);
  }
}

TEST(F0MutationKinds, F0Methods) {
  Geno_f0 ops;
  expectMethods(ops,
                {{"f0_p_new", "added Part"},
                 {"f0_p_del", "removed Part"},
                 {"f0_p_swp", "swapped Part"},
                 {"f0_p_pos", "changed Part position"},
                 {"f0_p_den", "changed Part density"},
                 {"f0_p_frc", "changed Part friction"},
                 {"f0_p_ing", "changed Part ingestion"},
                 {"f0_p_asm", "changed Part assimilation"},
                 {"f0_j_new", "added Joint"},
                 {"f0_j_del", "removed Joint"},
                 {"f0_j_stm", "changed Joint stamina"},
                 {"f0_j_stf", "changed Joint stiffness"},
                 {"f0_j_rsf", "changed Joint rotational stiffness"},
                 {"f0_j_vred", "changed Joint visual: red"},
                 {"f0_j_vgrn", "changed Joint visual: green"},
                 {"f0_j_vblu", "changed Joint visual: blue"},
                 {"f0_n_new", "added Neuron"},
                 {"f0_n_del", "removed Neuron"},
                 {"f0_n_prp", "changed Neuron property"},
                 {"f0_c_new", "added neural connection"},
                 {"f0_c_del", "removed neural connection"},
                 {"f0_c_wei", "changed neural connection weight"}},
                "f0_p_new");
  // Density is the fifth entry above and numbers start at 0.
  EXPECT_EQ(ops.methodOf(F0_PART_DENSITY), 4);
  EXPECT_EQ(ops.methodOf(F0_PART_ROTATION), -1);
  EXPECT_EQ(ops.methodOf(F0_PART_SCALE), -1);
}

TEST(F0MutationKinds, F0sMethods) {
  Geno_f0s ops;
  expectMethods(ops,
                {{"f0s_p_new", "added Part"},
                 {"f0s_p_del", "removed Part"},
                 {"f0s_p_swp", "swapped Part"},
                 {"f0s_p_pos", "changed Part position"},
                 {"f0s_p_rot", "changed Part rotation"},
                 {"f0s_p_scale", "changed Part scale"},
                 {"f0s_p_frc", "changed Part friction"},
                 {"f0s_p_ing", "changed Part ingestion"},
                 {"f0s_p_asm", "changed Part assimilation"},
                 {"f0s_j_new", "added Joint"},
                 {"f0s_j_del", "removed Joint"},
                 {"f0s_j_stm", "changed Joint stamina"},
                 {"f0s_j_vred", "changed Joint visual: red"},
                 {"f0s_j_vgrn", "changed Joint visual: green"},
                 {"f0s_j_vblu", "changed Joint visual: blue"},
                 {"f0s_n_new", "added Neuron"},
                 {"f0s_n_del", "removed Neuron"},
                 {"f0s_n_prp", "changed Neuron property"},
                 {"f0s_c_new", "added neural connection"},
                 {"f0s_c_del", "removed neural connection"},
                 {"f0s_c_wei", "changed neural connection weight"}},
                "f0s_p_new");
  // Rotation stands at 4 and pushes scale to 5, so the same kind can have different numbers in the
  // two operator sets.
  EXPECT_EQ(ops.methodOf(F0_PART_SCALE), 5);
  EXPECT_EQ(ops.methodOf(F0_PART_DENSITY), -1);
  EXPECT_EQ(ops.methodOf(F0_JOINT_STIFFNESS), -1);
  EXPECT_EQ(ops.methodOf(F0_JOINT_ROTSTIFFNESS), -1);
}

}  // namespace
