// desktop/gui/controls/gui_image.cpp - image geometry by mode, texture and overlay state around each draw.
#include "desktop/gui/controls/gui_image.h"

#include "desktop/render/effects/watermark_shader.h"
#include "desktop/render/gl/gl_capabilities.h"
#include "desktop/render/gl/gl_named_shaders.h"
#include "desktop/render/gl/glc_program.h"
#include "desktop/render/gl/glc_target.h"
#include "desktop/render/texture/c_texture.h"
#include <algorithm>

namespace {

// Serves as mask and as full value: masked bits equal to it mean opaque, 0 means invisible.
constexpr uint32_t OPAQUE_ALPHA = 0xff000000u;

// Indices into the 4 by 4 vertices that geometry emits row by row, 0 to 3 in the first row. The
// strip runs forth, back and forth over the three bands; the doubled 7 and 8 make empty triangles
// where it turns.
constexpr uint16_t NINE_PART_STRIP[24] = {0, 4, 1, 5, 2, 6, 3, 7, 7, 11, 6, 10, 5, 9, 4, 8, 8, 12, 9, 13, 10, 14, 11, 15};
// Follows the ring of eight outer cells and leaves out the middle one, between vertices 5, 6, 9
// and 10.
constexpr uint16_t NINE_PART_HOLLOW_STRIP[24] = {0,  4,  1,  5,  2,  6,  3,  7,  7, 6, 11, 10,
                                                 15, 14, 14, 10, 13, 9, 12, 8, 8, 9, 4,  5};

// u and v are the texture coordinates at the far corner; above 1 they span more than one image, as
// TILED needs.
void quad(GUIImage::Geometry& g, float w, float h, float u, float v) {
  g.vertices = {0, 0, w, 0, w, h, 0, h};
  g.texCoords = {0, 0, u, 0, u, v, 0, v};
  g.primitive = GL_TRIANGLE_FAN;
}

// A strip of 8 vertices along one axis: the ends keep their size s.
void threePart(GUIImage::Geometry& g, float w, float h, float s, float f, bool horizontal) {
  const float len = horizontal ? w : h, side = horizontal ? h : w;
  // Pairs each cut with its texture coordinate: len = 100, s = 20 and f = 0.25 put the first
  // quarter of the image on 0 to 20 and stretch its middle half over 20 to 80.
  const float at[4] = {0, s, len - s, len}, tex[4] = {0, f, 1 - f, 1};
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 2; j++) {
      const float across = j ? side : 0;
      if (horizontal) {
        g.vertices.insert(g.vertices.end(), {at[i], across});
        g.texCoords.insert(g.texCoords.end(), {tex[i], float(j)});
      } else {
        g.vertices.insert(g.vertices.end(), {across, at[i]});
        g.texCoords.insert(g.texCoords.end(), {float(j), tex[i]});
      }
    }
  g.primitive = GL_TRIANGLE_STRIP;
}

}  // namespace

GUIImage::Geometry GUIImage::geometry(int mode, float w, float h, float f, float sliceSize) {
  Geometry g;
  switch (mode) {
    case NINE_PART:
    case NINE_PART_HOLLOW: {
      // Limited to half of each side, so opposite corners cannot overlap: sliceSize 30 in 100 by
      // 40 becomes 20.
      const float r = std::min({sliceSize, w / 2, h / 2});
      const float xs[4] = {0, r, w - r, w}, ys[4] = {0, r, h - r, h}, ts[4] = {0, f, 1 - f, 1};
      for (int row = 0; row < 4; row++)
        for (int col = 0; col < 4; col++) {
          g.vertices.insert(g.vertices.end(), {xs[col], ys[row]});
          g.texCoords.insert(g.texCoords.end(), {ts[col], ts[row]});
        }
      const uint16_t* strip = mode == NINE_PART ? NINE_PART_STRIP : NINE_PART_HOLLOW_STRIP;
      g.indices.assign(strip, strip + 24);
      g.primitive = GL_TRIANGLE_STRIP;
      break;
    }
    case THREE_PART_HORIZONTAL:
      threePart(g, w, h, std::min(sliceSize, w / 2), f, true);
      break;
    case THREE_PART_VERTICAL:
      threePart(g, w, h, std::min(sliceSize, h / 2), f, false);
      break;
    // In this mode f and sliceSize are the tile's width and height, in the units of w and h: w =
    // 100 with f = 25 gives u = 4.
    case TILED:
      // A tile side of 0 would divide by zero: one tile then.
      quad(g, w, h, f > 0 ? w / f : 1, sliceSize > 0 ? h / sliceSize : 1);
      break;
    default:
      quad(g, w, h, 1, 1);
      break;
  }
  return g;
}

GUIImage::~GUIImage() = default;

void GUIImage::setImage(const std::string& name) {
  const size_t close = name.find('}');
  // "{glow}star" selects the program "glow" and the image "star"; "{}star" fails the test on close
  // and is loaded whole as an image name.
  if (name.size() > 2 && name[0] == '{' && close != std::string::npos && close > 1) {
    GLProgram* program = GLNamedShaders::instance().program(name.substr(1, close - 1));
    shader = CountedRef<GLCProgram>::share(dynamic_cast<GLCProgram*>(program));
    texture.load(name.substr(close + 1));
  } else {
    // Drops the shader that an earlier name in braces may have set.
    shader = CountedRef<GLCProgram>();
    texture.load(name);
  }
  invalidate();
}

Vec2f GUIImage::getPreferredSize() {
  if (isTextureReady(texture)) {
    float w = static_cast<float>(texture.texture->width) * texScale.x;
    float h = static_cast<float>(texture.texture->height) * texScale.y;
    if (aspect > 0) {
      // One side grows to reach the aspect and neither shrinks: 100 by 100 becomes 200 by 100 for
      // aspect 2, and 100 by 200 for aspect 0.5.
      const float d = h * aspect;
      if (w < d)
        w = d;
      else if (w > d)
        h = w / aspect;
    }
    return {w * preferredScale.x, h * preferredScale.y};
  }
  // Until the texture is ready only the shape is known, so the shorter side is 1.
  if (aspect >= 1) return {aspect, 1};
  if (aspect > 0) return {1, 1 / aspect};
  return {1, 1};
}

// Returns whether the image has a texture of its own to draw with. Each call needs an endImageDraw
// after the drawing, which pops the texture matrix if one was pushed here.
bool GUIImage::beginImageDraw(bool forceBlend) {
  GLCTarget& gl = GLCTarget::instance();
  // color2 holds alpha in its top byte, while GL takes it last: 0x80FF0000 is red 255 with alpha
  // 128.
  gl.color4ub(GLubyte(color2 >> 16), GLubyte(color2 >> 8), GLubyte(color2), GLubyte(color2 >> 24));
  const bool overlayAlpha = isTextureReady(overlay) && overlay.texture->hasAlpha;
  const bool translucent = (color2 & OPAQUE_ALPHA) != OPAQUE_ALPHA || forceBlend || overlayAlpha;
  // Cleared before the early return, so endImageDraw pops nothing for an untextured image.
  texMatrixPushed = false;
  if (!isTextureReady(texture)) {
    gl.disableClientState(GL_TEXTURE_COORD_ARRAY);
    gl.disable(GL_TEXTURE_2D);
    if (translucent) gl.enable(GL_BLEND);
    else gl.disable(GL_BLEND);
    return false;
  }
  CTexture* t = texture.texture;
  if (translucent || t->hasAlpha) gl.enable(GL_BLEND);
  else gl.disable(GL_BLEND);
  gl.bindTexture(GL_TEXTURE_2D, t->getTextureId());
  gl.enableClientState(GL_TEXTURE_COORD_ARRAY);
  gl.enable(GL_TEXTURE_2D);
  const float* sub = t->texRect;  // x, y, scale x, scale y of a cut sub-image
  const bool plainMatrix = texOffset.x == 0 && texOffset.y == 0 && texScale.x == 1 && texScale.y == 1;
  const bool wholeTexture = sub[0] == 0 && sub[1] == 0 && sub[2] == 1 && sub[3] == 1;
  if (!plainMatrix || !wholeTexture) {
    gl.matrixMode(GL_TEXTURE);
    gl.pushMatrix();
    gl.loadIdentity();
    // Coordinates are scaled first and then moved, so they stay relative to the sub-image: with x
    // 0.5 and scale 0.25, a coordinate of 1 lands on 0.75.
    gl.translatef(texOffset.x * sub[2] + sub[0], texOffset.y * sub[3] + sub[1], 0);
    gl.scalef(texScale.x * sub[2], texScale.y * sub[3], 1);
    gl.matrixMode(GL_MODELVIEW);
    texMatrixPushed = true;
  }
  return true;
}

void GUIImage::endImageDraw() {
  if (!texMatrixPushed) return;
  GLCTarget& gl = GLCTarget::instance();
  gl.matrixMode(GL_TEXTURE);
  gl.popMatrix();
  gl.matrixMode(GL_MODELVIEW);
  texMatrixPushed = false;
}

Matrix4 GUIImage::overlayMatrix() {
  GUIControl* reference = overlayReference ? overlayReference : this;
  // The overlay is measured in the reference's coordinates, so images sharing one reference show
  // parts of a single continuous overlay.
  const Transform2D toReference = transformTo(reference);
  const float rw = reference->getWidth(), rh = reference->getHeight();
  Transform2D t;
  t.translate(overlayOffset.x, overlayOffset.y);
  // A reference without area spans nothing; keep the matrix finite.
  t.scale(rw != 0 ? overlayScale.x / rw : 0, rh != 0 ? overlayScale.y / rh : 0);
  t = t.multiplyBy(toReference);
  // Widens the 2D matrix to 4 by 4 in GL's column order, with the translation in elements 12 and
  // 13.
  const float m[16] = {t.m[0], t.m[1], 0, 0, t.m[3], t.m[4], 0, 0, 0, 0, 1, 0, t.m[6], t.m[7], 0, 1};
  return Matrix4(m, 1);
}

// Picks one of three routes and records it in overlayKind, which tearDownOverlay needs to undo
// exactly the state changed here.
void GUIImage::setUpOverlay(bool ownTexture, bool vertexColours) {
  overlayKind = OverlayKind::NONE;
  if (!isTextureReady(overlay)) return;
  GLCTarget& gl = GLCTarget::instance();
  const Matrix4 m = overlayMatrix();
  const GLuint name = overlay.texture->getTextureId();
  if (ownTexture && isGL2()) {
    WatermarkShader* program = WatermarkShader::instance(vertexColours);
    program->overlayMatrix = m;
    // This also displaces the image's own shader, if draw has set one; tearDownOverlay puts it
    // back.
    overlayPrevious = gl.useProgram(program);
    gl.activeTexture(GL_TEXTURE1);
    gl.bindTexture(GL_TEXTURE_2D, name);
    // Unit 0 becomes active again, so that later texture calls reach the image's own texture.
    gl.activeTexture(GL_TEXTURE0);
    overlayKind = OverlayKind::PROGRAM;
    return;
  }
  // The fixed-function route: the vertex positions are the overlay's texture coordinates.
  if (ownTexture) {
    gl.activeTexture(GL_TEXTURE1);
    gl.clientActiveTexture(GL_TEXTURE1);
    overlayKind = OverlayKind::SECOND_UNIT;
  } else {
    overlayKind = OverlayKind::ONLY_TEXTURE;
  }
  gl.bindTexture(GL_TEXTURE_2D, name);
  gl.enable(GL_TEXTURE_2D);
  gl.matrixMode(GL_TEXTURE);
  gl.pushMatrix();
  gl.loadMatrixf(m.m);
  gl.matrixMode(GL_MODELVIEW);
  if (!ownTexture) {
    // beginImageDraw switched this array off for lack of a texture; now it reads the same data as
    // the vertex array.
    gl.enableClientState(GL_TEXTURE_COORD_ARRAY);
    const GLCClientArray& v = gl.vertexArray;
    gl.texCoordPointer(v.size, v.type, v.stride, v.pointer);
  }
}

void GUIImage::tearDownOverlay() {
  GLCTarget& gl = GLCTarget::instance();
  switch (overlayKind) {
    case OverlayKind::PROGRAM:
      gl.useProgram(overlayPrevious);
      overlayPrevious = nullptr;
      break;
    case OverlayKind::SECOND_UNIT:
    case OverlayKind::ONLY_TEXTURE:
      // Popped while the overlay's unit is still active, since each texture unit has its own
      // matrix stack.
      gl.matrixMode(GL_TEXTURE);
      gl.popMatrix();
      gl.matrixMode(GL_MODELVIEW);
      if (overlayKind == OverlayKind::SECOND_UNIT) {
        gl.disable(GL_TEXTURE_2D);
        gl.activeTexture(GL_TEXTURE0);
        gl.clientActiveTexture(GL_TEXTURE0);
      } else {
        gl.disable(GL_TEXTURE_2D);
        gl.disableClientState(GL_TEXTURE_COORD_ARRAY);
      }
      break;
    case OverlayKind::NONE:
      break;
  }
  // Reset so that a second call changes nothing.
  overlayKind = OverlayKind::NONE;
}

void GUIImage::draw() {
  dirty = false;
  GLCTarget& gl = GLCTarget::instance();
  GLCProgram* previous = nullptr;
  if (shader) previous = gl.useProgram(shader.get());
  // A fully transparent image skips its own drawing, but its children still show, drawn with the
  // earlier program.
  if ((color2 & OPAQUE_ALPHA) == 0) {
    if (shader) gl.useProgram(previous);
    drawChildren();
    return;
  }
  const bool textured = beginImageDraw(false);
  // Must live until the draw call, because GL is given pointers into its vectors, not copies.
  const Geometry g = geometry(mode, getWidth(), getHeight(), sliceFraction, sliceSize);
  gl.disableClientState(GL_COLOR_ARRAY);
  gl.enableClientState(GL_VERTEX_ARRAY);
  gl.vertexPointer(2, GL_FLOAT, 0, g.vertices.data());
  if (textured) gl.texCoordPointer(2, GL_FLOAT, 0, g.texCoords.data());
  // Comes after vertexPointer, because the route without an own texture copies the settings of
  // gl.vertexArray.
  setUpOverlay(textured, false);
  if (g.indices.empty())
    gl.drawArrays(g.primitive, 0, GLsizei(g.vertices.size() / 2));
  else
    gl.drawElements(g.primitive, GLsizei(g.indices.size()), GL_UNSIGNED_SHORT, g.indices.data());
  // Undone in reverse order: unit 0 must be active again before endImageDraw pops the image's own
  // texture matrix.
  tearDownOverlay();
  endImageDraw();
  // Restored before the children are drawn, so the shader applies to this image alone.
  if (shader) gl.useProgram(previous);
  drawChildren();
}
