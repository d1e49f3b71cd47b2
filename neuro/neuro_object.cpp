// neuro/neuro_object.cpp - NeuroObject, the script class Neuro: one running neuron (a NeuroImpl).
#include "neuro/neuro_object.h"

#include "foundation/param/param.h"
#include "foundation/value/ext_value.h"
#include "model/joint.h"
#include "model/neuro.h"
#include "model/neuro_class_lib_object.h"
#include "model/neuro_def_object.h"
#include "neuro/neuro_body.h"
#include "neuro/neuro_impl.h"
#include "neuro/neuro_net_impl.h"
#include "neuro/neuro_signals_object.h"
#include "script/classes/orient_object.h"
#include "script/classes/xyz_object.h"

namespace {

// The handle made by getScriptObject stores a NeuroImpl pointer, so the cast back from void* has
// to name exactly this type, not a derived class.
NeuroImpl* self(void* object) { return static_cast<NeuroImpl*>(object); }
// Null for a neuron outside a network as well as for a network built without a body; callers test
// for it once.
NeuroBody* bodyOf(void* object) {
  NeuroNetImpl* network = self(object)->network;
  return network ? network->getBody() : nullptr;
}
// Turns an empty object into the script's null, so that a script can test for a missing part,
// joint or creature.
void setObjectOrNull(ExtValue* result, const ExtObject& value) {
  if (value.isEmpty())
    result->setNull();
  else
    result->setObject(value);
}

// Arguments come last first: a[0] is the last one.
void p_getInputState(void* o, ExtValue* a, ExtValue* r) { r->setDouble(self(o)->getInputState(a[0].getInt())); }
void p_getInputWeight(void* o, ExtValue* a, ExtValue* r) {
  NeuroImpl* n = self(o);
  int i = a[0].getInt();
  // The range test also covers a neuron without Neuro: its input count is 0, so neuro is not
  // dereferenced.
  r->setDouble(i >= 0 && i < n->getInputCount() ? n->neuro->getInputWeight(i) : 0.0);
}
// Channel 0 of the input; a bad index gives 0, as getWeightedInputState checks it.
void p_getWeightedInputState(void* o, ExtValue* a, ExtValue* r) {
  r->setDouble(self(o)->getWeightedInputState(a[0].getInt()));
}
// The argument is the first input to add, not a count: with three inputs, 1 adds inputs 1 and 2. A
// negative one gives 0.
void p_getInputSum(void* o, ExtValue* a, ExtValue* r) { r->setDouble(self(o)->getInputSum(a[0].getInt())); }
void p_getWeightedInputSum(void* o, ExtValue* a, ExtValue* r) {
  r->setDouble(self(o)->getWeightedInputSum(a[0].getInt()));
}
void get_getInputCount(void* o, ExtValue* r) { r->setInt(self(o)->getInputCount()); }
void get_inputSum(void* o, ExtValue* r) { r->setDouble(self(o)->getInputSum(0)); }
void get_weightedInputSum(void* o, ExtValue* r) { r->setDouble(self(o)->getWeightedInputSum(0)); }
// A bad index reports 1 channel, not 0, so this cannot serve as a test for whether the input
// exists.
void p_getInputChannelCount(void* o, ExtValue* a, ExtValue* r) {
  r->setInt(self(o)->getInputChannelCount(a[0].getInt()));
}
void p_getInputStateChannel(void* o, ExtValue* a, ExtValue* r) {
  // For getInputStateChannel(2,1) the input 2 is in a[1] and the channel 1 in a[0].
  r->setDouble(self(o)->getInputState(a[1].getInt(), a[0].getInt()));
}
// An input has one weight, which applies to whichever of its channels is read.
void p_getWeightedInputStateChannel(void* o, ExtValue* a, ExtValue* r) {
  r->setDouble(self(o)->getWeightedInputState(a[1].getInt(), a[0].getInt()));
}

// Reading and writing use different values: this returns the current state, while set_state stores
// the new one. After writing 0.7 a script still reads the old state until the neuron's next
// commit.
void get_state(void* o, ExtValue* r) { r->setDouble(self(o)->getState(0)); }
int set_state(void* o, const ExtValue* v) {
  // If the neuron's go runs before that commit and computes a state, it replaces the value written
  // here.
  self(o)->setState(0, v->getDouble());
  return PSET_CHANGED;
}
void get_channelCount(void* o, ExtValue* r) { r->setInt(self(o)->getChannelCount()); }
int set_channelCount(void* o, const ExtValue* v) {
  // Reported as changed even if the count was adjusted: writing 0 leaves one channel.
  self(o)->setChannelCount(v->getInt());
  return PSET_CHANGED;
}
// A channel past the last reads the last one, and a negative one reads channel 0, so no index is
// an error.
void p_getStateChannel(void* o, ExtValue* a, ExtValue* r) { r->setDouble(self(o)->getState(a[0].getInt())); }
void p_setStateChannel(void* o, ExtValue* a, ExtValue* r) {
  // For setStateChannel(1,0.5) the channel 1 is in a[1] and the value 0.5 in a[0].
  self(o)->setState(a[1].getInt(), a[0].getDouble());
  r->setNull();
}
void get_hold(void* o, ExtValue* r) { r->setInt(self(o)->isOnHold() ? 1 : 0); }
// The flag is kept in the Neuro, not in the implementation, so it outlasts this object. Any
// nonzero value sets it, and the other bits stay: flags 5 become 7 and then 5 again.
int set_hold(void* o, const ExtValue* v) {
  Neuro* neuro = self(o)->neuro;
  // Without a Neuro there is nowhere to keep the flag, and 0 reports that nothing changed.
  if (!neuro) return 0;
  if (v->getInt())
    neuro->flags |= NeuroImpl::kHoldFlag;
  else
    neuro->flags &= ~NeuroImpl::kHoldFlag;
  return PSET_CHANGED;
}
// The same value as get_state; the two fields differ only in what writing does.
void get_currState(void* o, ExtValue* r) { r->setDouble(self(o)->getState(0)); }
int set_currState(void* o, const ExtValue* v) {
  // Visible at once to every neuron that reads this one, but without a hold the next commit
  // replaces it with the new state.
  self(o)->setCurrentState(0, v->getDouble());
  return PSET_CHANGED;
}
void p_setCurrStateChannel(void* o, ExtValue* a, ExtValue* r) {
  // Takes its arguments in the same reversed order as p_setStateChannel.
  self(o)->setCurrentState(a[1].getInt(), a[0].getDouble());
  r->setNull();
}

// The axis is a template argument, so each of the three instances is a plain function that fits
// the table's getter column.
template <double Pt3D::*Axis>
void get_position(void* o, ExtValue* r) {
  Pt3D at;
  // Null instead of 0 when there is no position, so that a script can tell it from a neuron at the
  // origin.
  if (self(o)->getAttachmentPosition(at))
    r->setDouble(at.*Axis);
  else
    r->setNull();
}
// Unlike position_x and its siblings, this asks the neuron's class and needs no body. Classes that
// do not override getPosition give (0,0,0).
void get_relative_pos(void* o, ExtValue* r) { r->setObject(Pt3D_Ext::newObject(self(o)->getPosition())); }
// The identity orientation for classes that do not override getOrientation.
void get_relative_orient(void* o, ExtValue* r) { r->setObject(Orient_Ext::newObject(self(o)->getOrientation())); }

void get_creature(void* o, ExtValue* r) {
  NeuroBody* body = bodyOf(o);
  setObjectOrNull(r, body ? body->getCreatureObject() : ExtObject());
}
void get_mechpart(void* o, ExtValue* r) {
  NeuroBody* body = bodyOf(o);
  Neuro* neuro = self(o)->neuro;
  // All three tests guard the call; a neuron attached to a Joint and not to a Part gives null
  // here.
  setObjectOrNull(r, body && neuro && neuro->part ? body->getPartObject(*neuro->part) : ExtObject());
}
void get_mechjoint(void* o, ExtValue* r) {
  NeuroBody* body = bodyOf(o);
  Neuro* neuro = self(o)->neuro;
  // The counterpart of mechpart: null unless the Neuro has a Joint and the network a body.
  setObjectOrNull(r, body && neuro && neuro->joint ? body->getJointObject(*neuro->joint) : ExtObject());
}
void get_neuroproperties(void* o, ExtValue* r) { setObjectOrNull(r, self(o)->getPropertiesScriptObject()); }
// Wraps the very Neuro this implementation is bound to, the one that holds its state and hold
// flag.
void get_def(void* o, ExtValue* r) {
  Neuro* neuro = self(o)->neuro;
  setObjectOrNull(r, neuro ? NeuroDefObject::wrap(neuro) : ExtObject());
}
void get_classObject(void* o, ExtValue* r) { setObjectOrNull(r, NeuroClassLibObject::wrapClass(self(o)->neuroClass)); }
// Needs no test for empty, since the signal set is a member and exists as long as the neuron does.
void get_signals(void* o, ExtValue* r) { r->setObject(self(o)->getSignalsObject()); }

// Offsets are 0 throughout because each field works through its functions and none maps memory
// directly. The value fields are marked as not saved: they describe a running neuron, not its
// definition.
constexpr ParamEntry neuroTable[] = {
    {"Neuro", 1, 30, "Neuro", "Live Neuron object.", 0, nullptr, nullptr, nullptr},
    {"getInputState", 0, 0, "Get input signal", "p f(d input)", 0, p_getInputState, nullptr, nullptr},
    {"getInputWeight", 0, 0, "Get input weight", "p f(d input)", 0, p_getInputWeight, nullptr, nullptr},
    {"getWeightedInputState", 0, 0, "Get weighted input signal", "p f(d input)", 0, p_getWeightedInputState, nullptr,
     nullptr},
    {"getInputSum", 0, 0, "Get signal sum", "p f(d input)", 0, p_getInputSum, nullptr, nullptr},
    {"getWeightedInputSum", 0, 0, "Get weighted signal sum", "p f(d input)", 0, p_getWeightedInputSum, nullptr,
     "Uses any number of inputs starting with the specified input. getWeightedInputSum(0)=weightedInputSum"},
    {"getInputCount", 0, PARAM_READONLY | PARAM_NOTSAVED, "Get input count", "d", 0, get_getInputCount, nullptr,
     nullptr},
    {"inputSum", 0, PARAM_READONLY | PARAM_NOTSAVED, "Full signal sum", "f", 0, get_inputSum, nullptr, nullptr},
    {"weightedInputSum", 0, PARAM_READONLY | PARAM_NOTSAVED, "Full weighted signal sum", "f", 0, get_weightedInputSum,
     nullptr, nullptr},
    {"getInputChannelCount", 0, 0, "Get channel count for input", "p d(d input)", 0, p_getInputChannelCount, nullptr,
     nullptr},
    {"getInputStateChannel", 0, 0, "Get input signal from channel", "p f(d input,d channel)", 0, p_getInputStateChannel,
     nullptr, nullptr},
    {"getWeightedInputStateChannel", 0, 0, "Get weighted input signal from channel", "p f(d input,d channel)", 0,
     p_getWeightedInputStateChannel, nullptr, nullptr},
    {"state", 0, PARAM_NOTSAVED, "Neuron state (channel 0)", "f", 0, get_state, set_state,
     "When read, returns the current neuron state.\nWhen written, sets the internal neuron state that will become "
     "current in the next step.\nTypically you should use this field, and not currState."},
    {"channelCount", 0, PARAM_NOTSAVED, "Number of output channels", "d", 0, get_channelCount, set_channelCount,
     nullptr},
    {"getStateChannel", 0, 0, "Get state for channel", "p f(d channel)", 0, p_getStateChannel, nullptr, nullptr},
    {"setStateChannel", 0, 0, "Set state for channel", "p(d channel,f value)", 0, p_setStateChannel, nullptr, nullptr},
    {"hold", 0, PARAM_NOTSAVED, "Hold state", "d 0 1", 0, get_hold, set_hold,
     "\"Holding\" means keeping the neuron state as is, blocking the regular neuron computation. This is useful "
     "when the neuron is controlled from outside, e.g. by a probe."},
    {"currState", 0, PARAM_NOTSAVED, "Current neuron state (channel 0)", "f", 0, get_currState, set_currState,
     "When read, it behaves just like the 'state' field.\nWhen written, changes the current neuron state "
     "immediately, which disturbs the regular computation. Use it together with 'hold' to control the neuron "
     "from outside."},
    {"setCurrStateChannel", 0, 0, "Set current neuron state for channel", "p(d channel,f value)", 0,
     p_setCurrStateChannel, nullptr, nullptr},
    {"position_x", 0, PARAM_READONLY | PARAM_NOTSAVED, "Position x", "f", 0, get_position<&Pt3D::x>, nullptr, nullptr},
    {"position_y", 0, PARAM_READONLY | PARAM_NOTSAVED, "Position y", "f", 0, get_position<&Pt3D::y>, nullptr, nullptr},
    {"position_z", 0, PARAM_READONLY | PARAM_NOTSAVED, "Position z", "f", 0, get_position<&Pt3D::z>, nullptr, nullptr},
    {"relative_pos", 0, PARAM_READONLY | PARAM_NOTSAVED, "Relative position", "oXYZ", 0, get_relative_pos, nullptr,
     nullptr},
    {"relative_orient", 0, PARAM_READONLY | PARAM_NOTSAVED, "Relative orientation", "oOrient", 0, get_relative_orient,
     nullptr, nullptr},
    {"creature", 0, PARAM_READONLY | PARAM_NOTSAVED, "Gets owner creature", "oCreature", 0, get_creature, nullptr,
     nullptr},
    {"mechpart", 0, PARAM_READONLY | PARAM_NOTSAVED, "MechPart object", "oMechPart", 0, get_mechpart, nullptr, nullptr},
    {"mechjoint", 0, PARAM_READONLY | PARAM_NOTSAVED, "MechJoint object", "oMechJoint", 0, get_mechjoint, nullptr,
     nullptr},
    {"neuroproperties", 0, PARAM_READONLY | PARAM_NOTSAVED, "Custom neuron fields", "oNeuroProperties", 0,
     get_neuroproperties, nullptr,
     "Neurons can have different fields depending on their class. Script neurons have their fields defined in the "
     "\"property:\" section of the neuron definition file."},
    {"def", 0, PARAM_READONLY | PARAM_NOTSAVED, "Neuron definition from which this live neuron was built", "oNeuroDef",
     0, get_def, nullptr, nullptr},
    {"classObject", 0, PARAM_READONLY | PARAM_NOTSAVED, "Neuron class for this neuron", "oNeuroClass", 0,
     get_classObject, nullptr, nullptr},
    {"signals", 0, PARAM_READONLY | PARAM_NOTSAVED, "Signals", "oNeuroSignals", 0, get_signals, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// Adding or removing a field without changing the 30 in the group entry stops the build here.
static_assert(paramFieldCountMatches(neuroTable));

}  // namespace

// One Param serves all neurons: it is bound to no object, and the table's functions receive the
// neuron as their first argument. Being a local static, it is built on first use and does not
// depend on initialization order elsewhere.
Param& NeuroObject::getStaticParam() {
  static Param param(neuroTable, nullptr, "Neuro");
  return param;
}

// The lookup that getUserSlot registers for NeuroDef.liveNeuro. A null Neuro, or one without
// implementation, gives an empty object; a neuron whose lateinit failed still has its
// implementation and is returned.
ExtObject NeuroObject::liveNeuroOf(Neuro* neuro) {
  NeuroImpl* impl = NeuroNetImpl::getImpl(neuro);
  return impl ? impl->getScriptObject() : ExtObject();
}
