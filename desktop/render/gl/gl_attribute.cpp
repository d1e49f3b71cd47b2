// desktop/render/gl/gl_attribute.cpp - registering an attribute with its program.
#include "desktop/render/gl/gl_attribute.h"

#include "desktop/render/gl/gl_program_gl.h"

GLAttribute::GLAttribute(GLProgramGL* o, const char* name) : owner(o) { owner->attributes.push_back({name, &location}); }
