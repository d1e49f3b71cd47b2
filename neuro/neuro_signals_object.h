// neuro/neuro_signals_object.h - NeuroSignalsObject, the script class NeuroSignals: the signals of one neuron.
//
// The object is a neuron's signal set; new signals sit at the neuron's world
// position and belong, for the receivers, to the neuron's creature. Without a
// signal registry the signals go to the detached channel.
#pragma once

class Param;

class NeuroSignalsObject {
 public:
  // The process-wide class description "NeuroSignals", made on first use.
  static Param& getStaticParam();
};
