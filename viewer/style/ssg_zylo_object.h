// viewer/style/ssg_zylo_object.h - ssgZyloObject, the scene-graph root of one visual model: updates it before it is drawn, tints it and casts its shadows.
#pragma once

#include <cstdint>
#include <plib/ssg.h>

class MechObject;
class VisualModel;

class ssgZyloObject : public ssgBranch {
 public:
  // body may be null (a model shown alone); counter: the body's change counter
  // minus 1 at creation, so the first look at the body sees a change.
  ssgZyloObject(VisualModel* visualModel, MechObject* body, int32_t counter);

  // When visible: updates the visual model and, when its colour is not white
  // at brightness 1, lends its colours to GL light 0 while the children are culled.
  void cull(sgFrustum* f, sgMat4 m, int test_needed) override;
  // The body's bounding box; without a body, the children's spheres.
  void recalcBSphere() override;

  // The visual model going away: the node may outlive it in the graph.
  void detach() { visualModel = nullptr; }

  const int32_t createdCounter;  // the body's counter the node was made with

 private:
  VisualModel* visualModel;
  MechObject* body;
};
