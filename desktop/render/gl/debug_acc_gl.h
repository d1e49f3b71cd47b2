// desktop/render/gl/debug_acc_gl.h - accounting wrappers of GL calls: live-object counts, buffer mirrors and the vertex arrays set.
//
// Each debug_acc_ function takes the arguments of the GL call it stands for
// and forwards to GL, or to the GLC target for the fixed-function calls;
// on the way it counts the textures, shaders, framebuffers, renderbuffers,
// buffers and programs made and deleted, keeps a host copy of every
// buffer's contents, and remembers what each program's attributes and the
// four client arrays were given. It is a debugging layer: the drawing code
// calls GL directly. Reports and complaints about arrays go to standard
// output; misuse of object names is logged as an error. GL thread only.
#pragma once

#include "desktop/render/gl/gl_buf_tracking.h"
#include "desktop/render/gl/gl_program_tracking.h"
#include "desktop/render/gl/gl_resource_tracking.h"
#include <GL/glew.h>
#include <cstdint>

// The four client arrays, in this order.
enum ClientArrayKind { CLIENT_VERTEX, CLIENT_NORMAL, CLIENT_COLOR, CLIENT_TEXCOORD, CLIENT_ARRAY_KINDS };

struct ClientArrayRecord {
  int32_t enabled = 0;
  const void* pointer = nullptr;
  int32_t elementBytes = 0;
  int32_t stride = 0;
  int32_t arrayBuffer = 0;  // boundArrayBuffer when the pointer was set
  GLenum type = 0;
};

// The process's trackers, empty at start.
extern GLResourceTracking textureTracking;
extern GLResourceTracking shaderTracking;
extern GLResourceTracking framebufferTracking;
extern GLResourceTracking renderbufferTracking;
extern GLBufTracking bufferTracking;
extern GLProgramTracking programTracking;

// The record of the program in use: defaultProgramRecord while program 0 is
// in use, null when the program in use has no record.
extern ProgramRecord defaultProgramRecord;
extern ProgramRecord* currentProgramRecord;
// The ids last bound through debug_acc_glBindBuffer.
extern int32_t boundArrayBuffer;
extern int32_t boundElementBuffer;
extern ClientArrayRecord clientArrays[CLIENT_ARRAY_KINDS];

// components × the size of type; another type prints "unknown element type" and gives 0.
int32_t glElementBytes(GLint components, GLenum type);

// Objects.
void debug_acc_glGenTextures(GLsizei n, GLuint* ids);
void debug_acc_glDeleteTextures(GLsizei n, const GLuint* ids);
GLuint debug_acc_glCreateShader(GLenum type);
void debug_acc_glDeleteShader(GLuint id);
void debug_acc_glGenFramebuffersEXT(GLsizei n, GLuint* ids);
void debug_acc_glDeleteFramebuffersEXT(GLsizei n, const GLuint* ids);
void debug_acc_glGenRenderbuffersEXT(GLsizei n, GLuint* ids);
void debug_acc_glDeleteRenderbuffersEXT(GLsizei n, const GLuint* ids);
void debug_acc_glGenBuffers(GLsizei n, GLuint* ids);
void debug_acc_glDeleteBuffers(GLsizei n, const GLuint* ids);
GLuint debug_acc_glCreateProgram();
void debug_acc_glDeleteProgram(GLuint id);

// State.
void debug_acc_glUseProgram(GLuint id);
void debug_acc_glBindBuffer(GLenum target, GLuint id);
void debug_acc_glBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage);
void debug_acc_glBufferSubData(GLenum target, GLintptr offset, GLsizeiptr length, const void* data);
void debug_acc_glEnableClientState(GLenum array);
void debug_acc_glDisableClientState(GLenum array);
void debug_acc_glVertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer);
void debug_acc_glColorPointer(GLint size, GLenum type, GLsizei stride, const void* pointer);
void debug_acc_glTexCoordPointer(GLint size, GLenum type, GLsizei stride, const void* pointer);
void debug_acc_glNormalPointer(GLenum type, GLsizei stride, const void* pointer);
void debug_acc_glDrawArrays(GLenum mode, GLint first, GLsizei count);
void debug_acc_glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices);
void debug_acc_glEnableVertexAttribArray(GLuint index);
void debug_acc_glDisableVertexAttribArray(GLuint index);
void debug_acc_glVertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                                     const void* pointer);

// The reports of textures, buffers, programs, shaders, framebuffers and renderbuffers.
void printAllGLTracking();
