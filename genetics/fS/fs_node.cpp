// genetics/fS/fs_node.cpp - fS_Node: reading, writing and building one solid Part of an fS tree and its children.
#include "genetics/fS/fs_node.h"

#include "foundation/math/orient.h"
#include "foundation/text/number_format.h"
#include "genetics/fS/fs_branch_index_internal.h"
#include "genetics/fS/fs_exception.h"
#include "genetics/fS/fs_tables.h"
#include "genetics/part_distance.h"
#include "model/geometry_utils.h"
#include "model/model.h"
#include "model/neuro_class.h"
#include <cassert>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace {

// Reads a tree of nodes from text, writes it back and builds Parts, Joints and neurons from it.
// Parsing gives each node its own stretch of text and leaves the rest to its children; getState
// then passes factors, direction and location from parent to child, and buildModel turns the
// results into model elements. getState must therefore run before buildModel, and before anything
// that asks for a scale. Tree walks keep their own stacks instead of recursing, so a long chain of
// nodes does not exhaust the call stack.
constexpr int kJointLocation = 2;  // NeuroClass preferred location: on a Joint
// Far beyond any Part a Model keeps (it clamps scales to 5), and far below
// where the surface samplers' squares overflow (about 1e75) and a sampled
// line of infinite length asks for billions of points.
constexpr double kLargestScale = 1e30;

bool isFinite(const Pt3D& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// base^count, where a base of 0 with a negative count is the pole itself
// (pow would raise the divide-by-zero trap there).
double modifierFactor(double base, int count) {
  if (count == 0) return 1;
  if (base == 0 && count < 0) return std::numeric_limits<double>::infinity();
  return std::pow(base, count);
}

int jointShape(char joint) {
  switch (joint) {
    case 'b':
      return Joint::SHAPE_HINGE_X;
    case 'c':
      return Joint::SHAPE_HINGE_XY;
    default:
      return Joint::SHAPE_FIXED;
  }
}

// addMapping is given the last position, not the one after it: 5 characters from 10 on map 10 to
// 14. An empty range adds no mapping.
void mapRange(ModelElement* element, const fS_TextRange& range) {
  if (range.length > 0) element->addMapping(range.start, range.start + range.length - 1);
}

}  // namespace

// --- Parsing ---

fS_Node::fS_Node(int partType, fS_Node* parent, const fS_GenotypeParams& params)
    : parent(parent), partType(partType), genotypeParams(params) {
  fS_valueTables();
}

fS_Node::fS_Node(const fS_TextRange& range, fS_Node* parent, const fS_GenotypeParams& params)
    : fS_Node(0, parent, params) {
  // A branch waiting for its node, in the order a recursive reader would meet them.
  struct Branch {
    fS_Node* parent;
    fS_TextRange text;
  };
  // The delegated constructor has finished, so a throw below runs the
  // destructor, which frees every node made so far (each is owned by its parent
  // from the moment it exists).
  std::unique_ptr<fS_BranchIndex> index;  // made at the first group
  std::vector<Branch> work;
  fS_Node* node = this;
  fS_TextRange rest = range;
  for (;;) {
    // Moves rest past this node's own text; whatever remains belongs to its children.
    node->parseOwnText(rest);
    if (!rest.empty()) {
      std::vector<fS_TextRange> branches;
      if (rest.front() != '(') {
        branches.push_back(rest);
      } else {
        // Built from the whole range, which contains each group met later; a text without groups
        // never pays for it.
        if (!index) index = std::make_unique<fS_BranchIndex>(range);
        branches = index->branches(rest);
      }
      // Pushed in reverse, so the first branch is popped first and children join their parent in
      // the order of the text.
      for (auto it = branches.rbegin(); it != branches.rend(); ++it) work.push_back({node, *it});
    }
    if (work.empty()) break;
    Branch next = work.back();
    work.pop_back();
    node = new fS_Node(0, next.parent, next.parent->genotypeParams);
    next.parent->children.push_back(node);
    rest = next.text;
  }
}

fS_Node::~fS_Node() { freeContents(); }

void fS_Node::freeContents() {
  for (fS_NeuronSpec* n : neurons) delete n;
  neurons.clear();
  // Descendants are gathered in one list, and each gives up its children before it is deleted.
  // Otherwise destructors would nest one call deeper per level of the tree.
  std::vector<fS_Node*> pending = std::move(children);
  children.clear();
  while (!pending.empty()) {
    fS_Node* node = pending.back();
    pending.pop_back();
    pending.insert(pending.end(), node->children.begin(), node->children.end());
    node->children.clear();
    delete node;  // childless now, so its destructor goes no deeper
  }
}

// The order of the pieces is fixed: a "[" that follows the "{...}" block is not read here and
// stays in the text left for the children.
void fS_Node::parseOwnText(fS_TextRange& range) {
  textRange = range;
  parseModifiers(range);
  parsePartType(range);
  if (range.front() == '[') parseNeurons(range);
  if (range.front() == '{') parseParams(range);
  // Cuts the range from all the remaining text down to what this node used: starting at 10 and
  // stopping at 14 gives a length of 4.
  textRange.length = range.start - textRange.start;
}

// prefix -> { joint sign | modifier letter }
void fS_Node::parseModifiers(fS_TextRange& range) {
  int letter = 0;
  while (letter < range.length && !fS_partCode(range.text[letter])) letter++;
  if (letter == range.length) throw fS_Exception("Part type missing", range.start);
  for (int i = 0; i < letter; i++) {
    char c = range.text[i];
    char lower = (char)std::tolower((unsigned char)c), upper = (char)std::toupper((unsigned char)c);
    // strchr also finds the terminating zero of a string, so a zero character has to be ruled out
    // first. A later joint sign replaces an earlier one.
    if (c != '\0' && std::strchr(fS_jointSigns, lower)) {
      joint = lower;
    } else if (c != '\0' && std::strchr(fS_modifierSigns, upper)) {
      // Upper case adds one and lower case takes one away, so two upper and one lower of the same
      // letter give 1. An entry may end at 0; it then writes nothing and acts as a factor of 1.
      modifiers[upper] += c == upper ? 1 : -1;
    } else {
      throw fS_Exception("Invalid modifier", range.start + i);
    }
  }
  range.advance(letter);
}

void fS_Node::parsePartType(fS_TextRange& range) {
  partType = fS_partCode(range.front());
  range.advance(1);
}

// neuron-block -> "[" neuron { ";" neuron } "]"
void fS_Node::parseNeurons(fS_TextRange& range) {
  std::vector<int> marks = fS_findSeparators(range, ';', ']');
  if (marks.empty()) throw fS_Exception("Lacking neuro end sign", range.start);
  for (size_t k = 0; k + 1 < marks.size(); k++) {
    // The marks count from the character after the "[", starting with -1. For "[N;N]" they are -1,
    // 1 and 3, so the neurons are read at offsets 1 and 3 with length 1, and the range then
    // advances by 5, past the "]".
    auto neuron = std::make_unique<fS_NeuronSpec>(range.sub(marks[k] + 2, marks[k + 1] - marks[k] - 1));
    neurons.push_back(neuron.release());
  }
  range.advance(marks.back() + 2);
}

// parameter-block -> "{" key "=" number { "," key "=" number } "}"
void fS_Node::parseParams(fS_TextRange& range) {
  std::vector<int> marks = fS_findSeparators(range, ',', '}');
  if (marks.empty()) throw fS_Exception("Lacking param end sign", range.start);
  for (size_t k = 0; k + 1 < marks.size(); k++) {
    fS_TextRange piece = range.sub(marks[k] + 2, marks[k + 1] - marks[k] - 1);
    std::string text = piece.str();
    size_t equals = text.find('=');
    if (equals == std::string::npos) throw fS_Exception("Parameter separator expected", range.start);
    std::string key = text.substr(0, equals);
    // The reported place is the sign just before the key, the "{" or the ",".
    if (!fS_isParamKey(key)) throw fS_Exception("Invalid parameter key", piece.start - 1);
    int equalsPosition = piece.start + (int)equals;
    double value = fS_parseNumber(text.c_str() + equals + 1, equalsPosition);
    if (fS_isScaleKey(key) && value <= 0) throw fS_Exception("Invalid value of radius parameter", equalsPosition);
    // A key given twice keeps its last value.
    params[key] = value;
  }
  range.advance(marks.back() + 2);
}

// --- Writing and listing ---

void fS_Node::appendOwnText(SString& out) const {
  if (joint != fS_defaultJoint) out += joint;
  // Letters come out in map order and cancelled ones are gone, so the text can differ from the one
  // that was read.
  for (const auto& [letter, count] : modifiers)
    for (int i = 0; i < std::abs(count); i++) out += count > 0 ? letter : (char)std::tolower((unsigned char)letter);
  out += fS_partLetters[partType];
  if (!neurons.empty()) {
    out += '[';
    for (size_t i = 0; i < neurons.size(); i++) {
      if (i > 0) out += ';';
      out += neurons[i]->toString();
    }
    out += ']';
  }
  if (!params.empty()) {
    out += '{';
    bool first = true;
    for (const auto& [key, value] : params) {
      if (!first) out += ',';
      first = false;
      out += key.c_str();
      out += '=';
      out += doubleToString(4, value).c_str();
    }
    out += '}';
  }
}

SString fS_Node::toString() const {
  // One child follows its parent directly, several stand in "(...)".
  struct Frame {
    const fS_Node* node;
    size_t next;
  };
  SString out;
  appendOwnText(out);
  std::vector<Frame> stack{{this, 0}};
  while (!stack.empty()) {
    const fS_Node* node = stack.back().node;
    size_t next = stack.back().next;
    size_t count = node->children.size();
    if (next == count) {
      if (count >= 2) out += ')';
      stack.pop_back();
      continue;
    }
    if (count >= 2) out += next == 0 ? '(' : ',';
    // Advanced before the push below, which may move the stack's storage; node and next are copies
    // for the same reason. The child's own text is written when it is pushed, so a frame only
    // handles brackets and commas.
    stack.back().next++;
    const fS_Node* child = node->children[next];
    child->appendOwnText(out);
    stack.push_back({child, 0});
  }
  return out;
}

// Lists the nodes in preorder, children in list order. Both getState and buildModel rely on a
// parent coming before its children, and the neuron numbers used by inputs follow this order too.
std::vector<fS_Node*> fS_Node::getAllNodes() {
  std::vector<fS_Node*> found;
  std::vector<fS_Node*> stack{this};
  while (!stack.empty()) {
    fS_Node* node = stack.back();
    stack.pop_back();
    found.push_back(node);
    stack.insert(stack.end(), node->children.rbegin(), node->children.rend());
  }
  return found;
}

int fS_Node::getNodeCount() const {
  int count = 0;
  std::vector<const fS_Node*> stack{this};
  while (!stack.empty()) {
    const fS_Node* node = stack.back();
    stack.pop_back();
    count++;
    stack.insert(stack.end(), node->children.begin(), node->children.end());
  }
  return count;
}

std::vector<fS_NeuronSpec*> fS_Node::getAllNeurons() {
  std::vector<fS_NeuronSpec*> found;
  for (fS_Node* node : getAllNodes()) found.insert(found.end(), node->neurons.begin(), node->neurons.end());
  return found;
}

// --- Geometry ---

double fS_Node::getParam(const std::string& key) const {
  // A value in the node's own text wins over the default; a key with neither is an error.
  auto own = params.find(key);
  if (own != params.end()) return own->second;
  const std::map<std::string, double>& defaults = fS_valueTables().defaults;
  auto standard = defaults.find(key);
  if (standard != defaults.end()) return standard->second;
  throw fS_Exception("Default value missing", 0);
}

// Needs the state that computeOwnState makes. The "s" value and the size factor act on all three
// axes: x = 2, s = 1.5 and a factor of 2 give an extent of 6.
Pt3D fS_Node::getScale() const {
  assert(state);
  double s = getParam("s") * state->sizeFactor;
  return Pt3D(getParam("x") * s, getParam("y") * s, getParam("z") * s);
}

double fS_Node::calculateVolume() const { return GeometryUtils::calculateSolidVolume(partType, getScale()); }

bool fS_Node::isPartScaleValid() const {
  Pt3D scale = getScale();
  return isFinite(scale) && GeometryUtils::isSolidPartScaleValid(partType, scale, true);
}

// Reads only the node's own values and takes a missing one as 0, without consulting the table of
// defaults.
Pt3D fS_Node::getTurn() const {
  auto own = [this](const char* key) {
    auto it = params.find(key);
    return it == params.end() ? 0.0 : it->second;
  };
  return Pt3D(own("tx"), own("ty"), own("tz"));
}

Pt3D fS_Node::getRotation() const {
  auto own = [this](const char* key) {
    auto it = params.find(key);
    return it == params.end() ? 0.0 : it->second;
  };
  Pt3D rotation(own("rx"), own("ry"), own("rz"));
  if (genotypeParams.turnAlsoRotates) rotation += getTurn();
  return rotation;
}

// The comparison is written as a negated "greater than 0" so that NaN, which fails each
// comparison, is rejected as well.
void fS_Node::checkScale(const Pt3D& scale) const {
  // The placement search and the Part's shape need a positive extent on every axis, within what doubles can sample.
  if (!(scale.x > 0 && scale.y > 0 && scale.z > 0) || scale.maxComponent() > kLargestScale || !isFinite(scale))
    throw fS_Exception("Invalid part scale", textRange.start);
}

// Both nodes need their state, and this node's direction must already be turned and normalized, as
// computeOwnState does before calling. The two Parts are temporary and are not added to a model.
double fS_Node::calculateDistanceFromParent() const {
  assert(parent && state && parent->state);
  Pt3D scale = getScale(), parentScale = parent->getScale();
  checkScale(scale);
  parent->checkScale(parentScale);
  Part moving(partType);
  moving.scale = scale;
  moving.setRot(getRotation());
  moving.p = state->direction;
  Part fixed(parent->partType);
  fixed.scale = parentScale;
  fixed.setRot(parent->getRotation());
  return estimatePartDistance(moving, fixed, genotypeParams.placementPrecision, genotypeParams.surfaceDensity);
}

void fS_Node::computeOwnState(const fS_State& given, bool calculateLocations) {
  fS_State s = given;
  // Ingestion is not inherited: a child starts again from 1, while friction and size factors build
  // up along the path. With a base of 2 and one raising size modifier on both parent and child,
  // the child's size factor is 4 times the given one.
  if (parent) s.ingestionFactor = 1;
  for (const auto& [letter, count] : modifiers) {
    double f = modifierFactor(genotypeParams.modifierBase, count);
    if (letter == fS_ingestionModifier) s.ingestionFactor *= f;
    if (letter == fS_frictionModifier) s.frictionFactor *= f;
    if (letter == fS_sizeModifier) s.sizeFactor *= f;
  }
  // Stored before the location is worked out, because the distance calculation reads the scale and
  // direction from it.
  state = std::make_unique<fS_State>(s);
  if (!parent || !calculateLocations) return;
  Orient turn = Orient::identity;
  turn.rotate(getTurn());
  state->direction = turn.transform(state->direction);
  // The location starts as the parent's, so a direction of length 1 makes the offset exactly as
  // long as the distance.
  state->direction.normalize();
  state->location += state->direction * calculateDistanceFromParent();
}

// Only the starting node takes the given state; for the others the parent's is ready, because
// parents are listed first.
void fS_Node::getState(const fS_State& given, bool calculateLocations) {
  for (fS_Node* node : getAllNodes())
    node->computeOwnState(node == this ? given : *node->parent->state, calculateLocations);
}

// --- Model building ---

void fS_Node::createPart(Model& model) {
  Pt3D scale = getScale();
  // The checks come before the Part is allocated, so a throw leaves no Part without an owner.
  checkScale(scale);
  double friction = getParam("f") * state->frictionFactor;
  double ingestion = getParam("i") * state->ingestionFactor;
  if (!std::isfinite(friction) || !std::isfinite(ingestion))
    throw fS_Exception("Invalid part property", textRange.start);
  part = new Part(partType);
  part->p = state->location;
  part->friction = friction;
  part->ingest = ingestion;
  part->scale = scale;
  part->setRot(getRotation());
  model.addPart(part);
}

// Expects the parent's Part and this node's own to exist already, and maps the Joint to the same
// text as the Part.
Joint* fS_Node::addJoint(Model& model) {
  Joint* j = new Joint;
  j->shape = jointShape(joint);
  j->attachToParts(parent->part, part);
  model.addJoint(j);
  mapRange(j, textRange);
  return j;
}

void fS_Node::addNeurons(Model& model, Joint* ownJoint) {
  for (fS_NeuronSpec* spec : neurons) {
    // Only the Neuro portion of the spec is copied; its input numbers and weights are not turned
    // into connections here.
    Neuro* n = new Neuro;
    *n = *spec;
    model.addNeuro(n);
    if (spec->end >= spec->start) n->addMapping(spec->start, spec->end);
    NeuroClass* c = n->getClass();
    // A class that prefers a Joint gets this node's own; the starting node of the build has none,
    // so its neurons go to the Part.
    if (c && c->getPreferredLocation() == kJointLocation && ownJoint)
      n->attachToJoint(ownJoint);
    else
      n->attachToPart(part);
  }
}

// Requires getState with locations to have run. Parts, Joints and neurons are added node by node
// in preorder, so a Joint finds its parent's Part in place, and a checkpoint follows each node's
// elements.
void fS_Node::buildModel(Model& model) {
  for (fS_Node* node : getAllNodes()) {
    node->createPart(model);
    Joint* ownJoint = node != this ? node->addJoint(model) : nullptr;
    node->addNeurons(model, ownJoint);
    model.checkpoint();
    mapRange(node->part, node->textRange);
  }
}
