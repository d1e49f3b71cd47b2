// viewer/scene/ssg_view_scene.cpp - SSGViewScene, what a scene-graph view shows, and its script object "Scene".
#include "viewer/scene/ssg_view_scene.h"

#include "canvas/scanvas_impl.h"
#include "foundation/param/member_offset.h"
#include "foundation/value/ext_value.h"
#include "viewer/scene/ssg_view.h"
#include "viewer/style/ssg_tex_cube.h"
#include <plib/ssg.h>

namespace {

int set_worldtexture(void* o, const ExtValue* v) {
  return static_cast<SSGViewScene*>(o)->setWorldtexture(v->getString());
}

}  // namespace

const ParamEntry* SSGViewScene::getParamTable() {
  // The colours are written straight to their members by offset, while worldtexture needs its
  // setter, because a plain store would leave the old texture cube in use. The 3 in the first row
  // is the number of fields, checked by the assert below.
  static constexpr ParamEntry table[] = {
      {"Scene", 1, 3, "Scene", "Additional properties to be used in the current view", 0, nullptr, nullptr, nullptr},
      {"backcolor", 0, 0, "Background color", "dc 0 16777215 16777215", MEMBER_OFFSET(SSGViewScene, backcolor),
       nullptr, nullptr, nullptr},
      {"worldtexture", 0, 0, "World texture", "s", MEMBER_OFFSET(SSGViewScene, worldtexture), nullptr,
       set_worldtexture, nullptr},
      {"dustcolor", 0, 0, "Dust color", "dc 0 16777215 15126952", MEMBER_OFFSET(SSGViewScene, dustcolor), nullptr,
       nullptr, nullptr},
      {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
  };
  static_assert(paramFieldCountMatches(table));
  return table;
}

SSGViewScene::SSGViewScene() : param(getParamTable(), this) {}

SSGViewScene::~SSGViewScene() {
  // Must come while the list of views still exists, as each view calls back into removeView.
  detachViews();
  ssgDeRefDelete(environment);
}

// The loop ends only because setScene(nullptr) shrinks the list through removeView. Taking the
// last view each time needs no index that could go stale.
void SSGViewScene::detachViews() {
  // Each view takes itself out of the list.
  while (views.size() > 0) views[views.size() - 1]->setScene(nullptr);
}

void SSGViewScene::refreshViews() {
  for (int i = 0; i < views.size(); i++)
    if (SCanvas_Impl* backEnd = views[i]->impl) backEnd->refresh();
}

int SSGViewScene::setWorldtexture(const SString& name) {
  if (name == worldtexture) return 0;
  worldtexture = name;
  environmentDirty = true;
  return PSET_CHANGED;
}

ssgEntity* SSGViewScene::updateEnvironment() {
  if (environmentDirty) {
    // Gives up only the scene's own reference: an old cube that still hangs in a graph lives on
    // until it is taken out there.
    ssgDeRefDelete(environment);
    environment = nullptr;
    if (worldtexture.len() > 0) {
      environment = new SSGTexCube(worldtexture);
      // A new plib node starts with no references, so without this one, removal from a parent
      // would delete the cube while the scene still points to it.
      environment->ref();
    }
    // Cleared without a texture as well, so later calls return the stored null at once.
    environmentDirty = false;
  }
  return environment;
}

void SSGViewScene::addView(SSGView* view) {
  // A view is listed at most once, so one removeView is enough to forget it; removing an unlisted
  // view does nothing.
  if (views.find(view) < 0) views.push(view);
}

void SSGViewScene::removeView(SSGView* view) {
  int index = views.find(view);
  if (index >= 0) views.remove(index);
}
