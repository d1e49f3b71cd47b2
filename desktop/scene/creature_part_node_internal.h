// desktop/scene/creature_part_node_internal.h - the node one body part gets in a creature body's style.
#pragma once

#include "desktop/scene/body_style_text.h"

class CreatureObj3D;
class INode3D;
class Part;
class VisualStyle;
struct MechPart;

// What a part's style asks of its body besides the node.
struct PartNodeEffects {
  float partShadowSize = -1;  // >= 0: the body's part shadow size becomes it
  bool food = false;          // the body is food: its colours are not recorded
  bool leaveCreatureLayer = false;  // the body node itself leaves the creature layer
};

// A new node for the model Part in the body style, or null when its model
// does not load or its shape is unknown.
INode3D* makeCreaturePartNode(const BodyStyleText& bodyStyle, const VisualStyle* visualStyle, const Part& part,
                              const MechPart& mechPart, CreatureObj3D* owner, PartNodeEffects& effects);
