// tests/desktop/render/gl/debug_acc_gl_test.cpp - the accounting wrappers over Mesa: object counts, reports, buffer mirrors and recorded arrays.
#include "desktop/render/gl/debug_acc_gl.h"

#include "desktop/render/gl/glc_target.h"
#include "tests/desktop/render/gl_window_environment.h"
#include "tests/test_support.h"
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

// Every tracker and record as at program start; GL errors of a case are dropped.
class Accounting : public ::testing::Test {
 protected:
  // The trackers are globals shared by all cases, so each one is replaced by a fresh object;
  // otherwise ids left by one case would count as leaks in the next.
  void SetUp() override {
    textureTracking = GLResourceTracking("textures");
    shaderTracking = GLResourceTracking("shaders");
    framebufferTracking = GLResourceTracking("framebuffers");
    renderbufferTracking = GLResourceTracking("renderbuffers");
    bufferTracking = GLBufTracking();
    programTracking = GLProgramTracking();
    defaultProgramRecord = ProgramRecord();
    // This pointer may still refer to a record of the tracking just replaced, so it has to be set
    // again along with it.
    currentProgramRecord = &defaultProgramRecord;
    boundArrayBuffer = boundElementBuffer = 0;
    for (ClientArrayRecord& a : clientArrays) a = ClientArrayRecord();
    // Earlier tests may leave buffers bound, which would turn client pointers into offsets.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    // GL can hold more than one error flag and returns one a call, so it is read until none is
    // left. An old error would otherwise be taken for one of the case's own.
    while (glGetError() != GL_NO_ERROR) {
    }
  }
  void TearDown() override {
    // Array and program state is undone through the target, which keeps its own copy of it, as its
    // vertexArray.enabled shows.
    GLCTarget& gl = GLCTarget::instance();
    for (GLenum a : {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_COLOR_ARRAY, GL_TEXTURE_COORD_ARRAY}) gl.disableClientState(a);
    gl.useRawProgram(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    while (glGetError() != GL_NO_ERROR) {
    }
  }
};

// print() writes to stdout. Google Test allows one stdout capture at a time, so this must not be
// called while another is open.
std::string report(Tracker& t) {
  CaptureStdout();
  t.print();
  return GetCapturedStdout();
}

TEST_F(Accounting, TexturesReportTheLeakedOnes) {
  GLuint ids[3] = {0, 0, 0};
  debug_acc_glGenTextures(3, ids);
  ASSERT_TRUE(ids[0] && ids[1] && ids[2]);
  debug_acc_glDeleteTextures(1, &ids[1]);
  // The ids still alive follow the leak count in the order they were created; the deleted middle
  // one is gone.
  EXPECT_EQ(report(textureTracking), "total 3 textures created, 3 max, 2 leaked " + std::to_string(ids[0]) + " " +
                                         std::to_string(ids[2]) + "\n");
  EXPECT_EQ(glIsTexture(ids[1]), GL_FALSE) << "the deletion reached GL";

  // An id that was not generated here: deleting it must change neither the live list nor the
  // counts.
  const GLuint never = ids[2] + 1000;
  debug_acc_glDeleteTextures(1, &never);
  EXPECT_EQ(textureTracking.liveIds.size(), 2u);
  EXPECT_EQ(textureTracking.total, 3);
  EXPECT_EQ(textureTracking.max, 3);
  debug_acc_glDeleteTextures(1, &ids[0]);
  debug_acc_glDeleteTextures(1, &ids[2]);
  // Total and max are high-water figures and do not fall when textures are deleted.
  EXPECT_EQ(report(textureTracking), "total 3 textures created, 3 max, 0 leaked\n");
}

TEST_F(Accounting, RemoveIdTakesTheFirstOccurrenceAndKeepsTheOrder) {
  GLResourceTracking t("things");
  // The duplicate 4 shows which one goes: removing the first leaves 7, 4, 9, while filling the
  // hole with the last element would give 9, 7, 4. Removing the absent 5 changes nothing, and max
  // stays at the 4 ids once alive together.
  for (uint32_t id : {4u, 7u, 4u, 9u}) t.add(id);
  t.removeId(4);
  EXPECT_EQ(t.liveIds, (std::vector<uint32_t>{7, 4, 9}));
  t.removeId(5);
  EXPECT_EQ(t.liveIds.size(), 3u);
  EXPECT_EQ(t.max, 4);
}

TEST_F(Accounting, ShadersFramebuffersAndRenderbuffers) {
  const GLuint shader = debug_acc_glCreateShader(GL_VERTEX_SHADER);
  ASSERT_NE(shader, 0u);
  EXPECT_EQ(debug_acc_glCreateShader(GL_TEXTURE_2D), 0u) << "a bad type makes no shader";
  // The refused shader came back as 0, and 0 is not recorded, so only the first one counts.
  EXPECT_EQ(shaderTracking.total, 1);
  GLuint fb = 0, rb = 0;
  debug_acc_glGenFramebuffersEXT(1, &fb);
  debug_acc_glGenRenderbuffersEXT(1, &rb);
  EXPECT_EQ(framebufferTracking.liveIds, std::vector<uint32_t>{fb});
  EXPECT_EQ(renderbufferTracking.liveIds, std::vector<uint32_t>{rb});
  debug_acc_glDeleteShader(shader);
  debug_acc_glDeleteFramebuffersEXT(1, &fb);
  debug_acc_glDeleteRenderbuffersEXT(1, &rb);
  // The shader is attached to no program, so GL deletes it at once.
  EXPECT_EQ(glIsShader(shader), GL_FALSE);
  EXPECT_TRUE(shaderTracking.liveIds.empty());
  EXPECT_TRUE(framebufferTracking.liveIds.empty());
  EXPECT_TRUE(renderbufferTracking.liveIds.empty());
}

TEST_F(Accounting, BufferRecordsGrowToTheHighestId) {
  GLuint id = 0;
  debug_acc_glGenBuffers(1, &id);
  ASSERT_GT(id, 0u);
  // Records are indexed by buffer id, so the table needs id + 1 entries, and slot 0 exists without
  // a buffer.
  EXPECT_EQ(bufferTracking.records.size(), size_t(id) + 1);
  EXPECT_EQ(bufferTracking.max, int32_t(id) + 1);
  EXPECT_EQ(bufferTracking.live, 1);
  debug_acc_glDeleteBuffers(1, &id);

  GLBufTracking t;  // an id the driver would not hand out first
  t.add(9);
  EXPECT_EQ(t.records.size(), 10u);
  // For buffers max is the size of the table and not the most alive at once: id 9 alone gives 10
  // records and max 10 with one live.
  EXPECT_EQ(t.max, 10);
  EXPECT_EQ(t.live, 1);
  EXPECT_EQ(t.total, 1);
}

TEST_F(Accounting, DeletingABufferTwiceIsLoggedAndStillReachesGL) {
  LogCapture log;
  GLuint id = 0;
  debug_acc_glGenBuffers(1, &id);
  debug_acc_glDeleteBuffers(1, &id);
  EXPECT_TRUE(log.entries().empty()) << log.text();
  // The second deletion finds no live record. It is logged, and the live count stays at 0 and does
  // not turn negative.
  debug_acc_glDeleteBuffers(1, &id);
  EXPECT_TRUE(log.has("GLBufTracking", "del", LOG_ERROR, ("invalid buf " + std::to_string(id)).c_str()));
  EXPECT_EQ(bufferTracking.live, 0);

  GLuint untracked = 0;  // made behind the wrappers' back
  glGenBuffers(1, &untracked);
  // A name from glGenBuffers becomes a buffer object only when first bound. Without this the
  // glIsBuffer check before the deletion would fail.
  glBindBuffer(GL_ARRAY_BUFFER, untracked);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  ASSERT_EQ(glIsBuffer(untracked), GL_TRUE);
  debug_acc_glDeleteBuffers(1, &untracked);
  EXPECT_EQ(glIsBuffer(untracked), GL_FALSE) << "an unknown buffer is deleted in GL all the same";
  EXPECT_EQ(bufferTracking.live, 0);
}

TEST_F(Accounting, RegeneratingALiveBufferIsLogged) {
  LogCapture log;
  GLBufTracking t;
  t.add(3);
  // Gives the record some contents, so that the second add visibly empties it.
  t.records[3].resize(8);
  t.add(3);
  EXPECT_TRUE(log.has("GLBufTracking", "add", LOG_ERROR, "3 already exists"));
  EXPECT_EQ(t.records[3].size(), 0) << "the old host copy is dropped";
}

TEST_F(Accounting, BufferContentsAreMirrored) {
  GLuint id = 0;
  debug_acc_glGenBuffers(1, &id);
  debug_acc_glBindBuffer(GL_ARRAY_BUFFER, id);
  // The wrappers for data calls find the record through this remembered id, so the buffer has to
  // be bound through the wrapper and not directly in GL.
  EXPECT_EQ(boundArrayBuffer, int32_t(id));
  const uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  debug_acc_glBufferData(GL_ARRAY_BUFFER, 8, bytes, GL_STATIC_DRAW);
  // A reference into the records table: no buffer may be generated while it is in use, since
  // growing the table could move the records.
  const BufferRecord& r = bufferTracking.records[id];
  ASSERT_EQ(r.size(), 8);
  EXPECT_EQ(std::memcmp(r.data.data(), bytes, 8), 0);

  const uint8_t patch[2] = {90, 91};
  // Replaces bytes 3 and 4 only, giving 1, 2, 3, 90, 91, 6, 7, 8.
  debug_acc_glBufferSubData(GL_ARRAY_BUFFER, 3, 2, patch);
  EXPECT_EQ(r.data[3], 90);
  EXPECT_EQ(r.data[4], 91);
  uint8_t inGL[8] = {};
  glGetBufferSubData(GL_ARRAY_BUFFER, 0, 8, inGL);
  EXPECT_EQ(std::memcmp(inGL, r.data.data(), 8), 0) << "GL and the mirror agree";

  CaptureStdout();
  // Offset 6 plus 4 bytes ends at 10 in a buffer of 8, and the next call starts before 0. Both are
  // reported as a wrong size.
  debug_acc_glBufferSubData(GL_ARRAY_BUFFER, 6, 4, patch);
  debug_acc_glBufferSubData(GL_ARRAY_BUFFER, -1, 2, patch);
  EXPECT_EQ(GetCapturedStdout(), "glBufferSubData: wrong size\nglBufferSubData: wrong size\n");
  EXPECT_EQ(glGetError(), GL_INVALID_VALUE) << "forwarded anyway, and GL refused it too";

  // A null pointer is valid for glBufferData: it sets the size and leaves the contents undefined,
  // so only the size is compared.
  debug_acc_glBufferData(GL_ARRAY_BUFFER, 4, nullptr, GL_STATIC_DRAW);
  EXPECT_EQ(r.size(), 4) << "resized without data";
  debug_acc_glBindBuffer(GL_ARRAY_BUFFER, 0);
  debug_acc_glDeleteBuffers(1, &id);
}

TEST_F(Accounting, DataForAnUnknownBufferIsReported) {
  const uint8_t bytes[4] = {};
  CaptureStdout();
  // No record exists for 77. The binding is remembered all the same, and the missing record is
  // reported only when data arrives.
  debug_acc_glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 77);
  debug_acc_glBufferData(GL_ELEMENT_ARRAY_BUFFER, 4, bytes, GL_STATIC_DRAW);
  debug_acc_glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, 4, bytes);
  EXPECT_EQ(GetCapturedStdout(), "glBufferData: no buffer found [77]\nglBufferSubData: no buffer found [77]\n");
  EXPECT_EQ(boundElementBuffer, 77);
}

TEST_F(Accounting, ProgramsAndTheirAttributes) {
  LogCapture log;
  const GLuint program = debug_acc_glCreateProgram();
  ASSERT_NE(program, 0u);
  ASSERT_NE(programTracking.recordOf(int32_t(program)), nullptr);
  EXPECT_EQ(programTracking.live, 1);

  GLuint buffer = 0;
  debug_acc_glGenBuffers(1, &buffer);
  // With a buffer bound, the pointer given to glVertexAttribPointer is an offset into it, which is
  // why a plain 8 can be passed below.
  debug_acc_glBindBuffer(GL_ARRAY_BUFFER, buffer);
  debug_acc_glUseProgram(program);
  ProgramRecord* record = programTracking.recordOf(int32_t(program));
  EXPECT_EQ(currentProgramRecord, record);
  debug_acc_glEnableVertexAttribArray(2);
  // Three floats of 4 bytes give elementBytes 12. Stride and pointer are kept as passed, and the
  // buffer bound at this moment is stored with them.
  debug_acc_glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<const void*>(8));
  const AttributeRecord& a = record->attributes[2];
  EXPECT_EQ(a.enabled, 1);
  EXPECT_EQ(a.elementBytes, 12);
  EXPECT_EQ(a.stride, 24);
  EXPECT_EQ(a.pointer, reinterpret_cast<const void*>(8));
  EXPECT_EQ(a.arrayBuffer, int32_t(buffer));
  debug_acc_glDisableVertexAttribArray(2);
  EXPECT_EQ(a.enabled, 0);
  EXPECT_EQ(defaultProgramRecord.attributes[2].enabled, 0) << "the default record is untouched";

  // Program 0 has no entry in the tracking; its attributes go into the default record.
  debug_acc_glUseProgram(0);
  EXPECT_EQ(currentProgramRecord, &defaultProgramRecord);
  debug_acc_glEnableVertexAttribArray(1);
  EXPECT_EQ(defaultProgramRecord.attributes[1].enabled, 1);
  debug_acc_glDisableVertexAttribArray(1);

  debug_acc_glUseProgram(program + 500);
  EXPECT_EQ(currentProgramRecord, nullptr) << "a program without a record";
  debug_acc_glEnableVertexAttribArray(3);  // nothing to record into, and no crash

  // Leaving the program first matters: GL puts off deleting a program while it is in use.
  debug_acc_glUseProgram(0);
  debug_acc_glDeleteProgram(program);
  EXPECT_EQ(programTracking.recordOf(int32_t(program)), nullptr);
  EXPECT_EQ(programTracking.live, 0);
  EXPECT_TRUE(log.entries().empty()) << log.text();
  debug_acc_glDeleteProgram(program);
  EXPECT_TRUE(log.has("GLProgramTracking", "del", LOG_ERROR, ("invalid program " + std::to_string(program)).c_str()));
  // GL ignores program 0 silently, so the wrapper must not report it as invalid: the log keeps
  // just the entry from the line before.
  debug_acc_glDeleteProgram(0);
  EXPECT_EQ(log.entries().size(), 1u) << "program 0 goes straight to GL";
  debug_acc_glBindBuffer(GL_ARRAY_BUFFER, 0);
  debug_acc_glDeleteBuffers(1, &buffer);
}

TEST_F(Accounting, DeletingTheProgramInUseLeavesNoRecordToWriteInto) {
  const GLuint program = debug_acc_glCreateProgram();
  debug_acc_glUseProgram(program);
  // GL keeps a program in use until another replaces it, but its record goes at once. The current
  // record therefore has to become null here, without waiting for the next glUseProgram.
  debug_acc_glDeleteProgram(program);
  EXPECT_EQ(currentProgramRecord, nullptr);
  debug_acc_glEnableVertexAttribArray(0);  // would write into the freed record
  // Ends the use of the program, so that GL can finish the deletion.
  debug_acc_glUseProgram(0);
}

TEST_F(Accounting, AttributeIndicesBeyond15ArePrintedAndForwarded) {
  GLint maxAttributes = 0;
  glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &maxAttributes);
  const float data[3] = {};
  CaptureStdout();
  // A record has slots 0 to 15, so 16 is the first index without one.
  debug_acc_glEnableVertexAttribArray(16);
  // Read right after the first call, before the two that follow can add errors of their own.
  const GLenum enableError = glGetError();
  debug_acc_glDisableVertexAttribArray(16);
  debug_acc_glVertexAttribPointer(16, 3, GL_FLOAT, GL_FALSE, 0, data);
  EXPECT_EQ(GetCapturedStdout(),
            "debug_acc_glEnableVertexAttribArray: invalid array index (16)\n"
            "debug_acc_glDisableVertexAttribArray: invalid array index (16)\n"
            "debug_acc_glVertexAttribPointer: invalid array index (16)\n");
  // A driver with more than 16 attributes accepts index 16, so the GL error is expected only where
  // the limit is 16 or lower.
  if (maxAttributes <= 16) {
    EXPECT_EQ(enableError, GLenum(GL_INVALID_VALUE)) << "GL saw the call";
  }
  for (const AttributeRecord& a : defaultProgramRecord.attributes) EXPECT_EQ(a.enabled, 0);
}

// The size is the component count times the size of the type, so 3 shorts give 6. A type outside
// the list gives 0 and a printed line, and a caller must be ready for that 0.
TEST_F(Accounting, ElementSizes) {
  const struct {
    GLint components;
    GLenum type;
    int32_t bytes;
  } cases[] = {{4, GL_BYTE, 4},  {4, GL_UNSIGNED_BYTE, 4},  {3, GL_SHORT, 6}, {3, GL_UNSIGNED_SHORT, 6},
               {2, GL_INT, 8},   {3, GL_FLOAT, 12},         {1, GL_FLOAT, 4}};
  for (const auto& c : cases) EXPECT_EQ(glElementBytes(c.components, c.type), c.bytes) << c.type;
  CaptureStdout();
  EXPECT_EQ(glElementBytes(3, GL_UNSIGNED_INT), 0);
  EXPECT_EQ(GetCapturedStdout(), "unknown element type\n");
}

// The client arrays are recorded and the drawing reaches the target: a quad shows in the window.
TEST_F(Accounting, ClientArraysAreRecordedAndDrawn) {
  // Corners of a square from 8 to 56 in strip order: bottom left, bottom right, top left, top
  // right. The arrays are static because client arrays are stored as pointers, and the records
  // still hold them after the test returns.
  static const GLfloat quad[12] = {8, 8, -0.5f, 56, 8, -0.5f, 8, 56, -0.5f, 56, 56, -0.5f};
  static const GLubyte colours[16] = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
  static const GLfloat normals[12] = {};
  static const GLshort texCoords[8] = {};
  GLCTarget& gl = GLCTarget::instance();
  glViewport(0, 0, glwindow::kWidth, glwindow::kHeight);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  gl.matrixMode(GL_PROJECTION);
  // Both matrix stacks are pushed here and popped at the end, so other tests get their own
  // matrices back.
  gl.pushMatrix();
  gl.loadIdentity();
  // One unit is one pixel with y going up, so vertex coordinates can be read as window pixels.
  gl.ortho(0, glwindow::kWidth, 0, glwindow::kHeight, -1, 1);
  gl.matrixMode(GL_MODELVIEW);
  gl.pushMatrix();
  gl.loadIdentity();

  debug_acc_glVertexPointer(3, GL_FLOAT, 12, quad);
  // A stride of 0 means tightly packed. The element size does not depend on it: four unsigned
  // bytes are 4.
  debug_acc_glColorPointer(4, GL_UNSIGNED_BYTE, 0, colours);
  debug_acc_glNormalPointer(GL_FLOAT, 0, normals);
  debug_acc_glTexCoordPointer(2, GL_SHORT, 4, texCoords);
  debug_acc_glEnableClientState(GL_VERTEX_ARRAY);
  debug_acc_glEnableClientState(GL_COLOR_ARRAY);
  debug_acc_glEnableClientState(GL_INDEX_ARRAY);  // not one of the four: not recorded
  const ClientArrayRecord& v = clientArrays[CLIENT_VERTEX];
  EXPECT_EQ(v.enabled, 1);
  EXPECT_EQ(v.pointer, quad);
  EXPECT_EQ(v.elementBytes, 12);
  EXPECT_EQ(v.stride, 12);
  EXPECT_EQ(v.type, GLenum(GL_FLOAT));
  EXPECT_EQ(clientArrays[CLIENT_COLOR].elementBytes, 4);
  // glNormalPointer takes no component count; a normal has three components, here 3 * 4 bytes.
  EXPECT_EQ(clientArrays[CLIENT_NORMAL].elementBytes, 12);
  EXPECT_EQ(clientArrays[CLIENT_TEXCOORD].elementBytes, 4);
  // Setting a pointer does not enable its array.
  EXPECT_EQ(clientArrays[CLIENT_TEXCOORD].enabled, 0);
  EXPECT_TRUE(gl.vertexArray.enabled) << "forwarded to the target";

  debug_acc_glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  // (32, 32) is the middle of the square, and (2, 2) lies outside its corner at (8, 8).
  const glwindow::Pixel inside = glwindow::readPixel(32, 32), outside = glwindow::readPixel(2, 2);
  EXPECT_GT(inside.g, 200);
  EXPECT_LT(inside.r, 50);
  EXPECT_LT(outside.g, 50);

  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);  // a depth test left on by another test would hide the quad
  static const GLubyte indices[4] = {0, 1, 2, 3};
  CaptureStdout();
  // The indices are unsigned bytes, and each of the four prints the unknown type line, yet the
  // call still goes on to draw.
  debug_acc_glDrawElements(GL_TRIANGLE_STRIP, 4, GL_UNSIGNED_BYTE, indices);
  std::string perIndex;
  for (int i = 0; i < 4; i++) perIndex += "unknown element type\n";
  EXPECT_EQ(GetCapturedStdout(), perIndex) << "one line per index";
  EXPECT_GT(glwindow::readPixel(32, 32).g, 200) << "drawn all the same";

  debug_acc_glDisableClientState(GL_COLOR_ARRAY);
  EXPECT_EQ(clientArrays[CLIENT_COLOR].enabled, 0);
  gl.matrixMode(GL_PROJECTION);
  gl.popMatrix();
  gl.matrixMode(GL_MODELVIEW);
  gl.popMatrix();
  gl.releaseFixedPrograms();
}

TEST_F(Accounting, TheFullReportListsEveryKindInOrder) {
  GLuint texture = 0, buffer = 0;
  debug_acc_glGenTextures(1, &texture);
  debug_acc_glGenBuffers(1, &buffer);
  const GLuint program = debug_acc_glCreateProgram();
  CaptureStdout();
  printAllGLTracking();
  const std::string text = GetCapturedStdout();
  // The order is fixed: textures, buffers, programs, shaders, framebuffers, renderbuffers. The
  // buffer line shows the id plus 1 as max because that figure is the table size. A kind with no
  // leaks ends its line right after the word.
  EXPECT_EQ(text, "total 1 textures created, 1 max, 1 leaked " + std::to_string(texture) +
                      "\ntotal 1 buffers created, " + std::to_string(buffer + 1) + " max, 1 leaked " +
                      std::to_string(buffer) + "\ntotal 1 programs created, 1 max, 1 leaked " +
                      std::to_string(program) +
                      "\ntotal 0 shaders created, 0 max, 0 leaked\n"
                      "total 0 framebuffers created, 0 max, 0 leaked\n"
                      "total 0 renderbuffers created, 0 max, 0 leaked\n");
  // Deleted only after the report was captured, since all three have to appear there as leaked.
  debug_acc_glDeleteTextures(1, &texture);
  debug_acc_glDeleteBuffers(1, &buffer);
  debug_acc_glDeleteProgram(program);
}

}  // namespace
