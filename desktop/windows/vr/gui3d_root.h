// desktop/windows/vr/gui3d_root.h - GUI3DRoot, a GUI laid on a flat panel in the 3D scene, hit by laser rays.
//
// The panel lies in its node's x-y plane from the node's origin, one GUI
// pixel being `scale` world units, y upwards (GUI pixels count y down).
// Once a frame, before the scene is drawn, renderOffscreen draws the GUI
// into the panel's texture (transparent where no control draws); the node
// shows that texture on the tiles of the panel that hold anything (the rest
// is see-through and would cost fill in each eye for nothing). A focus ring
// follows the keyboard focus.
#pragma once

#include "desktop/gui/core/gui_root.h"
#include "desktop/render/gl/render_surface.h"
#include "desktop/render/texture/render_tex.h"
#include "desktop/scene/inode3d.h"
#include "desktop/scene/ray_intersection.h"
#include <vector>

class GUIFocusRing;

class GUI3DRoot : public INode3D, public RayIntersection {
 public:
  GUI3DRoot(float widthPixels, float heightPixels, float scale);
  ~GUI3DRoot() override;

  // In the node's coordinates: a hit only where the ray meets the panel over
  // one of the GUI's controls; the point is on the panel's plane.
  int intersect(const Vec3f& origin, const Vec3f& direction, Hit& hit) override;
  // The GUI pixel (y down) of a point on the panel, in the node's coordinates.
  Vec2f pixelAt(const Vec3f& point) const;
  void computeBounds() override;
  // The GUI into the texture; restores the framebuffer, viewport, surface and clip stack.
  void renderOffscreen();
  // The texture, blended, on the drawn tiles of a quad of the GUI's size times the scale.
  void draw() override;
  // The texels that hold anything, in runs of tiles (texture rows count up from the GUI's bottom).
  const std::vector<Rectf>& drawnTiles() const { return tiles; }

  // A new pixel size lays the GUI out again.
  void setPixelSize(float widthPixels, float heightPixels);
  void setPanelScale(float worldUnitsPerPixel);
  GUIRoot& gui() { return root; }
  GUIFocusRing* focusRing() const { return ring; }
  RenderTex& texture() { return target; }
  float panelScale() const { return scale; }

 private:
  static constexpr int TILE_TEXELS = 16;
  // The tiles of the picture just drawn, read back from the texture's framebuffer.
  void findDrawnTiles(int w, int h);

  GUIRoot root;
  GUIFocusRing* ring;  // the root holds it
  float scale;
  RenderTex target;
  RenderSurface surface;  // the texture's, while the GUI draws into it
  std::vector<Rectf> tiles;
};
