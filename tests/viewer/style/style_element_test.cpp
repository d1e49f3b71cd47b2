// tests/viewer/style/style_element_test.cpp - Element's use functions point the style's views at the current element and its neighbours.
#include "viewer/style/style_element.h"

#include "model/joint.h"
#include "model/model.h"
#include "model/neuro.h"
#include "model/part.h"
#include "sim/physics/mech_part.h"
#include "sim/physics/mech_user_slots.h"
#include "tests/script/compiled_script.h"
#include "viewer/style/geom_builder.h"
#include "viewer/style/ssg_node.h"
#include <gtest/gtest.h>

namespace {

// Two Parts at x 1 and 2 (their mechanical parts at x 10 and 20), a Joint
// between them and a Neuro on each of them.
struct TwoParts {
  // The model coordinates and the mechanical ones differ by a factor of ten, so a value read
  // through a view shows which of the two objects it came from.
  TwoParts() {
    for (int i = 0; i < 2; i++) {
      Part* p = model.addPart(new Part);
      p->p = Pt3D(i + 1, 0, 0);
      mech[i].pos = Pt3D(10 * (i + 1), 0, 0);
      // The part keeps only a pointer to the mechanical part, which lives in this struct and not
      // in the model.
      p->userdata[bodyModelSlot()] = &mech[i];
    }
    Joint* j = model.addJoint(new Joint);
    j->attachToParts(0, 1);
    // The joint has no mechanical counterpart, and the slot says so with null.
    j->userdata[bodyModelSlot()] = nullptr;
    // Neuro 0 sits on part 1 and has no joint, neuro 1 sits on the joint. The rows for
    // useNeuroPart and useNeuroJoint rely on this order.
    model.addNeuro(new Neuro)->part = model.getPart(1);
    model.addNeuro(new Neuro)->joint = j;
  }
  // Members are destroyed in reverse order, so mech goes before model. Clearing the slots first
  // keeps the model from being torn down while its parts still point at mechanical parts that are
  // gone.
  ~TwoParts() {
    for (int i = 0; i < 2; i++) model.getPart(i)->userdata[bodyModelSlot()] = nullptr;
  }
  Model model;
  MechPart mech[2];
};

// The order of the members matters: element is built from node and shadow, and script takes the
// addresses of element's own views, so each has to exist before the next one.
struct ElementScript {
  ExtValue node;
  double shadow = 1;
  StyleElement element{node, shadow};
  CompiledScript script{{&element.scriptObject(), &element.part, &element.joint, &element.neuro, &element.mechPart,
                         &element.model}};
};

TEST(StyleElement, UseFunctionsFollowTheCurrentElement) {
  TwoParts body;
  ElementScript s;
  // Pointers to members let each row of the table name the view that its call should change.
  Param StyleElement::*const part = &StyleElement::part;
  Param StyleElement::*const joint = &StyleElement::joint;
  Param StyleElement::*const mechPart = &StyleElement::mechPart;
  Param StyleElement::*const model = &StyleElement::model;
  Param StyleElement::*const creature = &StyleElement::creature;
  void* const none = nullptr;
  // The first seven rows ask for something the current element has. In the others it is missing or
  // of the wrong kind, such as the joint of a neuro that sits on a part, or nothing is current at
  // all, and the view must end up selecting null.
  const struct {
    int kind;  // StyleElement::Kind
    int index;
    const char* text;
    Param StyleElement::*binding;
    void* target;
  } cases[] = {
      {StyleElement::PART, 1, "Element.usePart();", part, body.model.getPart(1)},
      {StyleElement::PART, 0, "Element.useMechPart();", mechPart, &body.mech[0]},
      {StyleElement::JOINT, 0, "Element.useJointPart2();", part, body.model.getPart(1)},
      {StyleElement::JOINT, 0, "Element.useMechJointPart1();", mechPart, &body.mech[0]},
      {StyleElement::NEURO, 0, "Element.useNeuroPart();", part, body.model.getPart(1)},
      {StyleElement::NEURO, 1, "Element.useNeuroJoint();", joint, body.model.getJoint(0)},
      {StyleElement::PART, 1, "Element.useModel();", model, &body.model},
      {StyleElement::PART, 0, "Element.useJointPart1();", part, none},
      {StyleElement::JOINT, 0, "Element.usePart();", part, none},
      {StyleElement::JOINT, 0, "Element.useMechPart();", mechPart, none},
      {StyleElement::NEURO, 0, "Element.useNeuroJoint();", joint, none},
      {StyleElement::NONE, 0, "Element.useModel();", model, none},
      {StyleElement::NONE, 0, "Element.useMechPart();", mechPart, none},
      {StyleElement::PART, 0, "Element.useCreature();", creature, none},
  };
  for (const auto& c : cases) {
    switch (c.kind) {
      case StyleElement::PART: s.element.setCurrent(body.model.getPart(c.index), c.index); break;
      case StyleElement::JOINT: s.element.setCurrent(body.model.getJoint(c.index), c.index); break;
      case StyleElement::NEURO: s.element.setCurrent(body.model.getNeuro(c.index), c.index); break;
      // With nothing current even useModel has no target, because the model is reached through the
      // current element.
      default: s.element.clearCurrent(); break;
    }
    (s.element.*c.binding).setup((s.element.*c.binding).getParamTable(), &body,
                                    (s.element.*c.binding).getName());
    // The view was just pointed at the TwoParts object, which no row expects as its target. A null
    // afterwards therefore means that the call cleared the view, and not that it was empty from
    // the start or left over from an earlier row.
    s.script.run(c.text);
    EXPECT_EQ((s.element.*c.binding).getSelected(), c.target) << c.kind << " " << c.text;
  }
  s.element.setCurrent(body.model.getPart(1), 1);
  // Part 1 lies at x = 2 and its mechanical part at x = 20, so these two reads go to different
  // objects through the same current element.
  EXPECT_DOUBLE_EQ(s.script.run("Element.usePart(); return Part.x;").getDouble(), 2) << "the view reads the element";
  EXPECT_DOUBLE_EQ(s.script.run("Element.useMechPart(); return MechPart.x;").getDouble(), 20);
  s.element.setCurrent(body.model.getNeuro(1), 1);
  // refno gives back the index that was passed to setCurrent.
  EXPECT_EQ(s.script.run("return Element.refno;").getInt(), 1);
}

TEST(StyleElement, NodeAndShadowAreTheBuildersOwn) {
  VMachine vm;
  GeomBuilder builder{nullptr, &vm, nullptr};
  CompiledScript script{{&builder.scriptObject(), &builder.element.scriptObject()}};
  // The script writes through Element only. The checks then look at the builder's own fields,
  // which shows that Element works on them directly and holds no copies.
  script.run("GeomBuilder.addTransform(0); Element.node = GeomBuilder.currentNode; Element.shadow = 2.5;");
  ASSERT_NE(SSGNode::nodeOf(builder.updatingNode), nullptr);
  EXPECT_EQ(SSGNode::nodeOf(builder.updatingNode), SSGNode::nodeOf(builder.currentNode));
  EXPECT_DOUBLE_EQ(builder.shadow, 2.5);
  // Emptied from the C++ side, and the script sees the change at its next read, so the sharing
  // works in both directions.
  builder.updatingNode = ExtValue();
  EXPECT_EQ(SSGNode::nodeOf(script.run("return Element.node;")), nullptr);
}

}  // namespace
