// desktop/render/effects/post_processing.cpp - redirecting a scene into targets and drawing them back through the effects.
#include "desktop/render/effects/post_processing.h"

#include "desktop/render/effects/alpha_from_color_shading.h"
#include "desktop/render/effects/dof_shading.h"
#include "desktop/render/font/sg_font.h"
#include "desktop/render/gl/gl_colors.h"
#include "desktop/render/gl/gl_viewport.h"
#include "desktop/render/gl/glc_target.h"
#include "desktop/render/texture/render_tex.h"
#include "foundation/log/log.h"
#include <algorithm>
#include <cmath>

namespace {

constexpr double FAR_PLANE = 100000;

RenderSurface initialSurface() {
  RenderSurface s;
  s.width = s.height = 1;
  s.viewportWidth = s.viewportHeight = 1;
  s.viewportW = s.viewportH = 1;
  return s;
}

}  // namespace

PostProcessing::PostProcessing() { savedSurface.copySurface(initialSurface()); }

PostProcessing::~PostProcessing() = default;

bool PostProcessing::redirects() const {
  return scale != 1.0f || forceRedirect || depthOfField || alphaFromColor || blur || distortion;
}

const RenderTex* PostProcessing::target(int index) const {
  return index >= 0 && index < TARGET_COUNT ? targets[index].get() : nullptr;
}

const RenderTex* PostProcessing::drawnTarget() const { return target(drawnIndex); }

void PostProcessing::saveSurface() {
  if (RenderSurface* pass = RenderSurface::current()) savedSurface.copySurface(*pass);
}

void PostProcessing::begin(int index) {
  active = false;
  if (!redirects()) return;
  RenderSurface* pass = RenderSurface::current();
  if (!pass) return;
  if (index < -1 || index >= TARGET_COUNT) {
    logPrintf("PostProcessing", "begin", LOG_ERROR, "target %d is not between 0 and %d", index, TARGET_COUNT - 1);
    return;
  }
  // All targets prepared: drawing goes into the first.
  activeIndex = std::max(index, 0);
  active = true;
  savedSurface.copySurface(*pass);
  prepareTargets(index);
  targets[activeIndex]->bind(0);
  clearColorARGB(clearColor);
  setViewport(0, 0, static_cast<float>(pass->width), static_cast<float>(pass->height));
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void PostProcessing::prepareTargets(int index) {
  std::lock_guard<std::mutex> lock(mutex);
  RenderSurface* pass = RenderSurface::current();
  int w = std::max(1, static_cast<int>(static_cast<float>(savedSurface.viewportWidth) * scale));
  int h = std::max(1, static_cast<int>(static_cast<float>(savedSurface.viewportHeight) * scale));
  if (powerOfTwo) {
    w = nextPowerOfTwo(w);
    h = nextPowerOfTwo(h);
  }
  if (pass->orientation & 1) {
    pass->orientation = 0;
    pass->setSize(h, w);
  } else {
    pass->setSize(w, h);
  }
  pass->sizeChanged();
  const int first = index < 0 ? 0 : index;
  const int last = index < 0 ? std::clamp(targetCount, 1, TARGET_COUNT) - 1 : index;
  for (int i = first; i <= last; i++) {
    if (!targets[i]) targets[i] = std::make_unique<RenderTex>();
    RenderTex& t = *targets[i];
    if (keepAlpha) t.quality = RenderTex::QUALITY_ALPHA;
    t.withDepth = true;
    t.wrap = GL_CLAMP_TO_EDGE;
    t.mipmaps = depthOfField;
    t.depthAsTexture = depthOfField;
    t.resize(pass->width, pass->height);
  }
}

void PostProcessing::end() {
  if (!active) return;
  active = false;
  targets[activeIndex]->finish();
  if (!manualApply) apply(activeIndex);
}

void PostProcessing::apply(int index) {
  if (!target(index)) return;
  std::lock_guard<std::mutex> lock(mutex);
  GLCTarget& gl = GLCTarget::instance();
  RenderTex& drawn = *targets[index];
  drawnIndex = index;
  gl.disable(GL_BLEND);
  gl.disable(GL_CULL_FACE);
  gl.disable(GL_DEPTH_TEST);
  gl.disable(GL_LIGHTING);
  glDepthMask(GL_FALSE);
  gl.bindTexture(GL_TEXTURE_2D, drawn.colorTexture);
  gl.color4ub(255, 255, 255, 255);
  gl.matrixMode(GL_PROJECTION);
  gl.pushMatrix();
  gl.matrixMode(GL_MODELVIEW);
  gl.pushMatrix();
  gl.loadIdentity();

  if (blur) {
    blurPrograms.ensure();
    if (!blurTemporary) {
      blurTemporary = std::make_unique<RenderTex>();
      blurTemporary->wrap = GL_CLAMP_TO_EDGE;
      blurTemporary->withDepth = false;
    }
    blurTemporary->resize(drawn.width, drawn.height);
    gl.matrixMode(GL_PROJECTION);
    gl.loadIdentity();
    gl.ortho(0, 1, 1, 0, 0, FAR_PLANE);
    gl.matrixMode(GL_MODELVIEW);
    blurPrograms.blur(*blurTemporary, drawn, {0, 0, 1, 1}, FIRST_BLUR_OFFSET, SECOND_BLUR_OFFSET);
  }

  RenderSurface* pass = RenderSurface::current();
  if (pass) {
    pass->copySurface(savedSurface);
    reapplyViewport();
  }
  const RenderSurface& s = pass ? *pass : savedSurface;
  const bool turned = (s.orientation & 1) != 0;
  const float vw = s.viewportW, vh = s.viewportH;
  const float W = turned ? static_cast<float>(s.viewportHeight) : vw;
  const float H = turned ? static_cast<float>(s.viewportWidth) : vh;
  gl.matrixMode(GL_PROJECTION);
  gl.loadIdentity();
  switch (s.orientation) {
    case 1:
      gl.ortho(0, vh, vw, 0, 0, FAR_PLANE);
      gl.rotatef(-90, 0, 0, 1);
      gl.translatef(-vw, 0, 0);
      break;
    case 2:
      gl.ortho(0, vw, vh, 0, 0, FAR_PLANE);
      gl.rotatef(-180, 0, 0, 1);
      gl.translatef(-vw, -vh, 0);
      break;
    case 3:
      gl.ortho(0, vh, vw, 0, 0, FAR_PLANE);
      gl.rotatef(-270, 0, 0, 1);
      gl.translatef(0, -vh, 0);
      break;
    default:
      gl.ortho(0, vw, vh, 0, 0, FAR_PLANE);
      break;
  }
  gl.matrixMode(GL_MODELVIEW);
  if (alphaFromColor) gl.enable(GL_BLEND);
  if (depthOfField) {
    DOFShading* program = DOFShading::instance();
    program->stage = this;
    gl.useProgram(program);
  } else if (alphaFromColor) {
    gl.useProgram(AlphaFromColorShading::instance());
  } else {
    gl.useProgram(nullptr);
  }
  setColorARGB(tint);
  drawResult(W, H);
  if (keepAlpha || alphaFromColor) glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl.useProgram(nullptr);
  gl.enable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  gl.matrixMode(GL_PROJECTION);
  gl.popMatrix();
  gl.matrixMode(GL_MODELVIEW);
  gl.popMatrix();
}

void PostProcessing::drawResult(float W, float H) {
  if (!distortion) {
    RenderTex::drawTexturedRect({0, 0, W, H});
    return;
  }
  if (!mesh) {
    mesh = std::make_unique<DistortionMesh>();
    meshDirty = true;
  }
  const bool reuse = !meshDirty && !distortionChanged && std::fabs(meshSize[0] - W) <= 1e-20f &&
                     std::fabs(meshSize[1] - H) <= 1e-20f;
  if (!reuse) {
    buildMesh(W, H);
    meshDirty = false;
    distortionChanged = false;
    meshSize[0] = W;
    meshSize[1] = H;
  }
  // A viewport too small for one grid cell gets the plain quad.
  if (mesh->indices.empty()) {
    RenderTex::drawTexturedRect({0, 0, W, H});
    return;
  }
  drawMesh();
}

void PostProcessing::meshGrid(float W, float H, int& columns, int& rows) {
  columns = static_cast<int>(W / MESH_CELL_PIXELS) & ~1;
  rows = static_cast<int>(H / MESH_CELL_PIXELS) & ~1;
}

bool PostProcessing::buildMesh(float W, float H) {
  if (!mesh) mesh = std::make_unique<DistortionMesh>();
  DistortionMesh& m = *mesh;
  m.vertices.clear();
  m.indices.clear();
  int columns = 0, rows = 0;
  meshGrid(W, H, columns, rows);
  if (columns <= 0 || rows <= 0) return false;
  const double k1 = distortionK1, k2 = distortionK2;
  const float halfDiagonal = 0.5f * std::sqrt(W * W + H * H);
  const float cx = 0.5f * W, cy = 0.5f * H;
  const bool transformed = !distortionMatrix.identity;
  m.vertices.reserve(static_cast<size_t>(rows + 1) * static_cast<size_t>(columns + 1));
  for (int i = 0; i <= rows; i++) {
    for (int j = 0; j <= columns; j++) {
      const float u = static_cast<float>(j) / static_cast<float>(columns);
      const float v = static_cast<float>(i) / static_cast<float>(rows);
      float px = 2 * u - 1, py = 2 * v - 1;
      if (transformed) {
        const Vec4f t = distortionMatrix.transform4({px, py, 0.5f, 1});
        // A point sent to infinity keeps its place rather than dividing by zero.
        if (t.w != 0) {
          px = t.x / t.w;
          py = t.y / t.w;
        }
      }
      const float dx = px * W * 0.5f, dy = py * H * 0.5f;
      const float r = std::sqrt(dx * dx + dy * dy);
      float factor = 1;
      if (r >= 1) {
        const double q = r / halfDiagonal;
        const double q2 = q * q, q4 = std::pow(q, 4.0);
        double s = q;
        if (distortionAdditive) {
          s = q + k1 * q2 + k2 * q4;
        } else if (const double d = 1 + k1 * q2 + k2 * q4; d != 0) {
          s = q / d;
        }
        factor = static_cast<float>(s * halfDiagonal / r);
      }
      m.vertices.push_back({cx + dx * factor * distortionScale, cy - dy * factor * distortionScale, u, v});
    }
  }
  const uint32_t stride = static_cast<uint32_t>(columns + 1);
  m.indices.reserve(static_cast<size_t>(rows) * stride * 2);
  int p = 0, direction = 1;
  for (int g = 1; g <= rows; g++) {
    for (int c = 0; c <= columns; c++) {
      m.indices.push_back(static_cast<uint32_t>(g - 1) * stride + static_cast<uint32_t>(p));
      m.indices.push_back(static_cast<uint32_t>(g) * stride + static_cast<uint32_t>(p));
      if (c < columns) p += direction;
    }
    direction = -direction;
  }
  return true;
}

void PostProcessing::drawMesh() {
  GLCTarget& gl = GLCTarget::instance();
  const DistortionMesh& m = *mesh;
  gl.enable(GL_TEXTURE_2D);
  gl.disable(GL_CULL_FACE);
  gl.enableClientState(GL_VERTEX_ARRAY);
  gl.vertexPointer(2, GL_FLOAT, sizeof(DistortionMesh::Vertex), &m.vertices[0].x);
  gl.enableClientState(GL_TEXTURE_COORD_ARRAY);
  gl.texCoordPointer(2, GL_FLOAT, sizeof(DistortionMesh::Vertex), &m.vertices[0].u);
  gl.disableClientState(GL_COLOR_ARRAY);
  gl.disableClientState(GL_NORMAL_ARRAY);
  gl.drawElements(m.mode, static_cast<GLsizei>(m.indices.size()), GL_UNSIGNED_INT, m.indices.data());
}
