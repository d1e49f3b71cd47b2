// viewer/scene/gl_model_scene.h - GLModelScene, the scene of genotype viewer mode: one body, turned by the user, over a background its style builds.
//
// Showing a model builds a creature of it (never simulated), the creature's
// visual model and the background: the style function "modelviewer_build"
// gets the body's bounding box as min x, y, z, max x, y, z and hangs its
// nodes under the branch "backscene"; without a model "modelviewer_build_empty"
// builds the background alone. The camera then looks at the middle of the box
// from far enough for 1.2 times its diagonal to fit. Exactly one creature and
// one visual model exist while a model is shown.
#pragma once

#include "canvas/model_selection.h"
#include "canvas/model_view_interface_helper.h"
#include "canvas/simple_cam_zoom_rotator.h"
#include "sim/camera/simple_camera.h"
#include "sim/world/ff_surface.h"
#include "viewer/scene/ssg_view_scene.h"
#include <memory>
#include <plib/ssg.h>

class Creature;
class ExtValue;
class GeomBuilder;
class NeuroNetConfig;
class SSGView;
class VisualModel;

class GLModelScene : public ModelViewInterfaceHelper, public SSGViewScene {
 public:
  // The size the empty background is framed for.
  static constexpr double EMPTY_SIZE = 10.02;

  // Neither the settings nor the builder is owned; view, when given, is set to show this scene.
  GLModelScene(NeuroNetConfig& netConfig, GeomBuilder& builder, SSGView* view = nullptr);
  ~GLModelScene() override;

  // 0 when shown (null: the empty background); 1 when the model makes no
  // valid creature, which leaves the empty background.
  int setModel(Model* model) override;
  // The model of the creature shown, or null.
  Model* getModel() override;
  // Keeps a flicked camera turning.
  void animate() override { rotator.spinStep(); }
  SelectInterface* getSelection() override { return &selection; }

  SimpleCamera* getCamera() override { return &camera; }
  ssgEntity* getRootEntity() override { return &root; }

  // The user turns and zooms the camera through it.
  SimpleCamZoomRotator& getRotator() { return rotator; }
  ssgBranch& getBackscene() { return *backscene; }
  Creature* getCreature() const { return creature.get(); }
  VisualModel* getVisualModel() const { return visualModel.get(); }

 private:
  void clear();
  // Runs the style function over "backscene" with this scene as "Scene".
  void buildBackground(const char* function, const ExtValue* arguments, int count);
  void buildEmpty();

  NeuroNetConfig& netConfig;
  GeomBuilder& builder;
  std::unique_ptr<Creature> creature;
  std::unique_ptr<VisualModel> visualModel;
  ssgBranch root;
  ssgBranch* backscene;  // one reference held
  ModelSelection selection;
  SimpleCamera camera;
  SimpleCamZoomRotator rotator;
  FFSurface ground;  // the model's shadows fall on it, just under the body
};
