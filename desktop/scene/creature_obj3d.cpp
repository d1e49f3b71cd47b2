// desktop/scene/creature_obj3d.cpp - CreatureObj3D: building a creature's body, following its mechanical parts, energy shading.
#include "desktop/scene/creature_obj3d.h"

#include "desktop/scene/body_meshes.h"
#include "desktop/scene/body_style_text.h"
#include "desktop/scene/body_texture_pair.h"
#include "desktop/scene/creature_part_node_internal.h"
#include "desktop/scene/model_cache.h"
#include "desktop/scene/visual_style.h"
#include "foundation/log/log.h"
#include "model/joint.h"
#include "model/model.h"
#include "model/neuro.h"
#include "model/neuro_class.h"
#include "model/part.h"
#include "sim/physics/mech_object.h"
#include "sim/physics/mech_user_slots.h"
#include "sim/population/creature.h"
#include <cctype>
#include <cmath>

namespace {

// The bend and rotation muscle classes sit at their joint's first part.
constexpr int kJointMuscleHints = 64 | 128;

// "neuro-" and the decoration name of the neuron's class; empty for none.
std::string decorationModelName(const Neuro& neuron) {
  const std::string className = neuron.getClassName().c_str();
  if (className == "N" || className == "Nu" || className == "*") return "";
  if (className == "|") return "neuro-bend";
  if (className == "@") return "neuro-rot";
  // Class "Light" gives "neuro-light". The cast to unsigned char matters because tolower is
  // undefined for negative values other than EOF.
  std::string lower = className;
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  return "neuro-" + lower;
}

// The energy of the creature relative to its starting energy, 1 without one.
double energyFactor(Creature* creature) {
  if (!creature) return 1;
  const double start = creature->getModel().startenergy;
  // Not limited above: energy 150 from a start of 100 gives 1.5. Callers that need a range clamp
  // it themselves. A start of 0 gives 1 instead of a division by zero.
  return start > 0 ? creature->energy / start : 1;
}

}  // namespace

int CreatureObj3D::displaySlot() {
  // Claimed on the first call and kept for the whole run, so all bodies use the same slot number.
  static const int slot = mechUserSlots().claim();
  return slot;
}

CreatureObj3D::CreatureObj3D(VisualStyle* style) : style(style) {
  flags |= CREATURE_LAYER;
  childrenAccess = ScriptAccess::CLOSED;  // the lists point at the nodes it builds
}

CreatureObj3D::~CreatureObj3D() {
  for (NeuroUpdater* updater : updaters) delete updater;
  clearDisplaySlots();
}

// Readers of the display slot must never meet a freed node; entries that a
// second body took over are left to it.
void CreatureObj3D::clearDisplaySlots() {
  // After detach the pointer is null, so the destructor does not touch mechanical records that may
  // already be freed.
  if (!body) return;
  const int slot = displaySlot();
  if (slot == 0) return;
  auto clear = [](void*& entry, const void* mine) {
    if (mine && entry == mine) entry = nullptr;
  };
  clear(body->userData[slot], this);
  // Both the list's length and the current part count bound the loop, so neither side is read past
  // its end if they differ.
  for (size_t i = 0; i < partNodes.size() && int(i) < body->getPartCount(); i++)
    clear(body->getPart(int(i))->userData[slot], partNodes[i]);
  for (size_t i = 0; i < jointNodes.size() && int(i) < body->getJointCount(); i++)
    clear(body->getJoint(int(i))->userData[slot], jointNodes[i]);
}

void CreatureObj3D::detach() {
  body = nullptr;
  // Without a creature energyFactor answers 1, which is why the items return to full size at their
  // next prepare.
  for (INode3D* node : partNodes)
    if (auto* item = dynamic_cast<FoodNode*>(node)) item->creature = nullptr;
}

INode3D* CreatureObj3D::getPartNode(int i) const {
  return i >= 0 && i < int(partNodes.size()) ? partNodes[i] : nullptr;
}

INode3D* CreatureObj3D::getJointNode(int i) const {
  return i >= 0 && i < int(jointNodes.size()) ? jointNodes[i] : nullptr;
}

// The list must already have been sized by buildParts, and buildBody must have ruled out slot 0.
// The entry is stored as an INode3D pointer, so readers have to cast it back to that type.
void CreatureObj3D::setPartNode(int i, INode3D* node) {
  partNodes[i] = node;
  body->getPart(i)->userData[displaySlot()] = node;
}

void CreatureObj3D::setJointNode(int i, INode3D* node) {
  jointNodes[i] = node;
  body->getJoint(i)->userData[displaySlot()] = node;
}

bool CreatureObj3D::buildBody() {
  if (!body) {
    logPrintf("CreatureObj3D", "buildBody", LOG_ERROR, "no mechanical body to build from");
    return false;
  }
  if (!partNodes.empty() || !jointNodes.empty() || childCount() > 0) {
    logPrintf("CreatureObj3D", "buildBody", LOG_ERROR, "the body is built already");
    return false;
  }
  const int slot = displaySlot();
  if (slot == 0) {
    // Slot 0 belongs to another user: writing there would overwrite its data.
    logPrintf("CreatureObj3D", "buildBody", LOG_ERROR, "no free user-data slot for the creature's body");
    return false;
  }
  // This is the last check before anything is written, so a refused build leaves both the node and
  // the mechanical records as they were.
  if (!static_cast<Model*>(body->userData[bodyMechSlot()])) {
    logPrintf("CreatureObj3D", "buildBody", LOG_ERROR, "the mechanical body has no model");
    return false;
  }
  // Stored as a CreatureObj3D pointer, unlike the part and joint entries, which hold INode3D
  // pointers.
  body->userData[slot] = this;
  // A body with joints gets shadows under its sticks, one without gets them under its parts. This
  // comes before buildParts, whose effects may replace the part size.
  if (body->getJointCount() == 0)
    partShadowSize = 1;
  else
    stickShadowSize = 1;
  buildParts();
  buildSticks();
  // Decorations need the part and joint nodes as anchors, so they follow both. Colours are
  // collected last, which lets the decorations' materials dim with the rest.
  buildNeuronDecorations();
  // Food shows its energy by size, so no colours are recorded and updateEnergyShade has nothing to
  // recolour.
  if (!food) collectBaseColours(this);
  return true;
}

void CreatureObj3D::buildParts() {
  const Model& model = *static_cast<Model*>(body->userData[bodyMechSlot()]);
  const BodyStyleText bodyStyle = BodyStyleText::parse(model.vis_style);
  partNodes.assign(body->getPartCount(), nullptr);
  for (int i = 0; i < body->getPartCount(); i++) {
    const MechPart& mechPart = *body->getPart(i);
    const Part* part = mechPart.getPart();
    INode3D* node = nullptr;
    if (part) {
      PartNodeEffects effects;
      node = makeCreaturePartNode(bodyStyle, style, *part, mechPart, this, effects);
      // A negative size means the part has no say. Zero is a real answer and turns the part
      // shadows off, as draw asks for more than 0.
      if (effects.partShadowSize >= 0) partShadowSize = effects.partShadowSize;
      if (effects.food) food = true;
      if (effects.leaveCreatureLayer) flags &= ~CREATURE_LAYER;
    }
    if (node) {
      addChild(node);
      node->addFlags(CREATURE_LAYER, false);
    }
    // Null is stored as well: it keeps the list aligned with the part indices and replaces an
    // entry left by another body.
    setPartNode(i, node);
  }
}

void CreatureObj3D::buildSticks() {
  jointNodes.assign(body->getJointCount(), nullptr);
  for (int i = 0; i < body->getJointCount(); i++) {
    const Joint* joint = body->getJoint(i)->getJoint();
    INode3D* node = nullptr;
    if (joint && joint->shape == Joint::SHAPE_STICK) {
      CMesh* mesh = makeStickMesh(0.1f);
      auto* material = new CMaterial;
      material->lighting = true;
      material->shininess = 10;
      material->alphaThreshold = 0;
      BodyTexturePair pair;
      pair.setFromColour(float(joint->vcolor.x), float(joint->vcolor.y), float(joint->vcolor.z));
      pair.applyTo(*material);
      node = new CMeshNode3D(mesh, material);
      // The node holds references of its own by now, so the ones from creation are given up here
      // and on the next line.
      mesh->decref();
      material->decref();
      addChild(node);
      node->addFlags(CREATURE_LAYER, false);
    }
    setJointNode(i, node);
  }
}

void CreatureObj3D::buildNeuronDecorations() {
  const Model& model = *static_cast<Model*>(body->userData[bodyMechSlot()]);
  for (int n = 0; n < model.getNeuroCount(); n++) {
    Neuro* neuron = model.getNeuro(n);
    int partIndex = -1, jointIndex = -1;
    if (neuron->part) {
      partIndex = model.findPart(neuron->part);
    } else if (neuron->joint) {
      NeuroClass* neuronClass = neuron->getClass();
      if (neuronClass && (neuronClass->getVisualHints() & kJointMuscleHints))
        partIndex = model.findPart(neuron->joint->part1);
      else
        jointIndex = model.findJoint(neuron->joint);
    } else {
      continue;
    }
    // If neither lookup gave a valid index, getJointNode receives a negative number and answers
    // null, and the neuron is skipped.
    INode3D* anchor = partIndex >= 0 ? getPartNode(partIndex) : getJointNode(jointIndex);
    if (!anchor) continue;
    const std::string modelName = decorationModelName(*neuron);
    if (modelName.empty()) continue;
    INode3D* decoration = ModelCache::getModel(modelName);
    if (!decoration) continue;
    if (auto* meshNode = dynamic_cast<CMeshNode3D*>(anchor)) {
      // The mesh keeps its look; a holder follows the element and carries the decoration too.
      auto* holder = new INode3D;
      // The holder takes over the flags and the transform while the mesh node goes to identity, so
      // the mesh stays where it was.
      holder->flags = meshNode->flags;
      holder->setTransform(meshNode->localMatrix());
      meshNode->setTransform(Matrix4());
      INode3D* parent = meshNode->getParent();
      parent->addChild(holder);
      holder->addChild(meshNode);
      // The list and the display slot must now name the holder, because prepare moves whatever the
      // list names. A second neuron on the same element then finds a plain node as its anchor and
      // joins this holder without another wrapping.
      if (partIndex >= 0)
        setPartNode(partIndex, holder);
      else
        setJointNode(jointIndex, holder);
      anchor = holder;
    }
    if (NeuroUpdater* updater = makeNeuroUpdater(neuron, decoration)) updaters.push_back(updater);
    anchor->addChild(decoration);
  }
}

CreatureObj3D::NeuroUpdater* CreatureObj3D::makeNeuroUpdater(Neuro* neuron, INode3D* decoration) {
  if (std::string(neuron->getClassName().c_str()) == "Light") return new Light_NU(neuron, decoration);
  return nullptr;
}

void CreatureObj3D::collectBaseColours(INode3D* node) {
  if (auto* meshNode = dynamic_cast<CMeshNode3D*>(node)) {
    if (CMaterial* material = meshNode->getMaterial()) {
      // Shading writes into the material itself, so a shared one is copied first; otherwise other
      // nodes using it would dim too. The reference kept in baseColours raises the count, so a
      // second pass over the same subtree would copy again and record colours that may already be
      // dimmed.
      if (material->getRefCount() > 1) {
        material = CMaterial::clone(*material);
        meshNode->setMaterial(material);
        material->decref();
      }
      baseColours.push_back({CountedRef<CMaterial>::share(material), material->color[0], material->color[1],
                             material->color[2]});
    }
  }
  for (int i = 0; i < node->childCount(); i++) collectBaseColours(node->getChild(i));
}

bool CreatureObj3D::prepare() {
  // Leaving here also keeps the updaters from running after detach; they read neurons of a model
  // that may be gone.
  if (!body) return true;
  const int parts = std::min(int(partNodes.size()), body->getPartCount());
  for (int i = 0; i < parts; i++) {
    INode3D* node = partNodes[i];
    if (!node) continue;
    const MechPart& part = *body->getPart(i);
    Matrix4 placement = Matrix4::fromAxes(toVec3f(part.orient.x), toVec3f(part.orient.y), toVec3f(part.orient.z));
    placement.setTranslation(toVec3f(part.pos));
    node->setTransform(placement);
  }
  const int joints = std::min(int(jointNodes.size()), body->getJointCount());
  for (int i = 0; i < joints; i++) {
    INode3D* node = jointNodes[i];
    if (!node) continue;
    const MechJoint& joint = *body->getJoint(i);
    const Pt3D d = joint.part2->pos - joint.part1->pos;
    const double length = d.length();
    // Written as a negated comparison so that a NaN length is caught too. Such a stick has no
    // usable direction and 1 / length could not be formed, so it is hidden until the parts move
    // apart again.
    if (!(length >= 0.0001)) {
      node->visible = false;
      continue;
    }
    Orient orient;
    if (joint.referenceAxis)
      orient.lookAtDir(d * (1 / length), *joint.referenceAxis);
    else
      orient.lookAt(d * (1 / length));
    Matrix4 placement = Matrix4::fromAxes(toVec3f(orient.x), toVec3f(orient.y), toVec3f(orient.z));
    placement.setTranslation(toVec3f(joint.part1->pos));
    // The stick is stretched along x only: parts 2.5 apart give the scale 2.5, 1, 1, and the
    // thickness stays the same.
    placement.scale({float(length), 1, 1});
    node->setTransform(placement);
    node->visible = true;
  }
  for (NeuroUpdater* updater : updaters) updater->update();
  updateEnergyShade();
  return true;
}

void CreatureObj3D::updateEnergyShade() {
  if (!body) return;
  double e = energyFactor(body->creature);
  // Limits the factor to 0..1, so energy above the start looks like full energy; NaN ends up as 0.
  e = e > 0 ? (e < 1 ? e : 1) : 0;
  // The comparison is with the last factor shown, not the last one computed, so a slow drift adds
  // up until it passes 0.01. Starting from 1, a full creature is left alone at first.
  if (!(std::fabs(e - lastEnergy) > 0.01)) return;
  lastEnergy = float(e);
  // A tenth of the brightness always remains. At half energy f is 0.55 and a base red of 200
  // becomes 110; at none it becomes 20. Working from the base colours keeps rounding from piling
  // up.
  const double f = 0.9 * e + 0.1;
  for (BaseColour& base : baseColours) {
    base.material->color[0] = uint8_t(base.red * f);
    base.material->color[1] = uint8_t(base.green * f);
    base.material->color[2] = uint8_t(base.blue * f);
  }
}

float CreatureObj3D::updateBounds() {
  if (!body) return 0;
  // Refreshes boxLow and boxHigh, which the next lines read. The sphere goes through the box's
  // corners: a box of 3 by 4 by 12 has a diagonal of 13 and a radius of 6.5.
  body->updateBoundingBox();
  const Pt3D centre = (body->boxLow + body->boxHigh) * 0.5;
  const float radius = float((body->boxHigh - body->boxLow).length() / 2);
  setBounds(toVec3f(centre), radius);
  return radius;
}

CreatureObj3D::Light_NU::Light_NU(Neuro* neuron, INode3D* decoration)
    : NeuroUpdater(neuron, decoration), lightNode(decoration->findChild("light", false)) {
  // A decoration without a "light" child keeps a null lightNode, and update then does nothing.
  if (lightNode) originalTransform = lightNode->localMatrix();
}

void CreatureObj3D::Light_NU::update() {
  if (!lightNode) return;
  const double state = neuron->state;
  // A state of 0.6 gives 0.6, while 0.05, negative values and NaN all give 0.1, so the scale never
  // reaches zero.
  const float s = state >= 1 ? 1.0f : (state > 0.1 ? float(state) : 0.1f);
  Matrix4 transform;
  // Only the position is taken from the original transform; its rotation and scale are not carried
  // over.
  transform.setTranslation(originalTransform.getTranslation());
  transform.scale({s, s, s});
  lightNode->setTransform(transform);
}

CreatureObj3D::FoodNode::FoodNode(Creature* creature, CreatureObj3D* owner, INode3D* item)
    : creature(creature), owner(owner), item(item) {
  addChild(item);
}

bool CreatureObj3D::FoodNode::prepare() {
  float s = float(energyFactor(creature));
  // Only the lower end is limited: an item at 2.5 times its starting energy is drawn at 2.5 times
  // its size. The negated test sends NaN to 0.01 too.
  if (!(s >= 0.01f)) s = 0.01f;
  item->setScale({s, s, s});
  // The owner's draw reads this size, so the shadow follows the item from the same frame on,
  // provided prepare runs before draw.
  owner->partShadowSize = s;
  return true;
}
