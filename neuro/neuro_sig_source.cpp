// neuro/neuro_sig_source.cpp - NeuroSigSource, a signal that follows its neuron.
#include "neuro/neuro_sig_source.h"

#include "neuro/neuro_body.h"
#include "neuro/neuro_impl.h"
#include "neuro/neuro_net_impl.h"

// The base is built before the member neuron is set, so its arguments come from the parameter,
// which hides the member here.
NeuroSigSource::NeuroSigSource(NeuroImpl* neuron)
    : SigSourceInSet(&neuron->signals, false, ownerOf(neuron)), neuron(neuron) {}

const void* NeuroSigSource::ownerOf(const NeuroImpl* neuron) {
  NeuroBody* body = neuron->network ? neuron->network->getBody() : nullptr;
  return body ? body->getSignalOwner() : neuron;
}

bool NeuroSigSource::refresh() {
  Pt3D at;
  // Without a position the last location stays as it was.
  if (!neuron->getAttachmentPosition(at)) return false;
  setLocation(at);
  return true;
}
