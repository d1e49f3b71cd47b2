// viewer/style/vertex_builder.h - VertexBuilder, the script class that builds one scene-graph vertex table from a style script.
//
// new (or a newXXX) starts collecting: four empty arrays (vertices, normals,
// colours, texture coordinates) of the chosen GL primitive type. Values are
// appended until `node` builds the table once; the table then owns the
// arrays and appends do nothing until the next start. A material given
// before the table exists waits as the pending state. The builder holds one
// library reference on the table and on the pending state.
//
// Script procedures get their arguments last first and not their count; an
// argument that was not given reads as null, so an append that finds a null
// among the values it needs appends nothing.
#pragma once

#include "foundation/param/param.h"
#include "foundation/value/ext_value.h"
#include <GL/gl.h>
#include <cstdint>

class ssgSimpleList;
class ssgSimpleState;
class ssgVtxTable;
class ssgVertexArray;
class ssgNormalArray;
class ssgColourArray;
class ssgTexCoordArray;

class VertexBuilder {
 public:
  VertexBuilder();
  VertexBuilder(const VertexBuilder&) = delete;
  VertexBuilder& operator=(const VertexBuilder&) = delete;
  ~VertexBuilder();

  // Drops the table (or the arrays) and the pending state, then collects anew.
  void start(GLenum primitive);
  // Drops the table (or the arrays) and the pending state; type and twosided stay.
  void clear();

  // args as a procedure gets them (last first). The last argument a Vector:
  // its elements in groups; else the last N arguments in call order.
  void addVertex(const ExtValue* args);
  void addNormal(const ExtValue* args);
  void addTexCoord(const ExtValue* args);
  // (P0 - P1) x (P0 - P2) of the vertices at i0, i1, i2; negative indices count from the end.
  void addCalculatedNormal(int i0, int i1, int i2);
  // Three floats (red, green, blue; alpha 1), or one packed integer with red in the low byte.
  void addColor(const ExtValue* args);
  // Entry i := (c[0] + c[1] x + c[2] y + c[3] z, c[4] + c[5] x + c[6] y + c[7] z) for vertex i.
  void genTexCoords(const double c[8]);

  // The table, built on the first call; null before the first start.
  ssgVtxTable* getNode();
  // A Material object over the table's state, or the pending one.
  ExtObject getMaterial();
  // Refuses (warning) a value that is not a Material; returns 2 when taken.
  int setMaterial(const ExtValue& value);

  Param& scriptObject() { return param; }
  static const ParamEntry* getParamTable();

  int32_t twosided = 0;

 private:
  void addValues(ssgSimpleList* list, int n, const ExtValue* args);
  void dropNodeOrArrays();
  void dropPendingState();

  ssgVertexArray* vertices = nullptr;
  ssgNormalArray* normals = nullptr;
  ssgColourArray* colours = nullptr;
  ssgTexCoordArray* texCoords = nullptr;
  ssgSimpleState* pendingState = nullptr;
  ssgVtxTable* node = nullptr;
  Param param;
  GLenum primitive = GL_POINTS;
};
