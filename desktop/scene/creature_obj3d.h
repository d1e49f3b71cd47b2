// desktop/scene/creature_obj3d.h - CreatureObj3D, the scene node showing one creature: part and stick nodes that follow its mechanical body.
//
// A body is built once from a MechObject and the Model behind it (found in
// the mechanical records' model-link slot), in the style its Vstyle text
// names. The nodes it builds are kept in its own lists, indexed like the
// mechanical parts and joints, and only those are moved each frame. The
// mechanical records' display slot is written for the readers of the
// selection (part, joint and body entries), but never read back to place
// nodes: a second body built for the same MechObject takes the slot over
// without the first one moving the second one's nodes.
//
// Around the core: soft shadows under parts and sticks, dimming with the
// creature's energy, "Light" neuron decorations scaled by the neuron's
// output, food items sized by their energy, and blinking selection marks.
// The owner removes the body (or detaches it) before the MechObject is freed;
// a removed body clears the display-slot entries that still point at it.
// GUI thread only.
#pragma once

#include "desktop/base/counted_ref.h"
#include "desktop/scene/c_material.h"
#include "desktop/scene/c_mesh_node3d.h"
#include "desktop/scene/inode3d.h"
#include "desktop/scene/sel_mesh_node.h"
#include <cstdint>
#include <vector>

class Creature;
class MechObject;
class Neuro;
class VisualStyle;

class CreatureObj3D : public INode3D {
 public:
  static constexpr uint32_t CREATURE_LAYER = 16;

  class NeuroUpdater {
   public:
    NeuroUpdater(Neuro* neuron, INode3D* decoration) : neuron(neuron), decoration(decoration) {}
    virtual ~NeuroUpdater() = default;
    virtual void update() = 0;

    Neuro* neuron;        // of the model, not owned
    INode3D* decoration;  // in the body's tree
  };

  // Scales the decoration's "light" child by the neuron's output, limited to 0.1..1.
  class Light_NU : public NeuroUpdater {
   public:
    Light_NU(Neuro* neuron, INode3D* decoration);
    void update() override;

    INode3D* lightNode;
    Matrix4 originalTransform;
  };

  // A food item scaled by its creature's energy relative to the starting energy (at least 0.01).
  class FoodNode : public INode3D {
   public:
    FoodNode(Creature* creature, CreatureObj3D* owner, INode3D* item);
    // Also sets the owner's part shadow size to the item's scale.
    bool prepare() override;

    Creature* creature;
    CreatureObj3D* owner;
    INode3D* item;
  };

  // Wraps a part or stick node (its first child) together with its mark (the second).
  class SelNode : public INode3D {
   public:
    SelNode(INode3D* target, SelMeshNode* mark);

    SelMeshNode* mark;
    INode3D* target;
  };

  explicit CreatureObj3D(VisualStyle* style);
  ~CreatureObj3D() override;

  void draw() override;
  bool prepare() override;

  // Builds the node tree for body (set by the owner), once. Without a free
  // display slot or a model link it logs an error, builds nothing and answers false.
  bool buildBody();
  // Adds, shows or hides the marks of the parts and joints by the model elements' selection flags.
  void buildSelectionMarks();
  // body = null: the nodes stay as last placed, no shadows are drawn; food
  // items forget their creature and keep full size. Touches neither the body
  // nor the creature, which may be gone already.
  void detach();
  // The bounding sphere from the mechanical body's box; returns the radius (0 when detached).
  float updateBounds();
  // Recolours the body when the energy factor moved by more than 0.01.
  void updateEnergyShade();
  // Records the colours of the subtree's mesh materials (private copies of shared ones).
  void collectBaseColours(INode3D* node);
  // A Light_NU for a "Light" neuron, null for others.
  static NeuroUpdater* makeNeuroUpdater(Neuro* neuron, INode3D* decoration);

  // The node showing mechanical part or joint i of this body, or null.
  INode3D* getPartNode(int i) const;
  INode3D* getJointNode(int i) const;
  // The display slot of the mechanical records; 0 when every slot was taken.
  static int displaySlot();

  VisualStyle* style;
  MechObject* body = nullptr;
  float partShadowSize = 0;
  float stickShadowSize = 0;

  struct BaseColour {
    CountedRef<CMaterial> material;
    uint8_t red, green, blue;
  };
  std::vector<BaseColour> baseColours;
  float lastEnergy = 1.0f;
  std::vector<NeuroUpdater*> updaters;

 private:
  void buildParts();
  void buildSticks();
  void buildNeuronDecorations();
  // Puts node where part or joint i's entries point: own list and display slot.
  void setPartNode(int i, INode3D* node);
  void setJointNode(int i, INode3D* node);
  void clearDisplaySlots();
  void drawShadows();

  std::vector<INode3D*> partNodes;   // by mechanical part index, null for none
  std::vector<INode3D*> jointNodes;  // by mechanical joint index
  bool food = false;
};
