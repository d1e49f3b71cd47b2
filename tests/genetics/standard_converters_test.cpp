// tests/genetics/standard_converters_test.cpp - tests of the standard converter set and its chains.
#include "genetics/standard_converters.h"

#include "genetics/f1/geno_conv_f10.h"
#include "genetics/f2/geno_conv_f20.h"
#include "genetics/f3/geno_conv_f32.h"
#include "genetics/f4/geno_conv_f40.h"
#include "genetics/f8/geno_conv_f81.h"
#include "genetics/f9/geno_conv_f90.h"
#include "genetics/fF/geno_conv_ff0.h"
#include "genetics/fL/geno_conv_fl0.h"
#include "genetics/fn/geno_conv_fn0.h"
#include "genetics/fH/geno_conv_fh0.h"
#include "genetics/fB/geno_conv_fbh.h"
#include "genetics/fS/geno_conv_fs0s.h"
#include "foundation/param/param.h"
#include "model/gen_conv_manager.h"
#include "model/model.h"
#include "model/model_object.h"
#include "tests/genetics/genetics_test_support.h"
#include "tests/foundation/param/param_call.h"
#include <gtest/gtest.h>

// Pins the converter set that registerStandardConverters puts into a manager, first as a list and
// then as scripts use it. The first test compares class, settings text and enabled flag by
// position, so the order of registration is part of what it fixes. The other two keep a
// StandardGenetics alive while they call newFromString through the static class table, then read
// the built Model both by property id and through its pointer. Both start from one gene letter, so
// the counts of Parts and Joints can be checked by hand.
TEST(StandardConverters, RegisteredInOrderWithTheirSettings) {
  GenConvManager manager;
  registerStandardConverters(manager);
  // Asserted and not just expected: a shorter list must end the test here, because the lines below
  // look up fixed positions up to 11.
  ASSERT_EQ(manager.getConverterCount(), 12);
  // dynamic_cast gives null for any other class, so each line fixes a class together with its
  // position. The position matters to conversions too: between chains of equal length the manager
  // takes the one registered first.
  EXPECT_NE(dynamic_cast<GenoConv_f10*>(manager.getConverter(0)), nullptr);
  EXPECT_NE(dynamic_cast<GenoConv_f20*>(manager.getConverter(1)), nullptr);
  EXPECT_NE(dynamic_cast<GenoConv_f32*>(manager.getConverter(2)), nullptr);
  EXPECT_NE(dynamic_cast<GenoConv_f40*>(manager.getConverter(3)), nullptr);
  EXPECT_NE(dynamic_cast<GenoConv_f81*>(manager.getConverter(4)), nullptr);
  EXPECT_NE(dynamic_cast<GenoConv_f90*>(manager.getConverter(5)), nullptr);
  EXPECT_NE(dynamic_cast<GenoConv_fF0*>(manager.getConverter(6)), nullptr);
  EXPECT_NE(dynamic_cast<GenoConv_fn0*>(manager.getConverter(7)), nullptr);
  EXPECT_NE(dynamic_cast<GenoConv_fBH*>(manager.getConverter(8)), nullptr);
  EXPECT_NE(dynamic_cast<GenoConv_fH0*>(manager.getConverter(9)), nullptr);
  EXPECT_NE(dynamic_cast<GenoConv_fL0*>(manager.getConverter(10)), nullptr);
  EXPECT_NE(dynamic_cast<GenoConv_fS0s*>(manager.getConverter(11)), nullptr);
  ParamInterface& settings = manager.getParam();
  // Property i describes converter i. Position 8, for example, holds GenoConv_fBH above and reads
  // "fB --> fH" below.
  ASSERT_EQ(settings.getPropCount(), manager.getConverterCount());
  EXPECT_STREQ(settings.getId(0), "genkonw0");
  EXPECT_STREQ(settings.getFieldName(0), "f1 --> f0  :  Recursive encoding");
  EXPECT_STREQ(settings.getId(1), "genkonw1");
  EXPECT_STREQ(settings.getFieldName(1), "f2 --> f0  :  (Old) similarity encoding");
  EXPECT_STREQ(settings.getFieldName(2), "f3 --> f2  :  (Old) biological encoding");
  EXPECT_STREQ(settings.getFieldName(3), "f4 --> f0  :  Developmental encoding");
  EXPECT_STREQ(settings.getFieldName(4), "f8 --> f1  :  (Old) generative encoding");
  EXPECT_STREQ(settings.getFieldName(5), "f9 --> f0  :  Turtle3D-ortho encoding");
  EXPECT_STREQ(settings.getFieldName(6), "fF --> f0s  :  10-parameter Foraminifera encoding");
  EXPECT_STREQ(settings.getFieldName(7), "fn --> f0  :  Vector of real values, no phenotype");
  EXPECT_STREQ(settings.getFieldName(8), "fB --> fH  :  Biological encoding");
  EXPECT_STREQ(settings.getFieldName(9), "fH --> f0  :  Similarity encoding");
  EXPECT_STREQ(settings.getFieldName(10), "fL --> f0  :  L-System encoding");
  EXPECT_STREQ(settings.getFieldName(11), "fS --> f0s  :  Solids tree-structure encoding");
  for (int i = 0; i < manager.getConverterCount(); i++) EXPECT_EQ(manager.getConverter(i)->enabled, 1) << i;
}

// Scripts build Models from the default format through the standard set.
TEST(StandardConverters, ScriptModelFromF1) {
  StandardGenetics genetics;
  // The text carries no format declaration, so it is read as format 1. One X is one stick: two
  // Parts and the Joint between them.
  ExtValue m = call(ModelObject::getStaticParam(), "newFromString", {ExtValue(SString("X"))});
  Param temp;
  ParamInterface* model = m.getObject().getParamInterface(temp);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->getIntById("numparts"), 2);
  EXPECT_EQ(model->getIntById("numjoints"), 1);
  EXPECT_EQ(model->getIntById("shape_type"), 0);
  ExtValue solid;
  // The property's value is itself a Model object, so it is fetched into an ExtValue and
  // unwrapped. The stick that was two Parts and a Joint above is a single cylinder Part in this
  // one.
  model->get(model->findId("solid_model"), solid);
  Model* solidModel = ModelObject::fromObject(solid);
  ASSERT_NE(solidModel, nullptr);
  EXPECT_EQ(solidModel->getShapeType(), Model::SHAPETYPE_SOLIDS);
  ASSERT_EQ(solidModel->getPartCount(), 1);
  EXPECT_EQ(solidModel->getPart(0)->shape, Part::SHAPE_CYLINDER);
}

TEST(StandardConverters, ScriptModelFromF4) {
  StandardGenetics genetics;
  ExtValue m = call(ModelObject::getStaticParam(), "newFromString", {ExtValue(SString("/*4*/X"))});
  Param temp;
  ParamInterface* model = m.getObject().getParamInterface(temp);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->getIntById("numparts"), 2);
  EXPECT_EQ(model->getIntById("numjoints"), 1);
  // Unwraps the same value that the property view above reads, so both look at one Model.
  Model* built = ModelObject::fromObject(m);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->getJoint(0)->d, Pt3D(1, 0, 0));
  EXPECT_EQ(built->getJoint(0)->rot, Pt3D(0, 0, 0));
}
