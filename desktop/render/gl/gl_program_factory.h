// desktop/render/gl/gl_program_factory.h - the program factories that choose a program class for a source.
//
// Factories are asked in ascending priority, the newest first among equals;
// the first program made wins. A factory keyed on an attribute of the source
// comes before the general ones (a class key before "glcompat_attrs", that
// before the plain GLProgramGL, which takes every source, priority 10).
#pragma once

#include "desktop/render/gl/shader_loader.h"

class GLProgram;
class GLTarget;

class GLProgramFactoryBase {
 public:
  virtual ~GLProgramFactoryBase() = default;
  // A new program (one reference, the caller's), or null when the source is not this factory's.
  virtual GLProgram* create(const ShaderSource& source) = 0;

  // Not owned; the factory must live until exit.
  static void registerFactory(GLProgramFactoryBase* factory, int priority);
  // Null for no source.
  static GLProgram* createProgram(const ShaderSource& source);
};

// Every source becomes a plain GLProgramGL.
class GLProgramGLFactory : public GLProgramFactoryBase {
 public:
  explicit GLProgramGLFactory(GLTarget* target) : target(target) {}
  GLProgram* create(const ShaderSource& source) override;

 private:
  GLTarget* target;
};
