// desktop/scene/view3df.h - View3DF, the GUI control that shows a scene tree through a camera, and its projection.
//
// Each frame it sets up a perspective of the camera, lights the scene,
// walks the tree through its own render pass (optionally first as a flat
// white silhouette that the post-processing stage blurs into a soft
// shadow) and leaves GL as the GUI expects. The colour buffer is not
// cleared: the GUI shows where the scene draws nothing. GUI thread only.
#pragma once

#include "canvas/projection.h"
#include "desktop/base/callback_base.h"
#include "desktop/base/callback_list.h"
#include "desktop/gui/controls/gui_gl_view.h"
#include "desktop/render/effects/post_processing.h"
#include "desktop/scene/render_pass.h"

class Camera;
class INode3D;

class View3DF : public GUIGLView {
 public:
  // Called with the view's new size (width, height).
  using ResizeCallback = tasks::CallbackBaseArg<const int*>;

  // Maps points through the matrices of the view's last frame.
  class Proj : public Projection {
   public:
    explicit Proj(View3DF* view) : view(view) {}
    int project(const Pt3D& point, int out[2]) override;
    double depth(const Pt3D& point) override;
    double projectedSize(const Pt3D& point, double length) override;
    Pt3D getTarget() override;
    void screenToRay(const int viewPoint[2], Pt3D& origin, Pt3D& direction) override;
    int screenAxesAt(const Pt3D& point, Orient& out) override;
    int* getViewportSize() override;
    void setViewportSize(int width, int height) override;

    View3DF* view;
    // Set after every frame: the view had a size.
    bool valid = false;
  };

  View3DF();

  // One frame.
  void renderGL() override;
  // Tells resizeListeners the new size.
  void sizeChanged() override;

  // The point (in node's frame when node is given) in view pixels; false before a frame has been drawn.
  bool project3D(INode3D* node, const Pt3D& point, int out[2]);
  Vec3f cameraPosition();
  // 0 for a point behind the camera (or too near) or at w = 0.
  int projectPoint(const Pt3D& point, int out[2]) const;
  // Into the current (projection) matrix: perspective of the camera's angle, the aspect kept within 0.2..5.
  void setupProjection();
  // Into the current (modelview) matrix: the camera's view matrix.
  void setupCamera();

  INode3D* root = nullptr;  // not owned
  RenderPass pass;
  PostProcessing postProcessing;
  bool shadow = false;
  Camera* camera = nullptr;  // not owned
  float nearPlane = 1.0f;
  float farPlane = 3000.0f;
  Proj projection{this};
  tasks::CallbackList<ResizeCallback> resizeListeners;

 private:
  void walkScene();
};
