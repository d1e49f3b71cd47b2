// desktop/render/gl/gl_program_gl.cpp - compiling, linking and releasing a GL program.
#include "desktop/render/gl/gl_program_gl.h"

#include "desktop/render/gl/gl_capabilities.h"
#include "desktop/render/gl/gl_shader_gl.h"
#include "desktop/render/gl/glc_target.h"
#include "foundation/log/log.h"
#include <vector>

// Owns one GL program object with its two shaders and carries it from source text to looked-up
// locations. Construction creates the object and stores the texts uncompiled; the first
// ensureLinked compiles, attaches and links. Status steers this: replacing a shader sets it back
// to NOT_LINKED, and a failed link is not retried before that. Both releaseGL and the destructor
// give up the shaders before the program object.
GLProgramGL::GLProgramGL(GLTarget* t, const ShaderSource& source) : GLProgram(t ? t : &GLCTarget::instance()) {
  setUpSource(source.get());
}

GLProgramGL::GLProgramGL(GLTarget* t, const std::string& sourceName)
    : GLProgram(t ? t : &GLCTarget::instance()) {
  // An empty name skips the loaders, so no load error is logged for it.
  ShaderSource source = sourceName.empty() ? nullptr : loadSource(sourceName);
  setUpSource(source.get());
}

GLProgramGL::~GLProgramGL() {
  // Must run while program is still non-zero, because replaceShader detaches and drops a shader
  // only then.
  replaceShader(vertexShader, GL_VERTEX_SHADER, nullptr);
  replaceShader(fragmentShader, GL_FRAGMENT_SHADER, nullptr);
  if (program) glDeleteProgram(program);
  delete uniforms;
}

void GLProgramGL::setUpSource(const ShaderLoader::Source* source) {
  program = 0;
  if (isGL2()) program = glCreateProgram();
  status = NOT_LINKED;
  // A null source or one of another kind fails the cast and leaves the program without shaders.
  if (auto* texts = dynamic_cast<const ShaderLoaderGL::VertexAndFragmentSource*>(source)) {
    setVertexShader(texts->vertex.c_str());
    setFragmentShader(texts->fragment.c_str());
  }
  registerProgram();
}

void GLProgramGL::replaceShader(GLShaderGL*& slot, GLenum type, const char* text) {
  GLShaderGL* made = text ? new GLShaderGL(this, type, text) : nullptr;
  if (program) {
    if (slot) {
      if (slot->shader) glDetachShader(program, slot->shader);
      // Drops this program's reference; the GL shader is deleted with the last one.
      slot->decref();
    }
    slot = made;
  } else if (made) {
    made->decref();  // no program to hold it
  }
  // Makes the next ensureLinked run again, even after a failure.
  status = NOT_LINKED;
}

void GLProgramGL::setVertexShader(const char* text) { replaceShader(vertexShader, GL_VERTEX_SHADER, text); }

void GLProgramGL::setFragmentShader(const char* text) { replaceShader(fragmentShader, GL_FRAGMENT_SHADER, text); }

GLUniformTable* GLProgramGL::createUniformTable() { return new GLUniformTable(this); }

namespace {

std::string infoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  if (length <= 0) return "";
  // One zero byte beyond the reported length keeps the text terminated whatever GL writes.
  std::vector<char> text(size_t(length) + 1, 0);
  if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
  else glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

}  // namespace

void GLProgramGL::ensureLinked() {
  if (status != NOT_LINKED) return;
  // Zero without GL 2 and after releaseGL; FAILED then stops further attempts.
  if (!program) {
    status = FAILED;
    return;
  }
  // Comes before compiling because the shaders put the table's declarations in front of their
  // source.
  if (!uniforms) uniforms = createUniformTable();
  for (GLShaderGL* shader : {vertexShader, fragmentShader}) {
    if (!shader) continue;
    shader->compile();
    // A shader that failed to compile still has a GL object and is attached; the link then fails
    // and is logged too.
    if (shader->shader) glAttachShader(program, shader->shader);
  }
  glLinkProgram(program);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    status = FAILED;
    logPrintf("", "", LOG_ERROR, "LINK ERROR:");
    std::string log = infoLog(program, true);
    if (!log.empty()) {
      logPrintf("", "", LOG_ERROR, "%s", log.c_str());
      logPrintf("", "", LOG_ERROR, "----------------------------");
    }
    return;
  }
  status = LINKED;
  // Locations exist only after a successful link. Each entry pairs a name with the address of the
  // variable that receives its location, so those variables must outlive the program's links.
  for (auto& [name, location] : attributes) *location = attribLocation(name);
  for (auto& [name, location] : uniforms->entries) *location = uniformLocation(name);
}

void GLProgramGL::releaseGL() {
  if (program) {
    // Goes over the addresses of the members so that they themselves become null and the
    // destructor finds nothing left to drop.
    for (GLShaderGL** slot : {&vertexShader, &fragmentShader}) {
      if (!*slot) continue;
      if ((*slot)->shader) glDetachShader(program, (*slot)->shader);
      (*slot)->decref();
      *slot = nullptr;
    }
    glDeleteProgram(program);
    program = 0;
  }
  status = NOT_LINKED;
}

GLint GLProgramGL::uniformLocation(const char* name) {
  GLint location = glGetUniformLocation(program, name);
  if (location == -1) glGetError();
  return location;
}

GLint GLProgramGL::attribLocation(const char* name) {
  GLint location = glGetAttribLocation(program, name);
  if (location == -1) glGetError();
  return location;
}
