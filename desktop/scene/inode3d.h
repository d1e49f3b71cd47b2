// desktop/scene/inode3d.h - INode3D, a node of the 3D scene tree: layers, switches, transform, cached world matrices and bounds, the per-frame walk.
//
// A node owns its children. World matrices and spheres are computed on
// demand and kept until a transform or tree change invalidates them. The
// walk (visit) consults the current render pass: layer masks, frustum,
// prepare, deferral of transparent nodes, then draw under the local
// transform. GUI thread only.
#pragma once

#include "desktop/base/matrix4.h"
#include "desktop/scene/bounding_sphere.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class INode3D {
 public:
  INode3D() = default;
  INode3D(const INode3D&) = delete;
  INode3D& operator=(const INode3D&) = delete;
  // Deletes the subtree and leaves the parent.
  virtual ~INode3D();

  // A deep copy as a plain node: name, properties, transform and cloned children; switches and layers start afresh.
  virtual INode3D* clone();
  // Visits the visible children, in order.
  virtual void draw();
  // Per-frame update before drawing; false skips the node and its subtree this frame.
  virtual bool prepare() { return true; }
  // Sets bounds in the node's own frame; the base takes them from the children.
  virtual void computeBounds();

  // Tree. addChild takes the child from its old parent and appends when index < 0 or past the end;
  // it refuses (with an error) the node itself or one of its ancestors.
  bool addChild(INode3D* child, int index = -1);
  void insertBefore(INode3D* child, INode3D* sibling);  // appends when sibling is no child
  void insertAfter(INode3D* child, INode3D* sibling);   // inserts first when sibling is no child
  // Hands the child back to the caller, caches untouched; nothing when it is no child.
  void removeChild(INode3D* child);
  void removeFromParent();
  void removeChildren(bool deleteThem);
  INode3D* getChild(int index) const;
  int indexOfChild(const INode3D* child) const;
  int childCount() const { return int(children.size()); }
  INode3D* getParent() const { return parent; }
  // Depth-first, pre-order when recursive.
  INode3D* findChild(const std::string& wanted, bool recursive) const;
  // The value of "key=value" among the comma-separated properties; empty when absent.
  std::string getProperty(const std::string& key) const;

  // Layer bits; recursive applies the same change to the whole subtree.
  void setFlags(uint32_t bits, bool recursive);
  void addFlags(uint32_t bits, bool recursive);
  void clearFlags(uint32_t bits, bool recursive);

  // Transform setters; each marks the subtree's world matrices changed.
  void setTransform(const Matrix4& matrix);
  void setPosition(const Vec3f& position);
  void setRotation(const Quaternion& rotation);
  void setRotationAngles(const Vec3f& angles);  // Ry(y)·Rz(z)·Rx(x)
  // Exactly Ry(y)·Rz(z)·Rx(x) moved to position; any scale is dropped.
  void setPositionAndRotation(const Vec3f& position, const Vec3f& angles);
  void setRotationMatrix(const Matrix4& matrix);  // its 3×3 block
  void setScale(const Vec3f& scale);              // a pure scaling
  const Matrix4& localMatrix() const { return local; }
  Vec3f getPosition() const { return local.getTranslation(); }
  Quaternion getRotation() const { return local.toQuaternion(); }
  const Matrix4& worldMatrix();
  // The world matrix inverted as a rotation plus a translation.
  const Matrix4& inverseWorldMatrix();
  // The product of local matrices from just below reference down to this node.
  void matrixRelativeTo(const INode3D* reference, Matrix4& out) const;
  // The current pass's view × world as the GL emulation's current matrix.
  void loadWorldModelview();

  // Bounds.
  const BoundingSphere& getBounds();
  const BoundingSphere& getWorldBounds();
  // Valid from now on; ancestors are not told.
  void setBounds(const Vec3f& centre, float radius);
  void invalidateBounds();
  void invalidateWorldBounds();
  void invalidateTransform();

  // The per-frame walk of this node, under the current render pass.
  void visit();
  void visitIfVisible() {
    if (visible) visit();
  }

  // A deep copy of this subtree made with an empty clone table, so that nothing an
  // earlier copy entered is taken for a copy of this one; the table is empty afterwards.
  INode3D* cloneTree();
  // Which copy each copied object (node, bone set) got during cloning; never owns.
  static void registerClone(const void* source, void* copy);
  static void* findClone(const void* source);
  static void clearCloneTable();

  // Expires when the node is destroyed, so that holders who never own it can tell.
  std::weak_ptr<const void> lifetime() const { return alive; }

  std::string name;
  std::string properties;
  uint32_t flags = 1;
  bool transparent = false;
  bool noCull = false;
  bool visible = true;
  // Script handles on this node; the last one frees a node scripts own that no tree holds.
  int scriptHandles = 0;
  bool ownedByScripts = false;
  // Whether scripts may add, take or delete this node's children. The program keeps plain
  // pointers into its own trees (the scene, a model view's parts), which scripts may only
  // read. INHERIT asks the parent; a node scripts own opens its subtree; a root that nobody
  // marked is the program's.
  enum class ScriptAccess : uint8_t { INHERIT, CLOSED, OPEN };
  ScriptAccess childrenAccess = ScriptAccess::INHERIT;
  bool childrenOpenToScripts() const;
  // Scripts may delete this node or move it to another tree: they own it, or its parent is open to them.
  bool movableByScripts() const;

 protected:
  // What every clone copies: name, properties, transform, then the cloned children; registers the copy.
  void cloneInto(INode3D* copy);

  BoundingSphere bounds;

 private:
  void applyFlags(bool recursive, uint32_t (*change)(uint32_t, uint32_t), uint32_t bits);
  bool isSelfOrAncestor(const INode3D* node) const;

  INode3D* parent = nullptr;
  std::vector<INode3D*> children;
  Matrix4 local;
  Matrix4 world;
  Matrix4 inverseWorld;
  BoundingSphere worldBounds;
  bool boundsValid = false;
  bool worldBoundsValid = false;
  bool worldDirty = false;
  bool inverseWorldDirty = false;
  std::shared_ptr<const int> alive = std::make_shared<const int>(0);
};
