// desktop/render/gl/gl_named_shaders.cpp - making a named program.
#include "desktop/render/gl/gl_named_shaders.h"

#include "desktop/render/gl/gl_program.h"
#include "desktop/render/gl/gl_program_factory.h"

// Makes the program for a name by loading its source and offering it to the factories; no source
// means null.
RefCount* GLNamedShaders::create(const std::string& name) {
  return GLProgramFactoryBase::createProgram(GLProgram::loadSource(name));
}

// The cast relies on the registry holding only GLProgram objects.
GLProgram* GLNamedShaders::program(const std::string& name) { return static_cast<GLProgram*>(get(name)); }

GLNamedShaders& GLNamedShaders::instance() {
  static GLNamedShaders registry;
  return registry;
}
