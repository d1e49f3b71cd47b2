// desktop/render/gl/glc_target.cpp - recording the fixed-function state, choosing a variant and uploading the state.
#include "desktop/render/gl/glc_target.h"

#include "desktop/render/gl/front_facing_fallback.h"
#include "desktop/render/gl/glc_program.h"
#include "foundation/log/log.h"
#include "foundation/platform/fp_trap_guard.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Emulates the fixed-function pipeline with shader programs. Calls for matrices, lights, fog and
// client arrays record their values; at a draw, bindFixedProgram turns the record into a feature
// mask, fetches the cached program for it, and applyState uploads the values as uniforms and
// attribute pointers. A program set with useProgram replaces the chosen variant but is fed the
// same way, while a raw program switches the feeding off. Since the arrays are read at the draw,
// the caller's memory must stay valid until then.
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr const char* kFixedPrefix = "glc_fixed_";
// Must equal the length of kFixedPrefix; fixedProgramMask skips this many characters to reach the
// digits.
constexpr size_t kFixedPrefixLength = 10;

void copy4(float* to, const float* from) { std::memcpy(to, from, 4 * sizeof(float)); }

// Bytes are handed to the shader as they are unless the array holds floats.
GLboolean normalizedUnlessFloat(const GLCClientArray& array) { return array.type == GL_FLOAT ? GL_FALSE : GL_TRUE; }

void feed(GLAttribute& attribute, const GLCClientArray& array, GLboolean normalized) {
  attribute.setPointer(array.size, array.type, normalized, array.stride, array.pointer);
}

}  // namespace

GLCTarget::GLCTarget() = default;

GLCTarget& GLCTarget::instance() {
  static GLCTarget target;
  return target;
}

void GLCTarget::matrixMode(GLenum mode) {
  // Always honoured, even on another texture unit: otherwise leaving the
  // texture mode there would be impossible.
  switch (mode) {
    case GL_MODELVIEW: currentStack = &modelviewStack; break;
    case GL_PROJECTION: currentStack = &projectionStack; break;
    case GL_TEXTURE: currentStack = &textureStack; break;
    default: break;
  }
}

void GLCTarget::multiply(const Matrix4& by) {
  ifMatrix([&] { currentStack->top->multiplyBy(by); });
}

void GLCTarget::loadIdentity() {
  ifMatrix([&] { currentStack->top->setIdentity(); });
}

void GLCTarget::loadMatrixf(const GLfloat* values) {
  ifMatrix([&] { currentStack->top->set(values, -1); });
}

void GLCTarget::multMatrixf(const GLfloat* values) { multiply(Matrix4(values, 0)); }

void GLCTarget::translatef(GLfloat x, GLfloat y, GLfloat z) {
  ifMatrix([&] { currentStack->top->translate({x, y, z}); });
}

void GLCTarget::scalef(GLfloat x, GLfloat y, GLfloat z) {
  ifMatrix([&] { currentStack->top->scale({x, y, z}); });
}

void GLCTarget::rotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
  // The angle comes in degrees and the matrix takes radians: 90 becomes about 1.5708.
  ifMatrix([&] { currentStack->top->rotate(float(angle * kRadiansPerDegree), {x, y, z}); });
}

void GLCTarget::ortho(double l, double r, double b, double t, double n, double f) {
  // Equal opposite planes would divide by zero, so the current matrix is left as it was.
  if (r == l || t == b || f == n) return;
  double o[16] = {};
  // With l = 0 and r = 800 the scale is 0.0025 and the offset o[12] is -1, so x = 0 maps to -1 and
  // x = 800 to 1.
  o[0] = 2 / (r - l);
  o[5] = 2 / (t - b);
  o[10] = -2 / (f - n);
  o[12] = -(r + l) / (r - l);
  o[13] = -(t + b) / (t - b);
  o[14] = -(f + n) / (f - n);
  o[15] = 1;
  multiply(Matrix4(o, 1));
}

void GLCTarget::frustum(double l, double r, double b, double t, double n, double f) {
  if (r == l || t == b || f == n) return;
  double p[16] = {};
  p[0] = 2 * n / (r - l);
  p[5] = 2 * n / (t - b);
  p[8] = (r + l) / (r - l);
  p[9] = (t + b) / (t - b);
  p[10] = -(n + f) / (f - n);
  // Makes the clip w equal to minus the eye z, which gives the perspective division. With n = 1
  // and f = 3, p[10] is -2 and p[14] is -3: z = -1 gives -1 / 1 = -1 and z = -3 gives 3 / 3 = 1.
  p[11] = -1;
  p[14] = -2 * f * n / (f - n);
  multiply(Matrix4(p, 0));
}

void GLCTarget::perspectiveOffset(float fovy, float aspect, float n, float f, float dx, float dy) {
  // fovy is the full vertical angle. At 90 degrees k is cos 45 / sin 45 = 1, and an aspect of 2
  // then makes p[0] 0.5.
  float half = float(fovy * 0.5 * kRadiansPerDegree);
  float sine = std::sin(half);
  if (f == n || aspect == 0 || sine == 0) return;
  float k = std::cos(half) / sine;
  float p[16] = {};
  p[0] = k / aspect;
  p[5] = k;
  // Multiplied by the eye z and then divided by w = -z, the offsets shift the picture by the same
  // amount at every depth: dx = 0.1 moves it by -0.1 in normalized coordinates.
  p[8] = dx;
  p[9] = dy;
  p[10] = -(f + n) / (f - n);
  p[11] = -1;
  p[14] = -2 * n * f / (f - n);
  multMatrixf(p);
}

void GLCTarget::getFloatv(GLenum name, GLfloat* values) {
  // These matrices live in the emulated stacks, so the answer is copied from there rather than
  // asked of GL.
  if (name == GL_MODELVIEW_MATRIX) std::memcpy(values, modelviewStack.top->m, sizeof(modelviewStack.top->m));
  else if (name == GL_PROJECTION_MATRIX) std::memcpy(values, projectionStack.top->m, sizeof(projectionStack.top->m));
  else GLTargetGL::getFloatv(name, values);
}

void GLCTarget::getIntegerv(GLenum name, GLint* values) {
  GLTargetGL::getIntegerv(name, values);
  // Overwrites GL's answer, because the emulation textures through unit 0 alone.
  if (name == GL_MAX_TEXTURE_UNITS) values[0] = 1;
}

void GLCTarget::color4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
  color[0] = r;
  color[1] = g;
  color[2] = b;
  color[3] = a;
}

void GLCTarget::color4ub(GLubyte r, GLubyte g, GLubyte b, GLubyte a) {
  color4f(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

// The light's number is ignored: there is one light, and setting any number changes it.
void GLCTarget::lightfv(GLenum, GLenum pname, const GLfloat* values) {
  switch (pname) {
    case GL_AMBIENT:
      copy4(lightAmbient, values);
      // The shader takes a single ambient colour, so the sum is kept ready and must be refreshed
      // whenever either part changes.
      updateAmbient();
      break;
    case GL_DIFFUSE: copy4(lightDiffuse, values); break;
    case GL_SPECULAR:
      copy4(lightSpecular, values);
      updateSpecular();
      break;
    case GL_POSITION: {
      // Uses the modelview on top at this call, so later matrix changes do not turn the light. The
      // fourth value is not read: the light is a direction. A transformed (0, 3, 4) has length 5
      // and is stored as (0, 0.6, 0.8).
      Vec3f d = modelviewStack.top->transformVector({values[0], values[1], values[2]});
      float length = std::sqrt(d.dot(d));
      if (length == 0) break;  // no direction: the previous one stays
      lightDirection[0] = d.x / length;
      lightDirection[1] = d.y / length;
      lightDirection[2] = d.z / length;
      break;
    }
    default: break;
  }
}

void GLCTarget::lightModelf(GLenum pname, GLfloat value) {
  if (pname == GL_LIGHT_MODEL_TWO_SIDE) twoSided = value > 0;
}

void GLCTarget::lightModelfv(GLenum pname, const GLfloat* values) {
  if (pname != GL_LIGHT_MODEL_AMBIENT) return;
  copy4(modelAmbient, values);
  updateAmbient();
}

void GLCTarget::materialf(GLenum, GLenum pname, GLfloat value) {
  if (pname == GL_SHININESS) shininess = value;
}

void GLCTarget::materialfv(GLenum, GLenum pname, const GLfloat* values) {
  // Other material colours are ignored; ambient and diffuse come from the light, and the surface
  // colour from the current colour or the colour array.
  if (pname != GL_SPECULAR) return;
  copy4(materialSpecular, values);
  updateSpecular();
}

void GLCTarget::fogf(GLenum pname, GLfloat value) {
  if (pname == GL_FOG_START) fogStart = value;
  else if (pname == GL_FOG_END) fogEnd = value;
}

void GLCTarget::fogfv(GLenum pname, const GLfloat* values) {
  if (pname == GL_FOG_COLOR) copy4(fogColor, values);
}

void GLCTarget::clipPlane(GLenum, const GLdouble* equation) {
  // Stored as given and tested by the shader against eye coordinates, so the caller supplies it in
  // eye space. With (0, 0, -1, -5) the points with z at or below -5 are kept.
  for (int i = 0; i < 4; i++) clipPlaneEquation[i] = float(equation[i]);
}

void GLCTarget::updateAmbient() {
  for (int i = 0; i < 4; i++) ambient[i] = lightAmbient[i] + modelAmbient[i];
}

void GLCTarget::updateSpecular() {
  for (int i = 0; i < 4; i++) specular[i] = lightSpecular[i] * materialSpecular[i];
  // All three of red, green and blue must be above 0, so a product of (1, 0, 0) counts as no
  // specular.
  specularOn = specular[0] > 0 && specular[1] > 0 && specular[2] > 0;
}

void GLCTarget::setCapability(GLenum capability, bool on) {
  switch (capability) {
    case GL_LIGHTING: lighting = on; break;
    case GL_FOG: fogOn = on ? 1.0f : 0.0f; break;
    case GL_NORMALIZE: normalize = on; break;
    case GL_ALPHA_TEST: alphaTest = on; break;
    case GL_CLIP_PLANE0: clipPlaneOn = on; break;
    case GL_TEXTURE_2D:
      // On another unit the call is dropped, neither recorded nor passed to GL.
      if (activeTextureUnit == GL_TEXTURE0) texture2D = on;
      break;
    // Swallowed: the single light is governed by GL_LIGHTING.
    case GL_LIGHT0: break;
    default:
      if (on) GLTargetGL::enable(capability);
      else GLTargetGL::disable(capability);
  }
}

void GLCTarget::activeTexture(GLenum unit) {
  GLTargetGL::activeTexture(unit);
  // Remembered because the texture enable and the binding are recorded for unit 0 only.
  activeTextureUnit = unit;
}

void GLCTarget::bindTexture(GLenum kind, GLuint texture) {
  GLTargetGL::bindTexture(kind, texture);
  if (activeTextureUnit == GL_TEXTURE0) boundTexture0 = texture;
}

// Null for an array that is not emulated and for texture coordinates on another client unit;
// setClientState then does nothing.
GLCClientArray* GLCTarget::clientArray(GLenum array) {
  switch (array) {
    case GL_VERTEX_ARRAY: return &vertexArray;
    case GL_NORMAL_ARRAY: return &normalArray;
    case GL_COLOR_ARRAY: return &colorArray;
    case GL_TEXTURE_COORD_ARRAY: return clientTextureUnit == GL_TEXTURE0 ? &texCoordArray : nullptr;
    default: return nullptr;
  }
}

void GLCTarget::setClientState(GLenum array, bool on) {
  if (GLCClientArray* a = clientArray(array)) a->enabled = on;
}

namespace {

void record(GLCClientArray& array, GLint size, GLenum type, GLsizei stride, const void* pointer) {
  array.size = size;
  array.type = type;
  array.stride = stride;
  array.pointer = pointer;
}

}  // namespace

void GLCTarget::vertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) {
  record(vertexArray, size, type, stride, pointer);
}

void GLCTarget::colorPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) {
  record(colorArray, size, type, stride, pointer);
}

void GLCTarget::normalPointer(GLenum type, GLsizei stride, const void* pointer) {
  // Normals always have three components, so the call carries no size.
  record(normalArray, 3, type, stride, pointer);
}

void GLCTarget::texCoordPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) {
  if (clientTextureUnit == GL_TEXTURE0) record(texCoordArray, size, type, stride, pointer);
}

void GLCTarget::tangentPointer(GLenum type, GLsizei stride, const void* pointer) {
  record(tangentArray, 4, type, stride, pointer);
}

// Returns the program set before, so a caller can put it back afterwards. Null returns drawing to
// the variants chosen from the state.
GLCProgram* GLCTarget::useProgram(GLCProgram* program) {
  GLCProgram* previous = currentProgram;
  use(program);
  currentProgram = program;
  return previous;
}

void GLCTarget::useRawProgram(GLuint program) {
  // The emulated program is left before the raw one is bound. While rawProgram is not 0 the draw
  // calls upload nothing, so the raw program's user must set its uniforms and arrays.
  use(nullptr);
  rawProgram = program;
  currentProgram = nullptr;
  if (program) GLTargetGL::useProgram(program);
}

int GLCTarget::fixedFeatureMask() const {
  int mask = 0;
  // Lighting needs normals; without them the specular, two-sided and normalize bits are left out
  // too, since their shader lines build on the lit ones. Lighting, normalize and a texture give 1
  // + 64 + 4 = 69, the program "glc_fixed_69".
  if (lighting && normalArray.enabled) {
    mask |= FEATURE_LIGHTING;
    if (specularOn) mask |= FEATURE_SPECULAR;
    if (twoSided) mask |= FEATURE_TWO_SIDED;
    if (normalize) mask |= FEATURE_NORMALIZE;
  }
  if (colorArray.enabled) mask |= FEATURE_COLOR_ARRAY;
  // Coordinates, the enable and a bound texture are all needed; otherwise the variant draws in
  // plain colour.
  if (texCoordArray.enabled && texture2D && boundTexture0 != 0) mask |= FEATURE_TEXTURE;
  if (fogOn != 0) mask |= FEATURE_FOG;
  if (alphaTest) mask |= FEATURE_ALPHA_TEST;
  if (variantFlag) mask |= FEATURE_VARIANT;
  if (clipPlaneOn) mask |= FEATURE_CLIP_PLANE;
  return mask;
}

void GLCTarget::bindFixedProgram() {
  GLCProgram* program = currentProgram ? currentProgram : fixedProgram(fixedFeatureMask());
  if (!program) return;
  use(program);
  // Repeated at every draw, even with an unchanged program, because matrices, colours or pointers
  // may have changed in between.
  program->applyUniforms();
}

GLCProgram* GLCTarget::fixedProgram(int mask) {
  // The mask indexes fixedPrograms, so it must be checked before the access below.
  if (mask < 0 || mask >= FIXED_PROGRAM_COUNT) {
    logPrintf("GLCTarget", "fixedProgram", LOG_ERROR, "feature mask %d is outside 0..%d", mask,
              FIXED_PROGRAM_COUNT - 1);
    return nullptr;
  }
  // A reference to the slot, so the new program lands in the cache and is kept until
  // releaseFixedPrograms. One whose source fails to load is kept as well and is not built again at
  // each draw.
  GLCProgram*& cached = fixedPrograms[mask];
  if (!cached) cached = new GLCProgram(this, fixedProgramName(mask));
  return cached;
}

void GLCTarget::releaseFixedPrograms() {
  for (GLCProgram*& program : fixedPrograms) {
    if (!program) continue;
    // A variant in use is left first, so the target never ends a deleted one.
    if (activeProgram == program) use(nullptr);
    delete program;
    // An empty slot makes fixedProgram build the variant anew when it is next needed.
    program = nullptr;
  }
}

// A software GL driver clips a primitive that crosses the near plane (the
// ground below a close camera, a sky box face) by dividing by a clip w of 0
// under IEEE rules: the driver's own division, which the program's trap would kill.
void GLCTarget::drawArrays(GLenum mode, GLint first, GLsizei count) {
  if (rawProgram == 0) bindFixedProgram();
  // Opened after the state upload, so our own matrix arithmetic above still runs with the trap in
  // force.
  FPTrapGuard driverDivides;
  GLTargetGL::drawArrays(mode, first, count);
}

void GLCTarget::drawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
  if (rawProgram == 0) bindFixedProgram();
  FPTrapGuard driverDivides;
  GLTargetGL::drawElements(mode, count, type, indices);
}

void GLCTarget::applyState(GLCProgram* program) {
  GLCProgram::StandardUniforms* u = program->table();
  if (!u) return;  // never linked: no GL program to feed
  const int m = program->features;
  const Matrix4& modelview = *modelviewStack.top;
  if (u->u_modmat.location >= 0) u->u_modmat.setMatrix4(modelview.m);
  // Copied first because multiplyBy works in place and the stack's own entry must not change. The
  // shader multiplies a_vert by the product, so the modelview acts first and the projection
  // second.
  projectionModelview = *projectionStack.top;
  projectionModelview.multiplyBy(modelview);
  u->u_projmodmat.setMatrix4(projectionModelview.m);
  // The program's own mask decides here, not the target's enables: a program set by useProgram may
  // not read the fog at all.
  if (m & FEATURE_FOG) {
    u->u_fogstart.set1f(fogStart);
    u->u_fogend.set1f(fogEnd);
    u->u_fogcolor.set4fv(fogColor);
  }
  if (m & FEATURE_TEXTURE) {
    // Samplers take unit numbers, so the three textures are expected on units 0, 1 and 2.
    u->u_tex.set1i(0);
    if (u->u_tex2.location >= 0) u->u_tex2.set1i(1);
    if (u->u_tex3.location >= 0) u->u_tex3.set1i(2);
    feed(program->a_texcoord, texCoordArray, normalizedUnlessFloat(texCoordArray));
    u->u_texmat.setMatrix4(textureStack.top->m);
  }
  if (u->u_rotmat.location >= 0) {
    // The 3 × 3 part of a column-major 4 × 4: indices 3, 7 and 11 are the bottom row and 12 to 14
    // the translation, which must not affect normals.
    const int upperLeft[9] = {0, 1, 2, 4, 5, 6, 8, 9, 10};
    for (int i = 0; i < 9; i++) rotation[i] = modelview.m[upperLeft[i]];
    u->u_rotmat.setMatrix3(rotation);
  }
  if (u->u_rotmatinv.location >= 0) {
    // The same nine numbers transposed. This equals the inverse only while the modelview's 3 × 3
    // part is a pure rotation, without scale.
    const int upperLeftTransposed[9] = {0, 4, 8, 1, 5, 9, 2, 6, 10};
    for (int i = 0; i < 9; i++) rotationInverse[i] = modelview.m[upperLeftTransposed[i]];
    u->u_rotmatinv.setMatrix3(rotationInverse);
  }
  if (m & FEATURE_LIGHTING) {
    u->u_lightdir.set3fv(lightDirection);
    feed(program->a_norm, normalArray, normalizedUnlessFloat(normalArray));
    u->u_diffuse.set4fv(lightDiffuse);
    u->u_ambient.set4fv(ambient);
    if (m & FEATURE_SPECULAR) {
      u->u_speccolor.set4fv(specular);
      u->u_shininess.set1f(shininess);
    }
    // In fallback mode the shader learns the side from GL's choice between front and back colour,
    // which GL makes only with this enabled.
    if (frontFacingFallback()) {
      if (twoSided) glEnable(GL_VERTEX_PROGRAM_TWO_SIDE);
      else glDisable(GL_VERTEX_PROGRAM_TWO_SIDE);
    }
  } else if (frontFacingFallback()) {
    // An unlit program must not inherit the setting from a lit one drawn before it.
    glDisable(GL_VERTEX_PROGRAM_TWO_SIDE);
  }
  // The shader divides the colour bytes by 255 itself.
  if (m & FEATURE_COLOR_ARRAY) feed(program->a_color, colorArray, GL_FALSE);
  else u->u_color.set4fv(color);
  if (m & FEATURE_ALPHA_TEST) u->u_alphathreshold.set1f(alphaThreshold);
  // Follows the enable rather than the mask, so a program made from a source gets the plane
  // without having the feature bit.
  if (clipPlaneOn) u->u_clipPlane.set4fv(clipPlaneEquation);
  // With the array off the attribute is disabled, so a draw does not read through a pointer
  // recorded earlier.
  if (vertexArray.enabled) feed(program->a_vert, vertexArray, GL_FALSE);
  else program->a_vert.disable();
  // Needs both the program's bit and an enabled array, since fixedFeatureMask does not choose this
  // bit.
  if ((m & FEATURE_TANGENT) && tangentArray.enabled)
    feed(program->a_tang, tangentArray, normalizedUnlessFloat(tangentArray));
  else
    program->a_tang.disable();
}

std::string GLCTarget::fixedProgramName(int mask) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", mask);
  return std::string(kFixedPrefix) + digits;
}

// Searching backwards from position 0 can match only at the start, so this is a plain prefix test.
bool GLCTarget::isFixedProgramName(const std::string& name) { return name.rfind(kFixedPrefix, 0) == 0; }

int GLCTarget::fixedProgramMask(const std::string& name) {
  // The bare prefix counts as mask 0, while "glc_fixed_69" gives 69.
  if (name.size() <= kFixedPrefixLength) return 0;
  return int(std::strtol(name.c_str() + kFixedPrefixLength, nullptr, 10));
}
