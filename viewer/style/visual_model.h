// viewer/style/visual_model.h - VisualModel, the geometry a visual style builds for one creature (or one model shown alone).
//
// A visual model owns its root node (one reference on an ssgZyloObject), under
// which GeomBuilder::buildVisualModel hangs what the style's build functions
// make. Each element whose build named a node keeps it in an ElementNode
// record, which holds one reference on the node, so the element's visual-slot
// entry and the update functions never reach a freed node. The update
// functions run when the body's change counter moved since the last update;
// a restyle of the builder (a new generation) makes the next update rebuild.
//
// Slots: the body's view slot points back here, the elements' visual slots
// to their nodes. When either slot cannot be claimed (all four taken), the
// visual model stores nothing anywhere and builds no geometry.
#pragma once

#include "foundation/text/sstring.h"
#include "foundation/value/ext_value.h"
#include "viewer/style/style_element.h"
#include "viewer/style/style_names.h"
#include "viewer/style/visual_model_colors.h"
#include <cstdint>
#include <vector>

class Creature;
class GeomBuilder;
class MechObject;
class Model;
class ModelElement;
class VMLaunchCode;
class ssgEntity;
class ZyloSurface;
class ssgZyloObject;
struct ParamEntry;

class VisualModel {
 public:
  // styleOverride: empty for the Model's own style. The builder and the Model
  // outlive the visual model; so does the body, whose leaving the world ends it.
  VisualModel(GeomBuilder& builder, Model& model, const SString& styleOverride = SString());
  ~VisualModel();
  VisualModel(const VisualModel&) = delete;
  VisualModel& operator=(const VisualModel&) = delete;

  // Before each draw of the root: builds when needed, then runs the update
  // functions once per change of the body.
  void update();
  // After a restyle: drops the geometry and answers true.
  bool checkRebuild();

  ssgZyloObject* getRoot() const { return root; }
  Model& getModel() const { return model; }
  GeomBuilder& getBuilder() const { return builder; }
  MechObject* getBody() const { return body; }  // null for a model shown alone
  Creature* getCreature() const;
  bool isBuilt() const { return built; }
  const StyleText& getStyle() const { return styleText; }
  // Shadow sizes the last build left for Part or Joint i; 0 out of range.
  float getPartShadow(int i) const;
  float getJointShadow(int i) const;

  // The slots claimed for all visual models; 0 when none was free.
  static int viewSlot();
  static int visualSlot();
  // The visual model stored in the body's view slot, or null.
  static VisualModel* of(const MechObject& body);
  // The node that the last build stored for the element, or null.
  static ssgEntity* nodeOf(const ModelElement& element);

  // The script class "VisualModel"; its target is a VisualModel.
  static const ParamEntry* getParamTable();

  ExtValue rootNode;  // an SSGNode value of the root
  double partshadow = 0, jointshadow = 0;
  // The ground its shadows fall on (not owned); null: the first surface of the body's world.
  ZyloSurface* surface = nullptr;
  VisualModelColors colors;

 private:
  friend class GeomBuilder;

  // An element whose build named a node; update is null when the style has
  // no update function for it.
  struct ElementNode {
    ModelElement* element;
    StyleElement::Kind kind;
    int index;
    ExtValue node;
    VMLaunchCode* update;
  };

  int32_t bodyCounter() const;

  GeomBuilder& builder;
  Model& model;
  MechObject* body;
  ssgZyloObject* root;
  std::vector<ElementNode> elementNodes;
  VMLaunchCode* modelUpdate = nullptr;  // owned by the launch cache
  int32_t lastUpdate = 0;
  SString styleOverride;
  StyleText styleText;
  bool built = false;
  std::vector<float> partShadows, jointShadows;
  int generationAtBuild = 0;
};
