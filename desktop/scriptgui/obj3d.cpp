// desktop/scriptgui/obj3d.cpp - Obj3D, the script class Obj3D: its table and the node handles scripts hold.
#include "desktop/scriptgui/obj3d.h"

#include "desktop/render/font/sg_font.h"
#include "desktop/render/texture/c_texture.h"
#include "desktop/scene/billboard_node.h"
#include "desktop/scene/c_mesh_node3d.h"
#include "desktop/scene/creature_obj3d.h"
#include "desktop/scene/inode3d.h"
#include "desktop/scene/model_cache.h"
#include "desktop/scene/tekst3d.h"
#include "desktop/scriptgui/material_obj.h"
#include "desktop/scriptgui/matrix_obj.h"
#include "foundation/log/log.h"
#include "foundation/param/param.h"
#include "foundation/value/ext_value.h"
#include "model/geno.h"
#include "script/classes/xyz_object.h"
#include "sim/population/creature.h"
#include "sim/simulator/simulator.h"
#include <cmath>
#include <string>

namespace {

Obj3D* self(void* object) { return static_cast<Obj3D*>(static_cast<DestrBase*>(object)); }

ExtObject xyzOf(const Vec3f& v) { return Pt3D_Ext::newObject(Pt3D(v.x, v.y, v.z)); }

// One set of services for the whole process, replaced by setServices. newFromCreature and newText
// log an error and answer null while a pointer they need is missing.
Obj3DServices& services() {
  static Obj3DServices current;
  return current;
}

// The program keeps plain pointers into its own trees: scripts only read them.
bool openToScripts(const INode3D* node, const char* member) {
  if (node->childrenOpenToScripts()) return true;
  logPrintf("Obj3D", member, LOG_ERROR, "the children of a node the program holds cannot be changed");
  return false;
}

void p_newEmpty(ExtValue*, ExtValue* result) { result->setObject(Obj3D::adoptObject(new INode3D)); }

// a[0]: the genotype. The creature lives only while its body is built and
// placed once: the image keeps the initial pose.
void p_newFromCreature(ExtValue* a, ExtValue* result) {
  const SString genotype = a[0].getString();  // the result shares its cell
  // Set after the genotype has been copied out, so each early return below already answers null.
  result->setNull();
  Simulator* simulator = services().simulator;
  if (!simulator || !services().style) {
    logPrintf("Obj3D", "newFromCreature", LOG_ERROR, "no simulator and visual style to build creatures with");
    return;
  }
  // Not simulated: no brain, and no uid taken from the real creatures' numbers.
  Creature creature(simulator->getNeuroNetConfig(), Geno(genotype), false, &simulator->getSignalChannels(),
                    true, 0, 0, false);
  if (!creature.isValid()) return;
  auto* body = new CreatureObj3D(services().style);
  body->body = creature.getBody();
  if (!body->buildBody()) {
    delete body;
    return;
  }
  body->prepare();
  // The creature is a local that dies on return, so the body must let go of it before the node is
  // handed to the script.
  body->detach();
  result->setObject(Obj3D::adoptObject(body));
}

// a[3]: text, a[2]: horizontal align, a[1]: vertical align, a[0]: placement (optional)
void p_newText(ExtValue* a, ExtValue* result) {
  const ExtValue placementValue = a[0];  // the result shares its cell
  result->setNull();
  SGFont* font = services().textFont;
  if (!font) {
    logPrintf("Obj3D", "newText", LOG_ERROR, "no 3D text font");
    return;
  }
  const MatrixObj* placement = MatrixObj::fromValue(placementValue, false);
  // The placement is looked up silently because it is optional; without one the text gets the
  // identity matrix. The other arguments are in cells of their own, so they can still be read
  // after the result was set.
  auto* text = new Tekst3D(font, a[3].getString().c_str(), -1, placement ? placement->matrix : Matrix4(), false,
                           float(a[2].getDouble()), float(a[1].getDouble()));
  auto* material = new CMaterial;
  material->lighting = false;
  material->alphaThreshold = 0.1f;
  // The references pass down a chain: the material takes the texture and the text takes the
  // material, and each creation reference is dropped as soon as the next holder has it.
  auto* atlas = new CTexture(font->atlasTexture, false);  // the text's first build takes the font's current one
  atlas->hasAlpha = true;
  material->setTextureObject(0, atlas);
  atlas->decref();
  text->setMaterial(material);
  material->decref();
  result->setObject(Obj3D::adoptObject(text));
}

// a[4]: image, a[3]: width, a[2]: height, a[1]: horizontal align, a[0]: vertical align
void p_newImage(ExtValue* a, ExtValue* result) {
  // The arguments are copied to locals before the result is written, since a[0] is the result's
  // own cell.
  std::string image = a[4].getString().c_str();
  float w = float(a[3].getDouble()), h = float(a[2].getDouble());
  float ha = float(a[1].getDouble()), va = float(a[0].getDouble());
  CMesh* mesh = new CMesh;
  // An alignment of -1 starts the image at the origin, 0 centres it and 1 ends it there. With a
  // width of 4 the x shift is 0, -2 or -4. The vertical alignment does the same with the height.
  Vec3f shift{-(ha + 1) * w * 0.5f, -(va + 1) * h * 0.5f, 0};
  // A triangle strip needs this corner order, bottom pair first and then top pair, to cover the
  // rectangle with two triangles. The texture coordinates below follow the same order.
  for (Vec3f corner : {Vec3f{0, 0, 0}, Vec3f{w, 0, 0}, Vec3f{0, h, 0}, Vec3f{w, h, 0}}) {
    mesh->positions.push_back(corner + shift);
    mesh->normals.push_back({0, 0, 1});
  }
  mesh->texCoords = {0, 0, 1, 0, 0, 1, 1, 1};
  mesh->format = CMesh::POS_NORMAL_TEX;
  mesh->primitive = GL_TRIANGLE_STRIP;
  mesh->twoSided = true;
  CMaterial* material = new CMaterial;
  material->setTexture(0, image, 0);
  // The slot is tested because it may hold no texture after setTexture.
  if (CTexture* texture = material->textures[0].get()) texture->hasAlpha = true;
  material->lighting = false;
  material->alphaThreshold = 0.1f;
  CMeshNode3D* node = new CMeshNode3D(mesh, material);
  mesh->decref();  // the node holds both now
  material->decref();
  result->setObject(Obj3D::adoptObject(node));
}

// a[0]: the payload, which the billboard takes from any tree it was in.
void p_newBillboard(ExtValue* a, ExtValue* result) {
  // The copy also keeps the payload's handle alive. Without it, clearing the result could drop the
  // last handle and free the node before the billboard takes it.
  const ExtValue payloadValue = a[0];  // the result shares its cell
  result->setNull();
  Obj3D* payload = Obj3D::fromValue(payloadValue);
  // movableTarget logs the reason itself, so a refused payload only needs the early return.
  INode3D* inner = payload ? payload->movableTarget("newBillboard") : nullptr;
  if (!inner) return;
  auto* board = new BillboardNode(0, 1, 0);
  board->mode = BillboardNode::UP_Z;
  board->setInner(inner);
  result->setObject(Obj3D::adoptObject(board));
}

void p_clone(void* object, ExtValue*, ExtValue* result) {
  // The copy is a new tree that belongs to the scripts, whoever holds the original. If the node is
  // gone the error is logged and the result stays untouched.
  if (INode3D* node = self(object)->target("clone")) result->setObject(Obj3D::adoptObject(node->cloneTree()));
}

// a[0]: file name, in the result's cell
void p_load(ExtValue* a, ExtValue* result) {
  // The file name is read before the result is written over it. The node returned is handed to the
  // scripts to free.
  if (INode3D* node = ModelCache::getModel(a[0].getString().c_str()))
    result->setObject(Obj3D::adoptObject(node));
  else
    result->setNull();
}

// Like the other getters here, it leaves the result as it was when the node is gone; target() has
// logged the error by then.
void get_name(void* object, ExtValue* result) {
  if (INode3D* node = self(object)->target("name")) result->setString(node->name.c_str());
}

// Returning 0 tells the caller that nothing changed, as the setters here do for a lost node.
int set_name(void* object, const ExtValue* value) {
  INode3D* node = self(object)->target("name");
  if (!node) return 0;
  node->name = value->getString().c_str();
  return PSET_CHANGED;
}

void get_visible(void* object, ExtValue* result) {
  if (INode3D* node = self(object)->target("visible")) result->setInt(node->visible ? 1 : 0);
}

int set_visible(void* object, const ExtValue* value) {
  INode3D* node = self(object)->target("visible");
  if (!node) return 0;
  node->visible = value->getInt() != 0;
  return PSET_CHANGED;
}

void get_transparent(void* object, ExtValue* result) {
  if (INode3D* node = self(object)->target("transparent")) result->setInt(node->transparent ? 1 : 0);
}

int set_transparent(void* object, const ExtValue* value) {
  INode3D* node = self(object)->target("transparent");
  if (!node) return 0;
  node->transparent = value->getInt() != 0;
  return PSET_CHANGED;
}

// a[0]: the child; addChild refuses (with an error) a node that would close a cycle.
void p_add(void* object, ExtValue* a, ExtValue* result) {
  const ExtValue childValue = a[0];  // the result shares its cell; this keeps the child's handle
  result->setNull();
  INode3D* node = self(object)->target("add");
  // Both ends are checked: the parent must let scripts change its children, and the child must be
  // one that scripts may move.
  if (!node || !openToScripts(node, "add")) return;
  Obj3D* child = Obj3D::fromValue(childValue);
  INode3D* childNode = child ? child->movableTarget("add") : nullptr;
  // The child comes back as the result only if addChild took it, so a script can tell a refusal by
  // the null.
  if (childNode && node->addChild(childNode, -1)) *result = childValue;
}

// a[0]: an integer index, or the name of a direct child.
void p_get(void* object, ExtValue* a, ExtValue* result) {
  INode3D* node = self(object)->target("get");
  if (!node) return;
  INode3D* found = nullptr;
  // The type decides the lookup: the integer 0 means the first child, while the string "0" is
  // searched as a name. An index out of range gives null, not an error.
  if (a[0].getType() == TypeInt) {
    int index = a[0].asInt();
    if (index >= 0 && index < node->childCount()) found = node->getChild(index);
  } else {
    found = node->findChild(a[0].getString().c_str(), false);
  }
  if (found)
    result->setObject(Obj3D::newObject(found));
  else
    result->setNull();
}

void get_children(void* object, ExtValue* result) {
  if (INode3D* node = self(object)->target("children")) result->setInt(node->childCount());
}

// A node without a parent leaves the result unwritten. The handle made for a parent does not
// change who owns it.
void get_parent(void* object, ExtValue* result) {
  INode3D* node = self(object)->target("parent");
  if (node && node->getParent()) result->setObject(Obj3D::newObject(node->getParent()));
}

// Once out of its tree the node is the scripts' to free.
void p_removeFromParent(void* object, ExtValue*, ExtValue* result) {
  result->setNull();
  INode3D* node = self(object)->target("removeFromParent");
  // The parent is tested before the right to move, so calling this on a node that is already free
  // does nothing and logs nothing.
  if (!node || !node->getParent() || !self(object)->movableTarget("removeFromParent")) return;
  node->removeFromParent();
  // Without this flag the last handle would leave the node alive with no tree to free it.
  node->ownedByScripts = true;
}

void p_deleteChildren(void* object, ExtValue*, ExtValue* result) {
  result->setNull();
  INode3D* node = self(object)->target("deleteChildren");
  // Handles to nodes freed here notice it through their lifetime pointer, so later calls on them
  // log an error.
  if (node && openToScripts(node, "deleteChildren")) node->removeChildren(true);
}

void p_delete(void* object, ExtValue*, ExtValue* result) {
  result->setNull();
  Obj3D* handle = self(object);
  INode3D* node = handle->movableTarget("delete");
  if (!node) return;
  // The handle forgets the node before it is freed, so its destructor will not touch the node's
  // handle count. Other handles on the same node find their lifetime expired.
  handle->clear();
  delete node;  // leaves its parent
}

void get_material(void* object, ExtValue* result) {
  // The cast turns both a lost node and a node without a mesh into null. In the second case
  // nothing is logged.
  auto* mesh = dynamic_cast<CMeshNode3D*>(self(object)->target("material"));
  if (mesh && mesh->getMaterial()) result->setObject(MaterialObj::makeValue(mesh->getMaterial()));
}

// A value that is no Material is reported by the lookup, and the node's material is then set to
// null, which counts as a change.
int set_material(void* object, const ExtValue* value) {
  auto* mesh = dynamic_cast<CMeshNode3D*>(self(object)->target("material"));
  if (!mesh) return 0;
  const MaterialObj* material = MaterialObj::fromValue(*value);
  mesh->setMaterial(material ? material->get() : nullptr);
  return PSET_CHANGED;
}

void get_transform(void* object, ExtValue* result) {
  if (INode3D* node = self(object)->target("transform")) result->setObject(MatrixObj::makeValue(node->localMatrix()));
}

int set_transform(void* object, const ExtValue* value) {
  INode3D* node = self(object)->target("transform");
  if (!node) return 0;
  const MatrixObj* matrix = MatrixObj::fromValue(*value);
  // A wrong value leaves the transform alone, unlike the material setter, which passes null on.
  if (!matrix) return 0;
  node->setTransform(matrix->matrix);
  return PSET_CHANGED;
}

// a[0]: the matrix
void p_transformMesh(void* object, ExtValue* a, ExtValue* result) {
  INode3D* node = self(object)->target("transformMesh");
  const MatrixObj* matrix = node ? MatrixObj::fromValue(a[0]) : nullptr;
  // Done before the result is cleared: the matrix lives in the handle in a[0], which is the
  // result's cell, and clearing that could free it.
  if (matrix) transformMeshes(node, matrix->matrix);
  result->setNull();
}

void get_center(void* object, ExtValue* result) {
  if (INode3D* node = self(object)->target("center")) result->setObject(xyzOf(node->getBounds().centre));
}

// The number is the radius of the node's bounds, so a node 4 units across reads 2.
void get_size(void* object, ExtValue* result) {
  if (INode3D* node = self(object)->target("size")) result->setDouble(node->getBounds().radius);
}

void get_position(void* object, ExtValue* result) {
  if (INode3D* node = self(object)->target("position")) result->setObject(xyzOf(node->getPosition()));
}

// Writes the position directly, without taking the transform apart, so shear survives this setter
// while the rotation and scale setters lose it.
int set_position(void* object, const ExtValue* value) {
  INode3D* node = self(object)->target("position");
  if (!node) return 0;
  const Pt3D_Ext* p = Pt3D_Ext::fromObject(*value);
  if (!p) return 0;
  node->setPosition(toVec3f(p->point));
  return PSET_CHANGED;
}

// The local transform taken apart as translation × rotation (Euler angles in
// radians, Quaternion's convention) × scale; a transform with shear loses it.
struct Pose {
  Vec3f position, angles, scale;
};

float lengthOf(const Vec3f& v) { return std::sqrt(v.dot(v)); }

// The scale factors are the lengths of the three axes, and dividing them out leaves a pure
// rotation. Lengths carry no sign, so a mirror is charged to x: a scale of (1, -1, 1) reads back
// as (-1, 1, 1) with a half turn about z, which is the same transform.
Pose poseOf(const Matrix4& m) {
  const Vec3f x{m.m[0], m.m[1], m.m[2]}, y = m.getAxisY(), z = m.getAxisZ();
  Pose pose{m.getTranslation(), {}, {lengthOf(x), lengthOf(y), lengthOf(z)}};
  if (m.determinant() < 0) pose.scale.x = -pose.scale.x;  // a mirror: what is left is still a rotation
  // Returns before the divisions below would divide by zero. The angles stay zero, so a node
  // scaled to zero on an axis has its rotation forgotten at the next change of its pose.
  if (pose.scale.x == 0 || pose.scale.y == 0 || pose.scale.z == 0) return pose;  // no rotation to tell
  const Matrix4 rotation = Matrix4::fromAxes(x * (1 / pose.scale.x), y * (1 / pose.scale.y), z * (1 / pose.scale.z));
  pose.angles = rotation.toQuaternion().toEuler();
  return pose;
}

// The inverse of poseOf. The scale comes last so that it acts on a point first and does not
// stretch the translation.
Matrix4 matrixOf(const Pose& pose) {
  Matrix4 m = Matrix4::fromQuaternion(Quaternion::fromEuler(pose.angles));
  m.setTranslation(pose.position);
  m.scale(pose.scale);
  return m;
}

// Replaces one part of the node's pose, keeping the others; a value that is not an XYZ changes nothing.
int setPosePart(void* object, const char* member, const ExtValue& value, Vec3f Pose::*part) {
  INode3D* node = self(object)->target(member);
  if (!node) return 0;
  const Pt3D_Ext* p = Pt3D_Ext::fromObject(value);
  if (!p) return 0;
  Pose pose = poseOf(node->localMatrix());
  pose.*part = toVec3f(p->point);
  node->setTransform(matrixOf(pose));
  return PSET_CHANGED;
}

void get_rotation(void* object, ExtValue* result) {
  if (INode3D* node = self(object)->target("rotation")) result->setObject(xyzOf(poseOf(node->localMatrix()).angles));
}

int set_rotation(void* object, const ExtValue* value) { return setPosePart(object, "rotation", *value, &Pose::angles); }

// Factors come from axis lengths, so small rounding differences from the value set are normal.
void get_scale(void* object, ExtValue* result) {
  if (INode3D* node = self(object)->target("scale")) result->setObject(xyzOf(poseOf(node->localMatrix()).scale));
}

int set_scale(void* object, const ExtValue* value) { return setPosePart(object, "scale", *value, &Pose::scale); }

// a[1]: position, a[0]: rotation; the scale is kept.
void p_setPositionAndRotation(void* object, ExtValue* a, ExtValue* result) {
  // Copying the value keeps the angles' XYZ alive when the shared cell is cleared on the next
  // line.
  const ExtValue anglesValue = a[0];  // the result shares its cell
  result->setNull();
  INode3D* node = self(object)->target("setPositionAndRotation");
  if (!node) return;
  const Pt3D_Ext* position = Pt3D_Ext::fromObject(a[1]);
  // Both vectors must be valid before the node is touched, so a wrong argument never leaves it
  // half changed. The angles are not looked up once the position has failed.
  const Pt3D_Ext* angles = position ? Pt3D_Ext::fromObject(anglesValue) : nullptr;
  if (!angles) return;
  Pose pose = poseOf(node->localMatrix());
  pose.position = toVec3f(position->point);
  pose.angles = toVec3f(angles->point);
  node->setTransform(matrixOf(pose));
}

// The 26 in the first row counts the member rows and must change with them. Read-only rows have no
// setter. Arguments in the type strings stand in script order, while the functions find the last
// one in a[0].
constexpr ParamEntry obj3dTable[] = {
    {"Obj3D", 1, 26, "Obj3D", "3D object", 0, nullptr, nullptr, nullptr},
    {"newEmpty", 0, 0, "create new empty object", "poObj3D()", 0, p_newEmpty, nullptr, nullptr},
    {"newFromCreature", 0, 0, "create a creature object", "poObj3D(x)", 0, p_newFromCreature, nullptr, nullptr},
    {"newText", 0, 0, "create text object",
     "poObj3D(s text,d horizontal align,d vertical align,oMatrix transformation)", 0, p_newText, nullptr, nullptr},
    {"newImage", 0, 0, "create image object",
     "poObj3D(s image,f width,f height,f horizontal align,f vertical align)", 0, p_newImage, nullptr, nullptr},
    {"newBillboard", 0, 0, "create billboard object", "poObj3D(oObj3D payload)", 0, p_newBillboard, nullptr,
     nullptr},
    {"clone", 0, 0, "create a copy", "poObj3D()", 0, p_clone, nullptr, nullptr},
    {"load", 0, 0, "load from file", "p oObj3D(s filename)", 0, p_load, nullptr, nullptr},
    {"name", 0, PARAM_INSTANCEMEMBER, "name", "s", 0, get_name, set_name, nullptr},
    {"visible", 0, PARAM_INSTANCEMEMBER, "is object visible", "d 0 1", 0, get_visible, set_visible, nullptr},
    {"transparent", 0, PARAM_INSTANCEMEMBER, "is object transparent", "d 0 1", 0, get_transparent,
     set_transparent, nullptr},
    {"material", 0, PARAM_INSTANCEMEMBER, "material", "oMaterial", 0, get_material, set_material, nullptr},
    {"add", 0, PARAM_INSTANCEMEMBER, "add child", "p(oObj3D child object)", 0, p_add, nullptr, nullptr},
    {"get", 0, PARAM_INSTANCEMEMBER, "get child by index or name", "p oObj3D(xindex or name)", 0, p_get, nullptr,
     nullptr},
    {"children", 0, PARAM_INSTANCEMEMBER | PARAM_READONLY, "number of children", "d", 0, get_children, nullptr,
     nullptr},
    {"parent", 0, PARAM_INSTANCEMEMBER | PARAM_READONLY, "parent object", "oObj3D", 0, get_parent, nullptr, nullptr},
    {"removeFromParent", 0, PARAM_INSTANCEMEMBER, "remove from parent", "p()", 0, p_removeFromParent, nullptr,
     nullptr},
    {"deleteChildren", 0, PARAM_INSTANCEMEMBER, "remove all children", "p()", 0, p_deleteChildren, nullptr,
     nullptr},
    {"delete", 0, PARAM_INSTANCEMEMBER, "delete object", "p()", 0, p_delete, nullptr, nullptr},
    {"center", 0, PARAM_INSTANCEMEMBER | PARAM_READONLY, "bouding box center", "oXYZ", 0, get_center, nullptr,
     nullptr},
    {"size", 0, PARAM_INSTANCEMEMBER | PARAM_READONLY, "bouding box size", "f", 0, get_size, nullptr, nullptr},
    {"transform", 0, PARAM_INSTANCEMEMBER, "transformation matrix", "oMatrix", 0, get_transform, set_transform,
     nullptr},
    {"position", 0, PARAM_INSTANCEMEMBER, "position", "oXYZ", 0, get_position, set_position, nullptr},
    {"rotation", 0, PARAM_INSTANCEMEMBER, "rotation", "oXYZ", 0, get_rotation, set_rotation, nullptr},
    {"scale", 0, PARAM_INSTANCEMEMBER, "scale", "oXYZ", 0, get_scale, set_scale, nullptr},
    {"setPositionAndRotation", 0, PARAM_INSTANCEMEMBER, "set position and rotation",
     "p(oXYZ position,oXYZ rotation)", 0, p_setPositionAndRotation, nullptr, nullptr},
    {"transformMesh", 0, PARAM_INSTANCEMEMBER, "modify mesh vertices", "p(oMatrix)", 0, p_transformMesh, nullptr,
     nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(obj3dTable));

}  // namespace

// Several handles may exist for one node, so the count is kept in the node itself. The lifetime is
// watched, not held, so a handle alone cannot stop a node from being deleted.
Obj3D::Obj3D(INode3D* node) : node(node), life(node->lifetime()) { node->scriptHandles++; }

Obj3D::~Obj3D() {
  // The node may already be freed, so its count must not be touched. A cleared handle ends here
  // too, since its lifetime was reset.
  if (life.expired()) return;
  // A node is freed here when this was its last handle, the scripts own it and no parent holds it.
  // One made by newEmpty and then dropped is deleted at once; after being added to a tree it
  // stays, and the tree keeps it.
  if (--node->scriptHandles == 0 && node->ownedByScripts && !node->getParent()) delete node;
}

// The single check before script calls use the node: null after clear(), expired after the node
// was freed elsewhere. The member name goes into the log so the script's author can find the call.
INode3D* Obj3D::target(const char* member) const {
  if (!node || life.expired()) {
    logPrintf("Obj3D", member, LOG_ERROR, "the 3D object is gone");
    return nullptr;
  }
  return node;
}

INode3D* Obj3D::movableTarget(const char* member) const {
  INode3D* found = target(member);
  // Null passes straight through because target() has already logged it, which avoids a second
  // message for the same call.
  if (!found || found->movableByScripts()) return found;
  logPrintf("Obj3D", member, LOG_ERROR, "a node the program holds cannot be moved or deleted");
  return nullptr;
}

void Obj3D::setServices(const Obj3DServices& given) { services() = given; }

// The node's handle count is not lowered, so this is meant for a node that is about to be deleted,
// as p_delete does.
void Obj3D::clear() {
  node = nullptr;
  life.reset();
}

Param& Obj3D::getStaticParam() {
  static Param param(obj3dTable);
  return param;
}

// For a node that already has an owner: it gets one more handle and its ownership stays as it was.
ExtObject Obj3D::newObject(INode3D* node) {
  return ExtObject::refCounted(new Obj3D(node), &getStaticParam());
}

// For a node that was just made and has no parent. From here on the last handle frees it, so the
// caller must not keep or delete the pointer.
ExtObject Obj3D::adoptObject(INode3D* node) {
  node->ownedByScripts = true;
  return newObject(node);
}

// The warning is always on, so callers get null for a wrong value with the error already reported,
// and just return.
Obj3D* Obj3D::fromValue(const ExtValue& value) {
  return static_cast<Obj3D*>(static_cast<DestrBase*>(value.getObjectTarget("Obj3D", true)));
}
