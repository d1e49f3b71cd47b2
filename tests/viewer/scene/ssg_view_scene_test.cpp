// tests/viewer/scene/ssg_view_scene_test.cpp - the script object "Scene" and the world texture it rebuilds.
#include "viewer/scene/ssg_view_scene.h"

#include "foundation/value/ext_value.h"
#include "sim/camera/simple_camera.h"
#include "tests/viewer/gl_test_window.h"
#include "tests/viewer/ssg_test_files.h"
#include "tests/viewer/style_files_fixture.h"
#include "viewer/scene/ssg_view.h"
#include <gtest/gtest.h>

namespace {

TEST(SceneObject, FieldsAndTheirTypes) {
  SSGViewScene scene;
  Param& p = scene.scriptObject();
  EXPECT_STREQ(p.getName(), "Scene");
  EXPECT_STREQ(p.getDescription(), "Additional properties to be used in the current view");
  ASSERT_EQ(p.getPropCount(), 3);
  // In the types, 16777215 is 0xFFFFFF and 15126952 is 0xE6D1A8, the value dustcolor starts with
  // below; backcolor starts with -1 instead, which a view clears as white too.
  const struct { const char *id, *name, *type; } fields[] = {
      {"backcolor", "Background color", "dc 0 16777215 16777215"},
      {"worldtexture", "World texture", "s"},
      {"dustcolor", "Dust color", "dc 0 16777215 15126952"},
  };
  for (int i = 0; i < 3; i++) {
    EXPECT_STREQ(p.getId(i), fields[i].id);
    EXPECT_STREQ(p.getFieldName(i), fields[i].name);
    EXPECT_STREQ(p.getType(i), fields[i].type);
  }
  EXPECT_EQ(p.getIntById("backcolor"), -1);
  EXPECT_EQ(p.getIntById("dustcolor"), 0xE6D1A8);
  // The write through the script object lands in the scene's own field, with red in the lowest
  // byte.
  p.setIntById("backcolor", 0x0000FF);
  EXPECT_EQ(scene.backcolor, 0x0000FF);
}

// A scene drawn through a view, with textures in a temporary folder.
class SceneEnvironmentGL : public StyleFiles {
 protected:
  void SetUp() override {
    StyleFiles::SetUp();
    const uint8_t blue[3] = {0, 0, 255};
    dir.write("blue.bmp", viewertest::bmpFile(4, 4, blue));
    view.resize(viewertest::SIZE, viewertest::SIZE);
  }

  SimpleCamera camera;
  SSGViewScene scene;
  // Declared after the camera and the scene it points to, so it is built after them and destroyed
  // before them.
  SSGView view{&camera, &scene};
};

TEST_F(SceneEnvironmentGL, WorldTextureBuildsOneCubeAtTheNextRedraw) {
  Param& p = scene.scriptObject();
  EXPECT_EQ(p.setStringById("worldtexture", SString("")), 0) << "the stored value";
  view.draw();
  EXPECT_EQ(scene.getEnvironment(), nullptr);
  // The setter reports the change but leaves the building to the next draw, so the environment is
  // still null right after it.
  EXPECT_EQ(p.setStringById("worldtexture", SString("blue.bmp")), PSET_CHANGED);
  EXPECT_EQ(scene.getEnvironment(), nullptr) << "built at the redraw";
  view.draw();
  ssgEntity* cube = scene.getEnvironment();
  ASSERT_NE(cube, nullptr);
  EXPECT_EQ(static_cast<ssgBranch*>(cube)->getNumKids(), 6);
  EXPECT_EQ(view.getRoot().environment, cube);
  viewertest::Pixel centre = viewertest::readPixel(viewertest::SIZE / 2, viewertest::SIZE / 2);
  // The background is white by default, so little red at the centre means that the cube hides it.
  EXPECT_LT(centre.r, 30);
  EXPECT_GT(centre.b, 200) << "the cube's texture fills the empty world";
  EXPECT_EQ(p.setStringById("worldtexture", SString("blue.bmp")), 0);
  view.draw();
  EXPECT_EQ(scene.getEnvironment(), cube) << "the same text keeps the cube";
  EXPECT_EQ(p.setStringById("worldtexture", SString("")), PSET_CHANGED);
  view.draw();
  EXPECT_EQ(scene.getEnvironment(), nullptr);
  EXPECT_EQ(view.getRoot().environment, nullptr);
}

TEST_F(SceneEnvironmentGL, DestroyingTheSceneDetachesItsViews) {
  // Starts without a scene and outlives the one it is given, so its pointer has to be cleared when
  // that scene is destroyed.
  SSGView second(&camera, nullptr);
  {
    SSGViewScene shortLived;
    second.setScene(&shortLived);
    EXPECT_EQ(shortLived.viewCount(), 1);
  }
  EXPECT_EQ(second.getScene(), nullptr);
  second.resize(viewertest::SIZE, viewertest::SIZE);
  // Draws once more with no scene, which would read a destroyed object if the view had kept its
  // pointer.
  second.draw();
}

}  // namespace
