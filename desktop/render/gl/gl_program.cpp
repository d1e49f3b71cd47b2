// desktop/render/gl/gl_program.cpp - the program registry, source loading and context resets.
#include "desktop/render/gl/gl_program.h"

#include "desktop/render/gl/gl_program_registry_internal.h"
#include "desktop/render/gl/glc_target.h"
#include "foundation/log/log.h"
#include <algorithm>

namespace {

// Set when the registry is destroyed at exit; a plain flag outlives every object.
bool registryClosed = false;

struct Registry {
  // Programs held by other static objects may be destroyed after this list; the flag keeps their
  // destructors from touching the dead vector.
  ~Registry() { registryClosed = true; }
  std::vector<GLProgram*> programs;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

void registerGLProgram(GLProgram* program) {
  if (!registryClosed) registry().programs.push_back(program);
}

void unregisterGLProgram(GLProgram* program) {
  if (registryClosed) return;
  std::vector<GLProgram*>& programs = registry().programs;
  auto found = std::find(programs.begin(), programs.end(), program);
  // Every program's destructor comes here, including programs that never registered, so a missing
  // entry is normal.
  if (found != programs.end()) programs.erase(found);
}

std::vector<GLProgram*> registeredGLPrograms() { return registryClosed ? std::vector<GLProgram*>() : registry().programs; }

GLProgram::~GLProgram() { unregisterGLProgram(this); }

void GLProgram::registerProgram() { registerGLProgram(this); }

ShaderSource GLProgram::loadSource(const std::string& name) {
  ShaderSource source = ShaderLoader::loadFirst(name);
  if (!source) logPrintf("GLProgram", "loadSource", LOG_ERROR, "\"%s\" could not be loaded\n", name.c_str());
  return source;
}

void GLProgram::releaseAllGL() {
  // The loop walks a copy of the list, so its iterators stay valid if the registry changes during
  // a release.
  for (GLProgram* program : registeredGLPrograms()) program->releaseGL();
  // Cleared directly instead of through use, so the released program gets no endUse.
  GLCTarget::instance().activeProgram = nullptr;
}
