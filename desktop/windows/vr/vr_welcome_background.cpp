// desktop/windows/vr/vr_welcome_background.cpp - the outlines' sizes and fading, blended additively.
#include "desktop/windows/vr/vr_welcome_background.h"

#include "desktop/gui/core/gui_time.h"
#include "desktop/render/gl/glc_target.h"
#include "desktop/render/texture/c_texture.h"
#include "desktop/windows/vr/panel_tiles.h"
#include <cmath>
#include <cstdint>

// Draws copies of one outline picture, centred and growing as if they flew towards the viewer.
// Each draw first runs animate, which stores a rectangle and tint in every image, since both ways
// of drawing read them. findTiles then reads the texture back and keeps its triangles for later
// frames, and drawTiles stretches them over each image. Until there are triangles, the images draw
// themselves as children.
VRWelcome::Background::Background() {
  for (GUIImage*& image : outlines) {
    image = new GUIImage("vr-outline");
    addChild(image);
    image->decref();
  }
  passThrough = true;
}

void VRWelcome::Background::animate(float t) {
  const float f = t - std::floor(t);
  const float w = getWidth(), h = getHeight();
  for (int k = 0; k < OUTLINES; k++) {
    // Depth runs from k + 2 down to k + 1 each second, so each outline grows into the next one's place.
    const float depth = float(k) + 2 - f;
    const float s = 3 / depth;
    // The height comes from the width, so an outline stays twice as wide as high whatever the
    // view's shape.
    const float iw = w * s, ih = w / 2 * s;
    outlines[k]->setRect((w - iw) / 2, (h - ih) / 2, iw, ih);
    // Brightest at depth 4.5, with alpha 40. At depth 8, where the last outline starts, and near
    // 1, where the first one ends, alpha is 1, which hides the jump when f wraps to 0.
    const float fade = 1 - std::fabs(4.5f - depth) / 4.5f;
    const uint32_t a = uint32_t(std::floor(fade * fade * 40));
    outlines[k]->color2 = (a << 24) | 0xffffff;
  }
}

bool VRWelcome::Background::findTiles() {
  if (!unitTriangles.empty()) return true;
  GUITextureRef& picture = outlines[0]->texture;
  if (!isTextureReady(picture)) return false;
  GLCTarget& gl = GLCTarget::instance();
  gl.bindTexture(GL_TEXTURE_2D, picture.texture->getTextureId());
  GLint w = 0, h = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
  if (w <= 0 || h <= 0) return false;
  // Four bytes per texel also make each row a multiple of four, so GL's default pack alignment
  // adds no padding.
  std::vector<uint8_t> texels(size_t(w) * size_t(h) * 4);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  // Placed over the unit square the tiles' corners are their texture coordinates.
  std::vector<float> texCoords;
  appendTileTriangles(panelTiles(texels.data(), w, h, TILE_TEXELS), float(w), float(h), {0, 0, 1, 1}, unitTriangles,
                      texCoords);
  return !unitTriangles.empty();
}

void VRWelcome::Background::drawTiles() {
  GLCTarget& gl = GLCTarget::instance();
  gl.bindTexture(GL_TEXTURE_2D, outlines[0]->texture.texture->getTextureId());
  gl.enable(GL_TEXTURE_2D);
  gl.enable(GL_BLEND);
  // With a colour array on, the color4ub tint of each outline would be ignored.
  gl.disableClientState(GL_COLOR_ARRAY);
  gl.enableClientState(GL_VERTEX_ARRAY);
  gl.enableClientState(GL_TEXTURE_COORD_ARRAY);
  gl.vertexPointer(2, GL_FLOAT, 0, unitTriangles.data());
  gl.texCoordPointer(2, GL_FLOAT, 0, unitTriangles.data());
  const Matrix4 found = gl.currentMatrix();
  for (const GUIImage* image : outlines) {
    const uint32_t c = image->color2;
    if (!image->visible || (c >> 24) == 0) continue;
    // The unit square stretched over the image, texel row 0 at its top, as the stretched picture is.
    const Rectf r = image->getRect();
    gl.translatef(r.x, r.y, 0);
    gl.scalef(r.width, r.height, 1);
    gl.color4ub(GLubyte(c >> 16), GLubyte(c >> 8), GLubyte(c), GLubyte(c >> 24));
    gl.drawArrays(GL_TRIANGLES, 0, GLsizei(unitTriangles.size() / 2));
    // Back to the matrix found at the start, or the next outline would be placed relative to this
    // one.
    gl.loadMatrix(found);
  }
  gl.disableClientState(GL_TEXTURE_COORD_ARRAY);
  gl.color4f(1, 1, 1, 1);
}

void VRWelcome::Background::draw() {
  animate(guiTime());
  GLCTarget& gl = GLCTarget::instance();
  gl.blendFunc(GL_SRC_ALPHA, GL_ONE);
  if (findTiles()) {
    dirty = false;
    drawTiles();
  } else {
    GUIControl::draw();
  }
  // Restores ordinary blending for whatever is drawn after the backdrop.
  gl.blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}
