// genetics/f8/f8_neuron_production.h - NeuronProduction, a neuron definition written verbatim into the f1 text.
#pragma once

#include "genetics/f8/f8_action.h"

class NeuronProduction : public PassingAction {
 public:
  // text: the whole definition, both backslashes included.
  explicit NeuronProduction(const SString& text)
      : PassingAction(SString("_neuron production") + text, true), text(text) {}

  SString f1Text(const std::vector<double>&) const override { return text; }
  SString f8Name() const override { return text; }

  SString text;
};
