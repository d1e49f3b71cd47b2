// desktop/windows/vr/gui3d_root.cpp - the panel's plane, the GUI under a ray and the GUI drawn into the panel's texture.
#include "desktop/windows/vr/gui3d_root.h"

#include "desktop/gui/core/gui_clip_stack.h"
#include "desktop/gui/core/gui_focus_ring.h"
#include "desktop/render/gl/gl_viewport.h"
#include "desktop/render/gl/glc_target.h"
#include "desktop/windows/vr/panel_tiles.h"
#include "desktop/windows/vr/ray_hits.h"
#include <algorithm>
#include <cmath>

// Draws a GUI into a texture and shows that texture on a flat panel in the scene, while rays that
// hit the panel are turned back into GUI pixels. renderOffscreen must run before draw, since it
// fills both the texture and the list of tiles that draw turns into triangles. The pixel size and
// the scale together set the panel's extent, so bounds, hit testing and drawing all derive from
// these two.
GUI3DRoot::GUI3DRoot(float widthPixels, float heightPixels, float scale)
    : root(widthPixels, heightPixels), ring(new GUIFocusRing), scale(std::max(1e-6f, scale)) {
  name = "panel";
  root.addChild(ring);
  // The root took its own reference in addChild, so the one from new is dropped only after that.
  ring->decref();
  root.setFocusDisplay(ring);
  target.quality = RenderTex::QUALITY_ALPHA;  // the panel is see-through where no control draws
  target.textureTarget = GL_TEXTURE_2D;
  target.wrap = GL_REPEAT;
}

GUI3DRoot::~GUI3DRoot() { root.setFocusDisplay(nullptr); }

void GUI3DRoot::computeBounds() {
  const float w = root.getWidth() * scale, h = root.getHeight() * scale;
  // The sphere sits on the panel's centre with half the diagonal as radius: a panel 3 by 4 units
  // has its centre at (1.5, 2) and radius 2.5.
  setBounds({w / 2, h / 2, 0}, std::sqrt(w * w + h * h) / 2);
}

void GUI3DRoot::setPixelSize(float widthPixels, float heightPixels) {
  root.setRect(0, 0, widthPixels, heightPixels);
  root.setNeedsLayout();
  invalidateBounds();
}

void GUI3DRoot::setPanelScale(float worldUnitsPerPixel) {
  // The lower limit keeps the scale above zero, because pixelAt divides by it.
  scale = std::max(1e-6f, worldUnitsPerPixel);
  invalidateBounds();
}

// Panel y counts up and pixel y down, hence the subtraction: with scale 0.01 and height 600, the
// point (1, 2) is pixel (100, 400).
Vec2f GUI3DRoot::pixelAt(const Vec3f& point) const { return {point.x / scale, root.getHeight() - point.y / scale}; }

int GUI3DRoot::intersect(const Vec3f& origin, const Vec3f& direction, Hit& hit) {
  PanelFrame p;
  p.scale = scale;
  p.width = root.getWidth();
  p.height = root.getHeight();
  const PanelHit ph = intersectPanel(origin, direction, p);
  if (!ph.hit) return NO_HIT;
  // Only over a control, so the world behind shows through the panel's empty parts.
  const Vec2f pixel{ph.px, ph.py};
  const auto& controls = root.getChildren();
  if (std::none_of(controls.begin(), controls.end(),
                   [&](GUIControl* c) { return c != ring && c->visible && c->hitTest(pixel); }))
    return NO_HIT;
  hit.node = this;
  hit.distance = ph.distance;
  // The distance counts in lengths of direction, so direction need not be a unit vector for this
  // point to be right.
  hit.point = origin + direction * ph.distance;
  return HIT;
}

void GUI3DRoot::renderOffscreen() {
  const int w = int(std::lround(root.getWidth())), h = int(std::lround(root.getHeight()));
  if (w <= 0 || h <= 0) return;
  // The texture keeps the last picture: a GUI that did not change costs nothing.
  if (!root.dirty && target.width == w && target.height == h) return;
  GLCTarget& gl = GLCTarget::instance();
  RenderSurface* previous = RenderSurface::current();
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  // The panel's GUI starts its clipping afresh; the GUI around the view keeps its own.
  std::vector<Rectf> outerClips = clipTake();
  target.resize(w, h);
  target.bind();
  surface.setSize(w, h);
  RenderSurface::setCurrent(&surface);
  setViewport(0, 0, float(w), float(h));
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  gl.disable(GL_DEPTH_TEST);
  gl.disable(GL_LIGHTING);
  gl.enable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl.matrixMode(GL_PROJECTION);
  gl.pushMatrix();
  gl.loadIdentity();
  // Bottom is h and top is 0, so GUI y runs downwards and the GUI's last line lands in texture row
  // 0.
  gl.ortho(0, w, h, 0, 0, 100000);
  gl.matrixMode(GL_MODELVIEW);
  gl.pushMatrix();
  gl.loadIdentity();
  root.draw();
  // Reads the framebuffer back, so it has to come after the drawing and before the target is
  // finished.
  findDrawnTiles(w, h);
  gl.matrixMode(GL_PROJECTION);
  gl.popMatrix();
  gl.matrixMode(GL_MODELVIEW);
  gl.popMatrix();
  target.finish();
  RenderSurface::setCurrent(previous);
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  clipGive(std::move(outerClips));
}

void GUI3DRoot::findDrawnTiles(int w, int h) {
  // Four bytes per texel make every row a multiple of four, so OpenGL's default pack alignment
  // adds no padding to this size.
  std::vector<uint8_t> texels(size_t(w) * size_t(h) * 4);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  tiles = panelTiles(texels.data(), w, h, TILE_TEXELS);
}

void GUI3DRoot::draw() {
  if (target.width > 0 && target.height > 0 && !tiles.empty()) {
    GLCTarget& gl = GLCTarget::instance();
    gl.disable(GL_LIGHTING);
    gl.disable(GL_CULL_FACE);
    gl.enable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.color4f(1, 1, 1, 1);
    // The texture spans the GUI's size times the scale; texture row 0 is the GUI's bottom, on the panel's lower edge.
    std::vector<float> positions, texCoords;
    appendTileTriangles(tiles, float(target.width), float(target.height),
                        Rectf{0, 0, root.getWidth() * scale, root.getHeight() * scale}, positions, texCoords);
    gl.bindTexture(GL_TEXTURE_2D, target.colorTexture);
    gl.enable(GL_TEXTURE_2D);
    gl.disableClientState(GL_COLOR_ARRAY);
    gl.enableClientState(GL_VERTEX_ARRAY);
    gl.enableClientState(GL_TEXTURE_COORD_ARRAY);
    // OpenGL reads these arrays from client memory during drawArrays, so both vectors must stay
    // alive and unchanged until then.
    gl.vertexPointer(2, GL_FLOAT, 0, positions.data());
    gl.texCoordPointer(2, GL_FLOAT, 0, texCoords.data());
    gl.drawArrays(GL_TRIANGLES, 0, GLsizei(positions.size() / 2));
    gl.disableClientState(GL_TEXTURE_COORD_ARRAY);
  }
  INode3D::draw();
}
