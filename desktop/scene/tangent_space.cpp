// desktop/scene/tangent_space.cpp - the tangent-space generator: weld, drop degenerate triangles, group corners by connectivity, average per group.
#include "desktop/scene/tangent_space.h"

#include "desktop/base/float_vectors.h"
#include <algorithm>
#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Flags of a triangle.
constexpr int kDegenerate = 1;          // two corners share a position
constexpr int kQuadWithOneDegenerate = 2;  // its quad's other triangle is degenerate
constexpr int kGroupWithAny = 4;        // no usable texture mapping: joins any group
constexpr int kOrientPreserving = 8;

// The reference's seed; the sort order, and so the neighbour pairing, follows from it.
constexpr uint32_t kSortSeed = 39871946u;

// A corner is addressed as face · 4 + corner.
int cornerIndex(int face, int corner) { return (face << 2) | (corner & 3); }

bool notZero(float x) { return std::fabs(x) > FLT_MIN; }
bool notZero(const Vec3f& v) { return notZero(v.x) || notZero(v.y) || notZero(v.z); }
bool equal(const Vec3f& a, const Vec3f& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
float length(const Vec3f& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// A vector whose square underflows keeps its value instead of dividing by zero.
Vec3f normalize(const Vec3f& v) {
  const float l = length(v);
  return l > 0 ? v * (1 / l) : v;
}

Vec3f normalizeNonZero(const Vec3f& v) { return notZero(v) ? normalize(v) : v; }

// v without its component along the unit normal n, normalised when not zero.
Vec3f projectOnto(const Vec3f& v, const Vec3f& n) { return normalizeNonZero(v - n * n.dot(v)); }

uint32_t rotateLeft(uint32_t x, uint32_t by) { return by == 0 ? x : (x << by) | (x >> (32 - by)); }

struct TriangleInfo {
  int neighbours[3];  // across edge i (corners i, i + 1); -1: none
  int group[3];       // per corner; -1: none yet
  Vec3f os, ot;       // texture-space derivatives, normalised, signed by orientation
  float magS, magT;
  int originalFace;
  int flags;
  int spacesOffset;          // first corner of its face in the output
  unsigned char cornerOf[3];  // the face corner of each triangle corner
};

struct Group {
  int faceCount;
  int firstFace;  // into the group buffer
  int vertexRepresentative;
  bool orientPreserving;
};

struct Space {
  Vec3f os{1, 0, 0};
  float magS = 1;
  Vec3f ot{0, 1, 0};
  float magT = 1;
  int counter = 0;
  bool orient = false;
};

struct Edge {
  int channel[3];  // lower corner, higher corner, triangle
};

// Randomised quicksort of one channel; short ranges by adjacent swaps.
void sortEdges(std::vector<Edge>& edges, int left, int right, int channel, uint32_t seed) {
  const int count = right - left + 1;
  if (count < 2) return;
  if (count == 2) {
    if (edges[size_t(left)].channel[channel] > edges[size_t(right)].channel[channel])
      std::swap(edges[size_t(left)], edges[size_t(right)]);
    return;
  }
  if (count < 16) {
    for (int i = 0; i < count - 1; i++)
      for (int j = 0; j < count - i - 1; j++) {
        Edge& a = edges[size_t(left + j)];
        Edge& b = edges[size_t(left + j + 1)];
        if (a.channel[channel] > b.channel[channel]) std::swap(a, b);
      }
    return;
  }
  seed = seed + rotateLeft(seed, seed & 31) + 3;
  const int mid = edges[size_t(left) + size_t(seed % uint32_t(count))].channel[channel];
  int l = left, r = right;
  do {
    while (edges[size_t(l)].channel[channel] < mid) ++l;
    while (edges[size_t(r)].channel[channel] > mid) --r;
    if (l <= r) {
      std::swap(edges[size_t(l)], edges[size_t(r)]);
      ++l;
      --r;
    }
  } while (l <= r);
  if (left < r) sortEdges(edges, left, r, channel, seed);
  if (l < right) sortEdges(edges, l, right, channel, seed);
}

// The edge of triangle corners that joins a and b: its number and its two corners in the triangle's order.
void findEdge(int& first, int& second, int& edge, const int* corners, int a, int b) {
  if (corners[0] == a || corners[0] == b) {
    if (corners[1] == a || corners[1] == b) {
      edge = 0;
      first = corners[0];
      second = corners[1];
    } else {
      edge = 2;
      first = corners[2];
      second = corners[0];
    }
  } else {
    edge = 1;
    first = corners[1];
    second = corners[2];
  }
}

uint32_t hashOf(uint32_t a, uint32_t b, uint32_t c) { return (a * 73856093u) ^ (b * 19349663u) ^ (c * 83492791u); }

uint32_t bitsOf(float x) {
  // 0 and -0 compare equal, so they must hash alike.
  if (x == 0) x = 0;
  uint32_t bits;
  std::memcpy(&bits, &x, 4);
  return bits;
}

uint32_t hashOf(const Vec3f& v) { return hashOf(bitsOf(v.x), bitsOf(v.y), bitsOf(v.z)); }

class Generator {
 public:
  Generator(const TangentSpaceContext& c, float angularThreshold)
      : context(c), fn(*c.interface), thresholdCos(float(std::cos(double(angularThreshold * 3.1415927f / 180.0f)))) {}

  bool run();

 private:
  Vec3f fetch(void (*get)(const TangentSpaceContext*, float*, int, int), int index) const {
    float v[3] = {0, 0, 0};
    get(&context, v, index >> 2, index & 3);
    return {v[0], v[1], v[2]};
  }
  Vec3f position(int index) const { return fetch(fn.position, index); }
  Vec3f normal(int index) const { return fetch(fn.normal, index); }
  Vec3f texCoord(int index) const {
    float t[2] = {0, 0};
    fn.texCoord(&context, t, index >> 2, index & 3);
    return {t[0], t[1], 1.0f};
  }
  float texArea(const int* corners) const;

  int buildCornerList();
  void weld();
  void markDegenerate();
  void moveDegenerateLast();
  // visit(first, second, index of first) for the two triangles of each quad among the first count.
  template <class Visit>
  void forEachQuad(int count, Visit visit) {
    for (int t = 0; t < count - 1;) {
      if (triangles[size_t(t)].originalFace != triangles[size_t(t + 1)].originalFace) {
        t++;
        continue;
      }
      visit(triangles[size_t(t)], triangles[size_t(t + 1)], t);
      t += 2;
    }
  }
  void initTriangleInfo();
  void buildNeighbours();
  void buildGroups();
  void assignToGroup(int first, int group);
  void generateSpaces();
  Space evaluateSpace(const int* faces, int count, int vertexRepresentative) const;
  void copyToDegenerate();
  void report() const;

  const TangentSpaceContext& context;
  const TangentSpaceInterface& fn;
  const float thresholdCos;
  std::vector<int> faceCorners;    // per face, read once
  std::vector<int> cornerList;     // three corner indices per triangle
  std::vector<TriangleInfo> triangles;
  std::vector<Group> groups;
  std::vector<int> groupFaces;
  std::vector<int> pending;  // triangles still to try for the group being built
  std::vector<Space> spaces;  // one per face corner
  int totalTriangles = 0;
  int goodTriangles = 0;
};

bool Generator::run() {
  const int faces = fn.faceCount(&context);
  if (faces <= 0 || faces > INT_MAX / 8) return false;
  faceCorners.resize(size_t(faces));
  int64_t count = 0;
  for (int f = 0; f < faces; f++) {
    faceCorners[size_t(f)] = fn.cornerCount(&context, f);
    if (faceCorners[size_t(f)] == 3) count += 1;
    if (faceCorners[size_t(f)] == 4) count += 2;
  }
  if (count <= 0) return false;
  totalTriangles = int(count);
  cornerList.resize(size_t(3 * count));
  triangles.resize(size_t(count));
  spaces.resize(size_t(buildCornerList()));
  weld();
  markDegenerate();
  moveDegenerateLast();
  initTriangleInfo();
  buildGroups();
  generateSpaces();
  copyToDegenerate();
  report();
  return true;
}

int Generator::buildCornerList() {
  int offset = 0, t = 0;
  for (int f = 0; f < int(faceCorners.size()); f++) {
    const int corners = faceCorners[size_t(f)];
    if (corners != 3 && corners != 4) continue;
    triangles[size_t(t)].originalFace = f;
    triangles[size_t(t)].spacesOffset = offset;
    const int i0 = cornerIndex(f, 0), i1 = cornerIndex(f, 1), i2 = cornerIndex(f, 2), i3 = cornerIndex(f, 3);
    auto set = [&](int tri, std::array<unsigned char, 3> local) {
      for (int k = 0; k < 3; k++) {
        triangles[size_t(tri)].cornerOf[k] = local[size_t(k)];
        cornerList[size_t(3 * tri + k)] = cornerIndex(f, local[size_t(k)]);
      }
    };
    if (corners == 3) {
      set(t++, {0, 1, 2});
    } else {
      triangles[size_t(t + 1)].originalFace = f;
      triangles[size_t(t + 1)].spacesOffset = offset;
      // Split along the shorter diagonal so the result does not depend on the corner order.
      const Vec3f d02 = texCoord(i2) - texCoord(i0), d13 = texCoord(i3) - texCoord(i1);
      const float tex02 = d02.dot(d02), tex13 = d13.dot(d13);
      bool diagonal02;
      if (tex02 < tex13) {
        diagonal02 = true;
      } else if (tex13 < tex02) {
        diagonal02 = false;
      } else {
        const Vec3f p02 = position(i2) - position(i0), p13 = position(i3) - position(i1);
        diagonal02 = !(p13.dot(p13) < p02.dot(p02));
      }
      if (diagonal02) {
        set(t++, {0, 1, 2});
        set(t++, {0, 2, 3});
      } else {
        set(t++, {0, 1, 3});
        set(t++, {1, 2, 3});
      }
    }
    offset += corners;
  }
  for (TriangleInfo& info : triangles) info.flags = 0;
  return offset;
}

// Identical corners (position, normal and texture coordinates equal as
// floats) share the index of the first of them: hash, radix sort, then
// exact comparison within each run of equal hashes.
void Generator::weld() {
  const size_t n = cornerList.size();
  std::vector<Vec3f> p(n), nr(n), tc(n);
  std::vector<uint32_t> keys(n), sortedKeys(n);
  std::vector<int> order(n), sortedOrder(n);
  for (size_t c = 0; c < n; c++) {
    p[c] = position(cornerList[c]);
    nr[c] = normal(cornerList[c]);
    tc[c] = texCoord(cornerList[c]);
    keys[c] = hashOf(hashOf(p[c]), hashOf(nr[c]), hashOf(tc[c]));
    order[c] = int(c);
  }
  for (int shift = 0; shift < 32; shift += 8) {
    size_t start[257] = {};
    for (size_t c = 0; c < n; c++) start[((keys[c] >> shift) & 255) + 1]++;
    for (int b = 0; b < 256; b++) start[b + 1] += start[b];
    for (size_t c = 0; c < n; c++) {
      const size_t to = start[(keys[c] >> shift) & 255]++;
      sortedKeys[to] = keys[c];
      sortedOrder[to] = order[c];
    }
    keys.swap(sortedKeys);
    order.swap(sortedOrder);
  }
  std::vector<size_t> firsts;  // corners with an index of their own, in the current run
  for (size_t runStart = 0; runStart < n;) {
    size_t runEnd = runStart;
    while (runEnd < n && keys[runEnd] == keys[runStart]) runEnd++;
    firsts.clear();
    for (size_t k = runStart; k < runEnd; k++) {
      const size_t c = size_t(order[k]);
      bool found = false;
      for (size_t f : firsts)
        if (equal(p[f], p[c]) && equal(nr[f], nr[c]) && tc[f].x == tc[c].x && tc[f].y == tc[c].y) {
          cornerList[c] = cornerList[f];
          found = true;
          break;
        }
      if (!found) firsts.push_back(c);
    }
    runStart = runEnd;
  }
}

void Generator::markDegenerate() {
  int degenerate = 0;
  for (int t = 0; t < totalTriangles; t++) {
    const int* c = &cornerList[size_t(3 * t)];
    const Vec3f p0 = position(c[0]), p1 = position(c[1]), p2 = position(c[2]);
    if (equal(p0, p1) || equal(p0, p2) || equal(p1, p2)) {
      triangles[size_t(t)].flags |= kDegenerate;
      degenerate++;
    }
  }
  goodTriangles = totalTriangles - degenerate;
}

// Marks quads with one good triangle, then moves the degenerate triangles
// behind the good ones, keeping the good ones in order.
void Generator::moveDegenerateLast() {
  forEachQuad(totalTriangles, [&](TriangleInfo& a, TriangleInfo& b, int) {
    if (((a.flags & kDegenerate) != 0) != ((b.flags & kDegenerate) != 0)) {
      a.flags |= kQuadWithOneDegenerate;
      b.flags |= kQuadWithOneDegenerate;
    }
  });
  int nextGood = 1;
  for (int t = 0; t < goodTriangles; t++) {
    if ((triangles[size_t(t)].flags & kDegenerate) == 0) {
      if (nextGood < t + 2) nextGood = t + 2;
      continue;
    }
    while (nextGood < totalTriangles && (triangles[size_t(nextGood)].flags & kDegenerate) != 0) nextGood++;
    if (nextGood >= totalTriangles) break;  // cannot happen: the count says enough good ones follow
    for (int k = 0; k < 3; k++) std::swap(cornerList[size_t(3 * t + k)], cornerList[size_t(3 * nextGood + k)]);
    std::swap(triangles[size_t(t)], triangles[size_t(nextGood)]);
    nextGood++;
  }
}

float Generator::texArea(const int* corners) const {
  const Vec3f t1 = texCoord(corners[0]), t2 = texCoord(corners[1]), t3 = texCoord(corners[2]);
  const float area = (t2.x - t1.x) * (t3.y - t1.y) - (t2.y - t1.y) * (t3.x - t1.x);
  return area < 0 ? -area : area;
}

void Generator::initTriangleInfo() {
  for (int f = 0; f < goodTriangles; f++) {
    TriangleInfo& info = triangles[size_t(f)];
    for (int i = 0; i < 3; i++) {
      info.neighbours[i] = -1;
      info.group[i] = -1;
    }
    info.os = info.ot = Vec3f{};
    info.magS = info.magT = 0;
    info.flags |= kGroupWithAny;  // until its mapping proves usable
  }
  for (int f = 0; f < goodTriangles; f++) {
    TriangleInfo& info = triangles[size_t(f)];
    const int* c = &cornerList[size_t(3 * f)];
    const Vec3f v1 = position(c[0]), v2 = position(c[1]), v3 = position(c[2]);
    const Vec3f t1 = texCoord(c[0]), t2 = texCoord(c[1]), t3 = texCoord(c[2]);
    const float t21x = t2.x - t1.x, t21y = t2.y - t1.y, t31x = t3.x - t1.x, t31y = t3.y - t1.y;
    const Vec3f d1 = v2 - v1, d2 = v3 - v1;
    const float signedArea = t21x * t31y - t21y * t31x;
    const Vec3f os = d1 * t31y - d2 * t21y;
    const Vec3f ot = d1 * -t31x + d2 * t21x;
    if (signedArea > 0) info.flags |= kOrientPreserving;
    if (!notZero(signedArea)) continue;
    const float absArea = std::fabs(signedArea);
    const float lenOs = length(os), lenOt = length(ot);
    const float sign = (info.flags & kOrientPreserving) == 0 ? -1.0f : 1.0f;
    if (notZero(lenOs)) info.os = os * (sign / lenOs);
    if (notZero(lenOt)) info.ot = ot * (sign / lenOt);
    info.magS = lenOs / absArea;
    info.magT = lenOt / absArea;
    if (notZero(info.magS) && notZero(info.magT)) info.flags &= ~kGroupWithAny;
  }
  // Both triangles of a sound quad take one orientation.
  forEachQuad(goodTriangles, [&](TriangleInfo& a, TriangleInfo& b, int t) {
    const bool degenerate = ((a.flags | b.flags) & kDegenerate) != 0;
    if (!degenerate && ((a.flags & kOrientPreserving) != 0) != ((b.flags & kOrientPreserving) != 0)) {
      const bool chooseFirst = (b.flags & kGroupWithAny) != 0 ||
                               texArea(&cornerList[size_t(3 * t)]) >= texArea(&cornerList[size_t(3 * (t + 1))]);
      const TriangleInfo& from = chooseFirst ? a : b;
      TriangleInfo& to = chooseFirst ? b : a;
      to.flags = (to.flags & ~kOrientPreserving) | (from.flags & kOrientPreserving);
    }
  });
  buildNeighbours();
}

// Pairs triangles across shared edges through edges sorted by lower corner,
// then higher corner, then triangle.
void Generator::buildNeighbours() {
  const int n = 3 * goodTriangles;
  if (n == 0) return;
  std::vector<Edge> edges(static_cast<size_t>(n));
  for (int f = 0; f < goodTriangles; f++)
    for (int i = 0; i < 3; i++) {
      const int a = cornerList[size_t(3 * f + i)], b = cornerList[size_t(3 * f + (i < 2 ? i + 1 : 0))];
      edges[size_t(3 * f + i)] = Edge{{a < b ? a : b, a < b ? b : a, f}};
    }
  sortEdges(edges, 0, n - 1, 0, kSortSeed);
  // The reference leaves the last run of each sub-sort unsorted; the pairing follows it.
  for (int channel = 1; channel < 3; channel++) {
    int start = 0;
    for (int i = 1; i < n; i++) {
      const bool sameRun = edges[size_t(start)].channel[0] == edges[size_t(i)].channel[0] &&
                           (channel == 1 || edges[size_t(start)].channel[1] == edges[size_t(i)].channel[1]);
      if (!sameRun) {
        sortEdges(edges, start, i - 1, channel, kSortSeed);
        start = i;
      }
    }
  }
  for (int i = 0; i < n; i++) {
    const int a = edges[size_t(i)].channel[0], b = edges[size_t(i)].channel[1], f = edges[size_t(i)].channel[2];
    int firstA, secondA, edgeA;
    findEdge(firstA, secondA, edgeA, &cornerList[size_t(3 * f)], a, b);
    if (triangles[size_t(f)].neighbours[edgeA] != -1) continue;
    for (int j = i + 1; j < n && edges[size_t(j)].channel[0] == a && edges[size_t(j)].channel[1] == b; j++) {
      const int t = edges[size_t(j)].channel[2];
      int firstB, secondB, edgeB;
      // A neighbour runs the edge the other way round.
      findEdge(secondB, firstB, edgeB, &cornerList[size_t(3 * t)], a, b);
      if (firstA == firstB && secondA == secondB && triangles[size_t(t)].neighbours[edgeB] == -1) {
        triangles[size_t(f)].neighbours[edgeA] = t;
        triangles[size_t(t)].neighbours[edgeB] = f;
        break;
      }
    }
  }
}

// Every corner of a usable triangle starts a group, unless one reached it
// already; a group spreads over the triangles around its vertex that share
// its orientation.
void Generator::buildGroups() {
  groups.reserve(size_t(3 * goodTriangles));
  groupFaces.resize(size_t(3 * goodTriangles));
  int offset = 0;
  for (int f = 0; f < goodTriangles; f++)
    for (int i = 0; i < 3; i++) {
      TriangleInfo& info = triangles[size_t(f)];
      if ((info.flags & kGroupWithAny) != 0 || info.group[i] != -1) continue;
      const int g = int(groups.size());
      groups.push_back(Group{0, offset, cornerList[size_t(3 * f + i)], (info.flags & kOrientPreserving) != 0});
      info.group[i] = g;
      groupFaces[size_t(offset + groups[size_t(g)].faceCount++)] = f;
      const int left = info.neighbours[i], right = info.neighbours[i > 0 ? i - 1 : 2];
      if (left >= 0) assignToGroup(left, g);
      if (right >= 0) assignToGroup(right, g);
      offset += groups[size_t(g)].faceCount;
    }
}

// Depth first, left neighbour before right as the reference recurses, with
// an explicit stack so that a large fan cannot exhaust the call stack.
void Generator::assignToGroup(int first, int g) {
  pending.assign(1, first);
  while (!pending.empty()) {
    const int t = pending.back();
    pending.pop_back();
    Group& group = groups[size_t(g)];
    TriangleInfo& info = triangles[size_t(t)];
    const int* c = &cornerList[size_t(3 * t)];
    const int i = c[0] == group.vertexRepresentative   ? 0
                  : c[1] == group.vertexRepresentative ? 1
                  : c[2] == group.vertexRepresentative ? 2
                                                       : -1;
    if (i < 0 || info.group[i] != -1) continue;
    // The first group to reach a triangle without usable mapping gives it its orientation.
    if ((info.flags & kGroupWithAny) != 0 && info.group[0] == -1 && info.group[1] == -1 && info.group[2] == -1)
      info.flags = (info.flags & ~kOrientPreserving) | (group.orientPreserving ? kOrientPreserving : 0);
    if (((info.flags & kOrientPreserving) != 0) != group.orientPreserving) continue;
    groupFaces[size_t(group.firstFace + group.faceCount++)] = t;
    info.group[i] = g;
    const int left = info.neighbours[i], right = info.neighbours[i > 0 ? i - 1 : 2];
    if (right >= 0) pending.push_back(right);
    if (left >= 0) pending.push_back(left);
  }
}

Space Generator::evaluateSpace(const int* faces, int count, int vertexRepresentative) const {
  Space result;
  result.os = result.ot = Vec3f{};
  result.magS = result.magT = 0;
  float angleSum = 0;
  for (int k = 0; k < count; k++) {
    const int f = faces[k];
    const TriangleInfo& info = triangles[size_t(f)];
    if ((info.flags & kGroupWithAny) != 0) continue;
    const int* c = &cornerList[size_t(3 * f)];
    const int i = c[0] == vertexRepresentative ? 0 : c[1] == vertexRepresentative ? 1 : 2;
    const Vec3f n = normal(c[i]);
    const Vec3f os = projectOnto(info.os, n), ot = projectOnto(info.ot, n);
    const Vec3f p0 = position(c[i > 0 ? i - 1 : 2]), p1 = position(c[i]), p2 = position(c[i < 2 ? i + 1 : 0]);
    const Vec3f v1 = projectOnto(p0 - p1, n), v2 = projectOnto(p2 - p1, n);
    // Each triangle counts by its angle at the vertex.
    float cosine = v1.dot(v2);
    cosine = cosine > 1 ? 1 : (cosine < -1 ? -1 : cosine);
    const float angle = float(std::acos(double(cosine)));
    result.os = result.os + os * angle;
    result.ot = result.ot + ot * angle;
    result.magS += angle * info.magS;
    result.magT += angle * info.magT;
    angleSum += angle;
  }
  result.os = normalizeNonZero(result.os);
  result.ot = normalizeNonZero(result.ot);
  if (angleSum > 0) {
    result.magS /= angleSum;
    result.magT /= angleSum;
  }
  return result;
}

Space average(const Space& a, const Space& b) {
  Space r;
  // Averaging equal spaces would drift by rounding and split them later.
  if (a.magS == b.magS && a.magT == b.magT && equal(a.os, b.os) && equal(a.ot, b.ot)) {
    r.magS = a.magS;
    r.magT = a.magT;
    r.os = a.os;
    r.ot = a.ot;
  } else {
    r.magS = 0.5f * (a.magS + b.magS);
    r.magT = 0.5f * (a.magT + b.magT);
    r.os = normalizeNonZero(a.os + b.os);
    r.ot = normalizeNonZero(a.ot + b.ot);
  }
  return r;
}

// Splits each group into subgroups of triangles whose projected frames lie
// within the threshold of each other, and gives every corner its subgroup's frame.
void Generator::generateSpaces() {
  int maxFaces = 0;
  for (const Group& g : groups) maxFaces = g.faceCount > maxFaces ? g.faceCount : maxFaces;
  if (maxFaces == 0) return;
  const size_t most = static_cast<size_t>(maxFaces);
  std::vector<int> members(most);
  std::vector<Vec3f> projectedOs(most), projectedOt(most);
  // Subgroups of the current group, stored one after another.
  std::vector<int> subgroupMembers, subgroupStart, subgroupCount;
  std::vector<Space> subgroupSpaces;
  for (int g = 0; g < int(groups.size()); g++) {
    const Group& group = groups[size_t(g)];
    const int* faces = &groupFaces[size_t(group.firstFace)];
    // Every member shares the welded vertex, so one normal serves them all.
    const Vec3f n = normal(group.vertexRepresentative);
    for (int k = 0; k < group.faceCount; k++) {
      const TriangleInfo& info = triangles[size_t(faces[k])];
      projectedOs[size_t(k)] = projectOnto(info.os, n);
      projectedOt[size_t(k)] = projectOnto(info.ot, n);
    }
    subgroupMembers.clear();
    subgroupStart.clear();
    subgroupCount.clear();
    subgroupSpaces.clear();
    for (int k = 0; k < group.faceCount; k++) {
      const int f = faces[k];
      const TriangleInfo& info = triangles[size_t(f)];
      const int index = info.group[0] == g ? 0 : info.group[1] == g ? 1 : 2;
      const Vec3f& os = projectedOs[size_t(k)];
      const Vec3f& ot = projectedOt[size_t(k)];
      int count = 0;
      for (int j = 0; j < group.faceCount; j++) {
        const TriangleInfo& other = triangles[size_t(faces[j])];
        const bool any = ((info.flags | other.flags) & kGroupWithAny) != 0;
        // The triangles of one quad always join.
        const bool sameFace = info.originalFace == other.originalFace;
        if (any || sameFace ||
            (os.dot(projectedOs[size_t(j)]) > thresholdCos && ot.dot(projectedOt[size_t(j)]) > thresholdCos))
          members[size_t(count++)] = faces[j];
      }
      std::sort(members.begin(), members.begin() + count);
      size_t l = 0;
      while (l < subgroupCount.size() &&
             !(subgroupCount[l] == count && std::equal(members.begin(), members.begin() + count,
                                                       subgroupMembers.begin() + subgroupStart[l])))
        l++;
      if (l == subgroupCount.size()) {
        subgroupStart.push_back(int(subgroupMembers.size()));
        subgroupCount.push_back(count);
        subgroupMembers.insert(subgroupMembers.end(), members.begin(), members.begin() + count);
        subgroupSpaces.push_back(evaluateSpace(members.data(), count, group.vertexRepresentative));
      }
      // The two triangles of a quad may share a face corner: it gets their average.
      Space& out = spaces[size_t(info.spacesOffset + info.cornerOf[index])];
      const bool second = out.counter == 1;
      out = second ? average(out, subgroupSpaces[l]) : subgroupSpaces[l];
      out.counter = second ? 2 : 1;
      out.orient = group.orientPreserving;
    }
  }
}

// A degenerate triangle takes the space of a good corner with its welded
// index; the degenerate corner of a quad with one good triangle takes that
// of a good corner at its position.
void Generator::copyToDegenerate() {
  std::vector<int> firstUse(faceCorners.size() * 4, -1);
  for (int j = 3 * goodTriangles - 1; j >= 0; j--) firstUse[size_t(cornerList[size_t(j)])] = j;
  for (int t = goodTriangles; t < totalTriangles; t++) {
    const TriangleInfo& info = triangles[size_t(t)];
    if ((info.flags & kQuadWithOneDegenerate) != 0) continue;
    for (int i = 0; i < 3; i++) {
      const int j = firstUse[size_t(cornerList[size_t(3 * t + i)])];
      if (j < 0) continue;
      const TriangleInfo& source = triangles[size_t(j / 3)];
      spaces[size_t(info.spacesOffset + info.cornerOf[i])] =
          spaces[size_t(source.spacesOffset + source.cornerOf[j % 3])];
    }
  }
  for (int t = 0; t < goodTriangles; t++) {
    const TriangleInfo& info = triangles[size_t(t)];
    if ((info.flags & kQuadWithOneDegenerate) == 0) continue;
    const int used = (1 << info.cornerOf[0]) | (1 << info.cornerOf[1]) | (1 << info.cornerOf[2]);
    const int missing = (used & 2) == 0 ? 1 : (used & 4) == 0 ? 2 : (used & 8) == 0 ? 3 : 0;
    const Vec3f at = position(cornerIndex(info.originalFace, missing));
    for (int i = 0; i < 3; i++)
      if (equal(position(cornerIndex(info.originalFace, info.cornerOf[i])), at)) {
        spaces[size_t(info.spacesOffset + missing)] = spaces[size_t(info.spacesOffset + info.cornerOf[i])];
        break;
      }
  }
}

void Generator::report() const {
  int index = 0;
  for (int f = 0; f < int(faceCorners.size()); f++) {
    const int corners = faceCorners[size_t(f)];
    if (corners != 3 && corners != 4) continue;
    for (int i = 0; i < corners; i++, index++) {
      const Space& s = spaces[size_t(index)];
      const float tangent[3] = {s.os.x, s.os.y, s.os.z};
      const float bitangent[3] = {s.ot.x, s.ot.y, s.ot.z};
      if (fn.storeFrame) fn.storeFrame(&context, tangent, bitangent, s.magS, s.magT, s.orient, f, i);
      if (fn.storeTangent) fn.storeTangent(&context, tangent, s.orient ? 1.0f : -1.0f, f, i);
    }
  }
}

}  // namespace

bool TangentSpace::generate(const TangentSpaceContext& context) { return generateWithThreshold(context, 180.0f); }

bool TangentSpace::generateWithThreshold(const TangentSpaceContext& context, float angularThreshold) {
  const TangentSpaceInterface* fn = context.interface;
  if (!fn || !fn->faceCount || !fn->cornerCount || !fn->position || !fn->normal || !fn->texCoord) return false;
  return Generator(context, angularThreshold).run();
}
