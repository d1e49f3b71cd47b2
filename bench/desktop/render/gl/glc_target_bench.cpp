// bench/desktop/render/gl/glc_target_bench.cpp - draw calls per second through the emulated target: 1000 small quads per frame, state uploaded at every draw.
#include "bench/desktop/render/gl_bench_window.h"
#include "desktop/render/gl/glc_target.h"
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int kQuads = 1000;
constexpr int kSide = 128;

struct Quad {
  GLfloat vertices[8];
};

// ALTERNATING draws even quads coloured and odd ones textured.
enum Kind { COLOURED, TEXTURED, ALTERNATING };

struct Case {
  const char* name;
  Kind kind;
};

const Case cases[] = {
    {"GLCDrawArrays/Coloured", COLOURED},
    {"GLCDrawArrays/Textured", TEXTURED},
    {"GLCDrawArrays/SwitchingVariants", ALTERNATING},
};

void draws(benchmark::State& state, const Case& c) {
  ensureBenchWindow();
  // A target of its own rather than the shared instance, so its matrices and client state carry
  // nothing over from other benchmarks.
  GLCTarget target;
  target.matrixMode(GL_PROJECTION);
  target.ortho(0, kSide, 0, kSide, -1, 1);
  target.matrixMode(GL_MODELVIEW);

  std::vector<Quad> quads(kQuads);
  for (int i = 0; i < kQuads; i++) {
    // Places 32 quads in a row, 4 units apart and 3 wide, so they never overlap. Quad 33 starts at
    // (4, 4), and the last, 999, at (28, 124), still inside the 128 units.
    float x = float(i % 32) * 4, y = float(i / 32) * 4;
    // The corners are in strip order: the first three make one triangle, the last three the other.
    quads[size_t(i)] = {{x, y, x + 3, y, x, y + 3, x + 3, y + 3}};
  }
  const GLubyte colours[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  const GLfloat texCoords[8] = {0, 0, 1, 0, 0, 1, 1, 1};
  const GLubyte texel[4] = {200, 100, 50, 255};
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Only level 0 is uploaded. The default minifying filter expects mipmaps, and without them the
  // texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
  target.bindTexture(GL_TEXTURE_2D, texture);
  // One colour per corner, shared by all quads. The pointers are set once, so these arrays must
  // outlive the loop.
  target.colorPointer(4, GL_UNSIGNED_BYTE, 0, colours);
  target.texCoordPointer(2, GL_FLOAT, 0, texCoords);
  target.enableClientState(GL_VERTEX_ARRAY);

  for (auto _ : state) {
    for (int i = 0; i < kQuads; i++) {
      // When alternating, quad 999 is textured and quad 0 coloured, so the state changes at every
      // draw, also from one frame to the next.
      bool textured = c.kind == TEXTURED || (c.kind == ALTERNATING && (i & 1));
      if (textured) {
        target.disableClientState(GL_COLOR_ARRAY);
        target.enableClientState(GL_TEXTURE_COORD_ARRAY);
        target.enable(GL_TEXTURE_2D);
      } else {
        target.enableClientState(GL_COLOR_ARRAY);
        target.disableClientState(GL_TEXTURE_COORD_ARRAY);
        target.disable(GL_TEXTURE_2D);
      }
      target.vertexPointer(2, GL_FLOAT, 0, quads[size_t(i)].vertices);
      target.drawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    glFinish();
  }
  state.SetItemsProcessed(state.iterations() * kQuads);
  // The program is deselected before the target's programs are released, and the texture unbound
  // before it is deleted.
  target.useProgram(nullptr);
  target.releaseFixedPrograms();
  glBindTexture(GL_TEXTURE_2D, 0);
  glDeleteTextures(1, &texture);
}

[[maybe_unused]] const bool registered = [] {
  // Each row of the table becomes a benchmark, so a new case needs only a row there.
  for (const Case& c : cases) benchmark::RegisterBenchmark(c.name, draws, c)->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
