// fuzz/neuro/fuzz_one_neuron.h - runNetwork, a small network from f0 text whose one neuron takes properties from a fuzz input.
#pragma once

#include "foundation/param/synt_param.h"
#include "fuzz/fuzz_support.h"
#include "model/geno.h"
#include "model/model.h"
#include "model/neuro.h"
#include "neuro/neuro_body.h"
#include "neuro/neuro_factory.h"
#include "neuro/neuro_impl.h"
#include "neuro/neuro_net_config.h"
#include "neuro/neuro_net_impl.h"

// Every Part stands at one point, so that attached neurons have a position.
struct FuzzBody : NeuroBody {
  bool getPartPosition(const Part&, Pt3D& position) override {
    position = Pt3D(-5, 0.5, 0.25);
    return true;
  }
};

// Builds the Model of f0, lets configure set Neuro `index`'s class
// properties, runs the network `steps` steps and hands the neuron's
// implementation (null when it did not initialise) to inspect.
template <class Configure, class Inspect>
void runNetwork(const char* f0, int index, Configure configure, int steps, Inspect inspect) {
  static NeuroFactory* factory = [] {
    auto* f = new NeuroFactory;
    f->registerStandardImplementations();
    return f;
  }();
  static NeuroNetConfig config(factory);
  static FuzzBody body;
  Model model(Geno(f0, '0', nullptr, nullptr), Model::SHAPETYPE_BALL_AND_STICK);
  Neuro* neuro = model.getNeuro(index);
  if (!neuro) return;
  {
    SyntParam p = neuro->getClassPropertiesParam();
    configure(p);
  }
  NeuroNetImpl* net = new NeuroNetImpl(model, config, nullptr, &body);  // deleted with the Model
  for (int i = 0; i < steps; i++) net->simulateStep();
  inspect(NeuroNetImpl::getImpl(neuro));
}
