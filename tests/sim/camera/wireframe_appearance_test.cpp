// tests/sim/camera/wireframe_appearance_test.cpp - WireframeAppearance: the built-in styles, set, clear and the reset.
#include "sim/camera/wireframe_appearance.h"

#include "model/model.h"
#include "tests/sim/simulator_files.h"
#include <gtest/gtest.h>

namespace {

using WireframeAppearanceScript = SimulatorScripts;

TEST_F(WireframeAppearanceScript, TheResetInstallsTheNineBuiltInStyles) {
  WireframeAppearance& styles = simulator->getWireframeAppearance();
  struct Case {
    const char* id;
    int parts, joints, color;
  };
  // Columns are id, part count, joint count and color. Nine rows together with the count of 9
  // below mean that no style exists beyond these.
  const Case cases[] = {
      {"1p_", 7, 6, -3},       {"1p_manipulator", 6, 5, -6}, {"1p_food", 18, 24, -4},
      {"1p_mark", 8, 12, 0xffffff}, {"ps1_foram", 21, 28, -3}, {"j_", 16, 20, -3},
      {"ps1_", 18, 24, -3},    {"ps2_", 8, 12, -3},          {"ps3_", 16, 20, -3},
  };
  EXPECT_EQ(styles.count(), 9);
  for (const Case& c : cases) {
    const WireframeStyle* style = styles.get(c.id);
    // Stops the test here, as the checks below dereference the style.
    ASSERT_NE(style, nullptr) << c.id;
    EXPECT_EQ(style->model->getPartCount(), c.parts) << c.id;
    EXPECT_EQ(style->model->getJointCount(), c.joints) << c.id;
    EXPECT_EQ(style->color, c.color) << c.id;
  }
}

TEST_F(WireframeAppearanceScript, SetReplacesAndAnInvalidDefinitionRemoves) {
  WireframeAppearance& styles = simulator->getWireframeAppearance();
  eval("WireframeAppearance.set(\"j_predator\",\"//0\\np:\\np:1\\nj:0,1\\n\",0xff0000);");
  ASSERT_NE(styles.get("j_predator"), nullptr);
  EXPECT_EQ(styles.get("j_predator")->color, 0xff0000);
  // Setting an id that exists swaps both model and color and adds no entry: nine built-in styles
  // plus j_predator stay 10.
  eval("WireframeAppearance.set(\"j_predator\",\"//0\\np:\\n\",5);");
  EXPECT_EQ(styles.get("j_predator")->model->getPartCount(), 1);
  EXPECT_EQ(styles.get("j_predator")->color, 5);
  EXPECT_EQ(styles.count(), 10);
  for (const char* bad : {"//0\\nj:0,7\\n", "", "//0\\nnonsense\\n"}) {
    // 1p_food is built in, so the first bad definition removes it and the later ones must leave it
    // absent. 1p_none never existed and must not come into being.
    eval(("WireframeAppearance.set(\"1p_food\",\"" + std::string(bad) + "\",1);").c_str());
    EXPECT_EQ(styles.get("1p_food"), nullptr) << bad;
    eval(("WireframeAppearance.set(\"1p_none\",\"" + std::string(bad) + "\",1);").c_str());
    EXPECT_EQ(styles.get("1p_none"), nullptr) << bad;
  }
  // 10 before the loop, less 1p_food; j_predator is still there.
  EXPECT_EQ(styles.count(), 9);
}

TEST_F(WireframeAppearanceScript, ClearThenResetRestoresExactlyTheBuiltInStyles) {
  WireframeAppearance& styles = simulator->getWireframeAppearance();
  // clear drops the built-in styles as well as the added one.
  eval("WireframeAppearance.set(\"p_mine\",\"//0\\np:\\n\",1); WireframeAppearance.clear();");
  EXPECT_EQ(styles.count(), 0);
  EXPECT_EQ(styles.get("1p_food"), nullptr);
  // p_mine goes into the emptied table first, so the reset has to remove foreign styles and not
  // merely add its own: the count is 9, not 10.
  eval("WireframeAppearance.set(\"p_mine\",\"//0\\np:\\n\",1); Simulator.resetToDefaults();");
  EXPECT_EQ(styles.count(), 9);
  EXPECT_EQ(styles.get("p_mine"), nullptr);
  EXPECT_NE(styles.get("ps3_"), nullptr);
}

}  // namespace
