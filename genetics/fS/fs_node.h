// genetics/fS/fs_node.h - fS_Node, one solid Part of an fS genotype tree, with its parameters, neurons and children.
//
// A node text is: prefix (joint signs "b" "B" "c" and modifier letters "IFS"
// "ifs", in any order), the part letter ("E" ellipsoid, "C" cuboid, "R"
// cylinder), an optional neuron block "[n;n;...]", an optional parameter
// block "{key=value,...}" and the children: one node written right after it,
// or a group "(node,node,...)".
//
// Nothing here nests native calls per node: parsing, writing, listing,
// states, model building and destruction walk the subtree with explicit work
// lists, so the depth of a tree is limited by memory only.
//
// Geometry: every node has a state (its Part's centre, the direction in
// which its children grow, and the modifier factors). The root sits at the
// origin growing along +x; each child turns the inherited direction by its
// own turn angles and is placed along it just clear of its parent's Part.
#pragma once

#include "foundation/math/pt3d.h"
#include "foundation/text/sstring.h"
#include "genetics/fS/fs_neuron_spec.h"
#include "genetics/fS/fs_text.h"
#include <map>
#include <memory>
#include <string>
#include <vector>

class Joint;
class Model;
class Part;

// The genotype-wide values; every node holds a copy.
struct fS_GenotypeParams {
  double modifierBase = 1.1;
  double placementPrecision = 0.1;  // of the placement distance, never in the text
  double surfaceDensity = 10.0;     // samples along a Part's largest semi-axis, never in the text
  bool turnAlsoRotates = false;
  double mutationSpread = 0.4;
};

struct fS_State {
  Pt3D location;                // centre of the node's Part
  Pt3D direction{1, 0, 0};      // unit direction in which the children grow
  double frictionFactor = 1;    // "F" factors along the path from the root
  double ingestionFactor = 1;   // this node's own "I" factor
  double sizeFactor = 1;        // "S" factors along the path from the root
};

class fS_Node {
 public:
  // Parses the node at the start of range and its whole subtree; range runs
  // to the end of the text given to this node. Throws fS_Exception (with the
  // position in the genotype text) and then leaves nothing behind.
  fS_Node(const fS_TextRange& range, fS_Node* parent, const fS_GenotypeParams& params);
  // A node of that part type without text (for operators that add one).
  fS_Node(int partType, fS_Node* parent, const fS_GenotypeParams& params);
  ~fS_Node();
  fS_Node(const fS_Node&) = delete;
  fS_Node& operator=(const fS_Node&) = delete;

  // The node text of the subtree.
  SString toString() const;
  // The subtree in preorder (this node first), its size, and its neurons in
  // the same order (each node's in list order).
  std::vector<fS_Node*> getAllNodes();
  int getNodeCount() const;
  std::vector<fS_NeuronSpec*> getAllNeurons();

  // The node's own value for key, else the default. Throws "Default value missing".
  double getParam(const std::string& key) const;
  // These need the node's state.
  Pt3D getScale() const;
  double calculateVolume() const;
  // Scale and volume within the f0 Part ranges, an ellipsoid round, a cylinder round across.
  bool isPartScaleValid() const;
  // The own (tx, ty, tz), missing keys 0.
  Pt3D getTurn() const;
  // The own (rx, ry, rz), missing keys 0, plus the turn when turns also rotate.
  Pt3D getRotation() const;
  // Centre distance along the state's direction at which this node's Part
  // just clears its parent's (both turned by their own rotation only). Needs
  // both states; throws "Invalid part scale" for a scale component that is not
  // positive or lies above 1e30 (sampling the surface of far larger ones overflows).
  double calculateDistanceFromParent() const;

  // Computes the states of the subtree: this node's from the given one (the
  // root takes it as it is, others take location, direction and the
  // inherited factors), its children's from its own. With calculateLocations
  // each non-root node turns its direction and is placed next to its parent.
  void getState(const fS_State& given, bool calculateLocations);

  // Adds the subtree's Parts, Joints (each node but this one to its parent)
  // and neurons (no connections) to the open Model, in preorder, with their genotype mappings; checkpoints after each
  // node. Needs the states with locations. Throws "Invalid part scale" (as
  // calculateDistanceFromParent) or "Invalid part property" for a friction
  // or ingestion that is not finite.
  void buildModel(Model& model);

  fS_TextRange textRange;                 // own text: prefix through the blocks (meaningless for made nodes)
  fS_Node* parent = nullptr;              // null for the root
  Part* part = nullptr;                   // built by buildModel, owned by the Model
  std::vector<fS_Node*> children;         // owned, in text order
  std::map<char, int> modifiers;          // "I" "F" "S" -> count, may be negative
  std::vector<fS_NeuronSpec*> neurons;    // owned
  char joint = 'a';                       // 'a' fixed, 'b' hinge x, 'c' hinge xy
  int partType = 0;                       // 1 ellipsoid, 2 cuboid, 3 cylinder
  std::unique_ptr<fS_State> state;        // absent until computed
  std::map<std::string, double> params;   // own parameters, by key
  fS_GenotypeParams genotypeParams;

 private:
  // Parses this node's own text (not its children) from range; range is left
  // at what follows, the text of the children.
  void parseOwnText(fS_TextRange& range);
  void parseModifiers(fS_TextRange& range);
  void parsePartType(fS_TextRange& range);
  void parseNeurons(fS_TextRange& range);
  void parseParams(fS_TextRange& range);
  void computeOwnState(const fS_State& given, bool calculateLocations);
  void checkScale(const Pt3D& scale) const;
  void createPart(Model& model);
  // The Joint from the parent's Part to this node's.
  Joint* addJoint(Model& model);
  // A neuron of a class that wants a Joint goes on ownJoint when there is one, others on the Part.
  void addNeurons(Model& model, Joint* ownJoint);
  void appendOwnText(SString& out) const;
  // Frees children and neurons without nesting calls.
  void freeContents();
};
