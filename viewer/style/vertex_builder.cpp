// viewer/style/vertex_builder.cpp - VertexBuilder, the script class that builds one scene-graph vertex table from a style script.
#include "viewer/style/vertex_builder.h"

#include "foundation/log/log.h"
#include "foundation/param/member_offset.h"
#include "foundation/param/param_entry.h"
#include "script/classes/vector_object.h"
#include "viewer/style/material_object.h"
#include "viewer/style/ssg_node.h"
#include <plib/ssg.h>
#include <cassert>

namespace {

// The pointer must be the VertexBuilder that the constructor handed to param; the cast from void*
// checks nothing.
VertexBuilder* self(void* o) { return static_cast<VertexBuilder*>(o); }

// The type is a template argument because a table row holds a plain function pointer: each newXXX
// row gets its own instance and needs no script argument.
template <GLenum TYPE>
void p_start(void* o, ExtValue*, ExtValue* r) {
  self(o)->start(TYPE);
  r->setNull();
}
void p_new(void* o, ExtValue* args, ExtValue* r) {
  self(o)->start(static_cast<GLenum>(args[0].getInt()));
  r->setNull();
}
// Hands the whole argument array on, still last first; the append methods do the reordering and
// the null tests themselves.
template <void (VertexBuilder::*ADD)(const ExtValue*)>
void p_add(void* o, ExtValue* args, ExtValue* r) {
  (self(o)->*ADD)(args);
  r->setNull();
}
// The script's addCalculatedNormal(0, 1, 2) arrives as args[0] = 2, args[1] = 1, args[2] = 0, so
// the indices are turned round here. The order matters: swapping the last two flips the normal.
void p_addCalculatedNormal(void* o, ExtValue* args, ExtValue* r) {
  if (!args[0].isNull() && !args[1].isNull() && !args[2].isNull())
    self(o)->addCalculatedNormal(args[2].getInt(), args[1].getInt(), args[0].getInt());
  r->setNull();
}
// The plane forms: s from coordinate S scaled by sx, t from coordinate T scaled by sy.
template <int S, int T>
void p_genTexCoordsPlane(void* o, ExtValue* args, ExtValue* r) {
  if (!args[0].isNull() && !args[1].isNull()) {
    // Unset coefficients stay 0, so each texture coordinate depends on one axis. For
    // genTexCoordsXZ(0.5, 2), S is 0 and T is 2: c[1] = 0.5 and c[7] = 2, which makes s = 0.5 x
    // and t = 2 z.
    double c[8] = {};
    c[1 + S] = args[1].getDouble();
    c[5 + T] = args[0].getDouble();
    self(o)->genTexCoords(c);
  }
  r->setNull();
}
void p_genTexCoords(void* o, ExtValue* args, ExtValue* r) {
  double c[8];
  // The script's first argument is args[7] and becomes c[0], the constant term of s.
  for (int i = 0; i < 8; i++) c[i] = args[7 - i].getDouble();
  self(o)->genTexCoords(c);
  r->setNull();
}
// Reading this field has an effect: the first read builds the table and ends collecting.
void get_node(void* o, ExtValue* r) { *r = SSGNode::makeValue(self(o)->getNode()); }
void get_material(void* o, ExtValue* r) { r->setObject(self(o)->getMaterial()); }
int set_material(void* o, const ExtValue* v) { return self(o)->setMaterial(*v); }
// The value is used once, when getNode builds the table, and start puts it back to 0, so a script
// has to set it between newXXX and reading node. Any nonzero number is stored as 1.
int set_twosided(void* o, const ExtValue* v) {
  self(o)->twosided = v->getInt() != 0;
  return PSET_CHANGED;
}

constexpr const char* START = "start new empty geometry";
constexpr const char* NODE_HELP =
    "This field returns the geometry node for use in GeomBuilder. You have to set all relevant geometry properties "
    "before using this field. The usual sequence:\n1. newXXX - selects the geometry type (see your OpenGL manual for "
    "explanation)\n2. Set all properties (add vertices, normals, colors, texture coordinates, material). All "
    "unspecified properties are assumed to have default values.\n3. Use the resulting node ( "
    "GeomBuilder.add(VertexBuilder.node) )";

}  // namespace

const ParamEntry* VertexBuilder::getParamTable() {
  // The 24 in the head row is the number of rows between it and the closing null row; adding or
  // removing a row means changing it too.
  static constexpr ParamEntry table[] = {
      {"VertexBuilder", 1, 24, "VertexBuilder", nullptr, 0, nullptr, nullptr, nullptr},
      {"new", 0, 0, START, "p(d type)", 0, p_new, nullptr, nullptr},
      {"newPolygon", 0, 0, START, "p", 0, p_start<GL_POLYGON>, nullptr, nullptr},
      {"newTriangleFan", 0, 0, START, "p", 0, p_start<GL_TRIANGLE_FAN>, nullptr, nullptr},
      {"newTriangles", 0, 0, START, "p", 0, p_start<GL_TRIANGLES>, nullptr, nullptr},
      {"newTriangleStrip", 0, 0, START, "p", 0, p_start<GL_TRIANGLE_STRIP>, nullptr, nullptr},
      {"newQuads", 0, 0, START, "p", 0, p_start<GL_QUADS>, nullptr, nullptr},
      {"newQuadStrip", 0, 0, START, "p", 0, p_start<GL_QUAD_STRIP>, nullptr, nullptr},
      {"newPoints", 0, 0, START, "p", 0, p_start<GL_POINTS>, nullptr, nullptr},
      {"newLines", 0, 0, START, "p", 0, p_start<GL_LINES>, nullptr, nullptr},
      {"newLineLoop", 0, 0, START, "p", 0, p_start<GL_LINE_LOOP>, nullptr, nullptr},
      {"newLineStrip", 0, 0, START, "p", 0, p_start<GL_LINE_STRIP>, nullptr, nullptr},
      {"addVertex", 0, 0, "add vertex (3 coordinates or vector)", "p", 0, p_add<&VertexBuilder::addVertex>, nullptr,
       nullptr},
      {"addNormal", 0, 0, "add normal vector (3 coordinates or vector)", "p", 0, p_add<&VertexBuilder::addNormal>,
       nullptr, nullptr},
      {"addNormal_1", 0, 0, "add normal vector (3 coordinates), normalizing the coordinates", "p", 0,
       p_add<&VertexBuilder::addNormal>, nullptr, "use addNormal instead of this function"},
      {"addCalculatedNormal", 0, 0, "add calculated normal vector", "p", 0, p_addCalculatedNormal, nullptr,
       "calculate the normal vector from 3 coordinates. integer arguments are the vertices' indices. 0,1,2... = "
       "first, second, third vertex, -1,-2,-3,... = last, last-1, last-2 vertex"},
      {"addColor", 0, 0, "add color (4 values)", "p", 0, p_add<&VertexBuilder::addColor>, nullptr, nullptr},
      {"addTexCoord", 0, 0, "add texture coordinates (2 coordinates or vector)", "p", 0,
       p_add<&VertexBuilder::addTexCoord>, nullptr, nullptr},
      {"genTexCoordsXY", 0, 0, "generate texture coordinates for XY plane", "p", 0, p_genTexCoordsPlane<0, 1>,
       nullptr, nullptr},
      {"genTexCoordsYZ", 0, 0, "generate texture coordinates for YZ plane", "p", 0, p_genTexCoordsPlane<1, 2>,
       nullptr, nullptr},
      {"genTexCoordsXZ", 0, 0, "generate texture coordinates for XZ plane", "p", 0, p_genTexCoordsPlane<0, 2>,
       nullptr, nullptr},
      {"genTexCoords", 0, 0, "generate texture coordinates", "p", 0, p_genTexCoords, nullptr, nullptr},
      {"node", 0, PARAM_READONLY, "geometry node", "oSSGNode", 0, get_node, nullptr, NODE_HELP},
      {"material", 0, 0, "material", "o", 0, get_material, set_material, nullptr},
      {"twosided", 0, 0, "twosided", "d 0 1", MEMBER_OFFSET(VertexBuilder, twosided), nullptr, set_twosided,
       nullptr},
      {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
  };
  static_assert(paramFieldCountMatches(table));
  return table;
}

// param keeps a pointer to this object, one reason why a VertexBuilder cannot be copied.
VertexBuilder::VertexBuilder() : param(getParamTable(), this) {}

VertexBuilder::~VertexBuilder() {
  clear();
}

// Either the table or this object owns the arrays, not both: once node exists they belong to it,
// and deleting them here as well would free them twice. A table that the scene graph still
// references survives the release.
void VertexBuilder::dropNodeOrArrays() {
  if (node) {
    ssgDeRefDelete(node);
    node = nullptr;
  } else {
    delete vertices;
    delete normals;
    delete colours;
    delete texCoords;
  }
  // Null arrays are also the mark for "not collecting" that the append methods test.
  vertices = nullptr;
  normals = nullptr;
  colours = nullptr;
  texCoords = nullptr;
}

void VertexBuilder::dropPendingState() {
  // Often called with nothing waiting; ssgDeRefDelete accepts a null pointer.
  ssgDeRefDelete(pendingState);
  pendingState = nullptr;
}

void VertexBuilder::clear() {
  dropNodeOrArrays();
  dropPendingState();
}

// Everything from the previous geometry goes first, so a script can build several tables in a row
// with one builder. The 3 given to each array is its initial capacity, not a count of entries.
void VertexBuilder::start(GLenum type) {
  clear();
  twosided = 0;
  primitive = type;
  vertices = new ssgVertexArray(3);
  normals = new ssgNormalArray(3);
  colours = new ssgColourArray(3);
  texCoords = new ssgTexCoordArray(3);
}

void VertexBuilder::addVertex(const ExtValue* args) { addValues(vertices, 3, args); }
void VertexBuilder::addNormal(const ExtValue* args) { addValues(normals, 3, args); }
void VertexBuilder::addTexCoord(const ExtValue* args) { addValues(texCoords, 2, args); }

// Shared by the three appends: n is the number of floats in one entry of the list. Before start
// and after the table is built the list is null and the call does nothing.
void VertexBuilder::addValues(ssgSimpleList* list, int n, const ExtValue* args) {
  if (!list) return;
  // raw_add copies as many bytes as the list's entry size, so n has to agree with it.
  assert(list->getSizeOf() == n * static_cast<int>(sizeof(float)));
  float entry[4] = {};
  if (args[0].getType() != TypeObject) {
    // Nulls are looked for before anything is converted, so that an incomplete call leaves no
    // partial entry.
    for (int i = 0; i < n; i++)
      if (args[i].isNull()) return;  // fewer arguments than values
    // addVertex(1, 2, 3) arrives as 3, 2, 1; entry[0] takes args[2] = 1, and so on back to call
    // order.
    for (int i = 0; i < n; i++) entry[i] = static_cast<float>(args[n - 1 - i].getDouble());
    list->raw_add(reinterpret_cast<char*>(entry));
    return;
  }
  VectorObject* vector = VectorObject::fromObject(args[0].asObject(), false);
  if (!vector) return;
  // A Vector of 6 numbers gives two vertices, starting at elements 0 and 3. With 7 numbers a third
  // group starts at 6, and a place for which element returns null is filled with 0.
  for (int first = 0; first < vector->size(); first += n) {
    for (int i = 0; i < n; i++) {
      const ExtValue* element = vector->element(first + i);
      entry[i] = element ? static_cast<float>(element->getDouble()) : 0.0f;
    }
    list->raw_add(reinterpret_cast<char*>(entry));
  }
}

// Looks only at vertices added so far, so they must come before this call. With 4 vertices, -1
// becomes 3, while -5 becomes -1 and is refused along with 4.
void VertexBuilder::addCalculatedNormal(int i0, int i1, int i2) {
  if (!normals) return;
  int count = vertices ? vertices->getNum() : 0;
  int index[3] = {i0, i1, i2};
  for (int& i : index) {
    if (i < 0) i += count;
    if (i < 0 || i >= count) return;  // no such vertex
  }
  sgVec3 a, b, normal;
  sgSubVec3(a, vertices->get(index[0]), vertices->get(index[1]));
  sgSubVec3(b, vertices->get(index[0]), vertices->get(index[2]));
  // The result is not normalized: its length is twice the triangle's area. (0,0,0), (1,0,0),
  // (0,1,0) give (0,0,1); three points on one line give a zero vector.
  sgVectorProductVec3(normal, a, b);
  normals->add(normal);
}

void VertexBuilder::addColor(const ExtValue* args) {
  if (!colours) return;
  sgVec4 colour;
  // The last argument's type picks the form: a float there means three components, an integer is
  // taken as a packed colour whatever precedes it.
  if (args[0].getType() == TypeFloat) {
    if (args[1].isNull() || args[2].isNull()) return;  // fewer arguments than values
    sgSetVec4(colour, static_cast<float>(args[2].getDouble()), static_cast<float>(args[1].getDouble()),
              static_cast<float>(args[0].getDouble()), 1.0f);
  } else {
    if (args[0].isNull()) return;
    uint32_t packed = static_cast<uint32_t>(args[0].getInt());
    // 0x800000FF gives red 255 / 255 = 1, green and blue 0, and alpha 128 / 255, about 0.5. A
    // packed value with an empty top byte has alpha 0.
    for (int c = 0; c < 4; c++) colour[c] = static_cast<float>((packed >> (8 * c)) & 255) / 255.0f;
  }
  colours->add(colour);
}

// Covers the vertices present at the time of the call and overwrites coordinates they already
// have; vertices added later get none from it.
void VertexBuilder::genTexCoords(const double c[8]) {
  if (!texCoords) return;
  int count = vertices ? vertices->getNum() : 0;
  // set replaces an existing entry, so the list is first filled up to one entry per vertex: with 4
  // vertices and 1 coordinate, three zeros are added.
  sgVec2 zero = {0, 0};
  while (texCoords->getNum() < count) texCoords->add(zero);
  for (int i = 0; i < count; i++) {
    const float* v = vertices->get(i);
    texCoords->set(static_cast<float>(c[0] + c[1] * v[0] + c[2] * v[1] + c[3] * v[2]),
                   static_cast<float>(c[4] + c[5] * v[0] + c[6] * v[1] + c[7] * v[2]), i);
  }
}

ssgVtxTable* VertexBuilder::getNode() {
  if (!node && vertices) {
    node = new ssgVtxTable(primitive, vertices, normals, texCoords, colours);
    // The builder's own reference keeps the table alive when a parent in the scene graph lets go
    // of it.
    node->ref();
    node->setCullFace(twosided == 0);
    if (pendingState) {
      // The table takes its own reference on the state, so the pending one may be released only
      // after this.
      node->setState(pendingState);
      dropPendingState();
    }
    // The table owns the arrays from here on; keeping the pointers would let later appends change
    // finished geometry.
    vertices = nullptr;
    normals = nullptr;
    colours = nullptr;
    texCoords = nullptr;
  }
  return node;
}

ExtObject VertexBuilder::getMaterial() {
  // Follows the state from its waiting place to the table, so a script reads back its material
  // before and after node is used.
  ssgState* state = node ? node->getState() : pendingState;
  ssgSimpleState* simple =
      state && state->isAKindOf(ssgTypeSimpleState()) ? static_cast<ssgSimpleState*>(state) : nullptr;
  return MaterialObject::makeObject(simple);
}

int VertexBuilder::setMaterial(const ExtValue& value) {
  MaterialObject* material = value.getType() == TypeObject ? MaterialObject::fromObject(value.asObject()) : nullptr;
  if (!material) {
    const char* className = value.getType() == TypeObject ? value.asObject().getClassName() : nullptr;
    logPrintf("VertexBuilder", "set_material", LOG_WARN, "bad argument type (%s)",
              className && *className ? className : "Empty");
    return 0;
  }
  // May be null; a pending state is then simply dropped.
  ssgSimpleState* state = material->getState();
  if (node) {
    node->setState(state);
  } else {
    // Taken before the old one is released: if the same state is set twice and the builder holds
    // its last reference, the other order would delete it before it is stored again.
    if (state) state->ref();
    dropPendingState();
    pendingState = state;
  }
  return PSET_CHANGED;
}
