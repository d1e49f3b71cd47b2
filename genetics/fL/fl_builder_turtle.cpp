// genetics/fL/fl_builder_turtle.cpp - fL_Builder: the turtle that lays a sequence out as Parts, Joints and Neurons.
//
// One walk over the sequence with an explicit stack for the brackets; the
// connections are made afterwards from indexes of the neuron words, so each
// one costs a binary search (or a pass over the words of the attractor's name).
#include "genetics/fL/fl_builder.h"

#include "genetics/fL/fl_branch.h"
#include "foundation/log/log.h"
#include "foundation/math/orient.h"
#include "model/f0_tables.h"
#include "model/model.h"
#include "model/neuro_class.h"
#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// Maps any finite value into the range 0 to 1, with 0 giving 0.5, so an unbounded formula result
// can be scaled onto a bounded property.
double sigmoid(double v) { return 1 / (1 + std::exp(-v)); }

void logError(const char* text) { logMessage("fL_Builder", "developModel", LOG_ERROR, text); }

// What an opening bracket saves and its closing bracket restores. The pointers only refer to
// elements of the model being built.
struct TurtleState {
  Pt3D direction;
  Part* part;
  Neuro* neuron;
};

// Parameter slots of "S".
constexpr int kPartSlots = 4;  // dn, fr, ing, as
const char* const partFields[kPartSlots] = {"dn", "fr", "ing", "as"};
constexpr int kJointSlot = 4;  // stif, rotstif, stam follow
const char* const jointFields[3] = {"stif", "rotstif", "stam"};
constexpr int kLengthSlot = 7;

// m + (M - m) * sigmoid(formula), or the default without a formula; false when it fails.
bool mappedValue(const fL_Word& word, int slot, ParamInterface& param, int field, double& value) {
  double min = 0, max = 1, def = 0;
  param.getMinMaxDouble(field, min, max, def);
  // A word without this formula takes the field's default as it is. Treating it as a formula of
  // value 0 would give the middle of the range instead.
  if (slot >= (int)word.formulas.size() || !word.formulas[(size_t)slot]) {
    value = def;
    return true;
  }
  double v = 0;
  if (!word.evaluateParam(slot, v)) return false;
  // With a range of 0.1 to 0.5, a formula value of 0 gives 0.3, and large positive values approach
  // 0.5.
  value = min + (max - min) * sigmoid(v);
  return true;
}

// Where the connections find their source neurons.
class NeuronIndex {
 public:
  // Reads the neuron pointers of the words, so it must be built after the walk in developModel has
  // set them all.
  explicit NeuronIndex(const fL_Builder::Sequence& sequence) : sequence(sequence) {
    size_t n = sequence.size();
    nextWithOutput.assign(n + 1, -1);
    // Filled from the back so that each position inherits the answer of the next one; the extra
    // last entry stays -1. With outputs at positions 1 and 4 of six items the table is 1, 1, 4, 4,
    // 4, -1, -1.
    for (size_t k = n; k-- > 0;) {
      const fL_Word& w = *sequence[k];
      bool output = w.neuron && w.neuron->getClass() && w.neuron->getClass()->getPreferredOutput() != 0;
      nextWithOutput[k] = output ? (long)k : nextWithOutput[k + 1];
    }
    for (size_t k = 0; k < n; k++)
      if (sequence[k]->neuron) neuronWords.push_back(k);
  }

  // Without an attractor: the nearest neuron word other than target's, searching
  // forward first. With one: the first neuron with an output from the closest
  // word to the attractor on.
  Neuro* findInputNeuron(size_t p, Neuro* target, fL_Word* attractor) {
    if (attractor) return fromAttractor(*attractor);
    // The position p belongs to a "C" word and is therefore not in the list, so this splits the
    // neuron words cleanly into those before and those after it.
    auto after = std::upper_bound(neuronWords.begin(), neuronWords.end(), p);
    auto forward = after;
    while (forward != neuronWords.end() && sequence[*forward]->neuron == target) ++forward;
    auto backward = after;
    long before = -1;
    while (backward != neuronWords.begin()) {
      --backward;
      if (sequence[*backward]->neuron != target) {
        before = (long)*backward;
        break;
      }
    }
    // A tie goes forward: from p = 5, neurons at 3 and 7 are both two away and the one at 7 is
    // taken.
    if (forward != neuronWords.end() && (before < 0 || *forward - p <= p - (size_t)before))
      return sequence[*forward]->neuron;
    return before >= 0 ? sequence[(size_t)before]->neuron : nullptr;
  }

 private:
  // The attractor only selects a starting position; the source is the first neuron with an output
  // at or after it. The target is not excluded, so a neuron can become its own input here.
  Neuro* fromAttractor(fL_Word& attractor) {
    long anchor = -1;
    double best = 0;
    for (size_t position : wordsNamed(attractor.name)) {
      double distance = attractor.distance(*sequence[position]);
      // A negative distance means the word does not count as a candidate.
      if (distance < 0) continue;
      // The strict comparison keeps the earliest of several equally close words.
      if (anchor < 0 || distance < best) {
        anchor = (long)position;
        best = distance;
      }
    }
    if (anchor < 0) return nullptr;
    long source = nextWithOutput[(size_t)anchor];
    return source >= 0 ? sequence[(size_t)source]->neuron : nullptr;
  }

  // The positions of the words of that name, in sequence order, found on first use.
  const std::vector<size_t>& wordsNamed(const SString& name) {
    auto found = byName.find(std::string(name.c_str()));
    if (found != byName.end()) return found->second;
    // The reference stays valid when later names are added, because a rehash does not move the
    // elements of an unordered_map. A name that no word has gets an empty list, so the scan is not
    // repeated for it.
    std::vector<size_t>& list = byName[std::string(name.c_str())];
    for (size_t k = 0; k < sequence.size(); k++)
      if (sequence[k]->name == name) list.push_back(k);
    return list;
  }

  // Only referred to: the sequence must outlive the index and keep its order, since all tables
  // hold positions in it.
  const fL_Builder::Sequence& sequence;
  std::vector<long> nextWithOutput;  // position -> first neuron word with an output from there, or -1
  std::vector<size_t> neuronWords;   // positions of the "N" words, ascending
  std::unordered_map<std::string, std::vector<size_t>> byName;
};

}  // namespace

// Joints go before the parts they connect, and each kind is removed from its end. The words of the
// sequence still hold their old neuron pointers afterwards, until developModel resets them.
void fL_Builder::clearModel(Model& model) {
  while (model.getJointCount() > 0) model.removeJoint(model.getJointCount() - 1, false);
  // Every neuron goes, so the inputs that refer to them need not be searched.
  while (model.getNeuroCount() > 0) model.removeNeuro(model.getNeuroCount() - 1, false);
  while (model.getPartCount() > 0) model.removePart(model.getPartCount() - 1, false, false);
  model.clearMappings();
}

// A running mean over the sticks that meet at the part, so no list of earlier values is needed.
// When a formula fails, the fields before it have already been changed.
int fL_Builder::averagePartProperties(Part* part, fL_Word& word, double count) {
  Param param;
  initPartParam(param, part);
  for (int i = 0; i < kPartSlots; i++) {
    int field = param.findId(partFields[i]);
    double value = 0;
    if (!mappedValue(word, i, param, field, value)) return 1;
    // One earlier stick with 0.4 and a new one with 0.8 give (0.4 * 1 + 0.8) / 2 = 0.6. With count
    // 0 the old content has no weight and the new value replaces it.
    param.setDouble(field, (param.getDouble(field) * count + value) / (count + 1));
  }
  return 0;
}

// Expects an empty model. The walk creates parts, joints and neurons and only notes the
// connections, because a connection may need a neuron that comes later in the sequence.
int fL_Builder::developModel(Model& model) {
  // Pointers from an earlier run refer to neurons that clearModel has removed, and NeuronIndex
  // would take them for live ones.
  for (auto& item : sequence) item->neuron = nullptr;
  Pt3D direction(1, 0, 0);
  Part* current = nullptr;
  Part* first = nullptr;
  Neuro* currentNeuron = nullptr;
  std::vector<TurtleState> saved;
  std::unordered_map<const Part*, double> sticks;
  // Position of each "C" word, with the neuron that was current there.
  std::vector<std::pair<size_t, Neuro*>> pending;

  for (size_t p = 0; p < sequence.size(); p++) {
    fL_Word& w = *sequence[p];
    // Words defined by the genotype itself have no shape of their own; they matter only to the
    // rules.
    if (!w.builtin) continue;
    if (w.type == TYPE_BRANCH) {
      if (static_cast<fL_Branch&>(w).branchKind == fL_Branch::OPEN) {
        saved.push_back({direction, current, currentNeuron});
      } else if (!saved.empty()) {
        direction = saved.back().direction;
        current = saved.back().part;
        currentNeuron = saved.back().neuron;
        saved.pop_back();
      }
      continue;
    }
    if (w.name == "S") {
      // No current part means no stick yet on this path. In "[S]S" the bracket restores the null
      // saved before the first stick, and the second stick then starts from the same root part.
      if (!current) {
        if (!first) {
          first = new Part(Part::SHAPE_BALL_AND_STICK);
          first->p = Pt3D(0, 0, 0);
          // Zero sticks, so the first stick's properties replace the root's initial ones instead
          // of being averaged with them.
          sticks[first] = 0;
          model.addPart(first);
          if (useMapping) first->addMapping(w.begin, w.end);
        }
        current = first;
      }
      if (averagePartProperties(current, w, sticks[current]) != 0) {
        logError("Error parsing word parameter");
        return 1;
      }
      sticks[current] += 1;
      Part* part = new Part(Part::SHAPE_BALL_AND_STICK);
      double v = 0;
      if (averagePartProperties(part, w, 0) != 0 || !w.evaluateParam(kLengthSlot, v)) {
        logError("Error parsing word parameter");
        // The part is not in the model yet, so nothing else would free it; the same holds for the
        // joint and the neuron in the error paths below.
        delete part;
        return 1;
      }
      bool lengthFormula = kLengthSlot < (int)w.formulas.size() && w.formulas[kLengthSlot];
      // A formula of value 0 gives length 1, the same as no formula, and the length stays within 0
      // to 2.
      double length = lengthFormula ? 2 * sigmoid(v) : 1.0;
      part->p = current->p + direction * length;
      sticks[part] = 1;
      model.addPart(part);
      if (useMapping) part->addMapping(w.begin, w.end);
      Joint* joint = new Joint;
      joint->attachToParts(current, part);
      Param param;
      initJointParam(param, joint);
      for (int i = 0; i < 3; i++) {
        int field = param.findId(jointFields[i]);
        double value = 0;
        if (!mappedValue(w, kJointSlot + i, param, field, value)) {
          logError("Error parsing word parameter");
          delete joint;
          return 1;
        }
        param.setDouble(field, value);
      }
      model.addJoint(joint);
      if (useMapping) joint->addMapping(w.begin, w.end);
      current = part;
    } else if (w.name == "N") {
      SString details = w.getParamText(w.findParam("d"));
      Neuro* neuron = new Neuro;
      neuron->setDetails(details.len() > 0 ? details : SString("N"));
      NeuroClass* neuroClass = neuron->getClass();
      if (!neuroClass) {
        logError("Error parsing neuron class");
        delete neuron;
        return 1;
      }
      model.addNeuro(neuron);
      if (useMapping) neuron->addMapping(w.begin, w.end);
      // A neuron that takes no inputs leaves the previous one current, so a following "C" still
      // connects to a neuron that can receive it.
      if (neuroClass->getPreferredInputs() != 0) currentNeuron = neuron;
      w.neuron = neuron;
    } else if (w.name == "C") {
      // The target is fixed now because brackets and later neurons change currentNeuron; the
      // source is looked up after the walk.
      pending.emplace_back(p, currentNeuron);
    } else if (w.name.startsWith("rot")) {
      double v = 0;
      if (!w.evaluateParam(0, v)) {
        logError("Error parsing rotation word");
        return 1;
      }
      // The angle lies between -pi and pi, and 0 means no turn. A value of 1 gives about 0.46 pi.
      double angle = 2 * M_PI * sigmoid(v) - M_PI;
      Orient rotation = Orient::identity;
      char axis = w.name.c_str()[3];
      rotation.rotate(Pt3D(axis == 'X' ? angle : 0, axis == 'Y' ? angle : 0, axis == 'Z' ? angle : 0));
      direction = rotation.transform(direction);
      // Keeps rounding errors of many turns from changing the stick lengths, which assume a unit
      // vector.
      direction.normalize();
    }
  }

  NeuronIndex index(sequence);
  for (const auto& [p, target] : pending) {
    if (!target) continue;
    int limit = target->getClass() ? target->getClass()->getPreferredInputs() : -1;
    // The count includes inputs added earlier in this loop, so when a neuron has a limit the first
    // "C" words in the sequence win. A limit of -1 means none.
    if (limit != -1 && target->getInputCount() >= limit) continue;
    fL_Word& c = *sequence[p];
    SString attractorText = c.getParamText(c.findParam("attr"));
    std::unique_ptr<fL_Word> attractor;
    // An attractor that cannot be read does not fail the development; the search falls back to the
    // nearest neuron.
    if (attractorText.len() > 0 && createWord(attractorText, attractor, 0, c.begin, c.end) != 0) attractor.reset();
    Neuro* source = index.findInputNeuron(p, target, attractor.get());
    double weight = 0;
    if (!c.evaluateParam(0, weight)) {
      logError("Error parsing word parameter");
      return 1;
    }
    // Without any source the neuron is connected to itself, so the connection is kept.
    Neuro* from = source ? source : target;
    target->addInput(from, weight);
    if (useMapping) from->addMapping(c.begin, c.end);
  }
  return 0;
}
