// viewer/style/ssg_tex_cube.cpp - SSGTexCube, the textured cube around the world.
#include "viewer/style/ssg_tex_cube.h"

#include <vector>

namespace {

constexpr float HALF_SIDE = 20.0f;

// ORDER FACES: each face's corners in drawing order; corner k has x = +20
// when bit 2 is set, y = +20 for bit 1, z = +20 for bit 0 (else -20).
constexpr int FACE_CORNERS[SSGTexCube::FACES][4] = {
    {1, 3, 7, 5},  // z = +20
    {3, 2, 6, 7},  // y = +20
    {7, 6, 4, 5},  // x = +20
    {5, 4, 0, 1},  // y = -20
    {1, 0, 2, 3},  // x = -20
    {2, 0, 4, 6},  // z = -20
};

float cornerCoordinate(int corner, int bit) {
  return (corner & bit) ? HALF_SIDE : -HALF_SIDE;
}

// name with its first "_" replaced by digit.
SString withDigit(const SString& name, char digit) {
  int underscore = name.indexOf('_');
  if (underscore < 0) return name;
  SString out = name.substr(0, underscore);
  out += digit;
  out += name.substr(underscore + 1);
  return out;
}

}  // namespace

void SSGTexCube::faceTextureNames(const SString& names, SString out[FACES]) {
  for (int k = 0; k < FACES; k++) out[k] = "";
  if (names.indexOf('/') < 0) {
    for (int k = 0; k < FACES; k++) out[k] = withDigit(names, static_cast<char>('1' + k));
    return;
  }
  int pos = 0, k = 0;
  SString part;
  while (k < FACES && names.getNextToken(pos, part, '/')) {
    if (part.len() == 0) continue;
    out[k] = k == 0 ? withDigit(part, '1') : part;
    k++;
  }
}

float SSGTexCube::texelInset(ssgTexture* texture) {
  if (!texture || texture->getHandle() == 0) return 0.0f;
  GLint previous = 0, width = 0;
  // The library tracks the bound texture itself, so the binding is put back.
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  glBindTexture(GL_TEXTURE_2D, texture->getHandle());
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
  return width >= 1 ? 0.5f / static_cast<float>(width) : 0.0f;
}

SSGTexCube::SSGTexCube(const SString& names) {
  SString faceNames[FACES];
  faceTextureNames(names, faceNames);
  ssgTexture* textures[FACES] = {};
  ssgLoaderOptions* options = ssgGetCurrentOptions();
  for (int k = 0; k < FACES; k++) {
    if (faceNames[k].len() == 0) continue;
    // createTexture takes a writable name.
    std::vector<char> name(faceNames[k].c_str(), faceNames[k].c_str() + faceNames[k].len() + 1);
    textures[k] = options->createTexture(name.data(), true, true, true);
  }
  buildFaces(textures);
}

void SSGTexCube::buildFaces(ssgTexture* const textures[FACES]) {
  for (int f = 0; f < FACES; f++) {
    if (!textures[f]) continue;
    ssgSimpleState* state = new ssgSimpleState;
    state->setTexture(textures[f]);
    state->enable(GL_TEXTURE_2D);
    state->disable(GL_LIGHTING);
    state->disable(GL_COLOR_MATERIAL);
    float a = texelInset(textures[f]);
    const float uv[4][2] = {{a, a}, {a, 1 - a}, {1 - a, 1 - a}, {1 - a, a}};
    ssgVertexArray* vertices = new ssgVertexArray(4);
    ssgTexCoordArray* texCoords = new ssgTexCoordArray(4);
    for (int c = 0; c < 4; c++) {
      int corner = FACE_CORNERS[f][c];
      sgVec3 v = {cornerCoordinate(corner, 4), cornerCoordinate(corner, 2), cornerCoordinate(corner, 1)};
      vertices->add(v);
      sgVec2 t = {uv[c][0], uv[c][1]};
      texCoords->add(t);
    }
    ssgVtxTable* quad = new ssgVtxTable(GL_QUADS, vertices, new ssgNormalArray, texCoords, nullptr);
    quad->setState(state);
    addKid(quad);
  }
}
