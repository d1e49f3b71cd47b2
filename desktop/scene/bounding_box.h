// desktop/scene/bounding_box.h - BoundingBox, an axis-aligned box given by two opposite corners.
//
// The comparisons are strict, and along y and z they take corner 1 as the
// lower end and corner 0 as the upper one, as the world's boxes are stored.
#pragma once

struct BoundingBox {
  float x0 = 0, y0 = 0, z0 = 0;
  float x1 = 0, y1 = 0, z1 = 0;

  // This box lies strictly inside other.
  bool isInside(const BoundingBox& other) const;
  // A corner coordinate of other lies strictly between this box's ends, on every axis.
  bool overlaps(const BoundingBox& other) const;
};
