// desktop/scene/creature_part_node.cpp - the node one body part gets: a style's model, or a part look by shape.
#include "desktop/scene/creature_part_node_internal.h"

#include "desktop/scene/body_meshes.h"
#include "desktop/scene/body_texture_pair.h"
#include "desktop/scene/c_mesh.h"
#include "desktop/scene/c_mesh_node3d.h"
#include "desktop/scene/creature_obj3d.h"
#include "desktop/scene/model_cache.h"
#include "desktop/scene/part_look.h"
#include "desktop/scene/tint_mesh_nodes.h"
#include "desktop/scene/visual_style.h"
#include "model/part.h"
#include "sim/physics/mech_object.h"
#include "sim/physics/mech_part.h"

namespace {

// Chooses what a body part looks like. makeCreaturePartNode tests the special cases in order, the
// flag part first and then the body style's name, and whatever matches none goes to makePartLook.
// That function fills a PartLook with a node and the settings for it, then applyLook puts those
// settings on the mesh nodes of the model. Wishes that concern the whole body go back to the
// caller through PartNodeEffects, not through the returned node.
struct PartLook {
  INode3D* node = nullptr;
  float scale[3] = {1, 1, 1};
  BodyTexturePair pair;
  bool usePair = false;
  int shininess = 10;
  bool useColour = false;
  float t = 0;
};

// A mesh that keeps its own texture loses the pair and t, but still takes the scale, the shininess
// and the colour.
void applyLook(CMeshNode3D& node, const PartLook& look, const double colour[3], bool keepsOwnTexture) {
  applyPartLook(node, look.scale, look.usePair && !keepsOwnTexture ? &look.pair : nullptr, look.shininess,
                look.useColour ? colour : nullptr, keepsOwnTexture ? 0 : look.t);
}

// The look of a part in the "foram", "reticulopodia" or default style.
INode3D* makePartLook(const std::string& styleName, const Part& part) {
  PartLook look;
  const float sx = float(part.scale.x), sy = float(part.scale.y), sz = float(part.scale.z);
  const float scaleOfPart[3] = {sx, sy, sz};
  bool foram = false;
  if (styleName == "foram" || styleName == "reticulopodia") {
    foram = styleName == "foram";
    look.node = ModelCache::getModel(foram ? "foram-aperture" : "reticulopodia");
    if (foram) {
      look.pair.first = "foram";
      look.usePair = true;
      look.shininess = 0;
      look.t = 5 * (sx + sy + sz);
    }
    look.useColour = true;
    std::copy(scaleOfPart, scaleOfPart + 3, look.scale);
  } else {
    look.pair.setFromColour(float(part.vcolor.x), float(part.vcolor.y), float(part.vcolor.z));
    look.usePair = true;
    // A part of scale 1, 1, 1 gets t = 1.5 here, against 15 in the "foram" style.
    look.t = (sx + sy + sz) / 2;
    switch (part.shape) {
      case Part::SHAPE_BALL_AND_STICK:
        look.node = ModelCache::getModel("kulka");
        // The ball has one fixed size whatever the part's scale; only t still follows the scale.
        look.scale[0] = look.scale[1] = look.scale[2] = 0.3f;
        break;
      case Part::SHAPE_ELLIPSOID:
        look.node = ModelCache::getModel("kulka2");
        std::copy(scaleOfPart, scaleOfPart + 3, look.scale);
        look.shininess = 0;
        break;
      case Part::SHAPE_CUBOID:
      case Part::SHAPE_CYLINDER: {
        // The mesh is built at the part's own size, so look.scale must stay 1 or the size would
        // count twice.
        CMesh* mesh = part.shape == Part::SHAPE_CUBOID ? makeBoxMesh(sx, sy, sz) : makeCylinderMesh(sx, sy, sz);
        look.node = new CMeshNode3D(mesh);
        // The node holds its own reference by now; this drops the one from making the mesh.
        mesh->decref();
        look.shininess = 0;
        look.t = 0;
        break;
      }
      default:
        return nullptr;
    }
  }
  if (!look.node) return nullptr;
  const double colour[3] = {part.vcolor.x, part.vcolor.y, part.vcolor.z};
  // The model's root is either the mesh itself or a group. In a group only direct children are
  // styled, so a mesh nested deeper would keep its look.
  if (auto* meshNode = dynamic_cast<CMeshNode3D*>(look.node)) {
    applyLook(*meshNode, look, colour, false);
  } else {
    for (int i = 0; i < look.node->childCount(); i++)
      if (auto* child = dynamic_cast<CMeshNode3D*>(look.node->getChild(i)))
        applyLook(*child, look, colour, foram && child->name == "inner");
  }
  return look.node;
}

// A 0.4 × 0.4 × 2 post standing on the part.
INode3D* makeMarkPost(int colour) {
  CMesh* mesh = makeBoxMesh(0.2f, 0.2f, 1);
  // The box reaches from -1 to 1 in z; raising it by 1 puts its foot at 0 and its top at 2.
  Matrix4 up;
  up.setTranslation({0, 0, 1});
  mesh->transform(up);
  auto* material = new CMaterial;
  // A negative colour leaves the material's default. Otherwise it is read as 0xRRGGBB: 0xFF8000
  // gives 255, 128, 0, the casts keeping the low eight bits of each shift.
  if (colour >= 0) {
    material->color[0] = uint8_t(colour >> 16);
    material->color[1] = uint8_t(colour >> 8);
    material->color[2] = uint8_t(colour);
  }
  material->lighting = true;
  material->shininess = 0;
  auto* node = new CMeshNode3D(mesh, material);
  mesh->decref();
  material->decref();
  return node;
}

}  // namespace

INode3D* makeCreaturePartNode(const BodyStyleText& bodyStyle, const VisualStyle* visualStyle, const Part& part,
                              const MechPart& mechPart, CreatureObj3D* owner, PartNodeEffects& effects) {
  const std::string& name = bodyStyle.name;
  // Comes before the style names, so such a part gets this model even in a food body, and effects
  // stays untouched.
  if (visualStyle && visualStyle->getName() == "vandor" && std::string(part.vis_style.c_str()) == "flag")
    return ModelCache::getModel("thankyou");
  if (name == "food") {
    // Set before the model is fetched, so the body counts as food even when the apple does not
    // load.
    effects.food = true;
    INode3D* item = ModelCache::getModel("apple");
    if (!item) return nullptr;
    if (bodyStyle.colour >= 0) tintMeshNodes(*item, bodyStyle.colour);
    return new CreatureObj3D::FoodNode(mechPart.owner ? mechPart.owner->creature : nullptr, owner, item);
  }
  if (name == "boid") {
    effects.partShadowSize = 0.5f;
    return ModelCache::getModel("boid");
  }
  if (name == "manipulator") {
    effects.leaveCreatureLayer = true;
    return ModelCache::getModel("manip-close");
  }
  if (name == "mark") {
    effects.partShadowSize = 0.3f;
    return makeMarkPost(bodyStyle.colour);
  }
  return makePartLook(name, part);
}
