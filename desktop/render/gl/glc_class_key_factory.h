// desktop/render/gl/glc_class_key_factory.h - GLCClassKeyFactory, the program classes chosen by a "class_..." key of the source.
#pragma once

#include "desktop/render/gl/gl_program_factory.h"

class GLCTarget;

// "class_mixedtexture" makes a MixedTextureShading, "class_glcprogramext" a
// GLCProgramExt (registered before the feature-mask factory).
class GLCClassKeyFactory : public GLProgramFactoryBase {
 public:
  explicit GLCClassKeyFactory(GLCTarget* target) : target(target) {}
  GLProgram* create(const ShaderSource& source) override;

 private:
  GLCTarget* target;
};
