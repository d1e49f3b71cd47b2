// desktop/render/gl/gl_shader_gl.cpp - compiling one shader.
#include "desktop/render/gl/gl_shader_gl.h"

#include "desktop/render/gl/gl_capabilities.h"
#include "desktop/render/gl/gl_program_gl.h"
#include "foundation/log/log.h"
#include <vector>

// Holds one GL shader object, created and compiled by the first compile call and deleted here.
// Until then only the source text is kept, so the owner's uniform table can be made first.
GLShaderGL::~GLShaderGL() {
  if (shader) glDeleteShader(shader);
}

void GLShaderGL::compile() {
  if (status != NOT_COMPILED) return;
  if (!shader && isGL2()) {
    shader = glCreateShader(type);
    if (shader) {
      // The const reference keeps a temporary string alive to the end of this block, so c_str
      // stays valid for glShaderSource.
      const std::string& declarations = owner->uniforms ? owner->uniforms->declarations : std::string();
      // The prefix goes first because GLSL wants #version ahead of all declarations.
      const GLchar* parts[3] = {kPrefix, declarations.c_str(), source.c_str()};
      glShaderSource(shader, 3, parts, nullptr);
    }
  }
  // Reached without GL 2 or when glCreateShader gave 0.
  if (!shader) {
    status = FAILED;
    return;
  }
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled == GL_TRUE) {
    status = COMPILED;
    return;
  }
  status = FAILED;
  logPrintf("", "", LOG_WARN, "COMPILATION ERROR:");
  GLint length = 0;
  // Reading the source back from GL shows the three parts joined, which is the text the log's line
  // numbers refer to.
  glGetShaderiv(shader, GL_SHADER_SOURCE_LENGTH, &length);
  if (length > 0) {
    std::vector<char> text(size_t(length) + 1, 0);
    glGetShaderSource(shader, length, nullptr, text.data());
    logPrintf("", "", LOG_WARN, "%s", text.data());
    logPrintf("", "", LOG_WARN, "----------------------------");
  }
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  if (length > 0) {
    std::vector<char> text(size_t(length) + 1, 0);
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    logPrintf("", "", LOG_WARN, "%s", text.data());
    logPrintf("", "", LOG_WARN, "----------------------------");
  }
}
