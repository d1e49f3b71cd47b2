// tests/desktop/scene/render_pass_camera_test.cpp - the pass's camera as camera programs see it: one material, two views.
#include "desktop/scene/render_pass.h"

#include "desktop/render/gl/gl_named_shaders.h"
#include "desktop/render/gl/glc_program_ext.h"
#include "desktop/scene/c_material.h"
#include "desktop/scene/c_mesh_node3d.h"
#include "tests/desktop/scene/scene_gl_fixture.h"
#include "tests/foundation/memory_files.h"

namespace {

// Turns the camera position into a colour, so that one pixel shows which camera a program was
// given. The test puts a shader into the in-memory files, loads it by name into a material, and
// draws the same wall from two eyes with drawWallFrom. Material and program stay the same between
// the views, so the second colour is right only if the camera value is sent again. TearDown drops
// the last applied material and the named shaders before the base fixture ends the window.
class PassCameraGL : public SceneGL {
 protected:
  void TearDown() override {
    CMaterial::lastApplied = nullptr;
    GLNamedShaders::instance().clear();
    SceneGL::TearDown();
  }
  // A wall at z = −10 drawn with material through the fixture's pass, seen from eye.
  uint32_t drawWallFrom(const Vec3f& eye, CMaterial* material) {
    lookFrom(eye, eye + Vec3f{0, 0, -1});
    CountedRef<CMesh> wall = CountedRef<CMesh>::adopt(new CMesh);
    // The wall is 10 to 13 in front of the eyes used and reaches 50 to each side, so it covers the
    // centre pixel from both.
    wall->positions = {{-50, -50, -10}, {50, -50, -10}, {-50, 50, -10}, {50, 50, -10}};
    wall->primitive = GL_TRIANGLE_STRIP;
    CMeshNode3D node(wall.get(), material);
    node.visitIfVisible();
    return colourAt(32, 32);
  }
  MemoryFileSystem files;
};

TEST_F(PassCameraGL, OneMaterialSeesTheCameraOfEachView) {
  files.files["shaders/campos.glsl"] =
      "class_glcprogramext = 1\n[VERTEX]\nattribute vec4 a_vert;\n"
      "void main() { gl_Position = u_projmodmat * a_vert; }\n"
      "[FRAGMENT]\nvoid main() { gl_FragColor = vec4(u_campos / 4.0, 1.0); }\n";
  CountedRef<CMaterial> material = CountedRef<CMaterial>::adopt(new CMaterial);
  material->lighting = false;
  material->setProgram(dynamic_cast<GLCProgram*>(GLNamedShaders::instance().program("campos")));
  // The class line at the head of the shader text must select this program type.
  ASSERT_NE(dynamic_cast<GLCProgramExt*>(material->program.get()), nullptr);
  struct Case {
    Vec3f eye;
    uint32_t colour;
  };
  // The shader divides by 4: (1, 2, 3) becomes 0.25, 0.5, 0.75, or 0x40, 0x80, 0xBF in red, green,
  // blue.
  for (const Case& c : {Case{{1, 2, 3}, 0x4080BFu}, Case{{3, 1, 0}, 0xBF4000u}}) {
    const uint32_t seen = drawWallFrom(c.eye, material.get());
    EXPECT_NEAR(pass.cameraToWorld()->getTranslation().y, c.eye.y, 1e-5);
    // Compares one channel at a time with a tolerance of 1, since 0.5 × 255 = 127.5 may round
    // either way.
    for (int shift : {0, 8, 16})
      EXPECT_NEAR(int(seen >> shift & 255), int(c.colour >> shift & 255), 1) << std::hex << seen;
  }
  GLCTarget::instance().useProgram(nullptr);
}

}  // namespace
