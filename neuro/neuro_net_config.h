// neuro/neuro_net_config.h - NeuroNetConfig, the settings shared by every neural network of a simulator.
//
// A Param over the table "nnsim" (group "Creature: Neurons") bound to its own
// values, plus the factory that creates the neuron implementations.
#pragma once

#include "foundation/param/param.h"

class NeuroFactory;

// The values the "nnsim" table is laid out over.
struct NeuroNetSettings {
  double randinit = 0.01;   // range of the uniform, zero-mean offset added to every start state
  double nnoise = 0;        // deviation of the Gaussian noise added to every output in every step
  double touchrange = 1;    // range of the touch receptors
};

class NeuroNetConfig : public NeuroNetSettings, public Param {
 public:
  // The factory is not owned; it must outlive every network built with this config.
  explicit NeuroNetConfig(NeuroFactory* factory);
  NeuroNetConfig(const NeuroNetConfig&) = delete;
  NeuroNetConfig& operator=(const NeuroNetConfig&) = delete;

  NeuroFactory* factory;
};
