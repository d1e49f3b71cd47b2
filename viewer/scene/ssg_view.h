// viewer/scene/ssg_view.h - SSGView, a canvas drawing that renders one scene through one camera with the scene-graph library.
//
// The library's graph is root -> transform -> the scene's root entity. The
// camera sits at the origin of the transformed world: the transform moves
// the world by distance * (view direction) - target, and the library gets
// only the camera's turn. The camera's change counter and stamps tell which
// of these to update before a frame. Near and far planes follow the root
// entity's bounding sphere. The library context exists from the first
// resize; a draw before it draws nothing.
//
// The view holds one library reference on the transform and the root entity,
// so the library never deletes them.
#pragma once

#include "canvas/canvas_drawing.h"
#include "foundation/containers/callback_list.h"
#include "viewer/scene/ssg_scene_with_env.h"
#include "viewer/scene/ssg_view_projection.h"
#include <memory>
#include <plib/ssg.h>

class SSGViewScene;
class SimpleCamera;

class SSGView : public CanvasDrawing {
 public:
  static constexpr float NEAR_AT_START = 1.0f, FAR_AT_START = 500.0f;

  SSGView() : SSGView(nullptr, nullptr) {}
  // Either may be null; a view needs a camera (its own or the scene's) before its first resize.
  SSGView(SimpleCamera* camera, SSGViewScene* scene);
  ~SSGView() override;

  // Detaches from the current scene, then attaches to scene (may be null);
  // a view without camera takes the scene's.
  void setScene(SSGViewScene* scene);
  SSGViewScene* getScene() const { return scene; }
  SimpleCamera* getCamera() const { return camera; }
  // Null before the first resize.
  ssgContext* getContext() const { return context.get(); }
  Projection& getProjection() { return projection; }
  const SSGSceneWithEnv& getRoot() const { return root; }

  // Clears with the scene's background colour, renders, then calls the
  // post-draw listeners with this view.
  void draw() override;
  // Stores the size (at least 1 x 1), sets the GL viewport to the size given
  // and the field of view from the camera's view angle.
  bool resize(int32_t w, int32_t h) override;

  CallbackList postDrawListeners;

 protected:
  // Makes the context current and clears with the scene's background colour;
  // false before the first resize (nothing may be drawn then).
  bool clearFrame();
  // The 3D scene alone, in the state clearFrame left.
  void render();

 private:
  friend class SSGViewProjection;

  void synchronizeCamera();
  void setFieldOfView();
  void showEntity(ssgEntity* entity);
  void fitNearFar();

  SSGViewScene* scene = nullptr;
  std::unique_ptr<ssgContext> context;
  SimpleCamera* camera = nullptr;
  SSGSceneWithEnv root;
  ssgTransform transform;
  int32_t lastCameraCounter = 0;
  int32_t lastSceneCounter = 0;
  sgVec3 translation = {0, 0, 0};
  SSGViewProjection projection{*this};
};
