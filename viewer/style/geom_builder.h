// viewer/style/geom_builder.h - GeomBuilder, the style scripts' node-building matrix and scene-graph node operations.
//
// Style functions build a creature's geometry by moving a 4x4 matrix around
// and hanging new nodes under the current node. Node references are SSGNode
// values, each holding a scene-graph reference, so a node a script names is
// never freed under it.
#pragma once

#include "foundation/param/param.h"
#include "foundation/text/sstring.h"
#include "foundation/value/ext_value.h"
#include "viewer/style/style_element.h"

class Orient;
class ssgEntity;

class GeomBuilder {
 public:
  GeomBuilder();
  GeomBuilder(const GeomBuilder&) = delete;
  GeomBuilder& operator=(const GeomBuilder&) = delete;

  // The script object "GeomBuilder" bound to this object.
  Param& scriptObject() { return param; }
  static const ParamEntry* getParamTable();

  // Node operations; a parent or node of the wrong kind makes them do nothing.
  void addTransform(const ExtValue& parent);
  void addBranch(const ExtValue& parent);
  void add(const ExtValue& child);
  void setMatrix(const ExtValue& node);
  // The child of branch number index: empty without a branch, a null object out of range.
  static ExtValue getBranch(const ExtValue& branch, int index);
  static void dump(const ExtValue& node, int level);

  // Matrix operations; row 3 holds the translation.
  void matrixReset();
  void matrixMove(double x, double y, double z);
  void matrixPosition(double x, double y, double z);
  void matrixScale(double x, double y, double z);
  void matrixOrient(const Orient& o);
  void matrixRotate(const Orient& o);

  ExtValue currentNode, rootNode, updatingNode;
  double shadow = 1.0;
  double matrix[16];  // row-major
  SString defaultStyle;
  // The element being built or updated; its node is updatingNode, its shadow shadow.
  StyleElement element{updatingNode, shadow};

 private:
  void attachAsCurrent(ssgEntity* node, const ExtValue& parent);

  Param param;
};
