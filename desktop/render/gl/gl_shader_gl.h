// desktop/render/gl/gl_shader_gl.h - GLShaderGL, one counted GL shader of a program.
#pragma once

#include "foundation/value/ref_counted.h"
#include <GL/glew.h>
#include <string>

class GLProgramGL;

class GLShaderGL : public RefCount {
 public:
  enum Status { NOT_COMPILED = 0, COMPILED = 1, FAILED = 2 };

  // The GLSL prefix of every shader on desktop GL (56 characters).
  static constexpr const char* kPrefix = "#version 120\n#define mediump\n#define highp\n#define lowp\n";

  GLShaderGL(GLProgramGL* owner, GLenum type, std::string source) : owner(owner), type(type), source(std::move(source)) {}
  // Deletes the GL shader.
  ~GLShaderGL() override;

  // Once: compiled from the prefix, the owner's uniform declarations and the
  // source. A failure is logged with the source GL holds and its log.
  void compile();

  GLuint shader = 0;
  GLProgramGL* owner;  // not owned
  GLenum type;
  std::string source;
  int status = NOT_COMPILED;
};
