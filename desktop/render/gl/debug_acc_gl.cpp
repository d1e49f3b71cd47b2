// desktop/render/gl/debug_acc_gl.cpp - the accounting wrappers and the process's trackers.
#include "desktop/render/gl/debug_acc_gl.h"

#include "desktop/render/gl/glc_target.h"
#include <cstdint>
#include <cstdio>
#include <cstring>

// Wraps GL calls so that a host-side record is updated beside each forwarded call. Creation and
// deletion go to the trackers, buffer uploads are copied into the record of the bound buffer, and
// pointer calls are noted in the client arrays or in the current program's attributes. The bound
// buffer ids and currentProgramRecord tie these together: bind and use calls set them, and later
// uploads and pointer calls read them. They know only what passes through the wrappers, so a
// direct GL bind leaves them out of step. printAllGLTracking reports the totals.
GLResourceTracking textureTracking("textures");
GLResourceTracking shaderTracking("shaders");
GLResourceTracking framebufferTracking("framebuffers");
GLResourceTracking renderbufferTracking("renderbuffers");
GLBufTracking bufferTracking;
GLProgramTracking programTracking;

ProgramRecord defaultProgramRecord;
// Points into programTracking's records or at the default record and owns neither, so creating and
// deleting programs must keep it from dangling.
ProgramRecord* currentProgramRecord = &defaultProgramRecord;
int32_t boundArrayBuffer = 0;
int32_t boundElementBuffer = 0;
ClientArrayRecord clientArrays[CLIENT_ARRAY_KINDS];

namespace {

void addNames(GLResourceTracking& tracking, GLsizei n, const GLuint* ids) {
  // A zero entry names no object and is not counted.
  for (GLsizei i = 0; i < n; i++)
    if (ids[i] != 0) tracking.add(ids[i]);
}

void removeNames(GLResourceTracking& tracking, GLsizei n, const GLuint* ids) {
  for (GLsizei i = 0; i < n; i++) tracking.removeId(ids[i]);
}

// Null for an array that is not one of the four.
ClientArrayRecord* clientArrayOf(GLenum array) {
  switch (array) {
    case GL_VERTEX_ARRAY: return &clientArrays[CLIENT_VERTEX];
    case GL_NORMAL_ARRAY: return &clientArrays[CLIENT_NORMAL];
    case GL_COLOR_ARRAY: return &clientArrays[CLIENT_COLOR];
    case GL_TEXTURE_COORD_ARRAY: return &clientArrays[CLIENT_TEXCOORD];
    default: return nullptr;
  }
}

void setClientPointer(ClientArrayKind kind, GLint size, GLenum type, GLsizei stride, const void* pointer) {
  ClientArrayRecord& a = clientArrays[kind];
  a.pointer = pointer;
  a.stride = stride;
  a.type = type;
  a.elementBytes = glElementBytes(size, type);
  // GL ties a pointer to the array buffer bound at the time of the call, so the id is taken now; a
  // later bind does not change it. With a buffer bound, pointer is a byte offset into it.
  a.arrayBuffer = boundArrayBuffer;
}

// The buffer bound to target through the wrapper; 0 for another target.
int32_t boundBufferOf(GLenum target) {
  if (target == GL_ARRAY_BUFFER) return boundArrayBuffer;
  if (target == GL_ELEMENT_ARRAY_BUFFER) return boundElementBuffer;
  return 0;
}

// The current program's attribute, or null after printing why there is none to record.
AttributeRecord* attributeOf(GLuint index, const char* wrapper) {
  if (index >= GLuint(ProgramRecord::kAttributes)) {
    std::printf("%s: invalid array index (%d)\n", wrapper, int(index));
    return nullptr;
  }
  // A program in use without a record also gives null, with nothing printed; callers then skip the
  // recording and still make the GL call.
  return currentProgramRecord ? &currentProgramRecord->attributes[index] : nullptr;
}

}  // namespace

// Three GL_FLOAT components give 12 bytes and four GL_UNSIGNED_BYTE give 4. The 0 for a type not
// listed is stored in the records like any other size.
int32_t glElementBytes(GLint components, GLenum type) {
  switch (type) {
    case GL_BYTE:
    case GL_UNSIGNED_BYTE: return components;
    case GL_SHORT:
    case GL_UNSIGNED_SHORT: return components * 2;
    case GL_INT:
    case GL_FLOAT: return components * 4;
    default: std::printf("unknown element type\n"); return 0;
  }
}

// --- objects ---

void debug_acc_glGenTextures(GLsizei n, GLuint* ids) {
  glGenTextures(n, ids);
  // The names exist only once GL has filled ids, so counting comes second.
  addNames(textureTracking, n, ids);
}

void debug_acc_glDeleteTextures(GLsizei n, const GLuint* ids) {
  glDeleteTextures(n, ids);
  removeNames(textureTracking, n, ids);
}

GLuint debug_acc_glCreateShader(GLenum type) {
  const GLuint id = glCreateShader(type);
  // GL returns 0 when it cannot create the shader; there is then nothing to track.
  if (id != 0) shaderTracking.add(id);
  return id;
}

void debug_acc_glDeleteShader(GLuint id) {
  glDeleteShader(id);
  shaderTracking.removeId(id);
}

void debug_acc_glGenFramebuffersEXT(GLsizei n, GLuint* ids) {
  glGenFramebuffersEXT(n, ids);
  addNames(framebufferTracking, n, ids);
}

void debug_acc_glDeleteFramebuffersEXT(GLsizei n, const GLuint* ids) {
  glDeleteFramebuffersEXT(n, ids);
  removeNames(framebufferTracking, n, ids);
}

void debug_acc_glGenRenderbuffersEXT(GLsizei n, GLuint* ids) {
  glGenRenderbuffersEXT(n, ids);
  addNames(renderbufferTracking, n, ids);
}

void debug_acc_glDeleteRenderbuffersEXT(GLsizei n, const GLuint* ids) {
  glDeleteRenderbuffersEXT(n, ids);
  removeNames(renderbufferTracking, n, ids);
}

void debug_acc_glGenBuffers(GLsizei n, GLuint* ids) {
  glGenBuffers(n, ids);
  for (GLsizei i = 0; i < n; i++) bufferTracking.add(int32_t(ids[i]));
}

void debug_acc_glDeleteBuffers(GLsizei n, const GLuint* ids) {
  for (GLsizei i = 0; i < n; i++) bufferTracking.remove(int32_t(ids[i]));
  glDeleteBuffers(n, ids);
}

GLuint debug_acc_glCreateProgram() {
  const GLuint id = glCreateProgram();
  if (id == 0) return 0;
  // Looked up before add, which may discard a record still held under this id, for example when
  // the program was deleted by a direct GL call and GL hands the name out again. The old pointer
  // is afterwards only compared, not read.
  ProgramRecord* old = programTracking.recordOf(int32_t(id));
  ProgramRecord* made = programTracking.add(int32_t(id));
  if (old && currentProgramRecord == old) currentProgramRecord = made;  // the discarded record was in use
  return id;
}

void debug_acc_glDeleteProgram(GLuint id) {
  if (id != 0) {
    // GL keeps a deleted program in use until another is bound; its record goes now.
    if (currentProgramRecord && currentProgramRecord == programTracking.recordOf(int32_t(id)))
      currentProgramRecord = nullptr;
    // Comes after the check above, so that currentProgramRecord is cleared while the record still
    // exists. Attribute calls record nothing from then on until another program is used.
    programTracking.remove(int32_t(id));
  }
  glDeleteProgram(id);
}

// --- state ---

void debug_acc_glUseProgram(GLuint id) {
  // Program 0 has a record of its own, so attributes set with no program in use are still
  // remembered.
  currentProgramRecord = id == 0 ? &defaultProgramRecord : programTracking.recordOf(int32_t(id));
  GLCTarget::instance().useRawProgram(id);
}

void debug_acc_glBindBuffer(GLenum target, GLuint id) {
  // Only these two targets are remembered; a bind to another target goes to GL without a trace
  // here.
  if (target == GL_ARRAY_BUFFER) boundArrayBuffer = int32_t(id);
  else if (target == GL_ELEMENT_ARRAY_BUFFER) boundElementBuffer = int32_t(id);
  glBindBuffer(target, id);
}

void debug_acc_glBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
  const int32_t c = boundBufferOf(target);
  BufferRecord* r = bufferTracking.recordAt(c);
  // recordAt gives null only for an id beyond the records, so this is not a test for a live
  // buffer.
  if (!r) {
    std::printf("glBufferData: no buffer found [%d]\n", c);
  } else if (size >= 0 && size <= INT32_MAX) {  // GL refuses a negative size; the mirror stays as it was
    // The copy must have its new size before the bytes go in. With null data only the size
    // changes: the mirror keeps its old prefix, while the contents of GL's new store are
    // undefined.
    r->resize(int32_t(size));
    if (data) std::memcpy(r->data.data(), data, size_t(size));
  }
  glBufferData(target, size, data, usage);
}

void debug_acc_glBufferSubData(GLenum target, GLintptr offset, GLsizeiptr length, const void* data) {
  const int32_t c = boundBufferOf(target);
  BufferRecord* r = bufferTracking.recordAt(c);
  if (!r) std::printf("glBufferSubData: no buffer found [%d]\n", c);
  else if (offset < 0 || length < 0 || r->size() < offset + length) std::printf("glBufferSubData: wrong size\n");
  else if (data) std::memcpy(r->data.data() + offset, data, size_t(length));
  glBufferSubData(target, offset, length, data);
}

void debug_acc_glEnableClientState(GLenum array) {
  // An array outside the four has no record but is still passed on.
  if (ClientArrayRecord* a = clientArrayOf(array)) a->enabled = 1;
  GLCTarget::instance().enableClientState(array);
}

void debug_acc_glDisableClientState(GLenum array) {
  if (ClientArrayRecord* a = clientArrayOf(array)) a->enabled = 0;
  GLCTarget::instance().disableClientState(array);
}

void debug_acc_glVertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) {
  setClientPointer(CLIENT_VERTEX, size, type, stride, pointer);
  GLCTarget::instance().vertexPointer(size, type, stride, pointer);
}

void debug_acc_glColorPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) {
  setClientPointer(CLIENT_COLOR, size, type, stride, pointer);
  GLCTarget::instance().colorPointer(size, type, stride, pointer);
}

void debug_acc_glTexCoordPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) {
  setClientPointer(CLIENT_TEXCOORD, size, type, stride, pointer);
  GLCTarget::instance().texCoordPointer(size, type, stride, pointer);
}

void debug_acc_glNormalPointer(GLenum type, GLsizei stride, const void* pointer) {
  // glNormalPointer has no size argument because a normal has three components, so 3 is supplied
  // for the element size; GL_FLOAT normals come to 12 bytes.
  setClientPointer(CLIENT_NORMAL, 3, type, stride, pointer);
  GLCTarget::instance().normalPointer(type, stride, pointer);
}

void debug_acc_glDrawArrays(GLenum mode, GLint first, GLsizei count) {
  GLCTarget::instance().drawArrays(mode, first, count);
}

void debug_acc_glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
  if (type != GL_UNSIGNED_SHORT && type != GL_INT)
    for (GLsizei i = 0; i < count; i++) std::printf("unknown element type\n");
  GLCTarget::instance().drawElements(mode, count, type, indices);
}

void debug_acc_glEnableVertexAttribArray(GLuint index) {
  // An index out of range is reported under this wrapper's name, and the call still reaches GL,
  // which raises its own error.
  if (AttributeRecord* a = attributeOf(index, "debug_acc_glEnableVertexAttribArray")) a->enabled = 1;
  glEnableVertexAttribArray(index);
}

void debug_acc_glDisableVertexAttribArray(GLuint index) {
  if (AttributeRecord* a = attributeOf(index, "debug_acc_glDisableVertexAttribArray")) a->enabled = 0;
  glDisableVertexAttribArray(index);
}

void debug_acc_glVertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                                     const void* pointer) {
  if (AttributeRecord* a = attributeOf(index, "debug_acc_glVertexAttribPointer")) {
    a->pointer = pointer;
    a->stride = stride;
    // Only the byte size of an element is kept; type and normalized go to GL but not into the
    // record.
    a->elementBytes = glElementBytes(size, type);
    a->arrayBuffer = boundArrayBuffer;
  }
  glVertexAttribPointer(index, size, type, normalized, stride, pointer);
}

void printAllGLTracking() {
  Tracker* const order[] = {&textureTracking,     &bufferTracking,     &programTracking,
                            &shaderTracking,      &framebufferTracking, &renderbufferTracking};
  // print is virtual, so each tracker writes its own report; objects not yet deleted at this
  // moment show up as live.
  for (Tracker* t : order) t->print();
}
