// canvas/model_feedback.cpp - ModelFeedback, picking the part, joint or neuron of a living model under a view point.
#include "canvas/model_feedback.h"

#include "canvas/canvas_drawing.h"
#include "canvas/projection.h"
#include "model/model.h"
#include "model/neuro_class.h"
#include "sim/physics/mech_part.h"
#include "sim/physics/mech_user_slots.h"

namespace {

// Finds which part, joint or neuron of a model lies under a view point. Each search takes live
// positions from the parts' mechanical records, projects them and keeps the nearest candidate that
// is close enough. Parts and neurons share one search with a projected pick size as its limit,
// while joints use their own length on screen. Without a model or a projection the searches answer
// -1.
constexpr int kFarAway = 999999;

bool projectTo(Projection& view, const Pt3D& p, CanvasPoint& out) {
  int xy[2];
  if (!view.project(p, xy)) return false;
  out.x = xy[0];
  out.y = xy[1];
  return true;
}

}  // namespace

bool ModelFeedback::livePosition(const Part* part, Pt3D& out) {
  if (!part) return false;
  auto* mech = static_cast<const MechPart*>(part->userdata[bodyModelSlot()]);
  if (!mech) return false;
  out = mech->pos;
  return true;
}

int ModelFeedback::findJoint(Model* model, int x, int y) {
  if (!model || !projection) return -1;
  const CanvasPoint at{x, y};
  int best = kFarAway, found = -1;
  for (int i = 0; i < model->getJointCount(); i++) {
    Joint* j = model->getJoint(i);
    Pt3D p1, p2;
    // Both ends need a live position, so a joint with one end missing is skipped.
    if (!livePosition(j->part1, p1) || !livePosition(j->part2, p2)) continue;
    CanvasPoint middle, first;
    if (!projectTo(*projection, (p1 + p2) * 0.5, middle) || !projectTo(*projection, p1, first)) continue;
    const int d = CanvasDrawing::manhattanDistance(at, middle);
    if (d >= best) continue;
    const int h = CanvasDrawing::manhattanDistance(middle, first);
    // The reach of a joint is the distance from its middle to its first end, plus 3. With h at 15,
    // a point at distance 18 still picks it and one at 19 does not.
    if (h + 3 < d) continue;
    best = d;
    found = i;
  }
  return found;
}

// The element nearest to the point among those whose projected pick size reaches it.
template <class PositionOf>
int ModelFeedback::nearestWithin(int count, int x, int y, double pickSize, PositionOf positionOf) {
  const CanvasPoint at{x, y};
  int best = kFarAway, found = -1;
  for (int i = 0; i < count; i++) {
    Pt3D p;
    CanvasPoint seen;
    if (!positionOf(i, p) || !projectTo(*projection, p, seen)) continue;
    const int d = CanvasDrawing::manhattanDistance(at, seen);
    // Both tests are strict: on equal distances the lower index stays, and an element with a
    // projected size of 12 is picked at distance 11 but not at 12.
    if (d < best && projection->projectedSize(p, pickSize) > d) {
      best = d;
      found = i;
    }
  }
  return found;
}

int ModelFeedback::findPart(Model* model, int x, int y) {
  if (!model || !projection) return -1;
  return nearestWithin(model->getPartCount(), x, y, 3 * partPickSize,
                       [&](int i, Pt3D& p) { return livePosition(model->getPart(i), p); });
}

int ModelFeedback::findNeuro(Model* model, int x, int y) {
  if (!model || !projection) return -1;
  return nearestWithin(model->getNeuroCount(), x, y, neuroPickSize, [&](int i, Pt3D& p) {
    Neuro* n = model->getNeuro(i);
    return getNeuroPosition(n, p, n->getClass());
  });
}

bool ModelFeedback::getNeuroPosition(Neuro* neuron, Pt3D& out, NeuroClass* cls) {
  if (!neuron) return false;
  // A neuron without a class has no hints and is placed by its attachment alone.
  const int hints = cls ? cls->getVisualHints() : 0;
  if (hints & 0x1) return false;  // invisible
  if (hints & (0x40 | 0x80)) {    // muscles sit at the joint's first part
    return livePosition(neuron->joint ? neuron->joint->part1 : neuron->part, out);
  }
  // Attachment to a part takes precedence over a joint; the two end hints below matter only for a
  // neuron on a joint without a part.
  if (neuron->part) return livePosition(neuron->part, out);
  if (!neuron->joint) return false;
  Pt3D p1, p2;
  const bool has1 = livePosition(neuron->joint->part1, p1), has2 = livePosition(neuron->joint->part2, p2);
  if (hints & 0x4) {
    // Only the hinted end has to be live. The output is written even when the answer is false, so
    // it means something only after true.
    out = p1;
    return has1;
  }
  if (hints & 0x8) {
    out = p2;
    return has2;
  }
  if (!has1 || !has2) return false;
  out = (p1 + p2) * 0.5;
  return true;
}
