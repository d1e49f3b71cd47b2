// desktop/render/effects/post_processing.h - PostProcessing, a 3D view's off-screen stage: draw the scene into a target, then onto the screen through an effect.
//
// Effects: another resolution (scale), depth of field, a separable blur,
// alpha from colour, a barrel or pincushion distortion on a grid mesh and a
// colour tint. The view calls begin before its scene and end after it. While
// redirected the current render pass has the target's size; apply restores
// the saved surface before drawing the result in the pass's viewport. The
// targets keep their GL objects between frames and are re-made only when a
// size or a format decision changes. GL thread of the owning view; the
// mutex serialises target preparation and apply.
#pragma once

#include "desktop/base/matrix4.h"
#include "desktop/render/effects/blur_shader.h"
#include "desktop/render/gl/render_surface.h"
#include <GL/glew.h>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class RenderTex;

// The distortion grid as one triangle strip. 32-bit indices: large
// viewports have more than 65536 vertices.
struct DistortionMesh {
  struct Vertex {
    float x, y, u, v;
  };
  GLenum mode = GL_TRIANGLE_STRIP;
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
};

class PostProcessing {
 public:
  static constexpr int TARGET_COUNT = 6;
  static constexpr float FIRST_BLUR_OFFSET = 1.6f, SECOND_BLUR_OFFSET = 4.8f;
  static constexpr float MESH_CELL_PIXELS = 10;

  PostProcessing();
  ~PostProcessing();
  PostProcessing(const PostProcessing&) = delete;
  PostProcessing& operator=(const PostProcessing&) = delete;

  // Redirects drawing into target index (-1: prepares targetCount targets and
  // draws into the first) when any effect asks for it.
  void begin(int index);
  // Finishes the redirect and, unless manualApply, applies it.
  void end();
  // Draws target index onto the restored surface through the effects.
  void apply(int index);
  void saveSurface();

  // The target being drawn by apply (the depth-of-field program reads its depth), or null.
  const RenderTex* drawnTarget() const;
  const RenderTex* target(int index) const;
  // Columns and rows of the grid for a W × H rectangle: a cell per 10 pixels, even counts.
  static void meshGrid(float W, float H, int& columns, int& rows);
  // Rebuilds the mesh for (0, 0, W, H); false (mesh emptied) when the grid has no cell.
  bool buildMesh(float W, float H);
  const DistortionMesh* distortionMesh() const { return mesh.get(); }

  float scale = 1.0f;
  uint32_t tint = 0xFFFFFFFF;
  uint32_t clearColor = 0xFF000000;
  bool forceRedirect = false;
  bool depthOfField = false;
  bool keepAlpha = false;
  bool alphaFromColor = false;
  bool blur = false;
  bool powerOfTwo = false;
  bool manualApply = false;
  int32_t targetCount = 1;
  bool distortion = false;
  float distortionK1 = 0, distortionK2 = 0;
  float distortionScale = 1.0f;
  bool distortionAdditive = false;
  bool meshDirty = true;
  Matrix4 distortionMatrix;
  bool distortionChanged = false;
  float dofNear = 0, dofFar = 0, dofCenter = 0, dofPower = 0;
  bool active = false;
  int32_t activeIndex = 0;
  int32_t drawnIndex = 0;
  std::unique_ptr<DistortionMesh> mesh;
  float meshSize[2] = {0, 0};
  BlurShaderPair blurPrograms;
  RenderSurface savedSurface;
  std::unique_ptr<RenderTex> targets[TARGET_COUNT];
  std::unique_ptr<RenderTex> blurTemporary;
  std::mutex mutex;

 private:
  bool redirects() const;
  void prepareTargets(int index);
  void drawResult(float W, float H);
  void drawMesh();
};
