// desktop/render/gl/gl_attribute.h - GLAttribute, a vertex attribute of a program, located at link.
#pragma once

#include <GL/glew.h>

class GLProgramGL;

class GLAttribute {
 public:
  // Registers name with the program; the location is -1 until it links.
  GLAttribute(GLProgramGL* owner, const char* name);

  // Only when located: the array and its enabling.
  void setPointer(GLint size, GLenum type, GLboolean normalized, GLsizei stride, const void* pointer) {
    if (location < 0) return;
    glVertexAttribPointer(GLuint(location), size, type, normalized, stride, pointer);
    glEnableVertexAttribArray(GLuint(location));
  }
  void disable() {
    if (location >= 0) glDisableVertexAttribArray(GLuint(location));
  }

  GLProgramGL* owner;
  GLint location = -1;
};
