// desktop/render/gl/gl_target.cpp - binding programs.
#include "desktop/render/gl/gl_target.h"

#include "desktop/render/gl/gl_program.h"
#include "desktop/render/gl/gl_program_gl.h"

// Switches the active program in a fixed order: the old one hears endUse while it is still bound,
// then the new one is recorded, linked if needed and bound.
GLProgram* GLTarget::use(GLProgram* program) {
  GLProgram* previous = activeProgram;
  if (program == previous) return previous;
  if (previous) previous->endUse();
  activeProgram = program;
  if (!program) return previous;
  if (program->status == GLProgram::NOT_LINKED) program->link();
  bindProgram(program);
  return previous;
}

void GLTargetGL::bindProgram(GLProgram* program) {
  auto* gl = dynamic_cast<GLProgramGL*>(program);
  if (program && program->status == GLProgram::LINKED && gl) {
    glUseProgram(gl->program);
    program->beginUse();
  } else {
    // Also taken after a failed link, so the previous program does not stay bound.
    glUseProgram(0);
  }
}
