// desktop/windows/vr/vr_view.h - VRView, the GUI control that draws the world once per eye, side by side.
//
// The view's rectangle is split into a left and a right eye. Each eye gets
// a camera moved sideways by half the separation and an off-centre
// projection that centres its image on its lens. Each eye draws the scene
// tree through the view's render pass (or the eye hook, when set, instead),
// once per pass with the pass's depth range and layer masks.
#pragma once

#include "desktop/gui/controls/gui_gl_view.h"
#include "desktop/scene/render_pass.h"
#include "desktop/windows/vr/vr_eye_projection.h"
#include "desktop/windows/vr/vr_head.h"
#include "desktop/windows/vr/vr_lens_settings.h"
#include <cstdint>
#include <functional>

class VRView : public GUIGLView {
 public:
  struct Pass {
    float zNear = 10, zFar = 30000;
    // Nodes drawn: flags meeting word 0 and none of word 1; words 2 and 3 unused.
    uint32_t renderSettings[4] = {1, 0, 0, 0};
  };
  struct Lens {
    bool correct = false;  // k0, k1 or zoom ask for a correction
    float fov = 90, k0 = 0, k1 = 0, zoom = 1;
  };

  // Neither is owned; both must outlive the view.
  VRView(const VRLensSettings* settings, const VRHead* camera) : settings(settings), camera(camera) {}

  void renderGL() override { render(); }
  // The eyes follow the new size.
  void sizeChanged() override;
  // Both eyes, then the GL state back (the projection as it was, depth test and culling off).
  virtual void render();

  const EyeViewport& eye(int e) const { return eyes[e]; }
  const Matrix4& projection(int e) const { return projections[e]; }
  const Matrix4& inverseProjection(int e) const { return inverses[e]; }
  const Lens& lens() const { return lensBlock; }
  int frameCount() const { return frames; }
  // Seconds since the first frame, and between the last two frames (0 on the first).
  double time() const { return sinceFirst; }
  float frameSeconds() const { return lastFrameSeconds; }
  // The eye and the pass being drawn (after a frame: the last ones).
  int drawingEye() const { return currentEye; }
  const Pass& drawingPass() const { return passes[currentPass]; }

  float stereoScale = 1;
  Pass passes[2];
  int passCount = 1;
  std::function<void()> onFirstFrame;
  std::function<void()> beforeEyes;
  std::function<void(int eye)> drawEye;
  INode3D* scene = nullptr;  // not owned

 private:
  void drawEyeImage(int e);
  void drawScene(const Pass& settings);

  const VRLensSettings* settings;
  const VRHead* camera;
  EyeViewport eyes[2];
  int viewportWidth = 0;
  Matrix4 projections[2], inverses[2];
  bool recompute = true;
  Lens lensBlock;
  int frames = 0;
  double firstFrameTime = 0, sinceFirst = 0;
  float lastFrameSeconds = 0;
  int currentEye = 0, currentPass = 0;
  RenderPass renderPass;
};
