// desktop/render/gl/gl_program_gl.h - GLProgramGL, a program of a vertex and a fragment shader with its uniform table.
//
// Made from a source (or a source name, loaded through the registered
// loaders); linked on first use: the uniform table is made first (so its
// declarations exist), both shaders are compiled and attached, the program
// linked, then attribute and uniform locations looked up. A failed compile
// or link is logged and leaves status FAILED until a shader is replaced.
// Without GL 2 no GL objects exist and every link fails.
#pragma once

#include "desktop/render/gl/gl_program.h"
#include "desktop/render/gl/gl_uniform.h"
#include <GL/glew.h>
#include <utility>
#include <vector>

class GLShaderGL;

class GLProgramGL : public GLProgram {
 public:
  // target null: GLCTarget::instance. A VertexAndFragmentSource gives both shaders.
  GLProgramGL(GLTarget* target, const ShaderSource& source);
  GLProgramGL(GLTarget* target, const std::string& sourceName);
  ~GLProgramGL() override;

  void link() override { ensureLinked(); }
  // Links when not linked yet.
  void ensureLinked();
  void releaseGL() override;
  // The table of this program class; the base one is empty.
  virtual GLUniformTable* createUniformTable();

  // Replace a shader (null text: none) and make the program link again.
  void setVertexShader(const char* text);
  void setFragmentShader(const char* text);

  // glGetUniformLocation / glGetAttribLocation on this program; -1 clears GL's error flag.
  GLint uniformLocation(const char* name);
  GLint attribLocation(const char* name);

  GLuint program = 0;                  // 0: none
  GLUniformTable* uniforms = nullptr;  // owned, made at the first link
  GLShaderGL* vertexShader = nullptr;  // one reference each
  GLShaderGL* fragmentShader = nullptr;
  std::vector<std::pair<const char*, GLint*>> attributes;  // located at link

 protected:
  void setUpSource(const ShaderLoader::Source* source);

 private:
  void replaceShader(GLShaderGL*& slot, GLenum type, const char* text);
};
