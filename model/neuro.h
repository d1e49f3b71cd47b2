// model/neuro.h - Neuro, a neuron definition of a Model: class, class properties, inputs, attachment.
//
// The details text "class:properties" names the class (looked up in the
// process-wide neuron class library when first asked) and holds the class's
// own properties in single-line form. Inputs are weighted links to other
// Neuros of the same Model; each source counts its outputs.
#pragma once

#include "foundation/math/pt3d.h"
#include "foundation/containers/slist.h"
#include "foundation/param/synt_param.h"
#include "model/model_element.h"

class Part;
class Joint;
class NeuroClass;

struct NeuroInput {
  class Neuro* source;
  double weight;
  SString* info;  // owned, null when empty
};

class Neuro : public ModelElement {
 public:
  Neuro();
  Neuro(const Neuro& other) : Neuro() { *this = other; }
  ~Neuro();
  // Copies the definition (class, properties, refno, state, the two vectors);
  // attachment, inputs, outputs, flags, vis_style, info, mapping and userdata
  // are not copied: links are rebuilt by whoever owns the copy.
  Neuro& operator=(const Neuro& other);

  static const char* getDefaultStyle() { return "neuro"; }

  // "class" or "class:properties" ("N" for an empty class with properties).
  SString getDetails() const;
  void setDetails(const SString& details);
  const SString& getClassName() const { return myClassName; }
  void setClassName(const SString& name);
  const SString& getClassParams() const { return myClassParams; }
  void setClassParams(const SString& params) { myClassParams = params; }
  // The active library class of that name (cached, null when none).
  NeuroClass* getClass();
  // Shortcuts to the calling thread's class library (NeuroClassLibrary::current).
  static int getClassCount();
  // Null out of range.
  static NeuroClass* getClass(int index);
  // The active class of that name, null when none.
  static NeuroClass* getClass(const SString& name);
  // The class's index in the library, -1 when it holds no such class.
  static int getClassIndex(const NeuroClass* cls);
  // "" out of range.
  static SString getClassName(int index);
  void setClass(NeuroClass* cls);
  // The class properties text seen through the class's table (the empty
  // "Undefined Neuro" table when the class is unknown); changes are written
  // back into the text when the view is destroyed.
  SyntParam getClassPropertiesParam(bool handleDefaults = true);

  // Owner's Part / Joint of that index (null for a negative or bad one); the other link is dropped.
  void attachToPart(int refno);
  void attachToJoint(int refno);
  void attachToPart(Part* p) { part = p; joint = nullptr; }
  void attachToJoint(Joint* j) { joint = j; part = nullptr; }

  bool isOldEffector() const { return myClassName == "|" || myClassName == "@"; }
  bool isOldReceptor() const { return myClassName == "G" || myClassName == "T" || myClassName == "S"; }
  bool isOldNeuron() const { return myClassName == "N"; }
  bool isNNConnection() const { return myClassName == "-"; }

  // --- Inputs ---
  int getInputCount() const { return inputs.size(); }
  // Returns the index of the new input. An empty info stores none.
  int addInput(Neuro* source, double weight = 1.0, const SString* info = nullptr);
  // The source and its weight; null (weight untouched) for a bad index.
  Neuro* getInput(int i, double& weight) const;
  Neuro* getInput(int i) const;
  // These take an index below the input count.
  double getInputWeight(int i) const { return inputs[i].weight; }
  void setInputWeight(int i, double weight) { inputs[i].weight = weight; }
  // Replacing a source does not update output counts.
  void setInput(int i, Neuro* source) { inputs[i].source = source; }
  void setInput(int i, Neuro* source, double weight);
  // The whole info text of input i, or the value of key; "" when none.
  SString getInputInfo(int i) const;
  SString getInputInfo(int i, const SString& key) const;
  void setInputInfo(int i, const SString& key, const SString& value);
  void setInputInfo(int i, const SString& key, int value);
  void setInputInfo(int i, const SString& key, double value);
  void removeInput(int i);
  // Removes the first input from source; its former index or -1.
  int removeInput(Neuro* source);
  int findInput(Neuro* source) const;
  // How many inputs of the owner's Neuros come from this one.
  int getOutputsCount() const;
  // Appends matching input sources / matching Neuros that take this one as
  // an input; a null filter matches anything. Return how many were added.
  int findInputs(SListTempl<Neuro*>& found, const char* className = nullptr, const Part* onPart = nullptr,
                 const Joint* onJoint = nullptr) const;
  int findOutputs(SListTempl<Neuro*>& found, const char* className = nullptr, const Part* onPart = nullptr,
                  const Joint* onJoint = nullptr) const;

  int32_t refno = 0;
  int32_t part_refno = -1, joint_refno = -1;
  Pt3D pos, rot;  // carried with the definition, not read by the model family
  double state = 0;
  Neuro* child = nullptr;  // first Neuro that took this one as an input
  int32_t childCount = 0;  // inputs of other Neuros that come from this one
  Part* part = nullptr;
  Joint* joint = nullptr;

 private:
  bool matches(const char* className, const Part* onPart, const Joint* onJoint) const;

  SListTempl<NeuroInput> inputs;
  NeuroClass* myClass = nullptr;
  bool knownClass = false;
  uint32_t classChangeCount = 0;  // the library's change count when myClass was looked up
  SString myClassName{"N"};
  SString myClassParams;
};
