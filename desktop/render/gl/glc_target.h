// desktop/render/gl/glc_target.h - GLCTarget, the fixed-function OpenGL vocabulary drawn through shader programs.
//
// All drawing code speaks fixed-function GL (matrix stacks, colour, one
// light, fog, alpha test, one clip plane, client arrays, drawArrays) to the
// one target. It records that state and, at each draw, binds a program that
// reproduces it and uploads the state into the program's uniforms and
// attributes. The program is the caller's GLCProgram when one is in use,
// otherwise the fixed-function variant for the feature mask of the enabled
// state: "glc_fixed_<mask>", generated on first use and cached until
// releaseFixedPrograms. Bit FEATURE_VARIANT only splits the cache.
//
// Only unit 0 is emulated: the texture enable, the texture matrix, the bound
// texture and the texture-coordinate array are recorded for unit 0 and
// ignored on other units, and GL_MAX_TEXTURE_UNITS reads 1. The one light is
// directional. Fog is linear. GL thread only.
#pragma once

#include "desktop/base/matrix4.h"
#include "desktop/render/gl/gl_target.h"
#include "desktop/render/gl/glc_client_array.h"
#include "desktop/render/gl/glc_compat_constants.h"
#include "desktop/render/gl/glc_matrix_stack.h"
#include <string>

class GLAttribute;
class GLCProgram;

class GLCTarget : public GLTargetGL, public GLCompatConstants {
 public:
  GLCTarget();
  GLCTarget(const GLCTarget&) = delete;
  GLCTarget& operator=(const GLCTarget&) = delete;

  // The process-wide target, made on first call.
  static GLCTarget& instance();

  // Matrices. While the texture stack is current on a unit other than 0
  // the calls on the current matrix do nothing.
  void matrixMode(GLenum mode);
  void pushMatrix() { ifMatrix([&] { currentStack->push(); }); }
  void popMatrix() { ifMatrix([&] { currentStack->pop(); }); }
  void loadIdentity();
  void loadMatrixf(const GLfloat* values);
  // The current matrix with its flags, and putting one back: a save that,
  // unlike pushMatrix, holds at any depth.
  const Matrix4& currentMatrix() const { return *currentStack->top; }
  void loadMatrix(const Matrix4& matrix) {
    ifMatrix([&] { *currentStack->top = matrix; });
  }
  void multMatrixf(const GLfloat* values);
  void translatef(GLfloat x, GLfloat y, GLfloat z);
  void scalef(GLfloat x, GLfloat y, GLfloat z);
  // Degrees about the axis as given.
  void rotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z);
  // A degenerate box (equal sides, or near = far) leaves the matrix unchanged.
  void ortho(double left, double right, double bottom, double top, double nearZ, double farZ);
  void frustum(double left, double right, double bottom, double top, double nearZ, double farZ);
  // Degrees; far = near, aspect 0 or a field of view without a sine leave the matrix unchanged.
  void perspective(float fovy, float aspect, float nearZ, float farZ) {
    perspectiveOffset(fovy, aspect, nearZ, farZ, 0, 0);
  }
  // An off-centre frustum: dx, dy shift the view.
  void perspectiveOffset(float fovy, float aspect, float nearZ, float farZ, float dx, float dy);
  // The model-view and projection tops; other names come from GL.
  void getFloatv(GLenum name, GLfloat* values);
  // From GL, but GL_MAX_TEXTURE_UNITS is 1.
  void getIntegerv(GLenum name, GLint* values);

  // Colour, light, material, fog.
  void color4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
  void color4ub(GLubyte r, GLubyte g, GLubyte b, GLubyte a);
  // GL_POSITION: the direction x, y, z turned by the model-view top and
  // normalised (w ignored); a zero direction keeps the previous one.
  void lightfv(GLenum light, GLenum pname, const GLfloat* values);
  void lightModelf(GLenum pname, GLfloat value);
  void lightModelfv(GLenum pname, const GLfloat* values);
  void materialf(GLenum face, GLenum pname, GLfloat value);
  void materialfv(GLenum face, GLenum pname, const GLfloat* values);
  void colorMaterial(GLenum, GLenum) {}
  void texEnvf(GLenum, GLenum, GLfloat) {}
  void fogf(GLenum pname, GLfloat value);
  void fogfv(GLenum pname, const GLfloat* values);
  // Fragments with alpha below it are discarded while GL_ALPHA_TEST is on.
  void setAlphaThreshold(float threshold) { alphaThreshold = threshold; }
  // In eye coordinates, as given.
  void clipPlane(GLenum plane, const GLdouble* equation);
  void setVariantFlag(bool flag) { variantFlag = flag; }

  // The emulated capabilities are recorded (GL_TEXTURE_2D on unit 0 only,
  // GL_LIGHT0 ignored); the rest go to GL.
  void enable(GLenum capability) { setCapability(capability, true); }
  void disable(GLenum capability) { setCapability(capability, false); }

  // Texture units and client arrays (nothing of these reaches GL but activeTexture and bindTexture).
  void activeTexture(GLenum unit);
  void clientActiveTexture(GLenum unit) { clientTextureUnit = unit; }
  void bindTexture(GLenum kind, GLuint texture);
  void enableClientState(GLenum array) { setClientState(array, true); }
  void disableClientState(GLenum array) { setClientState(array, false); }
  void vertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer);
  void colorPointer(GLint size, GLenum type, GLsizei stride, const void* pointer);
  void normalPointer(GLenum type, GLsizei stride, const void* pointer);
  void texCoordPointer(GLint size, GLenum type, GLsizei stride, const void* pointer);
  // Four components; callers set tangentArray.enabled themselves.
  void tangentPointer(GLenum type, GLsizei stride, const void* pointer);
  // The record of a GL array name (texture coordinates of client unit 0 only), null otherwise.
  GLCClientArray* clientArray(GLenum array);

  // Programs and drawing.
  // Binds the caller's program (null: back to the fixed-function variants); answers the previous one.
  GLCProgram* useProgram(GLCProgram* program);
  // A plain GL program drawn without any state upload; 0 ends it.
  void useRawProgram(GLuint program);
  void bindFixedProgram();
  void drawArrays(GLenum mode, GLint first, GLsizei count);
  void drawElements(GLenum mode, GLsizei count, GLenum type, const void* indices);
  void applyState(GLCProgram* program);
  // The mask the enabled state asks for.
  int fixedFeatureMask() const;
  // The cached variant, made on a miss; null for a mask outside 0..FIXED_PROGRAM_COUNT - 1.
  GLCProgram* fixedProgram(int mask);
  // Deletes every cached variant whatever its references; for a GL context reset.
  void releaseFixedPrograms();

  static std::string fixedProgramName(int mask);
  static bool isFixedProgramName(const std::string& name);
  // The decimal number after "glc_fixed_"; 0 for a name no longer than that.
  static int fixedProgramMask(const std::string& name);

  // Recorded state, in the order of the upload.
  GLCMatrixStack projectionStack{5, GL_PROJECTION, GL_PROJECTION_MATRIX};
  GLCMatrixStack modelviewStack{20, GL_MODELVIEW, GL_MODELVIEW_MATRIX};
  GLCMatrixStack textureStack{5, GL_TEXTURE, GL_TEXTURE_MATRIX};
  GLCMatrixStack* currentStack = &modelviewStack;
  Matrix4 projectionModelview;  // at the last upload
  float rotation[9] = {};         // the model-view 3×3 at the last upload
  float rotationInverse[9] = {};  // its transpose
  GLCClientArray vertexArray, normalArray, colorArray, texCoordArray, tangentArray;
  GLuint boundTexture0 = 0;
  GLenum activeTextureUnit = GL_TEXTURE0;
  GLenum clientTextureUnit = GL_TEXTURE0;
  bool texture2D = false;
  bool twoSided = false;
  bool normalize = false;
  GLuint rawProgram = 0;
  GLCProgram* currentProgram = nullptr;                   // not owned
  GLCProgram* fixedPrograms[FIXED_PROGRAM_COUNT] = {};  // one reference each
  bool lighting = false;
  float color[4] = {1, 1, 1, 1};
  float lightDiffuse[4] = {1, 1, 1, 1};
  float lightAmbient[4] = {0, 0, 0, 1};
  float modelAmbient[4] = {0.2f, 0.2f, 0.2f, 1};
  float ambient[4] = {0.2f, 0.2f, 0.2f, 1};  // lightAmbient + modelAmbient
  float lightDirection[3] = {0, 0, 1};
  float fogColor[4] = {1, 1, 1, 1};
  float fogStart = 0, fogEnd = 1;
  float fogOn = 0;                      // 1 while GL_FOG is enabled
  float specular[4] = {0, 0, 0, 1};  // lightSpecular × materialSpecular
  float lightSpecular[4] = {1, 1, 1, 1};
  float materialSpecular[4] = {0, 0, 0, 1};
  float shininess = 0;
  bool specularOn = false;  // specular r, g and b all above 0
  float alphaThreshold = 0;
  bool alphaTest = false;
  bool variantFlag = false;
  GLAttribute* currentTangentAttribute = nullptr;  // a_tang of the GLCProgram in use
  float clipPlaneEquation[4] = {};
  bool clipPlaneOn = false;

 private:
  template <class F>
  void ifMatrix(F change) {
    if (currentStack == &textureStack && activeTextureUnit != GL_TEXTURE0) return;
    change();
  }
  void multiply(const Matrix4& by);
  void setCapability(GLenum capability, bool on);
  void setClientState(GLenum array, bool on);
  void updateAmbient();
  void updateSpecular();
};
