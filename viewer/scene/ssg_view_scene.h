// viewer/scene/ssg_view_scene.h - SSGViewScene, what a scene-graph view shows, and its script object "Scene".
//
// A scene offers its root entity, maybe a camera of its own, a background
// colour, a world texture and a dust colour. Views attach to a scene and
// compare its changeCounter with the value they last saw: a scene raises it
// when its root entity changed. Destroying a scene first detaches its views,
// so no view keeps a stale scene pointer.
#pragma once

#include "foundation/containers/slist.h"
#include "foundation/param/param.h"
#include "foundation/text/sstring.h"
#include <cstdint>

class SSGView;
class SimpleCamera;
class ssgEntity;

class SSGViewScene {
 public:
  SSGViewScene();
  SSGViewScene(const SSGViewScene&) = delete;
  SSGViewScene& operator=(const SSGViewScene&) = delete;
  virtual ~SSGViewScene();

  // The scene's own camera, or null (views then need one of their own).
  virtual SimpleCamera* getCamera() { return nullptr; }
  virtual ssgEntity* getRootEntity() { return rootEntity; }
  // Called by a view before each redraw.
  virtual void beforeDraw() {}

  // 0 for the stored text; else stores it, marks the environment for a
  // rebuild at the next redraw and returns 2.
  int setWorldtexture(const SString& name);
  // The world texture cube, rebuilt first when the world texture changed;
  // null without a world texture.
  ssgEntity* updateEnvironment();
  ssgEntity* getEnvironment() const { return environment; }

  // Kept by SSGView::setScene.
  void addView(SSGView* view);
  void removeView(SSGView* view);
  int viewCount() const { return views.size(); }
  // Every view lets go of this scene; a derived scene calls it before tearing its graph down.
  void detachViews();
  // Asks the back-end of every view showing this scene to paint again.
  void refreshViews();

  // The script object "Scene" over this scene's backcolor, worldtexture, dustcolor.
  Param& scriptObject() { return param; }
  static const ParamEntry* getParamTable();

  ssgEntity* rootEntity = nullptr;  // not owned
  int32_t changeCounter = 0;
  int32_t backcolor = -1;        // 0xBBGGRR: red in the low byte
  int32_t dustcolor = 15126952;  // 0xRRGGBB
  SString worldtexture;

 private:
  PtrListTempl<SSGView*> views;
  ssgEntity* environment = nullptr;  // owns one reference
  bool environmentDirty = true;
  Param param;
};
