// model/model.cpp - Model, a creature's body (Parts joined by Joints) and brain (Neuros).
#include "model/model.h"

#include "foundation/log/log.h"
#include "foundation/math/random_generator.h"
#include <algorithm>
#include <atomic>

namespace {
// Shared by all Models in the process. Relaxed access is enough because the number stands alone
// and no other data is published through it.
std::atomic<int32_t> elementLimit{Model::kDefaultElementLimit};
}  // namespace

int32_t Model::getElementLimit() { return elementLimit.load(std::memory_order_relaxed); }

// Zero and negative limits become 1, so a Model with a single element always fits.
void Model::setElementLimit(int32_t limit) { elementLimit.store(std::max(1, limit), std::memory_order_relaxed); }

// --- Construction ---

void Model::init(ShapeType declaredShapeType) {
  declared_shapetype = declaredShapeType;
  shapetype = SHAPETYPE_UNKNOWN;
  buildstatus = STATE_EMPTY;
  startenergy = 1.0;
  f0genoknown = true;
}

Model::Model(ShapeType declaredShapeType) { init(declaredShapeType); }

// The flags go into the initializer list and survive init(), which doesn't touch them; they have
// to be set before buildFromGeno() runs.
Model::Model(const Geno& src, ShapeType declaredShapeType, bool buildmaps, bool useCheckpoints,
             bool isCheckpoint)
    : geno(src), buildmaps(buildmaps), using_checkpoints(useCheckpoints), is_checkpoint(isCheckpoint) {
  init(declaredShapeType);
  buildFromGeno();
}

// Copies the elements rather than building again from the genotype. The status is STATE_BUILDING
// during the copy, so that close() on a checkpoint copy doesn't warn about a missing open().
Model::Model(const Model& src, bool buildmaps, bool useCheckpoints, bool isCheckpoint)
    : buildmaps(buildmaps), using_checkpoints(useCheckpoints), is_checkpoint(isCheckpoint) {
  init(SHAPETYPE_UNKNOWN);
  buildstatus = STATE_BUILDING;
  geno = src.geno;
  f0genoknown = false;
  shapetype = src.shapetype;
  declared_shapetype = src.declared_shapetype;
  startenergy = src.startenergy;
  copyElementsFrom(src);
  // Copied checkpoints are made with useCheckpoints false, so they hold no checkpoints of their
  // own.
  if (useCheckpoints)
    for (const Model* cp : src.checkpoints) checkpoints.push_back(new Model(*cp, cp->buildmaps, false, true));
  // Only a checkpoint copy goes through the check again, and is_checkpoint makes close() choose
  // CHECKPOINT_CHECK. Any other copy takes over the source's status unchecked.
  if (isCheckpoint)
    close(false);
  else
    buildstatus = src.buildstatus;
  if (src.map) map = new MultiMap(*src.map);
  if (src.f0map) f0map = new MultiMap(*src.f0map);
}

Model& Model::operator=(const Model& src) {
  // Without this test clear() would delete the very elements that are about to be copied.
  if (this == &src) return *this;
  clear();
  open(src.using_checkpoints, src.is_checkpoint);
  copyElementsFrom(src);
  buildstatus = src.buildstatus;
  return *this;
}

Model::~Model() {
  // Listeners run before clear(), while the elements still exist.
  delete_listeners.action(reinterpret_cast<intptr_t>(this));
  clear();
}

// Appends copies and rebuilds their links by index, since the pointers in src lead to src's own
// elements. The refnos in src must therefore equal the list positions. The bases shift them past
// elements already here: with partBase 3, a Joint between source Parts 0 and 2 is attached to
// Parts 3 and 5. A missing link is passed on as -1.
void Model::copyElementsFrom(const Model& src) {
  int partBase = parts.size(), jointBase = joints.size(), neuroBase = neurons.size();
  for (const Part* p : src.parts) addPart(new Part(*p));
  for (const Joint* j : src.joints) {
    Joint* copy = addJoint(new Joint(*j));
    int p1 = j->part1 ? j->part1->refno : -1, p2 = j->part2 ? j->part2->refno : -1;
    copy->attachToParts(p1 >= 0 ? partBase + p1 : -1, p2 >= 0 ? partBase + p2 : -1);
  }
  for (const Neuro* n : src.neurons) {
    Neuro* copy = addNeuro(new Neuro(*n));
    if (n->part_refno >= 0)
      copy->attachToPart(partBase + n->part_refno);
    else
      copy->attachToJoint(n->joint_refno >= 0 ? jointBase + n->joint_refno : -1);
    // The copy is not checked again, so its refnos must follow the new links now.
    copy->part_refno = copy->part ? copy->part->refno : -1;
    copy->joint_refno = copy->joint ? copy->joint->refno : -1;
  }
  // Inputs need a second pass because a Neuro may read from one later in the list, whose copy must
  // exist first. An input without a source Neuro is kept, with its weight and info, so the input
  // numbering stays the same.
  for (int k = 0; k < src.neurons.size(); k++) {
    const Neuro* n = src.neurons[k];
    Neuro* copy = neurons[neuroBase + k];
    for (int l = 0; l < n->getInputCount(); l++) {
      double weight = 0;
      Neuro* source = n->getInput(l, weight);
      SString info = n->getInputInfo(l);
      copy->addInput(source ? getNeuro(neuroBase + source->refno) : nullptr, weight, &info);
    }
  }
  updateRefnos();
}

// --- Building element by element ---

void Model::open(bool useCheckpoints, bool isCheckpoint) {
  // A repeated open() during building changes nothing: the flags and the map collected so far stay
  // as they are.
  if (buildstatus == STATE_BUILDING) return;
  using_checkpoints = useCheckpoints;
  is_checkpoint = isCheckpoint;
  buildstatus = STATE_BUILDING;
  mappingChanged = false;
  // Makes the next getGeno() on the closed Model write the f0 text again instead of returning the
  // stored one.
  f0genoknown = false;
  deleteMap();
}

// Takes ownership: deleteElements() will delete the Part, so it must come from new and belong to
// no other list. The refno is read before the push and so equals the new index. addJoint() and
// addNeuro() work the same way.
Part* Model::addPart(Part* p) {
  p->owner = this;
  p->refno = parts.size();
  parts.push(p);
  return p;
}

Joint* Model::addJoint(Joint* j) {
  j->owner = this;
  j->refno = joints.size();
  joints.push(j);
  return j;
}

Neuro* Model::addNeuro(Neuro* n) {
  n->owner = this;
  n->refno = neurons.size();
  neurons.push(n);
  return n;
}

// A missing open() only causes a warning, and closing goes on. The limit is tested before the
// check, so an oversized Model is refused without that work. With a limit of 100000, exactly
// 100000 elements pass and 100001 fail.
bool Model::close(bool buildingLiveModel) {
  if (buildstatus != STATE_BUILDING) logPrintf("Model", "close", LOG_WARN, "Unexpected close() - no open()");
  if (getElementCount() > getElementLimit()) {
    logPrintf("Model", "close", LOG_ERROR, "%d elements (Parts, Joints and Neuros), more than the limit of %d%s",
              getElementCount(), getElementLimit(), genoNameSuffix().c_str());
    buildstatus = STATE_INVALID;
    return false;
  }
  // The checkpoint flag takes precedence: buildingLiveModel has no effect on a checkpoint.
  CheckMode mode = is_checkpoint ? CHECKPOINT_CHECK : (buildingLiveModel ? LIVE_CHECK : NORMAL_CHECK);
  if (!internalCheck(mode)) {
    buildstatus = STATE_INVALID;
    return false;
  }
  buildstatus = STATE_VALID;
  // Runs after the check because the map stores element codes made from list positions, and only
  // for a valid Model.
  if (mappingChanged) rebuildGenoMapFromElements();
  return true;
}

// Adds to the map without clearing it, and creates it if needed. Elements without a mapping are
// passed over. For example, Part 2 mapped to positions 5 to 7 links that range to code 0x10000002.
void Model::rebuildGenoMapFromElements() {
  MultiMap& m = getMap();
  for (int i = 0; i < parts.size(); i++)
    if (const MultiRange* r = parts[i]->getMapping()) m.addMultiRange(*r, MultiRange(partToMap(i), partToMap(i)));
  for (int i = 0; i < joints.size(); i++)
    if (const MultiRange* r = joints[i]->getMapping())
      m.addMultiRange(*r, MultiRange(jointToMap(i), jointToMap(i)));
  for (int i = 0; i < neurons.size(); i++)
    if (const MultiRange* r = neurons[i]->getMapping())
      m.addMultiRange(*r, MultiRange(neuroToMap(i), neuroToMap(i)));
}

void Model::checkpoint() {
  if (!using_checkpoints) return;
  // The snapshot finds its links through refnos, which may be out of date after removals.
  updateRefnos();
  checkpoints.push_back(new Model(*this, false, false, true));
}

void Model::setJointsUseDelta(bool use) {
  for (Joint* j : joints) j->useDelta(use);
}

void Model::resetJointDeltas() {
  for (Joint* j : joints) j->resetDelta();
}

void Model::rebuild(bool newBuildmaps) {
  buildmaps = newBuildmaps;
  // clear() empties geno, so the source genotype has to be saved across it. The buildmaps value
  // set above is left alone by clear().
  Geno source = geno;
  clear();
  geno = source;
  buildFromGeno();
}

// --- Removing ---

void Model::removeNeuro(int index, bool removeReferences) {
  Neuro* n = getNeuro(index);
  if (!n) return;
  if (removeReferences)
    for (Neuro* other : neurons)
      while (other->removeInput(n) >= 0) {
      }
  neurons.remove(index);
  delete n;
}

void Model::removeNeuros(const SListTempl<Neuro*>& list) {
  for (Neuro* n : list) {
    // Each index is looked up afresh because every removal moves later Neuros down. A Neuro that
    // is already gone, such as a duplicate entry, isn't found and is skipped without being
    // dereferenced.
    int index = findNeuro(n);
    if (index >= 0) removeNeuro(index, true);
  }
}

void Model::removeJoint(int index, bool removeAttachedNeuros) {
  Joint* j = getJoint(index);
  if (!j) return;
  if (removeAttachedNeuros) {
    // The matches are gathered in a separate list first, as removing them changes the list being
    // searched.
    SListTempl<Neuro*> attached;
    findNeuros(attached, nullptr, nullptr, j);
    removeNeuros(attached);
  }
  joints.remove(index);
  delete j;
}

void Model::removePart(int index, bool removeAttachedJoints, bool removeAttachedNeuros) {
  Part* p = getPart(index);
  if (!p) return;
  if (removeAttachedJoints) {
    SListTempl<Joint*> attached;
    findJoints(attached, p);
    // Joints go before the Part's own Neuros, and each takes its attached Neuros along if asked. A
    // Joint with both ends on this Part is listed once by findJoints(), so it is removed once.
    for (Joint* j : attached) removeJoint(findJoint(j), removeAttachedNeuros);
  }
  if (removeAttachedNeuros) {
    SListTempl<Neuro*> attached;
    findNeuros(attached, nullptr, p, nullptr);
    removeNeuros(attached);
  }
  parts.remove(index);
  delete p;
}

void Model::deleteElements() {
  for (Neuro* n : neurons) delete n;
  for (Joint* j : joints) delete j;
  for (Part* p : parts) delete p;
  neurons.clear();
  joints.clear();
  parts.clear();
}

void Model::clear() {
  deleteElements();
  deleteMap();
  delete f0map;
  f0map = nullptr;
  for (Model* cp : checkpoints) delete cp;
  checkpoints.clear();
  // The empty f0geno is matched by f0genoknown = true below, the same pairing that init() sets up.
  geno = Geno();
  f0geno = Geno();
  buildstatus = STATE_EMPTY;
  shapetype = SHAPETYPE_UNKNOWN;
  startenergy = 1.0;
  using_checkpoints = false;
  is_checkpoint = false;
  mappingChanged = false;
  f0genoknown = true;
}

// Ownership passes through the add methods, which also renumber: with 4 Parts here, src's Part 0
// becomes Part 4. The pointers between elements remain valid because the objects themselves don't
// move.
void Model::moveElementsFrom(Model& src) {
  if (buildstatus != STATE_BUILDING) open();
  for (Part* p : src.parts) addPart(p);
  for (Joint* j : src.joints) addJoint(j);
  for (Neuro* n : src.neurons) addNeuro(n);
  // The source lists must be emptied before src.clear(), which would otherwise delete elements
  // that now belong here.
  src.parts.clear();
  src.joints.clear();
  src.neurons.clear();
  src.clear();
}

// --- Queries ---

int Model::getConnectionCount() const {
  int count = 0;
  for (const Neuro* n : neurons) count += n->getInputCount();
  return count;
}

int Model::findPart(const Part* p) const { return parts.find(const_cast<Part*>(p)); }
int Model::findJoint(const Joint* j) const { return joints.find(const_cast<Joint*>(j)); }
int Model::findNeuro(const Neuro* n) const { return neurons.find(const_cast<Neuro*>(n)); }

// The order of the ends matters: a Joint from p2 to p1 doesn't match. The first match is returned,
// or -1.
int Model::findJoint(const Part* p1, const Part* p2) const {
  for (int i = 0; i < joints.size(); i++)
    if (joints[i]->part1 == p1 && joints[i]->part2 == p2) return i;
  return -1;
}

// Appends to found without emptying it and returns only the number added. A null Part matches
// nothing, so Joints with an unattached end aren't reported.
int Model::findJoints(SListTempl<Joint*>& found, const Part* p) const {
  if (!p) return 0;
  int added = 0;
  for (Joint* j : joints)
    if (j->part1 == p || j->part2 == p) {
      found.push(j);
      added++;
    }
  return added;
}

// Filters are combined with "and", and a null filter accepts everything; with all three null every
// Neuro is appended. Earlier contents of found stay.
int Model::findNeuros(SListTempl<Neuro*>& found, const char* className, const Part* p, const Joint* j) const {
  int added = 0;
  for (Neuro* n : neurons) {
    if (className && n->getClassName() != className) continue;
    if (p && n->part != p) continue;
    if (j && n->joint != j) continue;
    found.push(n);
    added++;
  }
  return added;
}

int Model::getErrorPosition(bool includeWarnings) const {
  // A negative position means none is recorded. An error takes precedence over a warning even when
  // both are present.
  if (f0errorposition >= 0 || !includeWarnings) return f0errorposition;
  return f0warnposition;
}

// --- Genotype output and maps ---

Geno Model::getGeno() {
  if (buildstatus == STATE_BUILDING)
    logPrintf("Model", "getGeno", LOG_WARN, "Model was not completed - missing close()");
  if (buildstatus != STATE_VALID) return Geno("", "0", "", "invalid");
  // The f0 text is written on the first request and kept; later calls return the stored copy until
  // f0genoknown is reset.
  if (!f0genoknown) {
    if (buildmaps) {
      getF0Map().clear();
      makeGeno(f0geno, f0map, true, false);
    } else {
      delete f0map;
      f0map = nullptr;
      makeGeno(f0geno, nullptr, true, false);
    }
    f0genoknown = true;
  }
  return f0geno;
}

// Writes whatever the Model holds, in any state, into a separate Geno, so the stored f0geno and
// its map aren't affected.
Geno Model::getGenoForced() {
  Geno out;
  makeGeno(out, nullptr, true, true);
  return out;
}

MultiMap& Model::getMap() {
  if (!map) map = new MultiMap;
  return *map;
}

void Model::clearMap() { getMap().clear(); }

void Model::deleteMap() {
  delete map;
  map = nullptr;
}

MultiMap& Model::getF0Map() {
  if (!f0map) {
    f0map = new MultiMap;
    makeGeno(f0geno, f0map, true, false);
    // Writing the map also filled f0geno, so getGeno() needn't write it again.
    f0genoknown = true;
  }
  return *f0map;
}

void Model::getGenoToF0Map(MultiMap& out) {
  out.clear();
  if (!map) return;
  // The map leads from genotype to element codes and the f0 map from f0 positions to the same
  // codes. Reversing the second lets the two be chained through the codes, giving genotype to f0.
  MultiMap reversed;
  reversed.addReversed(getF0Map());
  out.addCombined(*map, reversed);
}

// Also drops the ranges held by the elements, so a later rebuildGenoMapFromElements() has nothing
// to restore from them.
void Model::clearMappings() {
  deleteMap();
  delete f0map;
  f0map = nullptr;
  for (Part* p : parts) p->clearMapping();
  for (Joint* j : joints) j->clearMapping();
  for (Neuro* n : neurons) n->clearMapping();
}

int Model::elementToMap(int kind, int index) {
  switch (kind) {
    case 2: return partToMap(index);
    case 3: return jointToMap(index);
    case 4: return neuroToMap(index);
    default: return -1;
  }
}

void Model::mapToElement(int code, int& kind, int& index) {
  if (code >= 0x10000000 && code <= 0x3FFFFFFF) {
    // The top hex digit gives the kind: 0x20000005 / 0x10000000 is 2, so the kind is 3 (a Joint)
    // and the remainder 5 is its index. This reverses elementToMap().
    kind = 1 + code / 0x10000000;
    index = code % 0x10000000;
  } else {
    kind = 0;
    index = 0;
  }
}

// --- Whole-body transformations ---

void Model::disturbParts(double amount) {
  // Written as a negation so that NaN is refused too.
  if (!(amount > 0)) return;
  RandomGenerator& random = getRandomGenerator();
  for (Part* p : parts) {
    // With an amount of 0.2 each coordinate moves by at least -0.1 and less than 0.1.
    p->p.x += (random.nextUnit() - 0.5) * amount;
    p->p.y += (random.nextUnit() - 0.5) * amount;
    p->p.z += (random.nextUnit() - 0.5) * amount;
  }
  for (Joint* j : joints)
    if (j->part1 && j->part2) j->d = j->part2->o.revTransform(j->part2->p - j->part1->p);
}

void Model::toSolidShapes(const Model& src, Part::Shape stickShape, double thickness) {
  for (const Joint* j : src.joints) {
    // The stick is added even when the Joint lacks an end, because the fixed Joints below use
    // source Joint numbers as Part numbers.
    Part* stick = addPart(new Part(stickShape));
    if (!j->part1 || !j->part2) continue;
    Pt3D a = j->part1->p, b = j->part2->p;
    stick->p = (a + b) * 0.5;
    Orient axis;
    axis.lookAt(a - b);
    stick->setRot(axis.getAngles());
    // Scale holds half-sizes: Parts 2 apart give an x scale of 1, with the stick centred halfway
    // between them.
    stick->scale = Pt3D(a.distanceTo(b) * 0.5, thickness, thickness);
  }
  if (src.joints.size() == 0)
    for (const Part* p : src.parts) {
      Part* ball = addPart(new Part(Part::SHAPE_ELLIPSOID));
      ball->p = p->p;
      ball->rot = p->rot;
      ball->scale = Pt3D(thickness);
    }
  // Sticks meeting at a source Part are held together by fixed Joints from
  // the first (lowest) one, Part by Part.
  int n = src.parts.size();
  // Accepts a Part only if its refno really leads back to it in src, which keeps the index into
  // attached within range; otherwise gives -1.
  auto indexOf = [&src, n](const Part* p) {
    return (p && p->refno >= 0 && p->refno < n && src.parts[p->refno] == p) ? p->refno : -1;
  };
  std::vector<std::vector<int>> attached((size_t)n);
  for (int k = 0; k < src.joints.size(); k++) {
    const Joint* j = src.joints[k];
    int a = indexOf(j->part1), b = indexOf(j->part2);
    if (a >= 0) attached[(size_t)a].push_back(k);
    // The b != a test keeps a Joint with both ends on one Part from being listed twice and then
    // fixed to itself.
    if (b >= 0 && b != a) attached[(size_t)b].push_back(k);
  }
  for (const std::vector<int>& sticks : attached)
    for (size_t later = 1; later < sticks.size(); later++) {
      Joint* fixed = addJoint(new Joint);
      fixed->shape = Joint::SHAPE_FIXED;
      fixed->attachToParts(sticks[0], sticks[later]);
    }
}

void Model::movePartsBy(const Pt3D& shift) {
  for (Part* p : parts) p->p += shift;
}

// Turns positions about the origin and each Part's own orientation with them. Joint deltas need no
// update, because offsets measured in a Part's axes don't change when the whole body turns.
void Model::rotateParts(const Orient& rotation) {
  for (Part* p : parts) {
    p->p = rotation.transform(p->p);
    Orient turned;
    rotation.transformOrient(turned, p->o);
    p->setOrient(turned);
  }
}

// --- Names ---

const char* Model::getShapeTypeName(int shapeType) {
  switch (shapeType) {
    case SHAPETYPE_BALL_AND_STICK: return "ball-and-stick";
    case SHAPETYPE_SOLIDS: return "solid shapes";
    case SHAPETYPE_UNKNOWN: return "unknown";
    default: return "illegal";
  }
}

SString Model::shapeTypeToFormat(int shapeType) {
  switch (shapeType) {
    case SHAPETYPE_BALL_AND_STICK: return "0";
    case SHAPETYPE_SOLIDS: return "0s";
    default: return Geno::invalidFormat();
  }
}

// Only exact matches count; any other format gives SHAPETYPE_UNKNOWN, which shapeTypeToFormat()
// turns into the invalid format.
Model::ShapeType Model::formatToShapeType(const SString& format) {
  if (format == "0") return SHAPETYPE_BALL_AND_STICK;
  if (format == "0s") return SHAPETYPE_SOLIDS;
  return SHAPETYPE_UNKNOWN;
}

SString Model::genoNameSuffix() const {
  SString name = geno.getName();
  if (name.len() == 0) return SString();
  SString suffix;
  suffix.sprintf(" in '%s'", name.c_str());
  return suffix;
}

void Model::updateRefnos() {
  // Parts are numbered first because the Joints below copy their refnos. A Joint with a missing
  // end, or with both ends on one Part, keeps its old part refnos.
  for (int i = 0; i < parts.size(); i++) parts[i]->refno = i;
  for (int i = 0; i < joints.size(); i++) {
    Joint* j = joints[i];
    j->refno = i;
    if (j->part1 && j->part2 && j->part1 != j->part2) {
      j->p1_refno = j->part1->refno;
      j->p2_refno = j->part2->refno;
    }
  }
  for (int i = 0; i < neurons.size(); i++) neurons[i]->refno = i;
}
