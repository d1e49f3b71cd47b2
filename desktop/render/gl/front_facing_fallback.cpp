// desktop/render/gl/front_facing_fallback.cpp - the one-time gl_FrontFacing test.
#include "desktop/render/gl/front_facing_fallback.h"

#include "desktop/render/gl/gl_capabilities.h"
#include "desktop/render/gl/gl_program_gl.h"
#include "desktop/render/gl/glc_target.h"
#include "foundation/log/log.h"

namespace {

// Finds out whether the GLSL compiler accepts gl_FrontFacing by building a tiny program, and
// remembers the answer. frontFacingFallback runs the test on its first call, which therefore needs
// a current GL context; later calls only read the stored value.
const char* glText(GLenum name) {
  const char* text = reinterpret_cast<const char*>(glGetString(name));
  // glGetString gives null on an error, and the warning's %s needs a string.
  return text ? text : "";
}

bool testFallback() {
  auto* probe = new GLProgramGL(&GLCTarget::instance(), ShaderSource());
  probe->setVertexShader("void main() { gl_Position=vec4(0.0,0.0,0.0,0.0); }");
  probe->setFragmentShader(
      "void main() { gl_FragColor=gl_FrontFacing?vec4(1.0,1.0,1.0,1.0):vec4(0.0,0.0,0.0,0.0); }");
  // Assumes failure, so a program object that could not be created also selects the fallback.
  bool fallback = true;
  if (probe->program) {
    probe->ensureLinked();
    fallback = probe->status != GLProgram::LINKED;
  } else {
    probe->status = GLProgram::FAILED;
  }
  if (fallback)
    logPrintf("", "missing_glFrontFacing", LOG_WARN,
              "Fallback... gl_FrontFacing does not work, GL_VENDOR=\"%s\" GL_RENDERER=\"%s\" GL_VERSION=\"%s\"",
              glText(GL_VENDOR), glText(GL_RENDERER), glText(GL_VERSION));
  // The probe is reference counted: it is released here, not deleted, and only after its status
  // has been read.
  probe->decref();
  return fallback;
}

}  // namespace

bool frontFacingFallback() {
  static int answer = -1;  // -1: not tested yet
  if (answer < 0) answer = testFallback() ? 1 : 0;
  return answer == 1;
}
