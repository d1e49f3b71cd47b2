// model/model.h - Model, a creature's body (Parts joined by Joints) and brain (Neuros).
//
// A Model is built either from a genotype (converted to f0 and read line by
// line) or element by element between open() and close(). close() runs the
// model check, which renumbers, clamps, places delta-joined Parts, derives
// masses, the bounding box and the shape type, and decides validity.
//
// Element codes in the character maps: Part i is 0x10000000 + i, Joint i is
// 0x20000000 + i, Neuro i is 0x30000000 + i. The genotype map goes from
// source genotype positions to element codes, the f0 map from positions of
// the f0 text to element codes.
//
// The Model owns its elements, both maps and its checkpoints (snapshots of
// the body at development stages).
//
// A Model holds at most getElementLimit() Parts, Joints and Neuros together
// (a process-wide setting), so that one long genotype cannot take memory
// without bound: the f0 reader refuses the element past the limit and close()
// refuses a Model filled past it element by element, each with one error.
#pragma once

#include "foundation/containers/callback_list.h"
#include "foundation/value/destr_base.h"
#include "foundation/value/script_handle.h"
#include "foundation/containers/multi_map.h"
#include "foundation/math/orient.h"
#include "foundation/math/pt3d.h"
#include "foundation/containers/slist.h"
#include "foundation/text/sstring.h"
#include "model/geno.h"
#include "model/joint.h"
#include "model/neuro.h"
#include "model/part.h"
#include <cstdint>
#include <vector>

class ModelEnum {
 public:
  enum ShapeType {
    SHAPETYPE_BALL_AND_STICK = 0,
    SHAPETYPE_SOLIDS = 1,
    SHAPETYPE_UNKNOWN = 2,
    SHAPETYPE_ILLEGAL = 3,
  };
};

class Model : public DestrBase, public ModelEnum {
 public:
  enum State { STATE_EMPTY = 0, STATE_BUILDING = 1, STATE_INVALID = 2, STATE_VALID = 3 };
  enum CheckMode { NORMAL_CHECK, LIVE_CHECK, CHECKPOINT_CHECK };
  static constexpr int kUserDataSlots = 5;

  explicit Model(ShapeType declaredShapeType = SHAPETYPE_UNKNOWN);
  // Builds at once; the Model ends valid or invalid.
  Model(const Geno& src, ShapeType declaredShapeType, bool buildmaps = false, bool useCheckpoints = false,
        bool isCheckpoint = false);
  Model(const Model& src, bool buildmaps = false, bool useCheckpoints = false, bool isCheckpoint = false);
  Model& operator=(const Model& src);
  // Tells the delete listeners (argument: this Model's address) first.
  ~Model() override;

  // --- Building element by element ---
  void open(bool useCheckpoints = false, bool isCheckpoint = false);
  Part* addPart(Part* p);
  Joint* addJoint(Joint* j);
  Neuro* addNeuro(Neuro* n);
  // One element from the value of an f0 line of that kind. Returns its index
  // (0 for m: and c:), or -1 after logging why.
  int build(int kind, const SString& value, int lineNumber, const MultiRange* range = nullptr);
  int build(int kind, const SString& value, const MultiRange* range = nullptr) {
    return build(kind, value, 0, range);
  }
  // As build, without logging: a failure's reason goes to error (may stay empty).
  int addFromString(int kind, const SString& value, SString& error, const MultiRange* range = nullptr);
  // Ends building and runs the check; true when valid.
  bool close(bool buildingLiveModel = false);
  // With use checkpoints set: appends a snapshot of the current state.
  void checkpoint();
  void setJointsUseDelta(bool use);
  void resetJointDeltas();
  void setDeclaredShapeType(ShapeType t) { declared_shapetype = t; }
  // Clears and builds again from the source genotype.
  void rebuild(bool buildmaps);

  // --- Removing (later elements move down; refnos wait for updateRefnos) ---
  void removeNeuro(int index, bool removeReferences = true);
  void removeNeuros(const SListTempl<Neuro*>& list);
  void removeJoint(int index, bool removeAttachedNeuros = true);
  void removePart(int index, bool removeAttachedJoints = true, bool removeAttachedNeuros = true);
  // Elements, maps, checkpoints and genotypes; build maps, declared shape
  // type, vis_style and error positions stay.
  void clear();
  // Takes all of src's elements (order kept) and clears src.
  void moveElementsFrom(Model& src);

  // --- Size limit (process-wide) ---
  static constexpr int32_t kDefaultElementLimit = 100000;
  static int32_t getElementLimit();
  // At least 1.
  static void setElementLimit(int32_t limit);
  int getElementCount() const { return parts.size() + joints.size() + neurons.size(); }

  // --- Queries ---
  int getPartCount() const { return parts.size(); }
  int getJointCount() const { return joints.size(); }
  int getNeuroCount() const { return neurons.size(); }
  int getConnectionCount() const;
  Part* getPart(int i) const { return parts.get(i); }
  Joint* getJoint(int i) const { return joints.get(i); }
  Neuro* getNeuro(int i) const { return neurons.get(i); }
  int findPart(const Part* p) const;
  int findJoint(const Joint* j) const;
  int findNeuro(const Neuro* n) const;
  int findJoint(const Part* p1, const Part* p2) const;
  int findJoints(SListTempl<Joint*>& found, const Part* p) const;
  int findNeuros(SListTempl<Neuro*>& found, const char* className = nullptr, const Part* p = nullptr,
                 const Joint* j = nullptr) const;
  int getCheckpointCount() const { return (int)checkpoints.size(); }
  Model* getCheckpoint(int i) const { return checkpoints[(size_t)i]; }
  const Geno& getSourceGeno() const { return geno; }
  Geno& getSourceGeno() { return geno; }
  int getErrorPosition(bool includeWarnings = false) const;
  State getState() const { return (State)buildstatus; }
  bool isValid() const { return buildstatus == STATE_VALID; }
  ShapeType getShapeType() const { return (ShapeType)shapetype; }
  ShapeType getDeclaredShapeType() const { return (ShapeType)declared_shapetype; }
  const Pt3D& getBoundingBoxSize() const { return size; }
  bool isCheckpoint() const { return is_checkpoint; }
  bool usesCheckpoints() const { return using_checkpoints; }
  bool buildsMaps() const { return buildmaps; }

  // --- Genotype output and maps ---
  // The f0 genotype of a valid Model (comment "invalid" otherwise).
  Geno getGeno();
  // The f0 writer.
  void makeGeno(Geno& out, MultiMap* map = nullptr, bool handleDefaults = true, bool canBeInvalid = false);
  Geno getGenoForced();
  MultiMap& getMap();
  void clearMap();
  void deleteMap();
  MultiMap& getF0Map();
  // Source genotype positions to f0 positions (empty without a genotype map).
  void getGenoToF0Map(MultiMap& out);
  void clearMappings();
  void markMappingChanged() { mappingChanged = true; }

  static int elementToMap(int kind, int index);
  static int partToMap(int i) { return 0x10000000 + i; }
  static int jointToMap(int i) { return 0x20000000 + i; }
  static int neuroToMap(int i) { return 0x30000000 + i; }
  static int partFromMap(int code) { return code - 0x10000000; }
  static int jointFromMap(int code) { return code - 0x20000000; }
  static int neuroFromMap(int code) { return code - 0x30000000; }
  // (kind, index) of an element code; (0, 0) for anything else.
  static void mapToElement(int code, int& kind, int& index);

  // --- Reference elements (limits and defaults of the f0 fields) ---
  static const Part& getMinimalPart();
  static const Part& getMaximalPart();
  static const Part& getDefaultPart();
  // Writable: the simulator's body constraints set their delta length (dx).
  static Joint& getMinimalJoint();
  static Joint& getMaximalJoint();
  static const Joint& getDefaultJoint();
  static const Neuro& getMinimalNeuro();
  static const Neuro& getMaximalNeuro();
  static const Neuro& getDefaultNeuro();

  // --- Whole-body transformations ---
  // Nothing when amount <= 0. Otherwise adds (u - 0.5) * amount to every
  // coordinate (u uniform in [0, 1) from the shared generator), then
  // re-derives every Joint's delta from the Parts.
  void disturbParts(double amount);
  void movePartsBy(const Pt3D& shift);
  void rotateParts(const Orient& rotation);
  // Fills this open, empty Model with a solid version of a ball-and-stick
  // source: a stick Part of the given shape per Joint (Part j from Joint j),
  // an ellipsoid per Part when there are no Joints, and fixed Joints between
  // sticks that share a Part. The caller closes it.
  void toSolidShapes(const Model& src, Part::Shape stickShape, double thickness);

  // --- Names ---
  static const char* getShapeTypeName(int shapeType);
  static SString shapeTypeToFormat(int shapeType);
  static ShapeType formatToShapeType(const SString& format);
  // " in 'name'" for a named source genotype, else "".
  SString genoNameSuffix() const;

  // Every element's refno becomes its index (and Joints' part refnos follow).
  void updateRefnos();
  // The model check; see model_check.cpp.
  bool internalCheck(CheckMode mode);

  CallbackList delete_listeners;  // argument: the Model's address
  void* userdata[kUserDataSlots] = {};
  SString vis_style;
  double startenergy = 1.0;
  // The script values of a Model owned natively (a creature's); they expire with it.
  ScriptAnchor scriptAnchor;

 private:
  void init(ShapeType declaredShapeType);
  void buildFromGeno();
  // Element copies of src (with connections) appended to this Model.
  void copyElementsFrom(const Model& src);
  void deleteElements();
  void rebuildGenoMapFromElements();
  // The check's steps (model_check.cpp).
  void checkParts();
  bool checkJoints(CheckMode mode);
  bool checkConnectivity();
  bool checkJointPairs();

  Geno geno;
  Geno f0geno;
  bool f0genoknown = true;
  bool buildmaps = false;
  bool using_checkpoints = false;
  bool is_checkpoint = false;
  int32_t f0errorposition = -1;
  int32_t f0warnposition = -1;
  int32_t buildstatus = STATE_EMPTY;
  MultiMap* map = nullptr;    // owned
  MultiMap* f0map = nullptr;  // owned
  PtrListTempl<Part*> parts;
  PtrListTempl<Joint*> joints;
  PtrListTempl<Neuro*> neurons;
  bool mappingChanged = false;
  std::vector<Model*> checkpoints;  // owned
  int32_t shapetype = SHAPETYPE_UNKNOWN;
  int32_t declared_shapetype = SHAPETYPE_UNKNOWN;
  Pt3D size;  // bounding box extents

};
