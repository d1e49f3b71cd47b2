// desktop/render/gl/gl_target.h - GLTarget, the owner of the bound shader program, and GLTargetGL, its plain GL form.
//
// Programs are bound through a target so that the program being left always
// hears endUse and the program being entered is linked on first use. GL
// thread only.
#pragma once

#include <GL/glew.h>

class GLProgram;

class GLTarget {
 public:
  virtual ~GLTarget() = default;

  // Makes program the active one and returns the one active before. The same
  // program again does nothing; the one left gets endUse. A program not yet
  // linked is linked, then bound with bindProgram. With null, GL keeps the
  // program it had bound.
  GLProgram* use(GLProgram* program);
  // Binds the program in GL; the base binds nothing.
  virtual void bindProgram(GLProgram* program) { (void)program; }

  GLProgram* activeProgram = nullptr;  // not owned
};

class GLTargetGL : public GLTarget {
 public:
  // A linked program: glUseProgram with its object, then its beginUse.
  // Anything else: glUseProgram(0).
  void bindProgram(GLProgram* program) override;

  // One GL call each, no state kept.
  void getFloatv(GLenum name, GLfloat* values) { glGetFloatv(name, values); }
  void getIntegerv(GLenum name, GLint* values) { glGetIntegerv(name, values); }
  void enable(GLenum capability) { glEnable(capability); }
  void disable(GLenum capability) { glDisable(capability); }
  void useProgram(GLuint program) { glUseProgram(program); }
  void clear(GLbitfield mask) { glClear(mask); }
  void clearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) { glClearColor(r, g, b, a); }
  void activeTexture(GLenum unit) { glActiveTexture(unit); }
  void bindTexture(GLenum kind, GLuint texture) { glBindTexture(kind, texture); }
  void viewport(GLint x, GLint y, GLsizei w, GLsizei h) { glViewport(x, y, w, h); }
  void drawArrays(GLenum mode, GLint first, GLsizei count) { glDrawArrays(mode, first, count); }
  void drawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    glDrawElements(mode, count, type, indices);
  }
  void blendFunc(GLenum source, GLenum destination) { glBlendFunc(source, destination); }
  void depthMask(GLboolean flag) { glDepthMask(flag); }
  void polygonOffset(GLfloat factor, GLfloat units) { glPolygonOffset(factor, units); }
  void bindFramebuffer(GLenum kind, GLuint framebuffer) { glBindFramebuffer(kind, framebuffer); }
};
