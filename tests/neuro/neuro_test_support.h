// tests/neuro/neuro_test_support.h - networks built from f0 text for the neuron tests.
#pragma once

#include "model/neuro_class_library.h"
#include "neuro/neuro_factory.h"
#include "neuro/neuro_impl.h"
#include "neuro/neuro_net_config.h"
#include "neuro/neuro_net_impl.h"
#include "tests/model/model_test_support.h"
#include <memory>
#include <string>

// A factory with the built-in implementations, a deterministic config and
// the network of the last model built. The model (and so the network, which
// dies with it) goes first.
struct NetFixture {
  NeuroFactory factory;
  NeuroNetConfig config{&factory};
  NeuroBody* body = nullptr;  // handed to the networks built
  std::unique_ptr<Model> model;
  NeuroNetImpl* net = nullptr;

  NetFixture() {
    factory.registerStandardImplementations();
    config.randinit = 0;
  }

  // The model of the f0 text (one ball-and-stick Part comes first, so that
  // the neurons have a shape type to work in) and its network.
  NeuroNetImpl& build(const std::string& neurons) { return buildModel("p:\n" + neurons); }
  NeuroNetImpl& buildModel(const std::string& f0, bool solids = false) {
    model = modelFromF0(f0, false, solids);
    net = new NeuroNetImpl(*model, config, nullptr, body);
    return *net;
  }
  void steps(int n) {
    for (int i = 0; i < n; i++) net->simulateStep();
  }
  Neuro* neuro(int i) const { return model->getNeuro(i); }
  NeuroImpl* impl(int i) const { return NeuroNetImpl::getImpl(neuro(i)); }
  double state(int i) const { return neuro(i)->state; }
};
