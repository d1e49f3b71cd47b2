// desktop/render/gl/gl_program.h - GLProgram, the counted shader program every draw goes through.
//
// A program goes: made (status NOT_LINKED) -> linked on first use (LINKED or
// FAILED) -> possibly releaseGL after a GL context reset (NOT_LINKED, no GL
// object left) -> destroyed with its last reference. Programs are shared by
// reference; the caches (named shaders, singletons) hold one each. Every
// program made from a source is in the process-wide registry, so that a
// context reset can release them all. GL thread only.
#pragma once

#include "desktop/render/gl/shader_loader.h"
#include "foundation/value/ref_counted.h"
#include <string>

class GLTarget;

class GLProgram : public RefCount {
 public:
  enum Status { NOT_LINKED = 0, LINKED = 1, FAILED = 2 };

  explicit GLProgram(GLTarget* target) : target(target) {}
  // Leaves the registry.
  ~GLProgram() override;

  virtual void link() {}
  // Called when a target binds the linked program, and when it leaves it.
  virtual void beginUse() {}
  virtual void endUse() {}
  virtual void applyUniforms() {}
  // Gives up the GL objects; the program cannot be linked again afterwards.
  virtual void releaseGL() {}

  // The first source the registered loaders give for name; logs an error and
  // answers null when none does.
  static ShaderSource loadSource(const std::string& name);
  // releaseGL on every registered program, then no program is active on the emulated target.
  static void releaseAllGL();

  GLTarget* target;  // not owned
  int status = NOT_LINKED;

 protected:
  void registerProgram();
};
