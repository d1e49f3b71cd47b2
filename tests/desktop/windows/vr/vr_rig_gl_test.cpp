// tests/desktop/windows/vr/vr_rig_gl_test.cpp - the VR scene drawn: the panel's GUI in its texture and on its quad, the laser's beam.
#include "desktop/windows/vr/vr_rig.h"

#include "desktop/gui/core/gui_clip_stack.h"
#include "desktop/gui/core/gui_focus_ring.h"
#include "desktop/gui/core/gui_screen_scale.h"
#include "desktop/windows/vr/gui3d_root.h"
#include "desktop/windows/vr/vr_cockpit.h"
#include "desktop/windows/vr/vr_laser.h"
#include "desktop/windows/vr/vr_view.h"
#include "tests/desktop/render/gl_window_environment.h"
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr int W = glwindow::kWidth, H = glwindow::kHeight;

using Pixels = std::vector<unsigned char>;
bool green(const unsigned char* p) { return p[1] > 150 && p[0] < 100 && p[2] < 100; }
bool red(const unsigned char* p) { return p[0] > 150 && p[1] < 100 && p[2] < 100; }

int countIn(const Pixels& rgba, int x0, int x1, bool (*is)(const unsigned char*)) {
  int n = 0;
  for (int y = 0; y < H; y++)
    for (int x = x0; x < x1; x++) n += is(&rgba[size_t(y * W + x) * 4]);
  return n;
}

// The rig with a green control over the whole panel, which is placed where the unaimed beam meets it.
class VRRigGL : public ::testing::Test {
 protected:
  void SetUp() override {
    guiResetScreenScale();
    guiSetScreenScale(W, H, 127);
    rig.init();
    rig.settings.sep = 0;
    rig.settings.zoom = 1;
    rig.settings.eyedist = 2.56f;  // lens centres half the view apart: each eye's image centred
    rig.cockpit()->addFlags(4, false);  // as VR mode marks the cockpit and its panel for the laser
    panel = rig.panel();                // 400 × 300 pixels, 0.5 world units each
    panel->flags |= 4;
    panel->setPosition({300, -500, -1200});
    control = new GUIControl;
    control->color = 0xff00ff00;
    control->setRect(100, 50, 200, 200);
    panel->gui().addChild(control);
    control->decref();
    rig.dispatcher.add(&rig.panelHandler, 44, 4);
    view.scene = rig.root();
    view.beforeEyes = [this] {
      rig.update(view.frameSeconds(), view.time());
      rig.renderOffscreen();
    };
  }
  void TearDown() override {
    panel->gui().removeChild(control);
    guiResetScreenScale();
  }

  Pixels draw() {
    glViewport(0, 0, W, H);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    view.sizeChanged();
    view.render();
    glViewport(0, 0, W, H);
    Pixels rgba(size_t(W * H * 4));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
  }

  VRRig rig;
  VRHead observer;  // where the view looks from when it is not the head
  VRView view{&rig.settings, &rig.head};
  GUI3DRoot* panel = nullptr;
  GUIControl* control = nullptr;
};

TEST_F(VRRigGL, PanelTextureHoldsTheGUIAndIsClearElsewhere) {
  panel->gui().setFocus(control);
  draw();
  // The panel's focus ring went round the focused control.
  const Rectf ring = panel->focusRing()->getScreenRect();
  EXPECT_NEAR(ring.x + ring.width / 2, 200, 1);
  EXPECT_NEAR(ring.y + ring.height / 2, 150, 1);
  EXPECT_GE(ring.width, 200);
  RenderTex& t = panel->texture();
  ASSERT_EQ(t.width, 400);
  ASSERT_EQ(t.height, 300);
  Pixels texels(size_t(400 * 300 * 4));
  glBindTexture(GL_TEXTURE_2D, t.colorTexture);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  // Texture rows count up from the GUI's bottom.
  auto texel = [&](int gx, int gy) { return &texels[size_t(((299 - gy) * 400 + gx) * 4)]; };
  EXPECT_TRUE(green(texel(150, 100)));
  EXPECT_TRUE(green(texel(105, 55)));
  EXPECT_EQ(texel(10, 10)[3], 0);    // see-through where no control draws
  EXPECT_EQ(texel(150, 20)[3], 0);   // above the control: the texture is not upside down
  EXPECT_EQ(texel(150, 270)[3], 0);  // below it
}

// Only the tiles round the control are drawn of the panel's quad: the rest of it is see-through.
TEST_F(VRRigGL, ThePanelsQuadCoversTheTilesOfItsControlsOnly) {
  draw();
  float area = 0;
  bool centre = false;
  for (const Rectf& t : panel->drawnTiles()) {
    area += t.width * t.height;
    // Texture rows count up from the GUI's bottom: the control's middle (200, 150) is row 150 too.
    centre = centre || (t.x <= 200 && t.x + t.width >= 200 && t.y <= 150 && t.y + t.height >= 150);
    EXPECT_LT(t.x, 300 + 16) << "right of the control";
    EXPECT_GT(t.x + t.width, 100 - 16) << "left of the control";
  }
  EXPECT_TRUE(centre);
  EXPECT_GE(area, 200.f * 200.f);
  EXPECT_LT(area, 220.f * 220.f) << "of the panel's 400 × 300";
}

// Counts its draws.
class CountingControl : public GUIControl {
 public:
  void draw() override {
    draws++;
    GUIControl::draw();
  }
  int draws = 0;
};

TEST_F(VRRigGL, ThePanelsGUIIsDrawnIntoItsTextureOnlyWhenItChanged) {
  auto* counting = new CountingControl;
  counting->setRect(0, 0, 10, 10);
  panel->gui().addChild(counting);
  counting->decref();
  draw();
  const int first = counting->draws;
  EXPECT_GE(first, 1);
  draw();
  draw();
  EXPECT_EQ(counting->draws, first) << "unchanged: the texture keeps the last picture";
  control->color = 0xffff0000;
  control->invalidate();
  draw();
  EXPECT_EQ(counting->draws, first + 1);
  Pixels texels(size_t(400 * 300 * 4));
  glBindTexture(GL_TEXTURE_2D, panel->texture().colorTexture);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  EXPECT_TRUE(red(&texels[size_t(((299 - 150) * 400 + 200) * 4)])) << "the change is in the texture";
  panel->gui().removeChild(counting);
}

// The view is drawn inside the GUI, perhaps within a clip: the panel's own GUI drawing leaves that clip alone.
TEST_F(VRRigGL, PanelDrawingKeepsTheClipsOfTheGUIAroundIt) {
  RenderSurface screen;
  screen.setSize(W, H);
  RenderSurface::setCurrent(&screen);
  clipPush({10, 20, 30, 40});
  rig.renderOffscreen();
  EXPECT_EQ(clipDepth(), 1);
  EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
  GLint box[4] = {};
  glGetIntegerv(GL_SCISSOR_BOX, box);
  EXPECT_EQ(box[0], 10);
  EXPECT_EQ(box[1], H - 40 - 20);
  EXPECT_EQ(box[2], 30);
  clipReset();
  RenderSurface::setCurrent(nullptr);
  EXPECT_GT(panel->texture().width, 0);
}

TEST_F(VRRigGL, BothEyesSeeThePanelRightOfAndBelowTheirCentre) {
  const Pixels rgba = draw();
  const int left = countIn(rgba, 0, W / 2, green), right = countIn(rgba, W / 2, W, green);
  EXPECT_GT(left, 4);
  EXPECT_GT(right, 4);
  // The control is at world (350..450, -475..-375) 1200 ahead: right and below the view's axis.
  int sumX = 0, sumY = 0, n = 0;
  for (int y = 0; y < H; y++)
    for (int x = 0; x < W / 2; x++)
      if (green(&rgba[size_t(y * W + x) * 4])) {
        sumX += x;
        sumY += y;
        n++;
      }
  ASSERT_GT(n, 0);
  EXPECT_GT(sumX / n, W / 4);
  EXPECT_LT(sumY / n, H / 2);  // GL rows count upwards: below the centre
}

TEST_F(VRRigGL, BeamIsDrawnFromTheDeviceToThePanel) {
  // Beside the beam, looking across it (along -x): it runs through the middle of the picture.
  observer.position = {450, -400, -1150};
  observer.orientation = Quaternion::fromAxisAngle(float(M_PI / 2), Vec3f{0, 1, 0});
  VRView side{&rig.settings, &observer};
  side.scene = rig.root();
  side.beforeEyes = view.beforeEyes;
  glViewport(0, 0, W, H);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  side.sizeChanged();
  side.render();
  Pixels rgba(size_t(W * H * 4));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  EXPECT_EQ(rig.dispatcher.lastHit().node, panel);
  const int beam = countIn(rgba, 0, W / 2, red);
  EXPECT_GT(beam, 20);
  EXPECT_LT(beam, W * H / 8);  // a thin beam, not a wall
  rig.laser()->aim.setAim(0.9f, 0);  // pointing up past the panel: the beam still shows, reaching far
  side.render();
  glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  EXPECT_EQ(rig.dispatcher.lastHit().node, nullptr);
  EXPECT_FALSE(rig.laser()->getChild(rig.laser()->childCount() - 1)->visible);
}

}  // namespace
