#include "genetics/standard_converters.h"

#include "genetics/f1/geno_conv_f1.h"
#include "genetics/fS/geno_conv_fs0s.h"
#include "foundation/param/param.h"
#include "model/gen_conv_manager.h"
#include "model/model.h"
#include "model/model_object.h"
#include "tests/genetics/genetics_test_support.h"
#include "tests/script/param_call.h"
#include <gtest/gtest.h>

TEST(StandardConverters, RegisteredInOrderWithTheirSettings) {
  GenConvManager manager;
  registerStandardConverters(manager);
  ASSERT_EQ(manager.getConverterCount(), 2);
  EXPECT_NE(dynamic_cast<GenoConv_f1*>(manager.getConverter(0)), nullptr);
  EXPECT_NE(dynamic_cast<GenoConv_fS0s*>(manager.getConverter(1)), nullptr);
  ParamInterface& settings = manager.getParam();
  ASSERT_EQ(settings.getPropCount(), manager.getConverterCount());
  EXPECT_STREQ(settings.getId(0), "genkonw0");
  EXPECT_STREQ(settings.getFieldName(0), "f1 --> f0  :  Recursive encoding");
  EXPECT_STREQ(settings.getFieldName(1), "fS --> f0s  :  Solids tree-structure encoding");
  for (int i = 0; i < manager.getConverterCount(); i++) EXPECT_EQ(manager.getConverter(i)->enabled, 1) << i;
}

// Scripts build Models from the default format through the standard set.
TEST(StandardConverters, ScriptModelFromF1) {
  StandardGenetics genetics;
  ExtValue m = call(ModelObject::getStaticParam(), "newFromString", {ExtValue(SString("X"))});
  Param temp;
  ParamInterface* model = m.getObject().getParamInterface(temp);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->getIntById("numparts"), 2);
  EXPECT_EQ(model->getIntById("numjoints"), 1);
  EXPECT_EQ(model->getIntById("shape_type"), 0);
  ExtValue solid;
  model->get(model->findId("solid_model"), solid);
  Model* solidModel = ModelObject::fromObject(solid);
  ASSERT_NE(solidModel, nullptr);
  EXPECT_EQ(solidModel->getShapeType(), Model::SHAPETYPE_SOLIDS);
  ASSERT_EQ(solidModel->getPartCount(), 1);
  EXPECT_EQ(solidModel->getPart(0)->shape, Part::SHAPE_CYLINDER);
}
