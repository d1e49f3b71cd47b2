// neuro/ni_vector_eye.h - NI_VectorEye, the vector eye "VEye": the perspective image of a wire shape as line segments.
//
// The eye looks from its Part (or Joint) toward the target point, where the
// polygons of "ts" are placed, and sees nothing else. Each step rebuilds the
// visible segments in image coordinates (+x right, +y down; about -2..2):
// segment k goes to channels 4k..4k+3 as x1, y1, x2, y2 (for k < "o"), and
// getVisualOutput quantises them into the 0..65535 image space.
//
// Shape text: polygons separated by "/", each a list of x;y;z numbers
// relative to the target; vertices closer than 0.001 are shared.
#pragma once

#include "foundation/math/pt3d.h"
#include "foundation/text/sstring.h"
#include "neuro/neuro_impl.h"
#include <cstdint>
#include <vector>

class NI_VectorEye : public NeuroImpl {
 public:
  struct Properties {
    double tx, ty, tz;  // "tx" "ty" "tz": target point, world coordinates
    SString ts;         // "ts": target shape
    double p;           // "p": depth offset of every projected point
    double s;           // "s": image scale
    int32_t h;          // "h": 1 draws every polygon, 0 only those facing the eye
    int32_t o;          // "o": segments put on the output channels
    int32_t d;          // "d": 1 prints diagnostics every step
  };
  struct Segment {
    double x1, y1, x2, y2;
  };

  NI_VectorEye();
  NeuroImpl* makeNew() override { return new NI_VectorEye; }
  // Reads the shape; warns when attached to nothing. Always true.
  bool lateinit() override;
  void go() override;
  int hasVisualOutput() override { return 1; }
  // Per visible segment: colour 0, x1, y1, x2, y2, -9999; then -9999.
  void getVisualOutput(std::vector<int>& out) override;

  const std::vector<Segment>& getSegments() const { return segments; }
  const std::vector<Pt3D>& getVertices() const { return vertices; }
  const std::vector<std::vector<int>>& getPolygons() const { return polygons; }

 private:
  void parseShape(const char* text);
  int findOrAddVertex(const Pt3D& v);
  bool facesEye(const std::vector<int>& polygon) const;
  bool project(const Pt3D& p, double& x, double& y) const;
  void addEdge(int a, int b);
  void printPicture() const;

  Properties props;
  std::vector<Pt3D> vertices;
  std::vector<std::vector<int>> polygons;
  std::vector<Segment> segments;
  Pt3D forward, side, up;
  Pt3D eye;  // during go: the eye relative to the target
  double dist = 0;
  double angle = 0, angleSin = 0, angleCos = 1;
};
