// desktop/render/gl/gl_program_registry_internal.h - the list of every program made from a source, for context resets.
#pragma once

#include <vector>

class GLProgram;

// Not owned. Once the registry has gone at exit, programs destroyed later
// (by other process-wide objects) leave it alone.
void registerGLProgram(GLProgram* program);
void unregisterGLProgram(GLProgram* program);
std::vector<GLProgram*> registeredGLPrograms();
