// desktop/render/gl/glc_program_factory.h - GLCProgramFactory, a GLCProgram for every source that names its feature mask.
#pragma once

#include "desktop/render/gl/gl_program_factory.h"

class GLCTarget;

// Sources with the attribute "glcompat_attrs" (registered with priority 5,
// after the class keys, before the plain programs).
class GLCProgramFactory : public GLProgramFactoryBase {
 public:
  explicit GLCProgramFactory(GLCTarget* target) : target(target) {}
  GLProgram* create(const ShaderSource& source) override;

 private:
  GLCTarget* target;
};
