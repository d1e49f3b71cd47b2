// desktop/render/gl/glc_program.cpp - making a GLCProgram and its use by the emulated target.
#include "desktop/render/gl/glc_program.h"

#include "desktop/render/gl/glc_target.h"
#include <cstdlib>

namespace {

// Ties a program to the emulated target that feeds it. The mask is given directly or read from the
// source, and the state upload itself is left to the target.
GLCTarget* orInstance(GLCTarget* target) { return target ? target : &GLCTarget::instance(); }

int maskOf(const ShaderSource& source) {
  if (!source) return 0;
  auto found = source->attributes.find("glcompat_attrs");
  // Text without leading digits gives 0, the same as no attribute.
  return found == source->attributes.end() ? 0 : int(std::strtol(found->second.c_str(), nullptr, 10));
}

}  // namespace

GLCProgram::GLCProgram(GLCTarget* t, int mask) : GLProgramGL(orInstance(t), ShaderSource()), features(mask) {}

GLCProgram::GLCProgram(GLCTarget* t, const ShaderSource& source)
    : GLProgramGL(orInstance(t), source), features(maskOf(source)) {}

GLCProgram::GLCProgram(GLCTarget* t, const std::string& sourceName)
    : GLCProgram(t, sourceName.empty() ? ShaderSource() : loadSource(sourceName)) {}

// The cast holds because the constructors accept only a GLCTarget.
GLCTarget* GLCProgram::compatTarget() const { return static_cast<GLCTarget*>(target); }

void GLCProgram::beginUse() { compatTarget()->currentTangentAttribute = &a_tang; }

void GLCProgram::endUse() {
  // Enabled arrays would otherwise stay on for the next program, still pointing at this one's
  // client memory.
  for (GLAttribute* attribute : {&a_texcoord, &a_norm, &a_color, &a_tang, &a_vert}) attribute->disable();
  compatTarget()->currentTangentAttribute = nullptr;
}

void GLCProgram::applyUniforms() { compatTarget()->applyState(this); }
