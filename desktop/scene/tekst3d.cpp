// desktop/scene/tekst3d.cpp - Tekst3D: splitting into display characters, the glyph quads and their alignment.
#include "desktop/scene/tekst3d.h"

#include "desktop/render/font/sg_font.h"
#include "desktop/render/font/utf8_text.h"
#include "desktop/render/texture/c_texture.h"
#include "desktop/scene/c_material.h"
#include "foundation/log/log.h"
#include <algorithm>
#include <cstring>

Tekst3D::Tekst3D(SGFont* f, const char* source, int length, const Matrix4& placement, bool normals, float h,
                 float v)
    : text(source ? std::string(source, length < 0 ? std::strlen(source) : size_t(length)) : std::string()),
      glyphGeneration(f ? f->layoutVersion - 1 : 0),
      font(f),
      hAlign(h),
      vAlign(v),
      transform(placement),
      withNormals(normals) {
  const char* start = text.c_str();
  const char* cursor = start;
  char sequence[CLUSTER_BUFFER];
  for (;;) {
    const char* before = cursor;
    if (nextCluster(cursor, sequence) == 0) break;
    if (characters.size() == MAX_CHARACTERS) {
      logPrintf("Tekst3D", "Tekst3D", LOG_WARN, "text has more than %d characters; only the first %d are shown", MAX_CHARACTERS,
                 MAX_CHARACTERS);
      break;
    }
    characters.push_back({size_t(before - start), size_t(cursor - before)});
  }
}

bool Tekst3D::prepare() {
  if (!font) return true;
  if (font->layoutVersion != glyphGeneration) {
    rebuild();
  } else {
    // Only makes missing glyphs; one that changes the layout brings a rebuild later.
    for (const Character& c : characters) {
      const char* cursor = text.c_str() + c.offset;
      font->processChar(cursor, cursor + c.length, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
  }
  // New glyphs reach the texture only when the atlas is drawn again.
  font->ensureAtlas();
  return true;
}

void Tekst3D::rebuild() {
  glyphGeneration = font->layoutVersion;
  if (CMaterial* material = getMaterial(); material && material->textures[0]) {
    font->ensureAtlas();
    auto* atlas = new CTexture(font->atlasTexture, false);
    atlas->hasAlpha = material->textures[0]->hasAlpha;
    material->setTextureObject(0, atlas);
    atlas->decref();
  }

  CMesh* mesh = getMesh();
  if (mesh->getRefCount() > 1) {
    // A clone shares the mesh and keeps the geometry it was made with.
    mesh = mesh->clone();
    setMesh(mesh);
    mesh->decref();
  }
  mesh->indices.clear();
  mesh->positions.clear();
  mesh->texCoords.clear();
  mesh->normals.clear();
  mesh->primitive = GL_TRIANGLES;
  int penX = 0;
  for (const Character& c : characters) {
    const char* cursor = text.c_str() + c.offset;
    float quad[8] = {}, coords[8] = {};
    const int advance = font->processChar(cursor, cursor + c.length, nullptr, quad, coords, nullptr, nullptr);
    const auto first = static_cast<uint16_t>(mesh->positions.size());
    for (int k = 0; k < 4; k++) {
      mesh->positions.push_back({float(penX) + quad[2 * k], quad[2 * k + 1], 0});
      mesh->texCoords.push_back(coords[2 * k]);
      mesh->texCoords.push_back(coords[2 * k + 1]);
      if (withNormals) mesh->normals.push_back({0, 0, 1});
    }
    const uint16_t order[6] = {0, 1, 2, 2, 1, 3};
    for (uint16_t o : order) mesh->indices.push_back(static_cast<uint16_t>(first + o));
    penX += advance;
  }
  if (penX > 0) {
    // A broken font of size 0 must not divide by zero.
    const float s = float(std::max(font->pixelSize, 1));
    const float width = float(penX);
    Matrix4 m = transform;
    m.scale({1 / s, -1 / s, 1 / s});
    m.translate({(hAlign * 0.5f - 0.5f) * width, (vAlign * 0.5f - 0.5f) * s, 0});
    mesh->transform(m);
    // The scaling shortened them; lighting wants unit normals.
    mesh->normalizeNormals();
  }
  mesh->dirty = true;
  invalidateBounds();
}
