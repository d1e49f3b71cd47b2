// tests/model/geno_conv_param_test.cpp - tests of GenoConvParam, the "Genetics: Conversions" settings: one enable flag per converter.
#include "model/geno_conv_param.h"

#include "model/gen_conv_manager.h"
#include <gtest/gtest.h>

namespace {

// Follows the settings view of a GenConvManager while converters are added, disabled and removed.
// The view is fetched once, when the list is still empty, and must reflect each later change
// without being fetched again. The converters here only carry labels and formats, and no
// conversion is run.
class NamedConverter : public GenoConverter {
 public:
  NamedConverter(const char* in, const char* out, const char* label) {
    name = label;
    inFormat = in;
    outFormat = out;
  }
  SString convert(const SString& genes, MultiMap*, bool) override { return genes; }
};

TEST(GenoConvParam, OneEnableFlagPerConverterInListOrder) {
  GenConvManager manager;
  ParamInterface& param = manager.getParam();
  EXPECT_EQ(param.getPropCount(), 0);
  GenoConverter* f1 = new NamedConverter("1", "0", "Recursive encoding");
  GenoConverter* f32 = new NamedConverter("3", "2", "(Old) biological encoding");
  manager.addConverter(f1);
  manager.addConverter(f32);

  EXPECT_STREQ(param.getName(), "gkparam:");
  EXPECT_EQ(param.getGroupCount(), 1);
  EXPECT_STREQ(param.getGroupName(0), "Genetics: Conversions");
  ASSERT_EQ(param.getPropCount(), 2);
  EXPECT_STREQ(param.getId(0), "genkonw0");
  EXPECT_STREQ(param.getId(1), "genkonw1");
  EXPECT_STREQ(param.getFieldName(0), "f1 --> f0  :  Recursive encoding");
  EXPECT_STREQ(param.getFieldName(1), "f3 --> f2  :  (Old) biological encoding");
  EXPECT_STREQ(param.getType(1), "d 0 1");
  EXPECT_EQ(param.getGroup(1), 0);
  EXPECT_EQ(param.getFlags(1), 0);

  // Written in the converter and read through the view, then the other way round below: the view
  // keeps no copy of the flag.
  f32->enabled = 0;
  EXPECT_EQ(param.getInt(0), 1);
  EXPECT_EQ(param.getInt(1), 0);
  param.setInt(0, 0);
  EXPECT_EQ(f1->enabled, 0);
  EXPECT_EQ(param.findId("genkonw1"), 1);

  manager.removeConverter(f1);
  // The remaining converter moves from position 1 to 0, so it now answers to the id genkonw0. Its
  // text and its cleared flag move with it.
  ASSERT_EQ(param.getPropCount(), 1);
  EXPECT_STREQ(param.getFieldName(0), "f3 --> f2  :  (Old) biological encoding");
  EXPECT_EQ(param.getInt(0), 0);
  // After removal the manager no longer owns it.
  delete f1;
}

}  // namespace
