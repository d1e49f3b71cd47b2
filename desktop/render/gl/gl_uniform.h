// desktop/render/gl/gl_uniform.h - GLUniformTable and GLUniform, a program's uniforms and their declarations.
//
// A program class extends GLUniformTable with one GLUniform member per
// uniform; each registers its name and declaration line in construction
// order. The declarations are put in front of every shader of the program,
// so its sources need not declare them. Locations are found at link (-1
// when the program has no such uniform: the setters then do nothing in GL).
#pragma once

#include <GL/glew.h>
#include <string>
#include <utility>
#include <vector>

class GLProgramGL;
class GLUniform;

class GLUniformTable {
 public:
  explicit GLUniformTable(GLProgramGL* owner) : owner(owner) {}
  virtual ~GLUniformTable() = default;
  GLUniformTable(const GLUniformTable&) = delete;
  GLUniformTable& operator=(const GLUniformTable&) = delete;

  GLProgramGL* owner;
  std::vector<std::pair<const char*, GLint*>> entries;  // name and where its location goes
  std::string declarations;
};

class GLUniform {
 public:
  // declaration: its GLSL line, e.g. "uniform mediump float u_mix;\n".
  GLUniform(GLUniformTable* table, const char* name, const char* declaration) : owner(table) {
    table->entries.push_back({name, &location});
    table->declarations += declaration;
  }

  void setMatrix4(const GLfloat* m) { glUniformMatrix4fv(location, 1, GL_FALSE, m); }
  void setMatrix3(const GLfloat* m) { glUniformMatrix3fv(location, 1, GL_FALSE, m); }
  void set4fv(const GLfloat* v) { glUniform4fv(location, 1, v); }
  void set3fv(const GLfloat* v) { glUniform3fv(location, 1, v); }
  void set1f(GLfloat v) { glUniform1f(location, v); }
  void set1i(GLint v) { glUniform1i(location, v); }

  GLUniformTable* owner;
  GLint location = -1;
};
