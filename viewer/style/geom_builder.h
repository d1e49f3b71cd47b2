// viewer/style/geom_builder.h - GeomBuilder, the style scripts' node-building matrix and scene-graph node operations.
//
// Style functions build a creature's geometry by moving a 4x4 matrix around
// and hanging new nodes under the current node. Node references are SSGNode
// values, each holding a scene-graph reference, so a node a script names is
// never freed under it. The builder also holds the style's code, whose
// objects are what style scripts see, and the caches a restyle empties.
// buildVisualModel runs the style's build functions for a visual model: the
// model's first, then each Part's, Joint's and (when shown) Neuro's, each
// chosen from specific to general names (styleFunctionNames).
#pragma once

#include "foundation/containers/callback_list.h"
#include "foundation/param/param.h"
#include "foundation/text/sstring.h"
#include "foundation/value/ext_value.h"
#include "script/vm_code.h"
#include "viewer/style/geom_loader.h"
#include "viewer/style/gl_constants.h"
#include "viewer/style/sprite_states.h"
#include "viewer/style/ssg_tex_loader.h"
#include "viewer/style/style_element.h"
#include "viewer/style/style_launches.h"
#include "viewer/style/vertex_builder.h"

class ModelElement;
class Orient;
class ParamInterface;
class VMachine;
class VisualModel;
class VisualStyle;
class ssgBranch;
class ssgEntity;

class GeomBuilder {
 public:
  // parent: the simulator's code; vm runs the style functions. Neither is
  // owned. sceneTable: the table of the style object "Scene" (null: no members).
  GeomBuilder(VMCode* parent, VMachine* vm, const ParamEntry* sceneTable);
  ~GeomBuilder();
  GeomBuilder(const GeomBuilder&) = delete;
  GeomBuilder& operator=(const GeomBuilder&) = delete;

  // The script object "GeomBuilder" bound to this object.
  Param& scriptObject() { return param; }
  static const ParamEntry* getParamTable();

  // Adds object to the style's objects unless one of its name is already visible there.
  void addObject(ParamInterface* object);
  void removeObject(ParamInterface* object);
  // 0 off, 1 on, 2 shadows only: for the sprites and the materials.
  void setTexturesMode(int mode);
  // Visual models built before are rebuilt; the model and texture caches are emptied.
  void restyle();
  int getGeneration() const { return generation; }

  // Runs the style's build functions for the visual model; VisualModel::update calls it.
  void buildVisualModel(VisualModel& visualModel);
  // For scene-level functions: the current and the root node become root.
  void setRoot(ssgBranch* root);
  void resetVertexBuilder() { vertexBuilder.clear(); }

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

  GeomLoader loader;
  VertexBuilder vertexBuilder;
  SSGTexLoader textures;
  ExtObject materialObject;  // without a state
  Param material;
  GL gl;
  SpriteStates sprites;
  bool showNeurons = true;
  ExtValue currentNode, rootNode, updatingNode;
  double shadow = 1.0;
  double matrix[16];  // row-major
  SString defaultStyle;
  // The loaded style's directory ("3dobj" or "3dobj/NAME"): where its code's
  // "@include" names are looked for.
  void setStyleDirectory(const SString& directory);
  const SString& getStyleDirectory() const { return styleDirectory; }
  VisualStyle* visualStyle = nullptr;  // not owned; its switches say which particles are shown
  // The element being built or updated; its node is updatingNode, its shadow shadow.
  StyleElement element{updatingNode, shadow};
  VMCode code;
  StyleLaunches launches;
  CallbackList restyleListeners;  // fired with 0
  Param scene;  // its target: the scene being built

 private:
  void attachAsCurrent(ssgEntity* node, const ExtValue& parent);
  void buildElement(VisualModel& visualModel, ModelElement* e, StyleElement::Kind kind, int index);

  int generation = 0;
  SString styleDirectory;  // code.inheritedText points into it
  Param param;
};
