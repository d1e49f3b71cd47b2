// desktop/scriptgui/obj3d.h - Obj3D, the script class Obj3D: a handle on one node of the 3D scene.
//
// Handles are weak: several may wrap one node, none is told when the node is
// destroyed (by a delete through another handle, an ancestor's
// deleteChildren, or the shell emptying the world objects), so each member
// checks the node's lifetime first and refuses with an error once it has
// expired. Nodes made by the constructors belong to the scripts until a tree
// takes them; the last handle frees such a node when no tree holds it. The
// program's own trees (its scene, a model view's parts) are read-only here:
// members that would delete, move or add their nodes refuse with an error.
//
// Texts and creature images need the running program's font, simulator and
// visual style: the program's start-up hands them over with setServices;
// until then those constructors log an error and give null.
// GUI thread only.
#pragma once

#include "foundation/value/destr_base.h"
#include "foundation/value/ext_object.h"
#include <memory>

class ExtValue;
class INode3D;
class Param;
class SGFont;
class Simulator;
class VisualStyle;

// What newText and newFromCreature build with; each must outlive the nodes made with it.
struct Obj3DServices {
  SGFont* textFont = nullptr;      // the 3D text font
  Simulator* simulator = nullptr;  // whose creature context builds the creatures
  VisualStyle* style = nullptr;    // the visual style of the creature images
};

class Obj3D : public DestrBase {
 public:
  explicit Obj3D(INode3D* node);
  ~Obj3D() override;

  // The node, or null with an error naming member once it is gone.
  INode3D* target(const char* member) const;
  // The node when scripts may delete it or move it to another tree, else null with an error.
  INode3D* movableTarget(const char* member) const;
  // Forgets the node (after this handle destroyed it).
  void clear();

  // Replaces the services of every later newText and newFromCreature.
  static void setServices(const Obj3DServices& services);

  // The process-wide class description, made on first use.
  static Param& getStaticParam();
  // A new handle on an existing node owned elsewhere.
  static ExtObject newObject(INode3D* node);
  // A new handle on a node the scripts own until a tree takes it.
  static ExtObject adoptObject(INode3D* node);
  // The Obj3D behind a value, else null (with "%s object expected, %s found").
  static Obj3D* fromValue(const ExtValue& value);

 private:
  INode3D* node;
  std::weak_ptr<const void> life;
};
