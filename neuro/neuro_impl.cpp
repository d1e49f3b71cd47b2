// neuro/neuro_impl.cpp - NeuroImpl, the behaviour of one neuron of a running network.
#include "neuro/neuro_impl.h"

#include "foundation/math/gaussian_generator.h"
#include "model/joint.h"
#include "model/neuro.h"
#include "model/neuro_class.h"
#include "neuro/neuro_body.h"
#include "neuro/neuro_net_config.h"
#include "neuro/neuro_net_impl.h"
#include "neuro/neuro_object.h"
#include "neuro/neuro_signals_object.h"
#include <algorithm>
#include <cmath>

namespace {
// Visual hints: draw a Joint's neuron at its first / second Part.
constexpr int kHintAtFirstPart = 4;
constexpr int kHintAtSecondPart = 8;

// A group entry with no fields after it. Classes that bound no property table get their view from
// this one, so they have a valid, empty properties object instead of a missing one.
constexpr ParamEntry emptyPropertiesTable[] = {
    {"NeuroProperties", 1, 0, "NeuroProperties", nullptr, 0, nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(emptyPropertiesTable));
}  // namespace

// The anchors expire first, so no script handle still refers to this object or its property view
// while they are being taken apart. The ExtObject is built over the Param and therefore goes
// before it; both are null if makeProperties was never called, which delete accepts.
NeuroImpl::~NeuroImpl() {
  scriptAnchor.expire();
  signalsAnchor.expire();
  propertiesAnchor.expire();
  delete propertiesObject;
  delete properties;
  if (neuroClass) neuroClass->release();
}

void NeuroImpl::setClass(NeuroClass* cls) {
  // Acquired before the old class is released: setting the same class again while this is its last
  // holder would otherwise drop it in between.
  if (cls) cls->acquire();
  if (neuroClass) neuroClass->release();
  neuroClass = cls;
}

ExtObject NeuroImpl::getScriptObject() { return scriptAnchor.get(this, NeuroObject::getStaticParam()); }

ExtObject NeuroImpl::getPropertiesScriptObject() {
  ExtObject* made = makeProperties();
  // Only an override of makeProperties leaves properties null. Its object is then returned as it
  // is, without propertiesAnchor.
  if (!properties) return made ? *made : ExtObject();  // a class's own view
  if (properties->getSelected()) return propertiesAnchor.get(properties->getSelected(), *properties);
  // Fields without storage must never be read through another object.
  static Param emptyView(emptyPropertiesTable, nullptr, "NeuroProperties");
  // Reached without a property table or with one bound to a null target. The view has no fields,
  // so nothing is read or written at an offset from this.
  return propertiesAnchor.get(this, emptyView);
}

ExtObject NeuroImpl::getSignalsObject() { return signalsAnchor.get(&signals, NeuroSignalsObject::getStaticParam()); }

// An override must not call this version: simulateStep tests hasGo before each call, so the
// override would run in one step and then no more.
void NeuroImpl::go() { goDefined = false; }

ExtObject* NeuroImpl::makeProperties() {
  // The first call fixes table and target for good, so bindProperties has to come before it.
  if (!propertiesObject) {
    properties = implProperties ? new Param(implProperties, propertiesTarget, "NeuroProperties")
                                : new Param(emptyPropertiesTable, nullptr, "NeuroProperties");
    propertiesObject = new ExtObject(0, nullptr, properties);
  }
  return propertiesObject;
}

double NeuroImpl::clampState(double value) {
  // Tested apart because std::clamp would return NaN unchanged. Infinities need no such test:
  // minus infinity becomes -1e10.
  if (std::isnan(value)) return 0;  // would spread through every reader for good
  return std::clamp(value, -kMaxState, kMaxState);
}

bool NeuroImpl::isOnHold() const { return neuro && (neuro->flags & kHoldFlag); }

// --- Inputs ---

int NeuroImpl::getInputCount() const { return neuro ? neuro->getInputCount() : 0; }

int NeuroImpl::getInputChannelCount(int input) const {
  if (input < 0 || input >= getInputCount()) return 1;
  NeuroImpl* source = NeuroNetImpl::getImpl(neuro->getInput(input));
  return source ? source->channelCount : 1;
}

double NeuroImpl::getInputState(int input, int channel) const {
  if (input < 0 || input >= getInputCount()) return 0;
  Neuro* source = neuro->getInput(input);
  if (!source) return 0;
  NeuroImpl* impl = NeuroNetImpl::getImpl(source);
  // Channel 0 comes from the Neuro itself, so a source without implementation still delivers its
  // state. Both paths read committed values, not newState, which keeps the order of go calls
  // within a level irrelevant.
  return (impl && channel > 0) ? impl->getState(channel) : source->state;
}

double NeuroImpl::getWeightedInputState(int input, int channel) const {
  if (input < 0 || input >= getInputCount()) return 0;
  return getInputState(input, channel) * neuro->getInputWeight(input);
}

double NeuroImpl::getInputSum(int first) const {
  // A negative start gives 0 instead of the whole sum. A start past the last input needs no test,
  // as the loop then does not run.
  if (first < 0) return 0;
  double sum = 0;
  for (int i = first, n = getInputCount(); i < n; i++) sum += getInputState(i);
  return sum;
}

double NeuroImpl::getWeightedInputSum(int first) const {
  if (first < 0) return 0;
  double sum = 0;
  // States 0.5 and -1 with weights 2 and 3 give 1 - 3 = -2.
  for (int i = first, n = getInputCount(); i < n; i++) sum += getWeightedInputState(i);
  return sum;
}

// --- Own states ---

double NeuroImpl::getState(int channel) const {
  // The channelCount test also protects the array access: with one channel, channelIndex would
  // return -1.
  if (channel <= 0 || channelCount < 2) return neuro ? neuro->state : 0;
  // With three channels, channel 1 is at index 0, and channel 2 and everything above it at index
  // 1.
  return channelStates[channelIndex(channel)];
}

double NeuroImpl::getNewState(int channel) const {
  if (isOnHold()) return getState(channel);
  if (channel <= 0 || channelCount < 2) return newState;
  return newChannelStates[channelIndex(channel)];
}

void NeuroImpl::setState(int channel, double value) {
  // The value is stored even while on hold, but commit leaves it unused until the hold ends, and a
  // go that runs before then may replace it.
  value = clampState(value);
  if (channel <= 0 || channelCount < 2)
    newState = value;
  else
    newChannelStates[channelIndex(channel)] = value;
}

// Leaves the new state alone, so the next commit overwrites this value unless the neuron is on
// hold.
void NeuroImpl::setCurrentState(int channel, double value) {
  value = clampState(value);
  if (channel <= 0 || channelCount < 2) {
    if (neuro) neuro->state = value;
  } else {
    channelStates[channelIndex(channel)] = value;
  }
}

void NeuroImpl::setChannelCount(int count) {
  if (count < 1) count = 1;
  if (count > channelCount) {
    double last = getState(channelCount - 1);
    if ((int)channelStates.size() < count - 1) {
      channelStates.resize(count - 1);
      newChannelStates.resize(count - 1);
    }
    // The arrays are not cut when the count shrinks, so old values may lie here and are
    // overwritten. Going from 4 channels to 2 and then to 3 starts channel 2 with the state of
    // channel 1, not with its former one.
    std::fill(channelStates.begin() + (channelCount - 1), channelStates.begin() + (count - 1), last);
    std::fill(newChannelStates.begin() + (channelCount - 1), newChannelStates.begin() + (count - 1), last);
  }
  channelCount = count;
}

void NeuroImpl::commit() {
  if (isOnHold()) return;
  std::copy(newChannelStates.begin(), newChannelStates.begin() + (channelCount - 1), channelStates.begin());
  neuro->state = newState;
  // Noise goes into the current states and not into the new ones, so it does not pile up over
  // steps in a neuron that leaves newState unchanged. At 0 no random number is drawn.
  double noise = network ? network->getConfig().nnoise : 0;
  if (noise > 0) {
    GaussianGenerator& gauss = getGaussianGenerator();
    neuro->state += noise * gauss.next();
    for (int i = 0; i < channelCount - 1; i++) channelStates[i] += noise * gauss.next();
  }
}

bool NeuroImpl::getAttachmentPosition(Pt3D& position) const {
  NeuroBody* body = network ? network->getBody() : nullptr;
  if (!neuro || !body) return false;
  if (neuro->part) return body->getPartPosition(*neuro->part, position);
  Joint* joint = neuro->joint;
  if (!joint || !joint->part1 || !joint->part2) return false;
  int hints = neuroClass ? neuroClass->getVisualHints() : 0;
  if (hints & kHintAtFirstPart) return body->getPartPosition(*joint->part1, position);
  if (hints & kHintAtSecondPart) return body->getPartPosition(*joint->part2, position);
  // Read into locals, so position stays untouched if the second Part's lookup fails. Parts at
  // (0,0,0) and (2,0,4) give (1,0,2).
  Pt3D p1, p2;
  if (!body->getPartPosition(*joint->part1, p1) || !body->getPartPosition(*joint->part2, p2)) return false;
  position = (p1 + p2) * 0.5;
  return true;
}

void NeuroImpl::readParam() {
  if (!implProperties || !neuro) return;
  Param param(implProperties, propertiesTarget);
  // Without this, fields that the text does not mention would keep the values of an earlier call.
  param.setDefaults();
  param.loadFromString(1, neuro->getClassParams());
}
