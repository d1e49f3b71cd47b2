// tests/model/neuro_lib_param_test.cpp - tests of NeuroLibParam, one on/off property per class of the neuron class library.
#include "model/neuro_lib_param.h"

#include "foundation/containers/function_callback_node.h"
#include "model/neuro_class_library.h"
#include "model/genetic_neuro_param.h"
#include "model/neuro_factory_param.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Exposes one library through two parameter objects: one switches classes on and off, the other
// marks them for genetic use. Both map field i to class i, so adding or removing a class shifts
// the fields of both. The library is declared first because the other two take its address; as
// members are destroyed in reverse order, it also outlives them.
struct LibParamFixture : ::testing::Test {
  NeuroClassLibrary library;
  NeuroFactoryParam enabled{&library};
  GeneticNeuroParam toAdd{nullptr, &library};
};

TEST_F(LibParamFixture, FieldIdsFollowTheLibraryOrder) {
  // An id is a prefix plus the class name. Where that name is a symbol, the long name is used with
  // underscores for spaces: "|" is "Bend muscle" and becomes ncl_Bend_muscle.
  const char* expected[] = {"ncl_N",        "ncl_Nu",    "ncl_G",          "ncl_Gpart",           "ncl_T",
                            "ncl_Tcontact", "ncl_Tproximity", "ncl_S",     "ncl_Constant",        "ncl_Bend_muscle",
                            "ncl_Rotation_muscle", "ncl_M", "ncl_D",     "ncl_Fuzzy",           "ncl_VEye",
                            "ncl_VMotor",   "ncl_Sti",   "ncl_LMu",        "ncl_Water",           "ncl_Energy",
                            "ncl_Ch",       "ncl_ChMux", "ncl_ChSel",      "ncl_Rnd",             "ncl_Sin"};
  ASSERT_EQ(enabled.getPropCount(), 25);
  for (int i = 0; i < 25; i++) EXPECT_STREQ(enabled.getId(i), expected[i]) << i;
  // Out of range, the id is a null pointer, while the field name and help are empty strings. Code
  // that walks the ids can stop at the null.
  EXPECT_EQ(enabled.getId(25), nullptr);
  EXPECT_STREQ(toAdd.getId(8), "neuadd_Constant");
}

TEST_F(LibParamFixture, FieldTextsAndTables) {
  EXPECT_STREQ(enabled.getName(), "NeuronsSimEnabled");
  EXPECT_STREQ(enabled.getLongName(), "NeuronsSimEnabled");
  EXPECT_STREQ(enabled.getGroupName(0), "Creature: Neurons: Enabled");
  EXPECT_EQ(enabled.getGroupName(1), nullptr);
  EXPECT_STREQ(toAdd.getName(), "neuronsAdd");
  EXPECT_STREQ(toAdd.getGroupName(0), "Genetics: Neurons to add");

  EXPECT_STREQ(enabled.getFieldName(0), "Neuron (N)");
  EXPECT_STREQ(enabled.getFieldName(8), "Constant (*)");
  // The help text is the summary of the class, so it changes along with the descriptor.
  EXPECT_STREQ(enabled.getHelp(0), library.getClass(0)->getSummary().c_str());
  EXPECT_STREQ(enabled.getType(3), "d 0 1");
  EXPECT_STREQ(toAdd.getType(3), "d 0 1");
  // A type string passed in replaces the default "d 0 1", which the fixture gets by passing a null
  // pointer.
  GeneticNeuroParam typed("d 0 1 1", &library);
  EXPECT_STREQ(typed.getType(0), "d 0 1 1");

  EXPECT_STREQ(enabled.getFieldName(99), "");
  EXPECT_STREQ(enabled.getHelp(-1), "");
  EXPECT_EQ(enabled.getGroupMember(0, 24), 24);
  // Members run from 0 to 24 in the single group 0. Any other member or group asked for here gives
  // -9999.
  EXPECT_EQ(enabled.getGroupMember(0, 25), -9999);
  EXPECT_EQ(enabled.getGroupMember(1, 0), -9999);
}

TEST_F(LibParamFixture, FlagsReadAndWriteTheClass) {
  NeuroClass* n = library.getClass(0);
  // A new library has its classes active but not marked for genetic use, hence 1 here and 0 below.
  EXPECT_EQ(enabled.getInt(0), 1);
  EXPECT_EQ(toAdd.getInt(0), 0);
  EXPECT_EQ(enabled.setInt(0, 1), 0) << "unchanged";
  EXPECT_EQ(enabled.setInt(0, 0), PSET_CHANGED);
  EXPECT_FALSE(n->isActive());
  EXPECT_EQ(enabled.getInt(0), 0);
  // A nonzero value counts as on, so 5 after 0 is a change and reads as active.
  EXPECT_EQ(enabled.setInt(0, 5), PSET_CHANGED);
  EXPECT_TRUE(n->isActive());

  // Unlike the enabled flags, writing the value already held still returns PSET_CHANGED.
  EXPECT_EQ(toAdd.setInt(0, 0), PSET_CHANGED) << "genetic flags always report a change";
  EXPECT_EQ(toAdd.setInt(0, 1), PSET_CHANGED);
  EXPECT_TRUE(n->isGenActive());
  EXPECT_EQ(toAdd.getInt(0), 1);

  EXPECT_EQ(enabled.setInt(25, 0), 0);
  EXPECT_EQ(enabled.getInt(25), 0);
  // These fields accept integers alone. Setting by double or string returns 0 and leaves the class
  // active, as the last check confirms.
  EXPECT_EQ(enabled.setDouble(0, 0), 0);
  EXPECT_EQ(enabled.setString(0, SString("0")), 0);
  EXPECT_TRUE(n->isActive());
}

void recordIndex(void* list, intptr_t index) { static_cast<std::vector<int>*>(list)->push_back((int)index); }

TEST_F(LibParamFixture, FieldsFollowClassesAddedAndRemoved) {
  std::vector<int> added, removed;
  // One listener sits on each parameter object, which shows that both pass on the events of the
  // library.
  enabled.onPropAdd.add(new FunctionCallbackNode(recordIndex, &added));
  toAdd.onPropRemove.add(new FunctionCallbackNode(recordIndex, &removed));
  ParamEntry table[] = {{"Extra neuron", 1, 0, "X", nullptr, 0, nullptr, nullptr, nullptr},
                        {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr}};
  library.addClass(new NeuroClass(table, "", -1, 1, 0, nullptr, false, 0, 3, 15), false);
  // The new class is appended, so its field index equals the old count, 25.
  EXPECT_EQ(added, std::vector<int>{25});
  EXPECT_EQ(enabled.getPropCount(), 26);
  EXPECT_EQ(toAdd.getPropCount(), 26);
  EXPECT_STREQ(toAdd.getId(25), "neuadd_X");

  // removeClass hands the class over, so the caller deletes it. Gpart then moves from field 3 to
  // field 2.
  delete library.removeClass(2);
  EXPECT_EQ(removed, std::vector<int>{2});
  EXPECT_STREQ(enabled.getId(2), "ncl_Gpart");
}

TEST_F(LibParamFixture, DestroyedParamStopsListening) {
  {
    NeuroFactoryParam shortLived(&library);
  }
  delete library.removeClass(0);  // would call into the destroyed object
  // The fixture's own object goes on following the library after the short-lived one is gone: 25 -
  // 1 = 24.
  EXPECT_EQ(enabled.getPropCount(), 24);
}

}  // namespace
