// tests/neuro/neuro_test_support.h - networks built from f0 text for the neuron tests.
#pragma once

#include "model/neuro_class_library.h"
#include "neuro/neuro_body.h"
#include "neuro/neuro_factory.h"
#include "neuro/neuro_impl.h"
#include "neuro/neuro_net_config.h"
#include "neuro/neuro_net_impl.h"
#include "tests/model/model_test_support.h"
#include <map>
#include <memory>
#include <string>
#include <vector>

// A stand-in body: Part positions by pointer.
class FakeBody : public NeuroBody {
 public:
  std::map<const Part*, Pt3D> positions;
  bool getPartPosition(const Part& part, Pt3D& position) override {
    auto it = positions.find(&part);
    if (it == positions.end()) return false;
    position = it->second;
    return true;
  }
};

// A factory with the built-in implementations, a deterministic config and
// the network of the last model built. The model (and so the network, which
// dies with it) goes first.
struct NetFixture {
  NeuroFactory factory;
  NeuroNetConfig config{&factory};
  NeuroBody* body = nullptr;  // handed to the networks built
  SigChannels* channels = nullptr;  // likewise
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
    net = new NeuroNetImpl(*model, config, channels, body);
    return *net;
  }
  void steps(int n) {
    for (int i = 0; i < n; i++) net->simulateStep();
  }
  Neuro* neuro(int i) const { return model->getNeuro(i); }
  NeuroImpl* impl(int i) const { return NeuroNetImpl::getImpl(neuro(i)); }
  double state(int i) const { return neuro(i)->state; }
};

// A constant feeding a Ch with one input per channel value (the weights),
// and that Ch feeding a reader neuron of the given class, which takes the
// constant times selectorWeight first when the reader is ChMux.
inline std::string channelReader(const char* reader, const std::vector<double>& channels, double selectorWeight) {
  std::string f0 = "n:d=*\nn:d=Ch\nn:d=" + std::string(reader) + "\n";
  for (double c : channels) f0 += "c:1, 0, " + std::to_string(c) + "\n";
  if (std::string(reader) == "ChMux") f0 += "c:2, 0, " + std::to_string(selectorWeight) + "\n";
  f0 += "c:2, 1\n";
  return f0;
}
