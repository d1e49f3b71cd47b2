// desktop/scene/tangent_space.h - TangentSpace, per-corner tangent frames for normal mapping, computed the MikkTSpace way over any mesh representation.
//
// The generator sees a mesh only through a context: seven callbacks and an
// opaque user pointer. Faces are numbered 0 .. faceCount - 1, corners 0 .. 2
// (triangles) or 0 .. 3 (quads); faces with other corner counts are skipped.
// Its output matches the published reference algorithm, so normal maps baked
// by other tools light correctly. Working arrays live on the heap for one run
// only; no state survives a run.
#pragma once

struct TangentSpaceContext;

struct TangentSpaceInterface {
  int (*faceCount)(const TangentSpaceContext* context);
  // 3 or 4; any other value skips the face.
  int (*cornerCount)(const TangentSpaceContext* context, int face);
  void (*position)(const TangentSpaceContext* context, float out[3], int face, int corner);
  // Expected to be of unit length.
  void (*normal)(const TangentSpaceContext* context, float out[3], int face, int corner);
  void (*texCoord)(const TangentSpaceContext* context, float out[2], int face, int corner);
  // May be null. sign 1 when the frame preserves orientation, else -1:
  // bitangent = sign × (normal × tangent).
  void (*storeTangent)(const TangentSpaceContext* context, const float tangent[3], float sign, int face, int corner);
  // May be null. The magnitudes are of the texture-space derivatives.
  void (*storeFrame)(const TangentSpaceContext* context, const float tangent[3], const float bitangent[3],
                     float tangentMagnitude, float bitangentMagnitude, bool orientationPreserving, int face,
                     int corner);
};

struct TangentSpaceContext {
  const TangentSpaceInterface* interface = nullptr;
  void* userData = nullptr;
};

class TangentSpace {
 public:
  // With a threshold of 180 degrees: frames are never split by angle.
  static bool generate(const TangentSpaceContext& context);
  // angularThreshold in degrees. False, with nothing stored, when a required
  // callback (the first five) is missing or there is no triangle at all.
  static bool generateWithThreshold(const TangentSpaceContext& context, float angularThreshold);
};
