// desktop/render/gl/gl_program_factory.cpp - the factory list.
#include "desktop/render/gl/gl_program_factory.h"

#include "desktop/render/gl/gl_program_gl.h"
#include "desktop/render/gl/glc_class_key_factory.h"
#include "desktop/render/gl/glc_program_factory.h"
#include "desktop/render/gl/glc_target.h"
#include "desktop/render/gl/priority_list_internal.h"

namespace {

// Keeps the process-wide factory list and turns sources into programs with it. The first call
// builds the three built-in factories on the shared GLCTarget and lists them, so registering and
// creating both start from a filled list. Creation walks the list and stops at the first factory
// that returns a program.
PriorityList<GLProgramFactoryBase>& factories() {
  static GLProgramGLFactory plain(&GLCTarget::instance());
  static GLCProgramFactory compat(&GLCTarget::instance());
  static GLCClassKeyFactory classKeys(&GLCTarget::instance());
  static PriorityList<GLProgramFactoryBase> list = [] {
    PriorityList<GLProgramFactoryBase> made;
    made.insert(&plain, 10);
    made.insert(&compat, 5);
    made.insert(&classKeys, 1);
    return made;
  }();
  return list;
}

}  // namespace

void GLProgramFactoryBase::registerFactory(GLProgramFactoryBase* factory, int priority) {
  factories().insert(factory, priority);
}

GLProgram* GLProgramFactoryBase::createProgram(const ShaderSource& source) {
  if (!source) return nullptr;
  for (GLProgramFactoryBase* factory : factories().inOrder())
    if (GLProgram* program = factory->create(source)) return program;
  return nullptr;
}

// Never declines a source, so a factory registered with a priority above 10 is not reached.
GLProgram* GLProgramGLFactory::create(const ShaderSource& source) { return new GLProgramGL(target, source); }
