// genetics/fH/fh_body_builder.cpp - fH_Builder's stick tree, body layout and brain.
#include "genetics/fH/fh_builder.h"

#include "foundation/log/log.h"
#include "foundation/param/param_object.h"
#include "genetics/fH/fh_geometry.h"
#include "model/model.h"
#include "model/neuro_class.h"
#include <cfloat>

// Turns the builder's handles into a Model in three stages. buildStickTree orders the sticks so
// that a parent comes before its children, buildModel walks that order to create Parts and Joints,
// and developBrain then places the neurons and links them. The stages pass their results through
// the handles: a stick's Parts, points and joint must be set before a neuron looks for its place,
// and the neurons must exist before the connections are resolved.
void fH_Builder::buildStickTree() {
  stickConnections.clear();
  stickOrder.clear();
  int n = (int)sticks.size();
  if (n == 0) return;
  if (n == 1) {
    stickConnections.emplace_back(-1, 0);
    stickOrder.push_back(0);
    return;
  }
  auto dist = [&](int a, int b) { return sticks[(size_t)a]->distance(*sticks[(size_t)b]); };
  int p = 0, c = 1;
  // Sticks 0 and 1 stand as the starting pair unless another pair is strictly nearer, so p and c
  // stay valid even when comparisons fail on not-a-number distances.
  double best = dist(0, 1);
  for (int i = 0; i < n - 1; i++)
    for (int j = i + 1; j < n; j++) {
      double d = dist(i, j);
      if (d < best) best = d, p = i, c = j;
      // Distance has a direction, from the y end of the first stick to the x end of the second, so
      // each pair is measured both ways. The smaller value decides which of the two becomes the
      // root.
      d = dist(j, i);
      if (d < best) best = d, p = j, c = i;
    }
  stickConnections.emplace_back(-1, p);
  stickConnections.emplace_back(p, c);
  stickOrder.push_back(p);
  stickOrder.push_back(c);
  // Each unplaced stick keeps its nearest placed one, updated as sticks are
  // placed (a later-placed stick wins only when strictly nearer, so ties go
  // to the one earlier in the order, as a scan in placing order would find).
  std::vector<char> placed((size_t)n, 0);
  placed[(size_t)p] = placed[(size_t)c] = 1;
  // With DBL_MAX and a strict comparison, an infinite or not-a-number distance is never recorded,
  // and the stick's parent stays -1.
  std::vector<double> nearest((size_t)n, DBL_MAX);
  std::vector<int> parent((size_t)n, -1);
  // Measures from the placed stick a to the unplaced stick k, the same direction as parent to
  // child.
  auto offer = [&](int a) {
    for (int k = 0; k < n; k++) {
      if (placed[(size_t)k]) continue;
      double d = dist(a, k);
      if (d < nearest[(size_t)k]) nearest[(size_t)k] = d, parent[(size_t)k] = a;
    }
  };
  offer(p);
  offer(c);
  // Two sticks are already placed, so five sticks need three rounds. Each round places exactly
  // one.
  for (int round = 0; round < n - 2; round++) {
    int chosen = -1;
    double bestDistance = DBL_MAX;
    // On equal distances the lower stick index is chosen, which keeps the tree the same for the
    // same genotype.
    for (int k = 0; k < n; k++)
      if (!placed[(size_t)k] && parent[(size_t)k] >= 0 && nearest[(size_t)k] < bestDistance)
        bestDistance = nearest[(size_t)k], chosen = k;
    if (chosen < 0) {  // no finite distance at all (not-a-number coordinates): the first unplaced stick
      for (int k = 0; k < n && chosen < 0; k++)
        if (!placed[(size_t)k]) chosen = k;
      // Hanging it on the root keeps one entry per stick in the tree and leaves its parent placed
      // earlier in the order.
      parent[(size_t)chosen] = stickOrder[0];
    }
    stickConnections.emplace_back(parent[(size_t)chosen], chosen);
    stickOrder.push_back(chosen);
    placed[(size_t)chosen] = 1;
    // Follows the placed mark, so the stick is never offered to itself as a parent.
    offer(chosen);
  }
}

Model* fH_Builder::buildModel(bool usingCheckpoints) {
  Model* model = new Model(Model::SHAPETYPE_UNKNOWN);
  buildStickTree();
  model->open(usingCheckpoints, false);
  int n = (int)sticks.size();
  // Children of every stick in connection-list order, and each stick's parent.
  std::vector<std::vector<fH_StickHandle*>> children((size_t)n);
  std::vector<int> parentOf((size_t)n, -1);
  std::vector<int> childIndex((size_t)n, -1);
  for (const auto& [parent, child] : stickConnections) {
    parentOf[(size_t)child] = parent;
    if (parent >= 0) {
      // Read before the push, so the size is the child's own position: the third child gets 2.
      childIndex[(size_t)child] = (int)children[(size_t)parent].size();
      children[(size_t)parent].push_back(sticks[(size_t)child].get());
    }
  }
  // The length follows the 2N coordinates and seven other stick properties, in the order
  // prepareParams adds them. For N = 3 that is field 13.
  int lengthField = 2 * dimensions + 7;
  for (int index : stickOrder) {
    fH_StickHandle* s = sticks[(size_t)index].get();
    int q = parentOf[(size_t)index];
    Pt3D start(0, 0, 0), direction(1, 0, 0);
    if (q < 0) {
      s->firstPart = s->createPart({}, model, createMapping);
      s->firstPart->p = start;
      s->firstPoint = s->x;
      model->checkpoint();
    } else {
      fH_StickHandle* parent = sticks[(size_t)q].get();
      // A child starts at the very Part its parent ends with, which is what joins the sticks. The
      // parent must therefore be laid out already, as stickOrder ensures.
      s->firstPart = parent->secondPart;
      s->firstPoint = parent->secondPoint;
      start = s->firstPart->p;
      // An only child keeps this direction and continues its parent in a straight line.
      direction = parent->secondPart->p - parent->firstPart->p;
      direction.normalize();
      int count = (int)children[(size_t)q].size();
      int g = childIndex[(size_t)index];
      if (g < 0) {
        logPrintf("fH_Builder", "buildModel", LOG_ERROR, "Invalid behaviour");
        delete model;
        return nullptr;
      }
      // Several children spread over a sphere of count + 1 points. Point 0 is turned onto the way
      // back to the parent and left empty, and child g takes point g + 1. Two children thus use
      // points 1 and 2 of 3, and neither folds back along the parent.
      if (count >= 2) {
        Pt3D back = parent->firstPart->p - parent->secondPart->p;
        back.normalize();
        Orient rotation = rotationBetween(fibonacciSpherePoint(count + 1, 0), back);
        direction = rotation.transform(fibonacciSpherePoint(count + 1, g + 1));
        direction.normalize();
      }
    }
    double length = s->properties->getParam().getDouble(lengthField);
    Pt3D end = start + direction * length;
    const std::vector<fH_StickHandle*>& own = children[(size_t)index];
    // The shared point becomes the mean of this stick's y and the x of each child. With one
    // dimension, y = 0.3 and children at 0.6 and 0.9, the sum 1.8 divided by 3 gives 0.6.
    s->secondPoint = s->y;
    for (fH_StickHandle* child : own)
      for (int i = 0; i < dimensions; i++) s->secondPoint[(size_t)i] += child->x[(size_t)i];
    s->secondPart = s->createPart(own, model, createMapping);
    s->secondPart->p = end;
    for (double& v : s->secondPoint) v /= (double)own.size() + 1;
    s->joint = s->createJoint(model, createMapping);
    if (!s->joint) {
      logPrintf("fH_Builder", "buildModel", LOG_ERROR, "Joint cannot be created");
      delete model;
      return nullptr;
    }
    model->checkpoint();
  }
  if (developBrain(model, createMapping) < 0) {
    delete model;
    return nullptr;
  }
  model->close(false);
  return model;
}

int fH_Builder::developBrain(Model* model, bool mapping) {
  int detailsField = 2 * dimensions;
  for (auto& h : neurons) {
    Neuro* neuro = new Neuro;
    h->neuron = neuro;
    SString details = h->properties->getParam().getString(detailsField);
    if (details.len() == 0) details = "N";
    neuro->setDetails(details);
    // Checked before addNeuro: until then the neuron belongs to this method, which must delete it
    // and clear the handle's pointer on failure.
    NeuroClass* cls = neuro->getClass();
    if (!cls) {
      logPrintf("fH_Builder", "developBrain", LOG_ERROR, "NeuroClass given in details \"%s\" does not exist",
                details.c_str());
      delete neuro;
      h->neuron = nullptr;
      return -1;
    }
    model->addNeuro(neuro);
    // Neurons that prefer a Joint compare centres with each stick. Without sticks, neither branch
    // runs and the neuron stays unattached.
    if (cls->getPreferredLocation() == 2 && !sticks.empty()) {
      fH_StickHandle* best = sticks[0].get();
      double bestDistance = h->distance(*best);
      for (auto& s : sticks) {
        double d = h->distance(*s);
        if (d < bestDistance) bestDistance = d, best = s.get();
      }
      neuro->attachToJoint(best->joint);
    } else if (cls->getPreferredLocation() == 1 && !sticks.empty()) {
      std::vector<double> centre((size_t)dimensions);
      // Nearness to a Part is judged in the N-dimensional genotype space, against the averaged
      // points from buildModel, not against 3D positions.
      for (int i = 0; i < dimensions; i++) centre[(size_t)i] = (h->x[(size_t)i] + h->y[(size_t)i]) / 2;
      Part* best = sticks[0]->firstPart;
      double bestDistance = fH_vectorDistance(centre, sticks[0]->firstPoint);
      for (auto& s : sticks) {
        double d = fH_vectorDistance(centre, s->secondPoint);
        if (d < bestDistance) bestDistance = d, best = s->secondPart;
      }
      neuro->attachToPart(best);
    }
    if (mapping) neuro->addMapping(h->begin, h->end);
    model->checkpoint();
  }
  int weightField = 2 * dimensions;
  // Runs after the neuron loop because the nearest neuron may come from any line of the genotype.
  for (auto& k : connections) {
    fH_NeuronHandle* source = nullptr;
    double bestSource = DBL_MAX;
    for (auto& n : neurons) {
      if (n->neuron->getClass()->getPreferredOutput() <= 0) continue;
      double d = n->distance(*k);
      if (d < bestSource) bestSource = d, source = n.get();
    }
    // A connection without a usable source or target is skipped without failing the build.
    if (!source) continue;
    fH_NeuronHandle* target = nullptr;
    double bestTarget = DBL_MAX;
    for (auto& n : neurons) {
      int inputs = n->neuron->getClass()->getPreferredInputs();
      // A preference of -1 sets no limit. Otherwise inputs added by earlier connections count:
      // when a class prefers one input, the second connection goes to the next nearest neuron with
      // room. Connection order therefore affects the result.
      if (inputs != -1 && n->neuron->getInputCount() >= inputs) continue;
      double d = k->distance(*n);
      if (d < bestTarget) bestTarget = d, target = n.get();
    }
    if (!target) continue;
    target->neuron->addInput(source->neuron, k->properties->getParam().getDouble(weightField), nullptr);
    if (mapping) target->neuron->addMapping(k->begin, k->end);
    model->checkpoint();
  }
  return 0;
}
