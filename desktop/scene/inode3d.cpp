// desktop/scene/inode3d.cpp - the scene tree: edits, transforms, cached matrices and bounds, the walk and cloning.
#include "desktop/scene/inode3d.h"

#include "desktop/render/gl/glc_target.h"
#include "desktop/render/gl/matrix4_gl.h"
#include "desktop/scene/render_pass.h"
#include "foundation/log/log.h"
#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// Source object → its copy, filled while cloning and cleared around each copy of a whole tree.
std::unordered_map<const void*, void*>& cloneTable() {
  // One table for the whole program, so a copy started inside another shares its entries.
  static std::unordered_map<const void*, void*> table;
  return table;
}

}  // namespace

INode3D::~INode3D() {
  // Each child has its parent pointer cleared before deletion, so the child's own removeFromParent
  // does nothing.
  removeChildren(true);
  // A node deleted while attached must not stay in its parent's list.
  removeFromParent();
}

// --- tree

bool INode3D::childrenOpenToScripts() const {
  // The nearest node with a verdict decides, this one first. At one node an explicit mark beats
  // script ownership, so a CLOSED node stays closed even when scripts own it.
  for (const INode3D* n = this; n; n = n->parent) {
    if (n->childrenAccess != ScriptAccess::INHERIT) return n->childrenAccess == ScriptAccess::OPEN;
    if (n->ownedByScripts) return true;
  }
  return false;
}

bool INode3D::movableByScripts() const { return ownedByScripts || (parent && parent->childrenOpenToScripts()); }

bool INode3D::isSelfOrAncestor(const INode3D* node) const {
  for (const INode3D* n = this; n; n = n->parent)
    if (n == node) return true;
  return false;
}

bool INode3D::addChild(INode3D* child, int index) {
  if (!child) return false;
  if (isSelfOrAncestor(child)) {
    // A cycle would make the walk endless and delete nodes twice.
    logPrintf("INode3D", "addChild", LOG_ERROR, "a node cannot become a child of itself or of its own subtree");
    return false;
  }
  // Detaching first keeps a child in one list only. The index is clamped after it, against the
  // list as it then is: re-adding the last of three children at 3 finds two left and appends at 2.
  if (child->parent) child->parent->removeChild(child);
  // The child's cached matrices still belong to its old place. They must be dirty before it hangs
  // here, or invalidateTransform's early stop would no longer hold.
  child->invalidateTransform();
  if (index < 0 || index > int(children.size())) index = int(children.size());
  children.insert(children.begin() + index, child);
  child->parent = this;
  invalidateBounds();
  return true;
}

void INode3D::insertBefore(INode3D* child, INode3D* sibling) { addChild(child, indexOfChild(sibling)); }

void INode3D::insertAfter(INode3D* child, INode3D* sibling) {
  const int at = indexOfChild(sibling);
  addChild(child, at < 0 ? 0 : at + 1);
}

void INode3D::removeChild(INode3D* child) {
  auto it = std::find(children.begin(), children.end(), child);
  if (it == children.end()) return;
  child->parent = nullptr;
  children.erase(it);
  invalidateBounds();
}

void INode3D::removeFromParent() {
  if (parent) parent->removeChild(this);
}

void INode3D::removeChildren(bool deleteThem) {
  // Taken first: a deleted child must not find itself in the list.
  std::vector<INode3D*> gone;
  gone.swap(children);
  for (INode3D* child : gone) {
    child->parent = nullptr;
    if (deleteThem) delete child;
  }
  invalidateBounds();
}

INode3D* INode3D::getChild(int index) const {
  return index >= 0 && index < int(children.size()) ? children[size_t(index)] : nullptr;
}

int INode3D::indexOfChild(const INode3D* child) const {
  auto it = std::find(children.begin(), children.end(), child);
  return it == children.end() ? -1 : int(it - children.begin());
}

INode3D* INode3D::findChild(const std::string& wanted, bool recursive) const {
  for (INode3D* child : children) {
    if (child->name == wanted) return child;
    if (recursive)
      if (INode3D* found = child->findChild(wanted, true)) return found;
  }
  return nullptr;
}

std::string INode3D::getProperty(const std::string& key) const {
  size_t start = 0;
  while (start <= properties.size()) {
    // For "a=1,bb=2" and key "bb", the piece "a=1" fails and the one starting at 4 yields "2".
    // Requiring the piece to be longer than the key keeps the test for '=' inside it, so a match
    // cannot run across a comma. The first of duplicate keys wins, and spaces count as part of a
    // key.
    size_t end = properties.find(',', start);
    if (end == std::string::npos) end = properties.size();
    const size_t length = end - start;
    if (length > key.size() && properties.compare(start, key.size(), key) == 0 && properties[start + key.size()] == '=')
      return properties.substr(start + key.size() + 1, length - key.size() - 1);
    start = end + 1;
  }
  return {};
}

// --- layers

void INode3D::applyFlags(bool recursive, uint32_t (*change)(uint32_t, uint32_t), uint32_t bits) {
  // The change is worked out from each node's own bits, so adding or clearing bits on a subtree
  // leaves the nodes' other bits as different as they were.
  flags = change(flags, bits);
  if (recursive)
    for (INode3D* child : children) child->applyFlags(true, change, bits);
}

void INode3D::setFlags(uint32_t bits, bool recursive) {
  applyFlags(recursive, [](uint32_t, uint32_t b) { return b; }, bits);
}

void INode3D::addFlags(uint32_t bits, bool recursive) {
  applyFlags(recursive, [](uint32_t f, uint32_t b) { return f | b; }, bits);
}

void INode3D::clearFlags(uint32_t bits, bool recursive) {
  applyFlags(recursive, [](uint32_t f, uint32_t b) { return f & ~b; }, bits);
}

// --- transform

void INode3D::setTransform(const Matrix4& matrix) {
  local = matrix;
  invalidateTransform();
}

void INode3D::setPosition(const Vec3f& position) {
  local.setTranslation(position);
  invalidateTransform();
}

void INode3D::setRotation(const Quaternion& rotation) {
  local.setRotationFromQuaternion(rotation);
  invalidateTransform();
}

void INode3D::setRotationAngles(const Vec3f& angles) { setRotation(Quaternion::fromEuler(angles)); }

void INode3D::setPositionAndRotation(const Vec3f& position, const Vec3f& angles) {
  Matrix4 ry, rz, rx, ryz;
  ry.setRotationXYZ(Vec3f{0, angles.y, 0});
  rz.setRotationXYZ(Vec3f{0, 0, angles.z});
  rx.setRotationXYZ(Vec3f{angles.x, 0, 0});
  Matrix4::multiply(ry, rz, ryz);
  // The product overwrites all of local, so the translation has to be set after it.
  Matrix4::multiply(ryz, rx, local);
  local.setTranslation(position);
  invalidateTransform();
}

void INode3D::setRotationMatrix(const Matrix4& matrix) {
  local.copyRotation(matrix);
  invalidateTransform();
}

void INode3D::setScale(const Vec3f& scale) {
  // Starting from identity also discards rotation and position, so a position has to be set after
  // the scale.
  local.setIdentity();
  local.scale(scale);
  invalidateTransform();
}

const Matrix4& INode3D::worldMatrix() {
  if (worldDirty) {
    // The parent's matrix is brought up to date first, up to the root if need be. A clean world
    // matrix thus implies clean ones in all ancestors, which invalidateTransform relies on.
    if (parent)
      Matrix4::multiply(parent->worldMatrix(), local, world);
    else
      world = local;
    worldDirty = false;
  }
  return world;
}

const Matrix4& INode3D::inverseWorldMatrix() {
  if (inverseWorldDirty) {
    // This is a true inverse only while no matrix from the root down to this node contains a
    // scaling.
    inverseWorld = worldMatrix().rigidInverse();
    inverseWorldDirty = false;
  }
  return inverseWorld;
}

void INode3D::matrixRelativeTo(const INode3D* reference, Matrix4& out) const {
  // The climb ends at the reference or at the root, so a null reference, or one that is no
  // ancestor, gives the full product from the root. The cached matrices are neither read nor
  // filled.
  if (parent && parent != reference) {
    Matrix4 above;
    parent->matrixRelativeTo(reference, above);
    Matrix4::multiply(above, local, out);
  } else {
    out = local;
  }
}

void INode3D::loadWorldModelview() {
  RenderPass* pass = RenderPass::current();
  if (!pass) return;
  Matrix4 modelview;
  Matrix4::multiply(pass->frustum.view, worldMatrix(), modelview);
  GLCTarget::instance().loadMatrixf(modelview.m);
}

// --- bounds

void INode3D::computeBounds() {
  bounds = BoundingSphere();
  std::vector<Vec3f> centres;
  std::vector<const INode3D*> taking;
  Vec3f sum;
  for (INode3D* child : children) {
    // Does the work of getBounds for the child, so a whole stale subtree is computed bottom-up.
    if (!child->boundsValid) {
      child->computeBounds();
      child->boundsValid = true;
    }
    // Children that are never culled or have no extent would distort the sphere; when no others
    // exist, the default sphere stays.
    if (child->noCull || !(child->bounds.radius > 0)) continue;
    const Vec3f c = child->local.transformPoint(child->bounds.centre);
    centres.push_back(c);
    taking.push_back(child);
    sum = sum + c;
  }
  if (centres.empty()) return;
  // The centre is the plain mean of the child centres, not the tightest fit. Children at x = 0 and
  // x = 10 with radii 1 and 2 give centre 5 and radius max(5 + 1, 5 + 2) = 7.
  bounds.centre = sum * (1.0f / float(centres.size()));
  for (size_t i = 0; i < centres.size(); i++) {
    const Vec3f d = centres[i] - bounds.centre;
    // The child's radius as it is: a scaling in its local matrix does not widen it.
    bounds.radius = std::max(bounds.radius, std::sqrt(d.dot(d)) + taking[i]->bounds.radius);
  }
}

const BoundingSphere& INode3D::getBounds() {
  if (!boundsValid) {
    computeBounds();
    boundsValid = true;
  }
  return bounds;
}

const BoundingSphere& INode3D::getWorldBounds() {
  if (!worldBoundsValid) {
    const BoundingSphere& own = getBounds();
    // Only the centre goes through the matrix; the radius is taken over unscaled.
    worldBounds = {worldMatrix().transformPoint(own.centre), own.radius};
    worldBoundsValid = true;
  }
  return worldBounds;
}

void INode3D::setBounds(const Vec3f& centre, float radius) {
  bounds = {centre, radius};
  boundsValid = true;
  worldBoundsValid = false;
}

void INode3D::invalidateWorldBounds() {
  if (worldBoundsValid) {
    worldBoundsValid = false;
    for (INode3D* child : children) child->invalidateWorldBounds();
  }
  // Reached even when this sphere was already stale, because the parent's bounds are built from
  // this node's place and must follow its move.
  if (parent) parent->invalidateBounds();
}

void INode3D::invalidateBounds() {
  // The climb through the parents stops here at a stale node, but invalidateWorldBounds below
  // carries on upwards.
  if (boundsValid) {
    boundsValid = false;
    if (parent) parent->invalidateBounds();
  }
  invalidateWorldBounds();
}

void INode3D::invalidateTransform() {
  // When both matrices are already dirty, those of the subtree are too, as a child's are computed
  // only through its parent's; the descent can stop. With one still clean, descendants may hold
  // clean ones and must be told.
  if (!worldDirty || !inverseWorldDirty) {
    worldDirty = inverseWorldDirty = true;
    for (INode3D* child : children) child->invalidateTransform();
  }
  invalidateWorldBounds();
}

// --- drawing

void INode3D::draw() {
  // By index: a child's draw may change the list.
  for (size_t i = 0; i < children.size(); i++)
    if (children[i]->visible) children[i]->visit();
}

void INode3D::visit() {
  RenderPass* pass = RenderPass::current();
  if (!pass) return;
  // A node needs at least one included bit and no excluded one, so flags of 0 hide it from every
  // pass. Each early return here also skips the subtree, since children are reached only through
  // draw.
  if (!(flags & pass->includeMask) || (flags & pass->excludeMask)) return;
  if (pass->culling && !noCull && !pass->frustum.intersectsSphere(getWorldBounds())) return;
  // Runs after culling, so a culled node gets no update this frame, and before local is pushed, so
  // a transform set in prepare shows at once.
  if (!prepare()) return;
  // False means the pass has put the node off, so nothing may be drawn or pushed now.
  if (!pass->defer(this)) return;
  pushMultiplyGL(local);
  draw();
  popGL(local);
}

// --- cloning

INode3D* INode3D::clone() {
  INode3D* copy = new INode3D;
  cloneInto(copy);
  return copy;
}

void INode3D::cloneInto(INode3D* copy) {
  copy->name = name;
  copy->properties = properties;
  // Registered before the children are cloned, so that a descendant's clone can already find this
  // node's copy.
  registerClone(this, copy);
  copy->local = local;
  copy->invalidateTransform();
  // clone is virtual, so each child decides the type of its own copy; appending keeps their order.
  for (INode3D* child : children) copy->addChild(child->clone());
}

INode3D* INode3D::cloneTree() {
  clearCloneTable();
  INode3D* copy = clone();
  clearCloneTable();  // the sources may go before the next copy
  return copy;
}

void INode3D::registerClone(const void* source, void* copy) { cloneTable()[source] = copy; }

void* INode3D::findClone(const void* source) {
  // Null means that the source has not been copied so far, which depends on the order of cloning.
  auto it = cloneTable().find(source);
  return it == cloneTable().end() ? nullptr : it->second;
}

void INode3D::clearCloneTable() { cloneTable().clear(); }
