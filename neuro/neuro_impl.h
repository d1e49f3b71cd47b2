// neuro/neuro_impl.h - NeuroImpl, the behaviour of one neuron of a running network.
//
// Every neuron class has one prototype object in the NeuroFactory; a network
// clones it (makeNew) for each Neuro of its Model, binds the clone (network,
// neuro, readParam) and calls lateinit once all clones exist. A step calls go
// on every neuron of a priority level, which computes the new outputs from
// the current ones, and then commits the whole level.
//
// Channel 0 is the Neuro's own state; channels 1..channelCount-1 live here.
// Channel numbers past the last read and write the last channel; 0 and below
// mean channel 0. Every state written is clamped to -1e10..1e10 (NaN becomes 0).
#pragma once

#include "foundation/value/ext_object.h"
#include "foundation/value/script_handle.h"
#include "foundation/math/orient.h"
#include "foundation/param/param.h"
#include "foundation/math/pt3d.h"
#include "neuro/sig_source_set.h"
#include <cstdint>
#include <vector>

class Neuro;
class NeuroClass;
class NeuroNetImpl;

class NeuroImpl {
 public:
  // Neuro flag bit: while set, the neuron's outputs are not replaced.
  static constexpr int32_t kHoldFlag = 2;
  static constexpr double kMaxState = 1e10;

  enum Status { STATUS_NOT_INITIALIZED = 0, STATUS_INIT_FAILED = 1, STATUS_INITIALIZED = 2 };

  NeuroImpl() = default;
  NeuroImpl(const NeuroImpl&) = delete;
  NeuroImpl& operator=(const NeuroImpl&) = delete;
  virtual ~NeuroImpl();

  // A new, unbound object of the same class; null for classes that cannot be cloned.
  virtual NeuroImpl* makeNew() { return nullptr; }
  // Called once, after every implementation of the network exists; false: cannot work here.
  virtual bool lateinit() { return true; }
  // Computes newState (and the new channel states).
  virtual void go();
  // Acts on the body once per physics step (for classes whose needsPhysics is true).
  virtual void goPhysics() {}
  virtual bool needsPhysics() { return false; }
  // 0 none, 1 vector eye segments, 2 visual-motor cortex picture.
  virtual int hasVisualOutput() { return 0; }
  // Appends the visual output's line segments to out.
  virtual void getVisualOutput(std::vector<int>& out) { (void)out; }
  // False when the object no longer matches its class definition.
  virtual bool isCurrent() { return true; }
  // Makes (once) the "NeuroProperties" view of this object's properties and
  // returns its script handle; owned by this object.
  virtual ExtObject* makeProperties();
  // Sensor position and orientation.
  virtual Pt3D getPosition() { return Pt3D(0, 0, 0); }
  virtual Orient getOrientation() { return Orient::identity; }

  // --- Inputs ---
  int getInputCount() const;
  // 1 for a bad index or a source without implementation.
  int getInputChannelCount(int input) const;
  // 0 for a bad index; the source Neuro's state for channel 0 or a source
  // without implementation; the source's last channel past its channel count.
  double getInputState(int input, int channel = 0) const;
  double getWeightedInputState(int input, int channel = 0) const;
  // Sums over inputs first..last (channel 0); 0 when first is out of range.
  double getInputSum(int first = 0) const;
  double getWeightedInputSum(int first = 0) const;

  // --- Own states ---
  double getState(int channel = 0) const;
  // The state the next commit makes current (the current state while on hold).
  double getNewState(int channel = 0) const;
  void setState(int channel, double value);
  void setState(double value) { setState(0, value); }
  // Writes the current state at once.
  void setCurrentState(int channel, double value);
  int getChannelCount() const { return channelCount; }
  // Below 1 counts as 1. New channels start with the state of the previously
  // last channel; shrinking keeps the stored states.
  void setChannelCount(int count);

  // The world position of the attachment (Part, or Joint per the class's
  // visual hints); false without an attachment or a body that knows it.
  bool getAttachmentPosition(Pt3D& position) const;

  // Resets the implementation's properties to their defaults, then reads the
  // Neuro's class properties text (single-line form) into them.
  void readParam();

  // Makes the new states current (nothing while on hold) and adds the network's noise.
  void commit();
  // Whether go does anything; the base go clears it when first called, so the
  // network stops calling classes that have none.
  bool hasGo() const { return goDefined; }
  bool isOnHold() const;

  static double clampState(double value);

  // Binds the class and holds it, so it outlives its library entry while this runs.
  void setClass(NeuroClass* cls);

  // Script values: the neuron (class Neuro) and its signal set (class
  // NeuroSignals); both expire when this object is deleted.
  ExtObject getScriptObject();
  ExtObject getSignalsObject();
  // The properties view of makeProperties as a script value that expires with
  // this object (Neuro.neuroproperties).
  ExtObject getPropertiesScriptObject();

  int priority = 1;
  int status = STATUS_NOT_INITIALIZED;
  Neuro* neuro = nullptr;                // not owned
  NeuroClass* neuroClass = nullptr;      // held (setClass)
  NeuroNetImpl* network = nullptr;       // the owner
  double newState = 0;
  SigSourceSet signals{this};  // the signals this neuron sends; deleted with it

 protected:
  // Lays the class's property table (offsets into target) over this object.
  void bindProperties(const ParamEntry* table, void* target) {
    implProperties = table;
    propertiesTarget = target;
  }

 private:
  // Index into the channel arrays for a channel at or above 1.
  int channelIndex(int channel) const { return (channel < channelCount ? channel : channelCount - 1) - 1; }

  int channelCount = 1;
  std::vector<double> channelStates;     // channels 1..; may be longer than channelCount-1
  std::vector<double> newChannelStates;  // same length as channelStates
  const ParamEntry* implProperties = nullptr;  // null: no properties
  void* propertiesTarget = nullptr;
  Param* properties = nullptr;           // owned, made by makeProperties
  ExtObject* propertiesObject = nullptr; // owned
  bool goDefined = true;
  ScriptAnchor scriptAnchor;
  ScriptAnchor signalsAnchor;
  ScriptAnchor propertiesAnchor;
};
