// desktop/scene/render_pass.h - RenderPass, a 3D view's drawing context for one frame, and the current-pass stack.
//
// A pass is a RenderSurface, so the backend's viewport helpers and the
// post-processing stage reach its screen state. It holds the frame's masks,
// culling switch, frustum and the transparent nodes deferred to be drawn
// last, far to near. The GUI's own screen record is a plain surface:
// current() is null unless a pass is the current surface. GUI thread only.
#pragma once

#include "desktop/render/gl/render_surface.h"
#include "desktop/scene/view_frustum.h"
#include <vector>

class INode3D;

class RenderPass : public RenderSurface {
 public:
  RenderPass();

  // The pass being drawn, or null when the current surface is no pass.
  static RenderPass* current();
  // Makes the surface current; the saved stack stays as it is.
  static void setCurrent(RenderSurface* surface);
  // Empties the saved stack, then makes the pass current.
  static void makeCurrent(RenderPass* pass);
  // Saves the current surface and makes this one current; returns the saved one.
  static RenderSurface* push(RenderSurface* surface);
  // Makes the last saved surface current (null when none was saved); returns the one that was current.
  static RenderSurface* pop();

  // Empties the deferred list (keeping its storage) and the pixel-size override.
  void beginFrame();
  // 0 when the pass keeps the node to draw it after the tree (a transparent node while deferSorted is 1).
  int defer(INode3D* node);
  // The deferred nodes far to near, each under its world matrix; nodes deferred meanwhile follow unsorted.
  void drawDeferred();
  // a's origin is strictly farther from the camera than b's.
  bool fartherThan(INode3D* a, INode3D* b) const;

  // The world width of one pixel at distance 1, from the projection and viewport.
  void updatePixelScale();
  void sizeChanged() override { updatePixelScale(); }
  const Matrix4* cameraToWorld() const override { return &frustum.inverseView; }
  void setPixelScale(float v);
  float pixelSizeAt(const Vec3f& point) const;
  // The override when one is set or node is null; else from the node's sphere.
  float pixelSizeAt(INode3D* node) const;
  void setPixelSizeOverride(float v) { pixelSizeOverrideValue = v; }
  float pixelSizeOverride() const { return pixelSizeOverrideValue; }

  // Multiplies every pixel scale; nothing changes it.
  static float detailFactor;

  // The frame time is the surface's frameTime.
  int32_t deferSorted = 0;
  int32_t culling = 1;
  uint32_t includeMask = 1;
  uint32_t excludeMask = 0;
  int32_t frameNumber = -1;
  float pixelScale = 0;
  ViewFrustum frustum;
  std::vector<INode3D*> deferred;  // not owned

 private:
  float pixelSizeOverrideValue = -1;
};
