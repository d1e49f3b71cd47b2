// desktop/render/gl/glc_program_factory.cpp - choosing GLCProgram by the source's feature mask.
#include "desktop/render/gl/glc_program_factory.h"

#include "desktop/render/gl/glc_program.h"

GLProgram* GLCProgramFactory::create(const ShaderSource& source) {
  if (!source->attributes.count("glcompat_attrs")) return nullptr;
  return new GLCProgram(target, source);
}
