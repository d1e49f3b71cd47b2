// desktop/scriptgui/model_image.h - ModelImage, a small 3D view of one body (built from a genotype) or one script 3D object, turned by a trackball.
//
// The view builds its own creature from the genotype (not simulated, in no
// population) and shows its body under its own root node, optionally with a
// ground grid under the body's box and the network diagram lying flat at
// its bottom. A press picks a part, joint or neuron; anything else turns the
// trackball, which also spins by itself.
//
// A script 3D object is held through a script handle, so a script that
// deletes the node (or empties its tree) leaves the view showing nothing
// instead of a freed node. While shown, the node is a child of the view's
// root, and it belongs to the scripts all along; the view's own nodes
// (body, grid, diagram) are closed to them.
// GUI thread only.
#pragma once

#include "canvas/model_click_selection.h"
#include "canvas/model_feedback.h"
#include "canvas/model_selection.h"
#include "canvas/model_view_interface.h"
#include "canvas/selection_group.h"
#include "desktop/gui/core/gui_callback.h"
#include "desktop/scene/trackball_camera.h"
#include "desktop/scene/v_user_input.h"
#include "desktop/scene/view3df.h"
#include "foundation/value/ext_object.h"
#include <memory>

class CMeshNode3D;
class Creature;
class CreatureObj3D;
class ExtValue;
class INode3DCanvas;
class NeuroDiagram;
class Simulator;
class VisualStyle;

class ModelImage : public View3DF, public ModelViewInterface {
 public:
  // The spin a new view turns by, radians per 0.1 s about the camera's third axis.
  static constexpr double INITIAL_SPIN = 0.03;
  static constexpr int DIAGRAM_SIZE = 300;

  // Marks the body's selection and tells the owner on a later frame.
  class Selection : public ModelSelection {
   public:
    explicit Selection(ModelImage& view) : view(view) {}
    void selectionChanged(const MultiRange& newSelection) override;

   private:
    ModelImage& view;
  };

  // Neither is owned; both must outlive the view (null: no bodies are built).
  ModelImage(VisualStyle* visualStyle, Simulator* simulator);
  ~ModelImage() override;

  // Shows the body of the genotype; nothing when it builds no creature.
  void setGenotype(const Geno& geno);
  // Shows a script 3D object instead (null: nothing).
  void setObjectNode(INode3D* node);
  void setGrid(bool on);
  void setNetwork(bool on);
  // The genotype-to-body mapping flag of the creatures built; a change rebuilds the shown one.
  void useGenotypeMapping(bool on);
  bool usesGenotypeMapping() const { return mappingFlag; }

  // Index of the first selected part; -1 with nothing shown or selected.
  int selectedPart();
  // Selects exactly that part (listeners are told); nothing without a body.
  void selectPart(int index);

  // Called (deferred, on a later frame) after each selection change; null: nobody.
  GUICallbackRef selectionChanged;

  // What is shown: the creature (null when none) and the script object (null when none or gone).
  Creature* getCreature() const { return creature.get(); }
  CreatureObj3D* getBody() const { return body; }
  INode3D* getObjectNode() const;
  CMeshNode3D* getGrid() const { return grid; }
  NeuroDiagram* getDiagram() const { return diagram.get(); }
  INode3DCanvas* getDiagramNode() const { return diagramNode; }
  INode3D* getRootNode() const { return root; }
  TrackballCamera& getTrackball() { return trackball; }
  // True when something is shown and drawing would draw it.
  bool showsSomething() const { return creature || getObjectNode(); }

  // GLDisplay.project3D for a model viewer's element: value is a GUIElement
  // of a model viewer, point an XYZ relative to the shown body; result gets
  // a new XYZ (x, y, 0) of view pixels, or null. False when value is no
  // model viewer's element (the caller reports it).
  static bool projectToScreen(const ExtValue& value, const ExtValue& point, ExtValue& result);

  // View3DF
  void renderGL() override;
  void sizeChanged() override;
  // ModelViewInterface
  int setGeno(const Geno* geno) override;
  int setModel(Model*) override { return 0; }
  Model* getModel() override;
  void animate() override {}
  SelectInterface* getSelection() override { return &selection; }

 private:
  void release();
  void placeGrid();
  void updateDiagram();
  void layoutDiagramNode();
  float diagramTextHeight() const;
  void reportSelection(const GUICallbackArg& arg, intptr_t data);

  VisualStyle* visualStyle;
  Simulator* simulator;
  std::unique_ptr<Creature> creature;
  CreatureObj3D* body = nullptr;  // under root
  // The script object: a handle that keeps the node's script count, and its lifetime.
  ExtObject objectHandle;
  std::weak_ptr<const void> objectLife;
  INode3D* objectNode = nullptr;
  CMeshNode3D* grid = nullptr;  // under root
  std::unique_ptr<NeuroDiagram> diagram;
  INode3DCanvas* diagramNode = nullptr;  // under root
  float diagramScale = 0;
  TrackballCamera trackball;
  Selection selection{*this};
  ModelFeedback feedback;
  ModelClickSelection clickSelection{*this, feedback, selection, &trackball};
  VUserInput* input;  // child control, one reference
  SelectionGroup selectionGroup;
  float lastTime = 0;
  int32_t viewportWidth = 0, viewportHeight = 0;
  bool mappingFlag = false;
  GUICallbackRef reportCallback;
};
